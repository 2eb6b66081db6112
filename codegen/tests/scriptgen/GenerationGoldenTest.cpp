// Whole generations compared with expected output trees under
// codegen/tests/data/scriptgen/generations/<fixture>/. Each tree holds
// manifest.txt (every produced path, the output's warnings) and the expected
// text of every file the generator wrote itself; files copied from the
// installation (library and client files) are listed but not compared.
// BVN_UPDATE_GOLDEN=1 rewrites the trees (and drops files no longer made).

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BVNConfigSettings.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormImport.h"
#include "FormSecurity.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "filetestutils.h"
#include "golden.h"
#include "outsidereads.h"
#include "qtprinters.h"
#include "testenv.h"
#include "testsettings.h"

namespace {

const QString kGoldenRoot = QStringLiteral("scriptgen/generations/");
const QString kManifest = QStringLiteral("manifest.txt");

bool UpdatingGolden()
{
    return qEnvironmentVariable("BVN_UPDATE_GOLDEN") == QLatin1String("1");
}

QByteArray Md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The signatures of the installation's files: an output file with one of
// them is a copy (whatever name it got), checked for presence only.
QSet<QByteArray> InstallationFileSignatures(const QStringList& folders)
{
    QSet<QByteArray> signatures;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray bytes = ReadBytes(it.next());
            if (!bytes.isEmpty())
                signatures.insert(Md5(bytes));
        }
    }
    return signatures;
}

// The installation's files as generated files embed them, each with the
// token that stands for it in the expected files: library files as the
// generator joins them (open and close tags and outer white space gone), and
// client files as the one-script writer keeps them (in a single-quoted PHP
// literal). Their content belongs to the installation and changes with it;
// the expected files only show which file stands where. Longest first, so a
// file that holds another is replaced whole.
const QList<QPair<QString, QString>>& EmbeddedInstallationFiles()
{
    static const QList<QPair<QString, QString>> files = [] {
        QList<QPair<QString, QString>> list;
        const QDir runtime(QStringLiteral(BVN_RUNTIME_DIR));
        const QDir client(QStringLiteral(BVN_CLIENT_DIR));
        QStringList paths;
        for (const QString& root : {runtime.path(), client.path()}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        }
        for (const QString& path : std::as_const(paths)) {
            // The published client files stand for the source tree's.
            const QString relative = path.startsWith(client.path() + u'/')
                                         ? QStringLiteral("client/") + client.relativeFilePath(path)
                                         : runtime.relativeFilePath(path);
            if (relative.startsWith(QStringLiteral("tests/")))
                continue;
            const QString text = QString::fromUtf8(ReadBytes(path));
            if (relative.startsWith(QStringLiteral("formproc/"))) {
                QString code = text.trimmed();
                if (code.startsWith(QStringLiteral("<?php"), Qt::CaseInsensitive))
                    code.remove(0, 5);
                if (code.endsWith(QStringLiteral("?>")))
                    code.chop(2);
                if (code.trimmed().size() >= 40)
                    list.append({code, QStringLiteral("{LIBRARY %1}").arg(relative.mid(9))});
            } else if (text.size() >= 40) {
                QString literal = text;
                literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
                list.append({literal, QStringLiteral("{INSTALLATION FILE %1}").arg(relative)});
            }
        }
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return list;
    }();
    return files;
}

class GenerationGoldenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(ApplyRuntimeSettings()) << BVN_APP_SETTINGS_FILE;
        m_outFolder = m_dir.filePath(QStringLiteral("out"));
    }
    void TearDown() override
    {
        BvnResetSettings();
        EXPECT_EQ(m_reads.Opened(), QStringList()) << "read outside the run's and the installation's folders";
    }

    // Generates the form into the output folder (as configured: the output
    // folder unless given) with the script style given; the run must succeed
    // without errors.
    void Generate(CFormData* form, int scriptStyle = 2, const QString& configuredFolder = QString())
    {
        m_form = form;
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        options->SetOutputFolder(configuredFolder.isEmpty() ? m_outFolder : configuredFolder);
        options->SetScriptStyle(scriptStyle);
        options->InitForm(form, 0);
        CCodeGenFacade facade(form);
        EXPECT_TRUE(facade.GenerateCode(&m_install, &m_output)) << m_output.GetErrors().toStdString();
        EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
    }

    // What differs from run to run becomes a fixed token: the folders of this
    // run, the form's generated ids and key, the program's version.
    QString Normalise(QString text) const
    {
        for (const auto& [content, token] : EmbeddedInstallationFiles())
            text.replace(content, token);
        const QList<QPair<QString, QString>> folders = {
            {m_outFolder, QStringLiteral("{OUTPUT}")},
            {m_dir.path(), QStringLiteral("{TESTDIR}")},
            {QStringLiteral(BVN_CLIENT_DIR), QStringLiteral("{RUNTIME}/client")},
            {QStringLiteral(BVN_RUNTIME_DIR), QStringLiteral("{RUNTIME}")},
            {BvnTestRoot(), QStringLiteral("{TESTROOT}")},
        };
        for (const auto& [path, token] : folders) {
            text.replace(path, token);
            text.replace(QDir::toNativeSeparators(path), token);
        }
        if (m_form)
            text = NormaliseRunIdentities(m_form, text);
        static const QRegularExpression version(QStringLiteral("Brevanto Forms \\d+(\\.\\d+)+"));
        text.replace(version, QStringLiteral("Brevanto Forms {VERSION}"));
        static const QRegularExpression uuid(
            QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
        text.replace(uuid, QStringLiteral("{UUID}"));
        static const QRegularExpression date(
            QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?)?"));
        text.replace(date, QStringLiteral("{DATE}"));
        return text;
    }

    static bool IsText(const QString& path)
    {
        static const QStringList extensions = {"html", "htm", "php", "css",     "js",
                                               "txt",  "inc", "xml", "htaccess"};
        const QString name = QFileInfo(path).fileName();
        return extensions.contains(QFileInfo(path).suffix().toLower()) || name.startsWith(u'.');
    }

    // Compares the output tree with the fixture's expected tree; returns the
    // produced paths.
    QStringList ExpectTreeMatches(const QString& fixture)
    {
        const QString goldenFolder = kGoldenRoot + fixture + u'/';
        const QSet<QByteArray> installation =
            InstallationFileSignatures({QStringLiteral(BVN_RUNTIME_DIR), QStringLiteral(BVN_CLIENT_DIR)});
        const QStringList produced = FilesUnder(m_outFolder);
        EXPECT_FALSE(produced.isEmpty());

        QStringList manifest;
        QStringList compared = {kManifest};
        CGeneratedFileArray* recorded = m_output.GetGeneratedFileArray();
        for (const QString& relative : produced) {
            const QString path = m_outFolder + u'/' + relative;
            // The installer sees only what the output recorded.
            EXPECT_GE(recorded->Find(path), 0) << "not recorded in the output: " << relative.toStdString();
            const QByteArray bytes = ReadBytes(path);
            if (installation.contains(Md5(bytes))) {
                manifest << relative + QStringLiteral("  (installation file)");
            } else if (IsText(relative)) {
                manifest << relative;
                EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << relative.toStdString() << " has a BOM";
                ExpectMatchesGolden(goldenFolder + relative, Normalise(QString::fromUtf8(bytes)));
                compared << relative;
            } else {
                manifest << relative + QStringLiteral("  md5 ") + QString::fromLatin1(Md5(bytes));
            }
        }
        const QString warnings = m_output.GetWarnings().trimmed();
        if (!warnings.isEmpty()) {
            for (const QString& line : warnings.split(QStringLiteral("\n\n")))
                manifest << QStringLiteral("warning: ") + Normalise(line);
        }
        ExpectMatchesGolden(goldenFolder + kManifest, manifest.join(u'\n') + u'\n');

        if (UpdatingGolden()) {
            // Expected files of paths no longer produced would only mislead.
            for (const QString& stale : FilesUnder(GoldenPath(goldenFolder))) {
                if (!compared.contains(stale))
                    QFile::remove(GoldenPath(goldenFolder + stale));
            }
        }
        return produced;
    }

    void ExpectPhpFilesPass(const QStringList& produced)
    {
        for (const QString& relative : produced) {
            if (QFileInfo(relative).suffix() == QLatin1String("php"))
                ExpectPhpSyntaxOk(m_outFolder + u'/' + relative);
        }
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    // What another run left on the machine (a file at the root) never goes
    // into a tree.
    COutsideReads m_reads{{m_dir.path(), QStringLiteral(BVN_RUNTIME_DIR), QStringLiteral(BVN_CLIENT_DIR),
                           QStringLiteral(BVN_CODEGEN_TESTDATA),
                           QFileInfo(QStringLiteral(BVN_APP_SETTINGS_FILE)).absolutePath()}};
    QString m_outFolder;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
    CFormData* m_form = nullptr;
};

} // namespace

TEST_F(GenerationGoldenTest, OnePageFormWithoutProcessing)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildOnePageForm();
    Generate(form.get());
    const QStringList produced = ExpectTreeMatches(QStringLiteral("one_page"));
    // A form without processing gets no server script at all.
    for (const QString& path : produced)
        EXPECT_FALSE(path.endsWith(QStringLiteral(".php"))) << path.toStdString();
    EXPECT_TRUE(produced.contains(QStringLiteral("contact.html")));
    EXPECT_TRUE(produced.contains(QStringLiteral("style/contact.css")));
}

TEST_F(GenerationGoldenTest, ThreePageFormWithConditionalSection)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildThreePageForm();
    Generate(form.get());
    const QStringList produced = ExpectTreeMatches(QStringLiteral("three_pages"));
    ExpectPhpFilesPass(produced);
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(produced.contains(QStringLiteral("templ/survey_form_page_%1.txt").arg(page)))
            << produced.join(u' ').toStdString();
}

TEST_F(GenerationGoldenTest, ImportedPage)
{
    const QString site = m_dir.filePath(QStringLiteral("site"));
    const QString page = site + QStringLiteral("/register.html");
    ASSERT_TRUE(
        WriteBytes(page, ReadBytes(GoldenPath(kGoldenRoot + QStringLiteral("sources/register.html")))));
    ASSERT_TRUE(WriteBytes(site + QStringLiteral("/site.css"), "body { margin: 0; }\n"));
    auto form = std::make_unique<CFormData>();
    CFormParser parser;
    ASSERT_EQ(parser.ParseFile(page, QString(), form.get()), 1);
    ASSERT_TRUE(form->IsParsed());
    // A rule added after the import brings the validator into the page.
    CFormElement* email = form->GetElementContainer()->GetElementByName(QStringLiteral("email"));
    ASSERT_NE(email, nullptr);
    email->GetValidationContainer()->AddValidation(eValidationReqdField, email);

    Generate(form.get());
    const QStringList produced = ExpectTreeMatches(QStringLiteral("imported"));
    ExpectPhpFilesPass(produced);
    // The user's page is never touched; the edited copy goes to the output.
    EXPECT_EQ(ReadBytes(page), ReadBytes(GoldenPath(kGoldenRoot + QStringLiteral("sources/register.html"))));
}

TEST_F(GenerationGoldenTest, ProcessingFormInOneScript)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildProcessingForm();
    Generate(form.get(), 1);
    const QStringList produced = ExpectTreeMatches(QStringLiteral("processing_single"));
    ExpectPhpFilesPass(produced);
    EXPECT_TRUE(produced.contains(QStringLiteral("order.php")));
    EXPECT_FALSE(produced.contains(QStringLiteral("includes/order-lib.php")));
}

TEST_F(GenerationGoldenTest, ProcessingFormInSeveralScripts)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildProcessingForm();
    Generate(form.get(), 2);
    const QStringList produced = ExpectTreeMatches(QStringLiteral("processing_multi"));
    ExpectPhpFilesPass(produced);
    EXPECT_TRUE(produced.contains(QStringLiteral("order.php")));
    EXPECT_TRUE(produced.contains(QStringLiteral("includes/order-lib.php")));
}

// An output folder without a leading "/" lies under the form's default
// folder, never in the current folder: the run gives the same tree there as
// for the whole path, every produced path recorded in full, nothing in the
// current folder, and the document keeps the folder as it was set.
TEST_F(GenerationGoldenTest, RelativeOutputFolderLiesUnderTheFormsDefaultFolder)
{
    struct SCurrentFolder
    {
        const QString saved = QDir::currentPath();
        ~SCurrentFolder() { QDir::setCurrent(saved); }
    } restore;
    const QString current = m_dir.filePath(QStringLiteral("current"));
    ASSERT_TRUE(QDir().mkpath(current));
    ASSERT_TRUE(QDir::setCurrent(current));
    SetUserSetting(QStringLiteral("CodeOutputFolder"), m_dir.filePath(QStringLiteral("forms")));
    m_outFolder = m_dir.filePath(QStringLiteral("forms/order/code/out"));

    std::unique_ptr<CFormData> form = genfixtures::BuildProcessingForm();
    Generate(form.get(), 2, QStringLiteral("out"));
    const QStringList produced = ExpectTreeMatches(QStringLiteral("processing_multi"));
    EXPECT_TRUE(produced.contains(QStringLiteral("includes/order-lib.php")));
    EXPECT_EQ(m_output.GetFormPagePath(), m_outFolder + QStringLiteral("/order.php"));
    EXPECT_EQ(m_install.GetCodegenOptions()->GetOutputFolder(), QStringLiteral("out"));
    EXPECT_EQ(FilesUnder(current), QStringList());
}

// One facade serves several generations (the designer keeps it per
// document): a second run must give the same files, not rules or content
// left over from the first.
TEST_F(GenerationGoldenTest, SecondRunOfOneFacadeGivesTheSameTree)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildThreePageForm();
    CCodeGenOptions* options = m_install.GetCodegenOptions();
    options->InitForm(form.get(), 0);
    CCodeGenFacade facade(form.get());
    const QStringList folders = {m_dir.filePath(QStringLiteral("first")),
                                 m_dir.filePath(QStringLiteral("second"))};
    for (const QString& folder : folders) {
        options->SetOutputFolder(folder);
        CCodegenOutput output;
        ASSERT_TRUE(facade.GenerateCode(&m_install, &output)) << output.GetErrors().toStdString();
    }
    const QStringList files = FilesUnder(folders.at(0));
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(FilesUnder(folders.at(1)), files);
    for (const QString& file : files) {
        QByteArray first = ReadBytes(folders.at(0) + u'/' + file);
        QByteArray second = ReadBytes(folders.at(1) + u'/' + file);
        first.replace(folders.at(0).toUtf8(), "{OUTPUT}");
        second.replace(folders.at(1).toUtf8(), "{OUTPUT}");
        EXPECT_EQ(first, second) << file.toStdString();
    }
}
