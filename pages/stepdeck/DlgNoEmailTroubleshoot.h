#pragma once

#include <QString>

#include "DialogBase.h"

class CHTMLStaticEx2;
class CInstallRecordEx;

// Hints for a form whose mails do not arrive, by case: 1 a From address
// outside the form's domain, 2 the From address taken from the form, 3 SMTP
// sending. The "More info" links open the maker's solution search (none
// while no web site is configured).
class CDlgNoEmailTroubleshoot : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 7712;
    enum EControlId : unsigned {
        IDC_GROUP_TROUBLESHOOT = 7635,
        IDC_HTML_TEXT = 7801,
    };
    // The text shown for any case without a hint of its own.
    static constexpr const char* kDefaultText = "";

    // record is borrowed and may be null.
    CDlgNoEmailTroubleshoot(int problemCase, CInstallRecordEx* record, QWidget* parent = nullptr);
    ~CDlgNoEmailTroubleshoot() override;

    // The HTML shown.
    QString GetText() const { return m_strText; }

protected:
    bool OnInitDialog() override;

private:
    // The "More info" link for the solution search of errorText, with a
    // blank before it; empty while no web site is configured.
    static QString MoreInfoLink(const QString& errorText);
    void MakeText();

    int m_nCase;
    CInstallRecordEx* m_pRecord;
    QString m_strText;
    CHTMLStaticEx2* m_pView = nullptr;
};
