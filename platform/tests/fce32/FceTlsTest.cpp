// Explicit TLS: the security parameter against servers with and without TLS,
// and the trust in the server's certificate.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

#include "FceTestSupport.h"
#include "QletConfigControl.h"
#include "fce32.h"
#include "filebytes.h"
#include "testsettings.h"

// Checks how a channel logs in over explicit TLS, using one server that offers it and one that
// does not. The plain server lives for the whole suite, while the settings are reset around each
// test, so a test that needs the server's certificate accepted must name it before connecting. A
// command log outlives one login, so each test notes its length first and judges only the commands
// that follow.
class FceTlsTest : public CFceServerTest<FceTlsTest, true>
{
public:
    static void SetUpTestSuite()
    {
        CFceServerTest::SetUpTestSuite();
        s_plain = std::make_unique<CFtpTestServer>(false);
        ASSERT_TRUE(s_plain->Start()) << s_plain->Error().toStdString();
    }
    static void TearDownTestSuite()
    {
        s_plain.reset();
        CFceServerTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        CFceServerTest::SetUp();
        // A failed assertion in SetUpTestSuite ends only that function, so the pointer is checked
        // here before PlainServer() dereferences it.
        ASSERT_TRUE(s_plain && s_plain->Port() > 0);
        BvnResetSettings();
    }
    void TearDown() override
    {
        CFceServerTest::TearDown();
        // Without this, the certificate setting of the last test would outlive this fixture.
        BvnResetSettings();
    }
    static CFtpTestServer& PlainServer() { return *s_plain; }

private:
    static inline std::unique_ptr<CFtpTestServer> s_plain;
};

namespace {
void TrustTestCertificate()
{
    // Takes effect for the test that calls it only, as SetUp and TearDown both reset the settings.
    BvnSetAppSettingValue("FTPSCAFile", CFtpTestServer::CertificateFile());
}
} // namespace

TEST_F(FceTlsTest, RequiredTlsLogsInListsAndTransfersByteForByte)
{
    TrustTestCertificate();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    // The explicit length 14 keeps the NUL and what follows it; repeated 5000 times this gives
    // 70000 bytes, with CR LF, NUL and lone LF to expose any text conversion.
    const QByteArray bytes = QByteArray("secret\r\n\0data\n", 14).repeated(5000);
    WriteBytes(local.filePath("private.bin"), bytes);
    const qsizetype logStart = Server().CommandLog().size();
    const int result = FceConnect(0, Server(), eFceTLSRequired);
    ASSERT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
    // From here each call returns with its operation finished, so 0 means done and no fceDriver
    // loop is needed.
    ASSERT_EQ(fceSetInteger(0, eFceBlocking, 1), 0);

    ASSERT_EQ(fceSetLocalDir(0, local.path().toUtf8().constData()), 0);
    ASSERT_EQ(fcePutFile(0, "private.bin"), 0);
    EXPECT_EQ(ReadBytes(Server().Root() + "/private.bin"), bytes);
    std::vector<char> listing(65536);
    ASSERT_EQ(fceGetList(0, 0, listing.data(), int(listing.size())), 0);
    EXPECT_TRUE(QByteArray(listing.data()).contains("private.bin")) << listing.data();
    // With the sent copy gone, the comparison below can only pass on bytes the fetch wrote.
    ASSERT_TRUE(QFile::remove(local.filePath("private.bin")));
    ASSERT_EQ(fceGetFile(0, "private.bin"), 0);
    EXPECT_EQ(ReadBytes(local.filePath("private.bin")), bytes);

    // Control and data connections both went encrypted.
    const QString log = Server().CommandLog().mid(logStart);
    // AUTH TLS has to be the very first command, before USER, or the login would travel in clear.
    // PROT P then asks for encrypted data connections.
    EXPECT_TRUE(log.startsWith("AUTH TLS\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("PROT P\n")) << log.toStdString();
}

TEST_F(FceTlsTest, SecurityChoiceAgainstServersAndTrust)
{
    const QString certificate = CFtpTestServer::CertificateFile();
    const struct
    {
        const char* what;
        int security;
        bool tlsServer;
        QString appCaFile;
        // No value means the user saved nothing and the application's file counts. An empty string
        // is a saved value and overrides it: the last row names the certificate for the
        // application, yet expects "not trusted".
        std::optional<QString> userCaFile;
        bool logsIn;
        const char* textPart; // of the error text, when it fails
    } cases[] = {
        {"required, plain server", eFceTLSRequired, false, certificate, {}, false, "TLS"},
        {"when offered, plain server", eFceTLSIfOffered, false, certificate, {}, true, ""},
        {"when offered, TLS server", eFceTLSIfOffered, true, certificate, {}, true, ""},
        {"plain, TLS server", eFcePlain, true, "", {}, true, ""},
        {"required, untrusted", eFceTLSRequired, true, "", {}, false, "not trusted"},
        {"when offered, untrusted: no fallback", eFceTLSIfOffered, true, "", {}, false, "not trusted"},
        {"the user's file first", eFceTLSRequired, true, "", certificate, true, ""},
        {"the user's empty value: none", eFceTLSRequired, true, certificate, QString(""), false,
         "not trusted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from no settings, or a file saved by the row before would decide this
        // one.
        BvnResetSettings();
        if (!c.appCaFile.isEmpty())
            BvnSetAppSettingValue("FTPSCAFile", c.appCaFile);
        if (c.userCaFile)
            CQletConfigControl().SaveUserSettingValue("FTPSCAFile", *c.userCaFile);
        CFtpTestServer& server = c.tlsServer ? Server() : PlainServer();
        const qsizetype logStart = server.CommandLog().size();

        const int result = FceConnect(0, server, c.security);
        const QString commands = server.CommandLog().mid(logStart);
        if (c.logsIn) {
            EXPECT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
            // TLS whenever both sides can.
            const bool encrypted = c.tlsServer && c.security != eFcePlain;
            // For example, "when offered" on the TLS server expects PROT P and 1, while "plain" on
            // that same server expects neither.
            EXPECT_EQ(commands.contains("PROT P"), encrypted) << commands.toStdString();
            EXPECT_EQ(fceIsEncrypted(0), encrypted ? 1 : 0);
            fceSetInteger(0, eFceBlocking, 1);
            char listing[4096];
            EXPECT_EQ(fceGetList(0, 0, listing, int(sizeof listing)), 0);
        } else {
            EXPECT_LT(result, 0);
            EXPECT_TRUE(FceErrorTextOf(0, result).contains(c.textPart))
                << FceErrorTextOf(0, result).toStdString();
            // A refused certificate must stop the session before the user name is sent, also under
            // eFceTLSIfOffered, where going on in clear would look like a server without TLS.
            EXPECT_FALSE(commands.contains("USER")) << "no login without TLS: " << commands.toStdString();
        }
        // Every row uses channel 0, so it is closed after failures too.
        fceClose(0);
    }
}

TEST_F(FceTlsTest, TakesTlsWhenOfferedUntilTheSecurityIsSet)
{
    TrustTestCertificate();
    const int fresh = 6; // no test sets its security
    const qsizetype logStart = Server().CommandLog().size();
    ASSERT_EQ(fceSetInteger(fresh, eFceBlocking, 1), 0);
    // Calls the engine directly and sets no security on the channel, so its initial value is what
    // gets tested.
    const int result =
        fceConnect(fresh, Server().Address().constData(), CFtpTestServer::kUser, CFtpTestServer::kPassword);
    EXPECT_EQ(result, 0) << FceErrorTextOf(fresh, result).toStdString();
    EXPECT_TRUE(Server().CommandLog().mid(logStart).contains("PROT P"));
    EXPECT_EQ(fceClose(fresh), 0);
}
