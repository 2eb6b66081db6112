#include "DlgUsersList.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "DlgAddUser.h"
#include "PromptService.h"
#include "ReportCtrl.h"
#include "UserLogins.h"

namespace {
constexpr int kColumnUserName = 1;
} // namespace

CDlgUsersList::CDlgUsersList(CUserLogins* selected, QWidget* parent)
    : CDialogBase(IDD, parent), m_pGlobalLogins(std::make_unique<CUserLogins>()), m_pSelectedLogins(selected)
{
    setWindowTitle(QStringLiteral("Select Users"));
    setSizeGripEnabled(true);
}

CDlgUsersList::~CDlgUsersList() = default;

bool CDlgUsersList::OnInitDialog()
{
    auto* topFrame = new QGroupBox(this);
    topFrame->setObjectName(QString::number(IDC_FRAME_TOP));
    auto* description =
        new QLabel(QStringLiteral("Select the allowed users  from the list below. If the user is "
                                  "not in the list, press the 'Add' button."),
                   topFrame);
    description->setObjectName(QString::number(IDC_STATIC_DESCRIPTION));
    description->setWordWrap(true);
    (new QVBoxLayout(topFrame))->addWidget(description);

    auto* listFrame = new QGroupBox(QStringLiteral("Select the Users"), this);
    listFrame->setObjectName(QString::number(IDC_FRAME_LIST));
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    const struct
    {
        const char* text;
        int id;
        void (CDlgUsersList::*handler)();
    } buttons[] = {{"Edit ...", IDC_BUTTON_EDIT, &CDlgUsersList::OnEdit},
                   {"Remove ...", IDC_BUTTON_REMOVE, &CDlgUsersList::OnRemove},
                   {"Add ...", IDC_BUTTON_ADD, &CDlgUsersList::OnAdd}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), listFrame);
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        listButtons->addWidget(button);
    }
    m_pList = new CReportCtrl(listFrame);
    m_pList->setObjectName(QString::number(IDC_LIST_USERS));

    // The list grows with the window; its buttons keep to the top right, OK
    // and Cancel to the bottom right.
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addLayout(listButtons);
    listLayout->addWidget(m_pList, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topFrame);
    layout->addWidget(listFrame, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 237, 214));

    m_pList->SetColumnHeader(QStringLiteral("Select,50;UserName,200"));
    m_pList->SetCheckboxStyle(CReportCtrl::kCheckboxes);
    m_pGlobalLogins->LoadGlobal();
    if (m_pSelectedLogins)
        m_pGlobalLogins->ReconcileFromList(m_pSelectedLogins);
    FillList();
    return true;
}

void CDlgUsersList::FillList()
{
    m_pList->DeleteAllItems();
    for (int i = 0; i < m_pGlobalLogins->GetSize(); ++i) {
        const QString name = m_pGlobalLogins->GetUserNameW(i);
        const int row = m_pList->InsertItem(i, {QString(), name});
        if (m_pSelectedLogins && m_pSelectedLogins->FindUser(name) >= 0)
            m_pList->SetCheck(row);
    }
    m_pList->SelectItem(0);
    m_pList->setFocus();
}

void CDlgUsersList::FocusNewItem(int row)
{
    m_pList->SetCheck(row);
    m_pList->SelectItem(row);
    m_pList->setFocus();
}

void CDlgUsersList::OnAdd()
{
    CDlgAddUser dialog(m_pGlobalLogins.get(), this);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return;
    const int index = dialog.GetIndex();
    if (index < 0 || index >= m_pGlobalLogins->GetSize())
        return;
    m_pList->InsertItem(index, {QString(), m_pGlobalLogins->GetUserNameW(index)});
    FocusNewItem(index);
}

void CDlgUsersList::OnEdit()
{
    const int row = m_pList->GetFirstSelectedItem();
    if (row < 0)
        return;
    CDlgAddUser dialog(m_pGlobalLogins.get(), this);
    dialog.SetEditMode(row);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return;
    FillList();
    FocusNewItem(row);
}

void CDlgUsersList::OnRemove()
{
    const int row = m_pList->GetFirstSelectedItem();
    if (row < 0)
        return;
    const QString name = m_pList->GetItemText(row, kColumnUserName);
    m_pList->DeleteItem(row);
    m_pGlobalLogins->RemoveUser(name);
}

void CDlgUsersList::accept()
{
    if (m_pList) {
        m_pGlobalLogins->SaveGlobal();
        if (m_pSelectedLogins) {
            m_pSelectedLogins->Destroy();
            for (int row : m_pList->GetCheckedItems())
                m_pSelectedLogins->CopyFromList(m_pGlobalLogins.get(),
                                                m_pList->GetItemText(row, kColumnUserName));
        }
    }
    QDialog::accept();
}
