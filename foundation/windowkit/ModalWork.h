#pragma once

// Work that waits on its own while window events go on: a prompt of the
// prompt service (message box, chooser, pop-up menu, modal dialog) or a
// transfer that keeps the windows live. The caller of such work is still on
// the stack, so commands that replace the main window's view or its
// document (New, Open, a recent project) are not run meanwhile: the windows
// and objects under the work would go from under it.
class CModalWork
{
public:
    CModalWork();
    ~CModalWork();
    CModalWork(const CModalWork&) = delete;
    CModalWork& operator=(const CModalWork&) = delete;

    // Whether such work runs now (on the user-interface thread).
    static bool IsRunning();
};

// The program was asked to end (SIGTERM, SIGINT) and nobody may be there to
// answer: from now on every prompt answers at once as if closed (Cancel
// where offered, else No), and transfers waiting in the windows' thread
// cancel. Safe from any thread; never undone.
void BvnRequestProgramEnd();
bool BvnIsProgramEnding();
