#pragma once

#include <mutex>

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CExitSignals;
class CMainFrame;
class CQuillworksDoc;

// The application object of the designer: InitInstance prepares the shared
// services in a fixed order, reads the command line, opens or creates the
// first project and shows the main window; ExitInstance releases the services
// in reverse. It owns the one project document and the main window, opens
// every project (templates become new forms), translates the program's
// accelerators for the whole process (Ctrl+S also inside modal dialogs) and
// opens the on-line help pages.
class CQuillworksApp : public QObject
{
    Q_OBJECT
public:
    // Commands of the application object.
    static constexpr int ID_FILE_NEW = 57600;
    static constexpr int ID_FILE_OPEN = 57601;
    static constexpr int ID_APP_ABOUT = 57664;
    static constexpr int ID_HELP_CONTENTS = 7120;
    static constexpr int ID_CHECK_FOR_UPDATES = 7159;
    // The pane commands of F6 and Shift+F6.
    static constexpr int ID_NEXT_PANE = 57680;
    static constexpr int ID_PREV_PANE = 57681;

    static constexpr const char* kProgramName = "Brevanto Forms";
    static constexpr const char* kNotInstalledText =
        "Brevanto Forms was not installed on this computer. Please "
        "Install Brevanto Forms on this computer and try again.";
    // The setting that keeps the main window's place and size:
    // "left=%d top=%d right=%d bottom=%d maximized=%d", the rectangle inside
    // the frame that the window has when not maximised.
    static constexpr const char* kWindowPosSetting = "QuilletWindowPos";

    CQuillworksApp();
    ~CQuillworksApp() override;
    CQuillworksApp(const CQuillworksApp&) = delete;
    CQuillworksApp& operator=(const CQuillworksApp&) = delete;

    // What Qt needs before the application object exists (the HTML editor's
    // engine shares its OpenGL contexts).
    static void PrepareQt();

    // The application object of the process; null outside its lifetime.
    static CQuillworksApp* GetApp();

    // arguments: the command line without the program, at most one path.
    // true when the main window is up; false ends the program (status 1).
    bool InitInstance(const QStringList& arguments);
    // Closes the window and the document, then releases the services. 0.
    int ExitInstance();

    // Every way of opening a project ends here; the open document or null.
    // Once the window is up, nothing is opened while modal work runs (a
    // prompt, a modal dialog, a transfer): its caller is still on the stack.
    CQuillworksDoc* OpenDocumentFile(const QString& path);
    // The same, once the event being handled has returned: for windows
    // that the open replaces (the start view's links and menus, a drop).
    void PostOpenDocumentFile(const QString& path);
    void PostFileOpen();
    // The help page name (such as "draw-form.html") on the on-line help site;
    // the command is ignored.
    void WinHelp(const QString& pageName, unsigned command = 1);

    int GetRecentFileCount() const;
    // Empty when the index is not below the count.
    QString GetRecentFileName(int index) const;
    // false (with message 6915) for a form-style file.
    static bool CheckCommandLineFile(const QString& path);
    // Drops the recent entries whose file is gone.
    static void RemoveMissingRecentFiles();
    // The main window's place, kept and restored (before the window shows)
    // without its frame: the frame a window manager adds is not known until
    // the window is up, so a kept outer rectangle made it drift on each
    // start. Restore answers whether a kept rectangle was applied; a window
    // kept maximised is maximised, its normal place behind it.
    // normalPlace is the window's place when not maximised.
    static void SaveMainWindowPlace(QWidget* window, const QRect& normalPlace);
    static bool RestoreMainWindowPlace(QWidget* window);

    // The framework's new file: asks to save the current project; false when
    // that was cancelled (or modal work runs), else the document is new and
    // unnamed.
    bool OnFileNew();
    void OnFileOpen();
    void OnHelpContents();
    void OnCheckForUpdates();
    // Runs a command of the application object; false for another id.
    bool OnCommand(int commandId);

    // SIGTERM or SIGINT: the program ends within moments, as File > Exit
    // ends it but without a question: open prompts close unanswered, a
    // transfer is cancelled, and unsaved changes stay unsaved (the project
    // on disk stays as it was).
    void OnExitSignal(int signal);

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CQuillworksDoc* GetDocument() const { return m_pDocument; }

protected:
    // The accelerators and F1, for every window of the process.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The framework's open of path into the document; false with the
    // open's message.
    bool OpenIntoDocument(const QString& path);
    // Ctrl+N, Ctrl+O, Ctrl+S, F6 and Shift+F6: true when the key was one.
    // New and Open run once the key's event has returned, and not at all
    // while modal work runs.
    bool TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers);
    // Whether the view and the document may be replaced now.
    bool MayReplaceView() const;
    // Shows the settings write failure, and what a write that ended whole
    // left to be told, not yet shown, if any.
    void TellSettingsWrites();

    CQuillworksDoc* m_pDocument = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    // Set once the main window was shown: opens then tear the editor down.
    bool m_bMainWindowUp = false;
    bool m_bServicesUp = false;
    bool m_bEngineStartPosted = false;
    // SIGTERM and SIGINT end the program as File > Exit does.
    std::unique_ptr<CExitSignals> m_pExitSignals;
    // The settings write failure to show; it may come from any thread.
    std::mutex m_settingsFailureMutex;
    QString m_strSettingsFailure;
    QString m_strSettingsNotice;
};
