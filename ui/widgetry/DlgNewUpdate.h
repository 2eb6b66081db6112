#pragma once

#include <QString>

#include "DialogBase.h"

class QLabel;

// Tells the user that a newer version exists, with a link to the page that
// describes it (opened through the opener).
class CDlgNewUpdate : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2627;

    // infoURL: the information address with its query.
    CDlgNewUpdate(const QString& productName, const QString& infoURL, QWidget* parent = nullptr);
    ~CDlgNewUpdate() override;

    // The HTML text shown: the product name and the address filled in.
    QString GetHtmlText() const;

protected:
    bool OnInitDialog() override;

private:
    void OnLinkActivated(const QString& link);

    QString m_strProductName;
    QString m_strInfoURL;
    QLabel* m_pHtmlText = nullptr;
};
