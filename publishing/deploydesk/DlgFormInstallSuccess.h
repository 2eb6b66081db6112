#pragma once

#include <QString>

#include "DialogBase.h"

// What was installed, for the success message.
enum EMsgType : int {
    eMsgTypeForm = 1,
    eMsgTypeReport = 2,
};

// Tells the user that the form (or report) is installed and where it is.
class CDlgFormInstallSuccess : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 5491;

    CDlgFormInstallSuccess(const QString& url, EMsgType kind, QWidget* parent = nullptr);
    ~CDlgFormInstallSuccess() override;

    QString GetURL() const { return m_strURL; }
    EMsgType GetKind() const { return m_eKind; }
    // The message of kind about url (escaped for HTML); empty for another
    // kind.
    static QString MakeHtml(const QString& url, EMsgType kind);

protected:
    bool OnInitDialog() override;

private:
    QString m_strURL;
    EMsgType m_eKind;
};
