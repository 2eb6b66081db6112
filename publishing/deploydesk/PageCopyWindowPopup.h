#pragma once

#include "CopyCodePageBase.h"

// "Window Popup": a link that opens the form in a new browser window of the
// chosen size.
class CPageCopyWindowPopup : public CCopyCodePageBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5613;
    CPageCopyWindowPopup(CInstallRecordEx* record, CFormData* form);
    ~CPageCopyWindowPopup() override;

protected:
    // The size is taken only with a width and a height above 0.
    void ReadSizeFields() override;
};
