#pragma once

#include <QString>

// While a CPersistentWaitCursor lives, the application shows the wait cursor
// and IsAppBusy is true; windows that set their own cursor ask IsAppBusy
// first. One counter per process, safe for any thread.
class CPersistentWaitCursor
{
public:
    CPersistentWaitCursor();
    virtual ~CPersistentWaitCursor();

    CPersistentWaitCursor(const CPersistentWaitCursor&) = delete;
    CPersistentWaitCursor& operator=(const CPersistentWaitCursor&) = delete;
};

bool IsAppBusy();

// The characters the e-mail address checks reject: the shared check's 28
// (comma first; CStringUtils::IsValidEmailAddress), and the e-mail dialog's
// 27, the same without the comma.
const QString& GetSharedRejectedEmailChars();
const QString& GetDialogRejectedEmailChars();
