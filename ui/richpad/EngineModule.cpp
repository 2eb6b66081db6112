// Loads the editing engine's module from the folder of this library, in the
// build tree and in an installation alike, and forwards to its functions.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <dlfcn.h>

#include "HtmlEditEngine.h"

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

QString EngineModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&BvnCreateWebEditEngine), &info) == 0 || !info.dli_fname)
        return QStringLiteral("librichpadengine.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
           QStringLiteral("/librichpadengine.so");
}

SEngineModule LoadEngineModule()
{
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
    if (!module.create || !module.start || !module.stop)
        qFatal("The HTML editing engine cannot be loaded: %s", qPrintable(library.errorString()));
    return module;
}

// Null until the module is asked for with load.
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

std::unique_ptr<IHtmlEditEngine> BvnCreateWebEditEngine(QWidget* parent)
{
    return std::unique_ptr<IHtmlEditEngine>(EngineModule(true)->create(parent));
}

void BvnStartEditEngine()
{
    EngineModule(true)->start();
}

void BvnStopEditEngine()
{
    if (const SEngineModule* module = EngineModule(false))
        module->stop();
}
