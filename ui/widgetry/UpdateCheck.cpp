/*
 * Downloads the newest version number as text through a temporary file and compares it with the
 * program's own. CheckForUpdates drives the steps: fetch and read, remove the file, then show an
 * error box, the new-version dialog or a notice that there is nothing newer. IsNewVersionAvailable
 * decides between the last two.
 */
#include "UpdateCheck.h"

#include <QStringList>

#include "BVNConfigSettings.h"
#include "BusyCounter.h"
#include "DlgNewUpdate.h"
#include "PromptService.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
const char* const kCurrentVersionQuery = "?curver=";
} // namespace

CUpdateCheck::CUpdateCheck(const QString& checkURL, const QString& infoURL, const QString& productName)
    : m_strCheckURL(checkURL), m_strInfoURL(infoURL), m_strProductName(productName)
{
}

CUpdateCheck::~CUpdateCheck() = default;

bool CUpdateCheck::CheckForUpdates()
{
    const QString own = CBVNConfigSettings::GetProgramVersion();
    QString reply;
    QString tempPath;
    bool fetched = false;
    {
        CPersistentWaitCursor wait;
        fetched = CUtils::MakeTempHTMLFilePath(tempPath) &&
                  CUtils::DownloadURLToFile(m_strCheckURL + kCurrentVersionQuery + own, tempPath) &&
                  CUtils::ReadFileToString(tempPath, reply);
    }
    // The path may be set although the download or the read failed, so the file goes before the
    // result is looked at.
    if (!tempPath.isEmpty())
        CUtils::RemoveFile(tempPath);
    if (!fetched) {
        CUtils::ShowErrorBox(QStringLiteral("Error checking for updates"));
        return false;
    }

    if (IsNewVersionAvailable(reply, own)) {
        CDlgNewUpdate dialog(m_strProductName, m_strInfoURL + kCurrentVersionQuery + own);
        BvnPrompts().RunModal(&dialog);
        return true;
    }
    BvnMessageBox(QStringLiteral("Sorry; No new update available."), EMessageButtons::OK,
                  EMessageIcon::Warning);
    return false;
}

bool CUpdateCheck::IsNewVersionAvailable(const QString& reply, const QString& own)
{
    if (reply == own)
        return false;
    QStringList replyParts;
    QStringList ownParts;
    CStringUtils::SplitString(reply, replyParts, u'.', 0);
    CStringUtils::SplitString(own, ownParts, u'.', 0);
    // A reply that does not split into four parts counts as no newer version.
    if (replyParts.size() != 4 || ownParts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const int replyNumber = CStringUtils::StringToInt(replyParts[i]);
        const int ownNumber = CStringUtils::StringToInt(ownParts[i]);
        if (replyNumber != ownNumber)
            return replyNumber > ownNumber;
    }
    return false;
}
