// Fuzz entry of opening a project file: the header is read and checked as the
// program opens a project, then the form document loads through LoadDocument.
// Any input must end in a loaded document or a reported failure, never in a
// crash, a hang or an escaped exception; and a document that loaded must save
// to a project that loads again.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "WinFile.h"
#include "modelfuzz.h"

namespace {

constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 31;

// Opens the project at path into form; false when it is not one this program
// reads or does not load.
bool OpenProject(const QString& path, CFormData& form)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    int loaded = 0;
    BvnFuzzLoads([&] {
        ar.OpenFile(path);
        QString sign, version, progname;
        ar.ReadHeader(sign, version, progname);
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
    archiver.Close();
    return loaded == 1;
}

void SaveProject(const QString& path, CFormData& form)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    archiver.SetIntegrateExternalFiles(1, QString());
    CEnhArchiver ar(&archiver);
    const bool saved = BvnFuzzLoads([&] {
        ar.CreateFileW(path);
        ar.WriteHeader(QStringLiteral("quillworks"), CEnhArchiver::CreateVersion(kMajor, kMinor),
                       QStringLiteral("Brevanto Forms"));
        form.Save(&archiver, 0);
    });
    archiver.Close();
    BvnFuzzRequire(saved, "a loaded document does not save");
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
        if (OpenProject(path, form)) {
            const QString copy = BvnFuzzRoot().filePath(QStringLiteral("saved.zqt"));
            SaveProject(copy, form);
            CFormData again;
            BvnFuzzRequire(OpenProject(copy, again), "a saved document does not load again");
            BvnFuzzRequire(again.GetElementContainer()->GetElementCount() ==
                               form.GetElementContainer()->GetElementCount(),
                           "a saved document lost elements");
        }
    }
    BvnFuzzClearUserData();
    return 0;
}
