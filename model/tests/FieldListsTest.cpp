/*
 * Checks the text that CTemplateGen builds from a form's fields: a plain list, an HTML table and
 * an array of names, with %name% placeholders standing for the submitted values. Each test starts
 * from a new form with one text box, Email, and may add elements or change settings before
 * generating. The form brings three special fields of its own, which appear in the list and in the
 * table's extra section but not in the name array. Settings are reset before and after each test,
 * because the document type and the locate address change the output.
 */
#include <QString>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "Buttons.h"
#include "FieldLists.h"
#include "FormData.h"
#include "HiddenElement.h"
#include "ModelTestUtils.h"
#include "SpecialFields.h"
#include "StringArrayEx.h"
#include "TextBox.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// The whole string is compared, so the placeholder names must be kept letter for letter, and so
// must the space before each line break.
const char kExpectedList[] = "\n"
                             "   Email : %Email% \n\n"
                             "   FormSubmissionTime : %_bvn_form_submision_time_% \n\n"
                             "   VisitorsIP : %_bvn_visitor_ip_% \n\n"
                             "   UniqueID : %_bvn_unique_id_% \n\n";

// The field table of the Email form; the visitor-IP value is left open.
QString ExpectedTable(const QString& newLine, const QString& visitorIPValue)
{
    // The line break is written twice between the two tables, and it varies with the document
    // type, so it is passed in. The visitor-IP value brings its own break where one is expected.
    return QStringLiteral(
               "<table cellspacing='0' cellpadding='5' >\n"
               "   <tr><td class='FieldName'> Email </td><td class='FieldValue'> %Email% </td></tr>\n\n"
               "</table>\n") +
           newLine + newLine +
           QStringLiteral("<fieldset style=\"width:450px;\"><legend>More Info</legend>"
                          "<table cellspacing='0' cellpadding='5' >\n"
                          "   <tr><td class='ExtraInfoName'> FormSubmissionTime </td>"
                          "<td class='ExtraInfoValue'> %_bvn_form_submision_time_% </td></tr>\n\n"
                          "   <tr><td class='ExtraInfoName'> VisitorsIP </td><td class='ExtraInfoValue'> ") +
           visitorIPValue +
           QStringLiteral(" </td></tr>\n\n"
                          "   <tr><td class='ExtraInfoName'> UniqueID </td>"
                          "<td class='ExtraInfoValue'> %_bvn_unique_id_% </td></tr>\n\n"
                          "</table></fieldset>");
}

class FieldListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears settings left by other tests; the table test without a document type relies on
        // this.
        BvnResetSettings();
        m_form = std::make_unique<CFormData>();
        auto* email = new CTextBox;
        email->SetName(QStringLiteral("Email"));
        // The box is allocated with new and not deleted by the test once the form's container has
        // it.
        Elements()->AddElement(email);
    }
    void TearDown() override { BvnResetSettings(); }

    CFormElementContainer* Elements() { return m_form->GetElementContainer(); }

    // Declared before the form, so it is destroyed after it and the colour factory scope covers
    // the form's whole life.
    CColorFactoryScope m_colors;
    std::unique_ptr<CFormData> m_form;
};

TEST_F(FieldListsTest, ListOfANewFormWithEmailHoldsTheFieldThenTheThreeStoredSpecialFields)
{
    // The test adds just Email; the other three entries come with the new form, in this fixed
    // order after it.
    EXPECT_EQ(CTemplateGen::GetFormFieldsAsAList(Elements()), QString::fromLatin1(kExpectedList));
}

// Adds one element of each excluded kind and expects the same output as for Email alone.
TEST_F(FieldListsTest, HiddenFieldsButtonsAndLabelsStayOutOfTheListAndTable)
{
    auto* hidden = new CHiddenElement;
    hidden->SetData(QStringLiteral("secret"), QStringLiteral("1"));
    Elements()->AddElement(hidden);
    auto* submit = new CSubmitButton;
    submit->SetName(QStringLiteral("Send"));
    Elements()->AddElement(submit);
    Elements()->AddElement(new CNamedTestElement(QStringLiteral("Label1"), eFieldLabel));

    EXPECT_EQ(CTemplateGen::GetFormFieldsAsAList(Elements()), QString::fromLatin1(kExpectedList));
    // With 0 as the second argument the table ends after the normal fields; with 1 the "More Info"
    // section follows.
    const QString table = CTemplateGen::GetFormFieldTable(Elements(), 0, QString());
    EXPECT_EQ(table,
              QStringLiteral("<table cellspacing='0' cellpadding='5' >\n"
                             "   <tr><td class='FieldName'> Email </td><td class='FieldValue'> %Email% "
                             "</td></tr>\n\n"
                             "</table>\n"));
}

TEST_F(FieldListsTest, TableWithoutLocateServiceShowsThePlaceholderAndOneLineBreak)
{
    // No document type set: XHTML 1.1, so the break is "<br />".
    EXPECT_EQ(CTemplateGen::GetFormFieldTable(Elements(), 1, QString()),
              ExpectedTable(QStringLiteral("<br />"), QStringLiteral("%_bvn_visitor_ip_%<br />")));
}

TEST_F(FieldListsTest, TableLinksThePlaceholderToTheLocateServiceEscapedForTheAttribute)
{
    // %VisitorIP% is replaced by the visitor's placeholder. The link is written between single
    // quotes, so an apostrophe in the address has to become &#039; or it would end the attribute
    // early; & becomes &amp;.
    BvnSetAppSettingValue(QStringLiteral("LocateIPURL"),
                          QStringLiteral("https://ip.example/?q=%VisitorIP%&l='en'"));
    // With this HTML type the break is written as <br>, without the slash that XHTML needs.
    CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL);

    EXPECT_EQ(CTemplateGen::GetFormFieldTable(Elements(), 1, QString()),
              ExpectedTable(QStringLiteral("<br>"),
                            QStringLiteral("%_bvn_visitor_ip_%<br><a href='https://ip.example/"
                                           "?q=%_bvn_visitor_ip_%&amp;l=&#039;en&#039;'>Locate it!</a>")));
}

TEST_F(FieldListsTest, ExtraRowsGoInUnchangedBeforeTheTableEnds)
{
    const QString rows = QStringLiteral("<tr><td>%Total%</td></tr>\n");
    const QString table = CTemplateGen::GetFormFieldTable(Elements(), 0, rows);
    // The rows must follow the last field row directly and keep their markup and placeholder, so
    // they are not escaped.
    EXPECT_TRUE(table.endsWith(QStringLiteral("</td></tr>\n\n") + rows + QStringLiteral("</table>\n")))
        << table.toStdString();
}

TEST_F(FieldListsTest, FieldNameArrayNeverListsSpecialFieldsWhateverTheFilter)
{
    auto* hidden = new CHiddenElement;
    hidden->SetData(QStringLiteral("ref"), QString());
    Elements()->AddElement(hidden);

    // The three filter values give the same result here, hidden field included, though the list
    // and the table leave hidden fields out.
    for (int filter : {0, 1, 2}) {
        // The old entry shows that the array is emptied before it is filled.
        CStringArrayEx names{QStringLiteral("stale")};
        CTemplateGen::GetFieldNameArray(Elements(), &names, filter);
        EXPECT_EQ(names, (CStringArrayEx{QStringLiteral("Email"), QStringLiteral("ref")})) << filter;
    }
}

TEST_F(FieldListsTest, TemplateFieldsUseTheInternalName)
{
    CVisitorIP visitor;
    // A field object yields its internal name, while a plain string is simply put between percent
    // signs.
    EXPECT_EQ(CTemplateGen::MakeTemplateField(&visitor), QStringLiteral("%_bvn_visitor_ip_%"));
    EXPECT_EQ(CTemplateGen::MakeTemplateField(QStringLiteral("Name")), QStringLiteral("%Name%"));
    // With 2 as the second argument the name comes back without percent signs.
    EXPECT_EQ(CTemplateGen::GetFieldFromName(QStringLiteral("Name"), 2), QStringLiteral("Name"));
    EXPECT_FALSE(CTemplateGen::IsComonlyRequiredField(&visitor));
    EXPECT_TRUE(CTemplateGen::IsComonlyRequiredField(Elements()->GetElementByName(QStringLiteral("Email"))));
}

} // namespace
