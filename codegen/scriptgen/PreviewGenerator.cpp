/*
 * Generates a form's preview script, derives a check value from its digest and packs the produced
 * files into a ZIP archive. Init must succeed first: it picks a snapshot file and a free folder
 * name and creates the facade last, so a non-null facade tells GeneratePreview that all is ready.
 * GeneratePreview then generates, digests, packs and deletes in that order, as each step needs the
 * files of the first. IsDataModified works apart from this, on digests of saved snapshots of the
 * form.
 */
#include "PreviewGenerator.h"

#include <QCryptographicHash>
#include <QFile>

#include <zip.h>

#include "BetterTextArchiver.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "InstallSettings.h"
#include "LineEnd.h"
#include "PasswordCipher.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "WinFile.h"

namespace {

// A preview sends no real mail; the sender is an address of the reserved
// example domain.
const QString kPreviewSender = QStringLiteral("preview@example.com");
// Settings of the installation: the key that enciphers the check value and
// the suffix of the archive's file name.
const QString kCheckValueKeySetting = QStringLiteral("PreviewCheckValueKey");
const QString kArchiveSuffixSetting = QStringLiteral("PreviewArchiveSuffix");
// Bounds the search in Init: the names tried run from prev and prev1 up to prev999.
const int kMaxPreviewFolders = 1000;

// Sets ok in both cases. It is false when the file cannot be opened or read to its end, so test it
// before using the digest.
QString Md5OfFile(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    *ok = hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

// ---------------------------------------------------------------------------
// CPreviewScriptWriter

CPreviewScriptWriter::CPreviewScriptWriter() = default;
CPreviewScriptWriter::~CPreviewScriptWriter() = default;

QString CPreviewScriptWriter::GetMainScriptPath()
{
    return CUtils::CombinePath(GetOptions()->GetOutputFolder(), GetFormName() + QStringLiteral(".php"));
}

int CPreviewScriptWriter::GenerateScript()
{
    const QString body = GetIncludedContentCode() + kLineEnd + GetConfigCode() + kLineEnd;
    const QString script = QStringLiteral("<?PHP\n") + body + QStringLiteral("\n?>");

    const QString path = GetMainScriptPath();
    // False starts the file anew instead of appending. The path is recorded even after a failed
    // write, so it says nothing about success.
    const bool written = GetCodegenOutput()->WriteToFile(path, script, false);
    GetCodegenOutput()->SetFormPagePath(path);
    return written ? 1 : 0;
}

QString CPreviewScriptWriter::CreateVariable()
{
    return QStringLiteral("$var") + QString::number(++m_nVariableCount);
}

QString CPreviewScriptWriter::GetJSRelativePath(const QString& path)
{
    // Only the file name is kept: /a/b/check.js becomes ../../../scripts/check.js.
    return QStringLiteral("../../../scripts/") + CUtils::GetFileNameOfPath(path);
}

int CPreviewScriptWriter::IsExtensionModulesSupported()
{
    return 0;
}

bool CPreviewScriptWriter::IsPreviewWriter()
{
    return true;
}

// ---------------------------------------------------------------------------
// CFormPreviewGen

CFormPreviewGen::CFormPreviewGen(CFormData* form, int ownsFolder) : m_pForm(form), m_nOwnsFolder(ownsFolder)
{
}

CFormPreviewGen::~CFormPreviewGen()
{
    // Destroy frees only the facade and the snapshot file; the folder and the output need steps of
    // their own.
    Destroy();
    DeleteTempFolder();
    delete m_pOutput;
}

int CFormPreviewGen::Init()
{
    // A second Init starts afresh instead of leaking the first one's facade
    // and snapshot file.
    Destroy();

    // On failure the name is cleared, so that Destroy does not remove a file this call did not
    // obtain.
    if (!CUtils::MakeTempHTMLFilePath(m_strSnapshotFile)) {
        m_strSnapshotFile.clear();
        Destroy();
        return 0;
    }
    // Runs before the search below, so that the name of an owned folder from an earlier Init is
    // free again.
    DeleteTempFolder();

    QString base;
    if (!CUtils::GetUserDataPath(QStringLiteral("Preview"), base)) {
        Destroy();
        return 0;
    }
    m_strPreviewFolder.clear();
    // With prev and prev1 present the result is prev2. Only the name is chosen here; the folder is
    // not created.
    for (int i = 0; i < kMaxPreviewFolders; ++i) {
        const QString name = i == 0 ? QStringLiteral("prev") : QStringLiteral("prev") + QString::number(i);
        const QString candidate = CUtils::CombinePath(base, name);
        if (!CUtils::FolderExists(candidate)) {
            m_strPreviewFolder = candidate;
            break;
        }
    }
    if (m_strPreviewFolder.isEmpty()) {
        Destroy();
        return 0;
    }

    m_pFacade = new CCodeGenFacade(m_pForm);
    return 1;
}

int CFormPreviewGen::GeneratePreview(QString& pagePath, QString& checkValue)
{
    // A fresh output drops the files and errors of the last run, so GetErrors speaks of this call
    // alone. Pointers taken earlier from GetCodegenOutput are invalid from here on.
    delete m_pOutput;
    m_pOutput = new CCodegenOutput;
    if (!m_pFacade || m_strPreviewFolder.isEmpty())
        return 0;

    CServerInstallSettings settings;
    settings.GetAdminPageSettings()->EnableAdminPage(false);
    settings.GetEmailSettings()->SetUseSMTP(0);
    settings.GetEmailSettings()->SetFromAddress(kPreviewSender);
    settings.GetCodegenOptions()->SetEncryptPasswords(0);
    // The database settings stay empty: a preview uses no database.

    if (!m_pFacade->GeneratePreview(m_strPreviewFolder, &settings, m_pOutput) || m_pOutput->IsErrorPresent())
        return 0;

    pagePath = m_pOutput->GetFormPagePath();
    if (pagePath.isEmpty())
        return 0;

    CQletConfigControl config;
    QString key;
    if (!config.GetAppSettingValue(kCheckValueKeySetting, key) || key.isEmpty()) {
        m_pOutput->AddError(QStringLiteral("Setting not found: %1").arg(kCheckValueKeySetting));
        return 0;
    }
    bool read = false;
    // Must be read before the generated files are removed below.
    const QString digest = Md5OfFile(pagePath, &read);
    if (!read) {
        m_pOutput->AddError(QStringLiteral("Failed reading the preview script %1").arg(pagePath));
        return 0;
    }
    checkValue.clear();
    EncryptWithKey(digest, key, checkValue);
    if (checkValue.isEmpty())
        return 0;

    // Without a suffix the archive would replace the script it packs.
    QString suffix;
    if (!config.GetAppSettingValue(kArchiveSuffixSetting, suffix) || suffix.isEmpty()) {
        m_pOutput->AddError(QStringLiteral("Setting not found: %1").arg(kArchiveSuffixSetting));
        return 0;
    }
    const QString archivePath = pagePath + suffix;
    if (!MakeArchive(pagePath, archivePath))
        return 0;

    // libzip reads the added files when the archive is closed, so they can go only after
    // MakeArchive has returned. The archive was not added to this list and stays.
    CGeneratedFileArray* files = m_pOutput->GetGeneratedFileArray();
    for (int i = 0; i < files->GetSize(); ++i) {
        const CGeneratedFile* file = files->GetAt(i);
        if (!file->IsFolder)
            CUtils::RemoveFile(file->FilePath);
    }

    pagePath = archivePath;
    return 1;
}

bool CFormPreviewGen::MakeArchive(const QString& pagePath, const QString& archivePath)
{
    int errorCode = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive) {
        // A failed open gives no handle to ask for a message, so the bare code is turned into an
        // error object, which zip_error_fini must release.
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        m_pOutput->AddError(QStringLiteral("Error creating the preview archive %1: %2")
                                .arg(archivePath, QString::fromLocal8Bit(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return false;
    }

    // The message is built first, because its text belongs to the handle that zip_discard frees.
    // Removing the path keeps an older archive from being taken for this one.
    const auto fail = [&](const QString& path) {
        m_pOutput->AddError(QStringLiteral("Error adding %1 to the preview archive %2: %3")
                                .arg(path, archivePath, QString::fromLocal8Bit(zip_strerror(archive))));
        zip_discard(archive);
        QFile::remove(archivePath);
        return false;
    };

    CGeneratedFileArray* files = m_pOutput->GetGeneratedFileArray();
    for (int i = 0; i < files->GetSize(); ++i) {
        const CGeneratedFile* file = files->GetAt(i);
        if (file->IsFolder)
            continue;
        QString link;
        if (!CUtils::MakeRelativeURL(pagePath, file->FilePath, link, false) || link.isEmpty())
            continue;
        // An entry that climbs out of the archive's folder could land
        // anywhere when unpacked; the preview folder holds every file.
        if (link.startsWith(QLatin1String("../")))
            continue;
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file->FilePath).constData(), 0, -1);
        if (!source)
            return fail(file->FilePath);
        // Once added, the source belongs to the archive; only after a failure must it be freed
        // here. The overwrite flag lets a link listed twice replace its entry instead of failing.
        if (zip_file_add(archive, link.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) <
            0) {
            zip_source_free(source);
            return fail(file->FilePath);
        }
    }

    // The archive is written only now, so a full disk or an unreadable file shows up here. A
    // failed close leaves the handle open, and fail can still discard it.
    if (zip_close(archive) < 0)
        return fail(archivePath);
    return true;
}

// Saves the form to the snapshot file and compares digests: A, A, B in three calls answer 1, 0, 1.
// A failed save or read answers 0 but keeps the old digest, so the change is still reported by the
// next call that works.
int CFormPreviewGen::IsDataModified()
{
    if (!m_pForm || m_strSnapshotFile.isEmpty())
        return 0;
    try {
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver ar(&archiver);
        try {
            ar.CreateFileW(m_strSnapshotFile);
            m_pForm->Save(&archiver, 0);
            // A cut snapshot would give a digest of part of the form.
            if (!file.Commit())
                throw new CArchiverExcepion(eArchiverSave);
        } catch (...) {
            archiver.Close();
            throw;
        }
        archiver.Close();
    } catch (CArchiverExcepion* e) {
        delete e;
        return 0;
    } catch (CFormDataException* e) {
        delete e;
        return 0;
    } catch (...) {
        return 0;
    }

    bool read = false;
    const QString digest = Md5OfFile(m_strSnapshotFile, &read);
    if (!read)
        return 0;
    if (digest == m_strLastSnapshotDigest)
        return 0;
    m_strLastSnapshotDigest = digest;
    return 1;
}

QString CFormPreviewGen::GetErrors() const
{
    return m_pOutput ? m_pOutput->GetErrors() : QString();
}

// Can be called repeatedly, since whatever it frees is also reset. With the digest gone, the first
// successful check after a new Init reports a change.
void CFormPreviewGen::Destroy()
{
    delete m_pFacade;
    m_pFacade = nullptr;
    if (!m_strSnapshotFile.isEmpty()) {
        CUtils::RemoveFile(m_strSnapshotFile);
        m_strSnapshotFile.clear();
    }
    m_strLastSnapshotDigest.clear();
}

// The name is forgotten only along with a deleted folder, so GetTmpPreviewFolder still gives one
// that is not owned.
void CFormPreviewGen::DeleteTempFolder()
{
    if (!m_nOwnsFolder || m_strPreviewFolder.isEmpty() || !CUtils::FolderExists(m_strPreviewFolder))
        return;
    CUtils::DeleteFolder(m_strPreviewFolder, true);
    m_strPreviewFolder.clear();
}
