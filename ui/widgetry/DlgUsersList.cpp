/*
 * Lets the user maintain the global login list and tick the logins a form allows. The dialog edits
 * its own CUserLogins, loaded in OnInitDialog; adding, editing and removing change that working
 * list and the rows on screen, and accept writes the results out. FillList puts login i in row i,
 * and OnAdd and OnEdit use one number for both.
 */
#include "DlgUsersList.h"

#include "CommonDialogIds.h"
#include "DlgAddUser.h"
#include "PromptService.h"
#include "ReportCtrl.h"
#include "UserLogins.h"

namespace {
// Column 0 holds the check box and has no text.
constexpr int kColumnUserName = 1;
} // namespace

CDlgUsersList::CDlgUsersList(CUserLogins* selected, QWidget* parent)
    : CCheckListDialog(IDD, parent), m_pGlobalLogins(std::make_unique<CUserLogins>()),
      m_pSelectedLogins(selected)
{
    setWindowTitle(QStringLiteral("Select Users"));
}

CDlgUsersList::~CDlgUsersList() = default;

bool CDlgUsersList::OnInitDialog()
{
    m_pList =
        BuildCheckList(QStringLiteral("Select the allowed users  from the list below. If the user is not in "
                                      "the list, press the 'Add' button."),
                       QStringLiteral("Select the Users"), IDC_LIST_USERS,
                       {{QStringLiteral("Edit ..."), IDC_BUTTON_EDIT, [this] { OnEdit(); }},
                        {QStringLiteral("Remove ..."), IDC_BUTTON_REMOVE, [this] { OnRemove(); }},
                        {QStringLiteral("Add ..."), IDC_BUTTON_ADD, [this] { OnAdd(); }}});
    m_pList->SetColumnHeader(QStringLiteral("Select,50;UserName,200"));
    m_pList->SetCheckboxStyle(CReportCtrl::kCheckboxes);
    m_pGlobalLogins->LoadGlobal();
    // Runs before FillList, so that the rows show the working list as it stands after the
    // reconciliation.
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
    // The new login is already in the working list at this index. Inserting the row at the same
    // index keeps rows and logins in step.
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
    // FillList ends by selecting row 0, so FocusNewItem must follow it to bring the selection back
    // to the edited row.
    FillList();
    FocusNewItem(row);
}

void CDlgUsersList::OnRemove()
{
    const int row = m_pList->GetFirstSelectedItem();
    if (row < 0)
        return;
    // The name is read before the row goes, because RemoveUser finds the login by it.
    const QString name = m_pList->GetItemText(row, kColumnUserName);
    m_pList->DeleteItem(row);
    m_pGlobalLogins->RemoveUser(name);
}

void CDlgUsersList::accept()
{
    // The list is null until OnInitDialog has run; without it nothing is saved and the caller's
    // logins stay as they are.
    if (m_pList) {
        m_pGlobalLogins->SaveGlobal();
        if (m_pSelectedLogins) {
            // Emptying the caller's list first drops the unchecked logins. With rows 0 and 2 of
            // three checked, just those two names are then copied from the working list.
            m_pSelectedLogins->Destroy();
            for (int row : m_pList->GetCheckedItems())
                m_pSelectedLogins->CopyFromList(m_pGlobalLogins.get(),
                                                m_pList->GetItemText(row, kColumnUserName));
        }
    }
    QDialog::accept();
}
