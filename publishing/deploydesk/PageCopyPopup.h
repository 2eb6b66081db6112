#pragma once

#include "CopyCodePageBase.h"

// "Lightbox style popup": a link that opens the form in a box over the page,
// with the box's title and size.
class CPageCopyPopup : public CCopyCodePageBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5610;
    CPageCopyPopup(CInstallRecordEx* record, CFormData* form);
    ~CPageCopyPopup() override;

protected:
    void ShowSizeFields() override;
    // Size and title are taken only with a width and a height above 0.
    void ReadSizeFields() override;
};
