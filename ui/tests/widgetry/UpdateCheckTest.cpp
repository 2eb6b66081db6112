// The new-version check against a real HTTP server on 127.0.0.1, and the
// new-version dialog.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <mutex>

#include "BVNConfigSettings.h"
#include "DlgNewUpdate.h"
#include "RecordingPrompts.h"
#include "UpdateCheck.h"
#include "WebPictureIds.h"
#include "WebTestServer.h"
#include "WidgetPictures.h"

namespace {
const QString kUpdateInfoURL = QStringLiteral("https://maker.example.org/forms/new-version.html");

// The program's own version with its number at index changed by delta.
QString OwnVersionWith(int index, int delta)
{
    QStringList parts = CBVNConfigSettings::GetProgramVersion().split(u'.');
    parts[index] = QString::number(parts[index].toInt() + delta);
    return parts.join(u'.');
}

// Answers the version address with the reply of the moment.
class CVersionServer
{
public:
    CVersionServer()
        : m_server([this](const SWebTestRequest& request) {
              // The handler runs on the server's thread while the test changes m_reply from its
              // own, so both sides take the lock.
              const std::lock_guard<std::mutex> lock(m_mutex);
              // A prefix is compared because the check appends "?curver=" and the own version to
              // the address.
              if (!request.target.startsWith("/version.txt"))
                  return CWebTestServer::Answer(404, "Not Found", "no such page");
              return CWebTestServer::Answer(200, "OK", m_reply);
          })
    {
    }
    void SetReply(const QByteArray& reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_reply = reply;
    }
    CWebTestServer& Server() { return m_server; }

private:
    std::mutex m_mutex;
    QByteArray m_reply;
    // Declared last on purpose of order: it is built after the mutex and the reply that its
    // handler uses, and destroyed first, which joins the thread before they go.
    CWebTestServer m_server;
};

// Points the temporary folder at a folder of the test's own while it lives,
// so what a check leaves behind can be seen.
class CUpdateTempFolder
{
public:
    // m_dir is declared before m_saved and is therefore created while TMPDIR still has its old
    // value; the variable is redirected only in the body.
    CUpdateTempFolder() : m_saved(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(m_dir.path())); }
    ~CUpdateTempFolder() { qputenv("TMPDIR", m_saved); }
    QStringList Entries() const
    {
        // Hidden entries are listed too, so a leftover file whose name starts with a dot is
        // noticed.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// Exposes the comparison for own versions other than the program's.
class CTestableUpdateCheck : public CUpdateCheck
{
public:
    CTestableUpdateCheck() : CUpdateCheck(QString(), QString(), QString()) {}
    using CUpdateCheck::IsNewVersionAvailable;
};
} // namespace

TEST(UpdateCheck, ComparesTheRepliedVersionWithTheOwnNumberByNumber)
{
    const QString own = CBVNConfigSettings::GetProgramVersion();
    ASSERT_EQ(own.split(u'.').size(), 4);
    ASSERT_LT(own.split(u'.')[0].toInt(), 10);
    struct
    {
        QByteArray reply;
        bool newer;
    } cases[] = {
        {own.toUtf8(), false},
        {OwnVersionWith(0, 0).section(u'.', 0, 2).toUtf8(), false}, // three numbers
        {(own + ".1").toUtf8(), false},                             // five numbers
        {"new.version.is.here", false},
        {"", false},
        {"<html><body>Not here</body></html>", false},
        {OwnVersionWith(2, 1).toUtf8(), true},
        {OwnVersionWith(3, 1).toUtf8(), true},
        {OwnVersionWith(0, -1).toUtf8(), false},
        {"10.0.0.0", true}, // a text comparison would put it below a single-digit major
        {(OwnVersionWith(1, 1) + "\r\n").toUtf8(), true},
    };

    CVersionServer versions;
    CUpdateTempFolder temp;
    CUpdateCheck check(versions.Server().Url("/version.txt"), kUpdateInfoURL, "Brevanto Forms");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        versions.SetReply(c.reply);
        // Clears the previous case's prompts, so that the count of one below speaks for this case
        // alone.
        BvnTestPrompts().Reset();
        QString shownText;
        if (c.newer)
            BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
                // The text is copied out while the dialog is open; the checks on it run after
                // CheckForUpdates has returned.
                shownText = dialog->findChild<QLabel*>(QString::number(IDC_NEWUPDATE_TEXT))->text();
                dialog->accept();
            });
        else
            BvnTestPrompts().QueueButton(IDOK);

        EXPECT_EQ(check.CheckForUpdates(), c.newer);

        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        const SPromptRecord& shown = BvnTestPrompts().Last();
        if (c.newer) {
            EXPECT_EQ(shown.kind, EPromptKind::Dialog);
            EXPECT_EQ(shown.dialogName, QString::number(CDlgNewUpdate::IDD));
            // The link must carry the own version, not the one the server replied.
            EXPECT_TRUE(shownText.contains("<a href='" + kUpdateInfoURL + "?curver=" + own + "'>"))
                << shownText.toStdString();
        } else {
            EXPECT_EQ(shown.kind, EPromptKind::MessageBox);
            EXPECT_EQ(shown.messageBox.text, "Sorry; No new update available.");
            EXPECT_EQ(shown.messageBox.icon, EMessageIcon::Warning);
        }
        // Checked after each case, so neither a newer version nor an unusable reply may leave a
        // download behind.
        EXPECT_EQ(temp.Entries(), QStringList());
    }
    // Every request asked with the own version.
    const QList<SWebTestRequest> requests = versions.Server().Requests();
    // One request for each case: a check that asked twice, or not at all, would break the match.
    ASSERT_EQ(requests.size(), qsizetype(std::size(cases)));
    for (const SWebTestRequest& request : requests)
        EXPECT_EQ(request.target, "/version.txt?curver=" + own.toUtf8());

    CTestableUpdateCheck compare;
    // Parts compare as numbers: 10 is above 9, although "10" sorts before "9" as text.
    EXPECT_TRUE(compare.IsNewVersionAvailable("10.0.0.0", "9.9.9.9"));
    EXPECT_FALSE(compare.IsNewVersionAvailable("9.9.9.9", "10.0.0.0"));
    // Blanks around a number do not spoil it. The first parts are equal and 1 against 0 decides,
    // so the larger 9s further on no longer count.
    EXPECT_TRUE(compare.IsNewVersionAvailable(" 4. 1.0.0", "4.0.9.9"));
    EXPECT_FALSE(compare.IsNewVersionAvailable("4.1.0.0", "4.1"));
}

TEST(UpdateCheck, AServerThatIsDownOrAnswersAnErrorTellsTheUserAndLeavesNoFile)
{
    CVersionServer versions;
    CUpdateTempFolder temp;
    const QString missing = versions.Server().Url("/missing.txt");
    const QString version = versions.Server().Url("/version.txt");
    versions.Server().Stop();
    for (const QString& address : {missing, version}) {
        SCOPED_TRACE(address.toStdString());
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_FALSE(CUpdateCheck(address, kUpdateInfoURL, "Brevanto Forms").CheckForUpdates());
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        // A failed check has its own text and the Error icon, which sets it apart from the Warning
        // box for a reply without a newer version.
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Error checking for updates");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        EXPECT_EQ(temp.Entries(), QStringList());
    }
}

TEST(DlgNewUpdate, ShowsTheProductAndOpensTheInformationPageThroughTheOpener)
{
    // The dialog is given the finished address, query included, and must pass it on unchanged to
    // both the link and the opener.
    const QString address = kUpdateInfoURL + "?curver=4.0.0.0";
    CDlgNewUpdate dialog("Brevanto Forms", address);
    EXPECT_EQ(dialog.GetHtmlText(), "<b>A new version of Brevanto Forms is available !</b> \n\n<a href='" +
                                        address + "'>Click here for more information.</a>");
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "New version is available !");
        auto* text = shown->findChild<QLabel*>(QString::number(IDC_NEWUPDATE_TEXT));
        ASSERT_NE(text, nullptr);
        // The label may wrap the fragment in more markup, so it is searched for rather than
        // compared whole.
        EXPECT_TRUE(text->text().contains(dialog.GetHtmlText()));
        BvnSaveWidgetPicture(shown, "widgetry");

        // The user moves the mouse until it points at the link, and clicks.
        bool clicked = false;
        // Where the link lies depends on the font, so the label is scanned in steps of 4 across
        // and 2 down until the cursor turns into a hand. Both loops stop at the first hit, which
        // keeps it to a single click.
        for (int y = 0; y < text->height() && !clicked; y += 2) {
            for (int x = 0; x < text->width() && !clicked; x += 4) {
                QTest::mouseMove(text, QPoint(x, y));
                if (text->cursor().shape() == Qt::PointingHandCursor) {
                    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, y));
                    clicked = true;
                }
            }
        }
        EXPECT_TRUE(clicked);
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(BvnPrompts().RunModal(&dialog), QDialog::Accepted);
    // Exactly one address was opened: pressing OK afterwards must not open the page again.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl(address));
}
