#pragma once

#include <memory>

#include "CheckListDialog.h"

class CReportCtrl;
class CUserLogins;

// The user's logins (the user setting "UserLogins") with a check box each:
// after OK the form's allowed users are clones of the checked logins. Logins
// are added, edited and removed here; Cancel forgets those changes.
class CDlgUsersList : public CCheckListDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 2644;

    // selected (borrowed): the form's allowed users, rewritten on OK.
    explicit CDlgUsersList(CUserLogins* selected, QWidget* parent = nullptr);
    ~CDlgUsersList() override;

    // Checks and selects the row and gives the list the focus.
    void FocusNewItem(int row);

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void OnAdd();
    void OnEdit();
    void OnRemove();

    std::unique_ptr<CUserLogins> m_pGlobalLogins;
    CUserLogins* m_pSelectedLogins;
    CReportCtrl* m_pList = nullptr;
};
