// The editing engine over Qt WebEngine: an editable browser page whose
// document the editor's own scripts drive from Qt's application world. It is
// a module of its own, loaded by the editor library when the engine is first
// needed, so programs start without loading the browser.
#include <utility>

#include <QChildEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "HtmlEditEngine.h"
#include "Logger.h"

namespace {
// Long enough for a loaded machine; a script of the editor takes
// milliseconds.
constexpr int kScriptTimeoutMs = 10000;

// The browser profile that every editor shares, and the editors alive on it.
struct SEditEngineProcess
{
    QWebEngineProfile* profile = nullptr;
    int pages = 0;
    bool stopRequested = false;
};

SEditEngineProcess& EngineProcess()
{
    static SEditEngineProcess s_process;
    return s_process;
}

QString ReadScriptLibrary()
{
    QFile file(QStringLiteral(":/richpad/richpad.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        CLogger::Log(QStringLiteral("HTML editor: the script library is missing"));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QWebEngineProfile* EditProfile()
{
    SEditEngineProcess& process = EngineProcess();
    process.stopRequested = false;
    if (process.profile)
        return process.profile;
    // Off the record: edited pages leave nothing on disk.
    auto* profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    QWebEngineSettings* settings = profile->settings();
    // Edited content comes from documents, templates and imported pages: its
    // scripts never run, and it opens no windows.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // The editor's own cut, copy and paste commands reach the clipboard.
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);

    QWebEngineScript library;
    library.setName(QStringLiteral("richpad"));
    library.setWorldId(QWebEngineScript::ApplicationWorld);
    library.setInjectionPoint(QWebEngineScript::DocumentCreation);
    library.setRunsOnSubFrames(false);
    library.setSourceCode(ReadScriptLibrary());
    profile->scripts()->insert(library);
    process.profile = profile;
    return profile;
}

void ReleaseEditProfile()
{
    SEditEngineProcess& process = EngineProcess();
    delete process.profile;
    process.profile = nullptr;
    process.stopRequested = false;
}

// The page stays on the file it was given: links and form submissions are
// not followed, and nothing else replaces the document.
class CEditPage : public QWebEnginePage
{
public:
    CEditPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

    QUrl m_allowedUrl;
    // A navigation of the page was accepted and has not finished: the
    // document is being replaced. A refused one leaves the document alone.
    bool m_bDocumentPending = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)
            return false;
        if (!isMainFrame)
            return true;
        if (url.adjusted(QUrl::RemoveFragment) != m_allowedUrl.adjusted(QUrl::RemoveFragment))
            return false;
        m_bDocumentPending = true;
        return true;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override
    {
        if (level == ErrorMessageLevel)
            CLogger::Log(QStringLiteral("HTML editor script, line %1: %2").arg(line).arg(message));
    }
};

struct SScriptReply
{
    QVariant value;
    bool done = false;
    QEventLoop* loop = nullptr;
};

class CWebEditEngine : public QObject, public IHtmlEditEngine
{
public:
    explicit CWebEditEngine(QWidget* parent);
    ~CWebEditEngine() override;

    QWidget* GetView() const override { return m_pView; }
    bool Navigate(const QUrl& url) override;
    bool HasDocument() const override { return m_bLoaded && !m_pPage->m_bDocumentPending; }
    bool Call(const QString& function, const QVariantList& args, QVariant& result) override;
    void Post(const QString& function, const QVariantList& args,
              std::function<void(const QVariant&)> answered = {}) override;
    void SetInputFilter(QObject* filter) override;
    void SetLoadFinishedHandler(std::function<void(const QUrl&)> handler) override
    {
        m_onLoadFinished = std::move(handler);
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StopWaiting();
    void StartLoad(const QUrl& url);

    QPointer<QWebEngineView> m_pView;
    CEditPage* m_pPage = nullptr;
    bool m_bLoaded = false;
    // A load was started and has not ended. A page asked for meanwhile waits
    // in m_queuedUrl: a load started while another is under way was at
    // times dropped by the engine, which then never ended it.
    bool m_bLoadInFlight = false;
    QUrl m_queuedUrl;
    QPointer<QObject> m_pInputFilter;
    std::function<void(const QUrl&)> m_onLoadFinished;
    // The waits in progress, ended early when the page's process dies.
    QList<QEventLoop*> m_waits;
};

CWebEditEngine::CWebEditEngine(QWidget* parent)
{
    ++EngineProcess().pages;
    m_pView = new QWebEngineView(parent);
    // The page is the view's child and goes with it.
    m_pPage = new CEditPage(EditProfile(), m_pView);
    m_pView->setPage(m_pPage);
    // The editor shows the program's menu, never the browser's.
    m_pView->setContextMenuPolicy(Qt::NoContextMenu);
    m_pView->installEventFilter(this);
    // A refused navigation ends too (unsuccessfully): only the end of the
    // load this engine started replaces the document.
    QObject::connect(m_pPage, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !m_bLoadInFlight ||
            info.url().adjusted(QUrl::RemoveFragment) != m_pPage->m_allowedUrl.adjusted(QUrl::RemoveFragment))
            return;
        m_bLoadInFlight = false;
        if (m_queuedUrl.isValid()) {
            StartLoad(std::exchange(m_queuedUrl, QUrl()));
            return;
        }
        const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        const bool accepted = m_pPage->m_bDocumentPending;
        m_pPage->m_bDocumentPending = false;
        m_bLoaded = ok && accepted;
        if (m_bLoaded && m_onLoadFinished)
            m_onLoadFinished(info.url());
    });
    QObject::connect(m_pPage, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_bLoaded = false;
        m_bLoadInFlight = false;
        m_queuedUrl.clear();
        m_pPage->m_bDocumentPending = false;
        StopWaiting();
    });
}

CWebEditEngine::~CWebEditEngine()
{
    StopWaiting();
    if (m_pView) {
        m_pView->removeEventFilter(this);
        delete m_pView.data();
    }
    SEditEngineProcess& process = EngineProcess();
    if (--process.pages == 0 && process.stopRequested)
        ReleaseEditProfile();
}

void CWebEditEngine::StopWaiting()
{
    for (QEventLoop* loop : std::as_const(m_waits))
        loop->quit();
}

bool CWebEditEngine::Navigate(const QUrl& url)
{
    if (!url.isLocalFile()) {
        CLogger::Log(QStringLiteral("HTML editor: refused to open %1").arg(url.toString()));
        return false;
    }
    m_bLoaded = false;
    if (m_bLoadInFlight)
        m_queuedUrl = url;
    else
        StartLoad(url);
    return true;
}

void CWebEditEngine::StartLoad(const QUrl& url)
{
    m_bLoadInFlight = true;
    m_pPage->m_allowedUrl = url;
    m_pPage->load(url);
}

namespace {
// The script that calls function of the editor's library and answers
// [true, its result] or [false, the error].
QString CallScript(const QString& function, const QVariantList& args)
{
    // The arguments travel as JSON literals, never as script text.
    const QString argList =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(args)).toJson(QJsonDocument::Compact));
    return QStringLiteral("(function(){try{return [true,window.__bvnEditor.") + function +
           QStringLiteral(".apply(null,") + argList +
           QStringLiteral(")];}catch(e){return [false,String(e)];}})()");
}
} // namespace

void CWebEditEngine::Post(const QString& function, const QVariantList& args,
                          std::function<void(const QVariant&)> answered)
{
    if (!HasDocument())
        return;
    m_pPage->runJavaScript(CallScript(function, args), QWebEngineScript::ApplicationWorld,
                           [function, answered = std::move(answered)](const QVariant& value) {
                               const QVariantList answer = value.toList();
                               if (answer.size() != 2 || !answer.at(0).toBool())
                                   CLogger::Log(QStringLiteral("HTML editor: %1 failed: %2")
                                                    .arg(function, answer.value(1).toString()));
                               else if (answered)
                                   answered(answer.at(1));
                           });
}

bool CWebEditEngine::Call(const QString& function, const QVariantList& args, QVariant& result)
{
    result = QVariant();
    if (!HasDocument())
        return false;
    const QString script = CallScript(function, args);
    auto reply = std::make_shared<SScriptReply>();
    m_pPage->runJavaScript(script, QWebEngineScript::ApplicationWorld, [reply](const QVariant& value) {
        reply->value = value;
        reply->done = true;
        if (reply->loop)
            reply->loop->quit();
    });
    if (!reply->done) {
        // Keys and clicks wait: they would reach the document in the middle
        // of the operation.
        const QPointer<QObject> alive(this);
        QEventLoop loop;
        reply->loop = &loop;
        m_waits.append(&loop);
        QTimer::singleShot(kScriptTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        reply->loop = nullptr;
        if (!alive)
            return false;
        m_waits.removeOne(&loop);
    }
    if (!reply->done) {
        CLogger::Log(QStringLiteral("HTML editor: no answer from %1").arg(function));
        return false;
    }
    const QVariantList answer = reply->value.toList();
    if (answer.size() != 2 || !answer.at(0).toBool()) {
        CLogger::Log(QStringLiteral("HTML editor: %1 failed: %2")
                         .arg(function, answer.size() == 2 ? answer.at(1).toString() : QString()));
        return false;
    }
    result = answer.at(1);
    return true;
}

void CWebEditEngine::SetInputFilter(QObject* filter)
{
    if (m_pInputFilter)
        for (QObject* child : m_pView->children())
            child->removeEventFilter(m_pInputFilter);
    m_pInputFilter = filter;
    if (filter)
        for (QObject* child : m_pView->children())
            if (child->isWidgetType())
                child->installEventFilter(filter);
}

bool CWebEditEngine::eventFilter(QObject* watched, QEvent* event)
{
    // The window that receives keys and clicks is made with the page's
    // renderer, and again when that is replaced.
    if (watched == m_pView && event->type() == QEvent::ChildAdded && m_pInputFilter) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(m_pInputFilter);
    }
    return false;
}
} // namespace

extern "C" Q_DECL_EXPORT IHtmlEditEngine* bvn_create_web_edit_engine(QWidget* parent)
{
    return new CWebEditEngine(parent);
}

extern "C" Q_DECL_EXPORT void bvn_start_edit_engine()
{
    EditProfile();
}

extern "C" Q_DECL_EXPORT void bvn_stop_edit_engine()
{
    SEditEngineProcess& process = EngineProcess();
    if (!process.profile)
        return;
    if (process.pages == 0)
        ReleaseEditProfile();
    else
        process.stopRequested = true;
}
