// A real server's listing, fetched by the FTP engine, read by the parser.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "FTPListParser.h"
#include "FceTestSupport.h"
#include "fce32.h"

// The base takes the test class itself as its argument and supplies Server() to the tests.
class FTPServerListingTest : public CFceServerTest<FTPServerListingTest>
{
};

namespace {
struct SListedEntry
{
    int enterable;
    int retrievable;
    // Lets whole maps of entries be compared with one ==.
    bool operator==(const SListedEntry&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// SListedEntry.
void PrintTo(const SListedEntry& entry, std::ostream* out)
{
    *out << "{enterable " << entry.enterable << ", retrievable " << entry.retrievable << "}";
}
} // namespace

TEST_F(FTPServerListingTest, FileAndFolderLinesReadAsRetrievableAndEnterable)
{
    ASSERT_TRUE(QDir(Server().Root()).mkpath("listed/images"));
    QFile page(Server().Root() + "/listed/page.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write("<p>hi</p>") > 0);
    // Closing writes out the buffered bytes before the server lists the folder.
    page.close();

    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        ASSERT_EQ(FceConnect(0, Server(), eFcePlain, CFtpTestServer::kPassword, passive), 0);
        // In blocking mode the calls below return their final result, so nothing has to drive
        // them.
        ASSERT_EQ(fceSetInteger(0, eFceBlocking, 1), 0);
        ASSERT_EQ(fceSetServerDir(0, "/listed"), 0);
        std::vector<char> buffer(65536);
        const int result = fceGetList(0, 0, buffer.data(), int(buffer.size()));
        ASSERT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();

        std::map<std::string, SListedEntry> entries;
        for (const QByteArray& piece : QByteArray(buffer.data()).split('\n')) {
            // Also removes the carriage return left by splitting at the line feed, which would
            // otherwise end up in the name.
            const QByteArray line = piece.trimmed();
            if (line.isEmpty())
                continue;
            SFTPListEntry entry;
            EXPECT_EQ(CFTPListParser::Parse(&entry, line.constData(), int(line.size())), 1)
                << line.constData();
            if (entry.m_pName) {
                entries[std::string(entry.m_pName, size_t(entry.m_nNameLen))] = {entry.m_nEnterable != 0,
                                                                                 entry.m_nRetrievable != 0};
            }
        }
        // The match is exact, so a further named entry would fail the test too.
        const std::map<std::string, SListedEntry> expected{{"page.html", {0, 1}}, {"images", {1, 0}}};
        EXPECT_EQ(entries, expected) << buffer.data();
        // Frees channel 0 for the connect of the next round.
        fceClose(0);
    }
}
