#pragma once

#include <QString>

#include "Validation.h"
#include "ValidationKindBase.h"

class CLocaleInfo;

// The concrete validation rules. Each adds its parameters, stores them,
// names itself, makes its default message and reduces itself to the
// descriptor the validation writer receives. Setters marked "clears" empty
// the message when the value changes, so that the next
// GenerateErrorStringIfEmpty makes it again.

// 1: the field must be filled in. Stored as the bare "validation" object.
class CValidationReqdField : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationReqdField; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};

enum EInputType : int {
    eInputTypeNone = -1,
    eInputAlpha = 1,
    eInputAlphaNumeric = 2,
    eInputNumeric = 3,
    eInputEmail = 4
};

// 2: the input must be letters, letters and digits, a number or an e-mail
// address.
class CValidationInputType : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationInputType; }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetValidationName() override;
    QString GetValidatorString() override;
    int CopyTo(CValidation* target) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("inputtype"); }
    // A changed input type clears; allow spaces is always assigned.
    void SetData(EInputType type, int allowSpaces);
    EInputType GetInputType() const { return m_eInputType; }
    int GetAllowSpaces() const { return m_nAllowSpaces; }

private:
    QString GetTypeWord() const;

    EInputType m_eInputType = eInputTypeNone;
    int m_nAllowSpaces = 0;
};

// 3: at least so many boxes of a group must be checked.
class CValidationSelMinChk : public CValidationWithValue<CValidationSelMinChk, int>
{
public:
    CValidationSelMinChk() : CValidationWithValue(QStringLiteral("selmin"), 1) {}
    EValidationType GetValidationType() override { return eValidationSelMinChk; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_selmin_check"); }
    void SetSelMin(int count) { ChangeValue(count); } // clears
    int GetSelMin() const { return m_value; }
};

// 4: a given box (or, with no box name, the single check box itself) must not
// be checked.
class CValidationDontSelChk : public CValidationNamedItem<CValidationDontSelChk>
{
public:
    CValidationDontSelChk()
        : CValidationNamedItem(QStringLiteral("checkboxname"), QStringLiteral("checkboxvalue"), eValueSince11)
    {
    }
    EValidationType GetValidationType() override { return eValidationDontSelChk; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_dont_selcheck"); }
    void SetCheckboxName(const QString& name) { ChangeName(name); } // clears
    void SetCheckboxValue(const QString& value) { m_strValue = value; }
    QString GetCheckboxName() const { return m_strName; }
    QString GetCheckboxValue() const { return m_strValue; }
};

// 5: a given box (or, with no box name, the single check box itself) must be
// checked.
class CValidationShouldSelChk : public CValidationNamedItem<CValidationShouldSelChk>
{
public:
    CValidationShouldSelChk()
        : CValidationNamedItem(QStringLiteral("CheckBoxName"), QStringLiteral("CheckBoxValue"), eValueSince11)
    {
    }
    EValidationType GetValidationType() override { return eValidationShouldSelChk; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_should_selectchk"); }
    void SetCheckBoxName(const QString& name) { ChangeName(name); } // clears
    void SetCheckboxValue(const QString& value) { m_strValue = value; }
    QString GetCheckboxName() const { return m_strName; }
};

// 6: at most so many characters.
class CValidationMaxLen : public CValidationWithValue<CValidationMaxLen, int>
{
public:
    CValidationMaxLen() : CValidationWithValue(QStringLiteral("maxlength"), 30) {}
    EValidationType GetValidationType() override { return eValidationMaxLen; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("ValidationMaxLen"); }
    void SetMaxLength(int length) { ChangeValue(length); } // clears
    int GetMaxLength() const { return m_value; }
};

// 7: at least so many characters.
class CValidationMinLen : public CValidationWithValue<CValidationMinLen, int>
{
public:
    CValidationMinLen() : CValidationWithValue(QStringLiteral("minlength"), 5) {}
    EValidationType GetValidationType() override { return eValidationMinLen; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("ValidationMinLen"); }
    void SetMinLength(int length) { ChangeValue(length); } // clears
    int GetMinLength() const { return m_value; }
};

// 8: the number must be greater than a given one.
class CValidationGreaterThan : public CValidationCompareValue<CValidationGreaterThan>
{
public:
    EValidationType GetValidationType() override { return eValidationGreaterThan; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
    QString GetValidationNameAsFormWrites(const CLocaleInfo* locale) override;
    // The default message with the number as the form's culture writes it
    // (two decimals with a point without one).
    QString DefaultErrorString(CFormElement* element, const CLocaleInfo* locale);

    QString GetClassNameW() const { return QStringLiteral("ValidationGreaterThan"); }
};

// 9: the number must be less than a given one.
class CValidationLessThan : public CValidationCompareValue<CValidationLessThan>
{
public:
    EValidationType GetValidationType() override { return eValidationLessThan; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
    QString GetValidationNameAsFormWrites(const CLocaleInfo* locale) override;
    // The default message with the number as the form's culture writes it
    // (two decimals with a point without one).
    QString DefaultErrorString(CFormElement* element, const CLocaleInfo* locale);

    QString GetClassNameW() const { return QStringLiteral("ValidationLessThan"); }
};

// 10: the value compared with another field's. An element may hold several.
class CValidationComparison : public CValidation
{
public:
    enum ComparisonType : int {
        eComparisonNone = -1, // a new rule, until SetData
        eEqual = 0,
        eNotEqual = 1,
        eLessThan = 2,
        eLessOrEqual = 3,
        eGreaterThan = 4,
        eGreaterOrEqual = 5,
    };

    EValidationType GetValidationType() override { return eValidationComparison; }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetValidationName() override;
    QString GetValidatorString() override;
    int CopyTo(CValidation* target) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("ComparisonValidation"); }
    void SetData(ComparisonType comparison, const QString& element2);
    ComparisonType GetComparison() const { return m_eComparison; }
    QString GetElement2() const { return m_strElement2; }

private:
    ComparisonType m_eComparison = eComparisonNone;
    QString m_strElement2;
};

// 11: a given radio button must be selected.
class CValidationShouldSelectRadio : public CValidationNamedItem<CValidationShouldSelectRadio>
{
public:
    CValidationShouldSelectRadio()
        : CValidationNamedItem(QStringLiteral("SelectRadio"), QStringLiteral("SelectRadioValue"),
                               eValueAlways)
    {
    }
    EValidationType GetValidationType() override { return eValidationShouldSelectRadio; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_should_selectradio"); }
    void SetShouldSelectRadio(const QString& name) { ChangeName(name); }         // clears
    void SetShouldSelectRadioValue(const QString& value) { ChangeValue(value); } // clears
    QString GetShouldSelectRadio() const { return m_strName; }
};

// 12: a given radio button must not be selected.
class CValidationShouldNotSelectRadio : public CValidationNamedItem<CValidationShouldNotSelectRadio>
{
public:
    CValidationShouldNotSelectRadio()
        : CValidationNamedItem(QStringLiteral("NotSelectRadio"), QStringLiteral("NotSelectRadioValue"),
                               eValueAlways)
    {
    }
    EValidationType GetValidationType() override { return eValidationShouldNotSelectRadio; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_shouldnot_select_radio"); }
    void SetNotSelectRadio(const QString& name) { ChangeName(name); } // clears
    void SetNotSelectRadioValue(const QString& value) { m_strValue = value; }
    QString GetNotSelectRadio() const { return m_strName; }
};

// 13: one radio button of the group must be selected. Bare "validation".
class CValidationReqdRadio : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationReqdRadio; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};

// 14: a given list item must not be selected. The text names the item, the
// value goes into the descriptor, the index serves the user interface.
class CValidationDontSelectItem : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationDontSelectItem; }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetValidationName() override;
    QString GetValidatorString() override;
    int CopyTo(CValidation* target) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_dont_select_item"); }
    void SetDontSelectItem(const QString& text); // clears
    void SetDontSelectItemIndex(int index) { m_nItemIndex = index; }
    void SetDontSelectItemValue(const QString& value) { m_strItemValue = value; }
    QString GetDontSelectItem() const { return m_strItem; }
    int GetDontSelectItemIndex() const { return m_nItemIndex; }
    QString GetDontSelItemValue() const { return m_strItemValue; }

private:
    QString m_strItem;
    int m_nItemIndex = -1;
    QString m_strItemValue;
};

// 15: a file must be uploaded. Bare "validation".
class CValidationReqdFile : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationReqdFile; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};

// 16: the uploaded file must have one of the given extensions (kept
// separated by ";").
class CValidationFileExtension : public CValidationWithValue<CValidationFileExtension, QString>
{
public:
    CValidationFileExtension() : CValidationWithValue(QStringLiteral("extensions"), QString()) {}
    EValidationType GetValidationType() override { return eValidationFileExtension; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("vdn_file_extension"); }
    // A changed value is stored with "," replaced by ";" and clears.
    void SetExtensions(const QString& extensions);
    QString GetExtension() const { return m_value; }
};

// 17: the uploaded file must not exceed a size. Checked on the server only.
class CValidationFileSize : public CValidation
{
public:
    enum FileSizeType : int { eKiloBytes = 1, eMegaBytes = 2 };

    EValidationType GetValidationType() override { return eValidationFileSize; }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetValidationName() override;
    QString GetValidatorString() override;
    void GenerateValidation(IValidationGen* writer) override;
    int CopyTo(CValidation* target) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
    virtual bool IsConditionalValidationSupported() { return false; }

    QString GetClassNameW() const { return QStringLiteral("vdn_max_file_size"); }
    void SetMaxSize(int size, FileSizeType type); // clears when either changes
    void GetMaxSize(int& size, FileSizeType& type) const;
    int GetMaxSizeInKB() const;

private:
    QString GetUnitWord() const;

    int m_nMaxSize = 0;
    FileSizeType m_eSizeType = eKiloBytes;
};

// 18: the input must match a regular expression.
class CValidationRegExp : public CValidationWithValue<CValidationRegExp, QString>
{
public:
    CValidationRegExp() : CValidationWithValue(QStringLiteral("regexp"), QString()) {}
    EValidationType GetValidationType() override { return eValidationRegExp; }
    QString GetValidationName() override;
    void GenerateValidation(IValidationGen* writer) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("ValidationRegExp"); }
    void SetRegExp(const QString& pattern) { ChangeValue(pattern); } // clears
    QString GetRegExp() const { return m_value; }
};

// 19: at most so many boxes of a group may be checked. Its object is followed
// by the "validation" object.
class CValidationSelMaxChk : public CValidationWithValue<CValidationSelMaxChk, int>
{
public:
    CValidationSelMaxChk() : CValidationWithValue(QStringLiteral("selmax"), 1, eBaseAfter) {}
    EValidationType GetValidationType() override { return eValidationSelMaxChk; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;

    QString GetClassNameW() const { return QStringLiteral("CValidationSelMaxChk"); }
    void SetSelMax(int count) { ChangeValue(count); } // clears
    int GetSelMax() const { return m_value; }
};

// Common base of the date rules 20 and 21: the date compared against is the
// same day, a fixed date or the date in another field.
class CValidationDateCompare : public CValidation
{
public:
    enum EOtherDate : int { eSameDay = 1, eFixedDate = 2, eOtherField = 3 };

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    int CopyTo(CValidation* target) override;

    QString GetClassNameW() const { return QStringLiteral("ValidationDateCompare"); }
    // When any of the three changes, assigns all three and clears.
    void SetOtherDate(EOtherDate type, QString value, const QString& displayed);
    EOtherDate GetOtherDateType() const { return m_eOtherDateType; }
    QString GetOtherDate() const { return m_strOtherDate; }
    // The date in words: "Same day", the displayed fixed date, or the other
    // field's name.
    QString GetDatePartFormated() const;

protected:
    // The date as the validator script reads it.
    QString GetDatePartDescriptor() const;

private:
    EOtherDate m_eOtherDateType = eSameDay;
    QString m_strOtherDate;
    QString m_strOtherDateDisplay;
};

// 20: the date must be before the other date.
class CValidationDateBefore : public CValidationDateCompare
{
public:
    EValidationType GetValidationType() override { return eValidationDateBefore; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};

// 21: the date must be after the other date.
class CValidationDateAfter : public CValidationDateCompare
{
public:
    EValidationType GetValidationType() override { return eValidationDateAfter; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};

// 22: at most so many uploaded files. Its object is followed by the
// "validation" object.
class CValidationMaxNumFiles : public CValidationWithValue<CValidationMaxNumFiles, int>
{
public:
    CValidationMaxNumFiles() : CValidationWithValue(QStringLiteral("numfiles"), 1, eBaseAfter) {}
    EValidationType GetValidationType() override { return eValidationMaxNumFiles; }
    QString GetValidationName() override;
    QString GetValidatorString() override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
    virtual bool IsConditionalValidationSupported() { return false; }

    QString GetClassNameW() const { return QStringLiteral("CValidationMaxNumFiles"); }
    void SetMaxFiles(int count) { m_value = count; }
    int GetMaxFiles() const { return m_value; }
};

// 23: the value must not have been submitted before; the browser asks the
// form processor. Bare "validation".
class CValidationUniqueField : public CValidation
{
public:
    EValidationType GetValidationType() override { return eValidationUniqueField; }
    QString GetValidationName() override;
    void GenerateValidation(IValidationGen* writer) override;
    QString GenerateDefaultErrorString(CFormElement* element) override;
};
