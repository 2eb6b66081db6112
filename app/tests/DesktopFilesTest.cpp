// The install step's desktop files, as the desktop reads them: the entry
// passes desktop-file-validate, and after update-mime-database Qt's MIME
// database (in a process of its own, over the installed folder alone) knows
// the designer's three file types.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// One finished run of an outside tool. The status stays -1 unless the program ended by itself, so
// expecting 0 also fails for a tool that is not installed, crashes or hangs.
struct SRun
{
    int status = -1;
    QString output;
};

SRun RunTool(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = {})
{
    QProcess process;
    // Error output joins normal output, so a failed expectation prints the tool's own complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty environment means the tool inherits the test's; the MIME probe alone gets one of
    // its own.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    SRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.output = QString::fromUtf8(process.readAll());
    return run;
}
} // namespace

TEST(DesktopFiles, InstalledUnderAPrefixTheEntryIsValidAndTheFileTypesAreKnown)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const SRun install = RunTool(BVN_CMAKE_COMMAND, {"--install", BVN_BINARY_DIR, "--prefix", prefix.path(),
                                                     "--component", "desktop"});
    ASSERT_EQ(install.status, 0) << install.output.toStdString();
    const QString share = prefix.filePath("share");
    const QString entry = share + "/applications/brevanto-forms.desktop";
    EXPECT_TRUE(QFile::exists(share + "/icons/hicolor/scalable/apps/brevanto-forms.svg"));

    const SRun validate = RunTool("desktop-file-validate", {entry});
    EXPECT_EQ(validate.status, 0) << validate.output.toStdString();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression("\nExec=\"[^\"]*/BrevantoForms\" %f\n")));
    EXPECT_TRUE(text.contains(
        "\nMimeType=application/x-brevanto-forms-project;application/x-brevanto-forms-template;\n"));

    // Must come before the probe: it builds the database files in the installed mime folder from
    // the installed package descriptions.
    const SRun update = RunTool("update-mime-database", {share + "/mime"});
    ASSERT_EQ(update.status, 0) << update.output.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables are needed. The first limits the lookup to the installed share folder, the
    // second names a folder nobody makes, so file types of the user or the system cannot make the
    // test pass.
    environment.insert("XDG_DATA_DIRS", share);
    environment.insert("XDG_DATA_HOME", prefix.filePath("nothing"));
    // The upper-case name checks that the ending matches in either case. The probe prints one type
    // per name, in the order given.
    const SRun probe = RunTool(BVN_MIME_PROBE, {"a.zqt", "B.FTPL", "c.zqsl"}, environment);
    ASSERT_EQ(probe.status, 0) << probe.output.toStdString();
    EXPECT_EQ(probe.output.toStdString(), "application/x-brevanto-forms-project\n"
                                          "application/x-brevanto-forms-template\n"
                                          "application/x-brevanto-forms-style\n");
}
