#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"
#include "StringArrayEx.h"

class CAbstractArchiver;
class CFormData;

// One column of the simple database table: name, SQL type as the page chose
// it, size and precision.
class CDBField
{
public:
    CDBField() = default;
    CDBField(const QString& name, const QString& type, int size, int precision);
    CDBField(const CDBField& other) = default;
    CDBField& operator=(const CDBField& other) = default;
    virtual ~CDBField();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetFieldName(const QString& name) { m_strFieldName = name; }
    QString GetFieldName() const { return m_strFieldName; }
    void SetFieldType(const QString& type) { m_strFieldType = type; }
    QString GetFieldType() const { return m_strFieldType; }
    void SetSize(int size) { m_nSize = size; }
    int GetSize() const { return m_nSize; }
    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }

    static QString GetClassNameW() { return QStringLiteral("CDBField"); }

private:
    QString m_strFieldName;
    QString m_strFieldType;
    int m_nSize = 0;
    int m_nPrecision = 0;
};

// The columns of the simple database table, in order; owns its fields.
class CDBFieldArray
{
public:
    CDBFieldArray() = default;
    CDBFieldArray(const CDBFieldArray&) = delete;
    CDBFieldArray& operator=(const CDBFieldArray&) = delete;
    virtual ~CDBFieldArray();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded fields after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CDBField* GetAt(int index) const { return m_items.GetAt(index); } // null outside the array

    // Appends without a duplicate check; returns the new index.
    int AddField(const QString& name, const QString& type, int size, int precision);
    int FindFieldIndex(const QString& name) const; // exact; -1 when absent
    CDBField* FindField(const QString& name) const;
    void RemoveField(const QString& name); // removes and frees it when present
    // Throws CInvalidArgException for an index outside the array.
    void GetField(int index, QString& name, QString& type, int& size) const;
    void Destroy(); // frees all

    static QString GetClassNameW() { return QStringLiteral("CDBFieldArray"); }

private:
    COwningPtrArray<CDBField> m_items;
};

// The table that receives one row per submission when the simple database is
// on: its name, its columns, the fields the user took out of it and the form's
// field signature when it was set up.
class CSimpleDBTable
{
public:
    CSimpleDBTable();
    CSimpleDBTable(const CSimpleDBTable&) = delete;
    CSimpleDBTable& operator=(const CSimpleDBTable&) = delete;
    virtual ~CSimpleDBTable();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetTableName(const QString& name) { m_strTableName = name; }
    QString GetTableName() const { return m_strTableName; }
    CDBFieldArray* GetDBFields() const { return m_pFields.get(); }
    int GetFieldCount() const { return m_pFields->GetSize(); }
    QString GetFieldName(int index) const; // empty outside the array
    CStringArrayEx* GetRemovedFields() { return &m_removedFields; }
    const CStringArrayEx* GetRemovedFields() const { return &m_removedFields; }
    void SetFieldSignature(const QString& signature) { m_strFieldSignature = signature; }
    QString GetFieldSignature() const { return m_strFieldSignature; }

    void AddToRemovedFields(const QString& name); // exact comparison, no duplicates
    void RemoveFromRemovedFields(const QString& name);
    bool IsRemovedField(const QString& name) const;
    // Null with removed set when the name was taken out (even if a column of
    // that name exists); otherwise removed cleared and the column or null.
    CDBField* GetDBField(const QString& name, bool& removed) const;

    // Forgets the table name (columns and removed fields stay), so a copy of
    // the document saved under a new name starts without a table.
    void ReInit();

    // Whether the user set the table up: it has a name.
    bool IsSetUp() const { return !m_strTableName.isEmpty(); }
    // Whether the database reserves the word (letter case ignored).
    static bool IsReservedWord(const QString& word);
    // The name proposed for a form's table: the form's, after "T_" when the
    // database reserves it.
    static QString ProposedTableName(const QString& formName);
    // The table as the form's "Save to Database" step shows it, into a
    // table of its own: this name (or, not set up, the proposed one), for
    // each of the form's elements in order its column, or, when it has none
    // and was not taken out, a new column for a field the element suggests
    // saving; the other saveable fields taken out.
    void Propose(CFormData* form, CSimpleDBTable* into) const;
    void CopyFrom(const CSimpleDBTable& other);
    // The same name, columns in the same order and the same fields taken out.
    bool HasSameColumns(const CSimpleDBTable& other) const;

    static QString GetClassNameW() { return QStringLiteral("CSimpleDBTable"); }

private:
    QString m_strTableName;
    std::unique_ptr<CDBFieldArray> m_pFields;
    CStringArrayEx m_removedFields;
    QString m_strFieldSignature;
};

// One column of an operation filled from one form field.
class CFieldMapping
{
public:
    CFieldMapping() = default;
    CFieldMapping(const QString& formField, const QString& dbField, int type);
    CFieldMapping(const CFieldMapping& other) = default;
    CFieldMapping& operator=(const CFieldMapping& other) = default;
    virtual ~CFieldMapping();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetFormField() const { return m_strFormField; }
    QString GetDBField() const { return m_strDBField; }
    int GetType() const { return m_nType; }
    // Types 1 and 3 hold values written between single quotes.
    bool NeedQuotes() const { return m_nType == 1 || m_nType == 3; }

    static QString GetClassNameW() { return QStringLiteral("CFieldMapping"); }

private:
    QString m_strFormField;
    QString m_strDBField;
    int m_nType = 1;
};

// The column mappings of an operation, in order; owns them.
class CFieldMappingVector
{
public:
    CFieldMappingVector() = default;
    CFieldMappingVector(const CFieldMappingVector&) = delete;
    CFieldMappingVector& operator=(const CFieldMappingVector&) = delete;
    virtual ~CFieldMappingVector();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded mappings after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CFieldMapping* GetAt(int index) const { return m_items.GetAt(index); } // null outside the list

    void AddMapping(const QString& formField, const QString& dbField, int type);
    // Each mapping as "form field => database field" and CR LF.
    QString GetMappingString() const;
    void Destroy();

    static QString GetClassNameW() { return QStringLiteral("CFieldMappingVector"); }

private:
    COwningPtrArray<CFieldMapping> m_items;
};

// One test of a row against a form field's value.
class CMatchingCriteria
{
public:
    // Comparison kinds.
    enum ECompare : int {
        eEqual = 1,
        eNotEqual = 2,
        eLessThan = 3,
        eLessOrEqual = 4,
        eGreaterThan = 5,
        eGreaterOrEqual = 6,
    };

    // valueType: how the form field's value is written, with the codes of a
    // field mapping's type (1 and 3 between single quotes).
    CMatchingCriteria(const QString& dbField, int kind, const QString& formField, int valueType);
    CMatchingCriteria(const CMatchingCriteria& other) = default;
    CMatchingCriteria& operator=(const CMatchingCriteria& other) = default;
    virtual ~CMatchingCriteria();

    QString GetDBField() const { return m_strDBField; }
    int GetCompareKind() const { return m_nCompareKind; }
    QString GetFormField() const { return m_strFormField; }
    int GetValueType() const { return m_nValueType; }

    // "dbField words Form_Field_Value_of(formField)".
    QString ToString() const;
    // Column, operator and the form field's placeholder.
    QString ToSQL() const;
    QString GetConditionString() const;  // the kind's words; empty for another kind
    QString GetSQLCompareString() const; // " = " etc.; empty for another kind
    bool NeedQuotes() const;

private:
    int m_nValueType;
    QString m_strDBField;
    int m_nCompareKind;
    QString m_strFormField;
};

// The criteria of a delete, joined by AND (connector 1) or OR (any other).
// Not archived.
class CCriteriaSet
{
public:
    CCriteriaSet() = default;
    CCriteriaSet(const CCriteriaSet&) = delete;
    CCriteriaSet& operator=(const CCriteriaSet&) = delete;
    virtual ~CCriteriaSet();

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CMatchingCriteria* GetAt(int index) const { return m_items.GetAt(index); } // null outside the list

    void AddCriteria(const QString& dbField, int kind, const QString& formField, int valueType);
    void RemoveCriteria(int index);            // frees it; nothing outside the list
    QString GetMatchStringAt(int index) const; // ToString; empty outside the list
    void SetConnector(int connector) { m_nConnector = connector; }
    int GetConnector() const { return m_nConnector; }
    QString ToSQL(bool pretty) const;
    void Destroy();

private:
    COwningPtrArray<CMatchingCriteria> m_items;
    int m_nConnector = 1;
};

// One INSERT or DELETE on a table of a database server: the login, the
// database, the table, the columns filled from form fields and the criteria
// of a delete. The password is held enciphered.
class CDBOperationData
{
public:
    enum EType : int { eInsert = 1, eDelete = 2 };

    CDBOperationData();
    // Copying takes the other's mapping and criteria lists; the other is
    // left with empty ones.
    CDBOperationData(CDBOperationData& other);
    CDBOperationData(CDBOperationData&& other);
    CDBOperationData& operator=(CDBOperationData& other);
    CDBOperationData& operator=(CDBOperationData&& other);
    virtual ~CDBOperationData();
    virtual int Save(CAbstractArchiver* archiver);
    // The type and the criteria are not stored: a new object loaded from a
    // file is an insert without criteria.
    virtual int Load(CAbstractArchiver* archiver);

    // Another host forgets the database, table and both lists. The user is
    // always stored; an empty password clears the stored one. False (the
    // old password kept) when the password could not be enciphered.
    bool SetLoginInfo(const QString& host, const QString& user, const QString& password);
    // The password deciphered (empty when none is stored or it cannot be).
    void GetLoginInfo(QString& host, QString& user, QString& password) const;
    // Another database forgets the table and both lists.
    void SetDBName(const QString& name);
    QString GetDBName() const { return m_strDBName; }
    // Another table forgets both lists.
    void SelectTable(const QString& table);
    QString GetSelectedTable() const { return m_strTable; }
    QString GetHostName() const { return m_strHostName; }
    QString GetUserName() const { return m_strUserName; }
    // The stored cipher text of the password.
    QString GetEncryptedPassword() const { return m_strPwd; }
    CFieldMappingVector* GetFieldMapping() const { return m_pFieldMappings.get(); }
    CCriteriaSet* GetCriteriaSet() const { return m_pCriteria.get(); }
    int GetOperationType() const { return m_eType; }
    void SetDBOperationType(int type) { m_eType = type; }

    // "Insert into T table" / "Delete from T table"; empty for another type.
    QString GetDescriptiveName() const;
    // The insert statement for type 1, the delete statement otherwise; pretty
    // adds CR LF breaks and indents.
    QString GetSQL(bool pretty) const;

    void ResetLists();

    static QString GetClassNameW() { return QStringLiteral("CDBOperationData"); }

private:
    void TakeFrom(CDBOperationData& other);
    QString GetInsertSQL(bool pretty) const;
    QString GetDeleteSQL(bool pretty) const;

    QString m_strHostName;
    QString m_strDBName;
    QString m_strUserName;
    QString m_strPwd; // enciphered
    QString m_strTable;
    std::unique_ptr<CFieldMappingVector> m_pFieldMappings;
    std::unique_ptr<CCriteriaSet> m_pCriteria;
    int m_eType = eInsert;
};

// A list of database operations; owns them.
class CDBOperationVector
{
public:
    CDBOperationVector() = default;
    CDBOperationVector(const CDBOperationVector&) = delete;
    CDBOperationVector& operator=(const CDBOperationVector&) = delete;
    virtual ~CDBOperationVector();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded operations after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CDBOperationData* GetAt(int index) const { return m_items.GetAt(index); } // null outside the list

    void AddDBOperation(CDBOperationData* operation); // takes ownership
    // Throws CInvalidArgException for an index outside the list.
    void RemoveOperationAt(int index);
    void Destroy();

    static QString GetClassNameW() { return QStringLiteral("CDBOperationVector"); }

private:
    COwningPtrArray<CDBOperationData> m_items;
};
