#pragma once

#include "CopyCodePageBase.h"

// "Embed using Iframe": the form in an iframe of the chosen height.
class CPageCopyIframe : public CCopyCodePageBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5617;
    CPageCopyIframe(CInstallRecordEx* record, CFormData* form);
    ~CPageCopyIframe() override;

protected:
    bool OnInitDialog() override;
};
