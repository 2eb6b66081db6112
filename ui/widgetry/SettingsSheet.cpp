#include "SettingsSheet.h"

#include <QPushButton>

CSettingsSheet::CSettingsSheet(unsigned captionId, QWidget* parent, int startPage)
    : CPropertySheet(captionId, parent, startPage)
{
}

CSettingsSheet::CSettingsSheet(const QString& caption, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage)
{
}

CSettingsSheet::~CSettingsSheet() = default;

bool CSettingsSheet::OnInitDialog()
{
    // Without Apply and Help, the sheet's right-aligned row puts Cancel at
    // the right edge and OK beside it.
    GetButton(kApplyNowId)->hide();
    GetButton(kHelpId)->hide();
    return CPropertySheet::OnInitDialog();
}
