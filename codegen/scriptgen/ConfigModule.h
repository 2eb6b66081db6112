#pragma once

#include <QStringList>

#include "CodeGenControl.h"

class IServerSideConfigCoder;

// The processor's own part of the generated configuration: its core library
// files, the processor object "formproc_obj" with the form-wide settings, the
// page and element information, the optional display modules and the final
// "ProcessForm" call. Runs last, so the other modules' library files come
// first in the list.
class CFormConfigGen : public CModuleCodeGen
{
public:
    ~CFormConfigGen() override;

    // The processor's core library, in the order the processor needs it.
    static QStringList CoreLibraryFiles();

    // Always true.
    int GenerateCode() override;
    int IsCodegenEnabled() override;

protected:
    // Each writes into the section given, in the order of the processor's
    // configuration.
    void WriteProcessorSettings(IServerSideConfigCoder* coder);
    void WriteFormPages(IServerSideConfigCoder* coder);
    void WriteElementInfo(IServerSideConfigCoder* coder);
    // The sections that conditions show or hide, each with the fields the
    // page writes into it.
    void WriteFormSections(IServerSideConfigCoder* coder);
    // For each page, the fields of other pages that its script reads (the
    // conditions of its sections and rules, the fields its rules compare
    // with, its formulas): the processor shows the page with their values.
    void WriteOtherPageFields(IServerSideConfigCoder* coder);
    void WriteDefaultValues(IServerSideConfigCoder* coder);
    void WriteSavedFormMessage(IServerSideConfigCoder* coder);
    void WriteInstallFolder(IServerSideConfigCoder* coder);
    void WriteDBLogin(IServerSideConfigCoder* coder);
    void WriteSecuritySettings(IServerSideConfigCoder* coder);
    void WriteMailSettings(IServerSideConfigCoder* coder);
    void WriteOptionalModules();

    // Whether the server-side validations module wrote "$validator" in this
    // run; links to it are written only then.
    bool IsValidatorWritten();
    // Whether the upload handler module wrote "$upld" in this run.
    bool IsUploaderWritten();
    bool IsEncryptPasswords() const;
};
