// Fuzz entry of the form-style file (.zqsl), read both ways the look-and-feel
// pages read it: as the old global form style (CFormStyle::LoadFromFile), and
// as the per-kind element styles, older files through the old style and its
// import. Any input must load or be refused with the archive's or the
// document's exception, never crash, hang or leak; and styles that loaded must
// save to a file that loads again and saves to the same file.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "FormStyle.h"
#include "FormStyle2.h"
#include "modelfuzz.h"

namespace {

constexpr unsigned kMajor = 1;
constexpr unsigned kMinor = 5;

bool LoadOldStyle(const QString& path, CFormStyle& style)
{
    CWinFile file;
    return BvnFuzzLoads([&] { style.LoadFromFile(path, &file); });
}

bool SaveOldStyle(const QString& path, CFormStyle& style)
{
    CWinFile file;
    return BvnFuzzLoads([&] { style.SaveToFile(path, &file); });
}

// As the style-editor page reads a style file: per-kind styles from 1.3 on,
// before that the old style taken over into them; embedded files from 1.4 on.
bool LoadElementStyles(const QString& path, CFormStyle2& styles)
{
    return BvnFuzzReadArchive(
        path, [&](CBetterTextArchiver& archiver, const QString& sign, const QString& version) {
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
}

bool SaveElementStyles(const QString& path, CFormStyle2& styles)
{
    return BvnFuzzWriteArchive(path, CFormStyle::GetClassNameW(), kMajor, kMinor,
                               [&](CAbstractArchiver* archiver) { styles.Save(archiver); });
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
    {
        CFormStyle style;
        if (LoadOldStyle(path, style))
            BvnFuzzRequireStableSave(style, LoadOldStyle, SaveOldStyle);
    }
    {
        CFormStyle2 styles;
        if (LoadElementStyles(path, styles))
            BvnFuzzRequireStableSave(styles, LoadElementStyles, SaveElementStyles);
    }
    BvnFuzzClearUserData();
    return 0;
}
