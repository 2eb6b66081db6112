/*
 * Checks the options behind each way of putting a form on a page: the sizes and titles they keep,
 * the markup and script they write, and what survives saving and loading. For the snippets, the
 * options write into a recording writer and the test compares the recorded calls as text, so both
 * content and order count. The archive tests save one object, look at or edit the stored lines,
 * and load them into a fresh object. Init remembers the form size it was last given, and several
 * tests depend on calling it in a set order with equal or changed sizes.
 */
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ColorFactoryScope.h"
#include "CopyCodeOptions.h"
#include "FormElementContainer.h"
#include "FormStyle2.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "Utils.h"
#include "Validation.h"
#include "qtprinters.h"

namespace {

using ModelTest::Skeleton;

// Has no query part, so a parameter added to it starts with "?". The "&" case needs an address
// that already has parameters.
const QString kURL = QStringLiteral("https://example.com/forms/contact.php");

// The calls that write something, without the writer's answers to questions.
QStringList Written(const CRecordingElementWriter& writer)
{
    QStringList calls;
    for (const QString& call : writer.GetCalls()) {
        // The match is on the start of the recorded text, so calls recorded with a "Common."
        // prefix stay in the list.
        if (!call.startsWith(QLatin1String("Get")))
            calls << call;
    }
    return calls;
}

// Makes a new writer for each call, so the result holds the calls of one generation only and a
// test can call it repeatedly on the same options. What is set on the options between two calls is
// then the only difference.
QStringList Snippet(CCopyCodeOptions& options, const QString& formName = QStringLiteral("contact"),
                    const QString& url = kURL)
{
    CRecordingElementWriter writer;
    writer.SetFormName(formName);
    writer.SetFormProcScriptURL(url);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which does not compile
    // in a function that returns a list.
    EXPECT_TRUE(options.GenerateCode(&writer));
    return Written(writer);
}

} // namespace

// ------------------------------------------------------ Defaults and sizing

TEST(CopyCodeOptions, EachKindAnswersWithItsOwnCommentsAndSideBar)
{
    const QString header =
        QStringLiteral("Put the following code between the header and /header tags of your page ");
    const QString popupBody = QStringLiteral(
        "The following code is the Hyperlink for the form. You can put it where you want the popup link.");
    struct Case
    {
        const char* kind;
        // The lambdas return pointers to different classes; the std::function converts each to the
        // common base, so one loop can handle the whole table.
        std::function<CCopyCodeOptions*()> make;
        QString header;
        QString body;
        bool sidebar;
    };
    // An expected QString() means that the kind has no such comment. QString compares null and
    // empty as equal, so the check does not tell the two apart.
    const Case cases[] = {
        {"parsed", [] { return new CCopyCodeParsedForm; }, header, QString(), true},
        {"iframe", [] { return new CIFrameCodeOptions; }, QString(), QString(), false},
        {"script", [] { return new CJSEmbedCodeOptions; }, QString(), QString(), false},
        {"popup", [] { return new CPopupFormOptions; }, header, popupBody, true},
        {"window", [] { return new CWindowPopupFormOptions; }, header, popupBody, true},
    };
    for (const Case& c : cases) {
        // Takes over the raw pointer from the factory, so the object is freed at the end of each
        // turn.
        std::unique_ptr<CCopyCodeOptions> options(c.make());
        EXPECT_EQ(options->GetHeaderComment(), c.header) << c.kind;
        EXPECT_EQ(options->GetBodyComment(), c.body) << c.kind;
        EXPECT_EQ(options->IsSidebarFormRequired(), c.sidebar) << c.kind;
        // These margins are what Init adds to the form size: a form 400 wide gives 400 + 100 =
        // 500.
        EXPECT_EQ(options->GetDefaultWidthMargin(), 100) << c.kind;
        EXPECT_EQ(options->GetDefaultHeightMargin(), 100) << c.kind;
        EXPECT_EQ(options->GetWidth(), 0) << c.kind;
        EXPECT_EQ(options->GetHeight(), 0) << c.kind;
    }
}

TEST(CopyCodeOptions, InitSizesOnlyWhenTheFormSizeChanges)
{
    CPopupFormOptions options;
    // The form size differs from the stored 0 x 0, so the margins are added: 400 + 100 and 300 +
    // 100.
    options.Init(400, 300, QStringLiteral("Contact"));
    EXPECT_EQ(options.GetWidth(), 500);
    EXPECT_EQ(options.GetHeight(), 400);
    EXPECT_EQ(options.GetTitle(), QStringLiteral("Contact"));

    // The user's own size survives an unchanged form, and so does the title.
    options.SetSize(600, 450);
    options.SetTitle(QStringLiteral("Write to us"));
    // The same 400 x 300 as in the call before, so nothing is computed and 600 x 450 stays.
    options.Init(400, 300, QStringLiteral("Other"));
    EXPECT_EQ(options.GetWidth(), 600);
    EXPECT_EQ(options.GetHeight(), 450);
    EXPECT_EQ(options.GetTitle(), QStringLiteral("Write to us"));

    // A changed form is sized anew, but a title already set is kept.
    options.Init(400, 310, QStringLiteral("Other"));
    // Only the height of the form changed, yet both sides are computed again: the width falls from
    // the user's 600 back to 500, and the height becomes 310 + 100.
    EXPECT_EQ(options.GetWidth(), 500);
    EXPECT_EQ(options.GetHeight(), 410);
    EXPECT_EQ(options.GetTitle(), QStringLiteral("Write to us"));

    // Sets one side and leaves the other alone. The value is taken as it is, even below the margin
    // of 100.
    options.SetHeight(90);
    EXPECT_EQ(options.GetHeight(), 90);
    EXPECT_EQ(options.GetWidth(), 500);
}

TEST(CopyCodeOptions, InitOfAnEmptyFormOnNewOptionsChangesNothing)
{
    // 0 x 0 is the stored initial size of new options.
    CPopupFormOptions options;
    // The size counts as unchanged, so no margin is added, which would have given 100. The title
    // is not taken either, though none was set: Init takes one only along with a new size.
    options.Init(0, 0, QStringLiteral("Contact"));
    EXPECT_EQ(options.GetWidth(), 0);
    EXPECT_EQ(options.GetTitle(), QString());
}

// ------------------------------------------------------------------ Snippets

TEST(CopyCodeSnippet, IFrameCarriesTheIframeParameterAndHeight)
{
    CIFrameCodeOptions options;
    options.SetSize(700, 400);
    // The height comes from the options, but the width is written as 100%, so the 700 set above
    // must not appear.
    EXPECT_EQ(Snippet(options),
              QStringList({"StartTag(iframe)", "AddAttribute(src," + kURL + "?bvn_from_iframe=1)",
                           "AddAttribute(frameborder,0)", "AddAttribute(width,100%)",
                           "AddAttribute(height,400)", "AddAttribute(allowtransparency,true)"}));
}

TEST(CopyCodeSnippet, IFrameKeepsTheParametersOfTheAddress)
{
    // The address already has a "?", so the extra parameter has to be joined with "&" and go last,
    // leaving a=1&b=x as it was.
    CIFrameCodeOptions options;
    const QStringList calls = Snippet(options, "contact", "https://example.com/f.php?a=1&b=x");
    // Stops the test here if the list is too short, as calls[1] would then read past its end.
    // Index 1 is the first attribute after the start tag.
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls[1], "AddAttribute(src,https://example.com/f.php?a=1&b=x&bvn_from_iframe=1)");
}

TEST(CopyCodeSnippet, ScriptEmbedBuildsTheFormIntoItsContainer)
{
    // The div is written ahead of the script that names its id, because an inline script runs as
    // soon as the browser reaches it and could not find an element that comes later.
    CJSEmbedCodeOptions options;
    options.SetSize(500, 380);
    // The embedding script alone: no jQuery to replace the page's own.
    const QStringList start = {"IncludeJSFile(jquery.zun.embed.js,1)",
                               "StartTag(div)",
                               "AddAttribute(id,bvn_container_div_contact)",
                               "EndTag()",
                               "StartTag(script)",
                               "AddAttribute(type,text/javascript)"};
    // The number after the address is the height, 380. The width of 500 is not passed on.
    EXPECT_EQ(Snippet(options), start + QStringList({"AddText(new bvnFormObj('bvn_container_div_contact','" +
                                                         kURL + "?bvn_from_iframe=1',380);)",
                                                     "EndTag()"}));

    // The switch adds a further argument to the constructor call. While it is off the argument is
    // left out altogether, not passed as an empty object.
    options.EnableLoadFromURL(true);
    EXPECT_EQ(Snippet(options),
              start + QStringList({"AddText(new bvnFormObj('bvn_container_div_contact','" + kURL +
                                       "?bvn_from_iframe=1',380,{pass_url_vars:true});)",
                                   "EndTag()"}));
}

TEST(CopyCodeSnippet, ScriptEmbedEscapesTheAddressForItsScriptString)
{
    // The address stands between single quotes in the script, so a bare apostrophe would end the
    // string early. It gets one backslash, written as two in the C++ literal. No size was set,
    // hence the height of 0.
    CJSEmbedCodeOptions options;
    const QStringList calls = Snippet(options, "contact", "https://example.com/f.php?q=it's");
    EXPECT_TRUE(calls.contains("AddText(new bvnFormObj('bvn_container_div_contact','https://example.com/"
                               "f.php?q=it\\'s&bvn_from_iframe=1',0);)"))
        << calls.join('\n').toStdString();
}

TEST(CopyCodeSnippet, PopupLinkWithTitle)
{
    CPopupFormOptions options;
    options.SetSize(520, 410);
    // The blanks at both ends are to be cut off, while the inner quotes are kept and need
    // escaping, since the title is written between double quotes.
    options.SetTitle(QStringLiteral("  Say \"hi\"  "));
    // The name bvn_contact_link has to be the same in the click handler and in the class of the
    // link, or the two would not belong together. The size is passed as width, then height.
    EXPECT_EQ(Snippet(options),
              QStringList(
                  {"IncludeJSFile(jquery.zun.embed.js,1)",
                   "AddJavaScriptCode(bvn_on_link_click('bvn_contact_link',function(){ bvn_popup_form('" +
                       kURL + "?bvn_from_iframe=1',520,410,{title:\"Say \\\"hi\\\"\"}); });)",
                   "StartTag(a)", "AddAttribute(class,bvn_contact_link)",
                   "AddAttribute(href,javascript:void(0);)", "AddText(Open the form contact)", "EndTag()"}));
    // The title is trimmed where it is kept.
    EXPECT_EQ(options.GetTitle(), QStringLiteral("Say \"hi\""));

    // A backslash, a line break or "</script>" in the title stays inside the string.
    options.SetTitle(QStringLiteral("C:\\dir\\\nline</script>"));
    // Undoing the C++ escapes, the title C:\dir\, a line break and line</script> becomes
    // C:\\dir\\\nline<\/script>. The slash matters because an HTML parser ends the script block at
    // "</script" even inside a string.
    EXPECT_TRUE(Snippet(options).join('\n').contains("{title:\"C:\\\\dir\\\\\\nline<\\/script>\"}"))
        << Snippet(options).join('\n').toStdString();
}

TEST(CopyCodeSnippet, PopupWithBlankTitleHasEmptyOptions)
{
    CPopupFormOptions options;
    // Trimming leaves nothing, so no title key is written. The braces of the options argument
    // remain, unlike in the script embed, which drops its argument. The two zeros are the size
    // that was never set.
    options.SetTitle(QStringLiteral("  "));
    const QStringList calls = Snippet(options);
    EXPECT_TRUE(
        calls.contains("AddJavaScriptCode(bvn_on_link_click('bvn_contact_link',function(){ bvn_popup_form('" +
                       kURL + "?bvn_from_iframe=1',0,0,{}); });)"))
        << calls.join('\n').toStdString();
    EXPECT_EQ(options.GetTitle(), QString());
}

TEST(CopyCodeSnippet, WindowPopupUsesTheBareAddressAndNoTitle)
{
    // The title can be set on this kind too but must not reach the code. The address goes in
    // without the iframe parameter, and the class has its own bvn_wnd_ prefix, which keeps this
    // link apart from a popup link to the same form.
    CWindowPopupFormOptions options;
    options.SetSize(640, 480);
    options.SetTitle(QStringLiteral("Ignored"));
    EXPECT_EQ(Snippet(options), QStringList({"IncludeJSFile(jquery.zun.embed.js,1)",
                                             "AddJavaScriptCode(bvn_on_link_click('bvn_wnd_contact_link',"
                                             "function(){ bvn_window_popup_form('" +
                                                 kURL + "',640,480); });)",
                                             "StartTag(a)", "AddAttribute(class,bvn_wnd_contact_link)",
                                             "AddAttribute(href,javascript:void(0);)",
                                             "AddText(Open the form contact)", "EndTag()"}));
}

TEST(CopyCodeSnippet, LinkTextIsEscapedForHTML)
{
    CWindowPopupFormOptions options;
    // The ampersand has to be replaced before the angle brackets are; the other way round, "<"
    // would end up as "&amp;lt;".
    const QStringList calls = Snippet(options, "a<b>&c");
    EXPECT_TRUE(calls.contains("AddText(Open the form a&lt;b&gt;&amp;c)")) << calls.join('\n').toStdString();
}

// The imported form is pointed at its processor; its rules are checked by
// the validation script generation wrote, loaded only when it has rules.
TEST(CopyCodeSnippet, ParsedFormMakesTheImportedFormLive)
{
    CColorFactoryScope colours;
    QString folder;
    // Fills folder through its second argument. Without it the expected script path below would be
    // wrong, so the test stops on failure.
    ASSERT_TRUE(CUtils::GetUserDataPath("validation_files", folder));
    // The file name is built from the form name, like the function bvn_validate_contact() that the
    // page calls at the end.
    const QString validation = CUtils::CombinePath(folder, "bvn_validate_contact.js");
    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules ? "with a rule" : "without rules");
        CFormElementContainer elements;
        auto* box = new CTextBox;
        box->SetName(QStringLiteral("email"));
        elements.AddElement(box);
        // The rule is added through box after the container was given it, and the generated code
        // must show it, so the container has to refer to this same object.
        if (rules)
            box->GetValidationContainer()->AddValidation(eValidationReqdField, box);
        CFormStyle2 style;
        // Declared after the elements and the style it gets pointers to, so it is destroyed before
        // them.
        CRecordingElementWriter writer;
        writer.SetFormName(QStringLiteral("contact"));
        writer.SetFormProcScriptURL(kURL);
        writer.SetFormStyle2(&style);
        writer.SetElementContainer(&elements);
        CCopyCodeParsedForm options;
        EXPECT_TRUE(options.GenerateCode(&writer));
        const QStringList calls = Written(writer);

        // The error-text rules go to the common style writer first.
        const qsizetype styleTag = calls.indexOf("StartTag(style)");
        // Fails both when the tag is missing, where indexOf gives -1, and when it is the very
        // first call, which would mean that nothing went to the common writer.
        ASSERT_GT(styleTag, 0) << calls.join('\n').toStdString();
        for (qsizetype i = 0; i < styleTag; ++i)
            EXPECT_TRUE(calls[i].startsWith("Common.")) << calls[i].toStdString();

        // The style block itself is written with an empty text, as the rules were sent to the
        // common writer.
        QStringList expected = {"StartTag(style)", "AddAttribute(type,text/css)", "AddText()", "EndTag()",
                                "IncludeJSFile(jquery.zun.embed.js,1)"};
        if (rules)
            expected << "IncludeJSFile(form-validator\\bvn_validatorv7.js,1)"
                     << "IncludeJSFile(" + validation + ",0)";
        // The form is converted before the validation call, both within the ready callback.
        // Without rules that call must be left out too, because the file named after it is not
        // loaded and the call would fail in the browser.
        expected << "AddJavaScriptCode(bvn_when_ready(function(){ bvn_convert_imported_form('contact','" +
                        kURL + "',{}); " + (rules ? "bvn_validate_contact(); " : "") + "});)";
        // Compares the whole rest of the list, so an additional call after the last expected one
        // fails as well.
        EXPECT_EQ(calls.mid(styleTag), expected);
    }
}

// ------------------------------------------------------------------ Archives

TEST(CopyCodeArchive, SizesRoundTripAndPassURLVarsIsNotKept)
{
    CJSEmbedCodeOptions saved;
    saved.Init(400, 300, QString());
    // Init has just made the size 500 x 400. A different one shows that the stored size is loaded
    // and not computed again from the form size.
    saved.SetSize(610, 333);
    saved.EnableLoadFromURL(true);
    CTestArchive archive;
    archive.Save(&saved);
    // Two keys for the chosen size and two for the form size Init was given. The switch set above
    // has no key.
    EXPECT_EQ(Skeleton(archive.BodyLines()), QStringList({"CCopyCodeOptions.1{", "Width", "Height",
                                                          "FormOrigWidth", "FormOrigHeight", "}"}));

    CJSEmbedCodeOptions loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetWidth(), 610);
    EXPECT_EQ(loaded.GetHeight(), 333);
    const QStringList calls = Snippet(loaded);
    ASSERT_FALSE(calls.isEmpty());
    // The last call is the end tag, so the one before it holds the script text. Had the switch
    // come back, the text would go on after 333 with the pass_url_vars object.
    EXPECT_TRUE(calls[calls.size() - 2].endsWith(",333);)")) << calls.join('\n').toStdString();
    // The initial form size came back too: an unchanged form keeps the size.
    loaded.Init(400, 300, QString());
    EXPECT_EQ(loaded.GetWidth(), 610);
    // One more than the stored 400 is enough to count as a change: 401 + 100 = 501.
    loaded.Init(401, 300, QString());
    EXPECT_EQ(loaded.GetWidth(), 501);
}

TEST(CopyCodeArchive, PopupWritesItsTitleObjectThenTheSizes)
{
    CWindowPopupFormOptions saved;
    // The line break in the title tests that a text of several lines comes back whole from an
    // archive that is handled line by line.
    saved.Init(300, 200, QStringLiteral("Line one\nline two"));
    saved.SetSize(410, 290);
    CTestArchive archive;
    archive.Save(&saved);
    // The title object is closed before the size object opens: they stand side by side, not
    // nested. The window kind saves its title under the name CPopupFormOptions.
    EXPECT_EQ(Skeleton(archive.BodyLines()),
              QStringList({"CPopupFormOptions.1{", "Title", "}", "CCopyCodeOptions.1{", "Width", "Height",
                           "FormOrigWidth", "FormOrigHeight", "}"}));

    CWindowPopupFormOptions loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetTitle(), QStringLiteral("Line one\nline two"));
    EXPECT_EQ(loaded.GetWidth(), 410);
    EXPECT_EQ(loaded.GetHeight(), 290);
    // The form size equals the loaded one, so 410 stays instead of becoming 300 + 100.
    loaded.Init(300, 200, QStringLiteral("x"));
    EXPECT_EQ(loaded.GetWidth(), 410);
}

TEST(CopyCodeArchive, ObjectsOfOtherVersionsReadTheSameKeys)
{
    CPopupFormOptions saved;
    saved.SetTitle(QStringLiteral("T"));
    saved.SetSize(11, 22);
    CTestArchive archive;
    archive.Save(&saved);
    QStringList lines = archive.BodyLines();
    // Both numbers are above the 1 that saving writes. Loading must neither refuse them nor look
    // for other keys.
    SetObjectVersion(lines, "CPopupFormOptions", 3);
    SetObjectVersion(lines, "CCopyCodeOptions", 2);
    // The edited lines are a copy and count only once they are put back. If that failed, the load
    // would read the unedited archive and the test would prove nothing.
    ASSERT_TRUE(archive.SetBodyLines(lines));

    CPopupFormOptions loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetTitle(), QStringLiteral("T"));
    EXPECT_EQ(loaded.GetWidth(), 11);
    EXPECT_EQ(loaded.GetHeight(), 22);
}

TEST(CopyCodeArchive, AMissingSizeKeyIsAnArchiveError)
{
    CIFrameCodeOptions saved;
    CTestArchive archive;
    archive.Save(&saved);
    QStringList lines = archive.BodyLines();
    // Only this key goes; the object and its Width stay, so loading gets into the object before it
    // finds the gap.
    RemoveNumberKey(lines, "Height");
    ASSERT_TRUE(archive.SetBodyLines(lines));
    CIFrameCodeOptions loaded;
    // Load is called on the archiver inside the lambda, so that its failure comes back as a number
    // to compare. A missing key must not be filled in with a default.
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 8);
}
