#pragma once

#include <QString>

#include "DialogBase.h"

class QLineEdit;

// One name and one e-mail address for the address book. The name must be
// free of the characters that break a mail header's list of recipients.
class CDlgAddEmail : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2626;
    static constexpr const char* kRejectedNameText =
        "Characters like '%1' in the name can cause problem while sending email. Please provide a name "
        "that contains alphabetic characters only.";
    static constexpr const char* kInvalidAddressText =
        "Invalid email address! Please enter an email address of the form name@hostname";

    explicit CDlgAddEmail(QWidget* parent = nullptr);
    ~CDlgAddEmail() override;

    // Valid after OK.
    QString GetName() const { return m_strName; }
    QString GetEmail() const { return m_strEmail; }

    // The checks of an entered name and address: no rejected character in
    // the name, an address, and one "@" whose sides hold no rejected
    // character. A failed check is shown in an error box and puts the focus
    // on its field (either may be null); false then.
    static bool CheckEntry(const QString& name, const QString& address, const QString& rejected,
                           QWidget* nameField, QWidget* addressField);

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString m_strName;
    QString m_strEmail;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pEmail = nullptr;
};
