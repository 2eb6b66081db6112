// Where a generation writes when its output folder is empty, relative or the
// file system's root: never at the root (the tests may run as root, where
// such a run would succeed), and a later generation finds nothing of it.

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "CopyCodeOptions.h"
#include "FileUpload.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

QSet<QString> RootEntries()
{
    const QStringList names =
        QDir(QStringLiteral("/"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return QSet<QString>(names.cbegin(), names.cend());
}

// The entries at the file system's root that came since it was made. What a
// run recorded there is removed again (with the top entry it made), so that a
// failing run leaves nothing for later tests or programs to read.
class CRootWatch
{
public:
    QStringList NewEntries() const
    {
        QStringList added = (RootEntries() - m_before).values();
        added.sort();
        return added;
    }

    void RemoveWhatTheRunMade(const CCodegenOutput& output) const
    {
        const QSet<QString> added = RootEntries() - m_before;
        const CGeneratedFileArray* files = output.GetGeneratedFileArray();
        for (int i = 0; i < files->GetSize(); ++i) {
            const QString path = QDir::cleanPath(files->GetAt(i)->FilePath);
            const QString top = path.section(u'/', 1, 1);
            if (!path.startsWith(u'/') || !added.contains(top))
                continue;
            const QString entry = u'/' + top;
            if (QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink())
                QDir(entry).removeRecursively();
            else
                QFile::remove(entry);
        }
    }

private:
    const QSet<QString> m_before = RootEntries();
};

// The recorded paths of a run that lie outside the folder.
QStringList PathsOutside(const CCodegenOutput& output, const QString& folder)
{
    QStringList outside;
    const CGeneratedFileArray* files = output.GetGeneratedFileArray();
    for (int i = 0; i < files->GetSize(); ++i) {
        const QString path = QDir::cleanPath(files->GetAt(i)->FilePath);
        if (!path.startsWith(folder + u'/'))
            outside << path;
    }
    return outside;
}

class OutputFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(ApplyRuntimeSettings()) << BVN_APP_SETTINGS_FILE;
        // The folder the options name for generated code: the test's own.
        m_forms = m_dir.filePath(QStringLiteral("forms"));
        SetUserSetting(QStringLiteral("CodeOutputFolder"), m_forms);
        m_form = genfixtures::BuildProcessingForm();
        // The upload widget brings its pictures, a popup its style sheet's.
        genfixtures::AddElement(m_form.get(), eFileUploadEx, QStringLiteral("attachment"), 150, 140, 400,
                                180);
        m_form->InitVisualStyleForAllElements();
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        options->InitForm(m_form.get(), 0);
        options->SetScriptStyle(eScriptMultipleFiles);
    }
    void TearDown() override { BvnResetSettings(); }

    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    QString m_forms;
    std::unique_ptr<CFormData> m_form;
    CServerInstallSettings m_install;
};

} // namespace

// Every paste code of a form whose install settings name no output folder:
// what it copies goes into the form's default folder, nothing to the file
// system's root; a generation afterwards reads nothing from there and has
// nothing to warn of.
TEST_F(OutputFolderTest, PasteCodesWithoutAnOutputFolderWriteIntoTheFormsDefaultFolder)
{
    CCodeGenOptions* options = m_install.GetCodegenOptions();
    options->SetOutputFolder(QString());
    const QString url = QStringLiteral("https://example.com/forms/order.php");
    const QString defaultFolder = m_forms + QStringLiteral("/order/code");
    CCodeGenFacade facade(m_form.get());

    CJSEmbedCodeOptions script;
    CIFrameCodeOptions frame;
    CPopupFormOptions popup;
    CWindowPopupFormOptions window;
    struct SPasteCode
    {
        const char* name;
        std::function<bool(CCodegenOutput&, QString&)> make;
    };
    const SPasteCode codes[] = {
        {"full form code",
         [&](CCodegenOutput& output, QString& code) {
             return facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode, url, &m_install, &output,
                                                 code);
         }},
        {"script embed",
         [&](CCodegenOutput& output, QString& code) {
             return facade.GenerateCode(&script, url, &m_install, &output, code);
         }},
        {"frame", [&](CCodegenOutput& output,
                      QString& code) { return facade.GenerateCode(&frame, url, &m_install, &output, code); }},
        {"popup box",
         [&](CCodegenOutput& output, QString& code) {
             return facade.GenerateCode(&popup, url, &m_install, &output, code);
         }},
        {"popup window",
         [&](CCodegenOutput& output, QString& code) {
             return facade.GenerateCode(&window, url, &m_install, &output, code);
         }},
    };
    const CRootWatch root;
    for (const SPasteCode& paste : codes) {
        SCOPED_TRACE(paste.name);
        CCodegenOutput output;
        QString code;
        const bool made = paste.make(output, code);
        root.RemoveWhatTheRunMade(output);
        EXPECT_TRUE(made) << output.GetErrors().toStdString();
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        EXPECT_FALSE(code.trimmed().isEmpty());
        EXPECT_EQ(PathsOutside(output, defaultFolder), QStringList());
        EXPECT_EQ(root.NewEntries(), QStringList());
        // The document keeps the folder as the user left it.
        EXPECT_EQ(options->GetOutputFolder(), QString());
    }
    // The full form code copied the upload widget's picture there.
    EXPECT_TRUE(FilesUnder(defaultFolder).contains(QStringLiteral("images/1325057384_document.png")))
        << FilesUnder(defaultFolder).join(u' ').toStdString();

    // A generation afterwards, into a folder of its own, of a form without
    // the upload widget: only its own files, and no warning.
    std::unique_ptr<CFormData> plain = genfixtures::BuildOnePageForm();
    CServerInstallSettings install;
    const QString out = m_dir.filePath(QStringLiteral("out"));
    install.GetCodegenOptions()->SetOutputFolder(out);
    install.GetCodegenOptions()->InitForm(plain.get(), 0);
    CCodegenOutput output;
    const bool generated = CCodeGenFacade(plain.get()).GenerateCode(&install, &output);
    root.RemoveWhatTheRunMade(output);
    EXPECT_TRUE(generated) << output.GetErrors().toStdString();
    EXPECT_EQ(output.GetWarnings(), QString());
    EXPECT_EQ(PathsOutside(output, out), QStringList());
    EXPECT_FALSE(FilesUnder(out).contains(QStringLiteral("images/1325057384_document.png")));
    EXPECT_EQ(root.NewEntries(), QStringList());
}

// A folder that is the file system's root is refused with a message before anything is
// written; an empty folder of a whole generation goes to the form's default
// folder like the paste codes.
TEST_F(OutputFolderTest, AFolderThatIsTheRootIsRefusedAndAnEmptyOneIsTheDefault)
{
    struct SCurrentFolder
    {
        const QString saved = QDir::currentPath();
        ~SCurrentFolder() { QDir::setCurrent(saved); }
    } restore;
    CCodeGenOptions* options = m_install.GetCodegenOptions();
    struct SCase
    {
        QString folder;
        QString current;
    };
    const SCase refused[] = {
        {QStringLiteral("/"), m_dir.path()},
        {QStringLiteral("//"), m_dir.path()},
    };
    const CRootWatch root;
    for (const SCase& c : refused) {
        SCOPED_TRACE(c.folder.toStdString() + " in " + c.current.toStdString());
        ASSERT_TRUE(QDir::setCurrent(c.current));
        options->SetOutputFolder(c.folder);
        CCodegenOutput output;
        const bool generated = CCodeGenFacade(m_form.get()).GenerateCode(&m_install, &output);
        root.RemoveWhatTheRunMade(output);
        EXPECT_FALSE(generated);
        EXPECT_TRUE(output.GetErrors().contains(QStringLiteral("is the root of the file system")))
            << output.GetErrors().toStdString();
        EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);
        EXPECT_EQ(root.NewEntries(), QStringList());
        EXPECT_EQ(options->GetOutputFolder(), c.folder);
    }

    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    options->SetOutputFolder(QString());
    CCodegenOutput output;
    const bool generated = CCodeGenFacade(m_form.get()).GenerateCode(&m_install, &output);
    root.RemoveWhatTheRunMade(output);
    EXPECT_TRUE(generated) << output.GetErrors().toStdString();
    EXPECT_EQ(PathsOutside(output, m_forms + QStringLiteral("/order/code")), QStringList());
    EXPECT_TRUE(QFileInfo::exists(m_forms + QStringLiteral("/order/code/order.php")));
    EXPECT_EQ(root.NewEntries(), QStringList());
    EXPECT_EQ(options->GetOutputFolder(), QString());
}

// A relative output folder stored in the install settings ("images", as an
// earlier version could leave it) lies under the form's default folder on
// every road that generates, never under the process's current folder: a
// scratch folder stands in for the root a designer may be started in, and
// nothing is written there. One that climbs out of the default folder is
// refused with a message, and the document keeps the folder as stored.
TEST_F(OutputFolderTest, ARelativeFolderLiesUnderTheFormsDefaultFolderOnEveryRoad)
{
    struct SCurrentFolder
    {
        const QString saved = QDir::currentPath();
        ~SCurrentFolder() { QDir::setCurrent(saved); }
    } restore;
    const QString current = m_dir.filePath(QStringLiteral("current"));
    ASSERT_TRUE(QDir().mkpath(current + QStringLiteral("/images")));
    ASSERT_TRUE(QDir::setCurrent(current));
    CCodeGenOptions* options = m_install.GetCodegenOptions();
    const QString defaultFolder = m_forms + QStringLiteral("/order/code");
    const QString url = QStringLiteral("https://example.com/forms/order.php");
    CCodeGenFacade facade(m_form.get());
    CJSEmbedCodeOptions script;
    CPopupFormOptions sample;
    struct SRoad
    {
        const char* name;
        std::function<bool(const QString&, CCodegenOutput&)> run;
        bool writes = true; // the paste codes of this form copy nothing
    };
    const SRoad roads[] = {
        {"generation, several scripts",
         [&](const QString& folder, CCodegenOutput& output) {
             options->SetOutputFolder(folder);
             return facade.GenerateCode(&m_install, &output);
         }},
        {"generation, one script",
         [&](const QString& folder, CCodegenOutput& output) {
             options->SetOutputFolder(folder);
             options->SetScriptStyle(eScriptSingleFile);
             const bool made = facade.GenerateCode(&m_install, &output);
             options->SetScriptStyle(eScriptMultipleFiles);
             return made;
         }},
        {"full form code",
         [&](const QString& folder, CCodegenOutput& output) {
             options->SetOutputFolder(folder);
             QString code;
             return facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode, url, &m_install, &output,
                                                 code) &&
                    !code.isEmpty();
         }},
        {"script embed",
         [&](const QString& folder, CCodegenOutput& output) {
             options->SetOutputFolder(folder);
             QString code;
             return facade.GenerateCode(&script, url, &m_install, &output, code) && !output.IsErrorPresent();
         },
         false},
        {"sample page",
         [&](const QString& folder, CCodegenOutput& output) {
             options->SetOutputFolder(folder);
             QString page;
             return facade.GenerateSamplePage(&sample, url, &m_install, &output, page);
         },
         false},
        {"preview",
         [&](const QString& folder, CCodegenOutput& output) {
             const bool made = facade.GeneratePreview(folder, &m_install, &output);
             // The preview sets its folder on the options; the next road
             // starts from the stored one again.
             return made && options->GetOutputFolder() == folder;
         }},
    };
    struct SFolder
    {
        QString stored;
        QString taken; // empty: refused
    };
    const SFolder folders[] = {
        {QStringLiteral("images"), defaultFolder + QStringLiteral("/images")},
        {QStringLiteral("./sites/contact/"), defaultFolder + QStringLiteral("/sites/contact")},
        {QStringLiteral("."), defaultFolder},
        {QStringLiteral("sub/.."), defaultFolder},
        {QStringLiteral("../../../images"), QString()},
    };
    const CRootWatch root;
    for (const SFolder& f : folders) {
        for (const SRoad& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ", folder " + f.stored.toStdString());
            CCodegenOutput output;
            const bool made = road.run(f.stored, output);
            root.RemoveWhatTheRunMade(output);
            EXPECT_EQ(FilesUnder(current), QStringList());
            EXPECT_EQ(root.NewEntries(), QStringList());
            EXPECT_EQ(options->GetOutputFolder(), f.stored);
            if (f.taken.isEmpty()) {
                EXPECT_FALSE(made);
                EXPECT_TRUE(
                    output.GetErrors().contains(QStringLiteral("leads out of the form's default folder")))
                    << output.GetErrors().toStdString();
                EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);
                continue;
            }
            EXPECT_TRUE(made) << output.GetErrors().toStdString();
            if (road.writes)
                EXPECT_GT(output.GetGeneratedFileArray()->GetSize(), 0);
            EXPECT_EQ(PathsOutside(output, f.taken), QStringList());
        }
    }
    // The whole generation's page and the full form code's picture are there.
    EXPECT_TRUE(QFileInfo::exists(defaultFolder + QStringLiteral("/images/order.php")));
    EXPECT_TRUE(QFileInfo::exists(defaultFolder + QStringLiteral("/images/images/1325057384_document.png")));
}
