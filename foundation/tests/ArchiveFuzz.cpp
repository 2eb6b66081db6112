// Fuzz entry point of the archive reader: any input must end in success or a
// CArchiverExcepion, never in a crash, a hang or a read out of bounds.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "StringFile.h"
#include "WinFile.h"

namespace {
// Every load goes one line further at least, so the walk ends with the input;
// the caps only keep single runs short.
constexpr int kMaxSteps = 200000;
constexpr int kMaxRecreatedFiles = 40;

// Peeks at the next object name and loads whatever the line looks like: the
// end of an object, a string array, an object, or a value of some type.
void Walk(CBetterTextArchiver& archiver, bool header, uint salt)
{
    CEnhArchiver a(&archiver);
    int recreated = 0;
    try {
        if (header) {
            QString sign, version, progname;
            a.ReadHeader(sign, version, progname);
            CEnhArchiver::CheckVersion(a.GetFileVersion(), 1, 31);
            CEnhArchiver::IsNewerVersion("1.8", a.GetFileVersion());
        }
        for (int step = 0; step < kMaxSteps; ++step) {
            QString name;
            a.ReadNextClassName(name);
            if (name == "}") {
                a.EndLoadingObject(name);
                continue;
            }
            const qsizetype colon = name.indexOf(u':');
            if (colon < 0) {
                if (name == "CStringArrayEx") {
                    CStringArrayEx items;
                    a.Load(name, &items);
                } else {
                    int version = 1;
                    a.StartLoadingObject(name, &version);
                }
                continue;
            }
            const QString key = name.left(colon).trimmed();
            switch ((qHash(key) + salt) % 4) {
            case 0: {
                qint32 value = 0;
                a.Load(key, value);
                break;
            }
            case 1: {
                double value = 0;
                a.LoadDouble(key, value);
                break;
            }
            case 2: {
                QString text;
                a.Load(key, text);
                break;
            }
            default: {
                QString path;
                if (recreated++ < kMaxRecreatedFiles)
                    a.LoadFile(key, path);
                else
                    a.Load(key, path);
                break;
            }
            }
        }
    } catch (CArchiverExcepion* e) {
        e->GetErrorString();
        delete e;
    }
    archiver.Close();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + "/archivefuzz-XXXXXX");
    if (!dir.isValid())
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString input = dir.filePath("input.zqt");
    const QString recreateFolder = dir.filePath("recreated");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }

    // From disk, with embedded files recreated into a private folder.
    for (uint salt = 0; salt < 2; ++salt) {
        CWinFile file;
        CBetterTextArchiver archiver(&file, recreateFolder);
        archiver.SetIntegrateExternalFiles(salt == 0, recreateFolder);
        CEnhArchiver a(&archiver);
        try {
            a.OpenFile(input);
        } catch (CArchiverExcepion* e) {
            delete e;
            continue;
        }
        Walk(archiver, true, salt);
    }

    // From memory, as dialogs keep their state: no header.
    {
        CStringFile file;
        file.InitContent(QString::fromUtf8(bytes));
        CBetterTextArchiver archiver(&file, recreateFolder);
        archiver.SetIntegrateExternalFiles(1, recreateFolder);
        Walk(archiver, false, 2);
    }

    QDir(recreateFolder).removeRecursively();
    return 0;
}
