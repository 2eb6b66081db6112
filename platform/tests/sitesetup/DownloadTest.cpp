// Downloads of an installed form's data files, attachments and log from the
// real form processor under PHP's built-in server, and from a stand-in whose
// list names files it must not.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "Downloaders.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "SingleScriptInstaller.h"
#include "SiteTestSupport.h"
#include "StringArrayEx.h"
#include "filetestutils.h"

namespace {

using sitetest::CInstalledFormTest;
using sitetest::CRecordingReporter;

// The names of the rows of the data files, in the order of the list, the
// heading row of each file skipped.
QStringList RowNames(const QStringList& files)
{
    QStringList names;
    for (const QString& path : files) {
        const QByteArray bytes = ReadBytes(path);
        const QString text =
            bytes.startsWith("\xFF\xFE")
                ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                     (bytes.size() - 2) / 2)
                : QString::fromUtf8(bytes);
        const QList<QStringList> rows = e2e::ParseCsv(text);
        for (qsizetype i = 1; i < rows.size(); ++i)
            names.append(rows[i].value(0));
    }
    return names;
}

QByteArray Utf16WithMark(const QByteArray& utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(QString::fromUtf8(utf8)));
}

QStringList FilesBelow(const QString& folder)
{
    QStringList found;
    QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            found += FilesBelow(entry.filePath());
        else
            found.append(entry.filePath());
    }
    return found;
}

class SubmissionDownloadTest : public CInstalledFormTest
{
protected:
    void SetUp() override
    {
        CInstalledFormTest::SetUp();
        m_downloads = m_dir.filePath(QStringLiteral("downloads"));
    }

    void InstallContactForm()
    {
        m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
        ASSERT_NO_FATAL_FAILURE(Install(m_form.get()));
    }

    std::string Why(const CSubmissionDownloader& downloader, CRecordingReporter& reporter)
    {
        return (downloader.GetError() + u'\n' + downloader.GetErrorDetails() + u'\n' + reporter.GetErrorLog())
                   .toStdString() +
               m_server->Log();
    }

    QString m_downloads;
};

TEST_F(SubmissionDownloadTest, DataFileArrivesByteForByteAsUtf8OrUtf16AndTruncateRemovesIt)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna Müller"), QStringLiteral("Grüße, \"quoted\"")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ben"), QStringLiteral("=1+1")));
    const QByteArray onServer = ReadBytes(DataFile());
    ASSERT_TRUE(onServer.contains("Grüße"));

    CRecordingReporter reporter;
    CDataFilesDownloader plain(FormURL(), m_form.get(), &reporter, nullptr);
    plain.SetSubmissionProgressReporter(&reporter);
    CStringArrayEx files;
    ASSERT_TRUE(plain.DownloadDataFiles(m_downloads, files)) << Why(plain, reporter);
    ASSERT_EQ(files, QStringList{m_downloads + QStringLiteral("/contact.csv")});
    EXPECT_EQ(ReadBytes(files[0]), onServer);
    EXPECT_GT(reporter.progressCalls, 0);
    EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.GetErrorLog().toStdString();
    EXPECT_TRUE(QFileInfo::exists(DataFile()));

    CDataFilesDownloader unicode(FormURL(), m_form.get(), &reporter, nullptr);
    unicode.SetOptions(true, true, true, false);
    const QString second = m_dir.filePath(QStringLiteral("unicode"));
    ASSERT_TRUE(unicode.DownloadDataFiles(second, files)) << Why(unicode, reporter);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(ReadBytes(files[0]), Utf16WithMark(onServer));
    EXPECT_FALSE(QFileInfo::exists(DataFile())) << "truncate leaves the data file on the server";
}

TEST_F(SubmissionDownloadTest, LocalCopiesStayWithoutReplaceOrWhenUpToDate)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    const QByteArray onServer = ReadBytes(DataFile());
    const QString local = m_downloads + QStringLiteral("/contact.csv");
    ASSERT_TRUE(WriteBytes(local, "edited here\n"));
    CStringArrayEx files;

    CDataFilesDownloader keep(FormURL(), m_form.get(), nullptr, nullptr);
    keep.SetOptions(false, false, false, false);
    ASSERT_TRUE(keep.DownloadDataFiles(m_downloads, files)) << keep.GetError().toStdString();
    EXPECT_EQ(ReadBytes(local), "edited here\n");
    EXPECT_EQ(files, QStringList{local});

    CDataFilesDownloader replace(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_TRUE(replace.DownloadDataFiles(m_downloads, files)) << replace.GetError().toStdString();
    ASSERT_EQ(ReadBytes(local), onServer);
    // The copy takes the server's time, so an optimised download knows it.
    const QDateTime listed =
        QDateTime::fromSecsSinceEpoch(QFileInfo(DataFile()).lastModified().toSecsSinceEpoch());
    EXPECT_EQ(QFileInfo(local).lastModified(), listed);

    // A copy of the listed size and time is not fetched again when optimised.
    const QByteArray sameSize(onServer.size(), 'x');
    ASSERT_TRUE(WriteBytes(local, sameSize));
    QFile touched(local);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(listed, QFileDevice::FileModificationTime));
    touched.close();
    CDataFilesDownloader optimised(FormURL(), m_form.get(), nullptr, nullptr);
    optimised.SetOptimizeDownloads(true);
    ASSERT_TRUE(optimised.DownloadDataFiles(m_downloads, files)) << optimised.GetError().toStdString();
    EXPECT_EQ(ReadBytes(local), sameSize);
    ASSERT_TRUE(replace.DownloadDataFiles(m_downloads, files));
    EXPECT_EQ(ReadBytes(local), onServer);
}

// With "Truncate" every download takes the server's rows away: the local
// folder is then the only place that has them. Downloads that follow, with
// or without "Truncate", never replace a local file whose rows exist nowhere
// else, and the list the data viewer shows holds every row once, oldest
// first.
TEST_F(SubmissionDownloadTest, RowsTakenFromTheServerStayInTheLocalFolder)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    const QString local = m_downloads + QStringLiteral("/contact.csv");
    CStringArrayEx files;
    auto download = [&](bool truncate) {
        CRecordingReporter reporter;
        CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
        downloader.SetOptions(false, true, truncate, false);
        EXPECT_TRUE(downloader.DownloadDataFiles(m_downloads, files)) << Why(downloader, reporter);
        EXPECT_EQ(QFileInfo::exists(DataFile()), !truncate) << reporter.GetErrorLog().toStdString();
        return reporter.lines;
    };

    for (const char* name : {"Anna", "Ben", "Carl"})
        ASSERT_NO_FATAL_FAILURE(Submit(QString::fromLatin1(name), QStringLiteral("first round")));
    download(true);
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl"}));

    // Nothing new on the server: the viewer still shows the rows.
    download(true);
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl"}));

    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Dora"), QStringLiteral("second round")));
    const QStringList told = download(true);
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl", "Dora"}));
    EXPECT_TRUE(
        told.contains(QStringLiteral("Kept the earlier contact.csv as contact-kept-1.csv: its rows are no "
                                     "longer on the server.")))
        << told.join(u'\n').toStdString();
    EXPECT_EQ(files, (QStringList{m_downloads + QStringLiteral("/contact-kept-1.csv"), local}));

    // Without "Truncate" again: the server's file grows and replaces its
    // copy, which is a part of it; the earlier one is kept.
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Emil"), QStringLiteral("third round")));
    download(false);
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Fred"), QStringLiteral("third round")));
    download(false);
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl", "Dora", "Emil", "Fred"}));
    EXPECT_EQ(ReadBytes(local), ReadBytes(DataFile()));
    EXPECT_EQ(QDir(m_downloads).entryList(QDir::Files),
              (QStringList{"contact-kept-1.csv", "contact-kept-2.csv", "contact.csv"}));
}

// The server began its file again after a backup, which holds the earlier
// rows: the local copy of the file is replaced, and no row is shown twice.
TEST_F(SubmissionDownloadTest, ACopyWhoseRowsABackupHoldsIsReplaced)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    CStringArrayEx files;
    CDataFilesDownloader first(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_TRUE(first.DownloadDataFiles(m_downloads, files)) << first.GetError().toStdString();
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ben"), QStringLiteral("second")));
    // The backup as the processor makes it at its size limit.
    const QString backup = DataFolder() + QStringLiteral("/contact-2026-01-02-030405.csv");
    ASSERT_TRUE(QFile::rename(DataFile(), backup));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Carl"), QStringLiteral("third")));
    QFile older(backup);
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    older.close();

    CDataFilesDownloader second(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_TRUE(second.DownloadDataFiles(m_downloads, files)) << second.GetError().toStdString();
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl"}));
    EXPECT_EQ(QDir(m_downloads).entryList(QDir::Files),
              (QStringList{"contact-2026-01-02-030405.csv", "contact.csv"}));
}

// The rows decide what is kept, not the bytes: a download in the other
// encoding ("2 byte Unicode" switched between two downloads) replaces the
// copy whose rows it holds, and a copy kept when the server began its file
// again between its listing and the download is not shown beside the
// backup that holds its rows.
TEST_F(SubmissionDownloadTest, EachRowShowsOnceWhateverTheEncodingOrTheCutOfTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    CStringArrayEx files;
    for (const auto& [name, unicode] : {std::pair{"Anna", false}, {"Ben", true}, {"Carl", false}}) {
        ASSERT_NO_FATAL_FAILURE(Submit(QString::fromLatin1(name), QStringLiteral("next")));
        CRecordingReporter reporter;
        CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
        downloader.SetOptions(unicode, true, false, false);
        ASSERT_TRUE(downloader.DownloadDataFiles(m_downloads, files)) << Why(downloader, reporter);
    }
    EXPECT_EQ(RowNames(files), (QStringList{"Anna", "Ben", "Carl"}));
    EXPECT_EQ(QDir(m_downloads).entryList(QDir::Files), QStringList{"contact.csv"});

    // The server made a backup of Anna to Dora and began again with Emil
    // after the copy of Anna to Carl was listed: that copy was kept beside.
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Dora"), QStringLiteral("next")));
    ASSERT_TRUE(QFile::rename(DataFile(), DataFolder() + QStringLiteral("/contact-2026-01-02-030405.csv")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Emil"), QStringLiteral("after the backup")));
    ASSERT_TRUE(QFile::rename(m_downloads + QStringLiteral("/contact.csv"),
                              m_downloads + QStringLiteral("/contact-kept-1.csv")));
    CDataFilesDownloader downloader(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_TRUE(downloader.DownloadDataFiles(m_downloads, files)) << downloader.GetError().toStdString();
    QStringList names = RowNames(files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Anna", "Ben", "Carl", "Dora", "Emil"}));
    EXPECT_TRUE(QFileInfo::exists(m_downloads + QStringLiteral("/contact-kept-1.csv")))
        << "a copy not shown stays on disk";
}

// Identical submissions (a form that keeps only its fields) are rows of
// their own: all three show, whether a backup holds two of them beside the
// server's new file, or a truncating download took the first into another
// folder before the same row came again. Copies of one server file that two
// downloads made still show once.
TEST_F(SubmissionDownloadTest, IdenticalSubmissionsInTwoDownloadsAllShow)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    const auto download = [&](const QString& folder, bool truncate, const QStringList& others) {
        CRecordingReporter reporter;
        CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
        downloader.SetOptions(false, true, truncate, false);
        downloader.SetOtherFolders(others);
        CStringArrayEx files;
        EXPECT_TRUE(downloader.DownloadDataFiles(folder, files)) << Why(downloader, reporter);
        return QStringList(files);
    };
    const auto subscribe = [&] { Submit(QStringLiteral("reader@example.com"), QStringLiteral("yes")); };

    // The server backs its file up after two identical rows and begins again
    // with a third.
    ASSERT_NO_FATAL_FAILURE(subscribe());
    ASSERT_NO_FATAL_FAILURE(subscribe());
    download(m_downloads, false, {});
    const QString backup = DataFolder() + QStringLiteral("/contact-2026-01-02-030405.csv");
    ASSERT_TRUE(QFile::rename(DataFile(), backup));
    QFile older(backup);
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    older.close();
    ASSERT_NO_FATAL_FAILURE(subscribe());
    EXPECT_EQ(RowNames(download(m_downloads, false, {})).size(), 3);

    // A truncating download takes the rows into another folder; the same
    // row comes again and the viewer's folder gets it.
    const QString taken = m_dir.filePath(QStringLiteral("taken"));
    EXPECT_EQ(RowNames(download(taken, true, {})).size(), 3);
    ASSERT_FALSE(QFileInfo::exists(DataFile()));
    // The rows the viewer's folder had before are the taken ones.
    EXPECT_EQ(RowNames(download(m_downloads, false, {taken})).size(), 3);
    ASSERT_NO_FATAL_FAILURE(subscribe());
    // A minute later than the taken copy, whatever second the test runs in.
    QFile again(DataFile());
    ASSERT_TRUE(again.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        again.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    again.close();
    EXPECT_EQ(RowNames(download(m_downloads, false, {taken})).size(), 4);
}

// A disk that cannot take the copy (here a file-size limit below the data
// file's size): the download fails and says why, the server keeps its file,
// and an earlier local copy stays as it was.
TEST_F(SubmissionDownloadTest, ACopyThatDoesNotReachTheDiskWholeRemovesNothing)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QString(3000, u'x')));
    const QByteArray onServer = ReadBytes(DataFile());
    const QString local = m_downloads + QStringLiteral("/contact.csv");
    ASSERT_TRUE(WriteBytes(local, "name,comments\r\n"));

    rlimit fileSize{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
    const rlimit small{1024, fileSize.rlim_max};
    CRecordingReporter reporter;
    CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
    downloader.SetOptions(false, true, true, false);
    CStringArrayEx files;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool downloaded = downloader.DownloadDataFiles(m_downloads, files);
    setrlimit(RLIMIT_FSIZE, &fileSize);

    EXPECT_FALSE(downloaded) << reporter.GetErrorLog().toStdString();
    EXPECT_TRUE(downloader.GetError().startsWith(QStringLiteral("Could not write the file ") + local))
        << downloader.GetError().toStdString();
    EXPECT_FALSE(reporter.lines.contains(QStringLiteral("Downloaded contact.csv")));
    EXPECT_FALSE(reporter.lines.join(u'\n').contains(QStringLiteral("Removed")))
        << reporter.GetErrorLog().toStdString();
    EXPECT_EQ(ReadBytes(DataFile()), onServer);
    EXPECT_EQ(ReadBytes(local), "name,comments\r\n");
    EXPECT_EQ(QDir(m_downloads).entryList(QDir::Files | QDir::Hidden), QStringList{"contact.csv"});
}

// Without options the attachments come exactly when the form has a file
// upload field. The processor lists what its upload folder holds.
TEST_F(SubmissionDownloadTest, AttachmentsComeByDefaultForFormsWithAnUploadField)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("with a photo")));
    const QByteArray photo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, '\x07');
    const QString stored = QStringLiteral("0123456789abcdef_photo.png");
    ASSERT_TRUE(WriteBytes(DataFolder() + QStringLiteral("/uploads/") + stored, photo));
    CStringArrayEx files;

    CDataFilesDownloader without(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_TRUE(without.DownloadDataFiles(m_downloads, files)) << without.GetError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(without.GetAttachmentsFolder()));

    genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162);
    ASSERT_TRUE(m_form->IsFileUploadPresent());
    CDataFilesDownloader with(FormURL(), m_form.get(), nullptr, nullptr);
    const QString other = m_dir.filePath(QStringLiteral("with"));
    ASSERT_TRUE(with.DownloadDataFiles(other, files)) << with.GetError().toStdString();
    EXPECT_EQ(with.GetAttachmentsFolder(), other + QStringLiteral("/attachments"));
    EXPECT_EQ(ReadBytes(with.GetAttachmentsFolder() + u'/' + stored), photo);
}

TEST_F(SubmissionDownloadTest, CancelLeavesNoPartialFile)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    // A data file large enough to arrive in many pieces.
    QByteArray rows;
    for (int i = 0; i < 60000; ++i)
        rows += "\"Row " + QByteArray::number(i) + "\",\"a comment that fills the line up a bit\"\r\n";
    ASSERT_TRUE(WriteBytes(DataFile(), ReadBytes(DataFile()) + rows));

    CRecordingReporter reporter;
    reporter.onProgress = [](quint32, quint32 done) { return done > 0; };
    CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
    downloader.SetSubmissionProgressReporter(&reporter);
    CStringArrayEx files;
    EXPECT_FALSE(downloader.DownloadDataFiles(m_downloads, files));
    EXPECT_TRUE(downloader.GetError().contains(QStringLiteral("cancelled"))) << Why(downloader, reporter);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(FilesBelow(m_downloads), QStringList());
    EXPECT_TRUE(QFileInfo::exists(DataFile()));
}

// After the form's key changed (the form was generated anew and not
// uploaded), the installed processor refuses the designer's requests.
TEST_F(SubmissionDownloadTest, ChangedFormKeyIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    const QString script = m_out + QStringLiteral("/contact.php");
    QString text = QString::fromUtf8(ReadBytes(script));
    const QRegularExpression key(QStringLiteral("setFormKey\\('[^']*'\\)"));
    ASSERT_TRUE(key.match(text).hasMatch());
    text.replace(key, QStringLiteral("setFormKey('another key')"));
    ASSERT_TRUE(WriteBytes(script, text.toUtf8()));

    CSingleScriptInstaller installer(m_form.get());
    EXPECT_EQ(installer.PingInstallForm(&m_record), 0);
    EXPECT_TRUE(installer.GetError().contains(QStringLiteral("key"))) << installer.GetError().toStdString();

    CRecordingReporter reporter;
    CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, &installer);
    CStringArrayEx files;
    EXPECT_FALSE(downloader.DownloadDataFiles(m_downloads, files));
    EXPECT_TRUE(downloader.GetError().contains(QStringLiteral("refused"))) << Why(downloader, reporter);
    EXPECT_TRUE(downloader.GetErrorDetails().contains(QStringLiteral("403")));
    EXPECT_FALSE(reporter.errors.isEmpty());

    CLogFileDownloader log(FormURL(), m_form.get(), nullptr, &installer);
    QString path;
    EXPECT_FALSE(log.DownloadLogFile(m_downloads, path));
    EXPECT_FALSE(log.GetError().isEmpty());
    EXPECT_TRUE(path.isEmpty());
}

// The processor cannot write its record of the designer's requests (a
// folder stands where it keeps it): the download is refused, and the
// designer tells why and what to do, not that the form's key is unknown.
TEST_F(SubmissionDownloadTest, RefusalForTheRecordOfRequestsSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ann"), QStringLiteral("Hello")));
    const QString record = QFileInfo(DataFile()).absolutePath() + QStringLiteral("/used-designer-requests.txt");
    QFile::remove(record);
    ASSERT_TRUE(QDir().mkpath(record));

    CRecordingReporter reporter;
    CDataFilesDownloader downloader(FormURL(), m_form.get(), &reporter, nullptr);
    CStringArrayEx files;
    EXPECT_FALSE(downloader.DownloadDataFiles(m_downloads, files));
    EXPECT_TRUE(downloader.GetError().contains(
        QStringLiteral("the form refused the request: The server cannot write its record of the designer's requests")))
        << Why(downloader, reporter);
    EXPECT_FALSE(downloader.GetError().contains(QStringLiteral("key"))) << Why(downloader, reporter);
    EXPECT_EQ(FilesBelow(m_downloads), QStringList());
}

// The log: a sender that is no address makes the processor log each mail
// it could not send, and logging is on.
TEST_F(SubmissionDownloadTest, LogFileArrivesWhole)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, true);
    ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), QStringLiteral("forms at example")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("logged")));
    const QString onServer = DataFolder() + QStringLiteral("/contact-log.txt");
    ASSERT_TRUE(QFileInfo::exists(onServer)) << m_server->Log();
    CLogFileDownloader log(FormURL(), m_form.get(), nullptr, nullptr);
    QString path;
    ASSERT_TRUE(log.DownloadLogFile(m_downloads, path)) << log.GetError().toStdString();
    EXPECT_EQ(path, m_downloads + QStringLiteral("/contact-log.txt"));
    EXPECT_EQ(ReadBytes(path), ReadBytes(onServer));
    // With logging on, the submission and each of its steps are in it.
    EXPECT_TRUE(ReadBytes(path).contains("[info] Submission saved to the data file contact.csv\n"))
        << ReadBytes(path).toStdString();
}

// An answer shorter than the file's listed size (a file cut while it was
// sent, by a server that reads it without the writers' lock) is never taken
// for the file: the download fails, the local copy stays, and nothing is
// removed from the server.
TEST_F(SubmissionDownloadTest, AnAnswerShorterThanTheListedFileIsRefused)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    const QByteArray script =
        "<?php\n"
        "$command = $_GET['bvn_app_command'] ?? '';\n"
        "if ($command === 'list') {\n"
        "    header('Content-Type: application/json');\n"
        "    echo json_encode(['form' => 'contact', 'data' => [['name' => 'contact.csv', "
        "'size' => 400, 'time' => 1700000000]], 'uploads' => [], 'log' => null]);\n"
        "} elseif ($command === 'get') {\n"
        "    header('Content-Type: text/csv');\n"
        "    echo $_GET['bvn_name'] === 'contact.csv' ? '' : 'x';\n"
        "} else {\n"
        "    file_put_contents(__DIR__ . '/truncated', 'yes');\n"
        "    header('Content-Type: application/json');\n"
        "    echo json_encode(['removed' => [], 'kept' => []]);\n"
        "}\n"
        "return true;\n";
    const QString stubFolder = m_dir.filePath(QStringLiteral("stub"));
    sitetest::CStubServer stub(stubFolder, script);
    const QString error = stub.Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString local = m_downloads + QStringLiteral("/contact.csv");
    ASSERT_TRUE(WriteBytes(local, "name\r\nAnna\r\n"));

    for (const bool unicode : {false, true}) {
        CRecordingReporter reporter;
        CDataFilesDownloader downloader(stub.Url(QStringLiteral("contact.php")), m_form.get(), &reporter,
                                        nullptr);
        downloader.SetOptions(unicode, true, true, false);
        CStringArrayEx files;
        EXPECT_FALSE(downloader.DownloadDataFiles(m_downloads, files))
            << reporter.GetErrorLog().toStdString();
        EXPECT_EQ(
            downloader.GetError(),
            QStringLiteral("Could not download contact.csv: the server sent 0 of its 400 bytes (the file "
                           "changed on the server while it was sent). Nothing was changed; please download "
                           "again."));
        EXPECT_EQ(ReadBytes(local), "name\r\nAnna\r\n");
        EXPECT_FALSE(QFileInfo::exists(stubFolder + QStringLiteral("/truncated")));
    }
}

// A server's list may name files with paths or line feeds: none of them is
// written, each is reported, and the plain names still arrive.
TEST_F(SubmissionDownloadTest, NamesThatAreNoPlainFileNamesAreSkippedAndReported)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    const QString absolute = m_dir.filePath(QStringLiteral("absolute.csv"));
    const QByteArray script =
        "<?php\n"
        "$command = $_GET['bvn_app_command'] ?? '';\n"
        "$file = function ($name) { return ['name' => $name, 'size' => 4, 'time' => 1700000000]; };\n"
        "if ($command === 'list') {\n"
        "    header('Content-Type: application/json');\n"
        "    echo json_encode(['form' => 'contact', 'data' => [$file('../escape.csv'), $file('" +
        absolute.toUtf8() +
        "'),\n"
        "        $file(\"line\\nfeed.csv\"), $file('good.csv')], 'uploads' => [$file('..'), "
        "$file('sub/x.png')],\n"
        "        'log' => null]);\n"
        "} elseif ($command === 'get') {\n"
        "    header('Content-Type: text/csv');\n"
        "    echo \"a,b\\n\";\n"
        "} else {\n"
        "    http_response_code(404);\n"
        "}\n"
        "return true;\n";
    sitetest::CStubServer stub(m_dir.filePath(QStringLiteral("stub")), script);
    const QString error = stub.Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const QString folder = m_downloads + QStringLiteral("/inner");
    CRecordingReporter reporter;
    CDataFilesDownloader downloader(stub.Url(QStringLiteral("contact.php")), m_form.get(), &reporter,
                                    nullptr);
    downloader.SetOptions(false, true, false, true);
    CStringArrayEx files;
    ASSERT_TRUE(downloader.DownloadDataFiles(folder, files)) << Why(downloader, reporter);
    EXPECT_EQ(files, QStringList{folder + QStringLiteral("/good.csv")});
    EXPECT_EQ(FilesBelow(m_downloads), QStringList{folder + QStringLiteral("/good.csv")});
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_FALSE(QFileInfo::exists(downloader.GetAttachmentsFolder())); // nothing to put there
    ASSERT_EQ(reporter.errors.size(), 5) << reporter.GetErrorLog().toStdString();
    EXPECT_TRUE(reporter.errors[0].contains(QStringLiteral("../escape.csv")));
    EXPECT_TRUE(reporter.errors[1].contains(absolute));
    EXPECT_TRUE(reporter.errors[2].contains(QStringLiteral("line\\x0afeed.csv")));
    EXPECT_TRUE(reporter.errors[4].contains(QStringLiteral("sub/x.png")));
}

} // namespace
