/*
 * Checks when a style sheet is generated, what it contains and in which order, and how the style
 * module works together with the form maker. The module collects extra rules while a form is built
 * and writes them when it generates, so the form page has to be made before the style sheet. Some
 * tests drive the module directly with a recording writer and pass in rules by hand. Others run
 * the facade into a temporary folder and read the resulting contact.css, with small client files
 * standing ready to be copied.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "CodeGenFacade.h"
#include "CustomPageCode.h"
#include "FormMakers.h"
#include "FormStyle.h"
#include "FormStyleCodeGen.h"
#include "HTMLCodeGen.h"
#include "MakerTestSupport.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "TextBox.h"
#include "Utils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

using namespace makertest;

namespace {

// A file that cannot be opened gives an empty string, so a missing style sheet shows up as a
// failed check on its content.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Stands in for the form page module: builds the positioned form of page 0
// with the run's writer and generator, as the page builders do.
class CPageMakerModule : public CModuleCodeGen
{
public:
    int GenerateCode() override
    {
        CFormCodeGenHelper context(m_pForm, m_pScriptWriter, m_pControl);
        CDivFormMaker maker(&context);
        // Only success or failure is passed on. The code itself is dropped, because what the tests
        // need is the rules the maker leaves in the style module.
        return maker.GetFormCode() ? 1 : 0;
    }
};

class CStyleTestFacade : public CCodeGenFacade
{
public:
    explicit CStyleTestFacade(CFormData* form) : CCodeGenFacade(form)
    {
        GetModuleArray()->SetAt(0, new CPageMakerModule);
    }
};

class FormStyleCodeGenTest : public ::testing::Test
{
protected:
    // Prepares the settings and client files that a complete run through the facade reads. Both
    // folder settings point to m_clientDir, kept apart from the output folder m_dir, so copied
    // files cannot be confused with their sources.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        SetPositionInline(false);
        ASSERT_TRUE(m_clientDir.isValid());
        // The client files a generated page copies.
        for (const char* file : {"jquery/jquery-1.7.2.min.js", "jqueryui/jquery-ui-1.8.18.custom.min.js",
                                 "jqueryui/css/jquery-ui-1.8.16.css", "jquery.zun.utils.js",
                                 "jquery.zun.embed.js"}) {
            const QString path = m_clientDir.filePath(file);
            // Some of the names contain subfolders, and opening a file for writing does not create
            // them.
            ASSERT_TRUE(CUtils::CreateFoldersForFile(path));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("/* client file */\n");
        }
        // The visual style's loading picture: a 1 by 1 GIF.
        QFile gif(m_clientDir.filePath("loading.gif"));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(
            QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000000000100010000"
                                "02024401003b"));
        gif.close();
        BvnSetAppSettingValue("AppImagesLocation", m_clientDir.path());
        BvnSetAppSettingValue("JSFilesLocation", m_clientDir.path());
        m_form.SetFormName("contact");
    }
    void TearDown() override
    {
        SetPositionInline(false);
        BvnRemoveAppSettingValue("JSFilesLocation");
        BvnRemoveAppSettingValue("AppImagesLocation");
    }

    // Boxes are 200 wide and 22 high: a top of 40 gives the rectangle from 20, 40 to 220, 62.
    void AddTextBox(const QString& name, int top)
    {
        auto* box = new CTextBox;
        box->SetName(name);
        box->SetElementRect(20, top, 220, top + 22);
        m_form.GetElementContainer()->AddElement(box);
    }

    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    QTemporaryDir m_clientDir;
    CFormData m_form;
    CRecordingScriptWriter m_writer;
    CMakerControl m_control;
};

} // namespace

TEST_F(FormStyleCodeGenTest, EnabledOnlyForGeneratedFormsWithStyling)
{
    struct SCase
    {
        int parsed;
        ELookNFeelSupport lookNFeel;
        int enabled;
    };
    // An imported form keeps its own look, so the last row is disabled although its style setting
    // is the same as in the first, enabled row.
    const SCase cases[] = {
        {0, eLookNFeelStandard, 1},
        {0, eLookNFeelCustom, 1},
        {0, eLookNFeelNone, 0},
        {1, eLookNFeelStandard, 0},
    };
    for (const SCase& c : cases) {
        m_form.SetIsParsed(c.parsed);
        m_form.SetLooknFeel(c.lookNFeel);
        CStyleModuleScope style(&m_form, &m_control, &m_writer);
        EXPECT_EQ(style.Module.IsCodegenEnabled(), c.enabled) << c.parsed << " " << c.lookNFeel;
        // A disabled module writes nothing in a run.
        m_writer.CssFiles.clear();
        // Skipping a disabled module counts as success, so 1 is expected in every row. Whether
        // anything was written shows in the recorded files instead, which is why they are cleared
        // before each run.
        EXPECT_EQ(style.Module.GenerateCodeEx(), 1);
        EXPECT_EQ(m_writer.CssFiles.isEmpty(), c.enabled == 0);
    }
}

TEST_F(FormStyleCodeGenTest, StyleSheetHoldsStyleRulesThenExtraRulesThenCustomCSS)
{
    m_form.GetCustomClientsideCode()->SetCustomCSS("body { margin:0; }");
    CStyleModuleScope style(&m_form, &m_control, &m_writer);
    EXPECT_EQ(style.Module.GetStyleSheetName(), "contact.css");
    // Rules have to be added before generating, as the form makers do. Two of them are passed in,
    // so the golden file also fixes their order.
    style.Module.AddExtraStyleCode("#contact #a\r\n{\r\n}");
    style.Module.AddExtraStyleCode("#contact #b\r\n{\r\n}");
    ASSERT_EQ(style.Module.GenerateCode(), 1);
    ASSERT_EQ(m_writer.CssFiles, QStringList{"contact.css"});
    ExpectMatchesGolden("scriptgen/makers/positioned_style.css", m_writer.CssCode.first());

    // The table layout takes the form style's classes instead.
    m_form.SetVisualEdit(0);
    ASSERT_EQ(style.Module.GenerateCode(), 1);
    // The writer keeps both style sheets: the first is the positioned one compared above, the last
    // is the one for the table layout.
    const QString table = m_writer.CssCode.last();
    EXPECT_TRUE(table.startsWith("#contact .required_field\r\n{")) << table.toStdString();
    EXPECT_FALSE(table.contains(".bvn_textbox"));
    EXPECT_TRUE(table.endsWith("/* Custom CSS End */\r\n")) << table.toStdString();
}

// A writer that reports 0 must make the module report 0 as well, so that a style sheet that was
// not saved is not taken for a success.
TEST_F(FormStyleCodeGenTest, ResultIsTheScriptWritersResult)
{
    CStyleModuleScope style(&m_form, &m_control, &m_writer);
    m_writer.CssResult = 0;
    EXPECT_EQ(style.Module.GenerateCode(), 0);
}

TEST_F(FormStyleCodeGenTest, ContainerBoxWrapsWhatIsWrittenBetween)
{
    m_form.GetFormStyle()->SetBorderThickness(2);
    CStyleModuleScope style(&m_form, &m_control, &m_writer);
    CHTMLCodeGen html;
    // The start call leaves table, row and cell open, and the end call closes them again. Whatever
    // is written between the two lands inside the cell, as the paragraph does here.
    style.Module.StartFormContainerBox(&html);
    html.StartTag("p");
    html.EndTag();
    style.Module.EndFormContainerBox(&html);
    const QString code = html.GenerateCode();
    EXPECT_TRUE(code.startsWith("<table cellspacing='0' cellpadding='10' border='2'")) << code.toStdString();
    EXPECT_TRUE(code.contains("         <p ></p>\r\n      </td>\r\n   </tr>\r\n</table>"))
        << code.toStdString();
    EXPECT_TRUE(code.trimmed().endsWith("</table>")) << code.toStdString();
    // No error placeholders or scripts come with the box.
    EXPECT_FALSE(code.contains("errorloc"));
}

TEST_F(FormStyleCodeGenTest, FormWithoutProcessingGetsItsStyleSheetWithCustomCSSLast)
{
    m_form.SetSeverSideProcessingReqd(0);
    m_form.GetCustomClientsideCode()->SetCustomCSS(".mine { color:red; }");
    AddTextBox("name", 40);
    CServerInstallSettings settings;
    // The folder named style is where contact.css is read from further down; the output folder set
    // next is the root for it and for contact.html.
    settings.GetCodegenOptions()->SetFolderSetting("contact.html", "images", "scripts", "style", "formdata",
                                                   "includes", "templ");
    settings.GetCodegenOptions()->SetOutputFolder(m_dir.path());
    CCodegenOutput output;
    CCodeGenFacade facade(&m_form);
    EXPECT_TRUE(facade.GenerateCode(&settings, &output)) << output.GetErrors().toStdString();

    EXPECT_TRUE(QFile::exists(m_dir.path() + "/contact.html"));
    const QString css = ReadText(m_dir.path() + "/style/contact.css");
    ASSERT_FALSE(css.isEmpty()) << output.GetErrors().toStdString();
    EXPECT_TRUE(css.startsWith("#contact .bvn_textbox")) << css.toStdString();
    EXPECT_TRUE(
        css.endsWith("\r\n/* Custom CSS Start */\r\n.mine { color:red; }\r\n/* Custom CSS End */\r\n"))
        << css.toStdString();
    // The positions the form maker collected come before the custom CSS.
    EXPECT_LT(css.indexOf("#contact #name_container"), css.indexOf("/* Custom CSS Start */"));
    EXPECT_GE(css.indexOf("#contact #name_container"), 0) << css.toStdString();
}

TEST_F(FormStyleCodeGenTest, EverySecondGenerationStartsWithoutEarlierRules)
{
    AddTextBox("name", 40);
    CServerInstallSettings settings;
    settings.GetCodegenOptions()->SetFolderSetting("contact.html", "images", "scripts", "style", "formdata",
                                                   "includes", "templ");
    settings.GetCodegenOptions()->SetOutputFolder(m_dir.path());
    m_form.SetSeverSideProcessingReqd(0);
    // Once with the real form page module, once with a stand-in that makes
    // the same form: the processing order is what counts.
    CCodeGenFacade facade(&m_form);
    CStyleTestFacade standIn(&m_form);
    for (int run = 0; run < 4; ++run) {
        CCodeGenFacade& current = run < 2 ? facade : standIn;
        CCodegenOutput output;
        current.GenerateCode(&settings, &output);
        const QString css = ReadText(m_dir.path() + "/style/contact.css");
        // Exactly one rule is right. None would mean that the style sheet was written before the
        // form maker added its positions, and two that rules of the previous run were still in the
        // module.
        EXPECT_EQ(css.count("#contact #name_container"), 1) << "run " << run << "\n" << css.toStdString();
    }
}
