#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The opener hands addresses, files and folders to the desktop. The entries
// of COpener check what they are asked and pass the rest to the one installed
// IOpener, so tests record what would have been opened. Whatever the desktop
// cannot open is reported to the user with the address or path, to be
// opened by hand.
class IOpener
{
public:
    virtual ~IOpener();
    // An http, https, mailto or file URL, in the desktop's program for it.
    // false when it cannot be opened; a failure known only later is
    // reported with COpener::ReportNotOpened.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // A local folder, in the desktop's file manager; false as OpenUrl.
    virtual bool ExploreFolder(const QString& folder) = 0;
};

// The desktop's opener ("xdg-open"; QDesktopServices where there is none).
class CDesktopOpener : public IOpener
{
public:
    bool OpenUrl(const QUrl& url) override;
    bool ExploreFolder(const QString& folder) override;
};

IOpener& BvnOpener();
// Installs opener (not owned; null restores the desktop one); returns the one
// installed before.
IOpener* BvnSetOpener(IOpener* opener);

class COpener
{
public:
    // An address with a scheme of two letters or more is opened as an address,
    // anything else as a local path. Only http, https, mailto and file are
    // opened; other schemes are refused (false) and logged.
    static bool Open(const QString& pathOrUrl);
    static bool OpenAddress(const QString& address);
    static bool OpenLocalPath(const QString& path);
    // A folder that does not exist is told as such and not handed on.
    static bool ExploreFolder(const QString& folder);
    // Tells the user that the desktop did not open the address (or the
    // local file or folder), showing it without a password.
    static void ReportNotOpened(const QUrl& url);
    // Lets go of the desktop openers this program started that still run
    // (an opener may stay for as long as the program it opened): what they
    // opened (a browser, a file manager) is the user's and outlives the
    // designer; their end is no longer waited for nor reported. Called once
    // the program's window is gone.
    static void LeaveStartedPrograms();
    // While the desktop's opener works, the main window's status bar says
    // so; an opener still at work after this long is told as such there,
    // with what to open by hand should nothing open.
    static constexpr int kOpenerAnswerMs = 4000;
    // How long that hint stays while the opener runs on (it waits for the
    // browser it started).
    static constexpr int kOpenerHintMs = 20000;
    // The on-line help page name (such as "draw-form.html"): the maker's web
    // site (application setting "MakerSiteURL") + "/forms/help/v40/" + name.
    // Without a site nothing happens (false): the help links and buttons are
    // hidden then (HideWithoutHelpSite) and F1 finds nothing to open.
    static bool ShowHelpPage(const QString& pageName);
    // Opens the page path of the maker's web site (GetMakerSiteAddress).
    // Without a site nothing happens (false): links to it are hidden then.
    static bool OpenMakerPage(const QString& path);
    // Whether a help web site (the maker's site) is configured.
    static bool HasHelpSite();
    // Hides a help link or button, or a link to the maker's site, while no
    // web site is configured, and keeps it hidden when its window shows it
    // again; true when hidden.
    static bool HideWithoutHelpSite(QWidget* control);
    // The help address of pageName; empty when no web site is configured.
    static QString GetHelpAddress(const QString& pageName);
    // The maker's web site (application setting "MakerSiteURL", without a
    // trailing "/") followed by path; empty when no web site is configured.
    static QString GetMakerSiteAddress(const QString& path);

    static constexpr const char* kHelpPath = "/forms/help/v40/";

    static constexpr const char* kNotOpenedAddressText =
        "The address could not be opened: no program of the desktop opened it. Open it in a web browser "
        "by hand:\n\n%1";
    static constexpr const char* kNotOpenedFileText =
        "This could not be opened: no program of the desktop opened it. Open it by hand:\n\n%1";
    static constexpr const char* kOpeningText = "Opening %1 ...";
    static constexpr const char* kStillOpeningText =
        "Still opening %1 ... If nothing opens, open it by hand.";
    static constexpr const char* kMissingFolderText =
        "This folder does not exist (yet), so there is nothing to show in it:\n\n%1";

private:
    static bool OpenCheckedUrl(const QUrl& url);
};
