#pragma once

#include <memory>

#include "QuilletPage.h"

class CExpanderControl;
class CFormData;
class CProcPageGeneral;
class CProcPageGenSettings;
class CProcPageSecurity;
class CProcPageTroubleshoot;
class QLabel;

// The step "Form Processing Options" of a form with server-side processing:
// a host of panels under a line of text, the switches of what the form
// processor does with a submission always shown at the top, and below them
// the panes "General Settings", "Troubleshooting" and "Security". The host
// keeps its width and grows in height with the page.
class CPageFormProcOptions2 : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 6079;
    enum EControlId : unsigned { IDC_STATIC_PLACE = 6069 };

    // form is borrowed.
    explicit CPageFormProcOptions2(CFormData* form);
    ~CPageFormProcOptions2() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    // Back always passes; forward the unique-value rules need the database.
    int Validate(int goingBack) override;
    // 1 when the form has server-side processing.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    CExpanderControl* GetHost() const { return m_pHost.get(); }

protected:
    bool OnInitDialog() override;

private:
    CFormData* m_pForm;
    std::unique_ptr<CExpanderControl> m_pHost;
    std::unique_ptr<CProcPageGeneral> m_pGeneral;
    std::unique_ptr<CProcPageGenSettings> m_pGenSettings;
    std::unique_ptr<CProcPageTroubleshoot> m_pTroubleshoot;
    std::unique_ptr<CProcPageSecurity> m_pSecurity;
};
