// How the designer's writes reach the disk: the syncs a save, an open and a
// generation cost, the leftovers of an interrupted save, and the mode of the
// files it makes. The syncs are counted as the system sees them: this
// program stands in for the C library's sync calls, every caller's (Qt's
// own included), and records the file each one named; likewise the folders
// read (opendir), for what a save or an open costs beside many files.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "DatabaseSettings.h"
#include "DocumentBase.h"
#include "FileCopyAdapter.h"
#include "FormData.h"
#include "FormStyle.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "MainFrame.h"
#include "QletConfigControl.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "RecordingPrompts.h"
#include "SafeFileWriter.h"
#include "ServerSideData.h"
#include "SingleScriptInstaller.h"
#include "TemplateDialogs.h"
#include "TextBox.h"
#include "Utils.h"
#include "WholeTextLeft.h"
#include "WinFile.h"
#include "testsettings.h"
#include "testwaits.h"

namespace {
std::mutex g_syncMutex;
std::atomic<bool> g_counting{false};
QStringList g_synced;

// Notes the file that fd names, while counting.
void NoteSync(int fd)
{
    if (!g_counting.load())
        return;
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    QString name = length > 0 ? QFileInfo(QFile::decodeName(QByteArray(target, int(length)))).fileName()
                              : QStringLiteral("fd %1").arg(fd);
    name.remove(QStringLiteral(" (deleted)"));
    std::lock_guard lock(g_syncMutex);
    g_synced.append(name);
}

QStringList g_foldersRead;

void NoteFolderRead(const char* path)
{
    if (!g_counting.load() || !path)
        return;
    const QString folder = QDir::cleanPath(QFileInfo(QFile::decodeName(path)).absoluteFilePath());
    std::lock_guard lock(g_syncMutex);
    g_foldersRead.append(folder);
}

void NoteSyncOf(const QString& what)
{
    if (!g_counting.load())
        return;
    std::lock_guard lock(g_syncMutex);
    g_synced.append(what);
}

template <class F> F Real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
int fsync(int fd)
{
    NoteSync(fd);
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    NoteSync(fd);
    static const auto real = Real<int (*)(int)>("fdatasync");
    return real(fd);
}

int syncfs(int fd) noexcept
{
    NoteSync(fd);
    static const auto real = Real<int (*)(int)>("syncfs");
    return real(fd);
}

int sync_file_range(int fd, __off64_t offset, __off64_t count, unsigned int flags)
{
    NoteSync(fd);
    static const auto real = Real<int (*)(int, __off64_t, __off64_t, unsigned int)>("sync_file_range");
    return real(fd, offset, count, flags);
}

int msync(void* address, size_t length, int flags)
{
    NoteSyncOf(QStringLiteral("msync"));
    static const auto real = Real<int (*)(void*, size_t, int)>("msync");
    return real(address, length, flags);
}

DIR* opendir(const char* name)
{
    NoteFolderRead(name);
    static const auto real = Real<DIR* (*)(const char*)>("opendir");
    return real(name);
}

void sync() noexcept
{
    NoteSyncOf(QStringLiteral("sync"));
    static const auto real = Real<void (*)()>("sync");
    real();
}
}

namespace {
// The names of the files synced while body ran, in their order.
template <class F> QStringList SyncsOf(F body)
{
    {
        std::lock_guard lock(g_syncMutex);
        g_synced.clear();
    }
    g_counting = true;
    body();
    g_counting = false;
    std::lock_guard lock(g_syncMutex);
    return g_synced;
}

// The folders read while body ran, each time one was.
template <class F> QStringList FoldersReadBy(F body)
{
    {
        std::lock_guard lock(g_syncMutex);
        g_foldersRead.clear();
    }
    g_counting = true;
    body();
    g_counting = false;
    std::lock_guard lock(g_syncMutex);
    return g_foldersRead;
}

// The syncs of the file named name: the file itself or the new file
// written beside it.
qsizetype SyncsNaming(const QStringList& syncs, const QString& name)
{
    return std::count_if(syncs.begin(), syncs.end(), [&](const QString& synced) {
        return synced == name || CSafeFileWriter::IsTemporaryNameOf(name, synced);
    });
}

std::string Listed(const QStringList& syncs)
{
    return syncs.join(QStringLiteral(", ")).toStdString();
}

unsigned ModeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0xFFFFu;
}

const QString kSettingsName = QStringLiteral("user-settings.json");

class SaveSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installation files of the build tree, which generation copies.
        QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        BvnWriteSettingsFile(true, settings.readAll());
        doc.NewDocument();
    }
    void TearDown() override { BvnResetSettings(); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    void AddTextBox(const QString& name)
    {
        auto* box = new CTextBox;
        box->SetName(name);
        doc.GetFormData()->GetElementContainer()->AddElement(box);
    }
    QString SavedProject(const QString& name)
    {
        AddTextBox(name + QStringLiteral("_email"));
        const QString path = Path(name);
        EXPECT_TRUE(doc.DoSave(path));
        return path;
    }

    CColorFactoryScope colours;
    QTemporaryDir dir;
    CQuillworksDoc doc;
};

// The counter sees what the system is asked: the sync inside Qt's own save
// file (written unnamed, so it names no file) as well as the writer's, one
// each, and none for output written without a sync.
TEST_F(SaveSyncTest, TheCounterSeesEverySyncCall)
{
    const QStringList syncs = SyncsOf([&] {
        QSaveFile qt(Path(QStringLiteral("qt.txt")));
        ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
        qt.write("x");
        ASSERT_TRUE(qt.commit());
        ASSERT_TRUE(CSafeFileWriter::WriteFile(Path(QStringLiteral("ours.txt")), "y"));
        ASSERT_TRUE(CSafeFileWriter::WriteFile(Path(QStringLiteral("output.txt")), "z", nullptr, false));
    });
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("ours.txt")), 1) << Listed(syncs);
    EXPECT_EQ(syncs.size(), 2) << Listed(syncs);
}

// File > Save syncs the project once, and the settings at most once: the
// recent files are one write, and none when they are as stored.
TEST_F(SaveSyncTest, ASaveSyncsTheProjectOnceAndTheSettingsAtMostOnce)
{
    const QString first = SavedProject(QStringLiteral("first.zqt"));
    AddTextBox(QStringLiteral("phone"));
    // The first save of a new project puts it first in the recent files.
    QStringList syncs = SyncsOf([&] { ASSERT_TRUE(doc.DoSave(Path(QStringLiteral("second.zqt")))); });
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("second.zqt")), 1) << Listed(syncs);
    EXPECT_EQ(SyncsNaming(syncs, kSettingsName), 1) << Listed(syncs);
    EXPECT_EQ(syncs.size(), 2) << Listed(syncs);
    EXPECT_EQ(RecentFiles::List(), QStringList({Path(QStringLiteral("second.zqt")), first}));

    // Saved again: the list is as stored.
    AddTextBox(QStringLiteral("fax"));
    syncs = SyncsOf([&] { ASSERT_TRUE(doc.DoFileSave()); });
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("second.zqt")), 1) << Listed(syncs);
    EXPECT_EQ(syncs.size(), 1) << Listed(syncs);
}

// Opening a project writes only a recent-file list that changed, once; the
// preview's lock is not synced.
TEST_F(SaveSyncTest, OpeningAProjectSyncsOnlyAChangedRecentFileListOnce)
{
    const QString first = SavedProject(QStringLiteral("first.zqt"));
    const QString second = SavedProject(QStringLiteral("second.zqt"));
    ASSERT_EQ(RecentFiles::List(), QStringList({second, first}));

    QStringList syncs = SyncsOf([&] { ASSERT_TRUE(doc.OpenDocument(first)); });
    EXPECT_EQ(syncs, QStringList{syncs.value(0)}) << Listed(syncs);
    EXPECT_EQ(SyncsNaming(syncs, kSettingsName), 1) << Listed(syncs);
    EXPECT_EQ(RecentFiles::List(), QStringList({first, second}));

    syncs = SyncsOf([&] { ASSERT_TRUE(doc.OpenDocument(first)); });
    EXPECT_EQ(syncs, QStringList()) << Listed(syncs);
    EXPECT_EQ(RecentFiles::List(), QStringList({first, second}));
}

// Generated output is written again on every run: nothing of it is synced,
// the first run's files and the copies of the installation's scripts
// included.
TEST_F(SaveSyncTest, AGenerationRunSyncsNothing)
{
    doc.GetFormData()->SetFormName(QStringLiteral("contact"));
    for (const QString& name : {QStringLiteral("email"), QStringLiteral("phone")})
        AddTextBox(name);
    CServerInstallSettings settings;
    settings.GetCodegenOptions()->InitForm(doc.GetFormData(), 0);
    settings.GetCodegenOptions()->SetOutputFolder(Path(QStringLiteral("out")));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CCodegenOutput output;
        const QStringList syncs = SyncsOf([&] {
            EXPECT_TRUE(CCodeGenFacade(doc.GetFormData()).GenerateCode(&settings, &output))
                << output.GetErrors().toStdString();
        });
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        EXPECT_GT(output.GetGeneratedFileArray()->GetSize(), 1);
        EXPECT_EQ(syncs, QStringList()) << Listed(syncs);
    }
}

constexpr const char* kInterruptedSaveVariable = "BVN_INTERRUPTED_SAVE_PATH";

// Starts this program's test of the SaveSyncChild suite named test alone,
// with variable naming path; wrapper (a program and its arguments) runs it
// where given.
void StartChildTest(QProcess& child, const char* variable, const QString& path, const QString& test,
                    QStringList wrapper = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    wrapper << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_also_run_disabled_tests")
            << QStringLiteral("--gtest_filter=SaveSyncChild.") + test;
    const QString program = wrapper.takeFirst();
    child.start(program, wrapper);
}

// Run only as the child of the next test: begins a save of the project the
// variable names, the way the designer writes projects, and is killed
// before it ends.
TEST(SaveSyncChild, DISABLED_KilledDuringASave)
{
    const QString path = qEnvironmentVariable(kInterruptedSaveVariable);
    ASSERT_FALSE(path.isEmpty());
    CWinFile file;
    ASSERT_TRUE(file.CreateFileAtomic(path));
    ASSERT_TRUE(file.WriteString(QStringLiteral("half a project\n")));
    ASSERT_TRUE(file.WriteString(QString(100000, u'x')));
    std::raise(SIGKILL);
}

// A save killed midway leaves its new file beside the project; the next
// save of that project removes it. Files of other names, other targets or
// other kinds stay.
TEST_F(SaveSyncTest, TheNextSaveRemovesWhatAnInterruptedSaveLeft)
{
    // What an earlier version's killed save left is the program's too: the
    // first save into the folder of a run finds it.
    const QString older = QStringLiteral("contact.zqt.bvnsave-Old123");
    {
        QFile file(Path(older));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier version's");
    }
    const QString project = SavedProject(QStringLiteral("contact.zqt"));
    EXPECT_FALSE(QFileInfo::exists(Path(older)));
    const QByteArray saved = [&] {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QProcess child;
    StartChildTest(child, kInterruptedSaveVariable, project, QStringLiteral("DISABLED_KilledDuringASave"));
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();

    const QDir folder(dir.path());
    const QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left, QStringList({left.value(0), QStringLiteral("contact.zqt")}));
    // Hidden, and denied by web servers' rule for ".ht*" files.
    EXPECT_TRUE(left.first().startsWith(QStringLiteral(".htbvn-save-"))) << left.first().toStdString();
    EXPECT_TRUE(CSafeFileWriter::IsTemporaryNameOf(QStringLiteral("contact.zqt"), left.first()));
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), saved) << "the old project whole";
    }
    // Not the program's leftovers of this project.
    const QStringList foreign = {QStringLiteral("contact.zqt.backup"), QStringLiteral("contact.zqt.AbCdEf"),
                                 QStringLiteral("contact.zqt.bvnsave-AbC12"),
                                 QStringLiteral("other.zqt.bvnsave-AbC123"),
                                 QStringLiteral(".htbvn-save-00000000-AbC123")};
    for (const QString& name : foreign) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("contact.zqt.bvnsave-Folder")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("other.zqt.bvnsave-AbC123")),
                            Path(QStringLiteral("contact.zqt.bvnsave-Linked"))));

    AddTextBox(QStringLiteral("phone"));
    ASSERT_TRUE(doc.DoFileSave());
    EXPECT_FALSE(QFileInfo::exists(Path(left.first())));
    QStringList expected =
        foreign + QStringList{QStringLiteral("contact.zqt"), QStringLiteral("contact.zqt.bvnsave-Folder"),
                              QStringLiteral("contact.zqt.bvnsave-Linked")};
    expected.sort();
    EXPECT_EQ(
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name),
        expected);
}

// New projects, styles and exported files get the mode the user's umask
// gives a new file; a file that exists keeps its own. The settings, which
// hold logins, stay the user's alone.
TEST_F(SaveSyncTest, NewFilesTakeTheUmasksModeAndOldOnesKeepTheirs)
{
    const mode_t saved = ::umask(022);
    const QString shared = SavedProject(QStringLiteral("shared.zqt"));
    EXPECT_EQ(ModeOf(shared), 0644u);
    CFormStyle style;
    CWinFile styleFile;
    style.SaveToFile(Path(QStringLiteral("look.style")), &styleFile);
    EXPECT_EQ(ModeOf(Path(QStringLiteral("look.style"))), 0644u);
    ASSERT_TRUE(CUtils::WriteFileData(Path(QStringLiteral("export.csv")), "a,b\n"));
    EXPECT_EQ(ModeOf(Path(QStringLiteral("export.csv"))), 0644u);
    EXPECT_EQ(ModeOf(BvnSettingsFilePath(false)), 0600u);

    ::umask(077);
    const QString own = SavedProject(QStringLiteral("own.zqt"));
    EXPECT_EQ(ModeOf(own), 0600u);

    // Saved again under another umask, each keeps its mode.
    ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0640), 0);
    ASSERT_TRUE(doc.DoFileSave());
    EXPECT_EQ(ModeOf(own), 0640u);
    ::umask(saved);
}
// A copy into a served folder (the folder-copy installation) writes its
// new file under a hidden ".ht" name, which web servers never hand out,
// and leaves only the file.
TEST_F(SaveSyncTest, ACopyIntoAServedFolderWritesItsNewFileUnderAnHtName)
{
    const QString source = Path(QStringLiteral("form.php"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?php echo 'form'; ?>");
    }
    const QString served = Path(QStringLiteral("public_html/contact/form.php"));
    CFileCopyAdapter adapter;
    // The copy is synced: the sync names the new file while it is written.
    const QStringList syncs = SyncsOf([&] { EXPECT_EQ(adapter.Upload(source, served), 1); });
    ASSERT_EQ(syncs.size(), 1) << Listed(syncs);
    EXPECT_TRUE(syncs[0].startsWith(QStringLiteral(".htbvn-save-"))) << Listed(syncs);
    EXPECT_TRUE(CSafeFileWriter::IsTemporaryNameOf(QStringLiteral("form.php"), syncs[0])) << Listed(syncs);
    QFile copy(served);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("<?php echo 'form'; ?>"));
    EXPECT_EQ(QDir(Path(QStringLiteral("public_html/contact")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("form.php")});
}

// The designer itself, driven through its File menu.
class SaveSyncMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        BvnWriteSettingsFile(true, settings.readAll());
        BvnTestPrompts().Reset();
    }
    void TearDown() override
    {
        app.reset();
        BvnResetSettings();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A project of one text box, in a folder of its own.
    QString WriteProject(const QString& name)
    {
        CColorFactoryScope colours;
        CQuillworksDoc doc;
        doc.NewDocument();
        auto* box = new CTextBox;
        box->SetName(QStringLiteral("email"));
        doc.GetFormData()->GetElementContainer()->AddElement(box);
        const QString path = Path(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(doc.DoSave(path));
        return path;
    }
    CMainFrame* Frame() const { return app->GetMainFrame(); }
    CQuillworksDoc* Doc() const { return app->GetDocument(); }
    // Whether the designer has made all the steps of the open project. It
    // makes them after the first paint, a step per turn of the event loop,
    // and the drawing step gives a project without pages its first page:
    // until then the project it holds is not what it will hold.
    bool StepsMade() const
    {
        auto* view = qobject_cast<CQuillworksView*>(Frame()->GetActiveView());
        return view && !view->HasPagesToCreate();
    }
    // Ctrl+O with the chooser's answer, and then the buttons of the
    // questions the Open asks, until the project's steps are made.
    void Open(const QString& path, std::initializer_list<int> buttons = {})
    {
        BvnTestPrompts().QueuePath(path);
        for (const int button : buttons)
            BvnTestPrompts().QueueButton(button);
        QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
        Settle();
        // On a busy machine the steps come late: a File > Save before the
        // drawing step is made would not write the page it adds.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Doc()->GetPathName() == path && StepsMade(); }, kBvnEngineWaitMs));
    }
    // The designer started, and path opened through Ctrl+O.
    void StartAndOpen(const QString& path)
    {
        app = std::make_unique<CQuillworksApp>();
        ASSERT_TRUE(app->InitInstance({}));
        Settle();
        ASSERT_NO_FATAL_FAILURE(Open(path));
        ASSERT_EQ(Doc()->GetPathName(), path);
    }
    // An item of the File menu (its text without the key), run by a click
    // on the menu bar's File and one on the item.
    void RunFileMenu(const QString& text)
    {
        QMenuBar* bar = Frame()->menuBar();
        QAction* fileItem = bar->actions().first();
        QMenu* file = fileItem->menu();
        ASSERT_NE(file, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileItem).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
        QAction* item = nullptr;
        for (QAction* action : file->actions()) {
            if (action->text().section(u'\t', 0, 0) == text)
                item = action;
        }
        ASSERT_NE(item, nullptr) << text.toStdString();
        ASSERT_TRUE(item->isEnabled()) << text.toStdString();
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }));
        Settle();
    }

    QTemporaryDir dir;
    std::unique_ptr<CQuillworksApp> app;
};

// File > Open of another project (from another folder) syncs at most the
// settings, once: the last folder and the recent files together, and not
// the throwaway copy the save question compares. Save As syncs the new file
// once and the settings at most once; the project's own file, unchanged,
// is not written again.
TEST_F(SaveSyncMenuTest, OpenAndSaveAsThroughTheMenuSyncOnlyWhatTheyKeep)
{
    const QString first = WriteProject(QStringLiteral("one/first.zqt"));
    const QString second = WriteProject(QStringLiteral("two/second.zqt"));
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(first));
    // What the designer holds of the project, on the disk: no save question.
    RunFileMenu(QStringLiteral("&Save"));
    ASSERT_EQ(BvnTestPrompts().PendingAnswers(), 0);

    QStringList syncs = SyncsOf([&] { ASSERT_NO_FATAL_FAILURE(Open(second)); });
    ASSERT_EQ(Doc()->GetPathName(), second);
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList());
    EXPECT_LE(SyncsNaming(syncs, kSettingsName), 1) << Listed(syncs);
    EXPECT_EQ(syncs.size(), SyncsNaming(syncs, kSettingsName)) << Listed(syncs);
    EXPECT_EQ(RecentFiles::List().value(0), second);

    RunFileMenu(QStringLiteral("&Save"));
    const QString copy = Path(QStringLiteral("three/copy.zqt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
    syncs = SyncsOf([&] {
        BvnTestPrompts().QueuePath(copy);
        RunFileMenu(QStringLiteral("Save &As..."));
    });
    ASSERT_EQ(Doc()->GetPathName(), copy);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("copy.zqt")), 1) << Listed(syncs);
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("second.zqt")), 0) << Listed(syncs);
    EXPECT_LE(SyncsNaming(syncs, kSettingsName), 1) << Listed(syncs);
    EXPECT_EQ(syncs.size(), 1 + SyncsNaming(syncs, kSettingsName)) << Listed(syncs);
    EXPECT_EQ(RecentFiles::List().value(0), copy);
}

// A File > Save and an Open of a project read none of its folder, however
// many files stand beside it: what a save cut short left is found by the
// names the project determines. Only the run's first write into the folder
// reads it once, for leftovers of random names.
TEST_F(SaveSyncMenuTest, SaveAndOpenReadNotTheProjectsFolder)
{
    const QString path = WriteProject(QStringLiteral("forms/contact.zqt"));
    const QString folder = QFileInfo(path).absolutePath();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(CSafeFileWriter::WriteFile(QStringLiteral("%1/.hidden-%2").arg(folder).arg(i), "x"));
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(path));
    auto* box = new CTextBox;
    box->SetName(QStringLiteral("phone"));
    Doc()->GetFormData()->GetElementContainer()->AddElement(box);
    Doc()->SetModifiedFlag(true);
    QStringList read = FoldersReadBy([&] { RunFileMenu(QStringLiteral("&Save")); });
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_FALSE(read.contains(folder)) << read.join(u' ').toStdString();

    // Opened again through Ctrl+O, from another project.
    ASSERT_NO_FATAL_FAILURE(Open(WriteProject(QStringLiteral("other/other.zqt"))));
    RunFileMenu(QStringLiteral("&Save"));
    read = FoldersReadBy([&] { ASSERT_NO_FATAL_FAILURE(Open(path)); });
    EXPECT_FALSE(read.contains(folder)) << read.join(u' ').toStdString();
    EXPECT_NE(Doc()->GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("phone")),
              nullptr);
}

// A folder mounted read-only over itself (as root), unmounted however the
// test ends.
struct SReadOnlyFolder
{
    explicit SReadOnlyFolder(const QString& folder) : path(folder)
    {
        mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}) == 0;
        readOnly = mounted &&
                   QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), path}) == 0;
    }
    ~SReadOnlyFolder()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path});
    }
    SReadOnlyFolder(const SReadOnlyFolder&) = delete;
    SReadOnlyFolder& operator=(const SReadOnlyFolder&) = delete;
    QString path;
    bool mounted = false;
    bool readOnly = false;
};

// On a read-only file system, File > Save and File > Save As Form Template
// onto a template there say that the file was not saved and why, that the
// file on disk is unchanged and what to do: never a step of a hidden file
// nor an error code. The template's dialog then shows again with the
// description typed.
TEST_F(SaveSyncMenuTest, AFailedSaveSaysTheFileOnDiskIsUnchangedAndWhatToDo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test mounts a folder read-only.";
    const QString path = WriteProject(QStringLiteral("locked/contact.zqt"));
    const QString folder = QFileInfo(path).absolutePath();
    const QString templ = folder + QStringLiteral("/contact.ftpl");
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(path));
    const auto describe = [](const QString& text) {
        return [text](QDialog* shown) {
            auto* description = shown->findChild<QPlainTextEdit*>(
                QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION));
            ASSERT_NE(description, nullptr);
            description->clear();
            QTest::keyClicks(description, text);
            QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        };
    };
    BvnTestPrompts().QueueDialog(describe(QStringLiteral("The shop's contact form")));
    BvnTestPrompts().QueuePath(templ);
    RunFileMenu(QStringLiteral("Save As Form Template"));
    ASSERT_TRUE(QFileInfo::exists(templ));
    const auto bytes = [](const QString& file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    const QByteArray project = bytes(path);
    const QByteArray templateBytes = bytes(templ);

    const SReadOnlyFolder locked(folder);
    if (!locked.readOnly)
        GTEST_SKIP() << "A folder cannot be mounted read-only here.";
    auto* box = new CTextBox;
    box->SetName(QStringLiteral("phone"));
    Doc()->GetFormData()->GetElementContainer()->AddElement(box);
    Doc()->SetModifiedFlag(true);
    const QString advice = QStringLiteral(
        " was not saved: Read-only file system. The file on disk is unchanged. Please save it in another "
        "folder, or make room on the disk and save it again.");

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    RunFileMenu(QStringLiteral("&Save"));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{path + advice});

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog(describe(QStringLiteral("Contact form, second look")));
    BvnTestPrompts().QueuePath(templ);
    BvnTestPrompts().QueueButton(IDOK);
    QString shownAgain;
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        shownAgain = shown
                         ->findChild<QPlainTextEdit*>(
                             QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION))
                         ->toPlainText();
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDCANCEL)), Qt::LeftButton);
    });
    RunFileMenu(QStringLiteral("Save As Form Template"));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{templ + advice});
    EXPECT_EQ(shownAgain, QStringLiteral("Contact form, second look"));

    EXPECT_EQ(bytes(path), project);
    EXPECT_EQ(bytes(templ), templateBytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("contact.ftpl"), QStringLiteral("contact.zqt")}));
}

// Ctrl+O of a project that more follows after its end (a save cut short in
// place over a longer text leaves that text's tail) tells so, and opens the
// project; where a cut save kept a copy beside the file, its notice says
// whether the file as read is whole.
TEST_F(SaveSyncMenuTest, AnOpenTellsWhetherTheFileReadIsWhole)
{
    const QByteArray tail = "name=the tail of a longer text\n[CFormData]\n";
    const struct
    {
        const char* name;
        bool stray;
        bool kept;
    } cases[] = {{"stray/contact.zqt", true, false},
                 {"kept/contact.zqt", false, true},
                 {"both/contact.zqt", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteProject(QString::fromLatin1(c.name));
        QString kept;
        if (c.kept) {
            // What a cut save of another account leaves beside the file.
            QFile copy(CSafeFileWriter::KeptCopyPathOf(path));
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            copy.write("the text the file had before");
            copy.close();
            kept = CSafeFileWriter::KeptCopyNotice(path);
            ASSERT_FALSE(kept.isEmpty());
        }
        if (c.stray) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\n" + tail);
        }
        if (!app) {
            app = std::make_unique<CQuillworksApp>();
            ASSERT_TRUE(app->InitInstance({}));
            Settle();
        }
        BvnTestPrompts().Reset();
        ASSERT_NO_FATAL_FAILURE(Open(path, {IDOK}));
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        const QString rest =
            QStringLiteral("%1 bytes follow the end of the project in the file, which this open "
                           "leaves out")
                .arg(tail.size() + 1);
        const QString told =
            !c.kept
                ? path + " may not be whole: " + rest +
                      ". A save cut short, or another program, may have left them. The project opens as far "
                      "as its end; its next save writes the file without them: keep a copy of the file first "
                      "if they matter."
            : c.stray ? kept + "\n\nThe file as it is now is not whole: " + rest + "."
                      : kept + "\n\nThe file as it is now was read whole: the project opened is all of it.";
        EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{told});
        EXPECT_NE(Doc()->GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("email")),
                  nullptr);
    }
}

// Save As onto the project's own file (the chooser proposes it; the user
// confirms) is a Save: the installed project keeps its form name, table
// and installations, in the designer and on the disk, and is synced once.
TEST_F(SaveSyncMenuTest, SaveAsOntoTheProjectsOwnFileIsASave)
{
    const QString path = WriteProject(QStringLiteral("contact.zqt"));
    ASSERT_NO_FATAL_FAILURE(StartAndOpen(path));
    CFormData* form = Doc()->GetFormData();
    form->GetServerSideData()->GetSimpleDB()->SetTableName(QStringLiteral("orders"));
    form->BlockFormNameUpdate(true);
    CInstallRecordEx record;
    record.SetUploadMethod(eUploadManual);
    record.SetInstallTime(QDateTime::currentDateTimeUtc());
    Doc()->GetScriptInstaller()->SetLastInstall(&record);
    RunFileMenu(QStringLiteral("&Save"));
    ASSERT_TRUE(Doc()->IsInstalledForm());
    // A copy would be named after its file.
    const QString name = form->GetFormName();
    ASSERT_NE(name, QStringLiteral("contact"));

    const QStringList syncs = SyncsOf([&] {
        BvnTestPrompts().QueuePath(path);
        RunFileMenu(QStringLiteral("Save &As..."));
    });
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(BvnTestPrompts().Records().last().kind, EPromptKind::SaveFile);
    EXPECT_EQ(QDir::cleanPath(BvnTestPrompts().Records().last().saveChooser.startPath), path)
        << "the chooser proposes the project's own file";
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList());
    EXPECT_EQ(SyncsNaming(syncs, QStringLiteral("contact.zqt")), 1) << Listed(syncs);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(form->GetFormName(), name);
    EXPECT_EQ(form->GetServerSideData()->GetSimpleDB()->GetTableName(), QStringLiteral("orders"));
    EXPECT_TRUE(form->IsFormNameUpdateBlocked());
    EXPECT_TRUE(Doc()->IsInstalledForm());

    CColorFactoryScope colours;
    CQuillworksDoc reopened;
    ASSERT_TRUE(reopened.OpenDocument(path));
    EXPECT_EQ(reopened.GetFormData()->GetFormName(), name);
    EXPECT_EQ(reopened.GetFormData()->GetServerSideData()->GetSimpleDB()->GetTableName(),
              QStringLiteral("orders"));
    EXPECT_TRUE(reopened.IsInstalledForm());
}
constexpr const char* kSaveKilledBeforePlaceVariable = "BVN_SAVE_KILLED_BEFORE_PLACE";

// Run only as the child of the next test, under strace, which kills it at
// its first plain rename (the one that puts a save's new file in place):
// saves the project the variable names as the designer does, with a phone
// box beside the email box.
TEST(SaveSyncChild, DISABLED_SavesTheProjectWithAPhoneBox)
{
    const QString path = qEnvironmentVariable(kSaveKilledBeforePlaceVariable);
    ASSERT_FALSE(path.isEmpty());
    CColorFactoryScope colours;
    CQuillworksDoc doc;
    doc.NewDocument();
    for (const char* name : {"email", "phone"}) {
        auto* box = new CTextBox;
        box->SetName(QString::fromLatin1(name));
        doc.GetFormData()->GetElementContainer()->AddElement(box);
    }
    EXPECT_TRUE(doc.DoSave(path));
}

// Starts the child that saves path with a phone box under strace, which
// kills it at its first plain rename: the one that puts the new file in
// place.
void StartSaveKilledAtItsLastRename(QProcess& child, const QString& path)
{
    StartChildTest(
        child, kSaveKilledBeforePlaceVariable, path, QStringLiteral("DISABLED_SavesTheProjectWithAPhoneBox"),
        {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
         QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=rename"),
         QStringLiteral("-e"), QStringLiteral("inject=rename:signal=KILL")});
}

// A save killed just before its new file takes the project's place leaves
// the newest whole text beside it. The next Open (Ctrl+O) tells so and lets
// the user take it (it takes the file's place, and the project opens with
// the phone box) or let it go (it is removed, and the file opens as it
// was); the File > Save after it keeps what she chose.
TEST_F(SaveSyncMenuTest, ASaveKilledBeforeItsLastStepIsOfferedAtTheNextOpen)
{
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "let go");
        const QString path = WriteProject(QStringLiteral("%1/contact.zqt").arg(take ? "take" : "drop"));
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QProcess child;
        StartSaveKilledAtItsLastRename(child, path);
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_NE(child.exitCode(), 0) << child.readAll().toStdString();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), before) << "the project as it was";
        }
        const QString newer = CWholeTextLeft::NewerOf(path);
        ASSERT_FALSE(newer.isEmpty()) << QDir(QFileInfo(path).absolutePath())
                                             .entryList(QDir::Files | QDir::Hidden)
                                             .join(u' ')
                                             .toStdString();

        BvnTestPrompts().Reset();
        if (!app) {
            app = std::make_unique<CQuillworksApp>();
            ASSERT_TRUE(app->InitInstance({}));
            Settle();
        }
        ASSERT_NO_FATAL_FAILURE(Open(path, {take ? IDYES : IDNO}));
        const QStringList texts = BvnTestPrompts().MessageTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(
            texts.first().contains(QStringLiteral("a newer text of the project than the file's stands "
                                                  "beside it as ") +
                                   newer))
            << texts.first().toStdString();
        EXPECT_FALSE(QFileInfo::exists(newer));
        const auto hasPhone = [&] {
            return Doc()->GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("phone")) !=
                   nullptr;
        };
        EXPECT_EQ(hasPhone(), take);

        Doc()->SetModifiedFlag(true);
        RunFileMenu(QStringLiteral("&Save"));
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        CColorFactoryScope colours;
        CQuillworksDoc reopened;
        ASSERT_TRUE(reopened.OpenDocument(path));
        EXPECT_EQ(reopened.GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("phone")) !=
                      nullptr,
                  take);
    }
}

// A Save As to a new name killed just before its new file takes that name
// leaves the whole text in the new name's folder, where no file has its
// name. The next Open (Ctrl+O), which shows that folder first, offers it:
// Cancel leaves it for the Open after, Yes asks for its name and opens the
// project with the phone box; the project as it was stays untouched.
TEST_F(SaveSyncMenuTest, ASaveAsKilledBeforeItsLastStepIsOfferedAtTheNextOpenOfItsFolder)
{
    const QString old = WriteProject(QStringLiteral("old/contact.zqt"));
    const QString target = Path(QStringLiteral("new/contact-copy.zqt"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("new"))));
    QProcess child;
    StartSaveKilledAtItsLastRename(child, target);
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_NE(child.exitCode(), 0) << child.readAll().toStdString();
    ASSERT_FALSE(QFileInfo::exists(target));
    const QStringList left =
        CWholeTextLeft::WithoutFileIn(Path(QStringLiteral("new")), QStringLiteral(".zqt"));
    ASSERT_EQ(left.size(), 1)
        << QDir(Path(QStringLiteral("new"))).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

    ASSERT_NO_FATAL_FAILURE(StartAndOpen(old));
    // The Save As chooser noted the new name's folder as the last one.
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("LastZQTFileFolder"),
                                              Path(QStringLiteral("new")));
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDCANCEL);
    BvnTestPrompts().QueueCancel();
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    QStringList texts = BvnTestPrompts().MessageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.first().contains(QStringLiteral("the whole text of the project it saved")) &&
                texts.first().contains(left.first()))
        << texts.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(left.first()));
    EXPECT_EQ(Doc()->GetPathName(), old);

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueuePath(target);
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Doc()->GetPathName() == target && StepsMade(); }, kBvnEngineWaitMs));
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_FALSE(QFileInfo::exists(left.first()));
    EXPECT_NE(Doc()->GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("phone")),
              nullptr);
    CColorFactoryScope colours;
    CQuillworksDoc reopened;
    ASSERT_TRUE(reopened.OpenDocument(old));
    EXPECT_EQ(reopened.GetFormData()->GetElementContainer()->GetElementByName(QStringLiteral("phone")),
              nullptr);
}
} // namespace
