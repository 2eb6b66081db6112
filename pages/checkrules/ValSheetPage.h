#pragma once

#include <QList>
#include <memory>

#include "ValPage.h"

class CValTabPage;
class CValidationSheet;

// A detail page whose only content is a sheet of tabs over its whole area.
// Showing the page shows the sheet; hiding it hides the sheet and gives the
// focus back to the main window. The derived page owns the tabs.
class CValSheetPage : public CValPage
{
    Q_OBJECT
public:
    CValSheetPage(unsigned templateId, const QString& caption);
    ~CValSheetPage() override;

    void ShowPage() override;
    void HidePage() override;
    // As large as the sheet's tabs want to be.
    QSize sizeHint() const override;
    // The shown tab decides.
    bool CanLeave() override;

    CValidationSheet* GetSheet() const { return m_pSheet.get(); }

protected:
    // The tabs in order, each with the page's sink; called by the
    // constructor of the derived page.
    void AddTab(CValTabPage* tab);
    void CreateControls() override;

private:
    std::unique_ptr<CValidationSheet> m_pSheet;
    QList<CValTabPage*> m_tabs;
};
