/*
 * Models the database side of a form: the design of its table, and the insert and delete
 * operations rendered as SQL text. CSimpleDBTable::Propose merges the stored columns with the
 * form's present elements into a second table object, which CopyFrom and HasSameColumns can then
 * transfer or compare. An operation is set up from the outside in, as host, database, table, then
 * mappings and criteria, because a change at one level clears the levels below it. GetSQL then
 * writes quoted identifiers and, in place of values, placeholders to be filled in later.
 */
#include "DatabaseSettings.h"

#include <string>

#include <QSet>

#include "EnhArchiver.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "InvalidArgException.h"
#include "PasswordCipher.h"
#include "SqlEscape.h"

namespace {

// The words the database reserves, in upper case.
const char* const kSqlReservedWords[] = {
    "ADD",
    "ALL",
    "ALTER",
    "ANALYZE",
    "AND",
    "AS",
    "ASC",
    "ASENSITIVE",
    "BEFORE",
    "BETWEEN",
    "BIGINT",
    "BINARY",
    "BLOB",
    "BOTH",
    "BY",
    "CALL",
    "CASCADE",
    "CASE",
    "CHANGE",
    "CHAR",
    "CHARACTER",
    "CHECK",
    "COLLATE",
    "COLUMN",
    "CONDITION",
    "CONSTRAINT",
    "CONTINUE",
    "CONVERT",
    "CREATE",
    "CROSS",
    "CURRENT_DATE",
    "CURRENT_TIME",
    "CURRENT_TIMESTAMP",
    "CURRENT_USER",
    "CURSOR",
    "DATABASE",
    "DATABASES",
    "DAY_HOUR",
    "DAY_MICROSECOND",
    "DAY_MINUTE",
    "DAY_SECOND",
    "DEC",
    "DECIMAL",
    "DECLARE",
    "DEFAULT",
    "DELAYED",
    "DELETE",
    "DESC",
    "DESCRIBE",
    "DETERMINISTIC",
    "DISTINCT",
    "DISTINCTROW",
    "DIV",
    "DOUBLE",
    "DROP",
    "DUAL",
    "EACH",
    "ELSE",
    "ELSEIF",
    "ENCLOSED",
    "ESCAPED",
    "EXISTS",
    "EXIT",
    "EXPLAIN",
    "FALSE",
    "FETCH",
    "FLOAT",
    "FLOAT4",
    "FLOAT8",
    "FOR",
    "FORCE",
    "FOREIGN",
    "FROM",
    "FULLTEXT",
    "GRANT",
    "GROUP",
    "HAVING",
    "HIGH_PRIORITY",
    "HOUR_MICROSECOND",
    "HOUR_MINUTE",
    "HOUR_SECOND",
    "IF",
    "IGNORE",
    "IN",
    "INDEX",
    "INFILE",
    "INNER",
    "INOUT",
    "INSENSITIVE",
    "INSERT",
    "INT",
    "INT1",
    "INT2",
    "INT3",
    "INT4",
    "INT8",
    "INTEGER",
    "INTERVAL",
    "INTO",
    "IS",
    "ITERATE",
    "JOIN",
    "KEY",
    "KEYS",
    "KILL",
    "LEADING",
    "LEAVE",
    "LEFT",
    "LIKE",
    "LIMIT",
    "LINES",
    "LOAD",
    "LOCALTIME",
    "LOCALTIMESTAMP",
    "LOCK",
    "LONG",
    "LONGBLOB",
    "LONGTEXT",
    "LOOP",
    "LOW_PRIORITY",
    "MATCH",
    "MEDIUMBLOB",
    "MEDIUMINT",
    "MEDIUMTEXT",
    "MIDDLEINT",
    "MINUTE_MICROSECOND",
    "MINUTE_SECOND",
    "MOD",
    "MODIFIES",
    "NATURAL",
    "NOT",
    "NO_WRITE_TO_BINLOG",
    "NULL",
    "NUMERIC",
    "ON",
    "OPTIMIZE",
    "OPTION",
    "OPTIONALLY",
    "OR",
    "ORDER",
    "OUT",
    "OUTER",
    "OUTFILE",
    "PRECISION",
    "PRIMARY",
    "PROCEDURE",
    "PURGE",
    "READ",
    "READS",
    "REAL",
    "REFERENCES",
    "REGEXP",
    "RELEASE",
    "RENAME",
    "REPEAT",
    "REPLACE",
    "REQUIRE",
    "RESTRICT",
    "RETURN",
    "REVOKE",
    "RIGHT",
    "RLIKE",
    "SCHEMA",
    "SCHEMAS",
    "SECOND_MICROSECOND",
    "SELECT",
    "SENSITIVE",
    "SEPARATOR",
    "SET",
    "SHOW",
    "SMALLINT",
    "SONAME",
    "SPATIAL",
    "SPECIFIC",
    "SQL",
    "SQLEXCEPTION",
    "SQLSTATE",
    "SQLWARNING",
    "SQL_BIG_RESULT",
    "SQL_CALC_FOUND_ROWS",
    "SQL_SMALL_RESULT",
    "SSL",
    "STARTING",
    "STRAIGHT_JOIN",
    "TABLE",
    "TERMINATED",
    "THEN",
    "TINYBLOB",
    "TINYINT",
    "TINYTEXT",
    "TO",
    "TRAILING",
    "TRIGGER",
    "TRUE",
    "UNDO",
    "UNION",
    "UNIQUE",
    "UNLOCK",
    "UNSIGNED",
    "UPDATE",
    "USAGE",
    "USE",
    "USING",
    "UTC_DATE",
    "UTC_TIME",
    "UTC_TIMESTAMP",
    "VALUES",
    "VARBINARY",
    "VARCHAR",
    "VARCHARACTER",
    "VARYING",
    "WHEN",
    "WHERE",
    "WHILE",
    "WITH",
    "WRITE",
    "XOR",
    "YEAR_MONTH",
    "ZEROFILL",
};

// The processor replaces the placeholder of a form field with its value. A
// field name that is not a plain name could end the statement early, so its
// placeholder goes in as a string literal.
QString ValuePlaceholderSQL(const QString& formField, bool quoted)
{
    const QString placeholder = CTemplateGen::MakeTemplateField(CTemplateGen::GetFieldFromName(formField, 2));
    // A quoted value gets its quotes here, around the escaped placeholder. An unquoted one stays
    // bare when the field has a plain name and otherwise becomes a literal of its own.
    if (quoted)
        return QLatin1Char('\'') + CSqlEscape::EscapeStringLiteral(placeholder) + QLatin1Char('\'');
    if (CSqlEscape::IsPlainIdentifier(formField))
        return placeholder;
    return CSqlEscape::QuoteStringLiteral(placeholder);
}

} // namespace

// ---------------------------------------------------------------- CDBField

CDBField::CDBField(const QString& name, const QString& type, int size, int precision)
    : m_strFieldName(name), m_strFieldType(type), m_nSize(size), m_nPrecision(precision)
{
}

CDBField::~CDBField() = default;

int CDBField::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Version 2 records carry the precision; Load asks for it from version 2 on.
    ar.StartSavingObject(GetClassNameW(), 2);
    ar.Save(QStringLiteral("FieldName"), m_strFieldName);
    ar.Save(QStringLiteral("FieldType"), m_strFieldType);
    ar.Save(QStringLiteral("Size"), static_cast<qint32>(m_nSize));
    ar.Save(QStringLiteral("Precision"), static_cast<qint32>(m_nPrecision));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CDBField::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("FieldName"), m_strFieldName);
    ar.Load(QStringLiteral("FieldType"), m_strFieldType);
    qint32 value = 0;
    ar.Load(QStringLiteral("Size"), value);
    m_nSize = value;
    if (version > 1) {
        // Cleared so that the size read just before can't pass for the precision.
        value = 0;
        ar.Load(QStringLiteral("Precision"), value);
        m_nPrecision = value;
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// ----------------------------------------------------------- CDBFieldArray

CDBFieldArray::~CDBFieldArray() = default;

int CDBFieldArray::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), 1);
    return 1;
}

int CDBFieldArray::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

// Names aren't checked for duplicates. Of two columns with the same name, FindField and
// RemoveField reach the first.
int CDBFieldArray::AddField(const QString& name, const QString& type, int size, int precision)
{
    return m_items.Add(std::make_unique<CDBField>(name, type, size, precision));
}

// Compares names exactly, case included: "Email" is not found as "email". Gives the first match,
// or -1 when there is none.
int CDBFieldArray::FindFieldIndex(const QString& name) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_items.GetAt(i)->GetFieldName() == name)
            return i;
    }
    return -1;
}

CDBField* CDBFieldArray::FindField(const QString& name) const
{
    return GetAt(FindFieldIndex(name));
}

void CDBFieldArray::RemoveField(const QString& name)
{
    m_items.RemoveAt(FindFieldIndex(name));
}

// Throws before it touches the outputs, so the caller's variables keep their values on a bad
// index.
void CDBFieldArray::GetField(int index, QString& name, QString& type, int& size) const
{
    const CDBField* field = GetAt(index);
    if (field == nullptr)
        throw CInvalidArgException("database field index " + std::to_string(index) + " outside the array");
    name = field->GetFieldName();
    type = field->GetFieldType();
    size = field->GetSize();
}

void CDBFieldArray::Destroy()
{
    m_items.RemoveAll();
}

// ---------------------------------------------------------- CSimpleDBTable

CSimpleDBTable::CSimpleDBTable() : m_pFields(std::make_unique<CDBFieldArray>()) {}

CSimpleDBTable::~CSimpleDBTable() = default;

int CSimpleDBTable::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 2);
    ar.Save(QStringLiteral("TableName"), m_strTableName);
    // The columns are a nested record between the table name and the removed fields; Load follows
    // the same order.
    m_pFields->Save(archiver);
    ar.Save(QStringLiteral("RemovedFields"), &m_removedFields);
    ar.Save(QStringLiteral("FieldSignature"), m_strFieldSignature);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CSimpleDBTable::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("TableName"), m_strTableName);
    m_pFields->Load(archiver);
    ar.Load(QStringLiteral("RemovedFields"), &m_removedFields);
    // With a version 1 record the signature keeps the value it had before the call.
    if (version > 1)
        ar.Load(QStringLiteral("FieldSignature"), m_strFieldSignature);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// An index that has no column gives an empty string, where CDBFieldArray::GetField throws.
QString CSimpleDBTable::GetFieldName(int index) const
{
    const CDBField* field = m_pFields->GetAt(index);
    return field != nullptr ? field->GetFieldName() : QString();
}

// Adds a name once. This lets RemoveFromRemovedFields get by with taking out a single entry.
void CSimpleDBTable::AddToRemovedFields(const QString& name)
{
    if (m_removedFields.Find(name) < 0)
        m_removedFields.append(name);
}

void CSimpleDBTable::RemoveFromRemovedFields(const QString& name)
{
    const int index = m_removedFields.Find(name);
    if (index >= 0)
        m_removedFields.removeAt(index);
}

bool CSimpleDBTable::IsRemovedField(const QString& name) const
{
    return m_removedFields.Find(name) >= 0;
}

// Has three outcomes: a removed name gives null with removed true, a stored column gives its
// pointer with removed false, and an unknown name gives null with removed false. The removed list
// is asked first, so it wins over a column of the same name. The column stays owned by this table.
CDBField* CSimpleDBTable::GetDBField(const QString& name, bool& removed) const
{
    if (IsRemovedField(name)) {
        removed = true;
        return nullptr;
    }
    removed = false;
    return m_pFields->FindField(name);
}

void CSimpleDBTable::ReInit()
{
    m_strTableName.clear();
}

bool CSimpleDBTable::IsReservedWord(const QString& word)
{
    // Built on the first call and kept for later ones, so the word list is turned into strings
    // once.
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const char* each : kSqlReservedWords)
            all.insert(QString::fromLatin1(each));
        return all;
    }();
    // The list is in upper case, hence the conversion: "select" and "Select" both match "SELECT".
    return words.contains(word.toUpper());
}

// A form called "Order" gets the table name "T_Order", as ORDER is reserved; "Contact" stays as it
// is.
QString CSimpleDBTable::ProposedTableName(const QString& formName)
{
    return IsReservedWord(formName) ? QStringLiteral("T_") + formName : formName;
}

// Fills the other table with the columns the form calls for now and leaves this one unchanged. The
// target must be a different object, since its columns are destroyed before the stored ones are
// looked up. Suppose the form has Name with a stored column, Note on the removed list, and a new
// storable Age that suggests saving: the result has the columns Name and Age, and Note stays
// removed. A stored column whose element has left the form is dropped.
void CSimpleDBTable::Propose(CFormData* form, CSimpleDBTable* into) const
{
    into->m_strTableName = IsSetUp() ? m_strTableName : ProposedTableName(form->GetFormName());
    into->m_pFields->Destroy();
    into->m_removedFields = m_removedFields;
    into->m_strFieldSignature = m_strFieldSignature;
    CFormElementContainer* elements = form->GetElementContainer();
    // Columns come out in the form's order, not in the stored one.
    for (int index = 0; index < elements->GetElementCount(); ++index) {
        CFormElement* element = elements->GetElementAt(index);
        const QString name = element->GetName();
        bool removed = false;
        const CDBField* column = GetDBField(name, removed);
        // Nothing to add here: the name came over with the copied removed list.
        if (removed)
            continue;
        // A stored column keeps its type, size and precision, even where the element would now
        // suggest others.
        if (column) {
            into->m_pFields->AddField(column->GetFieldName(), column->GetFieldType(), column->GetSize(),
                                      column->GetPrecision());
        } else if (element->IsSaveableField()) {
            if (element->SuggestSaving()) {
                QString type;
                int size = 0;
                element->GetFieldType(type, size);
                into->m_pFields->AddField(name, type, size, 0);
                // A name from the copied list can't get here, because GetDBField would have
                // reported it as removed. An earlier element of the same name may have put it on
                // the target's list during this loop, though.
                into->RemoveFromRemovedFields(name);
            } else {
                // Noted as removed, so that a later Propose starting from the result leaves the
                // field out too.
                into->AddToRemovedFields(name);
            }
        }
    }
}

// The columns are owned through unique pointers, so new ones are made from their values and the
// two tables share nothing afterwards. The other table must not be this one: Destroy would empty
// the columns before they are read.
void CSimpleDBTable::CopyFrom(const CSimpleDBTable& other)
{
    m_strTableName = other.m_strTableName;
    m_pFields->Destroy();
    for (int i = 0; i < other.m_pFields->GetSize(); ++i) {
        const CDBField* column = other.m_pFields->GetAt(i);
        m_pFields->AddField(column->GetFieldName(), column->GetFieldType(), column->GetSize(),
                            column->GetPrecision());
    }
    m_removedFields = other.m_removedFields;
    m_strFieldSignature = other.m_strFieldSignature;
}

// Column order counts, so the same columns in another order are a difference. The field signature
// is not part of the comparison.
bool CSimpleDBTable::HasSameColumns(const CSimpleDBTable& other) const
{
    // Equal sizes are settled here, which lets the loop use one index for both tables.
    if (m_strTableName != other.m_strTableName || m_pFields->GetSize() != other.m_pFields->GetSize())
        return false;
    for (int i = 0; i < m_pFields->GetSize(); ++i) {
        const CDBField* mine = m_pFields->GetAt(i);
        const CDBField* theirs = other.m_pFields->GetAt(i);
        if (mine->GetFieldName() != theirs->GetFieldName() ||
            mine->GetFieldType() != theirs->GetFieldType() || mine->GetSize() != theirs->GetSize() ||
            mine->GetPrecision() != theirs->GetPrecision())
            return false;
    }
    // Removed names are compared as sets: "A, B" equals "B, A", and repeats make no difference.
    return QSet<QString>(m_removedFields.begin(), m_removedFields.end()) ==
           QSet<QString>(other.m_removedFields.begin(), other.m_removedFields.end());
}

// ----------------------------------------------------------- CFieldMapping

CFieldMapping::CFieldMapping(const QString& formField, const QString& dbField, int type)
    : m_strFormField(formField), m_strDBField(dbField), m_nType(type)
{
}

CFieldMapping::~CFieldMapping() = default;

int CFieldMapping::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("FormField"), m_strFormField);
    ar.Save(QStringLiteral("DBField"), m_strDBField);
    ar.Save(QStringLiteral("Type"), static_cast<qint32>(m_nType));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CFieldMapping::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("FormField"), m_strFormField);
    ar.Load(QStringLiteral("DBField"), m_strDBField);
    // Starts from the present type, so the member keeps it should the read leave the variable
    // alone.
    qint32 type = m_nType;
    ar.Load(QStringLiteral("Type"), type);
    m_nType = type;
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// ----------------------------------------------------- CFieldMappingVector

CFieldMappingVector::~CFieldMappingVector() = default;

int CFieldMappingVector::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), 1);
    return 1;
}

int CFieldMappingVector::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

// Appends without looking for an existing mapping. The order of the calls becomes the column order
// of the INSERT statement.
void CFieldMappingVector::AddMapping(const QString& formField, const QString& dbField, int type)
{
    m_items.Add(std::make_unique<CFieldMapping>(formField, dbField, type));
}

// Gives one line per mapping, such as "Age => age_years", each ending in CRLF, the last one
// included. An empty list gives an empty string.
QString CFieldMappingVector::GetMappingString() const
{
    QString text;
    for (const auto& mapping : m_items)
        text +=
            mapping->GetFormField() + QStringLiteral(" => ") + mapping->GetDBField() + QStringLiteral("\r\n");
    return text;
}

void CFieldMappingVector::Destroy()
{
    m_items.RemoveAll();
}

// ------------------------------------------------------- CMatchingCriteria

CMatchingCriteria::CMatchingCriteria(const QString& dbField, int kind, const QString& formField,
                                     int valueType)
    : m_nValueType(valueType), m_strDBField(dbField), m_nCompareKind(kind), m_strFormField(formField)
{
}

CMatchingCriteria::~CMatchingCriteria() = default;

// The wording for people, used by ToString; GetSQLCompareString has the operators for the same
// kinds. A new kind needs a case in both, since an unknown one gives an empty string.
QString CMatchingCriteria::GetConditionString() const
{
    switch (m_nCompareKind) {
    case eEqual:
        return QStringLiteral("equal to");
    case eNotEqual:
        return QStringLiteral("not equal to");
    case eLessThan:
        return QStringLiteral("less than");
    case eLessOrEqual:
        return QStringLiteral("less than or equal to");
    case eGreaterThan:
        return QStringLiteral("greater than");
    case eGreaterOrEqual:
        return QStringLiteral("greater than or equal to");
    default:
        return QString();
    }
}

QString CMatchingCriteria::GetSQLCompareString() const
{
    switch (m_nCompareKind) {
    case eEqual:
        // The spaces are part of the operator, because ToSQL joins column, operator and value
        // without adding its own.
        return QStringLiteral(" = ");
    case eNotEqual:
        return QStringLiteral(" <> ");
    case eLessThan:
        return QStringLiteral(" < ");
    case eLessOrEqual:
        return QStringLiteral(" <= ");
    case eGreaterThan:
        return QStringLiteral(" > ");
    case eGreaterOrEqual:
        return QStringLiteral(" >= ");
    default:
        return QString();
    }
}

// The quotes follow how the value is written (the field mapping's codes), not
// the comparison: a text compared with ">" needs them as much as with "=".
bool CMatchingCriteria::NeedQuotes() const
{
    return m_nValueType == 1 || m_nValueType == 3;
}

// Gives text to read, not SQL: "age greater than Form_Field_Value_of(Age)". Names go in without
// quoting or escaping.
QString CMatchingCriteria::ToString() const
{
    return m_strDBField + QLatin1Char(' ') + GetConditionString() + QStringLiteral(" Form_Field_Value_of(") +
           m_strFormField + QLatin1Char(')');
}

// The column name is quoted as an identifier, and the form field goes in as a placeholder, so the
// statement holds no value yet.
QString CMatchingCriteria::ToSQL() const
{
    return CSqlEscape::QuoteIdentifier(m_strDBField) + GetSQLCompareString() +
           ValuePlaceholderSQL(m_strFormField, NeedQuotes());
}

// ------------------------------------------------------------ CCriteriaSet

CCriteriaSet::~CCriteriaSet() = default;

void CCriteriaSet::AddCriteria(const QString& dbField, int kind, const QString& formField, int valueType)
{
    m_items.Add(std::make_unique<CMatchingCriteria>(dbField, kind, formField, valueType));
}

void CCriteriaSet::RemoveCriteria(int index)
{
    m_items.RemoveAt(index);
}

// An index for which GetAt gives null yields an empty string.
QString CCriteriaSet::GetMatchStringAt(int index) const
{
    const CMatchingCriteria* criteria = GetAt(index);
    return criteria != nullptr ? criteria->ToString() : QString();
}

// Joins the criteria with one connector for the whole set, so AND and OR don't mix and no brackets
// are needed. Two criteria A and B with connector 1 give " A  AND  B "; a connector other than 1
// means OR. An empty set gives an empty string.
QString CCriteriaSet::ToSQL(bool pretty) const
{
    const QString newLine = pretty ? QStringLiteral("\r\n") : QString();
    const QString connector = m_nConnector == 1 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QString sql;
    for (int i = 0; i < GetSize(); ++i) {
        sql += QLatin1Char(' ') + m_items.GetAt(i)->ToSQL() + QLatin1Char(' ');
        // The connector stands between criteria: with two of them it follows the first and not the
        // last.
        if (i + 1 < GetSize())
            sql += connector;
        sql += newLine;
    }
    return sql;
}

void CCriteriaSet::Destroy()
{
    m_items.RemoveAll();
}

// -------------------------------------------------------- CDBOperationData

CDBOperationData::CDBOperationData()
    : m_pFieldMappings(std::make_unique<CFieldMappingVector>()), m_pCriteria(std::make_unique<CCriteriaSet>())
{
}

// Copying takes the lists away from the source, hence the reference that isn't const: a const
// operation can't be copied. The source is left with its login and table but with empty lists.
CDBOperationData::CDBOperationData(CDBOperationData& other)
{
    TakeFrom(other);
}

CDBOperationData::CDBOperationData(CDBOperationData&& other)
{
    // The named parameter is an lvalue, so moving and copying end up in the same transfer.
    TakeFrom(other);
}

CDBOperationData& CDBOperationData::operator=(CDBOperationData& other)
{
    // Without this test, assigning an object to itself would replace its own lists with the new
    // empty ones.
    if (this != &other)
        TakeFrom(other);
    return *this;
}

CDBOperationData& CDBOperationData::operator=(CDBOperationData&& other)
{
    if (this != &other)
        TakeFrom(other);
    return *this;
}

CDBOperationData::~CDBOperationData() = default;

// The lists move to this object; the other gets new empty ones rather than
// none, so using it afterwards stays safe.
void CDBOperationData::TakeFrom(CDBOperationData& other)
{
    // The texts and the type are copied rather than moved, so the other object keeps them.
    m_strHostName = other.m_strHostName;
    m_strDBName = other.m_strDBName;
    m_strUserName = other.m_strUserName;
    m_strPwd = other.m_strPwd;
    m_strTable = other.m_strTable;
    m_eType = other.m_eType;
    // Taking over the pointers also frees the lists this object had before.
    m_pFieldMappings = std::move(other.m_pFieldMappings);
    m_pCriteria = std::move(other.m_pCriteria);
    other.m_pFieldMappings = std::make_unique<CFieldMappingVector>();
    other.m_pCriteria = std::make_unique<CCriteriaSet>();
}

int CDBOperationData::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("HostName"), m_strHostName);
    ar.Save(QStringLiteral("DBName"), m_strDBName);
    ar.Save(QStringLiteral("UserName"), m_strUserName);
    // This is the cipher text made by SetLoginInfo, not the password as typed. Load puts it back
    // unchanged, and GetLoginInfo decrypts it when asked.
    ar.Save(QStringLiteral("Pwd"), m_strPwd);
    ar.Save(QStringLiteral("Table"), m_strTable);
    m_pFieldMappings->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CDBOperationData::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("HostName"), m_strHostName);
    ar.Load(QStringLiteral("DBName"), m_strDBName);
    ar.Load(QStringLiteral("UserName"), m_strUserName);
    ar.Load(QStringLiteral("Pwd"), m_strPwd);
    ar.Load(QStringLiteral("Table"), m_strTable);
    m_pFieldMappings->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Returns false when the password can't be encrypted; by then host and user are already set, and
// the earlier cipher text remains. A new user or password on the same host keeps the database, the
// table and the lists.
bool CDBOperationData::SetLoginInfo(const QString& host, const QString& user, const QString& password)
{
    // Database, table and lists belong to a host, so another host clears them all.
    if (host != m_strHostName) {
        m_strHostName = host;
        m_strDBName.clear();
        m_strTable.clear();
        ResetLists();
    }
    m_strUserName = user;
    // No password is stored as an empty string without encryption; GetLoginInfo tests for that
    // before it decrypts.
    if (password.isEmpty()) {
        m_strPwd.clear();
        return true;
    }
    QString cipher;
    if (EncryptText(password, cipher) == 0)
        return false;
    m_strPwd = cipher;
    return true;
}

void CDBOperationData::GetLoginInfo(QString& host, QString& user, QString& password) const
{
    host = m_strHostName;
    user = m_strUserName;
    QString plain;
    // A cipher text that can't be decrypted comes back as an empty password, which the caller
    // can't tell from none having been set. Clearing drops whatever the failed call may have left.
    if (m_strPwd.isEmpty() || DecryptText(m_strPwd, plain) == 0)
        plain.clear();
    password = plain;
}

void CDBOperationData::SetDBName(const QString& name)
{
    // Setting the same name again must change nothing, or the table, mappings and criteria would
    // be lost.
    if (name == m_strDBName)
        return;
    m_strDBName = name;
    m_strTable.clear();
    ResetLists();
}

void CDBOperationData::SelectTable(const QString& table)
{
    if (table == m_strTable)
        return;
    // Mappings and criteria name columns of the old table, so they go with it. SetDBName and
    // SetLoginInfo clear them for the same reason.
    m_strTable = table;
    ResetLists();
}

// Empties the two lists but keeps the list objects, so pointers to the lists themselves stay
// valid.
void CDBOperationData::ResetLists()
{
    m_pFieldMappings->Destroy();
    m_pCriteria->Destroy();
}

// A label for people, such as "Insert into orders table", with the table name unquoted. A type
// that is neither insert nor delete gives an empty string.
QString CDBOperationData::GetDescriptiveName() const
{
    switch (m_eType) {
    case eInsert:
        return QStringLiteral("Insert into %1 table").arg(m_strTable);
    case eDelete:
        return QStringLiteral("Delete from %1 table").arg(m_strTable);
    default:
        return QString();
    }
}

QString CDBOperationData::GetSQL(bool pretty) const
{
    // There are just two branches: a type other than eInsert is written as a DELETE, so a new type
    // needs its own branch here.
    return m_eType == eInsert ? GetInsertSQL(pretty) : GetDeleteSQL(pretty);
}

// Walks the mappings twice in the same order, first for the columns and then for the values, so
// that the nth value belongs to the nth column. Leaving out the identifier quotes, two mappings
// give "INSERT INTO t (a,b)  VALUES (x,y)", where x and y are placeholders. The pretty form
// differs in line breaks and indents alone.
QString CDBOperationData::GetInsertSQL(bool pretty) const
{
    const QString newLine = pretty ? QStringLiteral("\r\n") : QString();
    const int count = m_pFieldMappings->GetSize();
    QString sql = QStringLiteral("INSERT INTO ") + CSqlEscape::QuoteIdentifier(m_strTable) + newLine +
                  QStringLiteral(" (") + newLine;
    for (int i = 0; i < count; ++i) {
        if (pretty)
            sql += QStringLiteral("  ");
        sql += CSqlEscape::QuoteIdentifier(m_pFieldMappings->GetAt(i)->GetDBField());
        // No comma after the last column: with a count of 2, index 0 gets one and index 1 doesn't.
        // The values below follow the same rule.
        if (i + 1 < count)
            sql += QLatin1Char(',');
        sql += newLine;
    }
    sql += QStringLiteral(") ") + newLine + QStringLiteral(" VALUES (") + newLine;
    for (int i = 0; i < count; ++i) {
        const CFieldMapping* mapping = m_pFieldMappings->GetAt(i);
        if (pretty)
            sql += QStringLiteral("   ");
        // The mapping decides about quotes, so a text value gets them and one written as a number
        // doesn't.
        sql += ValuePlaceholderSQL(mapping->GetFormField(), mapping->NeedQuotes());
        if (i + 1 < count)
            sql += QLatin1Char(',');
        sql += newLine;
    }
    sql += QLatin1Char(')');
    return sql;
}

// The condition comes from the criteria set alone; the field mappings play no part in a delete.
QString CDBOperationData::GetDeleteSQL(bool pretty) const
{
    const QString newLine = pretty ? QStringLiteral("\r\n") : QString();
    return QStringLiteral("DELETE FROM ") + CSqlEscape::QuoteIdentifier(m_strTable) + newLine +
           QStringLiteral(" WHERE ") + m_pCriteria->ToSQL(pretty);
}

// ------------------------------------------------------ CDBOperationVector

CDBOperationVector::~CDBOperationVector() = default;

int CDBOperationVector::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), 1);
    return 1;
}

int CDBOperationVector::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

void CDBOperationVector::AddDBOperation(CDBOperationData* operation)
{
    m_items.Add(operation);
}

// Checks the index first and throws with the list unchanged, while CCriteriaSet::RemoveCriteria
// passes its index straight on.
void CDBOperationVector::RemoveOperationAt(int index)
{
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException("database operation index " + std::to_string(index) + " outside the list");
    m_items.RemoveAt(index);
}

void CDBOperationVector::Destroy()
{
    m_items.RemoveAll();
}
