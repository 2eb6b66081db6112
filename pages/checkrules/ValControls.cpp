/*
 * Makes the check boxes and number edits the rule pages share, and carries values between an
 * element's rules, plain value structs and the controls. Load copies the rules into a struct and
 * Put shows it; Take reads the controls back and Store fills or drops the rules, so Take has to
 * run before Store or the old values are written. Range numbers are read and written through the
 * form's locale, or a default one when none is given, while lengths are plain integers. The
 * structs keep no pointer to element or controls, so each step is handed what it works on.
 */
#include "ValControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "FormLocale.h"
#include "PromptService.h"
#include "StringUtils.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

// The id becomes the object name as decimal text, so a control with id 9958 is found under "9958".
// The parent owns the box.
QCheckBox* BvnMakeValCheck(QWidget* parent, int id, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    return box;
}

QLineEdit* BvnMakeValEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

bool BvnReadFormNumber(const QString& text, const CLocaleInfo* locale, double* value)
{
    if (locale)
        return locale->ReadNumber(text, value);
    // Without a form locale a default-built one stands in for this single call, so callers may
    // pass null.
    return CLocaleInfo().ReadNumber(text, value);
}

QString BvnFormNumberText(double value, const CLocaleInfo* locale)
{
    return locale ? locale->FormatNumber(value) : CLocaleInfo().FormatNumber(value);
}

QString BvnRangeNotANumberText(const CLocaleInfo* locale)
{
    return QStringLiteral("Enter a number for the range as this form writes numbers (for example %1).")
        .arg(locale ? locale->NumberExample() : CLocaleInfo().NumberExample());
}

void BvnEnableByBox(QCheckBox* box, QWidget* edit)
{
    edit->setEnabled(box->isChecked());
}

void BvnFollowClickedBox(QCheckBox* box, QLineEdit* edit)
{
    // Enabling comes first because a disabled edit would not take the focus set below.
    BvnEnableByBox(box, edit);
    if (box->isChecked()) {
        edit->setFocus();
        edit->selectAll();
    }
}

void BvnSwitchRule(CFormElement* element, EValidationType kind, bool on)
{
    // The container is used unchecked, so the element must have one.
    CValidationContainer* rules = element->GetValidationContainer();
    if (on)
        rules->SetValidationOn(kind, element);
    else
        rules->UnsetValidation(kind);
}

QGroupBox* BvnMakeNumberGroup(QWidget* page, const QString& title, std::initializer_list<SCheckedNumber> rows)
{
    auto* group = new QGroupBox(title, page);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const SCheckedNumber& number : rows) {
        // The controls were made as children of the page; adding them to this layout makes them
        // children of the group.
        grid->addWidget(number.box, row, 0);
        grid->addWidget(number.edit, row, 1);
        ++row;
    }
    // The empty third column takes the spare width, which keeps boxes and edits together at the
    // left.
    grid->setColumnStretch(2, 1);
    return group;
}

void SRangeValues::MakeControls(QWidget* page, SCheckedNumber& greater, SCheckedNumber& less)
{
    greater = {BvnMakeValCheck(page, IDC_CHECK_GREATER_THAN, QStringLiteral("&Greater Than")),
               BvnMakeValEdit(page, IDC_EDIT_GREATER_THAN)};
    less = {BvnMakeValCheck(page, IDC_CHECK_LESS_THAN, QStringLiteral("L&ess Than")),
            BvnMakeValEdit(page, IDC_EDIT_LESS_THAN)};
}

void SRangeValues::Load(CFormElement* element)
{
    // The cast inside BvnFindRule is unchecked, so the class named here must be the one that
    // belongs to the rule kind.
    auto* greater = BvnFindRule<CValidationGreaterThan>(element, eValidationGreaterThan);
    bGreaterThan = greater != nullptr;
    dGreaterThan = greater ? greater->GetCompareValue() : 0.0;
    auto* less = BvnFindRule<CValidationLessThan>(element, eValidationLessThan);
    bLessThan = less != nullptr;
    dLessThan = less ? less->GetCompareValue() : 0.0;
}

void SRangeValues::Put(const SCheckedNumber& greater, const SCheckedNumber& less,
                       const CLocaleInfo* locale) const
{
    greater.box->setChecked(bGreaterThan != 0);
    greater.edit->setText(BvnFormNumberText(dGreaterThan, locale));
    less.box->setChecked(bLessThan != 0);
    less.edit->setText(BvnFormNumberText(dLessThan, locale));
    // setChecked does not emit clicked, so the click handlers do not run and the edits have to be
    // enabled or disabled by hand.
    BvnEnableByBox(greater.box, greater.edit);
    BvnEnableByBox(less.box, less.edit);
}

bool SRangeValues::Take(const SCheckedNumber& greater, const SCheckedNumber& less, const CLocaleInfo* locale)
{
    bGreaterThan = greater.box->isChecked();
    bLessThan = less.box->isChecked();
    // Both edits are read before the results are combined, so a bad first value does not stop the
    // second from being taken. An unreadable value counts only when its box is checked: "abc"
    // beside a cleared Less Than still gives true.
    const bool greaterRead = BvnReadFormNumber(greater.edit->text(), locale, &dGreaterThan);
    const bool lessRead = BvnReadFormNumber(less.edit->text(), locale, &dLessThan);
    return (!bGreaterThan || greaterRead) && (!bLessThan || lessRead);
}

void SRangeValues::Store(CFormElement* element, const CLocaleInfo* locale) const
{
    BvnFillOrDropRule<CValidationGreaterThan>(
        element, eValidationGreaterThan, bGreaterThan != 0, [&](CValidationGreaterThan* rule) {
            rule->SetCompareValue(dGreaterThan);
            // The default text is made here, with the locale and after the value is set, because
            // BvnFillOrDropRule later fills an empty text without being given the locale. A text
            // that is already there stays.
            if (rule->GetErrorString().isEmpty())
                rule->SetErrorString(rule->DefaultErrorString(element, locale));
        });
    BvnFillOrDropRule<CValidationLessThan>(
        element, eValidationLessThan, bLessThan != 0, [&](CValidationLessThan* rule) {
            rule->SetCompareValue(dLessThan);
            if (rule->GetErrorString().isEmpty())
                rule->SetErrorString(rule->DefaultErrorString(element, locale));
        });
}

bool SRangeValues::CheckNumbers(QWidget* page, const SCheckedNumber& greater, const SCheckedNumber& less,
                                const CLocaleInfo* locale)
{
    // Greater is tested before less and the first failure returns, so the user gets one message at
    // a time, with the focus on the edit it is about.
    for (const SCheckedNumber& number : {greater, less}) {
        if (!BvnReadFormNumber(number.edit->text(), locale, nullptr)) {
            BvnMessageBox(BvnRangeNotANumberText(locale), EMessageButtons::OK, EMessageIcon::Warning, 0,
                          page);
            number.edit->setFocus();
            number.edit->selectAll();
            return false;
        }
    }
    return true;
}

void SLengthValues::Load(CFormElement* element, int defaultMax)
{
    auto* maxLength = BvnFindRule<CValidationMaxLen>(element, eValidationMaxLen);
    bMaxLength = maxLength != nullptr;
    // A missing rule still gets a number, so the edit shows defaultMax beside a cleared box.
    nMaxLength = maxLength ? maxLength->GetMaxLength() : defaultMax;
    auto* minLength = BvnFindRule<CValidationMinLen>(element, eValidationMinLen);
    bMinLength = minLength != nullptr;
    nMinLength = minLength ? minLength->GetMinLength() : 0;
}

void SLengthValues::Put(const SCheckedNumber& maxLength, const SCheckedNumber& minLength) const
{
    maxLength.box->setChecked(bMaxLength != 0);
    maxLength.edit->setText(QString::number(nMaxLength));
    minLength.box->setChecked(bMinLength != 0);
    minLength.edit->setText(QString::number(nMinLength));
    BvnEnableByBox(maxLength.box, maxLength.edit);
    BvnEnableByBox(minLength.box, minLength.edit);
}

void SLengthValues::Take(const SCheckedNumber& maxLength, const SCheckedNumber& minLength)
{
    bMaxLength = maxLength.box->isChecked();
    nMaxLength = CStringUtils::StringToInt(maxLength.edit->text());
    bMinLength = minLength.box->isChecked();
    nMinLength = CStringUtils::StringToInt(minLength.edit->text());
}

void SLengthValues::Store(CFormElement* element) const
{
    // Nothing sets a message here; BvnFillOrDropRule asks the rule for its default text once the
    // limit is in place.
    BvnFillOrDropRule<CValidationMaxLen>(element, eValidationMaxLen, bMaxLength != 0,
                                         [this](auto* rule) { rule->SetMaxLength(nMaxLength); });
    BvnFillOrDropRule<CValidationMinLen>(element, eValidationMinLen, bMinLength != 0,
                                         [this](auto* rule) { rule->SetMinLength(nMinLength); });
}
