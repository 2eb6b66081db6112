#include "Opener.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include <atomic>

#include "BusyCounter.h"
#include "Logger.h"
#include "PromptService.h"
#include "QletConfigControl.h"

namespace {
CDesktopOpener& DesktopOpener()
{
    static CDesktopOpener s_opener;
    return s_opener;
}

std::atomic<IOpener*> g_installedOpener{nullptr};

bool IsAllowedScheme(const QString& scheme)
{
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file";
}

// "C:\dir" and "/home/x" are paths; "https:..." and "javascript:..." are
// addresses.
bool HasScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}
} // namespace

IOpener::~IOpener() = default;

bool CDesktopOpener::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool CDesktopOpener::ExploreFolder(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

IOpener& BvnOpener()
{
    IOpener* opener = g_installedOpener.load();
    return opener ? *opener : DesktopOpener();
}

IOpener* BvnSetOpener(IOpener* opener)
{
    IOpener* previous = g_installedOpener.exchange(opener);
    return previous ? previous : &DesktopOpener();
}

bool COpener::Open(const QString& pathOrUrl)
{
    const QString text = pathOrUrl.trimmed();
    if (text.isEmpty())
        return false;
    return HasScheme(text) ? OpenAddress(text) : OpenLocalPath(text);
}

bool COpener::OpenAddress(const QString& address)
{
    return OpenCheckedUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool COpener::OpenLocalPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    return OpenCheckedUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool COpener::ExploreFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        CLogger::Log("Explore: no folder given");
        return false;
    }
    CPersistentWaitCursor wait;
    return BvnOpener().ExploreFolder(QFileInfo(folder).absoluteFilePath());
}

QString COpener::GetMakerSiteAddress(const QString& path)
{
    QString site;
    CQletConfigControl().GetAppSettingValue("MakerSiteURL", site);
    site = site.trimmed();
    while (site.endsWith('/'))
        site.chop(1);
    if (site.isEmpty())
        return QString();
    return site + path;
}

QString COpener::GetHelpAddress(const QString& pageName)
{
    QString page = pageName;
    while (page.startsWith('/'))
        page.remove(0, 1);
    return GetMakerSiteAddress(kHelpPath + page);
}

bool COpener::ShowHelpPage(const QString& pageName)
{
    const QString address = GetHelpAddress(pageName);
    if (address.isEmpty())
        return false;
    return OpenAddress(address);
}

bool COpener::HasHelpSite()
{
    return !GetMakerSiteAddress(QString()).isEmpty();
}

namespace {
// Keeps help controls hidden whatever their windows show; one for the process.
class CHelpControlHider : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            static_cast<QWidget*>(watched)->setVisible(false);
        return false;
    }
};
} // namespace

bool COpener::HideWithoutHelpSite(QWidget* control)
{
    if (!control || HasHelpSite())
        return false;
    static CHelpControlHider* hider = new CHelpControlHider;
    control->installEventFilter(hider);
    control->setVisible(false);
    return true;
}

bool COpener::OpenCheckedUrl(const QUrl& url)
{
    if (!url.isValid() || !IsAllowedScheme(url.scheme().toLower())) {
        // The address is not logged whole: it may carry a password.
        CLogger::Log(QStringLiteral("Open: refused an address with the scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    CPersistentWaitCursor wait;
    BvnOpener().OpenUrl(url);
    return true;
}
