// Fuzz entry of opening a project as the program opens it: the project
// document reads the header, the form, the wizard pages and the
// installations, and refreshes an imported form. Any input must end in an
// open project or a failed open told in a message, never in a crash, a hang
// or an escaped exception; and an opened project must save to a file that
// opens again and saves to the same bytes.
#include <QApplication>
#include <QDialog>

#include <cstddef>
#include <cstdint>

#include "ColorObjects.h"
#include "PromptService.h"
#include "QuillworksDoc.h"
#include "fuzzenv.h"

namespace {
// Answers every prompt as a user who declines: OK for a message, No for a
// question, a chooser and a dialog cancelled.
class CDecliningPrompts : public IPromptService
{
public:
    int MessageBox(const SMessageBox& box) override
    {
        ++messages;
        const QList<int> answers = box.Answers();
        return answers.contains(IDNO) ? IDNO : answers.value(0, IDOK);
    }
    bool ChooseOpenFile(const SFileChooser&, QString&) override { return false; }
    bool ChooseSaveFile(const SSaveChooser&, QString&) override { return false; }
    bool ChooseFolder(const SFolderChooser&, QString&) override { return false; }
    int TrackPopupMenu(const SPopupMenu&) override { return 0; }
    int RunModal(QDialog*) override { return QDialog::Rejected; }

    int messages = 0;
};

CDecliningPrompts g_prompts;

bool OpenAndSave(const QString& path, const QString& savePath)
{
    CQuillworksDoc doc;
    g_prompts.messages = 0;
    if (!doc.OpenDocument(path)) {
        BvnFuzzRequire(g_prompts.messages > 0, "a failed open without a message");
        BvnFuzzRequire(doc.GetPathName().isEmpty(), "a failed open kept its path");
        return false;
    }
    BvnFuzzRequire(doc.DoSave(savePath), "an opened project did not save");
    return true;
}
} // namespace

// Qt keeps the font engines it loads for the wizard pages' controls in
// per-thread caches that live until the process ends, and reports show them
// as leaks. They are told apart by Qt's own frames, which need the slow,
// full unwinding; a leak reached through our code keeps our frames and is
// reported.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QFreetypeFace\nleak:QFontEngineFT\nleak:QFontDatabasePrivate\nleak:libfreetype\nleak:"
           "libharfbuzz\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An address in an imported form must not reach the network.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qputenv(proxy, "http://127.0.0.1:9");
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    // Never destroyed: Qt's own caches made during the run (theme icons of
    // the drawing step's menus) go with the exit handlers before a static
    // application's destructor would clean them up again.
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    BvnFuzzRequire(BvnFuzzUsePrivateFolders(), "no private folder");
    CFormObjectMaker::InitWnd();
    BvnSetPromptService(&g_prompts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BvnFuzzInputFile(data, size, QStringLiteral("input.zqt"));
    if (path.isEmpty())
        return 0;
    const QString first = BvnFuzzRoot().filePath(QStringLiteral("first.zqt"));
    const QString second = BvnFuzzRoot().filePath(QStringLiteral("second.zqt"));
    if (OpenAndSave(path, first)) {
        BvnFuzzRequire(OpenAndSave(first, second), "a saved project did not open");
        BvnFuzzRequireSameFiles(first, second, "a saved project changed when saved again");
    }
    BvnFuzzClearUserData();
    return 0;
}
