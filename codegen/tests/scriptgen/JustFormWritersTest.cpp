/*
 * Runs the two writers for forms without a generated processing script against real folders and
 * looks at the links they return and the files they leave. CJustFormPageWriter writes the page
 * into the output folder, copies what it links to and rewrites the links relative to the page.
 * CJustFormCodeWriter writes no page: it keeps the form's code and builds links from the action
 * URL given to its constructor. Each writer gets the form, options, output and coder through Init
 * before any other call, and the output object then shows which files and errors were recorded.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "KeyValue.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "ScriptgenTestSupport.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {
// The form, options, output and coder come from the base fixture, as do Src and Out, which give
// paths in the source and output folders.
class JustFormWritersTest : public WriterFolderTest
{
protected:
    void SetUp() override
    {
        WriterFolderTest::SetUp();
        // The name given here is the file in the output folder that the page writer fills and the
        // code writer must leave absent.
        SetFolders(QStringLiteral("form.html"));
        m_form.SetActionURL(QStringLiteral("https://example.com/handle.cgi"));
    }
};

// Both pages go to the same form.html, so after the second call only page two is left. The images
// it links to are copied and their links shortened as part of that same call.
TEST_F(JustFormWritersTest, PageWriterWritesEachPageOverTheLastWithItsLinkedFiles)
{
    // The picture has to exist before the page is added, since its copy in the output folder is
    // checked below.
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("logo.png"))));
    CJustFormPageWriter writer(0);
    writer.Init(&m_form, &m_options, &m_output, &m_coder);

    // The accented letter takes two bytes in UTF-8, so comparing raw bytes proves the encoding.
    // This page links to nothing and must come out unchanged.
    const QString first = QStringLiteral("<html><body><p>page one \u00e9</p></body></html>");
    // The image link starts as the full source path and is expected to become "images/logo.png".
    const QString second = QStringLiteral("<html><body><img src=\"%1\"><p>page two</p></body></html>")
                               .arg(Src(QStringLiteral("logo.png")));
    QString variable;
    EXPECT_EQ(writer.AddFormPageCode(0, first, QStringLiteral("<form/>"), variable), 1);
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("form.html"))), first.toUtf8());
    EXPECT_EQ(writer.AddFormPageCode(1, second, QStringLiteral("<form/>"), variable), 1);

    const QString written = QString::fromUtf8(ReadBytes(Out(QStringLiteral("form.html"))));
    EXPECT_FALSE(written.contains(QStringLiteral("page one")));
    EXPECT_TRUE(written.contains(QStringLiteral("page two")));
    EXPECT_TRUE(written.contains(QStringLiteral("src=\"images/logo.png\""))) << written.toStdString();
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("images/logo.png"))));
    // Find returns an index, so zero or more means that the page is listed among the generated
    // files.
    EXPECT_GE(m_output.GetGeneratedFileArray()->Find(Out(QStringLiteral("form.html"))), 0);
    EXPECT_TRUE(m_output.GetFormPagePath().isEmpty());
    EXPECT_EQ(writer.GenerateScript(), 1);
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// The constructor argument decides: with 0 the form's own action URL is returned, with 1 an empty
// string, although the form still has its URL.
TEST_F(JustFormWritersTest, PageWriterActionIsTheFormsUnlessSuppressed)
{
    CJustFormPageWriter withAction(0);
    withAction.Init(&m_form, &m_options, &m_output, &m_coder);
    EXPECT_EQ(withAction.GetActionURL(), QStringLiteral("https://example.com/handle.cgi"));

    CJustFormPageWriter noAction(1);
    noAction.Init(&m_form, &m_options, &m_output, &m_coder);
    EXPECT_EQ(noAction.GetActionURL(), QString());
}

// Scripts go to "scripts/" and style sheets to "css/", and the returned link is the path from the
// page to the copy. GetJSRelativePath has to agree with the link that the include returned.
TEST_F(JustFormWritersTest, PageWriterCopiesScriptsAndStyleSheetsNextToThePage)
{
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("a.js")), "var a;"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("s.css")), "p{}"));
    CJustFormPageWriter writer(0);
    writer.Init(&m_form, &m_options, &m_output, &m_coder);

    QString jsLink, cssLink;
    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("a.js")), jsLink), 1);
    EXPECT_EQ(writer.HandleCSSFileInclude(Src(QStringLiteral("s.css")), cssLink, true), 1);
    EXPECT_EQ(jsLink, QStringLiteral("scripts/a.js"));
    EXPECT_EQ(cssLink, QStringLiteral("css/s.css"));
    EXPECT_EQ(writer.GetJSRelativePath(Src(QStringLiteral("a.js"))), QStringLiteral("scripts/a.js"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("scripts/a.js"))), QByteArray("var a;"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("css/s.css"))), QByteArray("p{}"));
}

// A field's value comes back as plain text instead of server code, and no default value is
// recorded for it.
TEST_F(JustFormWritersTest, FieldValuesArePlainInBothWritersAndRecordNothing)
{
    CJustFormPageWriter pageWriter(0);
    CJustFormCodeWriter codeWriter(QStringLiteral("https://example.com/f/form.php"));
    // The casts give both pointers the base type, as the braced list needs a single element type.
    for (CScriptWriterBase* writer :
         {static_cast<CScriptWriterBase*>(&pageWriter), static_cast<CScriptWriterBase*>(&codeWriter)}) {
        writer->Init(&m_form, &m_options, &m_output, &m_coder);
        EXPECT_EQ(writer->GetElementValueString(QStringLiteral("colour"), QString(), QStringLiteral("blue")),
                  QStringLiteral("blue"));
        EXPECT_EQ(
            writer->GetElementValueString(QStringLiteral("size"), QStringLiteral("L"), QStringLiteral("L")),
            QStringLiteral("L"));
        EXPECT_EQ(writer->GetDefaultValues()->GetSize(), 0);
        EXPECT_EQ(writer->DoesSupportPlaceholderVariable(), 0);
        EXPECT_EQ(writer->GetServerSideConfigCoder(0), nullptr);
    }
    QString a, b;
    // The writers differ here: the page writer answers 0 and the code writer 1.
    EXPECT_EQ(pageWriter.GetFillerScriptLink(a, b), 0);
    EXPECT_EQ(codeWriter.GetFillerScriptLink(a, b), 1);
}

// The second call replaces what the first one kept, and of the two texts passed it is the form
// code, not the whole page, that is returned. The action is the constructor's URL, not the one set
// on the form.
TEST_F(JustFormWritersTest, CodeWriterKeepsTheFormCodeAndWritesNoPage)
{
    CJustFormCodeWriter writer(QStringLiteral("https://example.com/f/form.php"));
    writer.Init(&m_form, &m_options, &m_output, &m_coder);
    QString variable;
    EXPECT_EQ(writer.AddFormPageCode(0, QStringLiteral("<html>1</html>"), QStringLiteral("<form>1</form>"),
                                     variable),
              1);
    EXPECT_EQ(writer.AddFormPageCode(1, QStringLiteral("<html>2</html>"), QStringLiteral("<form>2</form>"),
                                     variable),
              1);
    EXPECT_EQ(writer.GetFormCode(), QStringLiteral("<form>2</form>"));
    EXPECT_EQ(writer.GetActionURL(), QStringLiteral("https://example.com/f/form.php"));
    EXPECT_EQ(writer.GenerateScript(), 1);
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("form.html"))));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 0);
}

TEST_F(JustFormWritersTest, CodeWriterLinksToTheFilesInstalledWithTheProcessor)
{
    struct Case
    {
        int scriptStyle;
        const char* action;
        const char* js;
        const char* css;
        const char* image;
    } cases[] = {
        {eScriptSingleFile, "https://example.com/f/form.php",
         "https://example.com/f/form.php?bvn_get_ref_file=a.js",
         "https://example.com/f/form.php?bvn_get_ref_file=s.css", "https://example.com/f/images/logo.png"},
        {eScriptMultipleFiles, "https://example.com/f/form.php", "https://example.com/f/scripts/a.js",
         "https://example.com/f/css/s.css", "https://example.com/f/images/logo.png"},
        {eScriptMultipleFiles, "form.php", "", "", ""},
        {eScriptMultipleFiles, "/form.php", "", "", ""},
        {3, "https://example.com/f/form.php", "", "", "https://example.com/f/images/logo.png"},
    };
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("logo.png"))));
    // Stands in the images folder beside the style sheet's path, so the check that no
    // css/images/bg.png appears has a real source file behind it.
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("theme/images/bg.png"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.scriptStyle).arg(QLatin1String(c.action)).toStdString());
        m_options.SetScriptStyle(c.scriptStyle);
        // A fresh output for each case hides nothing from the fixture's own m_output and keeps
        // recorded files and errors from carrying over.
        CCodegenOutput output;
        CJustFormCodeWriter writer(QString::fromLatin1(c.action));
        writer.Init(&m_form, &m_options, &output, &m_coder);

        // Filled with "x" beforehand, so that an expected empty link proves the writer cleared the
        // variable and did not just leave it alone.
        QString js = QStringLiteral("x"), css = QStringLiteral("x"), image = QStringLiteral("x");
        EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("a.js")), js), 1);
        // Only the file name survives in the link: theme/s.css becomes css/s.css, without the
        // theme folder.
        EXPECT_EQ(writer.HandleCSSFileInclude(Src(QStringLiteral("theme/s.css")), css, true), 1);
        EXPECT_EQ(writer.CopyImageFile(Src(QStringLiteral("logo.png")), image), 1);
        EXPECT_EQ(js, QLatin1String(c.js));
        EXPECT_EQ(css, QLatin1String(c.css));
        EXPECT_EQ(image, QLatin1String(c.image));
        EXPECT_EQ(writer.GetJSRelativePath(Src(QStringLiteral("a.js"))), QLatin1String(c.js));
        EXPECT_EQ(writer.GetCSSLink(Src(QStringLiteral("theme/s.css"))), QLatin1String(c.css));
        // Scripts and style sheets (and their images) are not copied; the
        // image is, for the installer to publish.
        EXPECT_FALSE(QFile::exists(Out(QStringLiteral("scripts/a.js"))));
        EXPECT_FALSE(QFile::exists(Out(QStringLiteral("css/s.css"))));
        EXPECT_FALSE(QFile::exists(Out(QStringLiteral("css/images/bg.png"))));
        EXPECT_TRUE(QFile::exists(Out(QStringLiteral("images/logo.png"))));
    }
}
} // namespace
