#pragma once

#include <QString>
#include <QWidget>

#include "ChildDialog.h"

class CHTMLStaticEx2;

// The instructions of the FTP folder page: one HTML text, shown in the
// page's scroll host.
class CDlgFolderInstrns : public QWidget, public IChildDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1608;

    CDlgFolderInstrns();
    ~CDlgFolderInstrns() override;

    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    // text is HTML whose line ends ("\r\n") break lines.
    void SetText(const QString& text);
    QString GetText() const { return m_strText; }

private:
    CHTMLStaticEx2* m_pHtml = nullptr;
    QString m_strText;
};
