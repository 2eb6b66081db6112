/*
 * Turns the conditions set on a form's fields into text for four uses: a readable sentence, a
 * browser script expression, a call for the server-side form processor and an SQL test.
 * CConditionalValidation holds one test as element, type and value, and its generators switch on
 * the type; a type that a generator has no case for comes out as empty text. CConditions keeps a
 * list of such tests with one match type and joins their texts with the matching "and" or "or". A
 * number limit is held as a plain number, except that one loaded from an older archive stays as it
 * was typed until SettleTypedLimit reads it with the form's locale. GenerateCode picks the browser
 * or the server form, and for the browser it first checks that the field exists.
 */
#include "Conditions.h"

#include <QRegularExpression>

#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "ElementContainerIntf.h"
#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormLocale.h"
#include "ListElements.h"
#include "QletConfigControl.h"
#include "SqlEscape.h"
#include "StringUtils.h"
#include "Utils.h"
#include "ValidationGen.h"

namespace {

// The server-side test is placed by the code generator inside a
// double-quoted string of the form processor: besides backslashes and double
// quotes, "$" must not start a variable there.
QString EscapeForPHPDoubleQuoted(const QString& text)
{
    // The slashes must come first: if "$" were replaced before, the backslash put in front of it
    // would itself be doubled. For example, "$5" with its quotes becomes \"\$5\".
    QString result = CDMKUtils::AddSlashes(text);
    result.replace(QLatin1Char('$'), QLatin1String("\\$"));
    return result;
}

// The limit of "greater/less than" as the browser script's number, as the
// form processor reads it (ReadLimit); the owner's text where it is none (the
// generator warns of it).
QString ScriptLimit(const CConditionalValidation& condition, const CLocaleInfo* locale)
{
    // Rewriting the number keeps a locale's decimal sign out of the script. If the locale reads
    // "2,5" as 2.5, the script compares with 2.5, not with two operands split by a comma.
    double number = 0.0;
    return condition.ReadLimit(locale, &number) ? CLocaleInfo::PlainNumber(number) : condition.GetValue();
}

// A value of the list pattern: matches the value as one item of a
// comma-separated list.
QString ListPattern(const QString& value)
{
    // The four alternatives are the first, a middle, the last and the sole item of the list;
    // [[.,.]] is the POSIX way to write a literal comma. With the value red, the pattern matches
    // "red,blue", "blue,red,green", "blue,red" and "red", but not "darkred,blue", because a comma
    // or an end of the text must stand on both sides.
    static const QString pattern =
        QStringLiteral("^{Field}[[.,.]]|[[.,.]]{Field}[[.,.]]|[[.,.]]{Field}$|^{Field}$");
    QString result = pattern;
    // Replaces all four placeholders in one call. The value goes in as given, so callers escape it
    // for an SQL string literal beforehand; the single quotes are added here.
    result.replace(QLatin1String("{Field}"), value);
    return QLatin1Char('\'') + result + QLatin1Char('\'');
}

// The interval of the submission-date tests as the condition dialog writes
// it: a whole number and one of its units. Anything else renders no SQL.
bool MakeSqlInterval(const QString& value, QString& interval)
{
    // The interval ends up unquoted in the SQL, so the whole text has to match: digits, white
    // space and one of four singular units in any letter case. "7   Day" gives "7 Day", while "7
    // days" and "day" are refused.
    static const QRegularExpression re(QStringLiteral("^([0-9]+)\\s+(day|week|month|year)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = re.match(value.trimmed());
    if (!match.hasMatch())
        return false;
    // Rebuilt from the captured parts, which reduces the white space between them to one blank. On
    // a refusal, the caller's interval stays untouched.
    interval = match.captured(1) + QLatin1Char(' ') + match.captured(2);
    return true;
}

// Whether a list box (kind 4) lets the visitor select several items; such a
// list is stored as a comma-separated list of values. That is the list that
// the page submits as name[]: several rows with multiple selection.
bool IsMultiSelectList(CFormElement* element)
{
    // A null element, or one of another kind, fails the cast and counts as not multi-select.
    auto* list = dynamic_cast<CListBoxElement*>(element);
    return list != nullptr && list->GetListType() == CListBoxElement::eListTypeMultiRow &&
           list->IsMultiSelect() == 1;
}

} // namespace

// --- CConditionalValidation ---

CConditionalValidation::~CConditionalValidation() = default;

// m_bLimitAsTyped is not stored. A limit saved here comes back as version 2 and is then taken for
// a plain number, so SettleTypedLimit has to run before saving an element loaded from an older
// archive.
int CConditionalValidation::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Version 2: a number comparison's limit is a plain number.
    ar.StartSavingObject(GetClassNameW(), 2);
    ar.Save(QStringLiteral("element"), m_strElement);
    ar.Save(QStringLiteral("type"), static_cast<qint32>(m_eType));
    ar.Save(QStringLiteral("value"), m_strValue);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CConditionalValidation::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("element"), m_strElement);
    qint32 type = 0;
    ar.Load(QStringLiteral("type"), type);
    // The stored number is cast without a range check; a type that the generators do not know ends
    // in their default branches and gives empty text.
    m_eType = static_cast<EValidationConditionType>(type);
    ar.Load(QStringLiteral("value"), m_strValue);
    ar.EndLoadingObject(GetClassNameW());
    // Computed last because IsNumberComparison needs the type just loaded. Only number comparisons
    // from before version 2 are marked; other values mean the same in both versions.
    m_bLimitAsTyped = version < 2 && IsNumberComparison();
    return 1;
}

void CConditionalValidation::SetData(const QString& element, EValidationConditionType type,
                                     const QString& value)
{
    m_strElement = element;
    m_eType = type;
    m_strValue = value;
    // A value set here counts as current, so SettleTypedLimit leaves it alone.
    m_bLimitAsTyped = false;
}

void CConditionalValidation::GetData(QString& element, EValidationConditionType& type, QString& value) const
{
    element = m_strElement;
    type = m_eType;
    value = m_strValue;
}

QString CConditionalValidation::ToString(const CLocaleInfo* locale) const
{
    const QString& e = m_strElement;
    // Without a locale, the limit is shown as stored; with one, a limit of 2.5 appears the way the
    // form's visitors would write it.
    const QString v = locale && IsNumberComparison() ? LimitAsFormWrites(locale) : m_strValue;
    switch (m_eType) {
    case eCondEquals:
        return QStringLiteral("%1 is '%2'").arg(e, v);
    case eCondContains:
        return QStringLiteral("%1 contains '%2'").arg(e, v);
    case eCondGreaterThan:
        return QStringLiteral("%1 is greater than %2").arg(e, v);
    case eCondLessThan:
        return QStringLiteral("%1 is less than %2").arg(e, v);
    case eCondChecked:
        return QStringLiteral("%1 is checked").arg(e);
    case eCondNotChecked:
        return QStringLiteral("%1 is not checked").arg(e);
    case eCondGroupItemChecked:
    case eCondRadioSelected:
    case eCondListItemSelected:
        // The arguments are swapped here: the value fills %1 and the element %2. Passing both to
        // one arg call also keeps a "%2" inside the value from being taken for a placeholder.
        return QStringLiteral("item with value '%1' is selected for %2").arg(v, e);
    case eCondGroupItemNotChecked:
    case eCondRadioNotSelected:
    case eCondListItemNotSelected:
        return QStringLiteral("item with value '%1' is not selected for %2").arg(v, e);
    case eCondEmpty:
        return QStringLiteral("%1 is empty").arg(e);
    case eCondNotEmpty:
        return QStringLiteral("%1 is not empty").arg(e);
    case eCondSubmittedWithin:
        return QStringLiteral("form submission is within the last %1").arg(v);
    case eCondSubmittedBefore:
        return QStringLiteral("form submission is older than %1 ").arg(v);
    default:
        return QString();
    }
}

// The plain reading is tried first, and the locale only if it fails. A text that both can read
// therefore takes its plain meaning, which is why older limits go through SettleTypedLimit
// instead. A null locale leaves just the plain reading.
bool CConditionalValidation::ReadLimit(const CLocaleInfo* locale, double* value) const
{
    return CLocaleInfo::ReadPlainNumber(m_strValue, value) || (locale && locale->ReadNumber(m_strValue, value));
}

void CConditionalValidation::SetLimit(double value)
{
    m_strValue = CLocaleInfo::PlainNumber(value);
    m_bLimitAsTyped = false;
}

// Converts a limit marked by Load into a plain number, once: every path past the first test clears
// the mark, so a second call returns false. The result is true only if both readings succeed and
// differ, which tells the caller that the text was ambiguous. If the locale reads "1.500" as 1500
// and the plain reading gives 1.5, then 1500 is stored, *plain receives 1.5 and the result is
// true.
bool CConditionalValidation::SettleTypedLimit(const CLocaleInfo* locale, double* plain)
{
    if (!m_bLimitAsTyped)
        return false;
    const CLocaleInfo english;
    double typed = 0.0;
    double asPlain = 0.0;
    // Both readings are taken before SetLimit overwrites the text they come from.
    const bool plainRead = CLocaleInfo::ReadPlainNumber(m_strValue, &asPlain);
    const bool formRead = (locale ? locale : &english)->ReadNumberAsBefore(m_strValue, &typed);
    // A text that is no number in either reading is kept as it is and no longer marked, so it is
    // not tried again.
    if (!formRead && !plainRead) {
        m_bLimitAsTyped = false;
        return false;
    }
    // The locale's reading wins, as the limit was typed for that form; the plain one serves only
    // when the locale cannot read the text.
    SetLimit(formRead ? typed : asPlain);
    if (plain)
        *plain = asPlain;
    return formRead && plainRead && asPlain != typed;
}

// The reverse of ReadLimit, for display: a text that is no number, or a null locale, gives back
// the stored text unchanged.
QString CConditionalValidation::LimitAsFormWrites(const CLocaleInfo* locale) const
{
    double number = 0.0;
    return locale && ReadLimit(locale, &number) ? locale->FormatNumber(number) : m_strValue;
}

// Gives a bare expression in which the field's name stands as a script variable, such as Age>18.
// GenerateCode wraps it in a string for bvn_condition_check. The submission-date types have no
// browser form and fall to the default.
QString CConditionalValidation::GenerateClientSideCode(const QString& /*formName*/,
                                                       const CLocaleInfo* locale) const
{
    const QString& e = m_strElement;
    switch (m_eType) {
    case eCondEquals:
        return QStringLiteral("is_equal(%1,%2)").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondContains:
        return QStringLiteral("contains(%1,%2)").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondGreaterThan:
        return e + QLatin1Char('>') + ScriptLimit(*this, locale);
    case eCondLessThan:
        return e + QLatin1Char('<') + ScriptLimit(*this, locale);
    case eCondChecked:
        return e;
    case eCondNotChecked:
        return QLatin1Char('!') + e;
    case eCondGroupItemChecked:
        // A group's variable is indexed by the item's value, whereas radio buttons and lists go
        // through is_selected.
        return QStringLiteral("%1[%2]").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondGroupItemNotChecked:
        return QStringLiteral("!%1[%2]").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondRadioSelected:
    case eCondListItemSelected:
        return QStringLiteral("is_selected(%1,%2)").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondRadioNotSelected:
    case eCondListItemNotSelected:
        return QStringLiteral("!is_selected(%1,%2)").arg(e, CDMKUtils::Stringyfy(m_strValue));
    case eCondEmpty:
        return QStringLiteral("is_empty(%1)").arg(e);
    case eCondNotEmpty:
        return QStringLiteral("!is_empty(%1)").arg(e);
    default:
        return QString();
    }
}

// Builds a call of the shape function(element,"value"), for example greaterthan(Age,\"18\") after
// escaping. The switch picks only the function name; the value is prepared once below for all
// types.
QString CConditionalValidation::GenerateServerSideCode() const
{
    if (m_eType == eNoCondition || m_strElement.isEmpty())
        return QString();
    const char* function = nullptr;
    switch (m_eType) {
    case eCondEquals:
        function = "isequal";
        break;
    case eCondContains:
        function = "contains";
        break;
    case eCondGreaterThan:
        function = "greaterthan";
        break;
    case eCondLessThan:
        function = "lessthan";
        break;
    case eCondChecked:
        function = "ischecked_single";
        break;
    case eCondNotChecked:
        function = "is_not_checked_single";
        break;
    case eCondGroupItemChecked:
        function = "is_checked_group";
        break;
    case eCondGroupItemNotChecked:
        function = "is_not_checked_group";
        break;
    case eCondRadioSelected:
        function = "is_selected_radio";
        break;
    case eCondRadioNotSelected:
        function = "is_not_selected_radio";
        break;
    case eCondListItemSelected:
        function = "is_selected_list_item";
        break;
    case eCondListItemNotSelected:
        function = "is_not_selected_list_item";
        break;
    case eCondEmpty:
        function = "is_empty";
        break;
    case eCondNotEmpty:
        function = "is_not_empty";
        break;
    default:
        return QString();
    }
    // A value left over from another type must not reach the emptiness tests, yet the call keeps
    // its two arguments.
    QString value = (m_eType == eCondEmpty || m_eType == eCondNotEmpty) ? QString() : m_strValue;
    // A limit as the number it stands for, which the processor reads first.
    double limit = 0.0;
    // No locale is available here, so just the plain reading applies; a limit it cannot read is
    // passed on as text.
    if (IsNumberComparison() && ReadLimit(nullptr, &limit))
        value = CLocaleInfo::PlainNumber(limit);
    // The quotes are added before the escaping on purpose: they too stand inside the processor's
    // double-quoted string and need their backslashes.
    const QString quoted = QLatin1Char('"') + value + QLatin1Char('"');
    return QLatin1String(function) + QLatin1Char('(') + m_strElement + QLatin1Char(',') +
           EscapeForPHPDoubleQuoted(quoted) + QLatin1Char(')');
}

// Unlike the script forms, this one may need the element itself, to learn how a list is stored or
// which column to use. If the element is missing, those types give empty text; the others need
// just the name.
QString CConditionalValidation::GenerateSQLCode(IElementContainer* elements) const
{
    const QString& e = m_strElement;
    switch (m_eType) {
    case eCondEquals:
    case eCondRadioSelected:
        return e + QLatin1Char('=') + CSqlEscape::QuoteStringLiteral(m_strValue);
    case eCondContains:
        return e + QStringLiteral(" LIKE '%") + CSqlEscape::EscapeLikeText(m_strValue) + QStringLiteral("%'");
    case eCondGreaterThan:
        return e + QStringLiteral(" > ") + CSqlEscape::NumberOrStringLiteral(m_strValue);
    case eCondLessThan:
        return e + QStringLiteral(" < ") + CSqlEscape::NumberOrStringLiteral(m_strValue);
    case eCondChecked:
    case eCondNotEmpty:
        // NULL and the empty string both count as unchecked or empty, so this test and the one
        // below are exact opposites.
        return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(e);
    case eCondNotChecked:
    case eCondEmpty:
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(e);
    case eCondGroupItemChecked:
        return e + QStringLiteral(" REGEXP ") + ListPattern(CSqlEscape::EscapeStringLiteral(m_strValue));
    case eCondGroupItemNotChecked:
        return e + QStringLiteral(" NOT REGEXP ") + ListPattern(CSqlEscape::EscapeStringLiteral(m_strValue));
    case eCondRadioNotSelected:
        return e + QStringLiteral(" <> ") + CSqlEscape::QuoteStringLiteral(m_strValue);
    case eCondListItemSelected:
    case eCondListItemNotSelected: {
        CFormElement* element = elements ? elements->GetElementByName(e) : nullptr;
        // The way a list's value is stored depends on the list box, so without one there is no way
        // to choose between the two comparisons below.
        if (!element || element->GetElementType() != eListBox)
            return QString();
        const bool selected = m_eType == eCondListItemSelected;
        // A multi-select list is stored as comma-separated values, where "=" would match only if
        // the value were the sole one chosen; the pattern finds it at any position.
        if (IsMultiSelectList(element))
            return e + (selected ? QStringLiteral(" REGEXP ") : QStringLiteral(" NOT REGEXP ")) +
                   ListPattern(CSqlEscape::EscapeStringLiteral(m_strValue));
        return e + (selected ? QStringLiteral(" = ") : QStringLiteral(" <> ")) +
               CSqlEscape::QuoteStringLiteral(m_strValue);
    }
    case eCondSubmittedWithin:
    case eCondSubmittedBefore: {
        CFormElement* element = elements ? elements->GetElementByName(e) : nullptr;
        QString interval;
        if (!element || !MakeSqlInterval(m_strValue, interval))
            return QString();
        // CURDATE() has no time of day, so the limit falls on the start of a day. With "7 day", a
        // submission made at any hour of the day seven days ago is still within, and one from the
        // day before is older. The two operators leave no gap and no overlap.
        const QString format = m_eType == eCondSubmittedWithin
                                   ? QStringLiteral("%1 >= DATE_SUB(CURDATE(), INTERVAL %2)")
                                   : QStringLiteral("%1 < DATE_SUB(CURDATE(), INTERVAL %2)");
        // The column is the element's internal name, not the name stored in the condition.
        return format.arg(element->GetInternalName(), interval);
    }
    default:
        return QString();
    }
}

// Returns the test for one side. The server branch leaves before writer is touched; the browser
// branch needs a valid writer for the field check, the script files, the locale and the form name.
QString CConditionalValidation::GenerateCode(const QString& formName, int isServerSide,
                                             IValidationGen* writer) const
{
    if (m_eType == eNoCondition || m_strElement.isEmpty())
        return QString();
    if (isServerSide)
        return GenerateServerSideCode();
    // A condition can outlive the field it names. That is reported to the owner as an error, and
    // empty text is returned in place of a script that would use an undefined variable.
    if (!writer->IsElementPresent(m_strElement)) {
        writer->AddError(
            QStringLiteral("Form element: '%1', validation condition: '%2'.\n The element '%3' involded "
                           "in this condition does not exist. You have to update the validation "
                           "condition.")
                .arg(writer->GetElementName(), ToString(), m_strElement));
        return QString();
    }
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("CalcJSFolder"), folder);
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"));
    writer->IncludeJSFile(CUtils::CombinePath(folder, QStringLiteral("jquery.zun.FormCalc.js")));
    // Both arguments are single-quoted script strings.
    return QStringLiteral("bvn_condition_check('%1','%2')")
        .arg(CStringUtils::EscapeJSString(GenerateClientSideCode(formName, writer->GetLocaleInfo())),
             CStringUtils::EscapeJSString(writer->GetFormName()));
}

// The as-typed mark travels with the text; without it, a copy made before settling would have its
// limit read as a plain number.
void CConditionalValidation::CopyTo(CConditionalValidation* target) const
{
    target->m_strElement = m_strElement;
    target->m_eType = m_eType;
    target->m_strValue = m_strValue;
    target->m_bLimitAsTyped = m_bLimitAsTyped;
}

CConditionalValidation* CConditionalValidation::Clone() const
{
    auto* copy = new CConditionalValidation;
    CopyTo(copy);
    return copy;
}

// A null other is unequal. The as-typed mark is not compared, so two limits with the same text are
// equal whether or not they have been settled.
bool CConditionalValidation::Compare(const CConditionalValidation* other) const
{
    // Element names are unique without regard to case, so they compare that
    // way; values are the user's data and compare exactly.
    return other && m_eType == other->m_eType &&
           m_strElement.compare(other->m_strElement, Qt::CaseInsensitive) == 0 &&
           m_strValue == other->m_strValue;
}

// --- CConditionArray ---

CConditionArray::~CConditionArray()
{
    RemoveAll();
}

int CConditionArray::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), 1);
    return 1;
}

int CConditionArray::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

void CConditionArray::RemoveAll()
{
    // Runs from the end so that the remaining indexes stay valid while the array shrinks.
    for (int i = GetSize() - 1; i >= 0; --i)
        m_items.RemoveAt(i);
}

// --- CConditions ---

CConditions::CConditions() : m_pConditions(std::make_unique<CConditionArray>()) {}

// Delegates to the default constructor first, because CopyTo fills the target's existing array and
// would otherwise find a null m_pConditions.
CConditions::CConditions(const CConditions& other) : CConditions()
{
    other.CopyTo(this);
}

CConditions& CConditions::operator=(const CConditions& other)
{
    if (this != &other)
        other.CopyTo(this);
    return *this;
}

CConditions::~CConditions() = default;

int CConditions::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    // The array is written as a nested object between the start and end of this one; Load reads
    // the parts in the same order.
    m_pConditions->Save(archiver);
    ar.Save(QStringLiteral("MatchType"), static_cast<qint32>(m_eMatchType));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CConditions::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pConditions->Load(archiver);
    // Starts as "match all", which therefore holds if the read leaves the variable unchanged.
    qint32 matchType = eMatchAll;
    ar.Load(QStringLiteral("MatchType"), matchType);
    m_eMatchType = static_cast<EMatchType>(matchType);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// Stores a clone, so the caller keeps its own object and later changes to it do not reach the
// list. The pointer must not be null.
void CConditions::Add(const CConditionalValidation* condition)
{
    m_pConditions->Add(condition->Clone());
}

// The index is passed on without a range check, so callers keep it from 0 to GetCount() - 1.
CConditionalValidation* CConditions::GetConditionAt(int index) const
{
    return m_pConditions->GetAt(index);
}

void CConditions::RemoveConditionAt(int index)
{
    m_pConditions->RemoveAt(index);
}

int CConditions::GetCount() const
{
    return m_pConditions->GetSize();
}

namespace {

// Shared loop of the four generators below; render turns one condition into text. Three conditions
// with " && " give a && b && c, and an empty list gives empty text. No outer parentheses are
// added, so a caller that combines the result with another operator has to supply them.
template <typename Render>
QString JoinConditions(const CConditionArray& conditions, const QString& joiner, Render render)
{
    QString result;
    for (int i = 0; i < conditions.GetSize(); ++i) {
        if (i > 0)
            result += joiner;
        result += render(*conditions.GetAt(i));
    }
    return result;
}

} // namespace

QString CConditions::ToString(const CLocaleInfo* locale) const
{
    const QString joiner = m_eMatchType == eMatchAll ? QStringLiteral(" and ") : QStringLiteral(" or ");
    return JoinConditions(*m_pConditions, joiner,
                          [locale](const CConditionalValidation& c) { return c.ToString(locale); });
}

// The locale is handed down so that limits typed in the form's number format can still be read as
// numbers.
QString CConditions::GenerateClientSideCode(const QString& formName, const CLocaleInfo* locale) const
{
    const QString joiner = m_eMatchType == eMatchAll ? QStringLiteral(" && ") : QStringLiteral(" || ");
    return JoinConditions(*m_pConditions, joiner, [&formName, locale](const CConditionalValidation& c) {
        return c.GenerateClientSideCode(formName, locale);
    });
}

QString CConditions::GenerateServerSideCode() const
{
    const QString joiner = m_eMatchType == eMatchAll ? QStringLiteral(" && ") : QStringLiteral(" || ");
    return JoinConditions(*m_pConditions, joiner,
                          [](const CConditionalValidation& c) { return c.GenerateServerSideCode(); });
}

QString CConditions::GenerateSQLCode(IElementContainer* elements) const
{
    const QString joiner = m_eMatchType == eMatchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    return JoinConditions(*m_pConditions, joiner, [elements](const CConditionalValidation& c) {
        return c.GenerateSQLCode(elements);
    });
}

// Attaches the handler to the fields the conditions depend on, so that it runs when one of them
// changes. Names without an element are skipped. The call is made per condition, so a field named
// in two conditions is asked twice. Here elements must not be null.
void CConditions::AddOnChangeEventHandlers(IElementContainer* elements, IElementCodeGen* writer,
                                           const QString& handler) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CFormElement* element = elements->GetElementByName(GetConditionAt(i)->GetSourceElementName());
        if (element)
            element->AddOnChangeEventHandler(writer, handler);
    }
}

void CConditions::CopyTo(CConditions* target) const
{
    // Without this test, copying onto itself would empty the list before it is read.
    if (target == this)
        return;
    target->m_pConditions->RemoveAll();
    target->m_eMatchType = m_eMatchType;
    // Cloning gives the target conditions of its own, so editing one list leaves the other as it
    // was.
    for (int i = 0; i < GetCount(); ++i)
        target->m_pConditions->Add(GetConditionAt(i)->Clone());
}

// The caller owns the new object.
CConditions* CConditions::Clone() const
{
    auto* copy = new CConditions;
    CopyTo(copy);
    return copy;
}

bool CConditions::Compare(const CConditions* other) const
{
    // Comparing the counts first makes every index of the loop below valid in both lists.
    if (!other || m_eMatchType != other->m_eMatchType || GetCount() != other->GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        // Conditions are compared position by position, so the same ones in another order count as
        // different.
        if (!GetConditionAt(i)->Compare(other->GetConditionAt(i)))
            return false;
    }
    return true;
}
