#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

#include "MainWindowRequests.h"

// The main window of page tests: registered as the process's main window for
// its lifetime, it keeps every request it gets and answers each message as
// the test set (0 otherwise).
class CRecordingMainWindow : public QWidget, public IMainWindowRequestHandler
{
    Q_OBJECT
public:
    struct SRequest
    {
        unsigned message = 0;
        quintptr wParam = 0;
        qintptr lParam = 0;
        bool operator==(const SRequest& other) const = default;
    };

    CRecordingMainWindow();
    ~CRecordingMainWindow() override;

    void SetAnswer(unsigned message, qintptr answer) { m_answers[message] = answer; }
    // Called with each request as it arrives, before it is answered: tests
    // look at what the sender has done by then.
    void SetOnRequest(std::function<void(const SRequest&)> onRequest) { m_onRequest = std::move(onRequest); }
    const QList<SRequest>& Requests() const { return m_requests; }

    qintptr OnMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam) override;

private:
    QHash<unsigned, qintptr> m_answers;
    QList<SRequest> m_requests;
    std::function<void(const SRequest&)> m_onRequest;
};
