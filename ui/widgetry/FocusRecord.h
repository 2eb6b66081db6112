#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

// Remembers, while a control has the keyboard focus, the window that had it
// just before; forgotten when the control loses the focus.
class CFocusRecord
{
public:
    CFocusRecord();
    ~CFocusRecord();
    CFocusRecord(const CFocusRecord&) = delete;
    CFocusRecord& operator=(const CFocusRecord&) = delete;

    void Attach(QWidget* control);
    QWidget* GetPrevFocus() const { return m_pPrevFocus; }

private:
    QPointer<QWidget> m_pPrevFocus;
    // The context of the connection, so that it ends with the record.
    std::unique_ptr<QObject> m_pContext;
};
