// Paths on the web server, relative links between files and the locate-IP link.
#include <gtest/gtest.h>

#include "Utils.h"
#include "qtprinters.h"
#include "testsettings.h"

// Checks the path helpers of CUtils, which work on text alone: splitting and joining web paths,
// mapping a local file to its web path, and building relative links. The results are strings
// written through reference parameters, so many tests fill these first to show which calls write
// and which leave them alone. The last tests cover MakeLocateIPLink, which also depends on the
// LocateIPURL application setting, and their fixture removes that setting after each test.
TEST(WebPathTest, StartsWithDot)
{
    EXPECT_TRUE(CUtils::StartsWithDot(".htaccess"));
    // Leading blanks are skipped before the test, and text of blanks alone has no dot to find.
    EXPECT_TRUE(CUtils::StartsWithDot("  ./x"));
    EXPECT_FALSE(CUtils::StartsWithDot("a.b"));
    EXPECT_FALSE(CUtils::StartsWithDot("   "));
    EXPECT_FALSE(CUtils::StartsWithDot(""));
}

TEST(WebPathTest, SplitWebPaths)
{
    const struct
    {
        const char* path;
        // The folder has no closing slash except for the root itself. A bare name such as f.php
        // counts as lying in the root.
        const char* folder;
        const char* name;
        // The last dot separates title and extension, so archive.tar.gz gives "archive.tar" and
        // "gz". In .htaccess that dot is the first character, which leaves the title empty.
        const char* title;
        const char* extension; // "?" when the extension is left as it was
    } cases[] = {
        {"/forms/contact/f.php", "/forms/contact", "f.php", "f", "php"},
        {"f.php", "/", "f.php", "f", "php"},
        {"/f.php", "/", "f.php", "f", "php"},
        {"/forms/", "/forms", "", "", "?"},
        {"/a/archive.tar.gz", "/a", "archive.tar.gz", "archive.tar", "gz"},
        {"/a/README", "/a", "README", "README", "?"},
        {"/a/.htaccess", "/a", ".htaccess", "", "htaccess"},
        {"", "/", "", "", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Both start as "x", so an empty result in the table proves that the function cleared the
        // old text.
        QString folder = "x", name = "x";
        EXPECT_TRUE(CUtils::SplitWebPath(c.path, folder, name));
        EXPECT_EQ(folder, QString(c.folder));
        EXPECT_EQ(name, QString(c.name));

        // The extension is not written when the name has no dot, so a caller that reuses a
        // variable must reset it first.
        QString title = "x", extension = "?";
        folder = "x";
        EXPECT_TRUE(CUtils::SplitWebFilePath(c.path, folder, title, extension));
        EXPECT_EQ(folder, QString(c.folder));
        EXPECT_EQ(title, QString(c.title));
        EXPECT_EQ(extension, QString(c.extension));

        EXPECT_TRUE(CUtils::GetWebFileTitle(c.path, title));
        EXPECT_EQ(title, QString(c.title));
        EXPECT_TRUE(CUtils::GetWebFileName(c.path, name));
        EXPECT_EQ(name, QString(c.name));
    }
}

TEST(WebPathTest, GetWebParentFolder)
{
    const struct
    {
        // Closing slashes are dropped as a group before the last part is removed: /a/b/// becomes
        // /a/b and then /a. The root is its own parent.
        const char* path;
        const char* parent;
    } cases[] = {
        {"/a/b/c.php", "/a/b"}, {"/a/b/", "/a"}, {"/a/b///", "/a"}, {"/a", "/"}, {"a", "/"}, {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QString parent;
        EXPECT_TRUE(CUtils::GetWebParentFolder(c.path, parent));
        EXPECT_EQ(parent, QString(c.parent));
    }
}

TEST(WebPathTest, ReplaceWebFileName)
{
    QString out = "unchanged";
    EXPECT_TRUE(CUtils::ReplaceWebFileName("/a/b/old.php", "new.php", out));
    EXPECT_EQ(out, QString("/a/b/new.php"));
    // A path that ends in a slash has an empty file name, so the new name is simply appended. The
    // relative start is kept.
    EXPECT_TRUE(CUtils::ReplaceWebFileName("a/", "n", out));
    EXPECT_EQ(out, QString("a/n"));

    out = "unchanged";
    // A slash at the very start is not enough: /only.php fails just as a name without a slash
    // does, and the output stays untouched.
    EXPECT_FALSE(CUtils::ReplaceWebFileName("/only.php", "n", out));
    EXPECT_FALSE(CUtils::ReplaceWebFileName("noslash", "n", out));
    EXPECT_EQ(out, QString("unchanged"));
}

TEST(WebPathTest, CombineWebPath)
{
    // The join has exactly one slash however many the two sides bring. The flag removes the slash
    // at the start of the result, and a closing slash on the second part is kept.
    EXPECT_EQ(CUtils::CombineWebPath("/a/b/", "/c.htm", false), QString("/a/b/c.htm"));
    EXPECT_EQ(CUtils::CombineWebPath("/a/b/", "/c.htm", true), QString("a/b/c.htm"));
    EXPECT_EQ(CUtils::CombineWebPath("", "c.htm", false), QString("/c.htm"));
    EXPECT_EQ(CUtils::CombineWebPath("//", "//c.htm/", false), QString("/c.htm/"));
    EXPECT_EQ(CUtils::CombineWebPath("a", "", true), QString("a/"));
}

TEST(WebPathTest, MapLocalPathToWebPath)
{
    QString web = "unchanged";
    // The local root matches with or without its closing separator. What follows it is appended to
    // the web root with forward slashes: forms\f.php below /www/ gives /www/forms/f.php.
    EXPECT_TRUE(CUtils::MapLocalPathToWebPath("C:\\site\\forms\\f.php", "C:\\site\\", "/www/", web));
    EXPECT_EQ(web, QString("/www/forms/f.php"));
    EXPECT_TRUE(CUtils::MapLocalPathToWebPath("C:\\site\\forms\\f.php", "C:\\site", "http://host/x\\", web));
    EXPECT_EQ(web, QString("http://host/x/forms/f.php"));
    EXPECT_TRUE(CUtils::MapLocalPathToWebPath("/home/u/site/forms/f.php", "/home/u/site/", "", web));
    EXPECT_EQ(web, QString("/forms/f.php"));
    EXPECT_TRUE(CUtils::MapLocalPathToWebPath("/home/u/site/forms/f.php", "/home/u/site", "/", web));
    EXPECT_EQ(web, QString("/forms/f.php"));

    web = "unchanged";
    // The root is compared case-sensitively, even for a path with a drive letter.
    EXPECT_FALSE(CUtils::MapLocalPathToWebPath("c:\\Site\\f.php", "C:\\site\\", "/", web));
    EXPECT_FALSE(CUtils::MapLocalPathToWebPath("/other/f.php", "/home/u/site", "/", web));
    EXPECT_EQ(web, QString("unchanged"));
}

TEST(WebPathTest, MakeRelativeURL)
{
    // Leading folders shared by both files are dropped, and each folder left on the starting side
    // becomes one "../". From x\y to a\img.png that gives ../../a/img.png.
    const struct
    {
        const char* from;
        // Drive letters match in either case but folder names do not, so C:\Site to c:\site goes
        // up one level and down again. Both kinds of slash separate parts.
        const char* to;
        // The flag only affects links that stay at or below the starting folder; one that begins
        // with "../" is unchanged.
        bool dotSlash;
        const char* link;
    } cases[] = {
        {"C:\\site\\index.htm", "C:\\site\\f.php", false, "f.php"},
        {"C:\\site\\index.htm", "C:\\site\\f.php", true, "./f.php"},
        {"C:\\site\\sub\\index.htm", "C:\\site\\f.php", false, "../f.php"},
        {"C:\\site\\sub\\index.htm", "C:\\site\\f.php", true, "../f.php"},
        {"C:\\site\\index.htm", "C:\\site\\a\\b\\img.png", true, "./a/b/img.png"},
        {"C:\\site\\x\\y\\p.htm", "C:\\site\\a\\img.png", false, "../../a/img.png"},
        {"C:\\Site\\p.htm", "c:\\site\\p.htm", false, "../site/p.htm"},
        {"/home/u/site/sub/p.htm", "/home/u/site/f.php", false, "../f.php"},
        {"C:/mixed\\sep/p.htm", "C:\\mixed/sep\\q.htm", false, "q.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        QString link = "unchanged";
        ASSERT_TRUE(CUtils::MakeRelativeURL(c.from, c.to, link, c.dotSlash));
        EXPECT_EQ(link, QString(c.link));
    }

    QString link = "unchanged";
    // No relative link leads from one drive to another, so this fails. An empty starting file
    // returns true but writes no link either, so true alone does not mean that the output was set.
    EXPECT_FALSE(CUtils::MakeRelativeURL("C:\\a\\p.htm", "D:\\a\\p.htm", link, false));
    EXPECT_TRUE(CUtils::MakeRelativeURL("", "C:\\a\\p.htm", link, true));
    EXPECT_EQ(link, QString("unchanged"));
}

TEST(WebPathTest, MakeRelativeWebURL)
{
    QString link;
    ASSERT_TRUE(CUtils::MakeRelativeWebURL("/forms/contact/index.php", "/forms/js/v.js", link, false));
    EXPECT_EQ(link, QString("../js/v.js"));
    ASSERT_TRUE(CUtils::MakeRelativeWebURL("/forms/index.php", "/forms/v.js", link, true));
    EXPECT_EQ(link, QString("./v.js"));
    // A missing slash at the start makes no difference: forms/index.php is treated as lying in
    // /forms.
    ASSERT_TRUE(CUtils::MakeRelativeWebURL("forms/index.php", "/forms/css/s.css", link, false));
    EXPECT_EQ(link, QString("css/s.css"));
}

namespace {
// The setting outlives a single test. TearDown also runs after a failed check, so the next test
// never starts with a leftover link address.
class LocateIPLinkTest : public ::testing::Test
{
protected:
    void TearDown() override { BvnRemoveAppSettingValue("LocateIPURL"); }
};
} // namespace

TEST_F(LocateIPLinkTest, LinksPlaceholderAndIPAddresses)
{
    // %VisitorIP% marks where the value goes. The & in the address must come out as &amp;amp;
    // because it ends up inside an HTML attribute.
    BvnSetAppSettingValue("LocateIPURL", "https://geo.example.com/?ip=%VisitorIP%&lang=en");
    EXPECT_EQ(CUtils::MakeLocateIPLink("%_bvn_visitor_ip_%", "Locate it!"),
              QString("<a href='https://geo.example.com/?ip=%_bvn_visitor_ip_%&amp;lang=en'>Locate it!</a>"));
    EXPECT_EQ(CUtils::MakeLocateIPLink("192.0.2.7", "Locate it!"),
              QString("<a href='https://geo.example.com/?ip=192.0.2.7&amp;lang=en'>Locate it!</a>"));
    // The link text is escaped too, so markup passed as text appears as plain characters.
    EXPECT_EQ(CUtils::MakeLocateIPLink("2001:db8::1", "<b>'x'</b>"),
              QString("<a "
                      "href='https://geo.example.com/?ip=2001:db8::1&amp;lang=en'>&lt;b&gt;&#039;x&#039;&lt;/"
                      "b&gt;</a>"));
}

TEST_F(LocateIPLinkTest, NoLinkForOtherValuesOrWithoutTheSetting)
{
    BvnSetAppSettingValue("LocateIPURL", "http://geo.example.com/%VisitorIP%");
    // The whole value must be an address: a trailing blank, a host name or the setting's own
    // placeholder is refused, and the result is an empty string instead of a link.
    for (const char* value : {"", "x' onmouseover='alert(1)", "1.2.3.4'><script>", "javascript:alert(1)",
                              "example.com", "1.2.3.4 ", "%VisitorIP%"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CUtils::MakeLocateIPLink(value, "Locate it!"), QString());
    }
    // The setting itself is the administrator's; quotes in it cannot end the attribute.
    BvnSetAppSettingValue("LocateIPURL", "http://geo.example.com/'\"<%VisitorIP%");
    EXPECT_EQ(CUtils::MakeLocateIPLink("10.0.0.1", "t"),
              QString("<a href='http://geo.example.com/&#039;&quot;&lt;10.0.0.1'>t</a>"));

    BvnRemoveAppSettingValue("LocateIPURL");
    EXPECT_EQ(CUtils::MakeLocateIPLink("10.0.0.1", "Locate it!"), QString());
}
