#pragma once

// The "Take the Code!" wizard over a run's state, shown as the user sees it
// (not modal, so that a test clicks its buttons and reads its pages).
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DlgGenericWizard.h"
#include "InstallWizPage.h"
#include "InstallWizardPages.h"
#include "WizSheetHandler.h"

class CInstallWizRun
{
public:
    explicit CInstallWizRun(CInstallWizData* data)
        : m_pages(BvnCreateInstallWizardPages(data)),
          m_wizard(std::make_unique<CDlgGenericWizard>(QStringLiteral("Take the Code!")))
    {
        for (auto& page : m_pages)
            m_wizard->AddPage(page.get());
        m_wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_wizard.get()));
    }
    ~CInstallWizRun()
    {
        // The wizard hands its pages back when it goes.
        m_wizard.reset();
        m_pages.clear();
    }
    CInstallWizRun(const CInstallWizRun&) = delete;
    CInstallWizRun& operator=(const CInstallWizRun&) = delete;

    // Shows the page of that index (0 to 10) as a click on its step does,
    // without validating the one shown.
    void GoTo(int index) { m_wizard->GetSheetHandler()->GoToPage(index); }
    // The page the user sees.
    CInstallWizPage* Shown() const
    {
        return dynamic_cast<CInstallWizPage*>(m_wizard->GetSheetHandler()->GetCurrentPage());
    }
    unsigned ShownId() const { return Shown() ? Shown()->GetTemplateID() : 0; }
    QPushButton* Button(CWizsheetUIInterface::EButtonType type) const { return m_wizard->GetButton(type); }
    void Click(CWizsheetUIInterface::EButtonType type) const
    {
        QTest::mouseClick(Button(type), Qt::LeftButton);
    }
    CDlgGenericWizard* Wizard() const { return m_wizard.get(); }
    int IsPageEnabled(int index) const { return m_wizard->GetSheetHandler()->IsPageEnabled(index); }

    // The wizard's pages in their order.
    static constexpr int kGenerateCodePage = 5;
    static constexpr int kUploadMethodPage = 6;
    static constexpr int kSwiftUploadPage = 7;
    static constexpr int kManualUploadPage = 8;
    static constexpr int kFailedPage = 9;
    static constexpr int kCopyCodePage = 10;

private:
    std::vector<std::unique_ptr<CGenericWizardPage>> m_pages;
    std::unique_ptr<CDlgGenericWizard> m_wizard;
};
