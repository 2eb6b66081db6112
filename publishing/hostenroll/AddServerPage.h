#pragma once

#include <QString>

#include "GenericWizardPage.h"

class CPublicFolderTester;
class CServerProfile;
class QWidget;

// A page of the add-server wizard: its title (a string id), step label and
// help page, over the profile that every page edits in place.
class CAddServerPage : public CGenericWizardPage
{
    Q_OBJECT
public:
    CAddServerPage(unsigned templateId, CServerProfile* profile, unsigned titleId, const QString& label,
                   const QString& helpPage);
    ~CAddServerPage() override;

    QString GetLabel() override { return m_strLabel; }
    QString GetTitle() override;
    QString GetHelpFileName() override { return m_strHelpPage; }
    // The first edit the user can type into takes the focus.
    void GrabFocus() override;
    CServerProfile* GetProfile() const { return m_pProfile; }

    // Every "\n" made "\r\n".
    static QString ToCRLF(QString text);

protected:
    // The error box with text; the focus goes to control. Always 0, the
    // result of a Validate that keeps the user on the page.
    static int RefuseWith(const QString& text, QWidget* control);
    // After a passed folder test: the tester's warning that the web server
    // does not keep data folders private, in a warning box (none when
    // empty).
    static void ShowTestWarning(const QString& warning);
    // After folder tests, passed or not: what they put on the server and
    // could not remove, named once in a warning box (none when empty).
    static void ShowTestFilesLeft(const QStringList& left);
    // After a failed folder test of folder: the error dialog with what the
    // test found, its steps behind "Show Details".
    void ShowTestFailure(const CPublicFolderTester& tester, const QString& folder);
    // The web address without trailing "\" and "/", then "/page.html".
    QString MakeSamplePageURL(const QString& pageName) const;
    void RepaintWizard();

private:
    CServerProfile* m_pProfile;
    unsigned m_nTitleId;
    QString m_strLabel;
    QString m_strHelpPage;
};
