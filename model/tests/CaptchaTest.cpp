/*
 * Checks the captcha form element: its defaults, the names built from its own name, the markup and
 * script of two layouts, its validation rules, and how it is compared, copied and archived. Output
 * is looked at in two ways: a recording writer shows the exact order of the calls the captcha
 * makes, and a page writer shows the HTML that comes out of them. The font path and the script
 * path come from application settings, and the line break style from the saved document type. That
 * state lives outside the fixture, so it is written before the captcha is built and the settings
 * are removed afterwards.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "Captcha.h"
#include "FormElementFactory.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "ValidationKinds.h"
#include "testsettings.h"

namespace {

// Placeholder that stands in the output where the session id goes. The tests expect it verbatim in
// the image address, the hidden key input, the refresh handler and the remote check.
const QString kSession = "%_bvn_form_page_session_id_%";

using ModelTest::FindKey;

// Gives each test a captcha of its own named c1. That name is the root of the derived names in the
// expected texts, so changing it here means changing them too.
class CaptchaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document type decides how a line break is written, <br> here against <br /> for
        // XHTML. If the save fails, the ASSERT leaves SetUp and googletest does not run the test
        // body, so the captcha pointer, still null, is not used.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        BvnSetAppSettingValue("CaptchaJS", "captcha/bvn_captcha.js");
        BvnSetAppSettingValue("CaptchaFont", "/opt/brevanto/fonts/captcha.ttf");
        // Built after the font setting is written, because a new captcha takes its font file from
        // there. FontFileFollowsTheSetting shows that one built without the setting has an empty
        // path.
        m_captcha = std::make_unique<CCaptcha>();
        m_captcha->SetName("c1");
    }
    // The settings are not part of the fixture object, so they have to be taken back by hand or
    // later tests would start with them.
    void TearDown() override
    {
        BvnRemoveAppSettingValue("CaptchaJS");
        BvnRemoveAppSettingValue("CaptchaFont");
    }

    // The captcha in a changed state: every member differs from its default.
    void Customise()
    {
        // The arguments are allowed characters, width, height, number of characters, number of
        // lines and the case flag, the order in which Get returns them. CompareAndCopy repeats
        // this call with one value changed per row, and the archive tests expect these numbers, so
        // a change here must be carried over to them.
        m_captcha->Set("ABC", 200, 70, 5, 9, false);
        m_captcha->SetInstrn("Type the code", "Click {link}here{/link}");
        m_captcha->SetErrorStrings("Code missing", "Wrong code");
        m_captcha->SetFontFile("/fonts/other.ttf");
        m_captcha->SetCaption("Security check");
        m_captcha->SetElementRect(20, 300, 220, 420);
        m_captcha->SetTabIndex(6);
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown. Being declared
    // first, it also outlives the captcha.
    const ModelTest::CScriptFolderScope m_scripts;
    std::unique_ptr<CCaptcha> m_captcha;
};

} // namespace

TEST_F(CaptchaTest, KindFactsAndDefaults)
{
    CCaptcha& captcha = *m_captcha;
    EXPECT_EQ(captcha.GetElementType(), eCaptcha);
    EXPECT_EQ(captcha.GetElementNamePrefix(), "Captcha");
    EXPECT_EQ(captcha.GetComponentName(), "CCaptcha");
    EXPECT_EQ(CCaptcha::GetObjectName(), "CCaptcha");
    EXPECT_EQ(CCaptcha::_getClassName(), "CCaptcha");
    EXPECT_EQ(captcha.IsField(), 0);
    EXPECT_EQ(captcha.IsCloneable(), 1);
    EXPECT_FALSE(captcha.SuggestSaving());
    EXPECT_FALSE(captcha.IsSaveableField());
    EXPECT_TRUE(captcha.GetTypeString().isEmpty());
    EXPECT_EQ(captcha.GetValidationType(), eNoConversion);
    // The code is always checked, rules or not.
    EXPECT_EQ(captcha.GetValidationContainer()->GetCount(), 0);
    EXPECT_EQ(captcha.IsValidationsPresent(), 1);

    // Get fills these by reference. The starting values differ from the defaults expected below,
    // so an argument that is left unfilled makes a check fail.
    QString chars;
    int width = 0, height = 0, numChars = 0, numLines = 0;
    bool caseInsensitive = false;
    captcha.Get(chars, width, height, numChars, numLines, caseInsensitive);
    EXPECT_EQ(chars, "2356789ABCDEFGHJKLMNPQRSTUVWXYZ");
    EXPECT_EQ(width, 150);
    EXPECT_EQ(height, 60);
    EXPECT_EQ(numChars, 6);
    EXPECT_EQ(numLines, 4);
    EXPECT_EQ(captcha.GetNLines(), 4);
    EXPECT_TRUE(caseInsensitive);
    QString instruction, refresh, empty, mismatch;
    captcha.GetInstrn(instruction, refresh);
    captcha.GetErrorStrings(empty, mismatch);
    EXPECT_EQ(instruction, "Please enter the code above in the box below.");
    // The braces mark the words that become the refresh link; TableLayout shows the same sentence
    // with an anchor in their place.
    EXPECT_EQ(refresh, "Can't read the image? Please click {link}here{/link} to refresh");
    EXPECT_EQ(empty, "Please input the code displayed in the image");
    EXPECT_EQ(mismatch, "The code does not match. Please try again.");
    // This is the path written by SetUp and not a built-in default.
    EXPECT_EQ(captcha.GetFontFile(), "/opt/brevanto/fonts/captcha.ttf");
}

TEST_F(CaptchaTest, FontFileFollowsTheSetting)
{
    m_captcha->SetFontFile("/mine.ttf");
    BvnSetAppSettingValue("CaptchaFont", "/new/font.ttf");
    // Drops the path set by hand and takes the setting as it is now, so the result is
    // /new/font.ttf and neither /mine.ttf nor the value from SetUp.
    m_captcha->ResetFontFile();
    EXPECT_EQ(m_captcha->GetFontFile(), "/new/font.ttf");

    BvnRemoveAppSettingValue("CaptchaFont");
    CCaptcha withoutSetting;
    EXPECT_TRUE(withoutSetting.GetFontFile().isEmpty());
}

TEST_F(CaptchaTest, DerivedNames)
{
    CRecordingElementWriter writer;
    // The address already has a query, so the captcha parameters are joined to it with &.
    // TableLayout passes plain proc.php and gets ? in the same place.
    writer.SetFormProcScriptURL("proc.php?bvn_form=order");
    // The image id puts img_ before the element name. The input name puts bvn_captcha_ before it,
    // and the key input and the validator function extend that input name with _k and _Validate.
    EXPECT_EQ(m_captcha->GetImgId(), "img_c1");
    EXPECT_EQ(m_captcha->GetCaptchaInputName(), "bvn_captcha_c1");
    EXPECT_EQ(m_captcha->GetCaptchaKeyInputName(), "bvn_captcha_c1_k");
    EXPECT_EQ(m_captcha->GetCustomValidatorName(), "bvn_captcha_c1_Validate");
    EXPECT_EQ(m_captcha->GetCaptchaDomObjectName("order"), "document.forms['order'].bvn_captcha_c1");
    EXPECT_EQ(m_captcha->GetCaptchaImageLink(&writer),
              "proc.php?bvn_form=order&bvn_get_captcha=1&bvn_captcha_k=" + kSession);
}

TEST_F(CaptchaTest, TableLayout)
{
    // A tab index is set so that its number shows up in the recorded AddTabIndex call. The next
    // test leaves the default, and its HTML has no tabindex attribute.
    m_captcha->SetTabIndex(4);
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    writer.SetFormProcScriptURL("proc.php");
    m_captcha->GenerateCode(&writer);
    // The whole list is compared, so an added, lost or moved call fails the test, including calls
    // that just read from the writer. Some of the order carries meaning: the code before the
    // element comes ahead of the text input, jQuery is included before the utility script, and the
    // captcha script is included before the code that constructs BVN_CaptchaValidator.
    const QStringList expected = {
        "StartRow()",
        "StartColumn(2,0,0)",
        "SetStyleType(3)",
        "StartTag(img)",
        "AddAttribute(class,bvn_captcha)",
        "AddAttribute(id,img_c1)",
        "GetFormProcScriptURL()",
        "AddAttribute(src,proc.php?bvn_get_captcha=1&bvn_captcha_k=" + kSession + ")",
        "AddAttribute(width,150)",
        "AddAttribute(height,60)",
        "AddAttribute(alt,Captcha)",
        "CloseTag()",
        "StartTag(p)",
        "SetText(Please enter the code above in the box below.)",
        "EndTag()",
        "AddCodeBeforeElementTag(bvn_captcha_c1)",
        "StartTag(input)",
        "AddAttribute(type,text)",
        "AddAttribute(name,bvn_captcha_c1)",
        "AddAttribute(id,bvn_captcha_c1)",
        "AddAttribute(aria-label,Please enter the code above in the box below.)",
        "AddTabIndex(4)",
        "CloseTag()",
        "StartTag(input)",
        "AddAttribute(type,hidden)",
        "AddAttribute(name,bvn_captcha_c1_k)",
        "AddAttribute(id,bvn_captcha_c1_k)",
        "AddAttribute(value," + kSession + ")",
        "CloseTag()",
        "StartTag(br)",
        "CloseTag()",
        "IncludeJSFile(JQueryJSFile,0)",
        "IncludeJSFile(jquery.zun.utils.js,1)",
        "StartTag(small)",
        "AddText(Can't read the image? Please click <a href=\"javascript: void(0);\" "
        "onclick=\"bvn_refresh_captcha('img_c1','bvn_captcha_c1','" +
            kSession + "') ;return true;\">here</a> to refresh)",
        "EndTag()",
        "IncludeJSFile(captcha/bvn_captcha.js,0)",
        "GetFormName()",
        "AddJavaScriptCode(document.forms['order'].bvn_captcha_c1.validator \n"
        "  = new BVN_CaptchaValidator(document.forms['order'].bvn_captcha_c1);)",
        "AddJavaScriptCode(function bvn_captcha_c1_Validate()\n{\n\tvar captcha_ip = arguments[0];\n"
        "\treturn captcha_ip.validator.validate();\n}\n)",
        "EndColumn()",
        "EndRow()",
    };
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(CaptchaTest, TableLayoutWithoutTheScriptSettingReportsItAndWritesTheRest)
{
    // Removed after SetUp has built the captcha, and the error still appears. So the script path
    // is looked up when code is generated, not when the captcha is constructed.
    BvnRemoveAppSettingValue("CaptchaJS");
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    // A missing setting makes the call return false after one AddError. The form name is not even
    // asked for, so no part of the script gets written.
    EXPECT_FALSE(m_captcha->AddValidationInit(&writer));
    EXPECT_EQ(writer.GetCalls(), QStringList({"AddError('Captcha JS Script' setting not found)"}));

    // GenerateCode goes on after the failed script step: the error is collected once, the script
    // stays empty, and the table row is still written to its end with its tags closed.
    CPageElementWriter html("order", 1);
    html.SetFormProcScriptURL("proc.php");
    m_captcha->GenerateCode(&html);
    EXPECT_EQ(html.GetErrors(), QStringList({"'Captcha JS Script' setting not found"}));
    EXPECT_TRUE(html.GetScript().isEmpty());
    EXPECT_TRUE(html.AllTagsClosed());
    // The writer turns & into &amp; inside the src attribute, while the refresh sentence keeps its
    // anchor as markup. The error div, whose id joins form name and input name, stands where
    // TableLayout recorded AddCodeBeforeElementTag, and StartColumn(2,0,0) shows up as
    // colspan='2'.
    EXPECT_EQ(
        html.GetHtml(),
        "<tr >\r\n"
        "   <td colspan='2' class='element_label'>\r\n"
        "      <img class='bvn_captcha' id='img_c1' src='proc.php?bvn_get_captcha=1&amp;bvn_captcha_k=" +
            kSession +
            "' width='150' height='60' alt='Captcha'>\r\n"
            "      <p >Please enter the code above in the box below.</p>\r\n"
            "      <div id='order_bvn_captcha_c1_errorloc' "
            "class='error_strings'>%order_bvn_captcha_c1_errorloc%</div>\r\n"
            "      <input type='text' name='bvn_captcha_c1' id='bvn_captcha_c1' aria-label='Please enter the "
            "code above in the box below.'>\r\n"
            "      <input type='hidden' name='bvn_captcha_c1_k' id='bvn_captcha_c1_k' value='" +
            kSession +
            "'>\r\n"
            "      <br >\r\n"
            "      <small >Can't read the image? Please click <a href=\"javascript: void(0);\" "
            "onclick=\"bvn_refresh_captcha('img_c1','bvn_captcha_c1','" +
            kSession +
            "') ;return true;\">here</a> to refresh</small>\r\n"
            "   </td>\r\n"
            "</tr>\r\n");
}

TEST_F(CaptchaTest, PositionedLayoutNeverWritesTheOlderScriptCheck)
{
    m_captcha->SetElementRect(20, 300, 220, 420);
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    writer.SetFormProcScriptURL("proc.php");
    m_captcha->GenerateDivBasedCode(&writer);
    const QStringList& calls = writer.GetCalls();
    // Just the opening calls are compared exactly: a container named after the element and placed
    // by its rectangle, then the div that holds the image. The rest is checked in the loop by what
    // must not occur.
    const QStringList head = {"StartTag(div)", "AddAttribute(id,c1_container)",
                              "PositionElement(c1_container,(20,300,220,420),1,1,1)", "StartTag(div)",
                              "StartTag(img)"};
    EXPECT_EQ(calls.mid(0, head.size()), head);
    // SetUp has written the script setting, so the missing validator and include are a property of
    // this layout and not the result of a failed lookup.
    for (const QString& call : calls) {
        EXPECT_FALSE(call.contains("BVN_CaptchaValidator")) << call.toStdString();
        EXPECT_FALSE(call.contains("bvn_captcha.js")) << call.toStdString();
        EXPECT_FALSE(call.startsWith("AddError")) << call.toStdString();
        EXPECT_FALSE(call.startsWith("AddCodeBeforeElementTag")) << call.toStdString();
    }

    CPageElementWriter html("order");
    html.SetFormProcScriptURL("proc.php");
    // The section offset is taken off the top of the rectangle: 300 - 100 gives top:200px. The
    // rectangle holds left, top, right and bottom, so the width is 220 - 20 = 200 and the height
    // 420 - 300 = 120.
    html.SetSectionOffset(100);
    m_captcha->GenerateDivBasedCode(&html);
    EXPECT_EQ(
        html.GetHtml(),
        "<div id='c1_container' style='position:absolute;left:20px;top:200px;width:200px;height:120px'>\r\n"
        "   <div >\r\n"
        "      <img class='bvn_captcha' id='img_c1' src='proc.php?bvn_get_captcha=1&amp;bvn_captcha_k=" +
            kSession +
            "' width='150' height='60' alt='Captcha'>\r\n"
            "   </div>\r\n"
            "   <div class='element_label'>Please enter the code above in the box below.</div>\r\n"
            "   <div >\r\n"
            "      <input type='text' name='bvn_captcha_c1' id='bvn_captcha_c1' aria-label='Please enter the "
            "code above in the box below.'>\r\n"
            "      <input type='hidden' name='bvn_captcha_c1_k' id='bvn_captcha_c1_k' value='" +
            kSession +
            "'>\r\n"
            "   </div>\r\n"
            "   <div class='element_label'>\r\n"
            "      <small >Can't read the image? Please click <a href=\"javascript: void(0);\" "
            "onclick=\"bvn_refresh_captcha('img_c1','bvn_captcha_c1','" +
            kSession +
            "') ;return true;\">here</a> to refresh</small>\r\n"
            "   </div>\r\n"
            "</div>\r\n");
    EXPECT_TRUE(html.GetErrors().isEmpty());
    EXPECT_TRUE(html.GetScript().isEmpty());
    // The refresh link still needs jQuery and the utility script, so these two are included even
    // though no validation script is.
    EXPECT_EQ(html.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));
}

TEST_F(CaptchaTest, RefreshInstruction)
{
    // The markup that takes the place of {link}; {/link} becomes the closing anchor tag.
    const QString link =
        "<a href=\"javascript: void(0);\" onclick=\"bvn_refresh_captcha('img_c1','bvn_captcha_c1','" +
        kSession + "') ;return true;\">";
    // Text around the link is escaped, so & becomes &amp;, <b> becomes &lt;b&gt; and a double
    // quote becomes &quot;. A line break becomes a break tag in the style of the document type. A
    // text without {link} still gives a small element, just without an anchor.
    const struct
    {
        QString refresh;
        bool xhtml;
        QString small; // empty: no refresh element at all
    } cases[] = {
        {"", false, ""},
        {"No link here & <b>now</b>", false, "<small >No link here &amp; &lt;b&gt;now&lt;/b&gt;</small>"},
        {"Say \"new\"\n{link}click{/link}", false,
         "<small >Say &quot;new&quot;<br>" + link + "click</a></small>"},
        {"Line one\n{link}click{/link}", true, "<small >Line one<br />" + link + "click</a></small>"},
    };
    for (const auto& c : cases) {
        // The document type is kept outside the test, so each row sets its own instead of running
        // with the one left by the row before.
        ASSERT_TRUE(
            CBVNConfigSettings::SaveDocType(c.xhtml ? DOCTYPE_XHTML1_STRICT : DOCTYPE_HTML41_TRANSITIONAL));
        m_captcha->SetInstrn("Type it", c.refresh);
        CPageElementWriter html("order");
        m_captcha->GenerateDivBasedCode(&html);
        const QString markup = html.GetHtml();
        // An empty refresh text leaves out the small element, the handler call and the utility
        // script together, so the page does not load a script for a link it does not have. The div
        // with the inputs is then the last one in the container.
        if (c.small.isEmpty()) {
            EXPECT_FALSE(markup.contains("<small")) << markup.toStdString();
            EXPECT_FALSE(markup.contains("bvn_refresh_captcha")) << markup.toStdString();
            EXPECT_FALSE(html.GetIncludes().contains("js/jquery.zun.utils.js"));
            EXPECT_TRUE(markup.endsWith("   </div>\r\n</div>\r\n")) << markup.toStdString();
        } else {
            // The surrounding divs are part of the search text, which proves that the small
            // element is alone in its div and that this div closes the container.
            EXPECT_TRUE(markup.contains("<div class='element_label'>\r\n      " + c.small +
                                        "\r\n   </div>\r\n</div>\r\n"))
                << c.refresh.toStdString() << "\n"
                << markup.toStdString();
            EXPECT_EQ(html.GetIncludes(),
                      QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));
        }
    }
    // The last row leaves XHTML behind. It is put back here so that tests outside this fixture do
    // not inherit it.
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
}

TEST_F(CaptchaTest, BrowserChecksNameTheCodeInputAndIgnoreTheRules)
{
    // In the browser the rules are bound to the visible code input, bvn_captcha_c1; the server
    // part further down uses the element name c1.
    CRecordingValidationWriter browser("order");
    m_captcha->GenerateValidations(&browser);
    EXPECT_EQ(browser.GetCalls(), QStringList({"SetElementName(bvn_captcha_c1)"}));
    // The first rule catches an empty code. The second asks the server, with an address that
    // starts with ? and so leads back to the page's own address, and sends the key along. Its
    // message is empty: the captcha's mismatch text does not appear here.
    const QList<CRecordingValidationWriter::SValidation> expected = {
        {"bvn_captcha_c1", "required", "Please input the code displayed in the image", ""},
        {"bvn_captcha_c1", "remote=?bvn_validate_captcha=y&bvn_captcha_c1_k=" + kSession, "", ""},
    };
    EXPECT_EQ(browser.GetValidations(), expected);
    // The same two rules through the script writer: the part after remote= becomes the value of a
    // remote property, and the rule with an empty message gets no message key.
    EXPECT_EQ(
        ModelTest::BrowserValidationScript("order", {m_captcha.get()}),
        "var orderValidator = new Validator(\"order\");\r\n"
        "orderValidator.addValidation(\"bvn_captcha_c1\",{required:true,message:\"Please input the code "
        "displayed in the image\"} );\r\n"
        "orderValidator.addValidation(\"bvn_captcha_c1\",{remote:\"?bvn_validate_captcha=y&"
        "bvn_captcha_c1_k=" +
            kSession + "\"} );\r\n");

    // The component's own rules go to the server only.
    m_captcha->GetValidationContainer()->AddValidation(eValidationMaxLen, m_captcha.get());
    CRecordingValidationWriter browserWithRules("order");
    m_captcha->GenerateValidations(&browserWithRules);
    EXPECT_EQ(browserWithRules.GetValidations(), expected);

    CRecordingValidationWriter server("order");
    // On the server side the picture is reversed: the required and remote rules are gone, and the
    // rule added to the container is the one that remains.
    server.SetServerSide(1);
    m_captcha->GenerateValidations(&server);
    EXPECT_EQ(server.GetCalls(), QStringList({"SetElementName(c1)"}));
    // Must stop the test on failure, because the next lines index the first entry.
    ASSERT_EQ(server.GetValidations().size(), 1);
    EXPECT_EQ(server.GetValidations()[0].element, "c1");
    EXPECT_TRUE(server.GetValidations()[0].descriptor.startsWith("maxlen"))
        << server.GetValidations()[0].descriptor.toStdString();
}

TEST_F(CaptchaTest, FormNameStaysInsideItsScriptString)
{
    CRecordingElementWriter writer;
    // The form name contains the quote that delimits it in the script. Both places where it is
    // written must carry a backslash before that quote, or the string would end after the letter
    // o.
    writer.SetFormName("o'rder");
    ASSERT_TRUE(m_captcha->AddValidationInit(&writer));
    EXPECT_TRUE(writer.GetCalls().contains(
        "AddJavaScriptCode(document.forms['o\\'rder'].bvn_captcha_c1.validator \n"
        "  = new BVN_CaptchaValidator(document.forms['o\\'rder'].bvn_captcha_c1);)"))
        << writer.GetCalls().join("\n").toStdString();
}

TEST_F(CaptchaTest, CompareAndCopy)
{
    Customise();
    // Each row changes one thing in a fresh copy and says whether the captcha still counts as
    // equal. The first row changes nothing and so proves that CopyTo carries over what Compare
    // looks at. Texts are compared with their case: ABc against ABC and Other.ttf against
    // other.ttf are differences.
    const struct
    {
        void (*change)(CCaptcha&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CCaptcha&) {}, true, "a copy"},
        {[](CCaptcha& c) { c.Set("ABc", 200, 70, 5, 9, false); }, false, "characters"},
        {[](CCaptcha& c) { c.Set("ABC", 201, 70, 5, 9, false); }, false, "width"},
        {[](CCaptcha& c) { c.Set("ABC", 200, 71, 5, 9, false); }, false, "height"},
        {[](CCaptcha& c) { c.Set("ABC", 200, 70, 6, 9, false); }, false, "number of characters"},
        {[](CCaptcha& c) { c.Set("ABC", 200, 70, 5, 8, false); }, false, "lines"},
        {[](CCaptcha& c) { c.Set("ABC", 200, 70, 5, 9, true); }, false, "case rule"},
        {[](CCaptcha& c) { c.SetInstrn("Type the Code", "Click {link}here{/link}"); }, false, "instruction"},
        {[](CCaptcha& c) { c.SetInstrn("Type the code", "Click"); }, false, "refresh instruction"},
        {[](CCaptcha& c) { c.SetErrorStrings("code missing", "Wrong code"); }, false, "empty-code error"},
        {[](CCaptcha& c) { c.SetErrorStrings("Code missing", "Wrong"); }, false, "mismatch error"},
        {[](CCaptcha& c) { c.SetFontFile("/fonts/Other.ttf"); }, false, "font file"},
        {[](CCaptcha& c) { c.SetName("c2"); }, false, "name"},
        {[](CCaptcha& c) { c.SetTabIndex(1); }, true, "tab index"},
    };
    for (const auto& c : cases) {
        // A new copy for each row keeps the changes from adding up, so a failure points to the one
        // property named in the row.
        CCaptcha other;
        ASSERT_EQ(m_captcha->CopyTo(&other), 1);
        // Checked on its own because Compare ignores the tab index, as the last row shows, and
        // would not notice if CopyTo lost it.
        EXPECT_EQ(other.GetTabIndex(), 6);
        c.change(other);
        EXPECT_EQ(m_captcha->Compare(&other), c.equal) << c.what;
    }
}

TEST_F(CaptchaTest, CloneThroughTheComponentFactory)
{
    // Asks the factory for the class by name first. If it returns null the test is skipped before
    // Clone is reached; otherwise the trial object is released by its unique_ptr.
    std::unique_ptr<CFormElement> made(CFormComponentFactory().CreateComponent("CCaptcha"));
    if (made == nullptr)
        GTEST_SKIP() << "the component factory does not create captchas yet";
    Customise();
    // The page ID is the one value set here that a clone must not take over: the source has 4 and
    // the clone reports 0, while the tab index 6 is carried along.
    m_captcha->SetPageID(4);
    std::unique_ptr<CFormElement> clone(m_captcha->Clone());
    // Clone returns the base type. The cast pointer is just a view of the object that clone owns,
    // so it must not be deleted separately.
    auto* copy = dynamic_cast<CCaptcha*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_captcha->Compare(copy));
    EXPECT_EQ(copy->GetTabIndex(), 6);
    EXPECT_EQ(copy->GetPageID(), 0u);
}

TEST_F(CaptchaTest, SaveAndLoad)
{
    Customise();
    // Puts a line break into the instruction to check that a text of two lines comes back whole;
    // it is compared again at the end of the test.
    m_captcha->SetInstrn("Type the code\nbelow", "Click {link}here{/link}");
    m_captcha->SetPageID(8);
    CTestArchive archive;
    archive.Save(m_captcha.get());
    const QStringList lines = archive.Lines();
    // The header line holds the class name and the object version. OlderObjectsLoadWithDefaults
    // lowers this number to imitate earlier files.
    const qsizetype start = lines.indexOf("CCaptcha.3{");
    ASSERT_GE(start, 0);
    const QStringList keys = {
        "AllowedChars",     "width",           "height", "NumChars", "Instruction",         "RefreshInstrn",
        "ErrorOnEmptyCode", "ErrorOnMisMatch", "nLines", "FontFile", "CaseInsensitiveMatch"};
    // Each search starts from the last hit and must land beyond it, so the loop proves the order
    // of the keys as well as their presence. Afterwards previous is the index of the last key,
    // which the checks below build on.
    qsizetype previous = start;
    for (const QString& key : keys) {
        const qsizetype at = FindKey(lines, key, previous);
        EXPECT_GT(at, previous) << key.toStdString();
        previous = at;
    }
    // The flag false is written as 0. The captcha's own block closes right after it, and the base
    // component's block follows outside, not nested in it.
    EXPECT_EQ(lines.value(previous), "CaseInsensitiveMatch:0");
    EXPECT_EQ(lines.value(previous + 1), "}");
    EXPECT_EQ(lines.value(previous + 2), "CFormComponent.3{");

    CCaptcha loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(m_captcha.get()));
    // Compare does not cover the tab index, so it is checked separately. The page ID is kept by
    // the archive, unlike by Clone.
    EXPECT_EQ(loaded.GetTabIndex(), 6);
    EXPECT_EQ(loaded.GetPageID(), 8u);
    QString instruction, refresh;
    loaded.GetInstrn(instruction, refresh);
    EXPECT_EQ(instruction, "Type the code\nbelow");
}

TEST_F(CaptchaTest, OlderObjectsLoadWithDefaults)
{
    Customise();
    const struct
    {
        int version;
    } cases[] = {{1}, {2}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(m_captcha.get());
        QStringList lines = archive.Lines();
        // An older file is made from a current one by lowering the version in the header and
        // taking out the keys that version lacks. Both older versions lack CaseInsensitiveMatch;
        // version 1 also lacks nLines and FontFile. Header and keys have to be changed together to
        // give a consistent file.
        SetObjectVersion(lines, "CCaptcha", c.version);
        RemoveNumberKey(lines, "CaseInsensitiveMatch");
        if (c.version < 2) {
            RemoveNumberKey(lines, "nLines");
            const qsizetype font = FindKey(lines, "FontFile");
            ASSERT_GE(font, 0);
            // The key line is followed by one line with the path itself. The check makes sure of
            // that before both lines are removed.
            ASSERT_EQ(lines[font], "FontFile:1");
            lines.remove(font, 2);
        }
        ASSERT_TRUE(archive.SetLines(lines));

        CCaptcha loaded; // font file from the setting
        archive.Load(&loaded);
        QString chars;
        int width = 0, height = 0, numChars = 0, numLines = 0;
        bool caseInsensitive = false;
        loaded.Get(chars, width, height, numChars, numLines, caseInsensitive);
        EXPECT_EQ(chars, "ABC") << c.version;
        EXPECT_EQ(width, 200) << c.version;
        EXPECT_EQ(height, 70) << c.version;
        EXPECT_EQ(numChars, 5) << c.version;
        // Customise had set the flag to false, but the key is gone in both versions, so the
        // default true shows. Version 2 still holds 9 lines and its own font path; version 1 falls
        // back to the default 4 and to the path from the setting.
        EXPECT_TRUE(caseInsensitive) << c.version;
        EXPECT_EQ(numLines, c.version >= 2 ? 9 : 4) << c.version;
        EXPECT_EQ(loaded.GetFontFile(),
                  c.version >= 2 ? "/fonts/other.ttf" : "/opt/brevanto/fonts/captcha.ttf")
            << c.version;
        QString instruction, refresh, empty, mismatch;
        loaded.GetInstrn(instruction, refresh);
        loaded.GetErrorStrings(empty, mismatch);
        EXPECT_EQ(instruction, "Type the code") << c.version;
        EXPECT_EQ(refresh, "Click {link}here{/link}") << c.version;
        EXPECT_EQ(empty, "Code missing") << c.version;
        EXPECT_EQ(mismatch, "Wrong code") << c.version;
        EXPECT_EQ(loaded.GetTabIndex(), 6) << c.version;
    }
}
