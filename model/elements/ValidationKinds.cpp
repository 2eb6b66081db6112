// Rule kinds 1 to 12.
#include "ValidationKinds.h"

#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormLocale.h"
#include "ValidationKindHelpers.h"

using ValidationKindHelpers::NameOf;
using ValidationKindHelpers::SameKind;

namespace {

// The limit as the owner set it, in no culture ("0.125", "-1234.5", "100"),
// as the validator script and the processor read it: every digit kept.
QString PlainNumber(double value)
{
    // Name, descriptor and default message of rules 8 and 9 all take their digits from here, so
    // they agree unless a culture is passed in.
    return CLocaleInfo::PlainNumber(value);
}

} // namespace

// --- 1 required field ---

QString CValidationReqdField::GetValidationName()
{
    return QStringLiteral("required field");
}

QString CValidationReqdField::GetValidatorString()
{
    // A descriptor of the bare "key" form, as the rule has no parameter to send.
    return QStringLiteral("required");
}

QString CValidationReqdField::GenerateDefaultErrorString(CFormElement* element)
{
    // For a rule without an element NameOf gives an empty text, so the message ends after "fill in
    // ".
    return QStringLiteral("Please fill in %1").arg(NameOf(element));
}

// --- 2 input type ---

int CValidationInputType::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The name and version given here open the object that Load opens by the same name; changing
    // GetClassNameW() would change the stored format.
    ar.StartSavingObject(GetClassNameW(), 1);
    // The "validation" object is nested here, ahead of the kind's own keys, and Load reads in the
    // same order. The qualified call is needed: a plain Save would come back to this override.
    CValidation::Save(archiver);
    // The enumerator's number goes into the document, so renumbering EInputType would change the
    // meaning of stored rules.
    ar.Save(QStringLiteral("type"), static_cast<qint32>(m_eInputType));
    ar.Save(QStringLiteral("allowspaces"), static_cast<qint32>(m_nAllowSpaces));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationInputType::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    CValidation::Load(archiver);
    qint32 type = 0;
    ar.Load(QStringLiteral("type"), type);
    // The stored number is not checked against the enumerators. One that matches none falls to the
    // default branches below: an empty type word and an empty descriptor.
    m_eInputType = static_cast<EInputType>(type);
    qint32 allowSpaces = 0;
    ar.Load(QStringLiteral("allowspaces"), allowSpaces);
    m_nAllowSpaces = allowSpaces;
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// The word is shared by the rule's name and its default message. It ignores the allow-spaces flag,
// so "alphabetic" stands for both "alpha" and "alpha_s".
QString CValidationInputType::GetTypeWord() const
{
    switch (m_eInputType) {
    case eInputAlpha:
        return QStringLiteral("alphabetic");
    case eInputAlphaNumeric:
        return QStringLiteral("alpha-numeric");
    case eInputNumeric:
        return QStringLiteral("numeric");
    case eInputEmail:
        return QStringLiteral("email");
    default:
        return QString();
    }
}

QString CValidationInputType::GetValidationName()
{
    return QStringLiteral("type: ") + GetTypeWord();
}

// The allow-spaces flag matters only for the two letter types: eInputAlphaNumeric gives "alnum"
// with 0 and "alnum_s" with any other value, while numeric and email ignore it. A rule still at
// eInputTypeNone gives an empty descriptor, which AddValidation does not pass on as a rule.
QString CValidationInputType::GetValidatorString()
{
    switch (m_eInputType) {
    case eInputAlpha:
        return m_nAllowSpaces ? QStringLiteral("alpha_s") : QStringLiteral("alpha");
    case eInputAlphaNumeric:
        return m_nAllowSpaces ? QStringLiteral("alnum_s") : QStringLiteral("alnum");
    case eInputNumeric:
        return QStringLiteral("numeric");
    case eInputEmail:
        return QStringLiteral("email");
    default:
        return QString();
    }
}

int CValidationInputType::CopyTo(CValidation* target)
{
    // The cast comes before any assignment, so a target of another kind, or a null one, is left
    // untouched and 0 is returned.
    auto* other = SameKind<CValidationInputType>(target);
    if (!other)
        return 0;
    other->m_eInputType = m_eInputType;
    other->m_nAllowSpaces = m_nAllowSpaces;
    // The base part is copied last and its result becomes the result of the whole copy.
    return CValidation::CopyTo(target);
}

QString CValidationInputType::GenerateDefaultErrorString(CFormElement* element)
{
    // Both texts go into one arg() call, which replaces the markers in a single pass. With chained
    // calls an element name that itself contains "%2" would be filled in by the second one.
    return QStringLiteral("The input for %1 should be a valid %2 value").arg(NameOf(element), GetTypeWord());
}

void CValidationInputType::SetData(EInputType type, int allowSpaces)
{
    // The message mentions the type word but not the spaces, so only a new type makes it stale.
    // Changing just allowSpaces keeps a message the owner may have written.
    if (type != m_eInputType) {
        m_eInputType = type;
        EmptyErrorString();
    }
    m_nAllowSpaces = allowSpaces;
}

// --- 3 minimum number of checked boxes ---

QString CValidationSelMinChk::GetValidationName()
{
    return QStringLiteral("select minimum of %1 checks").arg(m_value);
}

QString CValidationSelMinChk::GetValidatorString()
{
    // A count of 2 gives "selmin=2"; a new rule starts at 1.
    return QStringLiteral("selmin=%1").arg(m_value);
}

QString CValidationSelMinChk::GenerateDefaultErrorString(CFormElement* element)
{
    // The count is turned into text first so that both values fit the arg() overload that takes
    // strings and fills all markers at once. Here %1 is the count and %2 the element, the reverse
    // of the length rules.
    return QStringLiteral("Please select at least %1 check boxes for %2")
        .arg(QString::number(m_value), NameOf(element));
}

// --- 4 a box must not be checked ---

QString CValidationDontSelChk::GetValidationName()
{
    // An empty box name means the rule sits on a single check box, so there is no box to name.
    if (m_strName.isEmpty())
        return QStringLiteral("should not select");
    return QStringLiteral("should NOT select %1").arg(m_strName);
}

QString CValidationDontSelChk::GetValidatorString()
{
    // The descriptor carries the box's value while the name and message show its name. That is why
    // SetCheckboxValue can leave the message alone and SetCheckBoxName's counterpart here,
    // SetCheckboxName, empties it.
    return QStringLiteral("dontselectchk=") + m_strValue;
}

QString CValidationDontSelChk::GenerateDefaultErrorString(CFormElement* element)
{
    // Without a box name the element is itself the check box, so its name takes the place of the
    // box's.
    if (m_strName.isEmpty())
        return QStringLiteral("Can't proceed as you selected check box %1").arg(NameOf(element));
    return QStringLiteral("Can't proceed as you selected %1").arg(m_strName);
}

// --- 5 a box must be checked ---

QString CValidationShouldSelChk::GetValidationName()
{
    if (m_strName.isEmpty())
        return QStringLiteral("should select");
    return QStringLiteral("should select %1").arg(m_strName);
}

QString CValidationShouldSelChk::GetValidatorString()
{
    // Without a box name the rule sits on a single check box itself.
    if (m_strName.isEmpty())
        return QStringLiteral("selmin=1");
    // With a box name the value identifies the box within its group: a value of "red" gives
    // "shouldselchk=red".
    return QStringLiteral("shouldselchk=") + m_strValue;
}

QString CValidationShouldSelChk::GenerateDefaultErrorString(CFormElement* element)
{
    if (m_strName.isEmpty())
        return QStringLiteral("Checkbox %1 should be checked").arg(NameOf(element));
    return QStringLiteral("Please select checkbox %1").arg(m_strName);
}

// --- 6 maximum length ---

QString CValidationMaxLen::GetValidationName()
{
    return QStringLiteral("max.length:%1").arg(m_value);
}

QString CValidationMaxLen::GetValidatorString()
{
    // A new rule starts at 30 and so gives "maxlen=30".
    return QStringLiteral("maxlen=%1").arg(m_value);
}

QString CValidationMaxLen::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("The length of the input for %1 should not exceed %2")
        .arg(NameOf(element), QString::number(m_value));
}

// --- 7 minimum length ---

QString CValidationMinLen::GetValidationName()
{
    return QStringLiteral("min.length:%1").arg(m_value);
}

QString CValidationMinLen::GetValidatorString()
{
    // A new rule starts at 5 and so gives "minlen=5".
    return QStringLiteral("minlen=%1").arg(m_value);
}

QString CValidationMinLen::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("The length of the input for %1 should be at least %2.")
        .arg(NameOf(element), QString::number(m_value));
}

// --- 8 greater than ---

QString CValidationGreaterThan::GetValidationName()
{
    return QStringLiteral("greater than ") + PlainNumber(m_value);
}

QString CValidationGreaterThan::GetValidationNameAsFormWrites(const CLocaleInfo* locale)
{
    // Without a culture the name falls back to the plain form, so a null locale is allowed.
    return locale ? QStringLiteral("greater than ") + locale->FormatNumber(m_value) : GetValidationName();
}

QString CValidationGreaterThan::GetValidatorString()
{
    // The number stays plain whatever the form's culture is, because the descriptor is read by
    // code: 0.125 must arrive as "greaterthan=0.125", not with a decimal comma.
    return QStringLiteral("greaterthan=") + PlainNumber(m_value);
}

QString CValidationGreaterThan::GenerateDefaultErrorString(CFormElement* element)
{
    // This signature has no culture to offer, so the message made through the base interface shows
    // the plain number. A caller that knows the culture calls DefaultErrorString itself.
    return DefaultErrorString(element, nullptr);
}

QString CValidationGreaterThan::DefaultErrorString(CFormElement* element, const CLocaleInfo* locale)
{
    // The text is only returned; storing it with SetErrorString is up to the caller.
    return QStringLiteral("The value of %1 should be greater than %2")
        .arg(NameOf(element), locale ? locale->FormatNumber(m_value) : PlainNumber(m_value));
}

// --- 9 less than ---

QString CValidationLessThan::GetValidationName()
{
    return QStringLiteral("less than ") + PlainNumber(m_value);
}

QString CValidationLessThan::GetValidationNameAsFormWrites(const CLocaleInfo* locale)
{
    return locale ? QStringLiteral("less than ") + locale->FormatNumber(m_value) : GetValidationName();
}

QString CValidationLessThan::GetValidatorString()
{
    // As with rule 8, the culture is kept out of the descriptor: -1234.5 gives "lessthan=-1234.5".
    return QStringLiteral("lessthan=") + PlainNumber(m_value);
}

QString CValidationLessThan::GenerateDefaultErrorString(CFormElement* element)
{
    return DefaultErrorString(element, nullptr);
}

QString CValidationLessThan::DefaultErrorString(CFormElement* element, const CLocaleInfo* locale)
{
    return QStringLiteral("The value of %1 should be less than %2")
        .arg(NameOf(element), locale ? locale->FormatNumber(m_value) : PlainNumber(m_value));
}

// --- 10 comparison with another field ---

int CValidationComparison::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    CValidation::Save(archiver);
    // The numbers 0 to 5 of ComparisonType are part of the stored format, so new comparisons need
    // new numbers.
    ar.Save(QStringLiteral("type"), static_cast<qint32>(m_eComparison));
    ar.Save(QStringLiteral("element2"), m_strElement2);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationComparison::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    CValidation::Load(archiver);
    qint32 comparison = 0;
    ar.Load(QStringLiteral("type"), comparison);
    // Taken over unchecked; a number outside 0 to 5 acts like eComparisonNone in the switches
    // below.
    m_eComparison = static_cast<ComparisonType>(comparison);
    ar.Load(QStringLiteral("element2"), m_strElement2);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CValidationComparison::GetValidationName()
{
    QString op;
    switch (m_eComparison) {
    case eEqual:
        op = QStringLiteral("=");
        break;
    case eNotEqual:
        op = QStringLiteral("!=");
        break;
    case eLessThan:
        op = QStringLiteral("<");
        break;
    case eLessOrEqual:
        op = QStringLiteral("<=");
        break;
    case eGreaterThan:
        op = QStringLiteral(">");
        break;
    case eGreaterOrEqual:
        op = QStringLiteral(">=");
        break;
    default:
        break;
    }
    // Gives, for instance, "<= Total". Before SetData the operator is empty and only the space and
    // the empty field name remain.
    return op + QLatin1Char(' ') + m_strElement2;
}

QString CValidationComparison::GetValidatorString()
{
    // Each comparison has its own key and the other field's name is the value: eLessOrEqual with
    // "Total" gives "leelmnt=Total". The default branch gives an empty descriptor, so a rule that
    // was never set up adds no check.
    switch (m_eComparison) {
    case eEqual:
        return QStringLiteral("eqelmnt=") + m_strElement2;
    case eNotEqual:
        return QStringLiteral("neelmnt=") + m_strElement2;
    case eLessThan:
        return QStringLiteral("ltelmnt=") + m_strElement2;
    case eLessOrEqual:
        return QStringLiteral("leelmnt=") + m_strElement2;
    case eGreaterThan:
        return QStringLiteral("gtelmnt=") + m_strElement2;
    case eGreaterOrEqual:
        return QStringLiteral("geelmnt=") + m_strElement2;
    default:
        return QString();
    }
}

int CValidationComparison::CopyTo(CValidation* target)
{
    // Same pattern as in CValidationInputType: check the kind first, then copy the parameters,
    // then the base part.
    auto* other = SameKind<CValidationComparison>(target);
    if (!other)
        return 0;
    other->m_eComparison = m_eComparison;
    other->m_strElement2 = m_strElement2;
    return CValidation::CopyTo(target);
}

QString CValidationComparison::GenerateDefaultErrorString(CFormElement* element)
{
    const char* format = nullptr;
    switch (m_eComparison) {
    case eEqual:
        format = "%1 should be equal to %2";
        break;
    case eNotEqual:
        format = "%1 should not be equal to %2";
        break;
    case eLessThan:
        format = "%1 should be less than %2";
        break;
    case eLessOrEqual:
        format = "%1 should be less than or equal to %2";
        break;
    case eGreaterThan:
        format = "%1 should be greater than %2";
        break;
    case eGreaterOrEqual:
        format = "%1 should be greater than or equal to %2";
        break;
    default:
        // Leaving here keeps the null format from reaching fromLatin1 below; the message stays
        // empty for a rule without a comparison.
        return QString();
    }
    return QString::fromLatin1(format).arg(NameOf(element), m_strElement2);
}

void CValidationComparison::SetData(ComparisonType comparison, const QString& element2)
{
    // Unlike the setters marked "clears", this leaves the message as it is, so a message made for
    // the earlier comparison or field remains until it is emptied or replaced.
    m_eComparison = comparison;
    m_strElement2 = element2;
}

// --- 11 a radio button must be selected ---

QString CValidationShouldSelectRadio::GetValidationName()
{
    return QStringLiteral("should select %1").arg(m_strName);
}

QString CValidationShouldSelectRadio::GetValidatorString()
{
    // The button's value goes into the descriptor, its name into the texts shown to people.
    return QStringLiteral("selectradio=") + m_strValue;
}

QString CValidationShouldSelectRadio::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    // The message names the button, not the group, so the element is not needed and may be null.
    return QStringLiteral("Please select radio button %1").arg(m_strName);
}

// --- 12 a radio button must not be selected ---

QString CValidationShouldNotSelectRadio::GetValidationName()
{
    return QStringLiteral("should NOT select %1").arg(m_strName);
}

QString CValidationShouldNotSelectRadio::GetValidatorString()
{
    return QStringLiteral("dontselectradio=") + m_strValue;
}

QString CValidationShouldNotSelectRadio::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    // Only the button's name appears here, so SetNotSelectRadioValue can change the value without
    // emptying the message.
    return QStringLiteral("Can't proceed as you selected %1").arg(m_strName);
}
