// The preview: a form without processing is an HTML page for the browser; a
// form with processing is served by PHP's built-in server on 127.0.0.1,
// where a submission sends no mail; without PHP the user is told so.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>

#include "ColorFactoryScope.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "PreviewControl.h"
#include "RecordingPrompts.h"
#include "ScriptgenTestSupport.h"
#include "SiteTestSupport.h"
#include "Utils.h"
#include "filetestutils.h"
#include "testenv.h"

namespace {

using namespace e2e;

// Sets an environment variable for the scope.
class CEnvironmentScope
{
public:
    CEnvironmentScope(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name))
    {
        m_had = qEnvironmentVariableIsSet(name);
        qputenv(name, value);
    }
    ~CEnvironmentScope()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had = false;
};

bool Answers(quint16 port)
{
    return HttpRequest(port, "GET", "/").error.isEmpty();
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ApplyRuntimeSettings()); }
    void TearDown() override { BvnResetSettings(); }

    CColorFactoryScope m_colors;
};

TEST_F(PreviewTest, FormWithoutProcessingIsAnHtmlPageOpenedInTheBrowser)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildOnePageForm();
    CPreviewControl preview(form.get());
    ASSERT_EQ(preview.Init(), 1);
    QString path;
    ASSERT_NE(preview.GeneratePreview(path), 0) << preview.GetErrors().toStdString();
    EXPECT_TRUE(path.endsWith(QLatin1String("/contact.html"))) << path.toStdString();
    EXPECT_TRUE(path.startsWith(BvnTestRoot() + QStringLiteral("/data/BrevantoForms/Preview/")));
    EXPECT_TRUE(ParseForm(QString::fromUtf8(ReadBytes(path))).Find(QStringLiteral("email")));

    ASSERT_EQ(preview.ShowPreview(), 1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records().back().url, QUrl::fromLocalFile(path));
    EXPECT_TRUE(preview.GetServedAddress().isEmpty());
}

TEST_F(PreviewTest, FormWithProcessingIsServedLocallyAndSendsNoMail)
{
    // Were the mail handed to the system's sendmail, it would land here.
    QTemporaryDir work;
    const QString mails = work.filePath(QStringLiteral("mails.txt"));
    const QString sendmail = work.filePath(QStringLiteral("sendmail.sh"));
    ASSERT_TRUE(WriteBytes(sendmail, "#!/bin/sh\ncat >> \"" + mails.toUtf8() + "\"\n"));
    ASSERT_TRUE(QFile::setPermissions(sendmail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(WriteBytes(work.filePath(QStringLiteral("ini/mail.ini")),
                           "sendmail_path=" + sendmail.toUtf8() + "\n"));
    const CEnvironmentScope ini("PHP_INI_SCAN_DIR", QFile::encodeName(work.filePath(QStringLiteral("ini"))));

    // Mail is the only step that keeps its submissions: a mail the preview
    // fails to hand over shows the visitor an error in place of the thanks.
    std::unique_ptr<CFormData> form = sitetest::BuildContactForm(QStringLiteral("contact"), false, true);
    auto preview = std::make_unique<CPreviewControl>(form.get());
    ASSERT_EQ(preview->Init(), 1);
    ASSERT_EQ(preview->ShowPreview(), 1) << preview->GetErrors().toStdString();
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    const QUrl address = BvnTestOpener().Records().back().url;
    EXPECT_EQ(address.scheme(), "http");
    EXPECT_EQ(address.host(), "127.0.0.1");
    EXPECT_EQ(address.path(), "/contact.php");
    EXPECT_EQ(address.toString(), preview->GetServedAddress());
    const quint16 port = quint16(address.port());

    const SHttpResponse page = HttpRequest(port, "GET", "/contact.php");
    const SHtmlForm shown = ParseForm(page.Text());
    ASSERT_TRUE(shown.found) << page.Text().left(2000).toStdString();
    ASSERT_TRUE(shown.Find(QStringLiteral("name")) && shown.Find(QStringLiteral("comments")));
    const QList<QPair<QString, QString>> fields =
        FilledFields(shown, {{QStringLiteral("name"), QStringLiteral("Anna")}});
    const SHttpResponse done = HttpRequest(
        port, "POST", "/contact.php",
        {{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}}, FormBody(fields));
    EXPECT_EQ(done.status, 200);
    EXPECT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(mails)) << ReadBytes(mails).toStdString();

    // The next preview stops the server of this one; so does the control's end.
    ASSERT_EQ(preview->ShowPreview(), 1);
    const quint16 next = quint16(QUrl(preview->GetServedAddress()).port());
    EXPECT_FALSE(Answers(port));
    EXPECT_TRUE(Answers(next));
    preview.reset();
    EXPECT_FALSE(Answers(next));
}

// At start, the preview folders that programs which ended abnormally left
// are removed: one without a lock, one whose lock names a process that has
// ended. A folder a live preview uses stays.
TEST_F(PreviewTest, StaleFoldersAreRemovedAndLiveOnesKept)
{
    CPreviewControl live(nullptr);
    ASSERT_EQ(live.Init(), 1);
    QString base;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("Preview"), base));
    const QStringList before = QDir(base).entryList({QStringLiteral("prev-*")}, QDir::Dirs);
    ASSERT_EQ(before.size(), 1);
    const QString liveFolder = base + u'/' + before.first();

    ASSERT_TRUE(WriteBytes(base + QStringLiteral("/prev-unlocked/form/contact.php"), "<?php"));
    // The lock of a process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    ASSERT_TRUE(WriteBytes(base + QStringLiteral("/prev-crashed/in-use.lock"),
                           QByteArray::number(endedPid) + "\nBrevantoForms\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n"));
    ASSERT_TRUE(WriteBytes(base + QStringLiteral("/prev-crashed/form/contact.html"), "<p>"));
    // Not a preview folder.
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/kept")));

    EXPECT_EQ(CPreviewControl::RemoveStaleFolders(), 2);
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("kept"), before.first()}));
    EXPECT_TRUE(QFileInfo::exists(liveFolder + QStringLiteral("/in-use.lock")));
    QDir(base + QStringLiteral("/kept")).removeRecursively();
}

namespace {
// Where the child run of ChildServesUntilKilled writes its server's port.
constexpr const char* kChildPortFileVariable = "BVN_PREVIEW_CHILD_PORT_FILE";

// The processes whose command line holds every one of words.
QList<qint64> ProcessesWith(const QList<QByteArray>& words)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = file.readAll().split('\0');
        if (std::all_of(words.begin(), words.end(),
                        [&](const QByteArray& word) { return arguments.contains(word); }))
            found.append(pid);
    }
    return found;
}
} // namespace

// Run only as the child of the next test: serves a preview, tells its port
// and waits to be killed.
TEST_F(PreviewTest, DISABLED_ChildServesUntilKilled)
{
    const QString portFile = qEnvironmentVariable(kChildPortFileVariable);
    ASSERT_FALSE(portFile.isEmpty());
    std::unique_ptr<CFormData> form = sitetest::BuildContactForm(QStringLiteral("contact"), false, true);
    CPreviewControl preview(form.get());
    ASSERT_EQ(preview.Init(), 1);
    ASSERT_EQ(preview.ShowPreview(), 1) << preview.GetErrors().toStdString();
    ASSERT_TRUE(WriteBytes(portFile, QByteArray::number(QUrl(preview.GetServedAddress()).port())));
    for (;;)
        QThread::sleep(1);
}

// The program that started the preview's server is killed: the server ends
// with it instead of keeping its port.
TEST_F(PreviewTest, TheServerEndsWhenTheProgramThatStartedItIsKilled)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString portFile = work.filePath(QStringLiteral("port"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildPortFileVariable), portFile);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PreviewTest.DISABLED_ChildServesUntilKilled")});
    ASSERT_TRUE(child.waitForStarted(10000));
    for (int waited = 0; waited < 1200 && !QFileInfo::exists(portFile); ++waited)
        ASSERT_FALSE(child.waitForFinished(100)) << child.readAll().toStdString();
    ASSERT_TRUE(QFileInfo::exists(portFile)) << child.readAll().toStdString();
    QThread::msleep(100); // the whole number written
    const quint16 port = quint16(ReadBytes(portFile).toUInt());
    ASSERT_GT(port, 0);
    const QList<QByteArray> serverWords = {"-S", "127.0.0.1:" + QByteArray::number(port)};
    ASSERT_EQ(ProcessesWith(serverWords).size(), 1);
    ASSERT_TRUE(Answers(port));

    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    for (int waited = 0; waited < 50 && !ProcessesWith(serverWords).isEmpty(); ++waited)
        QThread::msleep(100);
    const QList<qint64> left = ProcessesWith(serverWords);
    EXPECT_TRUE(left.isEmpty()) << "php -S outlived the program that started it";
    EXPECT_FALSE(Answers(port));
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL);
}

TEST_F(PreviewTest, WithoutPhpTheUserIsToldSo)
{
    QTemporaryDir empty;
    const CEnvironmentScope path("PATH", QFile::encodeName(empty.path()));
    std::unique_ptr<CFormData> form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    CPreviewControl preview(form.get());
    ASSERT_EQ(preview.Init(), 1);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(preview.ShowPreview(), 0);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, QString::fromUtf8(CPreviewControl::kNoPhpText));
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
}

} // namespace
