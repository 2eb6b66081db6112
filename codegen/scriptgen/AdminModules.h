#pragma once

#include "CodeGenControl.h"

// The administration page: turns the run's collected page into content and
// configures the processor's page handler with its login.
class CAdminPageGen : public CModuleCodeGen
{
public:
    ~CAdminPageGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;
};
