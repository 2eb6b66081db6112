#pragma once

#include <QString>

#include "CodeGenControl.h"

// Loads the user's own PHP extension modules into the processor: each file is
// copied next to the script, required, and one object of the class it
// declares (derived from FM_ExtensionModule) is registered.
class CExtensionModuleCodeGen : public CModuleCodeGen
{
public:
    ~CExtensionModuleCodeGen() override;

    // False when the class of any module file could not be used; the other
    // files are still written.
    int GenerateCode() override;
    int IsCodegenEnabled() override;

protected:
    void WriteModule(const QString& className, const QString& path);
    void ReportFailure(const QString& path, const QString& message);
};

// Creates the processor's data handler, which extension modules rely on.
class CDataHandlerCodegen : public CModuleCodeGen
{
public:
    ~CDataHandlerCodegen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;
};
