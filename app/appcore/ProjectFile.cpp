#include "ProjectFile.h"

#include "BetterTextArchiver.h"
#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "PageContainer.h"
#include "SingleScriptInstaller.h"

namespace ProjectFile {
void WriteParts(CBetterTextArchiver& archiver, CFormData& form, CPageContainer& pages,
                CSingleScriptInstaller& installer, const QString& programVersion)
{
    archiver.SetIntegrateExternalFiles(1, QString());
    CEnhArchiver ar(&archiver);
    ar.WriteHeader(kSign, CEnhArchiver::CreateVersion(kVersionMajor, kVersionMinor),
                   QString::fromUtf8(kProgramName) + ' ' + programVersion);
    form.Save(&archiver, 0);
    pages.Save(&archiver);
    installer.Save(&archiver);
}

unsigned ReadParts(CBetterTextArchiver& archiver, CFormData& form, CPageContainer& pages,
                   CSingleScriptInstaller& installer)
{
    CEnhArchiver ar(&archiver);
    QString sign, version, program;
    ar.ReadHeader(sign, version, program);
    if (sign != kSign)
        return IDS_NOT_A_PROJECT_FILE;
    const QString current = CEnhArchiver::CreateVersion(kVersionMajor, kVersionMinor);
    // Newer: the current version is not at least the file's.
    if (!CEnhArchiver::IsNewerVersion(version, current))
        return IDS_NEWER_PROJECT_FILE;
    // Older files carry no embedded copies of referenced files.
    if (CEnhArchiver::IsNewerVersion("1.27", version))
        archiver.SetIntegrateExternalFiles(1, QString());
    form.Load(&archiver, 0);
    pages.Load(&archiver);
    if (CEnhArchiver::IsNewerVersion("1.3", version)) {
        installer.Load(&archiver);
    } else {
        // The code-generation record and the installer section of the first
        // versions: read and dropped, so the project starts uninstalled.
        CQletCodeGen().Load(&archiver);
        CQuilletInstaller().Load(&archiver);
    }
    return 0;
}
} // namespace ProjectFile
