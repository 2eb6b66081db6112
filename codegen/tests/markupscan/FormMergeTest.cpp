/*
 * Runs the form merger and the form counter against small HTML pages written to a temporary
 * directory. The first fixture parses a three-field contact page into a document and adds rules
 * and a caption; each of its tests then merges a different page into that document by path and
 * checks names, rules, positions and counts. Elements are matched by name, so a kept name keeps
 * its rules, while a changed one counts as a removal plus an addition. State to compare with is
 * copied before the merge, since a successful merge changes the document in place.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ColorObjects.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormImport.h"
#include "FormMerge.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "ParseInfo.h"
#include "SingleCheckBox.h"
#include "Validation.h"
#include "diskfaults.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

const char kFirstPage[] = "<html><body>\n"
                          "<form name='contact' method='post'>\n"
                          "<input name='first'>\n"
                          "<input name='email'>\n"
                          "<input type='checkbox' name='news' value='yes'>\n"
                          "</form></body></html>\n";

class FormMergeTest : public ::testing::Test
{
protected:
    // Leaves "first" with one rule, "email" with two and "news" with a caption that is not on the
    // page. The tests rely on these numbers to tell kept elements from re-created ones. The parse
    // has to come before the rules, because the elements exist only after it.
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("contact.html"));
        ASSERT_TRUE(WriteBytes(m_path, kFirstPage));
        CFormParser parser;
        ASSERT_EQ(parser.ParseFile(m_path, QString(), &m_form), 1);
        ASSERT_EQ(parser.GetErrorCount(), 0);
        Element("first")->GetValidationContainer()->AddValidation(eValidationReqdField, Element("first"));
        Element("email")->GetValidationContainer()->AddValidation(eValidationReqdField, Element("email"));
        Element("email")->GetValidationContainer()->AddValidation(eValidationMaxLen, Element("email"));
        Element("news")->SetCaption(QStringLiteral("My own caption"));
    }

    // Gives null for a name the form lacks, which the tests use to prove a removal. Look the
    // element up again after a merge rather than holding the pointer across it.
    CFormElement* Element(const char* name)
    {
        return m_form.GetElementContainer()->GetElementByName(QLatin1String(name));
    }
    // Only for names known to be in the form, since the result of the lookup is used without a
    // null check.
    int RuleCount(const char* name) { return Element(name)->GetValidationContainer()->GetCount(); }
    QStringList Names()
    {
        QStringList names;
        CFormElementContainer* elements = m_form.GetElementContainer();
        for (int i = 0; i < elements->GetElementCount(); ++i)
            names.append(elements->GetElementAt(i)->GetName());
        return names;
    }
    void RewritePage(const QByteArray& html) { ASSERT_TRUE(WriteBytes(m_path, html)); }

    // Declared before m_form so that it is constructed first and destroyed last: the document
    // lives entirely within its scope.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_path;
    CFormData m_form; // a document as the program makes it, special fields included
};

TEST_F(FormMergeTest, RenamedElementIsRemovedAndAddedAndLosesItsRules)
{
    RewritePage("<html><body>\n"
                "<form name='contact' method='post'>\n"
                "<input name='given'>\n"
                "<input name='email'>\n"
                "<input type='checkbox' name='news' value='daily'>\n"
                "</form></body></html>\n");
    // Has to be taken before the merge; the expected order at the end is derived from it.
    const QStringList before = Names();
    CFormMerger merger(&m_form, 0);
    ASSERT_EQ(merger.MergeFromFile(m_path), 1);
    EXPECT_TRUE(merger.GetErrors()->isEmpty());
    EXPECT_EQ(merger.GetRemovedElementCount(), 1);
    EXPECT_EQ(merger.GetNewElementCount(), 1);

    EXPECT_EQ(Element("first"), nullptr);
    ASSERT_NE(Element("given"), nullptr);
    // The rule on "first" does not move to "given", although both stand at the same place on the
    // page: position plays no part in the matching.
    EXPECT_EQ(Element("given")->IsValidationsPresent(), 0);
    // The kept ones keep the user's rules but take the rest from the page.
    ASSERT_NE(Element("email"), nullptr);
    EXPECT_EQ(RuleCount("email"), 2);
    EXPECT_EQ(Element("email")->GetValidationContainer()->IsPresent(eValidationMaxLen), 1);
    auto* news = dynamic_cast<CSingleCheckBox*>(Element("news"));
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->GetCaption(), "daily");
    EXPECT_EQ(news->GetValue(), "daily");
    // Everything else of the document (its special fields) stays.
    QStringList expected = before;
    // Replacing in place, rather than removing and appending, also checks that the new element
    // takes the slot of the old one in the document's order.
    expected.replace(expected.indexOf("first"), QStringLiteral("given"));
    EXPECT_EQ(Names(), expected);
}

TEST_F(FormMergeTest, OnlyFormOfThePageIsTakenWhateverItsName)
{
    // The document's form is called "contact", so nothing matches by name; being alone on the page
    // is enough for "booking" to be taken. "first" and "news" are gone, hence two removals and no
    // addition.
    RewritePage("<form id='booking' method='get'><input name='email'></form>");
    CFormMerger merger(&m_form, 0);
    ASSERT_EQ(merger.MergeFromFile(m_path), 1);
    EXPECT_EQ(m_form.GetFormName(), "booking");
    // The method follows the page as well: the start page said post, this one says get, which
    // reads back as 0.
    EXPECT_EQ(m_form.GetFormMethod(), 0);
    EXPECT_EQ(merger.GetRemovedElementCount(), 2);
    EXPECT_EQ(merger.GetNewElementCount(), 0);
    EXPECT_EQ(RuleCount("email"), 2);
}

TEST_F(FormMergeTest, ErrorTextsAndUnchangedDocumentOnFailure)
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.html"));
    const QString noForm = m_dir.filePath(QStringLiteral("noform.html"));
    const QString twoForms = m_dir.filePath(QStringLiteral("two.html"));
    ASSERT_TRUE(WriteBytes(noForm, "<html><body><p>Nothing</p></body></html>"));
    ASSERT_TRUE(WriteBytes(twoForms, "<form name='a'><input name='x'></form><form name='b'></form>"));
    // Pairs a path with the one message expected for it. The file system's reason follows after a
    // line break when the file could not be read; the other two messages end with the path.
    struct SCase
    {
        QString path;
        QString error;
    };
    QList<SCase> cases = {
        {missing, QStringLiteral("Error parsing file ") + missing + QStringLiteral("\nNo such file or directory")},
        {noForm, QStringLiteral("No forms were found in file ") + noForm},
        {twoForms, QStringLiteral("Failed parsing form contact from file ") + twoForms},
    };
    // A read that fails after the open finds no forms: it is told as a failed
    // read, with the system's reason.
    if (const QString unreadable = UnreadableFilePath(); !unreadable.isEmpty())
        cases.append({unreadable, QStringLiteral("Error parsing file ") + unreadable +
                                      QStringLiteral("\nInput/output error")});
    const QStringList before = Names();
    // The signature is compared too, so that a failed merge which had already taken over the
    // page's data would be noticed even with the element names intact.
    const QString md5 = m_form.GetParseInfo()->GetSourcepageMd5();
    for (const SCase& test : cases) {
        // A fresh merger for each case keeps the error list to a single entry. The document is
        // shared by all cases, so one check after the loop covers every failure.
        CFormMerger merger(&m_form, 0);
        EXPECT_EQ(merger.MergeFromFile(test.path), 0);
        EXPECT_EQ(*merger.GetErrors(), QStringList{test.error});
        EXPECT_EQ(merger.GetNewElementCount() + merger.GetRemovedElementCount(), 0);
    }
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(m_form.GetFormName(), "contact");
    EXPECT_EQ(m_form.GetParseInfo()->GetSourcepageMd5(), md5);
    EXPECT_EQ(RuleCount("first"), 1);
}

TEST_F(FormMergeTest, ErrorsOfTheReReadFormAreHandedOutAndNothingChanges)
{
    // "email" and "Email" differ only in case and still count as the same name; the error carries
    // the second spelling. "new" is valid by itself but must not get in, as one error stops the
    // whole merge.
    RewritePage("<form name='contact'><input name='email'><input name='Email'><input name='new'></form>");
    const QStringList before = Names();
    CFormMerger merger(&m_form, 0);
    EXPECT_EQ(merger.MergeFromFile(m_path), 0);
    EXPECT_EQ(*merger.GetErrors(),
              QStringList{BvnFormImportText(CFormParser::eErrNameNotUnique, {QStringLiteral("Email")})});
    EXPECT_EQ(Names(), before);
}

TEST_F(FormMergeTest, WantedFormIsPickedByTheDocumentsNameAmongSeveral)
{
    // With two forms the name decides. "contact" comes second here, so taking the first form would
    // bring in "q" and fail.
    RewritePage("<form name='search'><input name='q'></form>"
                "<form name='contact'><input name='email'><input name='phone'></form>");
    CFormMerger merger(&m_form, 0);
    ASSERT_EQ(merger.MergeFromFile(m_path), 1);
    EXPECT_EQ(Element("q"), nullptr);
    EXPECT_NE(Element("phone"), nullptr);
    EXPECT_EQ(merger.GetNewElementCount(), 1);
    EXPECT_EQ(merger.GetRemovedElementCount(), 2);
}

TEST_F(FormMergeTest, KeepSourceFlagDecidesWhetherThePageSignatureIsTaken)
{
    const QString oldMd5 = m_form.GetParseInfo()->GetSourcepageMd5();
    RewritePage("<form name='contact'><input name='email'></form>");
    {
        // With the flag at 1 the elements are merged but the old signature stays. This block has
        // to run first, because the next one replaces the signature that oldMd5 is compared with.
        CFormMerger merger(&m_form, 1);
        ASSERT_EQ(merger.MergeFromFile(m_path), 1);
        EXPECT_EQ(m_form.GetParseInfo()->GetSourcepageMd5(), oldMd5);
    }
    {
        CFormMerger merger(&m_form, 0);
        ASSERT_EQ(merger.MergeFromFile(m_path), 1);
        EXPECT_NE(m_form.GetParseInfo()->GetSourcepageMd5(), oldMd5);
        EXPECT_EQ(m_form.GetParseInfo()->GetParsedSourcePagePath(), m_path);
    }
    // The positions are those of the new page either way.
    quint32 start = 0;
    quint32 end = 0;
    ASSERT_TRUE(m_form.GetParseInfo()->GetElementParseInfoMap()->GetElementInfo("email", "", &start, &end));
    // "<form name='contact'>" is 21 characters long, so the input tag right behind it starts at
    // offset 21.
    EXPECT_EQ(start, 21u);
}

TEST_F(FormMergeTest, ListKeepsItsPendingRenameThroughTheMerge)
{
    // A list with "multiple" needs "[]" after its name, and that change to the page is still
    // pending after the merge.
    RewritePage("<form name='contact'><input name='email'>"
                "<select name='colors' size='3' multiple><option>Red</option></select></form>");
    CFormMerger merger(&m_form, 0);
    ASSERT_EQ(merger.MergeFromFile(m_path), 1);
    auto* list = dynamic_cast<CListBoxElement*>(Element("colors"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NeedNameUpdateInPage(), 1);
    QString name;
    quint32 start = 0;
    quint32 end = 0;
    list->GetNameUpdateInfo(name, start, end);
    EXPECT_EQ(name, "colors[]");
    // The form tag takes 21 characters and the input tag 20, so "<select" starts at 41 and its
    // name attribute at 49. "name='colors'" has 13 characters, which puts the end at 62, just past
    // the closing apostrophe.
    EXPECT_EQ(start, 49u);
    EXPECT_EQ(end, 62u);
}

class FormCounterTest : public ::testing::Test
{
protected:
    // Returns the parser's own result, 1 for the pages with forms and 0 for the empty one. The
    // write is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    int Count(const QByteArray& html)
    {
        const QString path = m_dir.filePath(QStringLiteral("page.html"));
        EXPECT_TRUE(WriteBytes(path, html));
        return m_counter.ParseFile(path);
    }
    QStringList Names()
    {
        CStringArrayEx* names = nullptr;
        m_counter.GetFormNames(&names);
        return *names;
    }

    QTemporaryDir m_dir;
    CFormCounter m_counter;
};

TEST_F(FormCounterTest, CountsFormsNestedFormsAndNames)
{
    // The nested form counts in the total as well as in the nested count. An id wins over a name,
    // so the first form is listed as "a" and not "x"; the last form has neither and adds no entry
    // to the names.
    ASSERT_EQ(Count("<FORM id='a' name='x'><form name='b'></form></form><form></form>"), 1);
    EXPECT_EQ(m_counter.GetFormCount(), 3);
    EXPECT_EQ(m_counter.GetNestedFormCount(), 1);
    EXPECT_EQ(Names(), (QStringList{"a", "b"}));

    // A new page starts the counts afresh.
    ASSERT_EQ(Count("<form name='one'></form><p></p><form name='two'></form>"), 1);
    EXPECT_EQ(m_counter.GetFormCount(), 2);
    EXPECT_EQ(m_counter.GetNestedFormCount(), 0);
    EXPECT_EQ(Names(), (QStringList{"one", "two"}));

    // A page without forms must also clear the results of the page before it.
    EXPECT_EQ(Count(""), 0);
    EXPECT_EQ(m_counter.GetFormCount(), 0);
    EXPECT_TRUE(Names().isEmpty());
}

} // namespace
