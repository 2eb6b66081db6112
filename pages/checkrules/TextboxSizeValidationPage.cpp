#include "TextboxSizeValidationPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "PromptService.h"
#include "StringUtils.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

namespace {
bool IsWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    return whole.match(text).hasMatch();
}

bool IsNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}
} // namespace

CTextboxSizeValidationPage::CTextboxSizeValidationPage() : CValTabPage(IDD, QStringLiteral("  Size   ")) {}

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
    const CValPageLoadingScope loading(m_bLoading);
    m_maxLength.box->setChecked(m_bMaxLength != 0);
    m_maxLength.edit->setText(QString::number(m_nMaxLength));
    m_minLength.box->setChecked(m_bMinLength != 0);
    m_minLength.edit->setText(QString::number(m_nMinLength));
    m_range.Put(m_greaterThan, m_lessThan);
    for (const SCheckedNumber& number : {m_maxLength, m_minLength, m_greaterThan, m_lessThan})
        BvnEnableByBox(number.box, number.edit);
}

void CTextboxSizeValidationPage::LoadRules(CFormElement* element)
{
    auto* maxLength = BvnFindRule<CValidationMaxLen>(element, eValidationMaxLen);
    m_bMaxLength = maxLength != nullptr;
    m_nMaxLength = maxLength ? maxLength->GetMaxLength() : 30;
    auto* minLength = BvnFindRule<CValidationMinLen>(element, eValidationMinLen);
    m_bMinLength = minLength != nullptr;
    m_nMinLength = minLength ? minLength->GetMinLength() : 0;
    m_range.Load(element);
    if (IsCreated())
        PutValues();
}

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
    for (QLineEdit* edit : {m_greaterThan.edit, m_lessThan.edit}) {
        if (!IsNumber(edit->text())) {
            BvnMessageBox(QString::fromLatin1(kNotANumberText), EMessageButtons::OK, EMessageIcon::Warning, 0,
                          this);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

void CTextboxSizeValidationPage::SaveRules(CFormElement* element)
{
    if (!IsCreated())
        return;
    m_nMaxLength = CStringUtils::StringToInt(m_maxLength.edit->text());
    m_nMinLength = CStringUtils::StringToInt(m_minLength.edit->text());
    m_range.Take(m_greaterThan, m_lessThan);
    m_bMaxLength = m_maxLength.box->isChecked();
    m_bMinLength = m_minLength.box->isChecked();
    BvnFillOrDropRule<CValidationMaxLen>(element, eValidationMaxLen, m_bMaxLength,
                                         [&](auto* rule) { rule->SetMaxLength(m_nMaxLength); });
    BvnFillOrDropRule<CValidationMinLen>(element, eValidationMinLen, m_bMinLength,
                                         [&](auto* rule) { rule->SetMinLength(m_nMinLength); });
    m_range.Store(element);
}
