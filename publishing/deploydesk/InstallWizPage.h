#pragma once

#include <QHash>
#include <QString>

#include <functional>

#include "GenericWizardPage.h"

class CInstallWizData;
class CQletHyperLink;

// A page of the "Take the Code!" wizard: its label, title and help page, over
// the run's shared state.
class CInstallWizPage : public CGenericWizardPage
{
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "take-the-code-wiz.html";

    CInstallWizPage(unsigned templateId, CInstallWizData* data, const QString& label,
                    const QString& title = QString());
    ~CInstallWizPage() override;

    QString GetLabel() override { return m_strLabel; }
    QString GetTitle() override { return m_strTitle; }
    QString GetHelpFileName() override { return QString::fromLatin1(kHelpPage); }
    CInstallWizData* GetData() const { return m_pData; }

protected:
    // A link with id that opens the help page helpPage through the opener.
    CQletHyperLink* CreateHelpLink(int id, const QString& text, const QString& helpPage);
    // A link with id whose click runs action.
    CQletHyperLink* CreateActionLink(int id, const QString& text, std::function<void()> action);
    void customEvent(QEvent* event) override;
    // After an installation attempt: Finish enabled and Cancel disabled once
    // the form is installed, the reverse when it is not.
    void SetFinishAndCancel(bool installed);

private:
    QHash<int, std::function<void()>> m_linkActions;
    CInstallWizData* m_pData;
    QString m_strLabel;
    QString m_strTitle;
};
