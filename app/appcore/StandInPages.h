#pragma once

#include <QString>

#include "QuilletPage.h"

class CFormData;

// What a wizard step shows of itself in the step list and the page header,
// and when it takes part in the wizard.
struct SStandInPageInfo
{
    unsigned templateId;
    const char* label;
    const char* title;
    unsigned iconBitmapId;
    const char* helpFileName;
    int (*isEnabled)(CFormData* formData);
};

// Holds the place of a step page that the program does not have yet: it
// answers the step's label, title, icon, help page and enabled rule and keeps
// the page base's other behaviour, so the step list, the wizard and the
// project file see the step as it will be.
class CStandInPage : public CQuilletPage
{
    Q_OBJECT
public:
    // formData is borrowed.
    CStandInPage(CFormData* formData, const SStandInPageInfo& info);
    ~CStandInPage() override;

    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

private:
    CFormData* m_pFormData;
    SStandInPageInfo m_info;
};

// The stand-in for the step at index (0..18) of the page container; null for
// a step that has its page.
CQuilletPage* CreateStandInPage(int index, CFormData* formData);
