/*
 * Checks how a form's preview is generated, packed and cleaned up. A CFormPreviewGen first picks a
 * free folder in Init(), and GeneratePreview() then produces the script and its side files there,
 * packs them into one archive and returns its path with a check value. The key and the archive
 * suffix come from application settings, which the fixture sets before each test and resets
 * afterwards. The last two tests go below that class: one runs the facade's preview directly, the
 * other the script writer alone, comparing its output byte for byte.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "PasswordCipher.h"
#include "PhpTestSupport.h"
#include "PreviewGenerator.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "Utils.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

const QString kKeySetting = QStringLiteral("PreviewCheckValueKey");
const QString kSuffixSetting = QStringLiteral("PreviewArchiveSuffix");
// Handed to the generator through the settings and used again by the test to decipher the check
// value, so both sides must use this constant.
const QString kKey = QStringLiteral("preview-test-key");

// Every entry of a ZIP archive, by name; false when it cannot be read.
bool ReadZip(const QString& path, QMap<QString, QByteArray>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    bool ok = true;
    // Stops at the first entry that cannot be read. The caller then gets false and must not rely
    // on the entries collected so far.
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t info;
        zip_file_t* file = nullptr;
        // The entry is opened only if its details could be read; on failure nothing is open, so
        // the loop can leave without closing a file.
        ok = zip_stat_index(archive, i, 0, &info) == 0 && (file = zip_fopen_index(archive, i, 0)) != nullptr;
        if (!ok)
            break;
        // Sized by the uncompressed length from the entry's details. A short read or an error
        // returns a different count and makes the whole result false.
        QByteArray data(static_cast<qsizetype>(info.size), '\0');
        ok = zip_fread(file, data.data(), info.size) == static_cast<zip_int64_t>(info.size);
        zip_fclose(file);
        entries.insert(QString::fromUtf8(info.name), data);
    }
    // Closes the archive without writing anything back, which suits a read-only open.
    zip_discard(archive);
    return ok;
}

// Owns the settings and the preview base folder for one test. The base lies in the per-user data
// folder, not in the temporary one, so it is removed both before and after a test.
class PreviewGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(ApplyRuntimeSettings()) << BVN_APP_SETTINGS_FILE;
        // Set after the runtime settings are applied, so that these values are the ones in force.
        BvnSetAppSettingValue(kKeySetting, kKey);
        BvnSetAppSettingValue(kSuffixSetting, QStringLiteral(".zip"));
        ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("Preview"), m_base));
        // A folder left from an earlier run would change the name that Init() picks and break the
        // exact paths the tests expect.
        QDir(m_base).removeRecursively();
    }

    void TearDown() override
    {
        QDir(m_base).removeRecursively();
        BvnResetSettings();
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_base;
};

TEST_F(PreviewGeneratorTest, InitTakesTheFirstFreePreviewFolder)
{
    auto form = genfixtures::BuildProcessingForm();
    {
        // The block ends before the next part so that the preview, which owns its folder, is gone
        // and the name "prev" is free to be created by hand.
        CFormPreviewGen preview(form.get(), 1);
        ASSERT_EQ(preview.Init(), 1);
        EXPECT_EQ(preview.GetTmpPreviewFolder(), m_base + QStringLiteral("/prev"));
    }
    ASSERT_TRUE(QDir().mkpath(m_base + QStringLiteral("/prev")));
    ASSERT_TRUE(QDir().mkpath(m_base + QStringLiteral("/prev1")));
    CFormPreviewGen preview(form.get(), 1);
    ASSERT_EQ(preview.Init(), 1);
    // With "prev" and "prev1" taken, the count goes on to the first name that does not exist,
    // "prev2".
    EXPECT_EQ(preview.GetTmpPreviewFolder(), m_base + QStringLiteral("/prev2"));
}

TEST_F(PreviewGeneratorTest, IsDataModifiedTellsWhetherTheDocumentChanged)
{
    auto form = genfixtures::BuildProcessingForm();
    CFormPreviewGen preview(form.get(), 1);
    EXPECT_EQ(preview.IsDataModified(), 0); // no snapshot before Init
    ASSERT_EQ(preview.Init(), 1);

    // The first question after Init() answers 1 even though nothing was edited, because there is
    // nothing yet to compare with. Asking also records the current state, which is why the same
    // question right after it answers 0.
    EXPECT_EQ(preview.IsDataModified(), 1);
    EXPECT_EQ(preview.IsDataModified(), 0);
    form->SetFormHeading(QStringLiteral("Order two T-shirts"));
    EXPECT_EQ(preview.IsDataModified(), 1);
    EXPECT_EQ(preview.IsDataModified(), 0);

    // A new Init forgets what it saw.
    ASSERT_EQ(preview.Init(), 1);
    EXPECT_EQ(preview.IsDataModified(), 1);
}

TEST_F(PreviewGeneratorTest, PreviewIsPackedIntoOneArchiveWithACheckValue)
{
    auto form = genfixtures::BuildProcessingForm();
    // Saving to a file brings the protected data folder with its files.
    form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
    CFormPreviewGen preview(form.get(), 1);
    ASSERT_EQ(preview.Init(), 1);
    const QString folder = preview.GetTmpPreviewFolder();

    QString page;
    QString check;
    ASSERT_NE(preview.GeneratePreview(page, check), 0) << preview.GetErrors().toStdString();
    EXPECT_EQ(preview.GetErrors(), QString());
    // The archive is named after the script, with the suffix setting appended to the full file
    // name.
    EXPECT_EQ(page, folder + QStringLiteral("/order.php.zip"));

    // Every produced file is in the archive under its link from the script,
    // and no loose file is left: the folder holds the archive alone.
    QMap<QString, QByteArray> entries;
    ASSERT_TRUE(ReadZip(page, entries));
    const QString script = folder + QStringLiteral("/order.php");
    QStringList expected;
    // The expected names are derived from the generator's own list of files. Folders in that list
    // are skipped, since the archive is expected to hold entries for files only.
    CGeneratedFileArray* files = preview.GetCodegenOutput()->GetGeneratedFileArray();
    for (int i = 0; i < files->GetSize(); ++i) {
        if (files->GetAt(i)->IsFolder)
            continue;
        QString link;
        // Turns the absolute path into the link as seen from the script, for example
        // "formdata/.htaccess" for a file in the data folder beside it.
        ASSERT_TRUE(CUtils::MakeRelativeURL(script, files->GetAt(i)->FilePath, link, false));
        expected << link;
    }
    expected.sort();
    QStringList names = entries.keys();
    names.sort();
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.contains(QStringLiteral("order.php")));
    EXPECT_TRUE(names.contains(QStringLiteral("formdata/.htaccess")));
    EXPECT_EQ(entries.value(QStringLiteral("formdata/index.html")),
              ReadBytes(QStringLiteral(BVN_RUNTIME_DIR "/security/index.html")));
    EXPECT_EQ(FilesUnder(folder), QStringList{QStringLiteral("order.php.zip")});

    // The script: content and configuration only, variables counted from
    // 1021 in the order the pieces were added.
    const QString text = QString::fromUtf8(entries.value(QStringLiteral("order.php")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?PHP\n\r\n$var1021='"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\n?>")));
    EXPECT_FALSE(text.contains(QStringLiteral("error_reporting")));
    EXPECT_TRUE(text.contains(QStringLiteral("new BVN_FormProcessor(")));
    // Multiline mode lets "^" match at each line start; without it only an assignment at the very
    // beginning of the script could be found.
    static const QRegularExpression assignment(QStringLiteral("^\\$var(\\d+)='"),
                                               QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = assignment.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    // At least two variables are required, or the loop below would say nothing about their order.
    // The first must be 1021, the second 1022, and so on without a gap.
    ASSERT_GE(numbers.size(), 2);
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], 1021 + i);
    // The PHP check needs a file on disk, so the script is written to the temporary folder, away
    // from the preview folder.
    const QString extracted = m_dir.filePath(QStringLiteral("order.php"));
    ASSERT_TRUE(WriteBytes(extracted, entries.value(QStringLiteral("order.php"))));
    ExpectPhpSyntaxOk(extracted);

    // The check value is the script's digest enciphered with the key.
    QString digest;
    // The digest covers the script's bytes as stored in the archive, not the archive file itself,
    // and is compared as lowercase hex.
    ASSERT_EQ(DecryptWithKey(check, kKey, digest), 1);
    EXPECT_EQ(digest, QString::fromLatin1(QCryptographicHash::hash(entries.value(QStringLiteral("order.php")),
                                                                   QCryptographicHash::Md5)
                                              .toHex()));
}

TEST_F(PreviewGeneratorTest, FailedGenerationGivesNoArchive)
{
    auto form = genfixtures::BuildProcessingForm();
    // Makes the code generation itself fail, so the preview never reaches a finished archive.
    form->SetFormName(QStringLiteral("9order")); // not a valid name
    CFormPreviewGen preview(form.get(), 1);
    ASSERT_EQ(preview.Init(), 1);

    QString page = QStringLiteral("unchanged");
    QString check;
    EXPECT_EQ(preview.GeneratePreview(page, check), 0);
    EXPECT_FALSE(preview.GetErrors().isEmpty());
    EXPECT_EQ(check, QString());
    // Files already produced before the failure must be gone as well; the check covers the whole
    // base folder, not just this preview's own.
    EXPECT_EQ(FilesUnder(m_base), QStringList());
}

TEST_F(PreviewGeneratorTest, MissingInstallationSettingsFailThePreview)
{
    for (const QString& setting : {kKeySetting, kSuffixSetting}) {
        SCOPED_TRACE(setting.toStdString());
        // Both settings are put back at the start of each round, so exactly one is missing and the
        // message can be matched to it.
        BvnSetAppSettingValue(kKeySetting, kKey);
        BvnSetAppSettingValue(kSuffixSetting, QStringLiteral(".zip"));
        BvnRemoveAppSettingValue(setting);
        auto form = genfixtures::BuildProcessingForm();
        CFormPreviewGen preview(form.get(), 1);
        // Init() succeeds without the setting; the lack of it is reported only by
        // GeneratePreview().
        ASSERT_EQ(preview.Init(), 1);

        QString page;
        QString check;
        EXPECT_EQ(preview.GeneratePreview(page, check), 0);
        EXPECT_TRUE(preview.GetErrors().contains(QStringLiteral("Setting not found: ") + setting))
            << preview.GetErrors().toStdString();
        EXPECT_FALSE(QFile::exists(preview.GetTmpPreviewFolder() + QStringLiteral("/order.php.zip")));
    }
}

TEST_F(PreviewGeneratorTest, OnlyAnOwnedPreviewFolderIsDeleted)
{
    auto form = genfixtures::BuildProcessingForm();
    QString owned;
    QString kept;
    QString page;
    QString check;
    {
        // The second argument decides the ownership: 1 deletes the folder with the object, 0
        // leaves it. Both objects live at the same time, so the second has to take another folder.
        CFormPreviewGen preview(form.get(), 1);
        ASSERT_EQ(preview.Init(), 1);
        ASSERT_NE(preview.GeneratePreview(page, check), 0) << preview.GetErrors().toStdString();
        owned = preview.GetTmpPreviewFolder();
        CFormPreviewGen other(form.get(), 0);
        ASSERT_EQ(other.Init(), 1);
        ASSERT_NE(other.GeneratePreview(page, check), 0) << other.GetErrors().toStdString();
        kept = other.GetTmpPreviewFolder();
        EXPECT_NE(kept, owned);
    }
    // Checked after the block because the deletion happens in the destructor. The folder that was
    // kept lies under the base folder and is removed by TearDown().
    EXPECT_FALSE(QFile::exists(owned));
    EXPECT_TRUE(QFile::exists(kept + QStringLiteral("/order.php.zip")));
}

// The facade's preview run: the code options are prepared for it and the
// output of the last generation stays the one that gets module errors.
TEST_F(PreviewGeneratorTest, FacadePreviewPreparesTheOptionsAndKeepsTheCurrentOutput)
{
    // The form has no server-side processing, so normal generation names its page contact.html,
    // while the preview must still produce a PHP script.
    auto form = genfixtures::BuildOnePageForm(); // no server-side processing
    CCodeGenFacade facade(form.get());
    CServerInstallSettings settings;
    const QString folder = m_dir.filePath(QStringLiteral("preview"));
    CCodegenOutput first;
    settings.SetOutputFolder(m_dir.filePath(QStringLiteral("out")));
    settings.GetCodegenOptions()->InitForm(form.get(), 0);
    // An ordinary generation has to come first, as it makes "first" the output that later module
    // errors go to.
    ASSERT_TRUE(facade.GenerateCode(&settings, &first)) << first.GetErrors().toStdString();
    // Empties what the first run filled in, so the folder and page name checked below can only
    // come from the preview's own preparation.
    settings.GetCodegenOptions()->ClearFormSpecificFields();

    CCodegenOutput output;
    ASSERT_TRUE(facade.GeneratePreview(folder, &settings, &output)) << output.GetErrors().toStdString();

    EXPECT_EQ(settings.GetCodegenOptions()->GetOutputFolder(), folder);
    EXPECT_EQ(settings.GetCodegenOptions()->GetFormPageFileName(), QStringLiteral("contact.html"));
    // The preview writer writes the processor's configuration all the same.
    EXPECT_EQ(output.GetFormPagePath(), folder + QStringLiteral("/contact.php"));
    const QString script = QString::fromUtf8(ReadBytes(output.GetFormPagePath()));
    EXPECT_TRUE(script.contains(QStringLiteral("new BVN_FormProcessor("))) << script.toStdString();
    // Added after the preview has finished. It must land in the first output and leave the
    // preview's output without errors, which shows that the preview did not take over as the
    // current one.
    facade.AddError(QString(), QStringLiteral("late"));
    EXPECT_TRUE(first.GetErrors().contains(QStringLiteral("late")));
    EXPECT_FALSE(output.IsErrorPresent());
}

// Uses the writer without a generator around it, so the text of the script can be predicted down
// to its line breaks.
TEST(PreviewScriptWriterTest, WritesOnlyContentAndConfiguration)
{
    CColorFactoryScope colors;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFormData form;
    form.SetFormName(QStringLiteral("contact"));
    CCodeGenOptions options;
    options.SetOutputFolder(dir.path());
    CCodegenOutput output;
    CPHPCoder coder;
    CPreviewScriptWriter writer;
    writer.Init(&form, &options, &output, &coder);

    EXPECT_EQ(writer.IsExtensionModulesSupported(), 0);
    EXPECT_TRUE(writer.IsPreviewWriter());
    // Only the file name of the given path is kept; the folder part is replaced by a fixed
    // relative one.
    EXPECT_EQ(writer.GetJSRelativePath(QStringLiteral("/x/y/validator.js")),
              QStringLiteral("../../../scripts/validator.js"));

    QString first;
    QString second;
    // Content is not written at once but assigned to a variable, and the caller gets the
    // variable's name to use in later code. Numbers start at 1021 and rise by one with each piece.
    ASSERT_EQ(writer.IncludeContent(QStringLiteral("form_page"), QStringLiteral("<p>a</p>"), first, 0), 1);
    ASSERT_EQ(writer.IncludeContent(QStringLiteral("thank_you"), QStringLiteral("it's done"), second, 0), 1);
    EXPECT_EQ(first, QStringLiteral("$var1021"));
    EXPECT_EQ(second, QStringLiteral("$var1022"));
    writer.IncludeFile(QStringLiteral("never-read.inc")); // no library code in a preview
    writer.HashIncludeFile(QStringLiteral("PEAR.php"));
    // Goes into a configuration section, which the finished script places after the content
    // variables.
    writer.GetServerSideConfigCoder(2)->CallMethod(QStringLiteral("formproc_obj"), QStringLiteral("Go"),
                                                   QString());

    ASSERT_EQ(writer.GenerateScript(), 1);
    const QString path = dir.filePath(QStringLiteral("contact.php"));
    EXPECT_EQ(output.GetFormPagePath(), path);
    // The exact comparison also shows that the two include requests left no trace, and that the
    // apostrophe in the second text was escaped for its single-quoted literal.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(path)), QStringLiteral("<?PHP\n"
                                                                 "\r\n$var1021='<p>a</p>';\r\n"
                                                                 "\r\n$var1022='it\\'s done';\r\n"
                                                                 "\r\n"
                                                                 "$formproc_obj->Go();\r\n"
                                                                 "\r\n"
                                                                 "\n?>"));
    EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
    ExpectPhpSyntaxOk(path);
}

} // namespace
