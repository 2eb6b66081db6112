// Loads the editing engine's module from the folder of this library, in the
// build tree and in an installation alike, and forwards to its functions.
// An engine that cannot be loaded is said once; the editors then edit the
// HTML as source.
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QString>

#include <dlfcn.h>
#include <unistd.h>

#include "HtmlEditEngine.h"
#include "Logger.h"
#include "PromptService.h"
#include "SourceEditEngine.h"

namespace {
// The browser needs the application's OpenGL contexts shared, which must be
// set before the application object exists: every program that links the
// editor gets it as the library loads.
const bool s_bEngineSharesContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

struct SEngineModule
{
    IHtmlEditEngine* (*create)(QWidget*) = nullptr;
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
};

QString& ModulePathOverride()
{
    static QString s_path;
    return s_path;
}

QString EngineModulePath()
{
    if (!ModulePathOverride().isEmpty())
        return ModulePathOverride();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&BvnCreateWebEditEngine), &info) == 0 || !info.dli_fname)
        return QStringLiteral("librichpadengine.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/librichpadengine.so");
}

// The browser's sandbox refuses the root user, and the browser then ends the
// whole process. The editor shows only the user's own local pages with their
// scripts off, so for root it runs without the sandbox, and says so in the
// log.
void AllowEngineForRoot()
{
    if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    CLogger::Log(QStringLiteral("HTML editor: running as the root user, the editing engine's sandbox is "
                                "turned off (it shows only local pages, with their scripts off)"));
}

SEngineModule LoadEngineModule()
{
    AllowEngineForRoot();
    // The browser cannot be unloaded once it has started.
    QLibrary library(EngineModulePath());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    SEngineModule module;
    if (library.load()) {
        module.create =
            reinterpret_cast<IHtmlEditEngine* (*)(QWidget*)>(library.resolve("bvn_create_web_edit_engine"));
        module.start = reinterpret_cast<void (*)()>(library.resolve("bvn_start_edit_engine"));
        module.stop = reinterpret_cast<void (*)()>(library.resolve("bvn_stop_edit_engine"));
    }
    if (!module.create || !module.start || !module.stop) {
        const QString reason = library.errorString();
        CLogger::Log(QStringLiteral("HTML editor: the editing engine cannot be loaded: %1").arg(reason));
        BvnMessageBox(QStringLiteral("The HTML editor cannot start (%1).\n\nHTML texts are edited as their "
                                     "source until the program is started again.")
                          .arg(reason),
                      EMessageButtons::OK, EMessageIcon::Warning);
        return SEngineModule{};
    }
    return module;
}

// Null until the module is asked for with load; a module that failed to
// load has no functions.
const SEngineModule* EngineModule(bool load)
{
    static const SEngineModule* s_pModule = nullptr;
    if (!s_pModule && load) {
        static const SEngineModule s_module = LoadEngineModule();
        s_pModule = &s_module;
    }
    return s_pModule;
}
} // namespace

void BvnSetEditEngineModulePath(const QString& path)
{
    ModulePathOverride() = path;
}

bool BvnIsEditEngineAvailable()
{
    return EngineModule(true)->create != nullptr;
}

std::unique_ptr<IHtmlEditEngine> BvnCreateWebEditEngine(QWidget* parent)
{
    const SEngineModule* module = EngineModule(true);
    if (!module->create)
        return std::make_unique<CSourceEditEngine>(parent);
    return std::unique_ptr<IHtmlEditEngine>(module->create(parent));
}

void BvnStartEditEngine()
{
    const SEngineModule* module = EngineModule(true);
    if (!module->start)
        return;
    module->start();
    CLogger::Log(QStringLiteral("HTML editor: the editing engine started"));
}

void BvnStopEditEngine()
{
    const SEngineModule* module = EngineModule(false);
    if (module && module->stop)
        module->stop();
}

void BvnReadyWindowForEditViews(QWidget* window)
{
    // Only a desktop whose windows can draw through OpenGL: elsewhere (no
    // display, no working OpenGL) the views draw as they can, and a window
    // made for OpenGL would show nothing at all.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    QOpenGLContext probe;
    if (!probe.create())
        return;
    // A widget drawn by the graphics card, never shown, makes the window take
    // the surface such widgets need when it is first made.
    auto* surface = new QOpenGLWidget(window);
    surface->setObjectName(QStringLiteral("editViewSurface"));
    surface->hide();
}
