// Fuzz entry of opening a project file: the header is read and checked as the
// program opens a project, then the form document loads through LoadDocument.
// Any input must end in a loaded document or a reported failure, never in a
// crash, a hang or an escaped exception; and a document that loaded must save
// to a project that loads again and saves to the same file.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "FormData.h"
#include "modelfuzz.h"

namespace {

constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 31;

// Opens the project at path into form; false when it is not one this program
// reads or does not load.
bool OpenProject(const QString& path, CFormData& form)
{
    int loaded = 0;
    BvnFuzzReadArchive(path, [&](CBetterTextArchiver& archiver, const QString& sign, const QString& version) {
        if (sign != QLatin1String("quillworks") || !CEnhArchiver::CheckVersion(version, kMajor, kMinor))
            return;
        // Projects embed the files they refer to from 1.27 on.
        if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.27"), version))
            archiver.SetIntegrateExternalFiles(1, QString());
        QString error;
        loaded = form.LoadDocument(&archiver, 0, &error);
        BvnFuzzRequire(loaded == 1 || error.startsWith(QLatin1String("The form could not be loaded: ")),
                       "a failed load without its message");
    });
    return loaded == 1;
}

bool SaveProject(const QString& path, CFormData& form)
{
    return BvnFuzzWriteArchive(path, QStringLiteral("quillworks"), kMajor, kMinor,
                               [&](CAbstractArchiver* archiver) { form.Save(archiver, 0); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BvnModelFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("input.zqt"));
    if (path.isEmpty())
        return 0;
    {
        CFormData form;
        if (OpenProject(path, form))
            BvnFuzzRequireStableSave(form, OpenProject, SaveProject);
    }
    BvnFuzzClearUserData();
    return 0;
}
