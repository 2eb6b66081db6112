/*
 * Edits the length limits and the numeric range of a text box, each number as a check box with an
 * edit. Values pass from the element into m_lengths and m_range and on to the controls, and
 * SaveRules takes them back the same way. The texts are checked in OnKillActive, not in SaveRules.
 */
#include "TextboxSizeValidationPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "FormData.h"
#include "PromptService.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

namespace {
// Allows one sign and white space around the digits: " +30 " passes, while an empty text, "3.5"
// and "1e3" fail. The size of the number is not limited.
bool IsWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    return whole.match(text).hasMatch();
}

} // namespace

CTextboxSizeValidationPage::CTextboxSizeValidationPage(CFormData* form)
    : CValTabPage(IDD, QStringLiteral("  Size   ")), m_pForm(form)
{
}

// Asked anew at each use and not stored; null when the page has no form.
const CLocaleInfo* CTextboxSizeValidationPage::Locale() const
{
    return m_pForm ? m_pForm->GetLocaleInfoW() : nullptr;
}

CTextboxSizeValidationPage::~CTextboxSizeValidationPage() = default;

bool CTextboxSizeValidationPage::OnInitDialog()
{
    m_maxLength = {BvnMakeValCheck(this, IDC_CHECK_MAX_LENGTH, QStringLiteral("Ma&x. Length")),
                   BvnMakeValEdit(this, IDC_EDIT_MAX_LENGTH)};
    m_minLength = {BvnMakeValCheck(this, IDC_CHECK_MIN_LENGTH, QStringLiteral("Min. &Length")),
                   BvnMakeValEdit(this, IDC_EDIT_MIN_LENGTH)};
    SRangeValues::MakeControls(this, m_greaterThan, m_lessThan);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BvnMakeNumberGroup(this, QStringLiteral("Length"), {m_maxLength, m_minLength}));
    layout->addWidget(
        BvnMakeNumberGroup(this, QStringLiteral("Range (for Numeric Type)"), {m_greaterThan, m_lessThan}));
    layout->addStretch(1);
    PutValues();
    for (const SCheckedNumber& number : {m_maxLength, m_minLength, m_greaterThan, m_lessThan}) {
        // The pair is captured by value, because the loop variable is gone by the time the box is
        // clicked.
        connect(number.box, &QCheckBox::clicked, this, [this, number] {
            BvnFollowClickedBox(number.box, number.edit);
            ReportChange();
        });
        connect(number.edit, &QLineEdit::textChanged, this, &CTextboxSizeValidationPage::ReportChange);
    }
    return true;
}

void CTextboxSizeValidationPage::PutValues()
{
    // setText emits textChanged, which is connected to ReportChange, so the fill runs under the
    // loading mark.
    const CValPageLoadingScope loading(m_bLoading);
    m_lengths.Put(m_maxLength, m_minLength);
    m_range.Put(m_greaterThan, m_lessThan, Locale());
}

void CTextboxSizeValidationPage::LoadRules(CFormElement* element)
{
    m_lengths.Load(element, 30);
    m_range.Load(element);
    if (IsCreated())
        PutValues();
}

// Needs the controls to exist. Both lengths are tested whether or not their boxes are ticked, and
// the first failing edit gets the focus; the range is looked at only when both pass.
bool CTextboxSizeValidationPage::OnKillActive()
{
    for (QLineEdit* edit : {m_maxLength.edit, m_minLength.edit}) {
        if (!IsWholeNumber(edit->text())) {
            BvnMessageBox(QString::fromLatin1(kNotAnIntegerText), EMessageButtons::OK, EMessageIcon::Warning,
                          0, this);
            edit->setFocus();
            return false;
        }
    }
    return SRangeValues::CheckNumbers(this, m_greaterThan, m_lessThan, Locale());
}

void CTextboxSizeValidationPage::SaveRules(CFormElement* element)
{
    if (!IsCreated())
        return;
    // Both value sets are taken from the controls before either is stored in the element.
    m_lengths.Take(m_maxLength, m_minLength);
    m_range.Take(m_greaterThan, m_lessThan, Locale());
    m_lengths.Store(element);
    m_range.Store(element, Locale());
}
