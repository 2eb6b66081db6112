#pragma once

#include "CopyCodePageBase.h"

// "Javascript embed the form code (recommended)": a script that builds the
// form into the page, with its height.
class CPageCopyJSEmbed : public CCopyCodePageBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5615;
    CPageCopyJSEmbed(CInstallRecordEx* record, CFormData* form);
    ~CPageCopyJSEmbed() override;

protected:
    // The form's own load-from-URL setting, so the first code carries it.
    void PrepareOptions() override;
};
