// Shell calls, error boxes, system information, the help entry and downloads.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "BusyCounter.h"
#include "Opener.h"
#include "RecordingPrompts.h"
#include "StringTable.h"
#include "Utils.h"
#include "diskfaults.h"
#include "testsettings.h"

TEST(OpenWithShell, OpensWebMailAndLocalAddressesUnderTheWaitCursorAndRefusesOtherSchemes)
{
    const QString local = QDir::tempPath() + "/a folder/page.html";
    struct
    {
        QString text;
        bool opened;
        QUrl url;
    } cases[] = {
        {"", false, {}},
        {"https://www.example.org/forms/x?a=1", true, QUrl("https://www.example.org/forms/x?a=1")},
        {"http://127.0.0.1:8080/contact.php", true, QUrl("http://127.0.0.1:8080/contact.php")},
        {"mailto:someone@example.org", true, QUrl("mailto:someone@example.org")},
        {local, true, QUrl::fromLocalFile(local)},
        {"file:///tmp/x.html", true, QUrl("file:///tmp/x.html")},
        {"javascript:alert(1)", false, {}},
        {"JavaScript:alert(1)", false, {}},
        {"ftp://example.org/file", false, {}},
        {"data:text/html,<b>x</b>", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        BvnTestOpener().Reset();
        EXPECT_EQ(CUtils::OpenWithShell(c.text), c.opened);
        if (!c.opened) {
            EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
            continue;
        }
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].url, c.url);
        EXPECT_TRUE(BvnTestOpener().Records()[0].busy);
    }
    EXPECT_FALSE(IsAppBusy());
}

TEST(ExploreFolder, HandsTheFolderToTheOpenerUnderTheWaitCursor)
{
    QTemporaryDir forms;
    ASSERT_TRUE(forms.isValid());
    CUtils::ExploreFolder(forms.path(), nullptr);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_TRUE(BvnTestOpener().Records()[0].explore);
    EXPECT_EQ(BvnTestOpener().Records()[0].folder, forms.path());
    EXPECT_TRUE(BvnTestOpener().Records()[0].busy);
}

// A folder that is not there (an output folder before the first generation)
// is told as missing; the desktop is not asked, so its "no program opened
// it" does not send the user after the wrong cause.
TEST(ExploreFolder, AFolderThatDoesNotExistIsToldAsMissing)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString missing = work.filePath("code");
    BvnTestOpener().Reset();
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(COpener::ExploreFolder(missing));
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    EXPECT_EQ(BvnTestPrompts().MessageTexts().first(),
              "This folder does not exist (yet), so there is nothing to show in it:\n\n" + missing);
    BvnTestPrompts().Reset();
}

namespace {
// The desktop of a test whose opener opens nothing.
class CFailingOpener : public IOpener
{
public:
    bool OpenUrl(const QUrl&) override { return false; }
    bool ExploreFolder(const QString&) override { return false; }
};

// A stand-in "xdg-open" first on the PATH, ending with the status given.
class CFakeXdgOpen
{
public:
    explicit CFakeXdgOpen(int status) : m_path(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\nexit " +
                   QByteArray::number(status) + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~CFakeXdgOpen() { qputenv("PATH", m_path); }
    QString Opened() const
    {
        QFile file(m_dir.filePath(QStringLiteral("opened")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
} // namespace

// What the desktop does not open is shown to the user, to be opened by hand
// (a password left out).
TEST(OpenWithShell, WhatTheDesktopCannotOpenIsShownWithItsAddress)
{
    CFailingOpener failing;
    IOpener* previous = BvnSetOpener(&failing);
    struct
    {
        QString text;
        QString shown;
    } cases[] = {
        {"http://127.0.0.1:8080/contact.php", "http://127.0.0.1:8080/contact.php"},
        {"https://ann:secret@example.org/admin.php", "https://ann@example.org/admin.php"},
        {"/tmp/preview folder/form.html", "/tmp/preview folder/form.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_FALSE(CUtils::OpenWithShell(c.text));
        ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
        EXPECT_TRUE(BvnTestPrompts().MessageTexts().first().endsWith("\n\n" + c.shown))
            << BvnTestPrompts().MessageTexts().first().toStdString();
        EXPECT_FALSE(BvnTestPrompts().MessageTexts().first().contains("secret"));
    }
    QTemporaryDir forms;
    ASSERT_TRUE(forms.isValid());
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(COpener::ExploreFolder(forms.path()));
    ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    EXPECT_TRUE(BvnTestPrompts().MessageTexts().first().startsWith("This could not be opened"));
    EXPECT_TRUE(BvnTestPrompts().MessageTexts().first().endsWith("\n\n" + forms.path()));
    BvnSetOpener(previous);
    BvnTestPrompts().Reset();
}

// The desktop's opener: a failure it ends with (a browser that refuses to
// start) reaches the user once it is known; a success shows nothing.
TEST(DesktopOpener, AnOpenerThatFailsIsReportedWithTheAddress)
{
    const QUrl address(QStringLiteral("http://127.0.0.1:8080/contact.php"));
    for (const int status : {0, 3}) {
        SCOPED_TRACE(status);
        CFakeXdgOpen fake(status);
        BvnTestPrompts().Reset();
        if (status != 0)
            BvnTestPrompts().QueueButton(IDOK);
        CDesktopOpener desktop;
        ASSERT_TRUE(desktop.OpenUrl(address));
        QElapsedTimer waited;
        waited.start();
        while (fake.Opened().isEmpty() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(fake.Opened(), address.toString());
        // The opener's end arrives as an event.
        waited.restart();
        while (BvnTestPrompts().MessageTexts().isEmpty() && waited.elapsed() < (status ? 10000 : 2000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (status == 0) {
            EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
            continue;
        }
        ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
        EXPECT_EQ(BvnTestPrompts().MessageTexts().first(),
                  QString::fromLatin1(COpener::kNotOpenedAddressText).arg(address.toString()));
    }
    BvnTestPrompts().Reset();
}

TEST(ShowErrorBox, ShowsTheTextWithTheErrorIconAndOneOKButton)
{
    BvnRegisterStrings({{63001, "The file could not be saved."}});
    BvnTestPrompts().QueueButton(IDOK);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(CUtils::ShowErrorBox(63001u), IDOK);
    EXPECT_EQ(CUtils::ShowErrorBox(QString("Plain text")), IDOK);

    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    const SMessageBox& byId = BvnTestPrompts().Records()[0].messageBox;
    EXPECT_EQ(byId.text, "The file could not be saved.");
    EXPECT_EQ(byId.icon, EMessageIcon::Error);
    EXPECT_EQ(byId.Answers(), QList<int>{IDOK});
    EXPECT_EQ(byId.helpId, 63001u);
    const SMessageBox& byText = BvnTestPrompts().Records()[1].messageBox;
    EXPECT_EQ(byText.text, "Plain text");
    EXPECT_EQ(byText.icon, EMessageIcon::Error);
    EXPECT_EQ(byText.helpId, 0u);
}

TEST(SystemInformation, NoWindowsVersionAndLibcurlErrorTexts)
{
    EXPECT_EQ(CUtils::GetWindowsVersion(), 0);
    EXPECT_EQ(CUtils::GetInternetErrorText(12345), "Unknown Error Code:3039");
    EXPECT_EQ(CUtils::GetInternetErrorText(-1), "Unknown Error Code:ffffffff");
    EXPECT_EQ(CUtils::GetInternetErrorText(6), "Couldn't resolve host name");  // CURLE_COULDNT_RESOLVE_HOST
    EXPECT_EQ(CUtils::GetInternetErrorText(28), "Timeout was reached");        // CURLE_OPERATION_TIMEDOUT
    EXPECT_EQ(CUtils::GetInternetErrorText(0), "No error");                    // CURLE_OK
    EXPECT_EQ(CUtils::GetInternetErrorText(10000), "Unknown Error Code:2710"); // beyond libcurl's codes
}

TEST(HelpPage, OpensThePageBelowTheMakersSiteAndWithoutOneDoesNothing)
{
    BvnSetAppSettingValue("MakerSiteURL", "");
    EXPECT_FALSE(COpener::HasHelpSite());
    EXPECT_FALSE(COpener::ShowHelpPage("draw-form.html"));
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()) << "no message about settings";

    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org/");
    EXPECT_TRUE(COpener::HasHelpSite());
    EXPECT_TRUE(COpener::ShowHelpPage("generate-code-page.html"));
    EXPECT_TRUE(COpener::ShowHelpPage("propsdlg-datepicker.html#smartinit"));
    ASSERT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/generate-code-page.html");
    EXPECT_EQ(BvnTestOpener().Records()[1].url.fragment(), "smartinit");

    // A site that is no web address opens nothing.
    BvnSetAppSettingValue("MakerSiteURL", "javascript:alert(1)//");
    EXPECT_FALSE(COpener::ShowHelpPage("draw-form.html"));
    EXPECT_EQ(BvnTestOpener().Records().size(), 2);

    // A missing setting is no site either.
    BvnRemoveAppSettingValue("MakerSiteURL");
    EXPECT_FALSE(COpener::ShowHelpPage("draw-form.html"));
    EXPECT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST(HelpPage, HelpControlsAreHiddenAndStayHiddenOnlyWhileNoSiteIsConfigured)
{
    for (const char* site : {"", "https://maker.example.org"}) {
        SCOPED_TRACE(site);
        BvnSetAppSettingValue("MakerSiteURL", site);
        QWidget window;
        auto* help = new QPushButton("Help", &window);
        auto* other = new QPushButton("OK", &window);
        const bool hidden = COpener::HideWithoutHelpSite(help);
        EXPECT_EQ(hidden, *site == 0);
        window.show();
        EXPECT_EQ(help->isVisible(), !hidden);
        // A window that shows its controls again does not bring it back.
        help->show();
        EXPECT_EQ(help->isVisible(), !hidden);
        EXPECT_TRUE(other->isVisible());
    }
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST(HelpPage, TheBuildTreesSettingsNameNoSiteYet)
{
    QFile file(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << BVN_BUILD_APP_SETTINGS;
    const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value("values").toObject();
    ASSERT_TRUE(values.contains("MakerSiteURL"));
    EXPECT_EQ(values.value("MakerSiteURL").toString("not a text"), "");
}

namespace {
// A small HTTP server on 127.0.0.1 that answers by path: /file.bin 200 with
// the body, /missing 404, /moved a redirect to /file.bin, /to-ftp a redirect to
// an ftp address, /stall nothing at all, /slow a part of the body and then
// nothing.
class CTestServer : public QObject
{
public:
    static inline const QByteArray kBody = QByteArray("served bytes\0\x01\xFF end", 20);

    CTestServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { Answer(socket); });
        });
    }
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    static void Answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        QByteArray reply;
        if (path == "/file.bin")
            reply =
                "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kBody.size()) + "\r\n\r\n" + kBody;
        else if (path == "/missing")
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found";
        else if (path == "/moved")
            reply = "HTTP/1.1 302 Found\r\nLocation: /file.bin\r\nContent-Length: 0\r\n\r\n";
        else if (path == "/to-ftp")
            reply = "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0\r\n\r\n";
        else if (path == "/slow")
            reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\npart of it";
        if (!reply.isEmpty())
            socket->write(reply);
        if (path != "/stall" && path != "/slow")
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

// Runs the blocking download on a thread of its own while this thread serves.
bool Download(const QString& url, const QString& path, const std::function<bool()>& cancel = {},
              int limit = 20)
{
    auto result = std::async(std::launch::async,
                             [&] { return CUtils::DownloadURLToFile(url, path, cancel, limit, 5); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(DownloadURLToFile, WritesTheServedBytesAndFollowsRedirects)
{
    CTestServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath("file.bin");
    EXPECT_TRUE(Download(server.Url("/file.bin"), path));
    EXPECT_EQ(ReadAll(path), CTestServer::kBody);

    const QString moved = dir.filePath("moved.bin");
    EXPECT_TRUE(Download(server.Url("/moved"), moved));
    EXPECT_EQ(ReadAll(moved), CTestServer::kBody);
}

TEST(DownloadURLToFile, AFailedTransferGivesFalseAndLeavesNoFile)
{
    CTestServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    EXPECT_FALSE(Download(server.Url("/missing"), path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(Download(server.Url("/to-ftp"), path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(Download("ftp://127.0.0.1/file.bin", path));
    EXPECT_FALSE(Download("file:///etc/hostname", path));
    EXPECT_FALSE(QFile::exists(path));
    // Nothing listens there any more.
    EXPECT_FALSE(Download("http://127.0.0.1:1/file.bin", path));
    EXPECT_FALSE(QFile::exists(path));
    // A folder that does not exist.
    EXPECT_FALSE(Download(server.Url("/file.bin"), dir.filePath("no/such/folder/out.bin")));

    // A failure leaves a file that was there before as it was.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("earlier");
    before.close();
    EXPECT_FALSE(Download(server.Url("/missing"), path));
    EXPECT_EQ(ReadAll(path), "earlier");
}

// The served bytes stay in the file's buffer until the end: a disk that
// cannot take them shows at the final flush, which fails the download and
// leaves the file that was there before as it was.
TEST(DownloadURLToFile, AFullDiskFailsTheDownloadAndKeepsTheOldFile)
{
    CTestServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("earlier");
    before.close();
    {
        CFileSizeLimit limit(10);
        EXPECT_FALSE(Download(server.Url("/file.bin"), path));
    }
    EXPECT_EQ(ReadAll(path), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});

    const QString full = FullDevicePath();
    if (full.isEmpty())
        return;
    EXPECT_FALSE(Download(server.Url("/file.bin"), full));
    EXPECT_FALSE(QFileInfo(full).isFile());
}

TEST(DownloadURLToFile, StopsAtTheTimeLimitAndWhenCancelled)
{
    CTestServer server;
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(Download(server.Url("/stall"), path, {}, 1));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(QFile::exists(path));

    std::atomic<bool> cancel{false};
    timer.restart();
    auto result = std::async(std::launch::async, [&] {
        return CUtils::DownloadURLToFile(
            server.Url("/slow"), path, [&] { return cancel.load(); }, 60, 5);
    });
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 300)
        QCoreApplication::processEvents();
    cancel = true;
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_FALSE(result.get());
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(QFile::exists(path));
}
