// The designer: the application object's start-up, the event loop and the
// shut-down.
#include <QApplication>

#include "ModalWork.h"
#include "ProcessSetup.h"
#include "QuillworksApp.h"
#include "StartupReport.h"

int main(int argc, char** argv)
{
    CStartupReport::MarkPhase("libraries loaded");
    BvnPrepareProcess();
    CQuillworksApp::PrepareQt();
    QApplication qtApp(argc, argv);
    CQuillworksApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1))) {
        app.ExitInstance();
        return 1;
    }
    CStartupReport::StartIfAsked(app.GetMainFrame());
    // A signal during the start ended its loops already.
    const int status = BvnIsProgramEnding() ? 0 : QApplication::exec();
    app.ExitInstance();
    return status;
}
