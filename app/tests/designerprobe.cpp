// The designer as main runs it, brought into a state a user reaches, for the
// process tests that send it a signal there. It writes the marker file once
// that state is reached:
//   designerprobe question PROJECT MARKER
//       PROJECT open and changed; File > New asks whether to save it.
//   designerprobe upload HOST:PORT USER PASSWORD FILE MARKER
//       FILE being uploaded over FTP (the designer's client) as "/big.bin";
//       when the upload returns, its result is printed.
//   designerprobe maximised PROJECT RESULT
//       On a desktop (an X server with a window manager), the window kept
//       maximised at the last exit: PROJECT open, the form mail's step shown
//       until its HTML editor holds its page (how often the native window
//       was made again is written too), the window left maximised and
//       maximised again; what the window and its
//       native window measured at each point is written to RESULT, then the
//       designer ends as on SIGTERM.
//   designerprobe reopened PROJECT RESULT
//       On a desktop (an X server with a window manager): the designer's
//       HTML editor window opened, framed by the window manager and closed,
//       three times; the size of what it holds at each opening is written to
//       RESULT (and its picture beside it, RESULT.N.png), then the designer
//       ends.
//   designerprobe editor PROJECT MARKER
//       PROJECT open with the form mail's step shown, once its HTML editor
//       has loaded its page.
//   designerprobe stepkeys PROJECT RESULT
//       On a desktop (an X server with a window manager): PROJECT open in the
//       steps, the drawing step shown; the window system's own key presses
//       (xdotool) change the step, quickly and with Alt held a while: Alt+N
//       from the drawing step, Alt+B back, Alt+B from the canvas, Alt+N,
//       Alt+N from the canvas, Alt+N. For each: the step shown and where the
//       keys went once the key's Alt was let go, a line each in RESULT; then
//       the designer ends.
//   designerprobe preview PROJECT MARKER
//       PROJECT open with the form mail's step shown as for editor, then its
//       preview asked for with the menu's command; the marker once that
//       command has returned (the desktop's opener started).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlatformSurfaceEvent>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

#include <signal.h>

#include "CommandEvent.h"
#include "DiagramEditor.h"
#include "DlgHTMLEditor.h"
#include "FTPClient.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "HtmlEditCtrl2.h"
#include "MainFrame.h"
#include "MainWindowRequests.h"
#include "ModalWork.h"
#include "PageContainer.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "WizSheetHandler.h"

namespace {
void WriteMarker(const QString& path)
{
    QFile marker(path);
    if (marker.open(QIODevice::WriteOnly))
        marker.write("reached\n");
}

// Once the save question is on the screen, the marker.
void MarkWhenAsked(const QString& marker)
{
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        WriteMarker(marker);
        return;
    }
    QTimer::singleShot(20, qApp, [marker] { MarkWhenAsked(marker); });
}

void AskToSaveTheChangedProject(CQuillworksApp& app, const QString& marker)
{
    auto* box = new CTextBox;
    box->SetName(QStringLiteral("added"));
    app.GetDocument()->GetFormData()->GetElementContainer()->AddElement(box);
    MarkWhenAsked(marker);
    QCoreApplication::postEvent(app.GetMainFrame(), new CCommandEvent(CQuillworksApp::ID_FILE_NEW));
}

void Upload(const QStringList& arguments)
{
    CFTPClient client(nullptr);
    if (!client.Login(arguments[0], arguments[1], arguments[2], 1, 21)) {
        std::printf("probe: login failed\n");
        return;
    }
    // Runs in the upload's own wait.
    const QString marker = arguments[4];
    QTimer::singleShot(0, qApp, [marker] { WriteMarker(marker); });
    const int uploaded = client.Upload(arguments[3], QStringLiteral("/big.bin"));
    std::printf("probe: upload %d cancelled %d\n", uploaded, client.IsCanceled());
    std::fflush(stdout);
}
// Waits, with the events handled, until done answers true (a window
// manager answers in its own time); false after ms, a minute unless told.
bool WaitUntil(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(ms))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// How often the native window was made again.
struct CWindowWatch : QObject
{
    int replaced = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++replaced;
        return false;
    }
};

// What the window is, as Qt lays it out, and what its native window is.
QString Measure(CMainFrame* frame)
{
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    return QStringLiteral("maximised=%1 window=%2 native=%3 contents=%4")
        .arg(frame->isMaximized() ? 1 : 0)
        .arg(size(frame->size()), size(frame->windowHandle()->size()), size(frame->centralWidget()->size()));
}

bool LaidOutAsShown(CMainFrame* frame)
{
    return frame->size() == frame->windowHandle()->size() && frame->centralWidget() &&
           frame->centralWidget()->width() == frame->width();
}

bool ShowTheHtmlEditor(CQuillworksApp& app, const QString& marker);

void MaximisedWithTheHtmlEditor(CQuillworksApp& app, const QString& resultPath)
{
    QFile result(resultPath + QStringLiteral(".part"));
    if (!result.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&result);
    CMainFrame* frame = app.GetMainFrame();
    CWindowWatch watch;
    frame->installEventFilter(&watch);

    // Kept maximised at the last exit, so it started maximised.
    const bool maximised =
        WaitUntil([frame] { return frame->isMaximized() && frame->width() > 1000 && LaidOutAsShown(frame); });
    out << "before: " << Measure(frame) << " settled=" << maximised << "\n";

    // The first HTML editor (the form mail's step), once it holds its page:
    // the window was made for it from the start, so its native window is
    // not made again (black for a moment) and stays maximised.
    const bool shown = ShowTheHtmlEditor(app, QString());
    const int replaced = watch.replaced;
    const bool settled = WaitUntil([frame] { return frame->isMaximized() && LaidOutAsShown(frame); });
    out << "editor: shown=" << shown << " replaced=" << replaced << " " << Measure(frame)
        << " settled=" << settled << "\n";

    // Left maximised: the normal place it had.
    frame->showNormal();
    const bool normal = WaitUntil([frame] {
        return !frame->isMaximized() && frame->size() == QSize(1000, 700) && LaidOutAsShown(frame);
    });
    out << "normal: " << Measure(frame) << " settled=" << normal << "\n";
    frame->showMaximized();
    const bool again =
        WaitUntil([frame] { return frame->isMaximized() && frame->width() > 1000 && LaidOutAsShown(frame); });
    out << "again: " << Measure(frame) << " settled=" << again << "\n";
    out.flush();
    result.close();
    QFile::rename(resultPath + QStringLiteral(".part"), resultPath);
    // Ends as the desktop's logout ends it: the window's place is kept.
    ::raise(SIGTERM);
}

// The form mail's step shown; the marker once its HTML editor holds its
// page.
bool ShowTheHtmlEditor(CQuillworksApp& app, const QString& marker)
{
    CMainFrame* frame = app.GetMainFrame();
    app.GetDocument()->GetFormData()->GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0);
    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 2);
    auto* view = qobject_cast<CQuillworksView*>(frame->GetActiveView());
    if (!view || !view->GetSequencer()->GoToPage(CQuilletPageContainer::kFormMailIndex))
        return false;
    // The engine's first page: slow on a machine whose every core is busy.
    const bool loaded = WaitUntil(
        [frame] {
            for (CHtmlEditCtrl2* editor : frame->findChildren<CHtmlEditCtrl2*>()) {
                QString html;
                if (editor->isVisible() && editor->GetDocumentHTML(html, 0, 0) == S_OK)
                    return true;
            }
            return false;
        },
        150000);
    if (loaded && !marker.isEmpty())
        WriteMarker(marker);
    return loaded;
}

// The HTML editor shown, then the preview through the menu's command; the
// marker once it returned.
void Preview(CQuillworksApp& app, const QString& marker)
{
    if (!ShowTheHtmlEditor(app, QString()))
        return;
    QCoreApplication::postEvent(app.GetMainFrame(), new CCommandEvent(CMainFrame::ID_PREVIEW));
    QTimer::singleShot(0, qApp, [marker] { WriteMarker(marker); });
}

// The HTML editor window opened and closed three times, as a user does;
// what it holds measured once the window manager has framed it.
void ReopenTheHtmlEditor(const QString& resultPath)
{
    QFile result(resultPath + QStringLiteral(".part"));
    if (!result.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&result);
    for (int opening = 0; opening < 3; ++opening) {
        auto* dialog = new CDlgHTMLEditor;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        // Framed: the frame's size is known and the window is where it is
        // shown.
        const bool framed = WaitUntil([dialog] {
            return dialog->isVisible() && dialog->frameGeometry().size() != dialog->size() &&
                   dialog->windowHandle() && dialog->windowHandle()->isExposed();
        });
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
        out << "opened: " << dialog->width() << "x" << dialog->height() << " framed=" << framed << "\n";
        dialog->grab().save(resultPath + QStringLiteral(".%1.png").arg(opening));
        dialog->close();
        QCoreApplication::processEvents();
    }
    out.flush();
    result.close();
    QFile::rename(resultPath + QStringLiteral(".part"), resultPath);
    ::raise(SIGTERM);
}

// Which step is shown.
int ShownStep(CWizSheetHandler* steps)
{
    for (int i = 0; i < steps->GetPageCount(); ++i)
        if (steps->GetPage(i) == steps->GetCurrentPage())
            return i;
    return -1;
}

// Counts the Alt keys let go, as the window system hands them on.
struct CAltWatch : QObject
{
    int released = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++released;
        return false;
    }
};

// keys pressed through the window system, as a user presses them; once the
// step changed and the Alt key was let go (and what that brought about was
// done), the step shown and where the keys are.
QString PressToChangeStep(CQuillworksView* view, const QString& keys)
{
    CWizSheetHandler* steps = view->GetSequencer();
    const int before = ShownStep(steps);
    CAltWatch watch;
    qApp->installEventFilter(&watch);
    QProcess press;
    // "held alt+b": Alt held down a while after the letter, as a hand does.
    const QStringList held = keys.startsWith(QLatin1String("held ")) ? keys.mid(5).split(u'+') : QStringList();
    if (held.size() == 2)
        press.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), held[0], QStringLiteral("key"), held[1],
                                                 QStringLiteral("sleep"), QStringLiteral("0.5"),
                                                 QStringLiteral("keyup"), held[0]});
    else
        press.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    const bool pressed = WaitUntil([&] {
        return press.state() == QProcess::NotRunning && watch.released > 0 && ShownStep(steps) != before;
    });
    qApp->removeEventFilter(&watch);
    // What the key's release posted is handled.
    bool settled = false;
    QTimer::singleShot(0, qApp, [&settled] { settled = true; });
    WaitUntil([&settled] { return settled; });
    QWidget* focus = QApplication::focusWidget();
    auto* page = dynamic_cast<QWidget*>(steps->GetCurrentPage());
    QMenuBar* menus = view->window()->findChild<QMenuBar*>();
    return QStringLiteral("%1: pressed=%2 step=%3 inStep=%4 menuBar=%5 focus=%6 %7")
        .arg(keys)
        .arg(pressed)
        .arg(ShownStep(steps))
        .arg(focus && page && page->isAncestorOf(focus))
        .arg(menus && (menus->hasFocus() || menus->activeAction()))
        .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none"),
             focus ? focus->objectName() : QString());
}

void ChangeStepsWithKeys(CQuillworksApp& app, const QString& resultPath)
{
    QFile result(resultPath + QStringLiteral(".part"));
    if (!result.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&result);
    CMainFrame* frame = app.GetMainFrame();
    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 2);
    auto* view = qobject_cast<CQuillworksView*>(frame->GetActiveView());
    const bool shown = view && view->GetSequencer() &&
                       (ShownStep(view->GetSequencer()) == CQuilletPageContainer::kDrawFormIndex ||
                        view->GetSequencer()->GoToPage(CQuilletPageContainer::kDrawFormIndex));
    // The window manager has handed the window the keys.
    const bool active = shown && WaitUntil([frame] {
        return frame->isActiveWindow() && frame->windowHandle()->isExposed() && QApplication::focusWidget();
    });
    out << "drawing: shown=" << shown << " active=" << active << "\n";
    if (active) {
        for (const char* keys : {"alt+n", "held alt+b", "canvas alt+b", "held alt+n", "canvas held alt+n", "alt+n"}) {
            QString press = QString::fromLatin1(keys);
            if (press.startsWith(QLatin1String("canvas "))) {
                press = press.mid(7);
                if (auto* canvas = view->findChild<CDiagramEditor*>(); canvas && canvas->isVisible())
                    canvas->setFocus(Qt::TabFocusReason);
                out << "canvas focused=" << (QApplication::focusWidget() == view->findChild<CDiagramEditor*>()) << " ";
            }
            out << PressToChangeStep(view, press) << "\n";
        }
    }
    out.flush();
    result.close();
    QFile::rename(resultPath + QStringLiteral(".part"), resultPath);
    ::raise(SIGTERM);
}

} // namespace

int main(int argc, char** argv)
{
    CQuillworksApp::PrepareQt();
    QApplication qtApp(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString scenario = arguments.value(0);
    const bool question = scenario == QLatin1String("question") && arguments.size() == 3;
    const bool upload = scenario == QLatin1String("upload") && arguments.size() == 6;
    const bool maximised = scenario == QLatin1String("maximised") && arguments.size() == 3;
    const bool editor = scenario == QLatin1String("editor") && arguments.size() == 3;
    const bool preview = scenario == QLatin1String("preview") && arguments.size() == 3;
    const bool reopened = scenario == QLatin1String("reopened") && arguments.size() == 3;
    const bool stepkeys = scenario == QLatin1String("stepkeys") && arguments.size() == 3;
    if (!question && !upload && !maximised && !editor && !preview && !reopened && !stepkeys) {
        std::fprintf(stderr,
                     "usage: designerprobe question PROJECT MARKER | upload HOST:PORT USER PASSWORD "
                     "FILE MARKER | maximised PROJECT RESULT | reopened PROJECT RESULT | stepkeys PROJECT "
                     "RESULT | editor PROJECT MARKER | preview PROJECT MARKER\n");
        return 2;
    }
    CQuillworksApp app;
    if (!app.InitInstance(upload ? QStringList{} : QStringList{arguments[1]})) {
        app.ExitInstance();
        return 1;
    }
    if (question)
        QTimer::singleShot(0, qApp, [&app, &arguments] { AskToSaveTheChangedProject(app, arguments[2]); });
    else if (upload)
        QTimer::singleShot(0, qApp, [&arguments] { Upload(arguments.mid(1)); });
    else if (editor)
        QTimer::singleShot(0, qApp, [&app, &arguments] { ShowTheHtmlEditor(app, arguments[2]); });
    else if (preview)
        QTimer::singleShot(0, qApp, [&app, &arguments] { Preview(app, arguments[2]); });
    else if (reopened)
        QTimer::singleShot(0, qApp, [&arguments] { ReopenTheHtmlEditor(arguments[2]); });
    else if (stepkeys)
        QTimer::singleShot(0, qApp, [&app, &arguments] { ChangeStepsWithKeys(app, arguments[2]); });
    else
        QTimer::singleShot(0, qApp, [&app, &arguments] { MaximisedWithTheHtmlEditor(app, arguments[2]); });
    const int status = BvnIsProgramEnding() ? 0 : QApplication::exec();
    app.ExitInstance();
    return status;
}
