// Fuzz entry of the form-style file (.zqsl), read both ways the look-and-feel
// pages read it: as the old global form style (CFormStyle::LoadFromFile), and
// as the per-kind element styles, older files through the old style and its
// import. Any input must load or be refused with the archive's or the
// document's exception, never crash, hang or leak; and styles that loaded must
// save to a file that loads again.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "WinFile.h"
#include "modelfuzz.h"

namespace {

constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 5;

bool LoadOldStyle(const QString& path, CFormStyle& style)
{
    CWinFile file;
    return BvnFuzzLoads([&] { style.LoadFromFile(path, &file); });
}

// As the style-editor page reads a style file: per-kind styles from 1.3 on,
// before that the old style taken over into them; embedded files from 1.4 on.
bool LoadElementStyles(const QString& path, CFormStyle2& styles)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    const bool loaded = BvnFuzzLoads([&] {
        ar.OpenFile(path);
        QString sign, version, progname;
        ar.ReadHeader(sign, version, progname);
        if (sign != CFormStyle::GetClassNameW())
            throw new CFormDataException(CFormDataException::eWrongFileType);
        if (!CEnhArchiver::CheckVersion(version, kMajor, kMinor))
            throw new CFormDataException(CFormDataException::eNewerFileVersion);
        if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.4"), version))
            archiver.SetIntegrateExternalFiles(1, QString());
        if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.3"), version)) {
            styles.Load(&archiver);
        } else {
            CFormStyle old;
            old.Load(&archiver);
            styles.Import(&old);
        }
    });
    archiver.Close();
    return loaded;
}

void SaveElementStyles(const QString& path, CFormStyle2& styles)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    archiver.SetIntegrateExternalFiles(1, QString());
    CEnhArchiver ar(&archiver);
    const bool saved = BvnFuzzLoads([&] {
        ar.CreateFileW(path);
        ar.WriteHeader(CFormStyle::GetClassNameW(), CEnhArchiver::CreateVersion(kMajor, kMinor),
                       QStringLiteral("Brevanto Forms"));
        styles.Save(&archiver);
    });
    archiver.Close();
    BvnFuzzRequire(saved, "loaded element styles do not save");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BvnModelFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("input.zqsl"));
    if (path.isEmpty())
        return 0;
    const QString copy = BvnFuzzRoot().filePath(QStringLiteral("saved.zqsl"));
    {
        CFormStyle style;
        if (LoadOldStyle(path, style)) {
            CWinFile file;
            BvnFuzzRequire(BvnFuzzLoads([&] { style.SaveToFile(copy, &file); }),
                           "a loaded style does not save");
            CFormStyle again;
            BvnFuzzRequire(LoadOldStyle(copy, again), "a saved style does not load again");
        }
    }
    {
        CFormStyle2 styles;
        if (LoadElementStyles(path, styles)) {
            SaveElementStyles(copy, styles);
            CFormStyle2 again;
            BvnFuzzRequire(LoadElementStyles(copy, again), "saved element styles do not load again");
        }
    }
    BvnFuzzClearUserData();
    return 0;
}
