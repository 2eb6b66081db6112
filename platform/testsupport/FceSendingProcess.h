#pragma once

// A second designer's process (the program fce_send_child, whose path the
// including test program defines as BVN_FCE_SEND_CHILD) and the wait for it
// at a command the test server holds.

#include <QByteArray>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

#include "FtpTestServer.h"

// Starts a process that sends name from local to server as a designer does,
// logged in as user (the server's own user where none is given), stopped
// until the caller lets it go on (SIGCONT); its id, or -1. The process is a
// program of its own, not a fork of this one: a fork of a process with
// threads may inherit a lock another thread held, and hang.
inline pid_t StartSending(const CFtpTestServer& server, const QString& local, const char* name,
                          const char* user = nullptr)
{
    const QByteArray address = server.Address();
    const QByteArray folder = local.toUtf8();
    const pid_t child = ::fork();
    if (child == 0) {
        // Without a user the list of arguments ends after name.
        ::execl(BVN_FCE_SEND_CHILD, BVN_FCE_SEND_CHILD, address.constData(), folder.constData(), name, user,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status))
        return -1;
    return child;
}

// Whether the sending process pid reached the server's hold (false once it
// ended without); waits up to a minute.
inline bool HeldOrGone(const CFtpTestServer& server, pid_t pid, int hold)
{
    for (int tries = 0; tries < 6000 && !server.IsHeld(hold); ++tries) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        ::usleep(10000);
    }
    return server.IsHeld(hold);
}
