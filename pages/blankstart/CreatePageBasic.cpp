/*
 * Builds the tab with the form's name and heading and carries both between the edits and the form
 * document. DoLoad fills the edits under s_bIgnoreChanges, so that the textChanged handlers can
 * tell a program's change from the user's. A user's change of the heading goes to Store at once,
 * while a change of the name is stored later, or undone straight away when the document blocks it.
 * The handlers and DoLoad use the edits without a check, so OnInitDialog has to run first.
 */
#include "CreatePageBasic.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "FormData.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XEdit.h"
#include "blankstartids.h"

bool CCreatePageBasic::s_bIgnoreChanges = false;

namespace {
constexpr int kBasicEditWidth = 280;

// Fills the edits without their changes counting as the user's.
class CProgramChange
{
public:
    explicit CProgramChange(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    // Puts back the earlier value, not plain false, so that a guard inside another one does not
    // end the outer one early.
    ~CProgramChange() { m_flag = m_before; }
    CProgramChange(const CProgramChange&) = delete;
    CProgramChange& operator=(const CProgramChange&) = delete;

private:
    bool& m_flag;
    bool m_before;
};
} // namespace

CCreatePageBasic::CCreatePageBasic(CFormData* formData)
    : CCreatePageTab(IDD, QStringLiteral("  Basic   "), formData)
{
}

CCreatePageBasic::~CCreatePageBasic() = default;

bool CCreatePageBasic::OnInitDialog()
{
    auto* group = new CQletGroupBox(QString(), this);
    group->setObjectName(QString::number(IDC_GROUP_FIRST));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(12);

    m_pName = new CXEdit(group);
    m_pName->setObjectName(QString::number(IDC_EDIT_FORM_NAME));
    m_pName->setFixedWidth(kBasicEditWidth);
    auto* nameLabel = new QLabel(QStringLiteral("Form Name:"), group);
    nameLabel->setBuddy(m_pName);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1);

    m_pHeading = new CXEdit(group);
    m_pHeading->setObjectName(QString::number(IDC_EDIT_FORM_HEADING));
    m_pHeading->setFixedWidth(kBasicEditWidth);
    m_pHeadingLabel = new QLabel(QStringLiteral("Form Heading:"), group);
    m_pHeadingLabel->setObjectName(QString::number(IDC_STATIC_FORM_HEADING));
    m_pHeadingLabel->setBuddy(m_pHeading);
    grid->addWidget(m_pHeadingLabel, 1, 0);
    grid->addWidget(m_pHeading, 1, 1);
    grid->setColumnStretch(2, 1);

    CQletHyperLink* link = AddHelpLink(IDC_LINK_MORE_INFO, QStringLiteral("more info ..."),
                                       QStringLiteral("gen-form-properties.html#Basic"), this);
    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addWidget(link, 0, Qt::AlignRight);
    page->addStretch(1);

    connect(m_pName, &QLineEdit::textChanged, this, &CCreatePageBasic::OnNameChanged);
    connect(m_pHeading, &QLineEdit::textChanged, this, &CCreatePageBasic::OnHeadingChanged);
    // The filter is there for the name edit's FocusOut, which takes the locked-name tip away.
    m_pName->installEventFilter(this);
    return true;
}

int CCreatePageBasic::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_MORE_INFO ? 1 : 0;
}

QString CCreatePageBasic::GetFormNameText() const
{
    return m_pName ? m_pName->text() : QString();
}

void CCreatePageBasic::FocusFormName()
{
    if (m_pName)
        m_pName->setFocus(Qt::OtherFocusReason);
}

void CCreatePageBasic::DoLoad()
{
    {
        // setText emits textChanged before it returns. Without the guard, filling the heading
        // would call Store in the middle of the load, and filling a locked name would show the
        // tip.
        CProgramChange loading(s_bIgnoreChanges);
        m_pName->setText(m_pFormData->GetFormName());
        m_pHeading->setText(m_pFormData->GetFormHeading());
    }
    // A hidden heading is still filled above and written back by DoStore, so the document keeps
    // its heading.
    const bool headingShown = !m_pFormData->IsVisualEditEnabled();
    m_pHeading->setVisible(headingShown);
    m_pHeadingLabel->setVisible(headingShown);
}

void CCreatePageBasic::DoStore()
{
    // Only the stored name loses its outer spaces: " Order " is stored as "Order" while the edit
    // goes on showing what was typed. The heading is stored as it stands.
    m_pFormData->SetFormName(m_pName->text().trimmed());
    m_pFormData->SetFormHeading(m_pHeading->text());
}

void CCreatePageBasic::OnNameChanged()
{
    if (s_bIgnoreChanges || !m_pFormData->IsFormNameUpdateBlocked())
        return;
    // Undo the typed character: the document's name back, the caret where
    // it was before.
    const int caret = m_pName->cursorPosition();
    {
        // This setText emits textChanged too; the guard makes that nested call of OnNameChanged
        // return at once.
        CProgramChange restoring(s_bIgnoreChanges);
        m_pName->setText(m_pFormData->GetFormName());
    }
    // setText moves the caret to the end, hence the position saved before it. With "Form" and the
    // caret at 2, a typed letter moves it to 3, and 3 - 1 puts it back at 2. The max keeps a caret
    // at 0 from becoming -1.
    m_pName->setCursorPosition(std::max(0, caret - 1));
    QToolTip::showText(m_pName->mapToGlobal(QPoint(kTipLeft, 0)), QString::fromUtf8(kNameLockedTip), m_pName);
}

void CCreatePageBasic::OnHeadingChanged()
{
    // Store writes both edits, so the name as it stands now goes into the document along with the
    // heading.
    if (!s_bIgnoreChanges)
        Store();
}

bool CCreatePageBasic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pName && event->type() == QEvent::FocusOut)
        QToolTip::hideText();
    // The event is only watched, not consumed: the edit still gets its FocusOut, and the base
    // class sees the events it handles itself.
    return CCreatePageTab::eventFilter(watched, event);
}
