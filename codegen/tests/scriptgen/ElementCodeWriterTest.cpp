/*
 * Drives CElementCodeGen with small calls and with whole form elements, and compares the markup,
 * scripts, include links and style rules it collects with exact text. The fixture holds a form, a
 * fake script writer and an error recorder, and its Writer() puts a new element writer over an
 * empty tag tree. Tag calls build that tree and GenerateCode() turns it into text, while scripts,
 * links and style rules are gathered apart and read through their own getters. A second Writer()
 * call destroys the previous writer, so its results must be read first. The form, the fake's
 * recorded lists and the error list carry over from one writer to the next within a test.
 */
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "Buttons.h"
#include "CheckboxGroup.h"
#include "CodeGenControl.h"
#include "ColorObjects.h"
#include "ElementCodeWriter.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormLocale.h"
#include "GroupItems.h"
#include "HTMLCodeGen.h"
#include "HandlingOptions.h"
#include "KeyValue.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "ScriptgenTestSupport.h"
#include "SingleCheckBox.h"
#include "StringArrayEx.h"
#include "StringUtils.h"
#include "StyleWriters.h"
#include "TextBox.h"
#include "Utils.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// A script writer that gives fixed, readable answers and records what the
// element writer hands it.
class CFakeScriptWriter : public IScriptWriter
{
public:
    // The fake needs no form, options or output, so tests hand it to an element writer without
    // calling Init.
    void Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) override {}
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    int IncludeCSSCode(const QString&, const QString&) override { return 1; }
    QString GetActionURL() override { return QStringLiteral("contact.php"); }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    int IncludeFile(const QString&) override { return 1; }
    int HashIncludeFile(const QString&) override { return 1; }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 1; }
    // Reads a field rather than a constant, so a test can switch placeholder support off halfway
    // through.
    int DoesSupportPlaceholderVariable() override { return m_placeholders; }
    // No file is touched. The link is built from the file name alone, so "/a/b.png" gives
    // "images/b.png" and returns 1 for success.
    int CopyImageFile(const QString& source, QString& link) override
    {
        link = QStringLiteral("images/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    int CopyCSSImageFile(const QString&, QString&) override { return 1; }
    int IncludeServersideScriptFile(const QString&, QString&) override { return 1; }
    int IsModuleRequired(EOptionalModule) override { return 0; }
    int GetFillerScriptLink(QString&, QString&) override { return 0; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    // A template field per field, and per item of a group.
    QString GetElementValueString(const QString& name, const QString& itemValue, const QString&) override
    {
        // The item part is left out when the value is empty: field "Name" gives "%Name%", while
        // item "red" of "Colours" gives "%Colours_red%". The third argument, the default value, is
        // ignored, so a default seen in the markup cannot have come from here.
        return u'%' + name + (itemValue.isEmpty() ? QString() : u'_' + itemValue) + u'%';
    }
    int IncludeFormDataFolder(QString&) override { return 1; }
    int GenerateScript() override { return 1; }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 0; }
    int HandleJSFileInclude(const QString& source, QString& link) override
    {
        // The source path is recorded exactly as received, which lets a test check how the element
        // writer resolved the folder. The link keeps just the file name.
        m_jsSources.append(source);
        link = QStringLiteral("scripts/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override
    {
        // The copy flag is folded into the recorded text, as in "/out/contact.css linked", so one
        // list comparison checks path and flag together.
        m_cssSources.append(source + (copy ? QStringLiteral(" copied") : QStringLiteral(" linked")));
        link = QStringLiteral("styles/") + CUtils::GetFileNameOfPath(source);
        return 1;
    }
    bool IsPreviewWriter() override { return false; }

    // Answer of DoesSupportPlaceholderVariable(); this is separate from the placeholders argument
    // of the element writer, and the two have different effects on the error division.
    int m_placeholders = 1;
    QStringList m_jsSources;
    QStringList m_cssSources;
};

// Members are destroyed in reverse order of declaration, so m_writer goes before the tag tree,
// error control, fake and form it was given pointers to. Keep it last when adding members.
class ElementCodeWriterTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with an unusable
    // temporary folder. The settings make that folder the script folder, which is why expected
    // script paths start with m_dir.path().
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(SetMakerSettings(true, m_dir.path()));
        m_form = std::make_unique<CFormData>();
        m_form->SetFormName("contact");
    }
    // These settings live outside the fixture, so they would leak into the next test. Without the
    // removal the script folder setting would go on naming a temporary folder that is deleted with
    // m_dir.
    void TearDown() override
    {
        SetPositionInline(false);
        BvnRemoveAppSettingValue("JSFilesLocation");
    }

    // A writer over a fresh tag tree; placeholders on.
    CElementCodeGen& Writer(IScriptWriter* scriptWriter, int placeholders = 1)
    {
        // Both objects are replaced together because the writer keeps working on the tree it was
        // built with. Reusing the old tree would put the tags of an earlier case in front of the
        // new ones. A reference returned by an earlier call is dead after this.
        m_html = std::make_unique<CHTMLCodeGen>();
        m_writer = std::make_unique<CElementCodeGen>(m_html.get(), m_form.get(), placeholders, scriptWriter,
                                                     &m_control);
        return *m_writer;
    }

    // Declared first, so it is in place before SetUp creates the form and is released after the
    // form and the writers are gone.
    const CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    std::unique_ptr<CFormData> m_form;
    CFakeScriptWriter m_script;
    CErrorControl m_control;
    std::unique_ptr<CHTMLCodeGen> m_html;
    std::unique_ptr<CElementCodeGen> m_writer;
};

} // namespace

// ---------------------------------------------------------------------------
// Markup operations

TEST_F(ElementCodeWriterTest, ColumnsWriteTheirAlignmentAndSpan)
{
    // The alignments are plain integers so that values outside the enumerations can be cast in. A
    // colspan of 0 or -1 writes no attribute, and an alignment of 0 writes none either. Vertical
    // 1, 2 and 3 stand for top, middle and bottom.
    const struct
    {
        int colspan;
        int align;
        int valign;
        QString tag;
    } cases[] = {
        {0, 0, 0, "<td ></td>\r\n"},
        {2, 2, 1, "<td colspan='2' align='center' valign='top'></td>\r\n"},
        {-1, 1, 3, "<td align='left' valign='bottom'></td>\r\n"},
        {1, 3, 2, "<td colspan='1' align='right' valign='middle'></td>\r\n"},
        // Out of range: the attribute is written all the same, empty.
        {0, 7, 9, "<td align='' valign=''></td>\r\n"},
    };
    for (const auto& c : cases) {
        // A new writer per case keeps the output down to a single cell. The blank in "<td >" is
        // what a tag without attributes looks like, and other expectations in these tests rely on
        // it too.
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartColumn(c.colspan, static_cast<IElementCodeGen::EAlignment>(c.align),
                           static_cast<IElementCodeGen::EValignment>(c.valign));
        writer.EndColumn();
        EXPECT_EQ(writer.GenerateCode(), c.tag) << c.colspan << " " << c.align << " " << c.valign;
    }
}

TEST_F(ElementCodeWriterTest, StyleTypesBecomeClasses)
{
    // The position in the list is the numeric style type, so the order has to follow the
    // enumeration. The first and last entries, 0 and 8, have no class name, and the attribute is
    // still written with an empty value.
    const QStringList classes = {"",
                                 "required_field",
                                 "normal_field",
                                 "element_label",
                                 "form_heading",
                                 "form_subheading",
                                 "form_txtblock",
                                 "blank_seperator",
                                 ""};
    for (int type = 0; type < classes.size(); ++type) {
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartTag("span");
        writer.SetStyleType(static_cast<IElementCodeGen::EStyleType>(type));
        writer.EndTag();
        EXPECT_EQ(writer.GenerateCode(), "<span class='" + classes[type] + "'></span>\r\n") << type;
    }
}

TEST_F(ElementCodeWriterTest, TextIsEscapedButColumnContentAndTextStayMarkup)
{
    // The document type changes just the line break: "\n" in the text becomes "<br>" for HTML and
    // "<br />" for XHTML. The escaping is the same in both.
    for (bool xhtml : {false, true}) {
        ASSERT_TRUE(
            CBVNConfigSettings::SaveDocType(xhtml ? DOCTYPE_XHTML1_STRICT : DOCTYPE_HTML41_TRANSITIONAL));
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartTag("p");
        writer.SetText("a < b & \"c\"\nnext");
        writer.EndTag();
        writer.StartRow();
        writer.StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        // Column content goes in unescaped, so the tags and the bare "&" survive, unlike the same
        // characters passed to SetText above.
        writer.SetColumnContent("<b>bold</b> & more");
        writer.EndColumn();
        writer.EndRow();
        // Raw text is written without a line end of its own, so the expected output stops right
        // after "<hr>".
        writer.AddText("<hr>");
        const QString br = xhtml ? "<br />" : "<br>";
        EXPECT_EQ(writer.GenerateCode(), "<p >a &lt; b &amp; &quot;c&quot;" + br +
                                             "next</p>\r\n"
                                             "<tr >\r\n"
                                             "   <td ><b>bold</b> & more</td>\r\n"
                                             "</tr>\r\n"
                                             "<hr>")
            << xhtml;
    }
}

TEST_F(ElementCodeWriterTest, InputsMirrorFieldsLineBreaksAndTabIndex)
{
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL));
    CElementCodeGen& writer = Writer(&m_script);
    // The last argument decides whether the name is repeated as an id: false gives just
    // name='Age', and the true below gives name='Ok' id='Ok'.
    writer.StartInputTag("text", "Age", false);
    // Zero and negative tab indexes write nothing, so the Age input has no tabindex attribute; the
    // 4 given to the second input is written.
    writer.AddTabIndex(0);
    writer.AddTabIndex(-2);
    writer.CloseTag();
    writer.StartInputTag("checkbox", "Ok", true);
    writer.AddTabIndex(4);
    writer.AddAttribute("maxlength", 3);
    writer.AddAttribute(writer.GetShortTagAttrib("checked"));
    writer.CloseTag();
    writer.AddLineBreak();
    // The mirror input is hidden by an inline style and gets tabindex -1, which keeps it out of
    // the tab order. It has to bypass AddTabIndex's rule for negative values to do so.
    writer.AddMirrorField("Amount_mirror");
    writer.StartDiv(nullptr);
    writer.AddElementContainerStyle();
    writer.EndDiv();
    // The four numbers are left, top, right and bottom. This division writes the last two as they
    // are, right:30px and bottom:40px, whereas PositionElement turns them into a width and a
    // height.
    CElementRect rect(1, 2, 30, 40);
    writer.StartDiv(&rect);
    writer.EndDiv();
    EXPECT_EQ(writer.GenerateCode(),
              "<input type='text' name='Age'/>\r\n"
              "<input type='checkbox' name='Ok' id='Ok' tabindex='4' maxlength='3' checked=\"checked\"/>\r\n"
              "<br />\r\n"
              "<input type='text' name='Amount_mirror' id='Amount_mirror' tabindex='-1' "
              "style='display:none'/>\r\n"
              "<div class='bvn_element_container'></div>\r\n"
              "<div style='position: relative; left:1px; top:2px; right:30px; bottom:40px'></div>\r\n");
}

TEST_F(ElementCodeWriterTest, ShortAttributesFollowTheDocumentType)
{
    // An empty word gives an empty result even in XHTML, so an item that is not checked does not
    // end up with a stray ="" in its tag.
    const struct
    {
        EDocType type;
        QString word;
        QString expected;
    } cases[] = {
        {DOCTYPE_XHTML11, "checked", "checked=\"checked\""},
        {DOCTYPE_XHTML1_STRICT, "selected", "selected=\"selected\""},
        {DOCTYPE_HTML41_TRANSITIONAL, "checked", "checked"},
        {DOCTYPE_HTML41_STRICT, "checked", "checked"},
        {DOCTYPE_XHTML11, "", ""},
    };
    // One writer serves all the cases on purpose: the answers change with the saved setting, which
    // shows the document type is looked up at the call and not fixed at construction.
    CElementCodeGen& writer = Writer(&m_script);
    for (const auto& c : cases) {
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(c.type));
        EXPECT_EQ(writer.GetShortTagAttrib(c.word), c.expected) << c.type;
    }
}

TEST_F(ElementCodeWriterTest, RequiredCaptionsGetTheFormsIndicator)
{
    // The indicator is markup and is appended unescaped. It follows required captions alone, so
    // "City" below stays bare.
    m_form->GetFormStyle()->SetMandatoryIndicator("<em>!</em>");
    CElementCodeGen& writer = Writer(&m_script);
    // The empty last argument names no field, so the caption is written straight into the cell
    // without a label element.
    writer.AddElementCaption(2, IElementCodeGen::eAlignLeft, IElementCodeGen::eValignBottom,
                             IElementCodeGen::eRequiredField, "Your <b>name</b>", "");
    writer.AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone,
                             IElementCodeGen::eNormalField, "City", "");
    EXPECT_EQ(writer.GenerateCode(), "<td colspan='2' align='left' valign='bottom' class='required_field'>"
                                     "Your <b>name</b><em>!</em></td>\r\n"
                                     "<td align='right' class='normal_field'>City</td>\r\n");
}

// A caption cell that names a field is that field's label, indicator and
// all; a caption without text labels nothing.
TEST_F(ElementCodeWriterTest, CaptionCellsLabelTheirField)
{
    m_form->GetFormStyle()->SetMandatoryIndicator("*");
    CElementCodeGen& writer = Writer(&m_script);
    // With a field name the label encloses both the caption and the indicator, so "*" comes before
    // "</label>".
    writer.AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone,
                             IElementCodeGen::eRequiredField, "Your <b>name</b>", "name");
    // "<b> </b>" holds nothing but tags and a blank, so no label is made for "city", yet the
    // caption markup itself is still written into the cell.
    writer.AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone,
                             IElementCodeGen::eNormalField, "<b> </b>", "city");
    EXPECT_EQ(writer.GenerateCode(), "<td align='right' class='required_field'>"
                                     "<label for='name'>Your <b>name</b>*</label></td>\r\n"
                                     "<td align='right' class='normal_field'><b> </b></td>\r\n");
}

// A field nothing labels is named by its caption's text, or by its id; a
// field label of the form or a caption cell written before it labels it
// already.
TEST_F(ElementCodeWriterTest, UnlabelledFieldsGetAnAccessibleName)
{
    // This element in the form labels "phone" through SetLabelFor. It has to be in the container
    // before the cases run, because the writer finds it through the form.
    auto* label = new CFieldLabel;
    label->SetName("label_phone");
    label->SetLabelFor("phone");
    m_form->GetElementContainer()->AddElement(label);
    // Tags are dropped from the caption, so "Your <b>city</b> &amp; region" is named "Your city
    // &amp; region". " <br/> " leaves no text and falls back to the id "city". "phone" and "zip"
    // are labelled already and get no attribute.
    const struct
    {
        const char* id;
        const char* caption;
        const char* expected;
    } cases[] = {
        {"city", "Your <b>city</b> &amp; region", "<input aria-label='Your city &amp; region'>"},
        {"city", " <br/> ", "<input aria-label='city'>"},
        {"phone", "Phone", "<input >"},
        {"zip", "ZIP", "<input >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CElementCodeGen& writer = Writer(&m_script);
        // Each new writer starts without knowledge of captions, so the cell that labels "zip" is
        // written again in each round, and before the field that depends on it.
        writer.AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone,
                                 IElementCodeGen::eNormalField, "ZIP", "zip");
        // The name is added as an attribute of the tag that is open in the tree, so the input is
        // started directly on m_html and closed after the call.
        m_html->StartTag("input");
        writer.AddAccessibleName(c.id, c.caption);
        m_html->CloseTag();
        const QString code = writer.GenerateCode();
        // Just the end is compared, because the caption cell for "zip" stands in front of the
        // input in the same output.
        EXPECT_TRUE(code.endsWith(QString(c.expected) + "\r\n")) << code.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Error placeholders

TEST_F(ElementCodeWriterTest, ErrorPlaceholderDivision)
{
    // The elements must be in the form, since the writer looks the name up there to tell a submit
    // button from other fields.
    auto* email = new CTextBox;
    email->SetName("email");
    m_form->GetElementContainer()->AddElement(email);
    auto* send = new CSubmitButton;
    send->SetName("send");
    m_form->GetElementContainer()->AddElement(send);

    {
        // The id is built from form name, element name and a suffix: "contact" and "email" give
        // "contact_email_errorloc". An ordinary field uses that id as its placeholder as well,
        // while a submit button shows the general %bvn_error_display_loc%.
        CElementCodeGen& writer = Writer(&m_script);
        writer.AddCodeBeforeElementTag("email");
        writer.AddCodeBeforeElementTag("send");
        EXPECT_EQ(writer.GenerateCode(),
                  "<div id='contact_email_errorloc' class='error_strings'>%contact_email_errorloc%</div>\r\n"
                  "<div id='contact_send_errorloc' class='error_strings'>%bvn_error_display_loc%</div>\r\n");
        EXPECT_EQ(writer.IsSubmitButton("send"), 1);
        EXPECT_EQ(writer.IsSubmitButton("email"), 0);
        // A name that is not in the form counts as no submit button and causes no failure.
        EXPECT_EQ(writer.IsSubmitButton("missing"), 0);
    }
    {
        // With a script writer that does not support placeholders the division remains, since its
        // id is still a place for messages, but it is empty.
        m_script.m_placeholders = 0;
        CElementCodeGen& writer = Writer(&m_script);
        writer.AddCodeBeforeElementTag("email");
        EXPECT_EQ(writer.GenerateCode(), "<div id='contact_email_errorloc' class='error_strings'></div>\r\n");
    }
    {
        // No script writer at all has the same effect as one without placeholder support.
        CElementCodeGen& writer = Writer(nullptr);
        writer.AddCodeBeforeElementTag("email");
        EXPECT_EQ(writer.GenerateCode(), "<div id='contact_email_errorloc' class='error_strings'></div>\r\n");
    }
    {
        // Support is switched on again so that the constructor's 0 is the sole reason for the
        // empty output: that argument drops the whole division, not just its content.
        m_script.m_placeholders = 1;
        CElementCodeGen& writer = Writer(&m_script, 0);
        writer.AddCodeBeforeElementTag("email");
        EXPECT_EQ(writer.GenerateCode(), "");
    }
}

// ---------------------------------------------------------------------------
// Scripts

TEST_F(ElementCodeWriterTest, CollectedScriptBlock)
{
    {
        // With nothing added the script is an empty string, not an empty jQuery wrapper. A single
        // jQuery statement is enough to bring the wrapper in.
        CElementCodeGen& writer = Writer(&m_script);
        EXPECT_FALSE(writer.IsJavaScriptCodeAdded());
        EXPECT_EQ(writer.GetJavaScriptCode(), "");
        writer.AddJQueryCode("a();");
        EXPECT_TRUE(writer.IsJavaScriptCodeAdded());
        EXPECT_EQ(writer.GetJavaScriptCode(), "jQuery(function($)\r\n{\r\n   a();\r\n});\r\n");
    }
    {
        CElementCodeGen& writer = Writer(&m_script);
        // Plain script is added before and after the jQuery code to show that call order does not
        // decide the output. The jQuery parts are merged into one ready function that comes first,
        // and the plain statements follow in their own order.
        writer.AddJavaScriptCode("var x = 1;");
        EXPECT_TRUE(writer.IsJavaScriptCodeAdded());
        // Lines of a multi-line piece are each indented by three blanks. Blanks before the first
        // line are dropped, the inner indentation of "second();" is kept and becomes six, and
        // trailing blanks stay.
        writer.AddJQueryCode("  first();\r\nif (x)\r\n   second();  ");
        writer.AddJQueryCode("third();");
        writer.AddJavaScriptCode("f();");
        EXPECT_EQ(writer.GetJavaScriptCode(),
                  "jQuery(function($)\r\n{\r\n"
                  "   first();\r\n   if (x)\r\n      second();  \r\n   third();\r\n"
                  "});\r\n"
                  "var x = 1;\r\nf();\r\n");
    }
}

TEST_F(ElementCodeWriterTest, ChangeHandlerRegistration)
{
    CElementCodeGen& writer = Writer(&m_script);
    // The event name is quoted in the output, while the field name and the handler go in as code.
    // The handler may therefore be a function expression, as here, or the name of a function, as
    // below.
    writer.AddOnChangeEventHandler("Qty", "onchange", "function(){ recalc(); }");
    EXPECT_EQ(writer.GetJavaScriptCode(),
              "BVN_addHandler(document.forms['contact'].Qty,'onchange',function(){ recalc(); })\r\n");

    // The form name cannot end its script string.
    m_form->SetFormName("it's");
    // The apostrophe in the form name is written as \' inside the script string; otherwise "it's"
    // would close the string after "it".
    CElementCodeGen& quoted = Writer(&m_script);
    quoted.AddOnChangeEventHandler("Qty", "onkeyup", "f");
    EXPECT_EQ(quoted.GetJavaScriptCode(), "BVN_addHandler(document.forms['it\\'s'].Qty,'onkeyup',f)\r\n");
}

TEST_F(ElementCodeWriterTest, GlobalizationIsWrittenOnce)
{
    // The locale name appears in two places: in the culture call and in the name of the culture
    // file to include.
    m_form->GetLocaleInfoW()->SetLocaleName("de-DE");
    CElementCodeGen& writer = Writer(&m_script);
    writer.AddGlobalize();
    // The repeat must add neither a second culture call nor second links, since several elements
    // of one form may each ask for it.
    writer.AddGlobalize();
    EXPECT_EQ(writer.GetJavaScriptCode(), "Globalize.culture('de-DE')\r\n");
    // The link list can be null when nothing was included, so it is checked before it is
    // dereferenced.
    const CStringArrayEx* links = writer.GetIncludedJSLinks();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(QStringList(*links),
              QStringList({"scripts/globalize.js", "scripts/globalize.culture.de-DE.js"}));
    // Folder separators of the element's names are those of this system.
    EXPECT_EQ(m_script.m_jsSources,
              QStringList({m_dir.path() + "/globalize/globalize.js",
                           m_dir.path() + "/globalize/cultures/globalize.culture.de-DE.js"}));
}

// ---------------------------------------------------------------------------
// Includes

TEST_F(ElementCodeWriterTest, IncludesResolveTheScriptFolder)
{
    CElementCodeGen& writer = Writer(&m_script);
    // True means the name is relative to the script folder and is joined to it; false on the next
    // line passes the path through unchanged.
    writer.IncludeJSFile("jquery.zun.utils.js", true);
    writer.IncludeJSFile("/srv/lib/own.js", false);
    // A repeated include is dropped before it reaches the script writer: the fake records two
    // sources for three calls, and two script tags are written.
    writer.IncludeJSFile("jquery.zun.utils.js", true);
    // The first flag has the opposite sense to that of IncludeJSFile: false resolves the name in
    // the script folder, true takes the path as it is. The backslash becomes the separator of this
    // system. The second flag is the copy flag handed on to the script writer.
    writer.IncludeStylesheetFile("date-picker\\calendar.css", false, true);
    writer.IncludeStylesheetFile("/out/contact.css", true, false);

    EXPECT_EQ(m_script.m_jsSources, QStringList({m_dir.path() + "/jquery.zun.utils.js", "/srv/lib/own.js"}));
    EXPECT_EQ(m_script.m_cssSources,
              QStringList({m_dir.path() + "/date-picker/calendar.css copied", "/out/contact.css linked"}));
    EXPECT_EQ(QStringList(*writer.GetIncludedCSSLinks()),
              QStringList({"styles/calendar.css", "styles/contact.css"}));
    EXPECT_EQ(writer.GetJSIncludeCode(),
              "<script src='scripts/jquery.zun.utils.js' type='text/javascript'></script>\r\n"
              "<script src='scripts/own.js' type='text/javascript'></script>\r\n");
    EXPECT_TRUE(m_control.SourcedErrors.isEmpty());
}

TEST_F(ElementCodeWriterTest, MissingScriptFolderIsReported)
{
    // Undoes what SetUp stored, so the folder lookup finds no setting.
    BvnRemoveAppSettingValue("JSFilesLocation");
    CElementCodeGen& writer = Writer(&m_script);
    EXPECT_EQ(writer.TranslateScriptFolder("a.js"), "");
    // The include translates the folder again and reports again, which accounts for the second,
    // identical entry in the error list.
    writer.IncludeJSFile("jquery.zun.utils.js", true);
    EXPECT_EQ(m_control.SourcedErrors, QStringList({"|'CLIENT_JS_FILES_LOC' setting not found",
                                                    "|'CLIENT_JS_FILES_LOC' setting not found"}));
    // The empty path still reaches the include list.
    EXPECT_EQ(m_script.m_jsSources, QStringList({""}));

    // Without a control the error is dropped.
    CHTMLCodeGen html;
    // Built directly, because Writer() always passes m_control. It has its own tag tree and a null
    // control.
    CElementCodeGen quiet(&html, m_form.get(), 1, &m_script, nullptr);
    EXPECT_EQ(quiet.TranslateScriptFolder("a.js"), "");
    quiet.AddError("dropped");
    // Still the two errors from before, so neither the failed lookup nor AddError of the second
    // writer reached the recorder.
    EXPECT_EQ(m_control.SourcedErrors.size(), 2);
}

TEST_F(ElementCodeWriterTest, WithoutScriptWriter)
{
    CElementCodeGen& writer = Writer(nullptr);
    EXPECT_EQ(writer.GetFormProcScriptURL(), "");
    // Without a script writer the default value is used as it is. The same call further down, with
    // the fake, gives "%Name%" instead.
    EXPECT_EQ(writer.GetElementValueString("Name", "", "Jo"), "Jo");
    // These three calls have nowhere to send their files and are ignored without an error; even
    // AddGlobalize leaves no script behind, as the checks below show.
    writer.IncludeJSFile("jquery.zun.utils.js", true);
    writer.IncludeStylesheetFile("x.css", false, true);
    writer.AddGlobalize();
    EXPECT_EQ(writer.GetJSIncludeCode(), "");
    // The lists are null rather than empty in this state, so callers have to test the pointer.
    EXPECT_EQ(writer.GetIncludedJSLinks(), nullptr);
    EXPECT_EQ(writer.GetIncludedCSSLinks(), nullptr);
    EXPECT_EQ(writer.GetJSIncludeHandler(), nullptr);
    EXPECT_FALSE(writer.IsJavaScriptCodeAdded());
    // Preset so the test can tell an untouched reference from one that was cleared: a copy that
    // returns 0 leaves it alone, and the successful copy below overwrites it.
    QString reference = "kept";
    EXPECT_EQ(writer.CopyIncludedImageFile("/a/b.png", reference), 0);
    EXPECT_EQ(reference, "kept");

    CElementCodeGen& withWriter = Writer(&m_script);
    EXPECT_EQ(withWriter.GetFormProcScriptURL(), "contact.php");
    EXPECT_EQ(withWriter.GetElementValueString("Name", "", "Jo"), "%Name%");
    EXPECT_EQ(withWriter.CopyIncludedImageFile("/a/b.png", reference), 1);
    EXPECT_EQ(reference, "images/b.png");
    EXPECT_EQ(withWriter.GetElementContainer(), m_form->GetElementContainer());
    EXPECT_EQ(withWriter.GetFormStyle2(), m_form->GetFormStyle2());
    EXPECT_EQ(withWriter.GetFormName(), "contact");
}

// ---------------------------------------------------------------------------
// Positions

TEST_F(ElementCodeWriterTest, PositionInlineOrInTheStyleSheet)
{
    // Left, top, right, bottom. The size is the difference of the edges: 110 - 10 gives a width of
    // 100 and 45 - 20 a height of 25.
    const CElementRect rect(10, 20, 110, 45);
    {
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartTag("div");
        // The second of the three flags decides whether width and height are written; it is false
        // here, so left and top are all that follows the position. With inline positions the style
        // sheet part stays empty.
        writer.PositionElement("box", rect, true, false, false);
        writer.EndTag();
        EXPECT_EQ(writer.GenerateCode(), "<div style='position:absolute;left:10px;top:20px'></div>\r\n");
        EXPECT_EQ(writer.GetExtraStyleCode(), "");
    }
    {
        // Now the tag stays bare and the rule goes to the extra style code, under a selector of
        // form name and element name, "#contact #box".
        SetPositionInline(false);
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartTag("div");
        writer.PositionElement("box", rect, true, true, false);
        writer.EndTag();
        EXPECT_EQ(writer.GenerateCode(), "<div ></div>\r\n");
        EXPECT_EQ(writer.GetExtraStyleCode(), "#contact #box\r\n{\r\n"
                                              "    position:absolute;\r\n    left:10px;\r\n    top:20px;\r\n"
                                              "    width:100px;\r\n    height:25px;\r\n}");
    }
}

TEST_F(ElementCodeWriterTest, PositionInsideASection)
{
    CElementRect rect(5, 120, 50, 140);
    CElementCodeGen& writer = Writer(&m_script);
    // The top edge of the section, which is taken off an element's own top when the last flag of
    // PositionElement is true: 120 - 100 gives 20. With false, element "b" keeps 120.
    writer.SetOffseElementTop(100);
    writer.PositionElement("a", rect, false, false, true);
    // The getter returns the interface, while GetCode() is called on the concrete class. The
    // static_cast does no check, so this holds as long as the style generator really is a
    // CStyleCodegenHelper. Styles are kept per element name, so "a", "b" and "c" do not mix.
    EXPECT_EQ(static_cast<CStyleCodegenHelper*>(writer.GetInlineStyleGen("a", false))->GetCode(),
              "position:absolute;left:5px;top:20px");
    writer.PositionElement("b", rect, false, false, false);
    EXPECT_EQ(static_cast<CStyleCodegenHelper*>(writer.GetInlineStyleGen("b", false))->GetCode(),
              "position:absolute;left:5px;top:120px");
    // A z-order is written once it is set; "a" and "b" above have no z-index. The section offset
    // moves the top alone, so the height remains 140 - 120 = 20.
    rect.SetZorder(3);
    writer.PositionElement("c", rect, false, true, true);
    EXPECT_EQ(static_cast<CStyleCodegenHelper*>(writer.GetInlineStyleGen("c", false))->GetCode(),
              "position:absolute;left:5px;top:20px;width:45px;height:20px;z-index:3");
}

TEST_F(ElementCodeWriterTest, FloatTakesBorderAndPaddingOffTheSize)
{
    // Border and padding count on both sides: 2 * 2 + 2 * 5 = 14, which turns 200 by 50 into 186
    // by 36. Without a box style the full size is written.
    CBoxStyle box;
    box.SetBorder(2);
    box.SetPadding(5);
    CElementRect rect(0, 0, 200, 50);
    const struct
    {
        CBoxStyle* box;
        bool withHeight;
        int zorder;
        QString style;
    } cases[] = {
        {&box, true, 0, "float:left;width:186px;height:36px"},
        {&box, false, 0, "float:left;width:186px"},
        {nullptr, true, 2, "float:left;width:200px;height:50px;z-index:2"},
    };
    for (const auto& c : cases) {
        // The rectangle is shared by all cases, so its z-order is set in each round. Zero writes
        // no z-index.
        rect.SetZorder(c.zorder);
        CElementCodeGen& writer = Writer(&m_script);
        writer.StartTag("input");
        writer.FloatElement("f", rect, c.box, c.withHeight, true);
        writer.CloseTag();
        EXPECT_EQ(writer.GenerateCode(), "<input style='" + c.style + "'>\r\n") << c.style.toStdString();
    }
}

TEST_F(ElementCodeWriterTest, CommonRulesAreNestedUnderTheForm)
{
    SetPositionInline(false);
    CElementCodeGen& writer = Writer(&m_script);
    // Common rules are written like ordinary class rules; the "#contact" in front of ".note" is
    // added by the writer, which confines them to this form.
    IStyleCodeGen* common = writer.GetCommonStyleGen();
    common->StartClass("note");
    common->AddAttribute("color", "red");
    common->EndClass();
    // The group id replaces the form name in the selectors of positioned elements, giving "#page1
    // #n". The common rule keeps "#contact".
    writer.SetStyleGroupID("page1");
    writer.PositionElement("n", CElementRect(1, 2, 3, 4), true, false, false);
    EXPECT_EQ(writer.GetCommonCSSCode(), "#contact .note\r\n{\r\n    color:red;\r\n}\r\n");
    // The extra style code already contains the common rules, placed first, so the two results are
    // not to be joined by a caller.
    EXPECT_EQ(writer.GetExtraStyleCode(), "#contact .note\r\n{\r\n    color:red;\r\n}\r\n\r\n"
                                          "#page1 #n\r\n{\r\n    position:absolute;\r\n    left:1px;\r\n"
                                          "    top:2px;\r\n}");
}

// ---------------------------------------------------------------------------
// Real elements written through the writer

namespace {

// The sample form: a required text box with a marked-up caption, an e-mail
// field with a default text that vanishes, a check-box group and a submit
// button, placed for both layouts.
void AddSampleElements(CFormData* form)
{
    // The order of the AddElement calls is the order in which the tests write the elements, and so
    // the order in the golden files. Changing any text, edge or order here means the golden files
    // change too.
    CFormElementContainer* elements = form->GetElementContainer();

    auto* name = new CTextBox;
    name->SetCommonFormElementData("Name", "Your <b>name</b>", ePlaceCaptionLeft, 0);
    name->GetValidationContainer()->AddValidation(eValidationReqdField, name);
    name->SetElementRect(20, 110, 220, 132);
    name->SetTabIndex(1);
    elements->AddElement(name);

    auto* email = new CTextBox;
    email->SetCommonFormElementData("Email", "E-mail", ePlaceCaptionAbove, 0);
    // AddValidation returns the position of the new rule, which is needed to fetch it again and
    // set its input type. The cast relies on eValidationInputType having created a
    // CValidationInputType.
    const int rule = email->GetValidationContainer()->AddValidation(eValidationInputType, email);
    static_cast<CValidationInputType*>(email->GetValidationContainer()->GetAt(rule))->SetData(eInputEmail, 0);
    email->SetTextBoxData("you@example.com", 30, 0);
    email->SetAutoHideDefault(true);
    email->SetElementRect(20, 140, 220, 162);
    elements->AddElement(email);

    auto* colours = new CCheckboxGroup;
    colours->SetCommonFormElementData("Colours", "Colours", ePlaceCaptionLeft, 0);
    // AddItem returns the new item so its rectangle can be set in the same statement. The leading
    // 1 makes an item chosen at first, and the "&" in the caption gives the golden text an
    // escaping case.
    colours->AddItem(1, "Red & orange", "red")->SetElementRect(20, 170, 120, 190);
    colours->AddItem(0, "Green", "green")->SetElementRect(20, 195, 120, 215);
    elements->AddElement(colours);

    auto* send = new CSubmitButton;
    send->SetData(CFormButton::eStandardButton, "Send", "Send it", "");
    send->SetElementRect(20, 230, 120, 255);
    elements->AddElement(send);
}

// Everything the writer collected, in sections, as the page builders take it.
QString Collected(CElementCodeGen& writer, CFakeScriptWriter& script)
{
    // The link list may be null when no style sheet was included; the section is then written
    // empty, so its heading appears either way.
    const CStringArrayEx* cssLinks = writer.GetIncludedCSSLinks();
    return writer.GenerateCode() + "----- script -----\r\n" + writer.GetJavaScriptCode() +
           "----- script includes -----\r\n" + writer.GetJSIncludeCode() +
           "----- style sheet links -----\r\n" + (cssLinks ? cssLinks->join("\r\n") : QString()) +
           "----- extra style -----\r\n" + writer.GetExtraStyleCode() +
           "\r\n----- copied script files -----\r\n" + script.m_jsSources.join("\r\n") + "\r\n";
}

} // namespace

TEST_F(ElementCodeWriterTest, TableLayoutGolden)
{
    AddSampleElements(m_form.get());
    CElementCodeGen& writer = Writer(&m_script);
    writer.StartTable();
    CFormElementContainer* elements = m_form->GetElementContainer();
    // The elements write their own rows into the table that is open in the tree, so the table is
    // started before the loop and closed after it.
    for (int i = 0; i < elements->GetElementCount(); ++i)
        elements->GetElementAt(i)->GenerateCode(&writer);
    writer.EndTag();
    // The temporary folder has a different name in each run, so its path is replaced by a fixed
    // word before the comparison. The recorded script sources contain it.
    ExpectMatchesGolden("scriptgen/elements/table-layout.txt",
                        Collected(writer, m_script).replace(m_dir.path(), "JSFOLDER"));
    EXPECT_TRUE(m_control.SourcedErrors.isEmpty()) << m_control.SourcedErrors.join("\n").toStdString();
}

TEST_F(ElementCodeWriterTest, PositionedLayoutGolden)
{
    // Both settings change together, so the two golden files cover inline positions with XHTML and
    // style sheet positions with HTML.
    const struct
    {
        bool inlineStyle;
        EDocType docType;
        const char* golden;
    } cases[] = {
        {true, DOCTYPE_XHTML1_TRANSITIONAL, "scriptgen/elements/positioned-inline-xhtml.txt"},
        {false, DOCTYPE_HTML41_TRANSITIONAL, "scriptgen/elements/positioned-stylesheet-html4.txt"},
    };
    // Added once, outside the loop: both rounds write the same elements, and adding them again
    // would double the form.
    AddSampleElements(m_form.get());
    for (const auto& c : cases) {
        SetPositionInline(c.inlineStyle);
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(c.docType));
        // The fake outlives the writer of the first round, and its sources are part of the
        // collected text. Without clearing, the second golden file would list the first round's
        // files as well.
        m_script.m_jsSources.clear();
        CElementCodeGen& writer = Writer(&m_script);
        writer.SetOffseElementTop(100); // one section starting at 100
        CFormElementContainer* elements = m_form->GetElementContainer();
        for (int i = 0; i < elements->GetElementCount(); ++i)
            elements->GetElementAt(i)->GenerateDivBasedCode(&writer);
        ExpectMatchesGolden(c.golden, Collected(writer, m_script).replace(m_dir.path(), "JSFOLDER"));
    }
    EXPECT_TRUE(m_control.SourcedErrors.isEmpty()) << m_control.SourcedErrors.join("\n").toStdString();
}

// Lists, check boxes and radio buttons mark a chosen item through a
// placeholder of the item's own, also an item with an empty value: never
// through the field's value placeholder, which the processor fills with
// submitted text. An item chosen at first makes its value the default.
TEST_F(ElementCodeWriterTest, EveryCheckableItemHasAChoicePlaceholderOfItsOwn)
{
    // The real script writer's choice placeholders; value placeholders
    // "%name%" as the fake gives them.
    class CChoiceScriptWriter : public CFakeScriptWriter
    {
    public:
        QString GetElementChoiceString(const QString& name, const QString& itemValue,
                                       const QString& chosenAttribute) override
        {
            // Forwarded so that the placeholder and the default it registers come from the same
            // object, whose default values are read at the end.
            return m_base.GetElementChoiceString(name, itemValue, chosenAttribute);
        }
        CTestScriptWriter m_base;
    } script;

    auto* dropDown = new CDropdownList;
    auto* rows = new CListBoxElement;
    rows->SetData(CListBoxElement::eListTypeMultiRow, 1, 3);
    auto* multi = new CMultiSelectBox;
    // The casts bring three different classes to one pointer type, which the braced list needs.
    // The lists then get the same two items: a chosen one with an empty value, and "b", not
    // chosen.
    for (CListBoxElement* list :
         {static_cast<CListBoxElement*>(dropDown), rows, static_cast<CListBoxElement*>(multi)}) {
        list->AddItem(1, "None", "");
        list->AddItem(0, "Blue", "b");
    }
    auto* boxes = new CCheckboxGroup;
    auto* radios = new CRadioGroup;
    for (CGroupElement* group : {static_cast<CGroupElement*>(boxes), static_cast<CGroupElement*>(radios)}) {
        group->AddItem(1, "None", "")->SetElementRect(20, 20, 120, 40);
        group->AddItem(0, "Blue", "b")->SetElementRect(20, 45, 120, 65);
    }
    auto* agree = new CSingleCheckBox;
    // The single check box also has an empty value and starts checked, so it is held to the same
    // rule as the chosen group items.
    agree->SetCheckBoxData("", 1);
    // Names and elements belong together by position, so both lists must be extended in step.
    const QStringList names{"dropdown", "rows", "multi", "boxes", "radios", "agree"};
    const QList<CPrimitiveFormElement*> elements{dropDown, rows, multi, boxes, radios, agree};
    for (qsizetype i = 0; i < elements.size(); ++i) {
        elements[i]->SetCommonFormElementData(names[i], names[i], ePlaceCaptionLeft, 0);
        // Elements are 70 high and start 80 apart, so they do not overlap: the third one, i = 2,
        // runs from 180 to 250.
        elements[i]->SetElementRect(20, 20 + 80 * int(i), 220, 90 + 80 * int(i));
        m_form->GetElementContainer()->AddElement(elements[i]);
    }

    CElementCodeGen& writer = Writer(&script);
    writer.StartTable();
    for (CPrimitiveFormElement* element : elements)
        element->GenerateCode(&writer);
    writer.EndTag();
    const QString code = writer.GenerateCode();
    // Each default is flattened to "name=value", so a chosen item with an empty value shows up as
    // "rows=", which differs from having no entry.
    QStringList defaults;
    for (int i = 0; i < script.m_base.GetDefaultValues()->GetSize(); ++i) {
        QString key, value;
        script.m_base.GetDefaultValues()->GetAt(i, key, value);
        defaults << key + u'=' + value;
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The choice placeholder is the MD5 text of field name and item value joined. For the item
        // with an empty value that is the MD5 of the name alone, and for "Blue" in "rows" that of
        // "rowsb".
        EXPECT_TRUE(code.contains(u'%' + CStringUtils::GetMD5OfText(name) + u'%')) << code.toStdString();
        // The single check box has no second item, so there is no placeholder for "b" to look for.
        if (name != QLatin1String("agree")) {
            EXPECT_TRUE(code.contains(u'%' + CStringUtils::GetMD5OfText(name + "b") + u'%'));
        }
        // The fake still answers value requests with the plain "%name%", so finding that text
        // would mean an element had asked for the field's value instead of the item's choice.
        EXPECT_FALSE(code.contains(u'%' + name + u'%')) << code.toStdString();
        EXPECT_TRUE(defaults.contains(name + u'=')) << defaults.join(u' ').toStdString();
    }
}
