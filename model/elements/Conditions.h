#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"

class CAbstractArchiver;
class IElementCodeGen;
class IElementContainer;
class IValidationGen;
class CLocaleInfo;

// Operator of a condition; E is the tested element, v the condition's value.
enum EValidationConditionType : int {
    eNoCondition = 0,
    eCondEquals = 1,               // E equals v
    eCondContains = 2,             // E contains v
    eCondGreaterThan = 3,          // E > v (numeric)
    eCondLessThan = 4,             // E < v (numeric)
    eCondChecked = 5,              // single check box E is checked
    eCondNotChecked = 6,           // single check box E is not checked
    eCondGroupItemChecked = 7,     // item v of group E is checked
    eCondGroupItemNotChecked = 8,  // item v of group E is not checked
    eCondRadioSelected = 9,        // radio button v of group E is selected
    eCondRadioNotSelected = 10,    // radio button v of group E is not selected
    eCondListItemSelected = 11,    // item v of list E is selected
    eCondListItemNotSelected = 12, // item v of list E is not selected
    eCondEmpty = 13,               // E is empty
    eCondNotEmpty = 14,            // E is not empty
    eCondSubmittedWithin = 15,     // the submission is younger than v
    eCondSubmittedBefore = 16,     // the submission is older than v
};

// One test of one element's value. Embedded by value in every validation
// rule, and held in lists by pages, sections, addresses and payments.
class CConditionalValidation
{
public:
    CConditionalValidation() = default;
    CConditionalValidation(const CConditionalValidation& other) = default;
    CConditionalValidation& operator=(const CConditionalValidation& other) = default;
    virtual ~CConditionalValidation();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetData(const QString& element, EValidationConditionType type, const QString& value);
    void GetData(QString& element, EValidationConditionType& type, QString& value) const;
    void SetSourceElemenName(const QString& name) { m_strElement = name; }
    QString GetSourceElementName() const { return m_strElement; }
    void SetConditionType(EValidationConditionType type) { m_eType = type; }
    EValidationConditionType GetConditionType() const { return m_eType; }
    void SetValue(const QString& value)
    {
        m_strValue = value;
        m_bLimitAsTyped = false;
    }
    QString GetValue() const { return m_strValue; }
    int IsEnabled() const { return m_eType != eNoCondition ? 1 : 0; }
    // "Greater than" and "less than", whose value is a number: the limit is
    // kept as a plain number ("10.5", as CLocaleInfo::PlainNumber writes
    // it), which a change of the form's culture leaves as it is.
    bool IsNumberComparison() const { return m_eType == eCondGreaterThan || m_eType == eCondLessThan; }
    // The limit's number: the value as a plain number with a point (as the
    // condition dialog stores it and as projects made before wrote limits,
    // "1.000" being 1 there), else as the form writes numbers (locale may be
    // null); false when it is neither.
    bool ReadLimit(const CLocaleInfo* locale, double* value) const;
    void SetLimit(double value);
    // Whether the limit is the owner's text as versions before kept it
    // (projects whose conditions are of object version 1), which they read
    // as the form writes numbers first: "1.000" was one thousand in German.
    bool IsLimitAsTyped() const { return m_bLimitAsTyped; }
    // Such a limit made the plain number those versions read (as the form
    // writes numbers, "0.250" being 250 in German; else as a plain number);
    // it stays as it is where it is neither. True when the text also reads
    // as a plain number of another value, given in plain.
    bool SettleTypedLimit(const CLocaleInfo* locale, double* plain);
    // The limit as the form writes numbers ("10,5" in German); the value as
    // it stands when it is no number.
    QString LimitAsFormWrites(const CLocaleInfo* locale) const;
    void UnsetValidation() { m_eType = eNoCondition; }

    // The four renderings: words for the dialogs, a browser-script
    // expression, a call of the form processor's test functions (already
    // escaped for a double-quoted PHP string) and an SQL test (empty when the
    // operator has none or the value cannot be written safely).
    // With the form's culture, the browser-script expression has the limit
    // of "greater/less than" as a plain number, read as the form writes
    // numbers (or as a plain number, as older forms wrote it), as the form
    // processor reads it.
    // The words; with the form's culture (may be null) a limit of
    // "greater/less than" as the form writes numbers ("1.000,5" in German).
    QString ToString(const CLocaleInfo* locale = nullptr) const;
    QString GenerateClientSideCode(const QString& formName, const CLocaleInfo* locale = nullptr) const;
    QString GenerateServerSideCode() const;
    QString GenerateSQLCode(IElementContainer* elements) const;

    // The condition of a validation rule as the given writer needs it; on the
    // browser side a missing tested element is reported through AddError and
    // gives an empty result.
    QString GenerateCode(const QString& formName, int isServerSide, IValidationGen* writer) const;

    void CopyTo(CConditionalValidation* target) const;
    CConditionalValidation* Clone() const; // caller owns the result
    bool Compare(const CConditionalValidation* other) const;

    static QString GetClassNameW() { return QStringLiteral("ConditionalValidation"); }

private:
    QString m_strElement;
    EValidationConditionType m_eType = eNoCondition;
    QString m_strValue;
    bool m_bLimitAsTyped = false;
};

// Owning list of conditions; removing a condition frees it.
class CConditionArray
{
public:
    CConditionArray() = default;
    CConditionArray(const CConditionArray&) = delete;
    CConditionArray& operator=(const CConditionArray&) = delete;
    virtual ~CConditionArray();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded conditions after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CConditionalValidation* GetAt(int index) const { return m_items.GetAt(index); } // null outside the array
    // Takes ownership; returns its index.
    int Add(CConditionalValidation* condition) { return m_items.Add(condition); }
    void RemoveAt(int index) { m_items.RemoveAt(index); } // frees it; nothing for a bad index
    void RemoveAll();                                     // frees all, last first

    static QString GetClassNameW() { return QStringLiteral("CConditionArray"); }

private:
    COwningPtrArray<CConditionalValidation> m_items;
};

// A list of conditions joined by "all must hold" or "any must hold".
class CConditions
{
public:
    enum EMatchType : int { eMatchAll = 1, eMatchAny = 2 }; // any value but 1 means "any"

    CConditions();
    CConditions(const CConditions& other);            // deep copy
    CConditions& operator=(const CConditions& other); // deep copy
    virtual ~CConditions();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded conditions after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    void Add(const CConditionalValidation* condition);       // appends a copy
    CConditionalValidation* GetConditionAt(int index) const; // null outside the list
    void RemoveConditionAt(int index);
    int GetCount() const;
    EMatchType GetMatchType() const { return m_eMatchType; }
    void SetMatchType(EMatchType type) { m_eMatchType = type; }

    QString ToString(const CLocaleInfo* locale = nullptr) const;
    QString GenerateClientSideCode(const QString& formName, const CLocaleInfo* locale = nullptr) const;
    QString GenerateServerSideCode() const;
    QString GenerateSQLCode(IElementContainer* elements) const;
    void AddOnChangeEventHandlers(IElementContainer* elements, IElementCodeGen* writer,
                                  const QString& handler) const;

    void CopyTo(CConditions* target) const;
    CConditions* Clone() const; // caller owns the result
    bool Compare(const CConditions* other) const;

    static QString _getClassName() { return QStringLiteral("CConditions"); }

private:
    EMatchType m_eMatchType = eMatchAll;
    std::unique_ptr<CConditionArray> m_pConditions;
};
