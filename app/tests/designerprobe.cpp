// The designer as main runs it, brought into a state a user reaches, for the
// process tests that send it a signal there. It writes the marker file once
// that state is reached:
//   designerprobe question PROJECT MARKER
//       PROJECT open and changed; File > New asks whether to save it.
//   designerprobe upload HOST:PORT USER PASSWORD FILE MARKER
//       FILE being uploaded over FTP (the designer's client) as "/big.bin";
//       when the upload returns, its result is printed.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "CommandEvent.h"
#include "FTPClient.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "MainFrame.h"
#include "ModalWork.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "TextBox.h"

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
} // namespace

int main(int argc, char** argv)
{
    CQuillworksApp::PrepareQt();
    QApplication qtApp(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString scenario = arguments.value(0);
    const bool question = scenario == QLatin1String("question") && arguments.size() == 3;
    const bool upload = scenario == QLatin1String("upload") && arguments.size() == 6;
    if (!question && !upload) {
        std::fprintf(stderr, "usage: designerprobe question PROJECT MARKER | upload HOST:PORT USER PASSWORD "
                             "FILE MARKER\n");
        return 2;
    }
    CQuillworksApp app;
    if (!app.InitInstance(question ? QStringList{arguments[1]} : QStringList{})) {
        app.ExitInstance();
        return 1;
    }
    if (question)
        QTimer::singleShot(0, qApp, [&app, &arguments] { AskToSaveTheChangedProject(app, arguments[2]); });
    else
        QTimer::singleShot(0, qApp, [&arguments] { Upload(arguments.mid(1)); });
    const int status = BvnIsProgramEnding() ? 0 : QApplication::exec();
    app.ExitInstance();
    return status;
}
