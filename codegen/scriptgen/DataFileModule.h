#pragma once

#include "CodeGenControl.h"

// Saves every submission into the data file (CSV) on the server and adds the
// CSV download to the administration page.
class CFormDataFileGen : public CModuleCodeGen
{
public:
    ~CFormDataFileGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;

protected:
    void AddCSVDownloadSection();
};
