#pragma once

#include <QPointer>

#include "HtmlEditEngine.h"

class QPlainTextEdit;

// The editors' engine while the browser engine cannot run: the document's
// HTML as plain text in a source box. What reads and writes the whole
// document (load, save, a new document, whether it changed, its body, title
// and character set) works on that text; the design view's commands, which
// need the browser, are not available (they fail as without a document).
class CSourceEditEngine : public IHtmlEditEngine
{
public:
    explicit CSourceEditEngine(QWidget* parent);
    ~CSourceEditEngine() override;

    QWidget* GetView() const override;
    bool Navigate(const QUrl& url) override;
    bool HasDocument() const override { return m_bLoaded; }
    bool Call(const QString& function, const QVariantList& args, QVariant& result) override;
    void Post(const QString& function, const QVariantList& args,
              std::function<void(const QVariant&)> answered = {}) override
    {
        QVariant result;
        if (Call(function, args, result) && answered)
            answered(result);
    }
    void SetInputFilter(QObject* filter) override;
    void SetLoadFinishedHandler(std::function<void(const QUrl&)> handler) override
    {
        m_onLoadFinished = std::move(handler);
    }

private:
    void Load(const QString& html);

    QPointer<QPlainTextEdit> m_pView;
    bool m_bLoaded = false;
    std::function<void(const QUrl&)> m_onLoadFinished;
};
