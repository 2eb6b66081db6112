#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the desktop's logout, Ctrl+C in a terminal) into
// a call on the thread that made the watcher, so that the program ends the
// way its own commands end it: windows closed, children stopped, files
// flushed. One watcher per process; its end restores the default actions.
class CExitSignals : public QObject
{
public:
    // onSignal runs once per signal caught, from the event loop.
    explicit CExitSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~CExitSignals() override;
    CExitSignals(const CExitSignals&) = delete;
    CExitSignals& operator=(const CExitSignals&) = delete;

    // Whether the signals are caught (the pipe to the event loop was made).
    bool IsWatching() const { return m_pNotifier != nullptr; }

private:
    static void OnSignal(int signal);
    void ReadSignals();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_pNotifier = nullptr;
};
