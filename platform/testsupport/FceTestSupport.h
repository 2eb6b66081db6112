#pragma once

// Helpers of tests that drive the FTP engine against CFtpTestServer.

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

#include "FtpTestServer.h"
#include "fce32.h"

// Drives the channel's running operation to its end; its result.
inline int FceDrive(int channel)
{
    int result;
    while ((result = fceDriver(channel)) > 0) {
    }
    return result;
}

inline QByteArray FceErrorTextOf(int channel, int code)
{
    char buffer[256];
    return fceErrorText(channel, code, buffer, int(sizeof buffer)) >= 0 ? QByteArray(buffer) : QByteArray();
}

inline QByteArray FceServerDirOf(int channel)
{
    char buffer[512];
    return fceGetServerDir(channel, buffer, int(sizeof buffer)) >= 0 ? QByteArray(buffer) : QByteArray();
}

// Connects and logs in as the server's user, not blocking, in passive mode
// (or active), with the given security; the driven result.
inline int FceConnect(int channel, const CFtpTestServer& server, int security = eFcePlain,
                      const char* password = CFtpTestServer::kPassword, bool passive = true)
{
    fceSetInteger(channel, eFceBlocking, 0);
    fceSetInteger(channel, eFcePort, 21);
    fceSetInteger(channel, eFcePassive, passive ? 1 : 0);
    fceSetInteger(channel, eFceSecurity, security);
    const int started = fceConnect(channel, server.Address().constData(), CFtpTestServer::kUser, password);
    return started < 0 ? started : FceDrive(channel);
}

// A test suite with an FTP server of its own (plain, or TLS), started once
// for the suite; each test closes the channels it may have used.
template <typename Suite, bool Tls = false> class CFceServerTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(fceAttach(20), 20);
        s_server = std::make_unique<CFtpTestServer>(Tls);
        ASSERT_TRUE(s_server->Start()) << s_server->Error().toStdString();
    }
    static void TearDownTestSuite() { s_server.reset(); }

protected:
    void SetUp() override { ASSERT_TRUE(s_server && s_server->Port() > 0); }
    void TearDown() override
    {
        for (int channel = 0; channel < 3; ++channel)
            fceClose(channel);
    }
    static CFtpTestServer& Server() { return *s_server; }

private:
    static inline std::unique_ptr<CFtpTestServer> s_server;
};
