#pragma once

#include <QString>

#include "DialogBase.h"

class CQletHyperLink;
class CSolutionSearchLink;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The error of a failed operation: a short message beside the error icon and
// a details text behind "Show Details", with links to the solution search and,
// when there is a help page for the failure, to it.
class CDlgErrorWithDetails : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2601;

    // helpTopic: the help page of the failure; empty hides "How to troubleshoot".
    CDlgErrorWithDetails(const QString& message, const QString& details, const QString& helpTopic,
                         QWidget* parent = nullptr);
    ~CDlgErrorWithDetails() override;

    bool IsDetailsShown() const { return m_bDetailsShown; }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    // The first toggle waits for the window's frame: the window's outer
    // bottom edge is what ends 10 pixels below OK.
    void showEvent(QShowEvent* event) override;
    // The troubleshoot link's click (a command with its id).
    void customEvent(QEvent* event) override;

private:
    // Makes the message box as high as its wrapped text, up to a limit.
    void FitMessage();
    // Shows or hides the details; the buttons and links follow the box
    // that stays at the bottom, and the window ends 10 pixels below OK.
    void OnDetails();
    void OnTroubleshoot();

    QString m_strMessage;
    QString m_strDetails;
    QString m_strHelpTopic;
    // Set so that the first toggle, on opening, hides the details.
    bool m_bDetailsShown = true;
    bool m_bFirstShow = true;
    QPlainTextEdit* m_pMessage = nullptr;
    QPlainTextEdit* m_pDetails = nullptr;
    QLabel* m_pDetailsLabel = nullptr;
    QLabel* m_pIcon = nullptr;
    CQletHyperLink* m_pTroubleshoot = nullptr;
    CSolutionSearchLink* m_pSolutionLink = nullptr;
    QPushButton* m_pDetailsButton = nullptr;
    QPushButton* m_pOK = nullptr;
};
