#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class QObject;
class QUrl;
class QWidget;

// The editing engine under the HTML editing control: a browser page whose
// document can be made editable, and the editor's own scripts run against
// that document. Every call is synchronous for its caller: the engine waits
// for its answer, within a time limit. A page that has not finished loading
// counts as no document.
class IHtmlEditEngine
{
public:
    virtual ~IHtmlEditEngine() = default;

    // The window that shows the page.
    virtual QWidget* GetView() const = 0;
    // Loads a local file; other addresses are refused (false).
    virtual bool Navigate(const QUrl& url) = 0;
    virtual bool HasDocument() const = 0;
    // Runs function of the editor's script library with args (converted as
    // JSON values). false when there is no document, the function failed or
    // no answer came in time; result then is invalid.
    virtual bool Call(const QString& function, const QVariantList& args, QVariant& result) = 0;
    // Runs function as Call does, without waiting for its answer: calls run
    // in the order made. For the handler of a finished load, where a wait
    // for the page's answer only ends when it gives up. answered, when
    // given, gets the result once the page gives it (never when the call
    // fails or there is no document).
    virtual void Post(const QString& function, const QVariantList& args,
                      std::function<void(const QVariant&)> answered = {}) = 0;
    // filter sees the events of every window inside the view that receives
    // keys and clicks, before the page does.
    virtual void SetInputFilter(QObject* filter) = 0;
    // Called when a page has finished loading, with its address.
    virtual void SetLoadFinishedHandler(std::function<void(const QUrl&)> handler) = 0;
};

// The engine over Qt WebEngine, its view a child of parent. The engine is a
// module beside this library ("librichpadengine.so"), loaded on the first
// call of these functions. When it cannot be loaded, the user is told once
// (the reason goes to the log too) and every editor gets the source engine:
// the document's HTML as plain text. The program goes on either way.
std::unique_ptr<IHtmlEditEngine> BvnCreateWebEditEngine(QWidget* parent);
// False when the engine's module could not be loaded (loading it if needed).
bool BvnIsEditEngineAvailable();
// Another file for the module, for tests; only before it is first loaded.
void BvnSetEditEngineModulePath(const QString& path);
// The editors' views are drawn by the graphics card. A window already shown
// without such a view is made again when the first one appears in it, and is
// black for a moment; a window readied before it first shows is made for
// them from the start. For a window whose pages with editors come later.
void BvnReadyWindowForEditViews(QWidget* window);

// The engine's set-up of the process (one browser profile for every editor)
// and its teardown, which waits for the last editor when any is alive. The
// teardown loads nothing: without a start there is nothing to release.
void BvnStartEditEngine();
void BvnStopEditEngine();
