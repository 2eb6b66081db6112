/*
 * Feeds style properties to three generators and compares their text with exact strings or golden
 * files. One builds the rules of a style sheet, one a single style attribute, and one a rule per
 * element id for a separate sheet while its attribute text stays empty. Images go through a script
 * writer: a recording one in several tests, which notes the paths and hands back links, and a real
 * one where the copy on disk matters. The nesting setting lies outside the fixture and changes
 * every selector, so SetUp saves and fixes it and TearDown puts it back.
 */
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "StyleWriters.h"
#include "Utils.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");

// Records the style images it is asked to copy and links them the way the
// generated style sheet refers to its image folder.
class CImageRecordingScriptWriter : public IScriptWriter
{
public:
    // Source paths in the order they were asked for, repeats included, so a comparison also
    // catches an image copied twice.
    QStringList copiedImages;

    // Touches no disk: "/pics/logo.png" is noted and linked as "images/logo.png", and the source
    // need not exist.
    int CopyCSSImageFile(const QString& source, QString& link) override
    {
        copiedImages.append(source);
        link = QStringLiteral("images/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }

    // The rest of the interface gives fixed answers. Link and variable parameters stay as the
    // caller passed them, and the config coder and default values are null, so this class only
    // suits code that uses neither.
    void Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) override {}
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    int IncludeCSSCode(const QString&, const QString&) override { return 1; }
    QString GetActionURL() override { return QString(); }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    int IncludeFile(const QString&) override { return 1; }
    int HashIncludeFile(const QString&) override { return 1; }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 1; }
    int DoesSupportPlaceholderVariable() override { return 0; }
    int CopyImageFile(const QString&, QString&) override { return 1; }
    int IncludeServersideScriptFile(const QString&, QString&) override { return 1; }
    int IsModuleRequired(EOptionalModule) override { return 1; }
    int GetFillerScriptLink(QString&, QString&) override { return 1; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    QString GetElementValueString(const QString&, const QString&, const QString& value) override
    {
        return value;
    }
    int IncludeFormDataFolder(QString&) override { return 1; }
    int GenerateScript() override { return 1; }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 1; }
    int HandleJSFileInclude(const QString&, QString&) override { return 1; }
    int HandleCSSFileInclude(const QString&, QString&, bool) override { return 1; }
    bool IsPreviewWriter() override { return false; }
};

class StyleWritersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the setting is switched, since this is the value TearDown writes back.
        m_config.GetUserSettingValue(QStringLiteral("DisableNestedSelector"), m_savedNesting);
        // Tests that expect the "#contact" prefix need nesting allowed, whatever the user's own
        // setting says.
        SetNestingDisabled(false);
        // The factory is a static shared with other tests. It is created only if none is there,
        // and the flag makes TearDown destroy only what this fixture created.
        m_colorsInstalledHere = CFormObjectMaker::m_pFactory == nullptr;
        if (m_colorsInstalledHere)
            CFormObjectMaker::InitWnd();
    }

    void TearDown() override
    {
        if (m_colorsInstalledHere)
            CFormObjectMaker::Destroy();
        m_config.SaveUserSettingValue(QStringLiteral("DisableNestedSelector"), m_savedNesting);
    }

    void SetNestingDisabled(bool disabled)
    {
        // The setting is stored as the text "1" or "0" and then read back through the query
        // function. A failed ASSERT leaves only this helper; the calling test goes on and is
        // marked as failed.
        m_config.SaveUserSettingValue(QStringLiteral("DisableNestedSelector"),
                                      disabled ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_EQ(CBVNConfigSettings::IsNestedSelectorDisabled(), disabled);
    }

    // One rule of each opening kind, so the prefix of each shows.
    static QString RulesOfEveryKind(CCSSCodeGen& css)
    {
        // An id group is closed by EndClass, not by EndID, which belongs to StartID.
        css.StartIDGroup(QStringLiteral("Name"));
        css.EndClass();
        css.StartClass(QStringLiteral("required_field"));
        css.EndClass();
        css.StartType(QStringLiteral("img"));
        css.EndType();
        // An id given with its element name becomes "body#bvn_contact_body" and never takes the
        // group prefix, as the body cannot lie inside the form.
        css.StartID(QStringLiteral("bvn_contact_body"), QStringLiteral("body"));
        css.EndID();
        return css.GenerateCode();
    }

    CQletConfigControl m_config;
    QString m_savedNesting;
    bool m_colorsInstalledHere = false;
};

TEST_F(StyleWritersTest, CSSRuleUnderTheNestingGroup)
{
    // Rule text needs neither a script writer nor a form, so both may be null; only images and the
    // form name depend on them.
    CCSSCodeGen css(nullptr, nullptr);
    css.SetNestedGroupID(QStringLiteral("contact"));
    css.StartClass(QStringLiteral("required_field"));
    css.AddAttribute(QStringLiteral("color"), QStringLiteral("#ff0000"));
    css.EndClass();
    // The group and the selector are joined by a space, which in CSS matches the class anywhere
    // inside the element with id "contact".
    EXPECT_EQ(css.GenerateCode(), "#contact .required_field\r\n{\r\n    color:#ff0000;\r\n}\r\n");
}

TEST_F(StyleWritersTest, SelectorsCarryTheGroupOnlyWhenNestingApplies)
{
    // The two texts differ in the first three selectors only; the body rule is the same in both.
    const QString nested = "#contact #Name\r\n{\r\n}\r\n"
                           "#contact .required_field\r\n{\r\n}\r\n"
                           "#contact img\r\n{\r\n}\r\n"
                           "body#bvn_contact_body\r\n{\r\n}\r\n";
    const QString plain = "#Name\r\n{\r\n}\r\n"
                          ".required_field\r\n{\r\n}\r\n"
                          "img\r\n{\r\n}\r\n"
                          "body#bvn_contact_body\r\n{\r\n}\r\n";
    struct Case
    {
        bool disabled;
        QString group;
        QString expected;
    };
    // The prefix needs both conditions: nesting allowed and a group that is not empty. The second
    // case fails the first condition, the third case the second, and both give the plain text.
    const Case cases[] = {
        {false, "contact", nested},
        {true, "contact", plain},
        {false, "", plain},
    };
    for (const Case& c : cases) {
        // Switched before the generator is created, so the case holds whether the setting is read
        // at construction or at each rule.
        SetNestingDisabled(c.disabled);
        CCSSCodeGen css(nullptr, nullptr);
        css.SetNestedGroupID(c.group);
        EXPECT_EQ(RulesOfEveryKind(css), c.expected) << c.disabled << " " << c.group.toStdString();
    }
}

TEST_F(StyleWritersTest, CSSPropertiesByValueNumberAndParts)
{
    CCSSCodeGen css(nullptr, nullptr);
    css.StartClass(QStringLiteral("box"));
    // Number and unit are written without a space: -5 and "px" give "-5px". The empty unit on the
    // next line leaves a bare 0.
    css.AddAttribute(QStringLiteral("margin-left"), -5, QStringLiteral("px"));
    css.AddAttribute(QStringLiteral("border"), 0, QString());
    // Parts are joined by single spaces and the last one is dropped, giving "1px solid". The
    // earlier border line is kept, not replaced; in CSS the later of the two wins.
    css.StartAttribute(QStringLiteral("border"));
    css.AddPartAttribute(QStringLiteral("1px"));
    css.AddPartAttribute(QStringLiteral("solid"));
    css.EndAttribute();
    // The part buffer starts afresh with each built property.
    css.StartAttribute(QStringLiteral("outline"));
    css.AddPartAttribute(QStringLiteral("none"));
    css.EndAttribute();
    css.EndClass();
    EXPECT_EQ(css.GenerateCode(), ".box\r\n{\r\n"
                                  "    margin-left:-5px;\r\n"
                                  "    border:0;\r\n"
                                  "    border:1px solid;\r\n"
                                  "    outline:none;\r\n"
                                  "}\r\n");
}

TEST_F(StyleWritersTest, CSSRecordsAddedClassesExactly)
{
    CCSSCodeGen css(nullptr, nullptr);
    EXPECT_FALSE(css.IsClassAdded(QStringLiteral("Label")));
    css.StartClass(QStringLiteral("Label"));
    css.EndClass();
    EXPECT_TRUE(css.IsClassAdded(QStringLiteral("Label")));
    // The comparison is case-sensitive, so "label" does not count as "Label".
    EXPECT_FALSE(css.IsClassAdded(QStringLiteral("label")));
    // Only classes count, not types or ids of the same text.
    css.StartType(QStringLiteral("select"));
    css.EndType();
    // Closed with EndClass like a class, yet not recorded as one: the record is made by
    // StartClass.
    css.StartIDGroup(QStringLiteral("field"));
    css.EndClass();
    EXPECT_FALSE(css.IsClassAdded(QStringLiteral("select")));
    EXPECT_FALSE(css.IsClassAdded(QStringLiteral("field")));
}

TEST_F(StyleWritersTest, CSSFormNameAndImagesNeedTheirObjects)
{
    CCSSCodeGen bare(nullptr, nullptr);
    EXPECT_EQ(bare.GetFormName(), "");
    QString url = QStringLiteral("unchanged");
    // Without a script writer there is nobody to copy the image, so the address keeps the caller's
    // value and nothing is added to the sheet.
    bare.IncludeImage(QStringLiteral("/pics/logo.png"), url);
    EXPECT_EQ(url, "unchanged");
    EXPECT_EQ(bare.GenerateCode(), "");

    CFormData form;
    form.SetFormName(QStringLiteral("contact"));
    CImageRecordingScriptWriter scriptWriter;
    CCSSCodeGen css(&scriptWriter, &form);
    EXPECT_EQ(css.GetFormName(), "contact");
    // The same variable still holds "unchanged" here, so the new value can only come from the
    // script writer's link.
    css.IncludeImage(QStringLiteral("/pics/logo.png"), url);
    EXPECT_EQ(url, "images/logo.png");
    EXPECT_EQ(scriptWriter.copiedImages, QStringList({"/pics/logo.png"}));
}

TEST_F(StyleWritersTest, InlineCollectsOneStyleAttribute)
{
    CInlineStyleCodeGen inlineStyle;
    // Clears the collected text. The element's name does not appear in the result, because a style
    // attribute has no selector.
    inlineStyle.ResetCode(QStringLiteral("Name"));
    // Rule boundaries and images do not reach a style attribute.
    inlineStyle.StartIDGroup(QStringLiteral("Name"));
    inlineStyle.StartClass(QStringLiteral("c"));
    inlineStyle.StartType(QStringLiteral("img"));
    inlineStyle.StartID(QStringLiteral("Name"), QStringLiteral("input"));
    inlineStyle.AddAttribute(QStringLiteral("color"), QStringLiteral("red"));
    inlineStyle.AddAttribute(QStringLiteral("width"), 10, QStringLiteral("px"));
    inlineStyle.EndClass();
    inlineStyle.EndType();
    inlineStyle.EndID();
    QString url = QStringLiteral("unchanged");
    inlineStyle.IncludeImage(QStringLiteral("/pics/logo.png"), url);
    EXPECT_EQ(url, "unchanged");
    // Properties are separated by ";" with none after the last, unlike a sheet, where each
    // property ends with one.
    EXPECT_EQ(inlineStyle.GetCode(), "color:red;width:10px");
    EXPECT_EQ(inlineStyle.GetExtCSSCode(), "");
    EXPECT_EQ(inlineStyle.GetFormName(), "");
    EXPECT_FALSE(inlineStyle.IsClassAdded(QStringLiteral("c")));

    // Moving to the next element drops the previous text, so GetCode has to be called before
    // ResetCode.
    inlineStyle.ResetCode(QStringLiteral("Other"));
    EXPECT_EQ(inlineStyle.GetCode(), "");
}

// A property built in parts is kept apart from its neighbours on both sides.
TEST_F(StyleWritersTest, InlineSeparatesPropertiesBuiltInParts)
{
    // A new object starts empty, so properties can be added without a ResetCode first.
    CInlineStyleCodeGen inlineStyle;
    inlineStyle.AddAttribute(QStringLiteral("color"), QStringLiteral("red"));
    inlineStyle.StartAttribute(QStringLiteral("border"));
    inlineStyle.AddPartAttribute(QStringLiteral("1px"));
    inlineStyle.AddPartAttribute(QStringLiteral("solid"));
    inlineStyle.EndAttribute();
    inlineStyle.AddAttribute(QStringLiteral("width"), 10, QStringLiteral("px"));
    // Each part is followed by a space and the attribute keeps the last one, hence "solid ;".
    // Browsers ignore it, and the sheet generator is the one that trims it.
    EXPECT_EQ(inlineStyle.GetCode(), "color:red;border:1px solid ;width:10px");
}

TEST_F(StyleWritersTest, ExternalWriterMakesOneIdRulePerElement)
{
    CImageRecordingScriptWriter scriptWriter;
    CExtCSSCodeGen ext(QStringLiteral("contact"), &scriptWriter);
    // Driven through the base type, so the test uses only what this generator shares with the
    // others.
    CStyleCodegenHelper* helper = &ext;

    // Opens the rule "#contact #Name". The properties go there, and GetCode closes the rule and
    // returns an empty attribute for the element.
    helper->ResetCode(QStringLiteral("Name"));
    helper->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
    helper->AddAttribute(QStringLiteral("left"), 10, QStringLiteral("px"));
    helper->AddAttribute(QStringLiteral("top"), 20, QStringLiteral("px"));
    // Rule operations of the styles stay out of the element's rule.
    helper->StartClass(QStringLiteral("ignored"));
    helper->EndClass();
    helper->StartType(QStringLiteral("img"));
    helper->EndType();
    EXPECT_EQ(helper->GetCode(), "");
    EXPECT_EQ(helper->GetCode(), ""); // closes the rule once only

    helper->ResetCode(QStringLiteral("Email"));
    helper->StartAttribute(QStringLiteral("border"));
    helper->AddPartAttribute(QStringLiteral("1px"));
    helper->AddPartAttribute(QStringLiteral("solid"));
    helper->EndAttribute();
    QString url;
    // The image comes first because it fills in the address: "/pics/bg.png" becomes
    // "images/bg.png", which the next line puts into the property.
    helper->IncludeImage(QStringLiteral("/pics/bg.png"), url);
    helper->AddAttribute(QStringLiteral("background-image"), "url('" + url + "')");
    EXPECT_EQ(helper->GetCode(), "");

    // Rules pile up over all elements in the order of the ResetCode calls; ResetCode starts a rule
    // here and does not clear the sheet.
    EXPECT_EQ(helper->GetExtCSSCode(), "#contact #Name\r\n{\r\n"
                                       "    position:absolute;\r\n"
                                       "    left:10px;\r\n"
                                       "    top:20px;\r\n"
                                       "}\r\n"
                                       "#contact #Email\r\n{\r\n"
                                       "    border:1px solid;\r\n"
                                       "    background-image:url('images/bg.png');\r\n"
                                       "}\r\n");
    EXPECT_EQ(scriptWriter.copiedImages, QStringList({"/pics/bg.png"}));
    // Empty although the constructor was given "contact": that name serves as the group in the
    // selectors and is not reported as the form name.
    EXPECT_EQ(helper->GetFormName(), "");
    EXPECT_FALSE(helper->IsClassAdded(QStringLiteral("ignored")));
}

// An element positioned without its style taken must not leave its rule open
// around the next element or at the end of the sheet.
TEST_F(StyleWritersTest, ExternalWriterNeverLeavesARuleOpen)
{
    CExtCSSCodeGen ext(QStringLiteral("contact"), nullptr);
    ext.ResetCode(QStringLiteral("Name"));
    ext.AddAttribute(QStringLiteral("left"), 1, QStringLiteral("px"));
    // No GetCode came before this, so the rule for Name is still open and ResetCode has to close
    // it before it starts the one for Email.
    ext.ResetCode(QStringLiteral("Email"));
    ext.AddAttribute(QStringLiteral("left"), 2, QStringLiteral("px"));
    const QString expected = "#contact #Name\r\n{\r\n    left:1px;\r\n}\r\n"
                             "#contact #Email\r\n{\r\n    left:2px;\r\n}\r\n";
    // Asking for the sheet closes the rule for Email too. The GetCode after it finds nothing open,
    // so the second reading must equal the first, with no extra brace.
    EXPECT_EQ(ext.GetExtCSSCode(), expected);
    EXPECT_EQ(ext.GetCode(), "");
    EXPECT_EQ(ext.GetExtCSSCode(), expected);

    // Braces stay balanced even for an element without an id.
    CExtCSSCodeGen noId(QStringLiteral("contact"), nullptr);
    // A null id still opens a rule, with the selector "#contact #". It matches no element, but the
    // rules after it stay readable because its braces pair up.
    noId.ResetCode(QString());
    noId.AddAttribute(QStringLiteral("left"), 1, QStringLiteral("px"));
    noId.GetCode();
    EXPECT_EQ(noId.GetExtCSSCode(), "#contact #\r\n{\r\n    left:1px;\r\n}\r\n");
}

TEST_F(StyleWritersTest, ExternalWriterGroupFollowsTheStyleGroupAndSetting)
{
    struct Case
    {
        bool disabled;
        QString group; // null: the form name stays the group
        QString selector;
    };
    // By default the form name is the group. A style group replaces it, an empty one removes the
    // prefix, and the disabled setting removes it even though a name is there.
    const Case cases[] = {
        {false, QString(), "#contact #Name"},
        {false, QStringLiteral("bvn_page1"), "#bvn_page1 #Name"},
        {false, QStringLiteral(""), "#Name"},
        {true, QString(), "#Name"},
    };
    for (const Case& c : cases) {
        SetNestingDisabled(c.disabled);
        CExtCSSCodeGen ext(QStringLiteral("contact"), nullptr);
        // QString tells null from empty: a null group skips the call and keeps the form name,
        // while an empty one is passed on and clears the group.
        if (!c.group.isNull())
            ext.SetStyleGroupID(c.group);
        ext.ResetCode(QStringLiteral("Name"));
        // Closes the rule without any property in it, which leaves just the selector and a pair of
        // braces.
        ext.GetCode();
        EXPECT_EQ(ext.GetExtCSSCode(), c.selector + "\r\n{\r\n}\r\n") << c.selector.toStdString();
    }
}

// The visual form style as the form's style sheet carries it.
TEST_F(StyleWritersTest, VisualFormStyleSheetGolden)
{
    // The folder stays empty. The recording writer only notes the path to loading.gif, so no such
    // file is needed.
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    BvnSetAppSettingValue("AppImagesLocation", images.path());
    CFormData form;
    form.SetFormName(QStringLiteral("contact"));
    CImageRecordingScriptWriter scriptWriter;
    CCSSCodeGen css(&scriptWriter, &form);
    // The group is set by hand; giving the generator a form does not by itself show up as a prefix
    // in these tests.
    css.SetNestedGroupID(form.GetFormName());
    CFormStyle2 style;
    EXPECT_TRUE(style.GenerateCode(&css));
    // Removed before the checks, as soon as the style has been generated, so the setting does not
    // reach later tests.
    BvnRemoveAppSettingValue("AppImagesLocation");

    EXPECT_EQ(scriptWriter.copiedImages, QStringList({images.path() + "/loading.gif"}));
    ExpectMatchesGolden("scriptgen/styles/formstyle2_contact.css", css.GenerateCode());
    // Every rule but the form's own body rule is nested under the form.
    const QStringList lines = css.GenerateCode().split(kCRLF);
    // A selector stands on the line before its brace, so the search starts at 1 to keep i - 1 in
    // range.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i) == "{") {
            EXPECT_TRUE(lines.at(i - 1).startsWith("#contact ") || lines.at(i - 1).startsWith("body#"))
                << lines.at(i - 1).toStdString();
        }
    }
    // Equal counts show that the style closed each rule it opened.
    EXPECT_EQ(css.GenerateCode().count(u'{'), css.GenerateCode().count(u'}'));
}

// With a real script writer the image a style refers to lands in the style
// images folder, where the sheet's address finds it.
TEST_F(StyleWritersTest, StyleImageIsCopiedNextToTheStyleSheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString images = dir.filePath(QStringLiteral("appimages"));
    ASSERT_TRUE(QDir().mkpath(images));
    // Six bytes are enough, since the file is only copied and compared, not decoded.
    ASSERT_TRUE(WriteBytes(images + "/loading.gif", "GIF89a"));
    BvnSetAppSettingValue("AppImagesLocation", images);

    CFormData form;
    form.SetFormName(QStringLiteral("contact"));
    CCodeGenOptions options;
    options.SetOutputFolder(dir.filePath(QStringLiteral("out")));
    // The form's pictures and the style sheets have separate folders here. The sheet is meant for
    // out/css, so a style image belongs in out/css/images and not in out/images.
    options.SetFolderSetting(QStringLiteral("contact.html"), QStringLiteral("images"),
                             QStringLiteral("scripts"), QStringLiteral("css"), QStringLiteral("formdata"),
                             QStringLiteral("includes"), QStringLiteral("templ"));
    CCodegenOutput output;
    CPHPCoder coder;
    CJustFormPageWriter scriptWriter(1);
    // The writer needs its options before the style is generated, as it copies the image during
    // GenerateCode.
    scriptWriter.Init(&form, &options, &output, &coder);

    CCSSCodeGen css(&scriptWriter, &form);
    CFormStyle2 style;
    style.GenerateCode(&css);
    BvnRemoveAppSettingValue("AppImagesLocation");

    EXPECT_TRUE(css.GenerateCode().contains("    background-image:url(\"images/loading.gif\");\r\n"));
    // The address in the sheet is relative to the sheet's own folder: "images/loading.gif" seen
    // from out/css is exactly this file.
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("out/css/images/loading.gif"))), "GIF89a");
    EXPECT_FALSE(output.IsErrorPresent());
}

// The classic form style with changed fonts, in a sheet without nesting.
TEST_F(StyleWritersTest, ClassicFormStyleSheetGolden)
{
    CFormStyle style;
    CHTMLFont* required = style.m_RequiredFieldStyle.GetFontRef();
    required->SetIsInherit(false);
    required->SetFontFace(QStringLiteral("Trebuchet MS, sans-serif"));
    required->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
    required->SetBold(true);
    style.m_RequiredFieldStyle.GetModifiableTextColor()->SetColor(0x000000FFu);
    style.m_TextBlockStyle.GetModifiableBgColor()->SetColor(0x00EEEEEEu);

    // SetNestedGroupID is not called, so the selectors stay plain even though SetUp allows
    // nesting.
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCSSCode(&css);
    ExpectMatchesGolden("scriptgen/styles/formstyle_classic.css", css.GenerateCode());
    // Generating the style also fills the generator's record of classes, so later code can ask
    // whether a class is already in the sheet.
    EXPECT_TRUE(css.IsClassAdded(QStringLiteral("required_field")));
    EXPECT_TRUE(css.IsClassAdded(QStringLiteral("blank_seperator")));
}

// A background with an image written into a style attribute and into the
// position sheet: only the sheet copies the image.
TEST_F(StyleWritersTest, BackgroundStyleInlineAndExternal)
{
    CBackgroundStyle background;
    // The low byte is red and the third byte blue, the reverse of CSS order: 0x00336699 is written
    // as #996633.
    background.GetBgColor()->SetColor(0x00336699u);
    background.SetImageFilePath(QStringLiteral("/pics/paper.png"));
    // The first flag is horizontal and the second vertical, so true and false give repeat-x.
    background.SetRepeat(true, false);
    background.SetFixed(false);
    // The exact mode makes the two numbers count: 10 and 20 in pixels become "10px 20px",
    // horizontal first.
    background.SetImagePos(CBackgroundStyle::ePosExact);
    background.SetExactPos(10, 20, CBackgroundStyle::eUnitsPixels);

    CInlineStyleCodeGen inlineStyle;
    inlineStyle.ResetCode(QStringLiteral("box"));
    background.GenerateCode(&inlineStyle);
    // The inline generator leaves the image address as it was, here empty, so the property is
    // still written but with url('').
    EXPECT_EQ(inlineStyle.GetCode(), "background-color:#996633;background-image:url('');"
                                     "background-repeat:repeat-x;background-attachment:scroll;"
                                     "background-position:10px 20px");

    CImageRecordingScriptWriter scriptWriter;
    CExtCSSCodeGen ext(QStringLiteral("contact"), &scriptWriter);
    ext.ResetCode(QStringLiteral("box"));
    // The same background object is written a second time, so the differences between the two
    // texts come from the generators alone.
    background.GenerateCode(&ext);
    EXPECT_EQ(ext.GetCode(), "");
    EXPECT_EQ(ext.GetExtCSSCode(), "#contact #box\r\n{\r\n"
                                   "    background-color:#996633;\r\n"
                                   "    background-image:url('images/paper.png');\r\n"
                                   "    background-repeat:repeat-x;\r\n"
                                   "    background-attachment:scroll;\r\n"
                                   "    background-position:10px 20px;\r\n"
                                   "}\r\n");
    // One entry after both runs: the inline run had no script writer to ask, and the sheet asked
    // for the image once.
    EXPECT_EQ(scriptWriter.copiedImages, QStringList({"/pics/paper.png"}));
}
} // namespace
