// The project document: its file, the save question, save as, templates and
// imported forms, driven as the main window drives it and answered through
// the recording prompt service.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppcoreStrings.h"
#include "BetterTextArchiver.h"
#include "ColorFactoryScope.h"
#include "Conditions.h"
#include "DatabaseSettings.h"
#include "DocumentBase.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElementFactory.h"
#include "FormImport.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormTemplate.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "PageContainer.h"
#include "ParseInfo.h"
#include "ProjectFile.h"
#include "ProjectTestText.h"
#include "QletConfigControl.h"
#include "QuilletPage.h"
#include "QuillworksDoc.h"
#include "RecordingMainWindow.h"
#include "RecordingPrompts.h"
#include "SafeFileWriter.h"
#include "ServerSideData.h"
#include "SingleScriptInstaller.h"
#include "StringFile.h"
#include "StringTable.h"
#include "TextBox.h"
#include "Utils.h"
#include "Validation.h"
#include "WebTestServer.h"
#include "diskfaults.h"

namespace {
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The texts of the message boxes shown so far, one a line.
std::string MessageLines()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts.join(u'\n').toStdString();
}

QStringList MessageTexts()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}

void AddTextBox(CQuillworksDoc& doc, const QString& name)
{
    auto* box = new CTextBox;
    box->SetName(name);
    doc.GetFormData()->GetElementContainer()->AddElement(box);
}

// A view that records the hints it gets and, on "store the current page",
// stores page 0 as a wizard page leaving the step does.
class CHintRecordingView : public IDocumentView
{
public:
    explicit CHintRecordingView(CQuillworksDoc& doc) : m_doc(doc) { m_doc.AddView(this); }
    ~CHintRecordingView() { m_doc.RemoveView(this); }
    void OnUpdate(IDocumentView*, qintptr hint, QObject*) override
    {
        hints.append(int(hint));
        if (hint == HINT_STORE_CURRENT_PAGE && storePage)
            m_doc.GetPageContainer()->GetPage(0)->Save(static_cast<CAbstractDataStore*>(m_doc.GetFormData()));
    }
    QList<int> hints;
    bool storePage = false;

private:
    CQuillworksDoc& m_doc;
};

struct SDocFixture
{
    CColorFactoryScope colours;
    QTemporaryDir dir;
    CQuillworksDoc doc;

    SDocFixture() { doc.NewDocument(); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A saved project at name with a form of that name and one element.
    QString SavedProject(const QString& name, const QString& formName = QStringLiteral("contact"))
    {
        doc.GetFormData()->SetFormName(formName);
        AddTextBox(doc, "email");
        const QString path = Path(name);
        EXPECT_TRUE(doc.DoSave(path));
        return path;
    }
    // The same, saved again with the database table "orders", the form's
    // name kept from updates and an installation by hand.
    QString SavedInstalledProject(const QString& name, const QString& formName)
    {
        const QString path = SavedProject(name, formName);
        CFormData* form = doc.GetFormData();
        form->GetServerSideData()->GetSimpleDB()->SetTableName("orders");
        form->BlockFormNameUpdate(true);
        CInstallRecordEx record;
        record.SetUploadMethod(eUploadManual);
        record.SetInstallTime(QDateTime::currentDateTimeUtc());
        doc.GetScriptInstaller()->SetLastInstall(&record);
        EXPECT_TRUE(doc.DoFileSave());
        return path;
    }
};

} // namespace

TEST(QuillworksDoc, ANewProjectIsWrittenWholeKeepsTheOldFilesModeAndReadsBackToTheSameBytes)
{
    SDocFixture fixture;
    const QString path = fixture.Path("new.zqt");
    // An old file readable by others: the new one keeps its mode.
    WriteBytes(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    CHintRecordingView view(fixture.doc);
    view.storePage = true;
    ASSERT_TRUE(fixture.doc.DoSave(path));
    EXPECT_EQ(fixture.doc.GetPathName(), path);
    EXPECT_EQ(fixture.doc.GetTitle(), "new.zqt");
    EXPECT_EQ(view.hints, QList<int>{HINT_STORE_CURRENT_PAGE});
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                               QFile::WriteOther | QFile::ExeOwner),
              QFile::ReadGroup | QFile::ReadOther);

    const QByteArray bytes = FileBytes(path);
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains("\r\n"));
    {
        CStringFile file;
        file.InitContent(text);
        CBetterTextArchiver archiver(&file, QString());
        QString sign, version, program;
        ASSERT_TRUE(archiver.ReadHeader(sign, version, program));
        EXPECT_EQ(sign, "quillworks");
        EXPECT_EQ(version, "1.31");
        EXPECT_TRUE(
            QRegularExpression("^Brevanto Forms \\d+\\.\\d+\\.\\d+\\.\\d+$").match(program).hasMatch())
            << program.toStdString();
    }
    const QStringList top = TopLevelObjects(text);
    ASSERT_GE(top.size(), 4);
    EXPECT_EQ(top.mid(1, 2), (QStringList{"formdata", "page_container"}));
    EXPECT_EQ(text.count("quillet_page.1{"), 19);

    SDocFixture reopened;
    ASSERT_TRUE(reopened.doc.OpenDocument(path));
    EXPECT_EQ(RecentFiles::List().value(0), path);
    QString navigation;
    for (int index = 0; index < reopened.doc.GetPageContainer()->GetPageCount(); ++index)
        navigation += QString::number(reopened.doc.GetPageContainer()->GetPage(index)->IsNavigationEnabled());
    EXPECT_EQ(navigation, "1000000000000000000");
    const QString again = reopened.Path("again.zqt");
    ASSERT_TRUE(reopened.doc.DoSave(again));
    EXPECT_EQ(FileBytes(again), bytes);
    EXPECT_EQ(RecentFiles::List().mid(0, 2), (QStringList{again, path}));
    EXPECT_EQ(MessageLines(), "");
}

TEST(QuillworksDoc, RefusedAndDamagedFilesEndInOneMessageAndAFailedOpenWithoutAPath)
{
    SDocFixture source;
    const QString good = source.SavedProject("good.zqt");
    const QString text = QString::fromUtf8(FileBytes(good));
    const qsizetype formStart = text.indexOf("formdata.");
    ASSERT_GT(formStart, 0);
    const QString header = text.left(formStart);
    const QString body = text.mid(formStart);
    const qsizetype number = body.indexOf(QRegularExpression(":\\d"));
    ASSERT_GT(number, 0);
    QString letterForNumber = body;
    letterForNumber[number + 1] = u'x';

    RegisterAppcoreStrings();
    const QString notValid = BvnLoadString(ProjectFile::IDS_NOT_A_PROJECT_FILE);
    const QString newer = BvnLoadString(ProjectFile::IDS_NEWER_PROJECT_FILE);
    const QString loadError = "^Error while loading the file \\( " +
                              QRegularExpression::escape(source.Path("bad.zqt")) +
                              " \\)\\. \\n.+\\n Error Code: \\d+\\.$";
    struct SCase
    {
        const char* what;
        QByteArray bytes;
        QString message; // a pattern
    };
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const SCase cases[] = {
        {"sign in other case", QString(header).replace("quillworks", "Quillworks").toUtf8() + body.toUtf8(),
         "^" + QRegularExpression::escape(notValid) + "$"},
        {"newer version", QString(header).replace("1.31", "1.32").toUtf8() + body.toUtf8(),
         "^" + QRegularExpression::escape(newer) + "$"},
        {"cut inside an object", text.left(text.size() / 2).toUtf8(), loadError},
        {"a letter for a number", (header + letterForNumber).toUtf8(), loadError},
        {"an unknown element kind",
         (header + QString(body).replace(QRegularExpression("(^|\n)(\\s*)textbox\\."), "\\1\\2nosuchkind."))
             .toUtf8(),
         loadError},
        {"random bytes", random, loadError},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        BvnTestPrompts().Reset();
        SDocFixture fixture;
        const QString bad = source.Path("bad.zqt");
        WriteBytes(bad, test.bytes);
        fixture.doc.SetPathName(good, false);
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_FALSE(fixture.doc.OpenDocument(bad));
        EXPECT_EQ(fixture.doc.GetPathName(), "");
        const QStringList texts = MessageTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        EXPECT_TRUE(QRegularExpression(test.message).match(texts[0]).hasMatch()) << texts[0].toStdString();
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        // The document is usable for the new project made after a failed open.
        EXPECT_NE(fixture.doc.GetFormData(), nullptr);
        EXPECT_EQ(fixture.doc.GetPageContainer()->GetPageCount(), 19);
    }
}

// A save in place of another account's project that was killed leaves the
// old text whole beside the file: the open of the project says where and
// since when, and the next save that ends whole removes the copy.
TEST(QuillworksDoc, OpenTellsWhereACutShortSaveKeptTheOldTextUntilASaveEndsWhole)
{
    SDocFixture source;
    const QString path = source.SavedProject("shared.zqt");
    const QString kept = CSafeFileWriter::KeptCopyPathOf(path);
    ASSERT_TRUE(kept.startsWith(source.Path(".htbvn-kept-"))) << kept.toStdString();
    WriteBytes(kept, FileBytes(path));
    const QString told =
        QStringLiteral(
            "A save of %1 was cut short; the text the file had before it is kept whole as %2 (kept %3). The "
            "next save of the file that ends whole removes this copy: keep it elsewhere first if the file as "
            "it is now is not whole.")
            .arg(path, kept, QFileInfo(kept).lastModified().toString("yyyy-MM-dd hh:mm:ss"));
    BvnTestPrompts().Reset();
    SDocFixture reopened;
    BvnTestPrompts().QueueButton(IDOK);
    ASSERT_TRUE(reopened.doc.OpenDocument(path));
    // After the read, with whether the file as read is whole.
    const QString atOpen = told + "\n\nThe file as it is now was read whole: the project opened is all of it.";
    EXPECT_EQ(MessageTexts(), QStringList{atOpen});
    ASSERT_TRUE(reopened.doc.DoSave(path));
    EXPECT_EQ(MessageTexts(), QStringList{atOpen});
    EXPECT_FALSE(QFileInfo::exists(kept)) << "the whole save removed the copy";
    EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(path).isEmpty());
}

// A copy of the old text that an earlier version of the program kept beside
// the project (its name: a hash of the file's name and a random part) is
// named at the open, as this version's are, and goes with the next whole
// save.
TEST(QuillworksDoc, ACopyAnEarlierVersionKeptIsNamedAtTheOpenAndGoesWithTheNextWholeSave)
{
    SDocFixture source;
    const QString saved = source.SavedProject("earlier.zqt");
    // The project and the copy in a folder the program has not looked at
    // in this run, as after an upgrade.
    ASSERT_TRUE(QDir().mkpath(source.Path("upgraded")));
    const QString path = source.Path("upgraded/earlier.zqt");
    ASSERT_TRUE(QFile::copy(saved, path));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash("earlier.zqt", QCryptographicHash::Sha1).toHex().left(8));
    const QString kept = source.Path("upgraded/.htbvn-kept-" + hash + "-Ab12Cd");
    WriteBytes(kept, "the text a cut save of an earlier version kept");
    BvnTestPrompts().Reset();
    SDocFixture reopened;
    BvnTestPrompts().QueueButton(IDOK);
    ASSERT_TRUE(reopened.doc.OpenDocument(path));
    const QStringList texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(kept)) << texts.first().toStdString();
    ASSERT_TRUE(reopened.doc.DoSave(path));
    EXPECT_FALSE(QFileInfo::exists(kept)) << "the whole save removed the copy";
    EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(path).isEmpty());
}

// The owner of a project in a folder of every account saves it where a
// group member's cut save kept a copy that she may not remove: her save
// ends whole, and she, who saved last, is told which copy stays.
TEST(QuillworksDoc, TheOwnersSaveNamesTheCopyAnotherAccountsCutSaveLeftThatStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the save runs as the project's owner, the copy is another account's.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    constexpr uid_t kOwner = 31338;
    constexpr gid_t kTeam = 31337;
    SDocFixture fixture;
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(fixture.Path("team")));
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.Path("team")).constData(), 01777), 0);
    const QString path = fixture.SavedProject("team/shared.zqt");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const QString kept = CSafeFileWriter::KeptCopyPathOf(path);
    const QByteArray old = FileBytes(path);
    WriteBytes(kept, old);
    ASSERT_EQ(::chown(QFile::encodeName(kept).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    AddTextBox(fixture.doc, "phone");

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    const QString stays =
        path + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kTeam};
        if (::setgroups(1, groups) != 0 || ::setgid(kTeam) != 0 || ::setuid(kOwner) != 0)
            ::_exit(2);
        ::_exit(fixture.doc.DoSave(path) && MessageTexts().contains(stays) ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    BvnTestPrompts().Reset(); // the answer queued for the save was the child's to take
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy that stays was not told";
    EXPECT_NE(FileBytes(path), old);
    EXPECT_EQ(FileBytes(kept), old);
}

TEST(QuillworksDoc, TheSaveQuestionComesOnlyWhenAFreshSaveDiffersFromTheFile)
{
    RegisterAppcoreStrings();
    {
        SCOPED_TRACE("unnamed");
        SDocFixture fixture;
        EXPECT_TRUE(fixture.doc.SaveModified());
        EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
        AddTextBox(fixture.doc, "name");
        BvnTestPrompts().QueueButton(IDNO);
        EXPECT_TRUE(fixture.doc.SaveModified());
        EXPECT_EQ(MessageTexts(),
                  QStringList{"Do you want to save changes to a Brevanto Forms project file?"});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNoCancel);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.helpId, CQuillworksDoc::kSavePromptHelpId);
    }
    // Right after a save nothing is asked, whether the pages store their
    // controls on the way (visited) or not.
    for (const bool visited : {false, true}) {
        SCOPED_TRACE(visited ? "pages visited" : "pages not visited");
        SDocFixture fixture;
        CHintRecordingView view(fixture.doc);
        view.storePage = visited;
        fixture.SavedProject("named.zqt");
        BvnTestPrompts().Reset();
        EXPECT_TRUE(fixture.doc.SaveModified());
        EXPECT_EQ(MessageLines(), "");
        EXPECT_FALSE(fixture.doc.IsModified());
    }
    SDocFixture fixture;
    // The modified check's copies go to a temporary folder of this test.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir().mkpath(fixture.Path("tmp")));
    qputenv("TMPDIR", fixture.Path("tmp").toLocal8Bit());
    CHintRecordingView view(fixture.doc);
    const QString path = fixture.SavedProject("named.zqt");
    BvnTestPrompts().Reset();
    // A stored page change is a change.
    fixture.doc.GetFormData()->SetFormName("renamed");
    const QByteArray before = FileBytes(path);
    BvnTestPrompts().QueueButton(IDCANCEL);
    EXPECT_FALSE(fixture.doc.SaveModified());
    EXPECT_EQ(MessageLines(), ("Do you want to save the changes to " + path + "?").toStdString());
    EXPECT_EQ(FileBytes(path), before);
    BvnTestPrompts().QueueButton(IDYES);
    EXPECT_TRUE(fixture.doc.SaveModified());
    EXPECT_NE(FileBytes(path), before);
    EXPECT_TRUE(fixture.doc.SaveModified());
    // The modified check's copies do not stay behind.
    EXPECT_EQ(QDir(fixture.Path("tmp")).entryList(QDir::Files | QDir::Hidden), QStringList());
    qputenv("TMPDIR", oldTemp);
}

TEST(QuillworksDoc, SaveAsMakesANewUninstalledProjectNamedAfterItsFile)
{
    SDocFixture fixture;
    CRecordingMainWindow mainWindow;
    const QString a = fixture.SavedInstalledProject("a.zqt", "original");
    CFormData* form = fixture.doc.GetFormData();
    ASSERT_TRUE(fixture.doc.IsInstalledForm());
    form->SetFormName("changed");
    CHintRecordingView view(fixture.doc);

    const QString b = fixture.Path("b.zqt");
    BvnTestPrompts().QueuePath(b);
    fixture.doc.OnFileSaveAs();
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::SaveFile);
    EXPECT_EQ(fixture.doc.GetPathName(), b);
    // a.zqt was brought up to date first.
    SDocFixture first;
    ASSERT_TRUE(first.doc.OpenDocument(a));
    EXPECT_EQ(first.doc.GetFormData()->GetFormName(), "changed");
    EXPECT_TRUE(first.doc.IsInstalledForm());

    SDocFixture copy;
    ASSERT_TRUE(copy.doc.OpenDocument(b));
    EXPECT_EQ(copy.doc.GetFormData()->GetFormName(), "b");
    EXPECT_FALSE(copy.doc.IsInstalledForm());
    EXPECT_EQ(copy.doc.GetFormData()->GetServerSideData()->GetSimpleDB()->GetTableName(), "");
    EXPECT_FALSE(copy.doc.GetFormData()->IsFormNameUpdateBlocked());
    EXPECT_TRUE(mainWindow.Requests().contains(CRecordingMainWindow::SRequest{WM_SWITCHVIEWMODE, 2, 0}));
    EXPECT_TRUE(view.hints.contains(HINT_FIRST_ENABLED_PAGE));
    EXPECT_EQ(MessageLines(), "");

    // A file title that is no form name leaves the name, and says so.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueuePath(fixture.Path("my form.zqt"));
    BvnTestPrompts().QueueButton(IDOK);
    fixture.doc.OnFileSaveAs();
    EXPECT_EQ(fixture.doc.GetFormData()->GetFormName(), "b");
    const QStringList texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("The form keeps its name \"b\": the file name \"my form\""))
        << texts[0].toStdString();
}

// A Save As that cannot be written leaves the open project exactly as it
// was, tied to its old file: a later Save writes the same bytes as before
// and the project reopens with its names and installations.
TEST(QuillworksDoc, AFailedSaveAsLeavesTheProjectAsItWasForTheNextSave)
{
    struct SFault
    {
        const char* what;
        QString target;       // the Save As file
        rlim_t sizeLimit;     // 0: none
        bool oldFileFailsToo; // the old file, compared and saved first: under a limit that fails too
    };
    const QString full = FullDevicePath();
    std::vector<SFault> faults = {{"file size limit", "elsewhere/other.zqt", 2048, true}};
    if (!full.isEmpty())
        faults.push_back({"full disk", full, 0, false});
    for (const SFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        SDocFixture fixture;
        const QString original = fixture.SavedInstalledProject("contact.zqt", "contact");
        CFormData* form = fixture.doc.GetFormData();
        const QByteArray before = FileBytes(original);
        ASSERT_TRUE(QDir().mkpath(fixture.Path("elsewhere")));

        BvnTestPrompts().Reset();
        const QString target = fault.target.startsWith(u'/') ? fault.target : fixture.Path(fault.target);
        BvnTestPrompts().QueuePath(target);
        if (fault.oldFileFailsToo)
            BvnTestPrompts().QueueButton(IDOK);
        BvnTestPrompts().QueueButton(IDOK);
        {
            std::unique_ptr<CFileSizeLimit> limit;
            if (fault.sizeLimit)
                limit = std::make_unique<CFileSizeLimit>(fault.sizeLimit);
            fixture.doc.OnFileSaveAs();
        }
        ASSERT_EQ(BvnTestPrompts().PendingAnswers(), 0) << MessageLines();
        EXPECT_TRUE(MessageTexts().last().startsWith(target + " was not saved: ")) << MessageLines();
        EXPECT_EQ(fixture.doc.GetPathName(), original);
        EXPECT_EQ(form->GetFormName(), "contact");
        EXPECT_EQ(form->GetServerSideData()->GetSimpleDB()->GetTableName(), "orders");
        EXPECT_TRUE(form->IsFormNameUpdateBlocked());
        EXPECT_TRUE(fixture.doc.IsInstalledForm());
        if (!fault.target.startsWith(u'/')) {
            EXPECT_FALSE(QFileInfo::exists(target));
        }

        // File > Save then writes what a save before the failure wrote.
        BvnTestPrompts().Reset();
        fixture.doc.OnFileSave();
        EXPECT_EQ(MessageLines(), "");
        EXPECT_EQ(FileBytes(original), before);
        SDocFixture reopened;
        ASSERT_TRUE(reopened.doc.OpenDocument(original));
        EXPECT_EQ(reopened.doc.GetFormData()->GetFormName(), "contact");
        EXPECT_EQ(reopened.doc.GetFormData()->GetServerSideData()->GetSimpleDB()->GetTableName(), "orders");
        EXPECT_TRUE(reopened.doc.IsInstalledForm());
    }
}

// The save chooser opens in the project's folder, else in the folder of the
// last save, else in the user's forms folder; never in the working folder.
TEST(QuillworksDoc, TheSaveChooserStartsInTheProjectsTheLastOrTheFormsFolder)
{
    SDocFixture fixture;
    QString forms;
    ASSERT_TRUE(CUtils::GetUserDataPath("MyForms", forms));
    const QString last = fixture.Path("last");
    const QString projects = fixture.Path("projects");
    ASSERT_TRUE(QDir().mkpath(projects));
    struct
    {
        QString lastFolder;
        QString project;
        QString expected;
    } cases[] = {
        {"", "", forms + "/survey.zqt"},
        {last, "", last + "/survey.zqt"},
        {last, projects + "/old.zqt", projects + "/survey.zqt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        CQletConfigControl().SaveUserSettingValue("LastZQTFileFolder", c.lastFolder);
        fixture.doc.NewDocument();
        if (!c.project.isEmpty()) {
            ASSERT_TRUE(fixture.doc.DoSave(c.project));
        }
        fixture.doc.GetFormData()->SetFormName("survey");
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueCancel();
        fixture.doc.OnFileSaveAs();
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(QDir::cleanPath(BvnTestPrompts().Last().saveChooser.startPath), c.expected);
    }
    EXPECT_TRUE(QFileInfo(forms).isDir());
    BvnTestPrompts().Reset();
}

TEST(QuillworksDoc, SaveAsksForANameWhenThereIsNoneOrTheFileIsReadOnlyAndKeepsTheOldFileOnFailure)
{
    SDocFixture fixture;
    const QString folder = fixture.Path("projects");
    ASSERT_TRUE(QDir().mkpath(folder));
    CQletConfigControl().SaveUserSettingValue("LastZQTFileFolder", folder);
    fixture.doc.GetFormData()->SetFormName("survey");
    const QString chosen = fixture.Path("elsewhere/survey.zqt");
    ASSERT_TRUE(QDir().mkpath(fixture.Path("elsewhere")));
    BvnTestPrompts().QueuePath(chosen);
    fixture.doc.OnFileSave();
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SSaveChooser& asked = BvnTestPrompts().Last().saveChooser;
    EXPECT_EQ(asked.startPath, folder + "/survey.zqt");
    EXPECT_EQ(asked.defaultSuffix, "zqt");
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(asked.filters, (QStringList{"BrevantoForms' Files (*.zqt)", "All Files (*)"}));
    EXPECT_EQ(fixture.doc.GetPathName(), chosen);
    QString stored;
    CQletConfigControl().GetUserSettingValue("LastZQTFileFolder", stored);
    EXPECT_EQ(QDir::cleanPath(stored), QDir::cleanPath(fixture.Path("elsewhere")));

    // Read-only: a new name is asked for, the old file stays.
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = FileBytes(chosen);
    fixture.doc.GetFormData()->SetFormName("survey2");
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueCancel();
    fixture.doc.OnFileSave();
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::SaveFile);
    EXPECT_EQ(FileBytes(chosen), before);
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner));

    // A save that cannot be written whole fails with a message and leaves
    // the file as it was: a folder that takes no new file (not for the
    // superuser), and a disk that takes no more than a few bytes.
    const QString locked = fixture.Path("elsewhere");
    struct SFault
    {
        const char* what;
        std::function<void()> set;
        std::function<void()> clear;
        const char* reason; // the system's, told to the user
    };
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    const rlimit small{512, fileSize.rlim_max};
    std::vector<SFault> faults = {{"file size limit", [&] { setrlimit(RLIMIT_FSIZE, &small); },
                                   [&] { setrlimit(RLIMIT_FSIZE, &fileSize); }, "File too large"}};
    if (geteuid() != 0)
        faults.push_back(
            {"folder without write rights",
             [&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner); },
             [&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); },
             "Permission denied"});
    for (const SFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        fault.set();
        fixture.doc.OnFileSave();
        fault.clear();
        EXPECT_EQ(FileBytes(chosen), before);
        const QStringList texts = MessageTexts();
        ASSERT_EQ(texts.size(), 1);
        // The system's reason, not a guess at it, what the file on disk
        // holds and what to do.
        EXPECT_EQ(texts[0], chosen + " was not saved: " + fault.reason +
                                ". The file on disk is unchanged. Please save it in another folder, or make "
                                "room on the disk and save it again.");
        EXPECT_FALSE(texts[0].contains("Please make sure")) << texts[0].toStdString();
        EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"survey.zqt"});
    }
}

TEST(QuillworksDoc, TemplatesOpenAsNewUnnamedForms)
{
    const struct
    {
        const char* path;
        int isTemplate;
    } paths[] = {{"/t/a.ftpl", 1}, {"/t/A.FTPL", 1}, {"C:\\t\\a.Ftpl", 1},
                 {"/t/a.ftp", 0},  {"/t/ftpl", 0},   {"/t/a.ftpl.zqt", 0}};
    for (const auto& test : paths)
        EXPECT_EQ(CQuillworksDoc::IsTemplateFilePath(test.path), test.isTemplate) << test.path;

    SDocFixture fixture;
    const QString project = fixture.SavedProject("project.zqt", "fromproject");
    CFormData form;
    form.SetFormName("fromtemplate");
    const QString templ = fixture.Path("t.ftpl");
    CTemplateFileObj("A template", QString()).SaveFile(templ, &form);

    SDocFixture opened;
    ASSERT_EQ(opened.doc.NewFromTemplate(templ), 1);
    EXPECT_EQ(opened.doc.GetPathName(), "");
    EXPECT_EQ(opened.doc.GetFormData()->GetFormName(), "fromtemplate");
    ASSERT_NE(opened.doc.GetTemplateObject(), nullptr);
    EXPECT_EQ(opened.doc.GetTemplateObject()->GetDescription(), "A template");

    const QString renamed = fixture.Path("renamed.ftpl");
    ASSERT_TRUE(QFile::copy(project, renamed));
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(opened.doc.NewFromTemplate(renamed), 0);
    EXPECT_EQ(MessageLines(), "The file you tried to open is not a valid Brevanto Form file.");
}

TEST(QuillworksDoc, TheFuzzSeedsOpenOrAreRefusedAsTheirHeadersSay)
{
    RegisterAppcoreStrings();
    struct SCase
    {
        const char* file;
        // The visited flags of the pages as read; empty: the file is refused
        // with the message.
        const char* visited;
        const char* refusal;
    };
    const SCase cases[] = {
        {"v1.31.zqt", "0000000000000000000", ""},
        {"v1.32-newer.zqt", "",
         "The file you tried to open was created using a newer version of Brevanto Forms. \n "
         "This file can't be opened using this version of Brevanto Forms."},
        {"other-sign.zqt", "", "The file you tried to open is not a valid Brevanto Form file."},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.file);
        BvnTestPrompts().Reset();
        SDocFixture fixture;
        const QString path = QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/") + test.file;
        if (*test.refusal)
            BvnTestPrompts().QueueButton(IDOK);
        const bool opened = fixture.doc.OpenDocument(path);
        EXPECT_EQ(MessageLines(), test.refusal);
        ASSERT_EQ(opened, *test.visited != 0);
        if (!opened) {
            EXPECT_EQ(fixture.doc.GetPathName(), "");
            continue;
        }
        EXPECT_EQ(fixture.doc.GetFormData()->GetFormName(), "contact");
        QString visited;
        for (int index = 0; index < fixture.doc.GetPageContainer()->GetPageCount(); ++index)
            visited += QString::number(fixture.doc.GetPageContainer()->GetPage(index)->IsNavigationEnabled());
        EXPECT_EQ(visited, test.visited);
        EXPECT_FALSE(fixture.doc.IsInstalledForm());
        const QString saved = fixture.Path("saved.zqt");
        ASSERT_TRUE(fixture.doc.DoSave(saved));
        const QString text = QString::fromUtf8(FileBytes(saved));
        EXPECT_TRUE(text.contains("page_container.2{\r\ncount:19\r\n"));
        EXPECT_EQ(text.count("quillet_page.1{"), 19);
    }
}

TEST(QuillworksDoc, TellsTheMainWindowWhichViewAProjectNeedsAndWhenThePreviewServes)
{
    CRecordingMainWindow mainWindow;
    SDocFixture fixture;
    EXPECT_TRUE(fixture.doc.NewDocument());
    EXPECT_EQ(mainWindow.Requests().value(0), (CRecordingMainWindow::SRequest{WM_SWITCHVIEWMODE, 1, 0}));
    // An empty form, a form with elements, an imported one.
    EXPECT_FALSE(fixture.doc.OnUpdatePreview());
    AddTextBox(fixture.doc, "email");
    EXPECT_EQ(fixture.doc.OnUpdatePreview(), fixture.doc.GetPreviewControl() != nullptr);
    EXPECT_NE(fixture.doc.GetPreviewControl(), nullptr);
    fixture.doc.GetFormData()->SetIsParsed(1);
    EXPECT_FALSE(fixture.doc.OnUpdatePreview());
    fixture.doc.GetFormData()->SetIsParsed(0);

    // Not installed: the editor at once; installed: the maintenance view,
    // once the current work is done.
    fixture.doc.ShowModeForDocument();
    EXPECT_EQ(mainWindow.Requests().back(), (CRecordingMainWindow::SRequest{WM_SWITCHVIEWMODE, 2, 0}));
    CInstallRecordEx record;
    record.SetUploadMethod(eUploadManual);
    record.SetInstallTime(QDateTime::currentDateTimeUtc());
    fixture.doc.GetScriptInstaller()->SetLastInstall(&record);
    const qsizetype before = mainWindow.Requests().size();
    fixture.doc.ShowModeForDocument();
    EXPECT_EQ(mainWindow.Requests().size(), before);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mainWindow.Requests().back(), (CRecordingMainWindow::SRequest{WM_SWITCHVIEWMODE, 3, 0}));
}

// A German project saved by the version before plain limits, with the
// limits as its owner typed them: "1.000" (one thousand, as that version
// read it and showed it to her) on a rule's condition and "0.250" (250 then)
// on a section's. The open reads them so and says how, and the generated
// page and processor decide with 1000 and 250.
TEST(QuillworksDoc, AnEarlierVersionsGermanLimitsKeepTheirValuesAtTheOpenAndInTheGeneratedForm)
{
    SDocFixture fixture;
    CFormData* form = fixture.doc.GetFormData();
    form->SetFormName("bestellung");
    form->GetLocaleInfoW()->SetLocaleName("de-DE");
    CFormElement* amount = CFormElementFactory().CreateFormElement(eTextBox);
    amount->SetName("amount");
    form->GetElementContainer()->AddElement(amount);
    CFormElement* phone = CFormElementFactory().CreateFormElement(eTextBox);
    phone->SetName("phone");
    form->GetElementContainer()->AddElement(phone);
    CValidationContainer* rules = phone->GetValidationContainer();
    CValidation* needed = rules->GetAt(rules->AddValidation(eValidationReqdField, phone));
    needed->GetValidationCondition()->SetData("amount", eCondGreaterThan, "1.000");
    CFormPage* page = form->GetPageContainer()->GetCreatePage(0);
    page->AddElement(amount);
    page->AddElement(phone);
    auto* section = new CFormSectionData;
    section->SetRect(40, 80);
    CConditionalValidation small;
    small.SetData("amount", eCondLessThan, "0.250");
    section->GetConditions()->Add(&small);
    page->AddSection(section);
    const QString path = fixture.Path("older.zqt");
    ASSERT_TRUE(fixture.doc.DoSave(path));
    // As that version wrote conditions: object version 1.
    QString text = QString::fromUtf8(FileBytes(path));
    ASSERT_EQ(text.count("ConditionalValidation.2{"), 2);
    text.replace("ConditionalValidation.2{", "ConditionalValidation.1{");
    ASSERT_TRUE(text.contains("1.000") && text.contains("0.250"));
    WriteBytes(path, text.toUtf8());

    SDocFixture reopened;
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    ASSERT_TRUE(reopened.doc.OpenDocument(path));
    const QString shown = MessageTexts().join('\n');
    EXPECT_TRUE(shown.contains("with the limit \"1.000\" as an earlier version kept it: it is read as 1.000, as "
                               "this form writes numbers and as that version read it, not as 1."))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("with the limit \"0.250\" as an earlier version kept it: it is read as 250, as "
                               "this form writes numbers and as that version read it, not as 0,25."))
        << shown.toStdString();
    EXPECT_EQ(MessageTexts().size(), 1) << "one message for the open";

    const QMap<QString, QByteArray> files = e2e::GeneratedFiles(*reopened.doc.GetFormData());
    EXPECT_TRUE(files.value("errors").isEmpty()) << files.value("errors").toStdString();
    QString generated;
    for (const QByteArray& file : files)
        generated += QString::fromUtf8(file);
    // In the processor's double-quoted strings.
    EXPECT_TRUE(generated.contains(R"(greaterthan(amount,\"1000\"))")) << "the processor's rule";
    EXPECT_TRUE(generated.contains(R"(lessthan(amount,\"250\"))")) << "the processor's section";
    EXPECT_FALSE(generated.contains(R"(\"0.25\")") || generated.contains(R"(greaterthan(amount,\"1\"))"));
    EXPECT_TRUE(generated.contains(">1000")) << "the page's rule";
    EXPECT_TRUE(generated.contains("<250")) << "the page's section";

    // Saved again, the limits are plain numbers that open without a word.
    ASSERT_TRUE(reopened.doc.DoSave(path));
    SDocFixture third;
    BvnTestPrompts().Reset();
    ASSERT_TRUE(third.doc.OpenDocument(path));
    EXPECT_EQ(MessageLines(), "");
    double limit = 0;
    CFormElement* thirdPhone = third.doc.GetFormData()->GetElementContainer()->GetElementByName("phone");
    ASSERT_NE(thirdPhone, nullptr);
    ASSERT_TRUE(thirdPhone->GetValidationContainer()->GetAt(0)->GetValidationCondition()->ReadLimit(nullptr, &limit));
    EXPECT_EQ(limit, 1000);
}

TEST(RecentFiles, KeepsTheTenNewestPathsOnceEach)
{
    for (int i = 0; i < 12; ++i)
        RecentFiles::Add(QString("/p/%1.zqt").arg(i));
    RecentFiles::Add("/p/5.zqt");
    RecentFiles::Add(QString());
    EXPECT_EQ(RecentFiles::List().join(' ').toStdString(),
              "/p/5.zqt /p/11.zqt /p/10.zqt /p/9.zqt /p/8.zqt /p/7.zqt /p/6.zqt /p/4.zqt /p/3.zqt /p/2.zqt");
}
