/*
 * Logs each request, runs the test's callback, and only then looks up the answer, so the callback
 * can still set it.
 */
#include "RecordingMainWindow.h"

CRecordingMainWindow::CRecordingMainWindow()
{
    BvnRegisterMainWindow(this, this);
}

CRecordingMainWindow::~CRecordingMainWindow()
{
    // A window registered later keeps its registration.
    if (BvnGetMainWindow() == this)
        BvnRegisterMainWindow(nullptr, nullptr);
}

qintptr CRecordingMainWindow::OnMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam)
{
    m_requests.append({message, wParam, lParam});
    if (m_onRequest)
        m_onRequest(m_requests.last());
    return m_answers.value(message, 0);
}
