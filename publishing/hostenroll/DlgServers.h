#pragma once

#include "DialogBase.h"

class CServerProfileArray;
class QLabel;
class QLineEdit;
class QListWidget;

// "My Servers": the server profiles of an array with the details of the
// selected one; profiles are added and changed through the add-server
// wizard and removed here. Close saves the array; the dialog edits the
// caller's array in place and never reloads it.
class CDlgServers : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1556;

    // profiles is borrowed for the dialog's life.
    explicit CDlgServers(CServerProfileArray* profiles, QWidget* parent = nullptr);
    ~CDlgServers() override;

    // Nonzero when a profile was added, changed or removed, or another entry
    // was selected.
    int IsModified() const { return m_bModified; }
    // The array index selected when Close was pressed; -1 otherwise.
    int GetLastSelectedServerIndex() const { return m_nLastSelectedIndex; }

    static bool ShowAddServerWizard(CServerProfileArray* profiles, int* index);
    static bool ShowModifyServerWizard(CServerProfileArray* profiles, int index);

    // Escape and the close box: IDCANCEL, nothing saved.
    void reject() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillServerList();
    int GetCurrentSelArrIndex() const;
    void SelectEntry(int index);
    void ShowCurrent();
    // After a wizard changed the array: the list anew, index selected.
    void ShowChangedList(int index);
    void OnSelchangeListServers();
    void OnButtonAdd();
    void OnButtonModify();
    void OnButtonDelete();
    void OnOk();

    CServerProfileArray* m_pProfiles;
    int m_nLastSelectedIndex = -1;
    int m_bModified = 0;
    // Set while the list is refilled or selected by the dialog itself, whose
    // selection changes are no user's.
    bool m_bFilling = false;
    QLabel* m_pUserLabel = nullptr;
    QLineEdit* m_pServer = nullptr;
    QLineEdit* m_pUserOrFolder = nullptr;
    QLineEdit* m_pWebAddress = nullptr;
    QListWidget* m_pList = nullptr;
};
