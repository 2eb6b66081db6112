/*
 * Runs the form page module and checks the pages it hands to the script writer, the page variables
 * it records and the files it copies to the output folder. A test sets up the form and its output
 * configuration first, then generates with Run, and last reads the recorded pages. Generated forms
 * may have one or several pages and may sit in a page template, while an imported form is parsed
 * from a page on disk that the module reads again when it generates. The last test goes through
 * the whole code generation facade, to see a failure reach its result and error text.
 */
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include "CodeGenFacade.h"
#include "FormImport.h"
#include "FormPageCodeGen.h"
#include "HTMLPageGen.h"
#include "OutputConfig.h"
#include "PageBuildersTestSupport.h"
#include "ParseInfo.h"
#include "qtprinters.h"

namespace {

// Adds the module under test and the path of an imported page to what PageGenTest provides, such
// as the form, the writer and the temporary folder.
class FormPageCodeGenTest : public PageGenTest
{
protected:
    // Initializes the module anew on every call, so a test can run it twice. The result is 1 for
    // success and 0 for failure.
    int Run()
    {
        m_module.InitCodegen(m_helper.get());
        return m_module.GenerateCode();
    }

    // The names of every file under the output folder.
    QStringList OutputFileNames() const
    {
        QStringList names;
        QDirIterator it(m_dir.filePath(QStringLiteral("out")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // The folder is dropped, so tests can ask whether a script was copied without knowing
            // the subfolder it went to.
            names << it.fileName();
        }
        return names;
    }

    // The page has to be a real file because the parser takes a path. A failed assertion leaves
    // only this helper, not the test that called it.
    void Import(const QString& html)
    {
        m_pagePath = m_dir.filePath(QStringLiteral("site/page.html"));
        ASSERT_TRUE(WriteBytes(m_pagePath, html.toUtf8()));
        CFormParser parser;
        ASSERT_EQ(parser.ParseFile(m_pagePath, QString(), &m_form), 1);
        ASSERT_TRUE(m_form.IsParsed());
    }

    CFormPageCodeGen m_module;
    QString m_pagePath;
};

} // namespace

TEST(FormPageCodeGenStatic, ReplaceCodeHasSinglePercentSigns)
{
    EXPECT_EQ(CFormPageCodeGen::CreateFormReplaceCode(QStringLiteral("form1")),
              QStringLiteral("%PLACE_form1_HERE%"));
}

TEST_F(FormPageCodeGenTest, SinglePageFormGivesOnePageAndCopiesTheUtilityScripts)
{
    AddTextBox(QStringLiteral("email"), 20);
    EXPECT_EQ(m_module.IsCodegenEnabled(), 1);
    ASSERT_EQ(Run(), 1) << m_output.GetErrors().toStdString();

    ASSERT_EQ(m_writer.Pages.size(), 1);
    EXPECT_EQ(m_writer.Pages.first().Number, 0);
    EXPECT_EQ(*m_module.GetFormPageVarArray(), QStringList({m_writer.Pages.first().Variable}));
    EXPECT_EQ(m_module.GetFormCode(), m_writer.Pages.first().FormCode);
    EXPECT_TRUE(m_module.GetFormCode().contains(QStringLiteral("<form id='contact'")));
    EXPECT_FALSE(m_writer.Pages.first().PageCode.contains(QStringLiteral("scroll(0,0)")));

    // With the script of the code to paste into other pages, which the
    // page itself does not load.
    const QStringList files = OutputFileNames();
    EXPECT_FALSE(m_writer.Pages.first().PageCode.contains(QStringLiteral("jquery.zun.embed.js")));
    for (const char* name : {"jquery-1.7.2.min.js", "jquery-ui-1.8.18.custom.min.js", "jquery-ui-1.8.16.css",
                             "jquery.zun.utils.js", "jquery.zun.embed.js"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(name)))
            << name << " in " << files.join(' ').toStdString();

    // A second run starts afresh.
    m_writer.Pages.clear();
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(m_module.GetFormPageVarArray()->size(), 1);
}

TEST_F(FormPageCodeGenTest, ThreePagesGiveThreePagesNumberedInOrder)
{
    MakeThreePages();
    ASSERT_EQ(Run(), 1) << m_output.GetErrors().toStdString();
    ASSERT_EQ(m_writer.Pages.size(), 3);
    QStringList variables;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_writer.Pages.at(i).Number, i);
        EXPECT_TRUE(m_writer.Pages.at(i).PageCode.contains(QStringLiteral("scroll(0,0)")));
        variables << m_writer.Pages.at(i).Variable;
    }
    EXPECT_EQ(*m_module.GetFormPageVarArray(), variables);
    // removeDuplicates returns how many entries it took out, so 0 means that the three variables
    // all differ.
    EXPECT_EQ(variables.removeDuplicates(), 0);
    // p2 is the field of the last page: after a run over several pages, GetFormCode holds the code
    // of the page made last.
    EXPECT_TRUE(m_module.GetFormCode().contains(QStringLiteral("name='p2'")));
}

// A form of several pages in a page template: each page is the template
// around that page's form, none scrolls the template's own page.
TEST_F(FormPageCodeGenTest, PageTemplateHoldsEveryPageOfTheForm)
{
    MakeThreePages();
    m_form.GetOutputConfig()->SetPageTemplateRequired(1);
    m_form.GetOutputConfig()->SetPageTemplateContent(QStringLiteral("<div class='mine'>") +
                                                     CHTMLPageGen::GetTemplateReplacementCode() +
                                                     QStringLiteral("</div>"));
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(m_writer.Pages.size(), 3);
    QStringList variables;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString page = m_writer.Pages.at(i).PageCode;
        EXPECT_EQ(m_writer.Pages.at(i).Number, i);
        EXPECT_TRUE(page.startsWith(QStringLiteral("<div class='mine'>")) &&
                    page.endsWith(QStringLiteral("</div>")))
            << page.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("<form")), 1) << page.toStdString();
        // Page i must contain field i and neither of the others, which shows that the template is
        // filled afresh for each page and not with the forms collected so far.
        for (int field = 0; field < 3; ++field)
            EXPECT_EQ(page.contains(QStringLiteral("name='p%1'").arg(field)), field == i) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("scroll(0,0)")));
        variables << m_writer.Pages.at(i).Variable;
    }
    EXPECT_EQ(*m_module.GetFormPageVarArray(), variables);
    EXPECT_EQ(m_writer.Pages.last().PageCode,
              QStringLiteral("<div class='mine'>") + m_module.GetFormCode() + QStringLiteral("</div>"));
}

TEST_F(FormPageCodeGenTest, NoNewPageForAFormNotImportedFailsWithoutPages)
{
    // Inserting into an existing page needs a page to insert into, and this form was never
    // imported, so the run has to fail before any page or variable is recorded.
    m_form.GetOutputConfig()->SetFormPageGenerationMethod(COutputConfig::eInsertInExistingPage);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(m_writer.Pages.isEmpty());
    EXPECT_TRUE(m_module.GetFormPageVarArray()->isEmpty());
}

TEST_F(FormPageCodeGenTest, ImportedFormIsUpdatedInPlaceWithoutUtilityScripts)
{
    Import(QStringLiteral("<body><p>100%</p><form name=\"contact\" action=\"x.php\">"
                          "<input type=\"text\" name=\"email\"></form></body>"));
    // Whatever the output configuration says, the user's page is the page.
    m_form.GetOutputConfig()->SetFormPageGenerationMethod(COutputConfig::eInsertInExistingPage);
    ASSERT_EQ(Run(), 1) << m_control.Errors.join('|').toStdString();
    ASSERT_EQ(m_writer.Pages.size(), 1);
    const QString page = m_writer.Pages.first().PageCode;
    EXPECT_TRUE(page.contains(QStringLiteral("action=\"%bvn_self_script%\""))) << page.toStdString();
    // A literal percent sign of the user's page is doubled, so 100% becomes 100%%, while the
    // self-script mark keeps its single signs and can still be told apart and replaced.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>100%%</p>")));
    EXPECT_TRUE(m_writer.Pages.first().FormCode.isEmpty());
    EXPECT_TRUE(m_module.GetFormCode().isEmpty());
    EXPECT_FALSE(OutputFileNames().contains(QStringLiteral("jquery.zun.utils.js")));
    // The code that makes the user's page send to the processor loads these.
    for (const char* name : {"jquery-1.7.2.min.js", "jquery.zun.embed.js"})
        EXPECT_TRUE(OutputFileNames().contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(page.contains(QStringLiteral("jquery.zun.embed.js")));
}

TEST_F(FormPageCodeGenTest, ImportedFormWithoutItsPageFailsTheRun)
{
    Import(QStringLiteral("<form name=\"contact\"><input type=\"text\" name=\"email\"></form>"));
    // The page is deleted after parsing, so the form counts as imported but its source can no
    // longer be read during generation.
    ASSERT_TRUE(QFile::remove(m_pagePath));

    // Uses the facade instead of Run because the point is that one module's failure fails the
    // whole run and its message, with the path, arrives in the output.
    CCodeGenFacade facade(&m_form);
    CServerInstallSettings settings;
    settings.GetCodegenOptions()->SetOutputFolder(m_dir.filePath(QStringLiteral("run")));
    CCodegenOutput output;
    EXPECT_FALSE(facade.GenerateCode(&settings, &output));
    EXPECT_TRUE(
        output.GetErrors().contains(QStringLiteral("Error reading the source HTML file: ") + m_pagePath))
        << output.GetErrors().toStdString();
}
