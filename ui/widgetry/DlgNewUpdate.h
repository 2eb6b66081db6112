#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// Tells the user that a newer version exists, with a link to the page that
// describes it (opened through the opener).
class CDlgNewUpdate : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 2627;

    // infoURL: the information address with its query.
    CDlgNewUpdate(const QString& productName, const QString& infoURL, QWidget* parent = nullptr);
    ~CDlgNewUpdate() override;

    // The HTML text shown: the product name and the address filled in.
    QString GetHtmlText() const;

public:
    // The controls are built on the first show, before the window takes its
    // size from them.
    void setVisible(bool visible) override;

private:
    void OnInitDialog();
    void OnLinkActivated(const QString& link);

    QString m_strProductName;
    QString m_strInfoURL;
    QLabel* m_pHtmlText = nullptr;
};
