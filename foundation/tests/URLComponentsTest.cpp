// Splitting and rebuilding URLs, and the URL functions of the string utilities.
#include <gtest/gtest.h>

#include "StringUtils.h"
#include "URLComponents.h"
#include "qtprinters.h"

// Checks how URL text becomes a CURLComponents record, how MakeURL turns a record back into text,
// and how the URL functions of CStringUtils answer. Most tests walk a table of inputs and expected
// results, and SCOPED_TRACE names the failing row. Crack fills the scheme, host, port,
// credentials, path and extra, and MakeURL reads the same fields, so the two tables together show
// which spellings survive a round trip. Each test builds its own records and strings, so the tests
// can run in any order.
TEST(URLComponentsTest, DefaultRecordIsEmpty)
{
    const CURLComponents parts;
    EXPECT_TRUE(parts.m_strScheme.isEmpty());
    EXPECT_EQ(parts.m_nScheme, 0);
    EXPECT_TRUE(parts.m_strHost.isEmpty());
    EXPECT_EQ(parts.m_nPort, 0);
    EXPECT_TRUE(parts.m_strUser.isEmpty() && parts.m_strPassword.isEmpty());
    EXPECT_TRUE(parts.m_strPath.isEmpty() && parts.m_strExtra.isEmpty());
}

TEST(URLComponentsTest, CrackSplitsEveryPart)
{
    const struct
    {
        const char* url;
        const char* scheme;
        // An unknown scheme gives -1, as svn+ssh does, while a fresh record holds 0. Such a URL
        // still splits, with port 0 because there is no default to fill in.
        int number;
        const char* host;
        int port;
        const char* user;
        // The first colon ends the user name, so me:p%40ss:w gives user "me" and password
        // "p%40ss:w". Percent escapes are kept as written, not decoded.
        const char* password;
        // The path keeps its leading slash and is empty when the URL stops after the host. For
        // mailto and javascript there is no host, and the text after the colon becomes the path.
        const char* path;
        // The extra part starts at the first ? or # and keeps that character.
        const char* extra;
    } cases[] = {
        {"http://www.example.com/forms/f.php?a=1&b=2", "http", 3, "www.example.com", 80, "", "",
         "/forms/f.php", "?a=1&b=2"},
        {"https://host", "https", 4, "host", 443, "", "", "", ""},
        {"HTTP://Host:8080/x#top", "HTTP", 3, "Host", 8080, "", "", "/x", "#top"},
        {"ftp://me:p%40ss:w@ftp.example.com:2121/pub/", "ftp", 1, "ftp.example.com", 2121, "me", "p%40ss:w",
         "/pub/", ""},
        {"ftp://me@ftp.example.com/", "ftp", 1, "ftp.example.com", 21, "me", "", "/", ""},
        {"http://[::1]:81/a%20b?q", "http", 3, "[::1]", 81, "", "", "/a%20b", "?q"},
        {"http://host?only=query", "http", 3, "host", 80, "", "", "", "?only=query"},
        {"gopher://g.example.org", "gopher", 2, "g.example.org", 70, "", "", "", ""},
        {"socks://proxy", "socks", 8, "proxy", 1080, "", "", "", ""},
        {"file:///C:/dir/f.htm", "file", 5, "", 0, "", "", "/C:/dir/f.htm", ""},
        {"mailto:a@b.com?subject=Hi", "mailto", 7, "", 0, "", "", "a@b.com", "?subject=Hi"},
        {"javascript:void(0)", "javascript", 9, "", 0, "", "", "void(0)", ""},
        {"svn+ssh://repo.example.com/trunk", "svn+ssh", -1, "repo.example.com", 0, "", "", "/trunk", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        CURLComponents parts;
        // ASSERT leaves the whole test at the first failed split, so the fields of an unfilled
        // record are not compared.
        ASSERT_TRUE(parts.Crack(c.url));
        EXPECT_EQ(parts.m_strScheme, QString(c.scheme));
        EXPECT_EQ(parts.m_nScheme, c.number);
        EXPECT_EQ(parts.m_strHost, QString(c.host));
        EXPECT_EQ(parts.m_nPort, c.port);
        EXPECT_EQ(parts.m_strUser, QString(c.user));
        EXPECT_EQ(parts.m_strPassword, QString(c.password));
        EXPECT_EQ(parts.m_strPath, QString(c.path));
        EXPECT_EQ(parts.m_strExtra, QString(c.extra));
    }
}

TEST(URLComponentsTest, TextsThatAreNoURL)
{
    // The entries break different rules: no scheme, fewer than two slashes after http, an empty
    // host, a port that is empty, not a number or outside 1 to 65535, an unclosed bracket, a
    // leading space, and a scheme that starts with a digit. Text such as localhost:8080 has a
    // colon but no known scheme before it, so it fails just as unknown:opaque does.
    for (const char* text : {"",
                             "www.example.com",
                             "www.example.com/forms/f.php",
                             "localhost:8080",
                             "example.com:80/x",
                             "C:\\forms\\f.htm",
                             "/forms/f.php",
                             "//host/path",
                             "http:/host",
                             "http:host",
                             "http://",
                             "http:///path",
                             "http://user@/",
                             "http://host:/",
                             "http://host:abc/",
                             "http://host:0/",
                             "http://host:65536/",
                             "http://[::1/",
                             "unknown:opaque",
                             " http://host",
                             "1http://host"}) {
        SCOPED_TRACE(text);
        // The record starts out filled, so a host stored before the failure was noticed would
        // replace "before" and show up.
        CURLComponents parts("https://before:1/x?y");
        EXPECT_FALSE(parts.Crack(text));
        EXPECT_EQ(parts.m_strHost, QString("before")); // a failed split leaves the record alone
        EXPECT_FALSE(CStringUtils::IsValidURL(text));
        EXPECT_TRUE(CStringUtils::GetHostFromURL(text).isEmpty());
    }
    // The same host with a scheme is a URL.
    EXPECT_TRUE(CStringUtils::IsValidURL("http://www.example.com"));
    // Only the scheme separates this from localhost:8080 in the list above, which is refused.
    EXPECT_TRUE(CStringUtils::IsValidURL("http://localhost:8080"));
}

TEST(URLComponentsTest, MakeURLRebuilds)
{
    // Rebuilding normalises. An empty path becomes "/", and a port is dropped only if it is the
    // default of the URL's own scheme: 80 disappears for http but stays for https. Two slashes at
    // the start of the path become one, and an extra part that does not start with ? gets one in
    // front, so #frag turns into ?#frag.
    const struct
    {
        const char* url;
        const char* rebuilt;
    } cases[] = {
        {"http://host/a/b.php?x=1", "http://host/a/b.php?x=1"},
        {"http://host", "http://host/"},
        {"http://host?x=1", "http://host/?x=1"},
        {"https://host:443/p", "https://host/p"},
        {"http://host:80/p", "http://host/p"},
        {"http://host:8080/f.php", "http://host:8080/f.php"},
        {"https://host:80/p", "https://host:80/p"},
        {"ftp://u:pw@host/d/", "ftp://u:pw@host/d/"},
        // A user without a password rebuilds without credentials.
        {"ftp://u@host/d/", "ftp://host/d/"},
        {"http://host//double", "http://host/double"},
        {"http://host/p#frag", "http://host/p?#frag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        CURLComponents parts(c.url);
        QString out;
        ASSERT_TRUE(parts.MakeURL(out));
        EXPECT_EQ(out, QString(c.rebuilt));
    }
}

TEST(URLComponentsTest, MakeURLFillsSchemeAndNeedsAHost)
{
    // The fields are set by hand without separators, and MakeURL supplies them: f.php gains its
    // slash and a=1 its question mark. Port 80 is left out because the empty scheme is taken as
    // http.
    CURLComponents parts;
    parts.m_strHost = "example.com";
    parts.m_strPath = "f.php";
    parts.m_strExtra = "a=1";
    parts.m_nPort = 80;
    QString out;
    ASSERT_TRUE(parts.MakeURL(out));
    EXPECT_EQ(out, QString("http://example.com/f.php?a=1"));
    // MakeURL changes the record as well as the output: the scheme it filled in stays there.
    EXPECT_EQ(parts.m_strScheme, QString("http"));

    CURLComponents noHost;
    noHost.m_strPath = "/f.php";
    out = "unchanged";
    // Without a host the call fails and the output keeps its old text, yet the scheme has been
    // filled in by then, as the last check shows.
    EXPECT_FALSE(noHost.MakeURL(out));
    EXPECT_EQ(out, QString("unchanged"));
    EXPECT_EQ(noHost.m_strScheme, QString("http"));
}

TEST(URLComponentsTest, DefaultPorts)
{
    EXPECT_EQ(CURLComponents::GetDefaultPort("http"), 80);
    // The lookup ignores case. A result of 0 means no default port, both for a known scheme such
    // as mailto and for an unknown one.
    EXPECT_EQ(CURLComponents::GetDefaultPort("HTTPS"), 443);
    EXPECT_EQ(CURLComponents::GetDefaultPort("ftp"), 21);
    EXPECT_EQ(CURLComponents::GetDefaultPort("mailto"), 0);
    EXPECT_EQ(CURLComponents::GetDefaultPort("whatever"), 0);
}

TEST(URLFunctionsTest, AddURLParameter)
{
    const QString once = CStringUtils::AddURLParameter("http://host/f.php", "a", "1");
    EXPECT_EQ(once, QString("http://host/f.php?a=1"));
    // The first result is fed back in, so the function meets an existing query and has to join
    // with & instead of adding a second question mark.
    const QString twice = CStringUtils::AddURLParameter(once, "b", "2");
    EXPECT_EQ(twice, QString("http://host/f.php?a=1&b=2"));
    EXPECT_EQ(twice.count(u'?'), 1);

    EXPECT_EQ(CStringUtils::AddURLParameter("http://host:8080/f.php", "bvn_from_iframe", "1"),
              QString("http://host:8080/f.php?bvn_from_iframe=1"));
    // Empty parameters are dropped before the new one is added: x=1&&y=2& becomes x=1&y=2, then
    // z=3 follows. User and password are kept.
    EXPECT_EQ(CStringUtils::AddURLParameter("https://u:p@host/f.php?x=1&&y=2&", "z", "3"),
              QString("https://u:p@host/f.php?x=1&y=2&z=3"));
    // An empty value still writes the name and the equals sign, and the missing path becomes "/"
    // as in MakeURL.
    EXPECT_EQ(CStringUtils::AddURLParameter("http://host", "a", ""), QString("http://host/?a="));
    // Text that is no URL gives an empty string, not the input back.
    EXPECT_EQ(CStringUtils::AddURLParameter("host/f.php", "a", "1"), QString());
}

TEST(URLFunctionsTest, HostPathAndDomain)
{
    const struct
    {
        const char* url;
        const char* host;
        const char* path;
        const char* domain;
    } cases[] = {
        {"http://www.forms.example.co.uk/a/b.php?x", "www.forms.example.co.uk", "/a/b.php", "co.uk"},
        {"https://www.example.com", "www.example.com", "", "example.com"},
        {"http://localhost:8000/f", "localhost", "/f", "localhost"},
        {"http://host..example./", "host..example.", "/", "host.example"},
        {"no url", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CStringUtils::GetHostFromURL(c.url), QString(c.host));
        EXPECT_EQ(CStringUtils::GetURLPath(c.url), QString(c.path));
        EXPECT_EQ(CStringUtils::GetDomainFromURL(c.url), QString(c.domain));
    }
}

TEST(URLFunctionsTest, RemoveWWWPrefix)
{
    EXPECT_EQ(CStringUtils::RemoveWWWPrefix("  www.example.com \t"), QString("example.com"));
    EXPECT_EQ(CStringUtils::RemoveWWWPrefix("WWW.example.com"), QString("WWW.example.com"));
    EXPECT_EQ(CStringUtils::RemoveWWWPrefix("www.www.x"), QString("www.x"));
    EXPECT_EQ(CStringUtils::RemoveWWWPrefix("wwwexample.com"), QString("wwwexample.com"));
    EXPECT_EQ(CStringUtils::RemoveWWWPrefix(""), QString());
}

TEST(URLFunctionsTest, RebaseFolderPath)
{
    // Parts of the second path that equal the part at the same index in the third are left out,
    // and the rest goes below the base. Here site and forms match and new differs from old, so
    // only new remains. Backslashes count as separators.
    EXPECT_EQ(CStringUtils::RebaseFolderPath("/srv/www/", "site\\forms\\new", "site/forms/old"),
              QString("/srv/www/new/"));
    EXPECT_EQ(CStringUtils::RebaseFolderPath("C:\\out\\\\", "a/b", ""), QString("C:\\out/a/b/"));
    // Parts are compared index by index, case-sensitively.
    EXPECT_EQ(CStringUtils::RebaseFolderPath("base", "a/B/c", "a/b/c"), QString("base/B/"));
    // The a sits at index 1, where the other path has no part, so it is kept although the same
    // name occurs at index 0.
    EXPECT_EQ(CStringUtils::RebaseFolderPath("base", "x/a", "a"), QString("base/x/a/"));
    EXPECT_EQ(CStringUtils::RebaseFolderPath("", "", "x"), QString("/"));
}
