#pragma once

#include <QString>

#include "DialogBase.h"

class CUserLogins;
class QCheckBox;
class QLineEdit;

// Adds a login to a list of logins, or edits the login at an index. User
// names are unique in the list: logins are found by name.
class CDlgAddUser : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2645;
    static constexpr const char* kEmptyNameText = "Please enter a user name";
    static constexpr const char* kEmptyPasswordText = "The password should not be empty";
    static constexpr const char* kDuplicateText =
        "A login with the same user name already exists. Please choose a different user name";
    // The list's text form separates logins by "," and a name from its
    // password by ":", neither escaped.
    static constexpr const char* kSeparatorText =
        "A user name cannot contain ',' or ':'. Please choose a different user name";
    // Only the enciphered password is ever kept: without the cipher key the
    // login cannot be stored.
    static constexpr const char* kCipherFailedText =
        "The password could not be enciphered, so the login was not saved. The program's password key "
        "setting may be missing; please reinstall the program";

    // logins (borrowed) receives the new login, or holds the one edited.
    explicit CDlgAddUser(CUserLogins* logins, QWidget* parent = nullptr);
    ~CDlgAddUser() override;

    // Edit mode for the login at index; before showing.
    void SetEditMode(int index);
    bool IsEditMode() const { return m_bEditMode; }
    // The login's index: the edited one, or after OK in add mode the new one.
    int GetIndex() const { return m_nIndex; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnShowPassword(bool show);
    // Shows the error and puts the focus on the field.
    void Refuse(const QString& text, QLineEdit* field);

    CUserLogins* m_pLogins;
    bool m_bEditMode = false;
    int m_nIndex = -1;
    QString m_strUserName;
    QString m_strPassword;
    QLineEdit* m_pUserName = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QCheckBox* m_pShowPassword = nullptr;
};
