/*
 * Stores a form template as a signed text file and reads it back: a small header object with the
 * description and screenshot, then the form document itself. SaveFile and ReadFile deal with the
 * file and run Save or Load in a callback on its archive, so Load has to follow the order in which
 * Save writes. While the document is being written, a scope object keeps the private addresses out
 * of its settings.
 */
#include "FormTemplate.h"

#include <memory>

#include "BetterTextArchiver.h"
#include "EmailSettings.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "ServerSideData.h"
#include "SignedFile.h"
#include "Utils.h"
#include "WinFile.h"

namespace {

const char kFormTemplateObjectName[] = "template_info";
// Stored with the header object and handed back to Load, which tests it before reading the
// screenshot. A further field needs a higher number and a test of its own there.
constexpr int kFormTemplateObjectVersion = 3;

const char kFileSign[] = "quillworks_template";
constexpr unsigned kFileMajor = 1;
constexpr unsigned kFileMinor = 8;
const char kProgName[] = "Brevanto Forms";

// Takes the owner's addresses and the error address out of the processing
// settings for its lifetime, and puts them back however the scope is left, so
// a failed write loses nothing.
class CPrivateAddressesScope
{
public:
    // The settings and their owner mail object are dereferenced here, so neither may be null. The
    // copy is cloned before the body empties the live list, and m_pKept must stay declared after
    // m_pOwnerAddresses, from which it is built.
    explicit CPrivateAddressesScope(CServerSideData* settings)
        : m_pSettings(settings), m_pOwnerAddresses(settings->GetMail2OwnerObject()->GetEmailAddresses()),
          m_pKept(m_pOwnerAddresses->Clone()), m_strErrorEmail(settings->GetErrorEmail())
    {
        m_pOwnerAddresses->Destroy();
        m_pSettings->SetErrorEmail(QString());
    }
    ~CPrivateAddressesScope()
    {
        m_pKept->CopyTo(m_pOwnerAddresses);
        m_pSettings->SetErrorEmail(m_strErrorEmail);
    }
    CPrivateAddressesScope(const CPrivateAddressesScope&) = delete;
    CPrivateAddressesScope& operator=(const CPrivateAddressesScope&) = delete;

private:
    CServerSideData* m_pSettings;
    CEmailAddresses* m_pOwnerAddresses;
    std::unique_ptr<CEmailAddresses> m_pKept;
    QString m_strErrorEmail;
};

} // namespace

CTemplateFileObj::CTemplateFileObj(const QString& description, const QString& screenshotPath)
    : m_strDescription(description), m_strScreenshotPath(screenshotPath)
{
}

CTemplateFileObj::~CTemplateFileObj() = default;

QString CTemplateFileObj::GetExtFilesFolder()
{
    // The default is worked out on first use and then kept; a folder set later still replaces it.
    if (m_strExtFilesFolder.isEmpty())
        CUtils::GetUserDataPath(QStringLiteral("TemplFiles"), m_strExtFilesFolder);
    return m_strExtFilesFolder;
}

int CTemplateFileObj::Save(CAbstractArchiver* archiver, CFormData* formData)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kFormTemplateObjectName), kFormTemplateObjectVersion);
    ar.Save(QStringLiteral("Description"), m_strDescription);
    ar.SaveFile(QStringLiteral("Screenshot"), m_strScreenshotPath);
    ar.EndSavingObject(QLatin1String(kFormTemplateObjectName));
    // Without a document the archive holds the header object alone.
    if (formData != nullptr) {
        const CPrivateAddressesScope withoutAddresses(formData->GetServerSideData());
        formData->Save(archiver, 1);
    }
    return 1;
}

int CTemplateFileObj::Load(CAbstractArchiver* archiver, CFormData* formData)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(QLatin1String(kFormTemplateObjectName), &version);
    ar.Load(QStringLiteral("Description"), m_strDescription);
    // A header of version 2 has no screenshot entry, so the path held before the call stays as it
    // was.
    if (version >= 3)
        ar.LoadFile(QStringLiteral("Screenshot"), m_strScreenshotPath);
    ar.EndLoadingObject(QLatin1String(kFormTemplateObjectName));
    if (formData != nullptr)
        formData->Load(archiver, 1);
    return 1;
}

int CTemplateFileObj::SaveFile(const QString& path, CFormData* formData, QString* notice)
{
    CWinFile file;
    BvnWriteSignedFile(&file, path, QLatin1String(kFileSign), kFileMajor, kFileMinor,
                       QLatin1String(kProgName), true,
                       [&](CBetterTextArchiver& archiver) { Save(&archiver, formData); });
    // Reached only if the write did not throw; after a failure the caller's text is unchanged.
    if (notice)
        *notice = file.GetNotice();
    return 1;
}

int CTemplateFileObj::ReadFile(const QString& path, CFormData* formData)
{
    CWinFile file;
    BvnReadSignedFile(&file, path, QLatin1String(kFileSign), kFileMajor, kFileMinor,
                      [&](CBetterTextArchiver& archiver, const QString& version) {
                          // Templates embed their files from 1.6 on.
                          if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.6"), version))
                              archiver.SetIntegrateExternalFiles(1, GetExtFilesFolder());
                          Load(&archiver, formData);
                      });
    // Set last, so that after a failed read GetFilePath still names the file read before.
    m_strFilePath = path;
    return 1;
}
