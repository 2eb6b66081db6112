/*
 * Edits the regular expression rule of a text box in a single field that can be typed in or filled
 * from the wizard or the list dialog. Both dialogs start from the field's current text and deliver
 * their result through ReplacePattern, which guards text that is already there. m_strPattern holds
 * the pattern between the element and the field, and an empty pattern stands for no rule.
 */
#include "TextboxValidationPatternPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PatternWizard.h"
#include "PromptService.h"
#include "RegExpListDlg.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CTextboxValidationPatternPage::CTextboxValidationPatternPage()
    : CValTabPage(IDD, QStringLiteral("  Pattern   "))
{
}

CTextboxValidationPatternPage::~CTextboxValidationPatternPage() = default;

bool CTextboxValidationPatternPage::OnInitDialog()
{
    auto* make = new QPushButton(QStringLiteral("Ma&ke Pattern ..."), this);
    make->setObjectName(QString::number(IDC_BUTTON_MAKE_PATTERN));
    auto* list = new QPushButton(QStringLiteral("S&elect from List ..."), this);
    list->setObjectName(QString::number(IDC_BUTTON_SELECT_FROM_LIST));
    m_pPattern = BvnMakeValEdit(this, IDC_EDIT_PATTERN);
    m_pPattern->setAccessibleName(QStringLiteral("Regular Expression"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        new QLabel(QStringLiteral("Match input with a string pattern  ( known as Regular Expression)"), this),
        0, 0, 1, 3);
    grid->addWidget(make, 1, 0);
    grid->addWidget(list, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Regular Expression:"), this), 2, 0, 1, 3);
    grid->addWidget(m_pPattern, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    {
        // LoadRules may have set m_strPattern before the field existed. The block ends the loading
        // mark before the user can edit.
        const CValPageLoadingScope loading(m_bLoading);
        m_pPattern->setText(m_strPattern);
    }
    connect(make, &QPushButton::clicked, this, &CTextboxValidationPatternPage::OnMakePattern);
    connect(list, &QPushButton::clicked, this, &CTextboxValidationPatternPage::OnSelectFromList);
    connect(m_pPattern, &QLineEdit::textChanged, this, &CTextboxValidationPatternPage::ReportChange);
    return true;
}

void CTextboxValidationPatternPage::LoadRules(CFormElement* element)
{
    auto* rule = BvnFindRule<CValidationRegExp>(element, eValidationRegExp);
    // Without a rule the pattern becomes empty, so the text of an element loaded earlier does not
    // stay.
    m_strPattern = rule ? rule->GetRegExp() : QString();
    if (IsCreated()) {
        const CValPageLoadingScope loading(m_bLoading);
        m_pPattern->setText(m_strPattern);
    }
}

void CTextboxValidationPatternPage::SaveRules(CFormElement* element)
{
    if (!IsCreated())
        return;
    // Stored first, because the lambda below reads the member and not the field.
    m_strPattern = m_pPattern->text();
    BvnFillOrDropRule<CValidationRegExp>(element, eValidationRegExp, !m_strPattern.isEmpty(),
                                         [this](auto* rule) { rule->SetRegExp(m_strPattern); });
}

// Asks only when different text would be lost: filling an empty field with "\d+" goes straight
// through, while replacing "\d+" with "\w+" asks. Any answer but Yes keeps the field and reports
// nothing.
void CTextboxValidationPatternPage::ReplacePattern(const QString& text)
{
    const QString current = m_pPattern->text();
    if (!current.isEmpty() && current != text &&
        BvnMessageBox(QString::fromLatin1(kReplaceText), EMessageButtons::YesNo, EMessageIcon::Question, 0,
                      this) != IDYES)
        return;
    {
        // setText emits textChanged and so calls ReportChange while the loading mark is set. The
        // call after the block reports the replacement once the mark has ended, and also when the
        // new text equals the old one.
        const CValPageLoadingScope loading(m_bLoading);
        m_pPattern->setText(text);
    }
    ReportChange();
}

void CTextboxValidationPatternPage::OnMakePattern()
{
    // The wizard works on a copy, so a cancelled run leaves the field as it was.
    QString pattern = m_pPattern->text();
    if (RunPatternWizard(pattern))
        ReplacePattern(pattern);
}

void CTextboxValidationPatternPage::OnSelectFromList()
{
    CRegExpListDlg list(this);
    // Lets the dialog select the record with this same expression. After OK the member is not
    // empty, because accept refuses to close without an expression.
    list.m_strRegExp = m_pPattern->text();
    if (list.DoModal() == IDOK)
        ReplacePattern(list.m_strRegExp);
}
