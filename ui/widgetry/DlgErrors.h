#pragma once

#include <QString>

#include "DialogBase.h"

class CSolutionSearchLink;
class CStringArrayEx;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The errors and warnings of a code generation or an upload as plain text,
// with a link to the solution search. With warnings only it can offer
// Ignore, so that the caller goes on despite them.
class CDlgErrors : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2596;
    static constexpr const char* kCaption = "Errors/Warnings while generating the code";
    static constexpr const char* kHeading = "There were errors/warnings while generating the code.";

    explicit CDlgErrors(bool allowIgnore, QWidget* parent = nullptr);
    ~CDlgErrors() override;

    // "Errors:" and the errors text, then "Warnings:" and the warnings text,
    // each under 25 hyphens, with CR LF line ends. Any error takes Ignore away.
    void SetErrors(const QString& errors, const QString& warnings);
    // The heading, and the list's texts each ended by an empty line, after an
    // empty first line. Never offers Ignore.
    void SetErrors(const QString& heading, const CStringArrayEx* list);
    // The window title: the string table's text of stringId.
    void SetTitle(unsigned stringId);
    bool IsIgnore() const { return m_bIgnored; }

    QString GetText() const { return m_strText; }
    bool IsIgnoreAllowed() const { return m_bAllowIgnore; }

protected:
    bool OnInitDialog() override;

private:
    void OnIgnore();

    QString m_strTitle;
    QString m_strHeading;
    QString m_strText;
    bool m_bAllowIgnore;
    bool m_bIgnored = false;
    QLabel* m_pHeading = nullptr;
    QPlainTextEdit* m_pText = nullptr;
    CSolutionSearchLink* m_pSolutionLink = nullptr;
    QPushButton* m_pIgnore = nullptr;
};
