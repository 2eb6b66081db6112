/*
 * Checks an output configuration: its defaults, the choice between creating a page and inserting
 * into one, the folder, page name and URL rules, and its stored form. Most tests go through
 * setters and read the result back through getters. The archive tests pass the object through
 * CTestArchive, whose body lines can be inspected or rewritten between saving and loading.
 * FullConfig supplies an object with nothing left at its default and ExpectSame compares two
 * objects getter by getter, so a field lost in a save or a copy shows up as a difference.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "OutputConfig.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {
// Returns the six folders in the getter's parameter order, so that a single list comparison finds
// a swapped pair as well as a wrong value.
QStringList Folders(const COutputConfig& config)
{
    QString formProc, controlFiles, formPage, script, style, image;
    config.GetOutputFolders(formProc, controlFiles, formPage, script, style, image);
    return {formProc, controlFiles, formPage, script, style, image};
}

// A configuration with every field away from its default.
COutputConfig FullConfig()
{
    COutputConfig config;
    config.SetBaseFolder("C:\\sites\\shop");
    config.SetPublicFolder("htdocs");
    // Six different values, because two equal folders could be exchanged in a save or a copy
    // without any test noticing.
    config.SetOutputFolders("fp/", "cf/", "pages/", "js/", "css/", "img/");
    config.SetCreateNewPage("order.html");
    // Must come after SetCreateNewPage: the last call decides the method, and this one leaves 2
    // where the default is 1. The content holds a line break and braces, which also structure the
    // archive's lines, so a round trip shows that the two are kept apart.
    config.SetInsertInExistingPage("C:\\sites\\shop\\htdocs\\index.html", "index-v.html",
                                   "<html>\n<body>{x}</body>\n</html>");
    config.SetPageTemplateRequired(1);
    config.SetPageTemplateContent("<div>{_PLACE_GENERATED_CODE_HERE_}</div>");
    return config;
}

// A new field has to be added both here and in FullConfig, otherwise the save and copy tests pass
// without covering it. EXPECT instead of ASSERT lets one run report every field that differs.
void ExpectSame(const COutputConfig& a, const COutputConfig& b)
{
    EXPECT_EQ(a.GetBaseFolder(), b.GetBaseFolder());
    EXPECT_EQ(a.GetPublicFolder(), b.GetPublicFolder());
    EXPECT_EQ(Folders(a), Folders(b));
    EXPECT_EQ(a.GetFormPageGenerationMethod(), b.GetFormPageGenerationMethod());
    EXPECT_EQ(a.GetNewFormPageName(), b.GetNewFormPageName());
    QString pa, na, ca, pb, nb, cb;
    a.GetInsertInExistingPageInfo(pa, na, ca);
    b.GetInsertInExistingPageInfo(pb, nb, cb);
    EXPECT_EQ(QStringList({pa, na, ca}), QStringList({pb, nb, cb}));
    EXPECT_EQ(a.IsPageTemplateRequired(), b.IsPageTemplateRequired());
    EXPECT_EQ(a.GetPageTemplateContent(), b.GetPageTemplateContent());
}
} // namespace

TEST(OutputConfigTest, NewConfigurationHasTheDefaults)
{
    const COutputConfig config;
    EXPECT_TRUE(config.GetBaseFolder().isEmpty());
    EXPECT_TRUE(config.GetPublicFolder().isEmpty());
    // Only the form page folder starts empty; the others are relative paths that end in a slash.
    EXPECT_EQ(Folders(config),
              QStringList({"formconf/formproc/", "formconf/myforms/", "", "scripts/", "style/", "images/"}));
    EXPECT_EQ(config.GetFormPageGenerationMethod(), 1);
    EXPECT_TRUE(config.IsMethodCreateNewPage());
    EXPECT_TRUE(config.GetNewFormPageName().isEmpty());
    EXPECT_EQ(config.IsPageTemplateRequired(), 0);
    EXPECT_TRUE(config.GetPageTemplateContent().isEmpty());
    EXPECT_EQ(COutputConfig::GetClassNameW(), "outputconfig");
}

// Each of the two setters selects its method as a side effect: 2 for inserting into an existing
// page, 1 for creating a new one.
TEST(OutputConfigTest, GenerationMethodFollowsTheLastChoice)
{
    COutputConfig config;
    config.SetInsertInExistingPage("/w/a.html", "a2.html", "<p>");
    EXPECT_EQ(config.GetFormPageGenerationMethod(), 2);
    EXPECT_FALSE(config.IsMethodCreateNewPage());
    config.SetCreateNewPage("new.html");
    EXPECT_TRUE(config.IsMethodCreateNewPage());
    EXPECT_EQ(config.GetNewFormPageName(), "new.html");
    QString path, name, content;
    // Choosing the new page doesn't clear the insertion data, so path, name and content must still
    // be there after the switch.
    config.GetInsertInExistingPageInfo(path, name, content);
    EXPECT_EQ(QStringList({path, name, content}), QStringList({"/w/a.html", "a2.html", "<p>"}));
}

TEST(OutputConfigTest, FourFolderOverloadsLeaveTheProcessorFoldersAlone)
{
    COutputConfig config;
    // The overload with four arguments takes page, script, style and image folder, in this order.
    config.SetOutputFolders("p", "s", "c", "i");
    QString page, script, style, image;
    config.GetOutputFolders(page, script, style, image);
    EXPECT_EQ(QStringList({page, script, style, image}), QStringList({"p", "s", "c", "i"}));
    // These two are not among the arguments, so they must still hold their defaults.
    EXPECT_EQ(config.GetFormProcFolder(), "formconf/formproc/");
    EXPECT_EQ(config.GetControlFilesFolder(), "formconf/myforms/");
    EXPECT_EQ(config.GetFormPageFolder(), "p");
    EXPECT_EQ(config.GetScriptFolder(), "s");
    EXPECT_EQ(config.GetStyleFolder(), "c");
    EXPECT_EQ(config.GetImageFileFolder(), "i");
}

TEST(OutputConfigTest, InitFromBaseFolderTurnsTheWebFoldersIntoBackslashPaths)
{
    COutputConfig config;
    // Slashes inside and at the end of the paths: "js/lib/" has to become "js\lib\", so replacing
    // just the last one would fail. The page folder "pages/a/" is expected back unchanged, as are
    // the three arguments of the call below.
    config.SetOutputFolders("pages/a/", "js/lib/", "css/", "img/x/");
    config.InitFromBaseFolder("proc/", "ctl/", "public/html");
    EXPECT_EQ(Folders(config), QStringList({"proc/", "ctl/", "pages/a/", "js\\lib\\", "css\\", "img\\x\\"}));
    EXPECT_EQ(config.GetPublicFolder(), "public/html");
}

TEST(OutputConfigTest, InitBeforeLoadNamesTheNewPage)
{
    struct SCase
    {
        int flag;
        const char* name;
        const char* result;
    };
    // With flag 1 or 7 the name gets "-v" before its last dot, or at the end if it has no dot.
    // With flag 0 it is lowercased and ".html" is appended even after an existing extension, so
    // "Order.PHP" gives "order.php.html"; spaces stay.
    const SCase cases[] = {
        {1, "page.tpl.html", "page.tpl-v.html"}, // before the last dot only
        {1, "noext", "noext-v"},
        {7, "a.b", "a-v.b"},
        {0, "My Form", "my form.html"},
        {0, "Order.PHP", "order.php.html"},
    };
    for (const SCase& c : cases) {
        // Each case needs a fresh object, since a name that is already set would be kept.
        COutputConfig config;
        config.InitBeforeLoad(c.flag, c.name);
        EXPECT_EQ(config.GetNewFormPageName(), QString(c.result)) << c.name;
    }
    // A page name that is already present wins over the derived one, whichever flag is given.
    COutputConfig named;
    named.SetCreateNewPage("kept.html");
    named.InitBeforeLoad(0, "Other");
    named.InitBeforeLoad(1, "other.html");
    EXPECT_EQ(named.GetNewFormPageName(), "kept.html");
}

TEST(OutputConfigTest, AbsoluteURLOfAPathBelowThePublicFolder)
{
    COutputConfig config;
    config.SetBaseFolder("C:\\sites\\shop");
    // The public folder uses a forward slash and the base folder backslashes, so a match is
    // possible only if both separators count as the same.
    config.SetPublicFolder("web/public");
    struct SCase
    {
        const char* path;
        int result;
        const char* url;
    };
    // The URL is what remains after base and public folder, with forward slashes. The public
    // folder itself gives an empty URL but result 1, so the result and not the text tells success.
    // The match has to end at a separator: "web\public" is also the beginning of "web\publicity",
    // which must be refused.
    const SCase cases[] = {
        {"C:\\sites\\shop\\web\\public\\forms\\order.html", 1, "/forms/order.html"},
        {"C:\\sites\\shop\\web\\public", 1, ""},
        {"C:/sites/shop/web/public/a.html", 1, "/a.html"},
        {"C:\\sites\\shop\\web\\other\\a.html", 0, "untouched"},
        {"c:\\sites\\shop\\web\\public\\a.html", 0, "untouched"}, // case counts
        {"C:\\sites\\shop\\web\\publicity\\a.html", 0, "untouched"},
        {"", 0, "untouched"},
    };
    for (const SCase& c : cases) {
        // The marker shows that a refused path leaves the caller's string as it was.
        QString url = "untouched";
        EXPECT_EQ(config.GetAbsoluteURL(c.path, url), c.result) << c.path;
        EXPECT_EQ(url, QString(c.url)) << c.path;
    }

    COutputConfig local;
    local.SetBaseFolder("/home/u/site");
    local.SetPublicFolder("www");
    QString url;
    EXPECT_EQ(local.GetAbsoluteURL("/home/u/site/www/f/x.html", url), 1);
    EXPECT_EQ(url, "/f/x.html");
}

TEST(OutputConfigTest, SaveAndLoadEveryField)
{
    const COutputConfig source = FullConfig();
    CTestArchive archive;
    // A copy is saved, so the comparison below uses an object that the archive has not handled.
    COutputConfig toSave = source;
    archive.Save(&toSave);
    const QStringList body = archive.BodyLines();
    // Fatal on purpose: first() must not be called on an empty list.
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "outputconfig.1{");

    COutputConfig loaded;
    archive.Load(&loaded);
    ExpectSame(loaded, source);
}

TEST(OutputConfigTest, ArchiveKeysInOrder)
{
    // Pins key names and order in the file. A round trip alone would still pass if saving and
    // loading were changed together, while existing files would no longer match.
    COutputConfig config;
    CTestArchive archive;
    archive.Save(&config);
    QStringList keys;
    // The key is the text before the first colon; the opening line and the closing brace have none
    // and drop out. Default values keep the list clear of stored text that might contain a colon
    // itself.
    for (const QString& line : archive.BodyLines())
        if (line.contains(':'))
            keys << line.section(':', 0, 0);
    const QStringList expected = {"base_folder",         "public_folder",    "formproc_folder",
                                  "controlfiles_folder", "formpage_folder",  "script_folder",
                                  "style_folder",        "image_folder",     "code_insert_method",
                                  "new_filename",        "insert_page_path", "insert_page_newname",
                                  "insert_page_content", "needpagetemplate", "pagetemplatecontent"};
    EXPECT_EQ(keys, expected);
}

TEST(OutputConfigTest, ProjectsBeforeOnePointTwoHaveNoPageTemplate)
{
    struct SCase
    {
        const char* sign;
        const char* version;
        bool hasTemplate;
    };
    // Versions are compared by their numeric parts: "1.10" is later than "1.2", although it sorts
    // before it as text. The limit depends on the sign too, since "template" has the page template
    // even at 1.1.
    const SCase cases[] = {
        {"quillworks", "1.1", false}, {"quillworks", "0.9", false}, {"quillworks", "1.2", true},
        {"quillworks", "1.10", true}, {"template", "1.1", true},
    };
    for (const SCase& c : cases) {
        COutputConfig source = FullConfig();
        CTestArchive archive;
        archive.SetFileSign(c.sign);
        archive.SetFileVersion(c.version);
        archive.Save(&source);
        if (!c.hasTemplate) {
            // Such files end the object after the existing page's content.
            QStringList lines = archive.BodyLines();
            // Saving writes the template keys under an old version number as well, so the old
            // layout is made by cutting the lines from this key on and closing the object again.
            // The value 1 comes from FullConfig.
            const qsizetype at = lines.indexOf("needpagetemplate:1");
            ASSERT_GE(at, 0);
            lines = lines.mid(0, at) << "}";
            ASSERT_TRUE(archive.SetBodyLines(lines));
        }
        COutputConfig loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.IsPageTemplateRequired(), c.hasTemplate ? 1 : 0) << c.sign << c.version;
        EXPECT_EQ(loaded.GetPageTemplateContent(),
                  c.hasTemplate ? source.GetPageTemplateContent() : QString())
            << c.sign << c.version;
        QString path, name, content;
        loaded.GetInsertInExistingPageInfo(path, name, content);
        // This is the last field before the cut, so it shows that loading stops at the right
        // place.
        EXPECT_EQ(content, "<html>\n<body>{x}</body>\n</html>");
    }
}

TEST(OutputConfigTest, CopyFromCopiesEveryField)
{
    const COutputConfig source = FullConfig();
    COutputConfig copy;
    // The target starts with defaults, which differ from the source throughout, so a field that is
    // not copied fails the comparison.
    copy.CopyFrom(&source);
    ExpectSame(copy, source);
}
