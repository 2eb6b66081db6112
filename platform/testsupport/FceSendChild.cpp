// A second designer for the tests of the FTP engine: a process of its own
// (started by exec, so it shares no lock with the test's threads) that
// connects to the test server at ADDRESS as its user (or USER) and sends
// NAME from FOLDER, blocking, as a designer does. It stops itself first, so that the
// test can set up what it watches before the process goes on (SIGCONT).
//   fce_send_child ADDRESS FOLDER NAME [USER]
// Exits 0 when the file was sent, 1 when not, 2 on wrong arguments.
#include <csignal>

#include "FceTestSupport.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    ::raise(SIGSTOP);
    if (fceAttach(8) != 8)
        return 1;
    fceSetInteger(5, eFceBlocking, 0);
    fceSetInteger(5, eFcePort, 21);
    fceSetInteger(5, eFcePassive, 1);
    fceSetInteger(5, eFceSecurity, eFcePlain);
    int result = fceConnect(5, argv[1], argc == 5 ? argv[4] : CFtpTestServer::kUser, CFtpTestServer::kPassword);
    if (result >= 0)
        result = FceDrive(5);
    if (result == 0)
        result = fceSetInteger(5, eFceBlocking, 1);
    if (result == 0)
        result = fceSetLocalDir(5, argv[2]);
    if (result == 0)
        result = fcePutFile(5, argv[3]);
    fceClose(5);
    return result == 0 ? 0 : 1;
}
