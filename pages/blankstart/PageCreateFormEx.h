#pragma once

#include "CreatePageBasic.h"
#include "CreatePageBlend.h"
#include "CreatePageFormProc.h"
#include "CreatePageLocalization.h"
#include "CreatePageLookNFeel.h"
#include "QuilletPage.h"
#include "XPropertySheet.h"

class CFormData;

// The first step of every form that was not imported: the form's name and
// heading, look-and-feel support, processing, locale and, where the user
// setting "EnableBlendingOption" allows, the common page template, as tabs
// of a sheet kept at the top centre of the page. Moving forward checks the
// form's name.
class CPageCreateFormEx : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 3119;
    // The sheet's own size.
    static constexpr int kSheetWidth = 520;
    static constexpr int kSheetHeight = 300;
    // Room beside the row of tabs, within the sheet's frame.
    static constexpr int kTabRowMargin = 16;
    static constexpr int kSheetTop = 8;

    // formData is borrowed.
    explicit CPageCreateFormEx(CFormData* formData);
    ~CPageCreateFormEx() override;

    // Forward: the name must be a form name the generated code can use.
    int Validate(int goingBack) override;
    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    // 1 for a form that was not imported.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    CXPropertySheet& GetSheet() { return m_sheet; }

protected:
    bool OnInitDialog() override;

private:
    // The tab left stores itself, the tab shown loads itself.
    void OnTabChanged(int index);
    CCreatePageTab* Tab(int index) const;
    // In the order of loading and storing.
    QList<CCreatePageTab*> TabsInDocumentOrder();

    CFormData* m_pFormData;
    CCreatePageBasic m_basic;
    CCreatePageLookNFeel m_lookNFeel;
    CCreatePageFormProc m_formProc;
    CCreatePageLocalization m_localization;
    CCreatePageBlend m_blend;
    // Last: it goes first and gives the tabs back.
    CXPropertySheet m_sheet;
    int m_nActiveTab = -1;
};
