/*
 * Checks how an HTML form page is turned into a form document: CFormParser::ParseFile reads a page
 * file into a CFormData, and the tests inspect the elements, tag records, error texts and offsets
 * that result. FormImportTest holds one form and one parser per test; its Import helper writes the
 * page to a temporary folder and keeps the same text in m_page, so that recorded offsets can be
 * turned back into page text. DumpImport renders a whole import as text, for comparing two
 * encodings of one page and for the golden files. Offsets count QChars in the decoded page and not
 * bytes in the file.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "CheckboxGroup.h"
#include "ColorObjects.h"
#include "ElementCodeGen.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormImport.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "MultilineText.h"
#include "ParseInfo.h"
#include "SingleCheckBox.h"
#include "TextBox.h"
#include "Utils.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"

namespace {

// Records where the elements would rewrite the page.
class COffsetRecorder : public IElementTagUpdater
{
public:
    // One recorded call. The fields stand in the order of ReplaceValue's parameters because the
    // append below fills them by position; changing one order without the other would mix up start
    // and end or swap the texts.
    struct SReplace
    {
        QString text;
        quint32 start;
        quint32 end;
        QString field;
        QString item;
    };
    // Stores the request and leaves the page alone, so later offsets still refer to the unchanged
    // page text.
    void ReplaceValue(const QString& text, quint32 start, quint32 end, const QString& fieldName,
                      const QString& itemValue) override
    {
        replaced.append({text, start, end, fieldName, itemValue});
    }
    QString GetValueString(const QString&, const QString&, const QString& defaultValue) override
    {
        // Handing back the caller's default keeps outside values out of what gets recorded.
        return defaultValue;
    }
    QList<SReplace> replaced;
};

// Keeps each dumped text on one line, since a real line break would split an entry of the
// line-based dump. The parameter is a copy because replace edits in place.
QString Escaped(QString text)
{
    text.replace(QLatin1String("\r"), QLatin1String("\\r"));
    text.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return text;
}

// The page text between two offsets, so a reader of the dump sees at once
// whether an offset hits the right tag.
QString Span(const QString& page, quint32 start, quint32 end)
{
    // The numbers come first in every case, so even a span that can't be quoted shows its offsets.
    // For the page <form name=f>, offsets 6 and 12 give [6,12] "name=f".
    QString text = QStringLiteral("[%1,%2]").arg(start).arg(end);
    // The pair 0,0 is printed bare, as there is no text to quote; callers start their offsets at 0
    // to get this when nothing is filled in.
    if (start == 0 && end == 0)
        return text;
    // This must come before the subtraction below: the offsets are unsigned, so an end before the
    // start would wrap to a huge length. An end equal to the page size is allowed because the end
    // is exclusive.
    if (end < start || end > quint32(page.size()))
        return text + QStringLiteral(" OUT OF PAGE");
    return text + QStringLiteral(" \"") + Escaped(page.mid(start, end - start)) + QStringLiteral("\"");
}

// Shared by check box or radio style groups and by list boxes, which both expose a
// CGroupItemArray, so their items look alike in the dump. An empty array adds nothing.
QString DumpItems(CGroupItemArray* items, const QString& page)
{
    QString out;
    for (int i = 0; i < items->GetSize(); ++i) {
        CGroupItem* item = items->GetAt(i);
        quint32 start = 0;
        quint32 end = 0;
        item->GetValueOffsets(start, end);
        // The three texts go in through one arg call, which fills its markers in a single pass; a
        // caption that itself contains something like %4 is therefore not taken for a marker.
        out += QStringLiteral("  item %1 checked=%2 caption=\"%3\" value=\"%4\" attr=%5\n")
                   .arg(i)
                   .arg(item->IsChecked())
                   .arg(Escaped(item->GetCaption()), Escaped(item->GetValue()), Span(page, start, end));
    }
    return out;
}

// A text picture of what the import made of a page.
QString DumpImport(CFormData& form, CFormParser& parser, const QString& page)
{
    QString out;
    out += QStringLiteral("form name=\"%1\" method=%2 enctype=\"%3\" parsed=%4 got=%5\n")
               .arg(form.GetFormName())
               .arg(form.GetFormMethod())
               .arg(form.GetEncType())
               .arg(form.IsParsed())
               .arg(parser.GotTheForm());
    CFormParseInfo* info = form.GetParseInfo();
    // Without parse info there are no tag offsets to show, so this block and the records block
    // further down are both left out while the elements and errors are still dumped.
    if (info != nullptr) {
        out += QStringLiteral("formtag %1 attribs=%2\n")
                   .arg(Span(page, info->m_nFormTagStart, info->m_nFormTagEnd))
                   .arg(info->m_nFormStartAttribs);
        out += QStringLiteral("action present=%1 %2\n")
                   .arg(info->m_nActionAttribPresent)
                   .arg(Span(page, info->m_nActionAttribStart, info->m_nActionAttribEnd));
        out += QStringLiteral("method %1\n")
                   .arg(Span(page, info->m_nMethodAttribStart, info->m_nMethodAttribEnd));
        out += QStringLiteral("enctype %1\n").arg(Span(page, info->m_nEnctypeStart, info->m_nEnctypeEnd));
        // m_nFormEnd lies just past the end tag, so the 7 characters before it should read
        // </form>. The cast to a signed type comes before the subtraction: an end of 0 gives -7
        // and an empty text instead of a wrapped unsigned position.
        out += QStringLiteral("formend %1 ends \"%2\"\n")
                   .arg(info->m_nFormEnd)
                   .arg(Escaped(page.mid(qsizetype(info->m_nFormEnd) - 7, 7)));
    }

    CFormElementContainer* elements = form.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        out += QStringLiteral("element %1 kind=%2 name=\"%3\" caption=\"%4\"\n")
                   .arg(i)
                   .arg(int(element->GetElementType()))
                   .arg(element->GetName(), Escaped(element->GetCaption()));
        // The type checks from here on are separate ifs and not an else chain, so an element that
        // matches several of the types gets the details of each.
        if (auto* box = dynamic_cast<CTextBox*>(element))
            out += QStringLiteral("  password=%1\n").arg(box->IsPasswordField() ? 1 : 0);
        if (auto* box = dynamic_cast<CSingleCheckBox*>(element)) {
            quint32 start = 0;
            quint32 end = 0;
            // These are the offsets of the checked attribute, not of the value, which is why they
            // are printed under attr.
            box->GetCheckedAttribOffsets(start, end);
            out += QStringLiteral("  value=\"%1\" checked=%2 attr=%3\n")
                       .arg(box->GetValue())
                       .arg(box->IsChecked())
                       .arg(Span(page, start, end));
        }
        if (auto* group = dynamic_cast<CGroupElement*>(element))
            out += DumpItems(group->GetGroupItemArray(), page);
        if (auto* list = dynamic_cast<CListBoxElement*>(element)) {
            QString newName;
            quint32 start = 0;
            quint32 end = 0;
            list->GetNameUpdateInfo(newName, start, end);
            // The line is left open here because the new name and its place are added only for a
            // list that needs renaming; the line break follows after that.
            out += QStringLiteral("  type=%1 rows=%2 multiple=%3 rename=%4")
                       .arg(int(list->GetListType()))
                       .arg(list->GetVisibleItemCount())
                       .arg(list->IsMultiSelect())
                       .arg(list->NeedNameUpdateInPage());
            if (list->NeedNameUpdateInPage())
                out += QStringLiteral(" to \"%1\" at %2").arg(newName, Span(page, start, end));
            out += QLatin1Char('\n');
            out += DumpItems(list->GetGroupItemArray(), page);
        }
        if (auto* area = dynamic_cast<CMultilineTextElement*>(element)) {
            int rows = 0;
            int cols = 0;
            QString text;
            area->GetData(rows, cols, text);
            out += QStringLiteral("  rows=%1 cols=%2 text=\"%3\"\n").arg(rows).arg(cols).arg(Escaped(text));
        }
        // Text boxes and text areas are asked to update themselves against a recorder, which
        // reveals the spans a real updater would replace. A new recorder for each element keeps
        // the spans of one from showing up under the next.
        if (dynamic_cast<CTextBox*>(element) || dynamic_cast<CMultilineTextElement*>(element)) {
            COffsetRecorder recorder;
            element->UpdateValue(&recorder);
            for (const auto& replace : recorder.replaced)
                out += QStringLiteral("  rewrites %1\n").arg(Span(page, replace.start, replace.end));
        }
    }

    if (info != nullptr) {
        CElementParseInfoMap* map = info->GetElementParseInfoMap();
        QStringList keys = map->GetKeys();
        // Sorting makes the dump independent of the order in which the map hands out its keys,
        // which a plain text comparison needs.
        std::sort(keys.begin(), keys.end());
        out += QStringLiteral("records %1\n").arg(keys.size());
        for (const QString& key : keys) {
            // The keys were just taken from this same map, so the lookup result is used without a
            // null check.
            CElementParseInfo* record = map->Lookup(key);
            out += QStringLiteral("  \"%1\" attribs=%2 %3\n")
                       .arg(key)
                       .arg(record->GetAttribStart())
                       .arg(Span(page, record->GetTagStart(), record->GetTagEnd()));
        }
    }
    out += QStringLiteral("errors %1\n").arg(parser.GetErrorCount());
    for (const QString& error : *parser.GetErrors())
        out += QStringLiteral("  %1\n").arg(Escaped(error));
    return out;
}

// Googletest builds a new fixture object for each test, so form, parser and folder start fresh
// every time. Several imports within one test share them, however, and such a test must clear or
// replace the form itself.
class FormImportTest : public ::testing::Test
{
protected:
    // A new document holds the special fields; the checks here want only
    // what the page gave.
    void SetUp() override { m_form.ReInitialize(); }

    // Writes the page as UTF-8 and imports it.
    int Import(const QString& html, const QString& formName = QString())
    {
        // Kept as a QString because recorded offsets index this text; RecordText and the tests cut
        // their spans from it.
        m_page = html;
        m_path = m_dir.filePath(QStringLiteral("page.html"));
        // EXPECT is used since the ASSERT macros return without a value and can't stand in a
        // function that returns int. After a failed write the import still runs.
        EXPECT_TRUE(WriteBytes(m_path, html.toUtf8()));
        return m_parser.ParseFile(m_path, formName, &m_form);
    }

    CFormElementContainer* Elements() { return m_form.GetElementContainer(); }
    // Needs an import that has created the parse info, as the pointer is used without a check.
    CElementParseInfoMap* Records() { return m_form.GetParseInfo()->GetElementParseInfoMap(); }
    QStringList Errors() { return *m_parser.GetErrors(); }
    // The page text of a record's tag.
    QString RecordText(const QString& name, const QString& item)
    {
        quint32 start = 0;
        quint32 end = 0;
        // A marker text, rather than an empty one, lets a test tell a missing record from a record
        // with an empty span.
        if (!Records()->GetElementInfo(name, item, &start, &end))
            return QStringLiteral("<no record>");
        return m_page.mid(start, end - start);
    }

    // Members are built from the top down and destroyed in reverse, so this scope is in place
    // before m_form exists and outlasts it. Keep it ahead of the form.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_path;
    QString m_page;
    CFormData m_form;
    CFormParser m_parser;
};

TEST_F(FormImportTest, CheckBoxesOfOneNameWithoutBracketsBecomeOneGroupWithOneNamingError)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'>"
                                    "<input type='checkbox' name='c' value='r'>"
                                    "<input type='checkbox' name='c' value='g' checked>"
                                    "<input type='checkbox' name='c' value='b'>"
                                    "</form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    auto* group = dynamic_cast<CCheckboxGroup*>(Elements()->GetElementAt(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "c");
    CGroupItemArray* items = group->GetGroupItemArray();
    ASSERT_EQ(items->GetSize(), 3);
    const char* values[] = {"r", "g", "b"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items->GetAt(i)->GetValue(), QLatin1String(values[i]));
        // The page gives the boxes no text of their own, so the caption is expected to repeat the
        // value.
        EXPECT_EQ(items->GetAt(i)->GetCaption(), QLatin1String(values[i]));
        EXPECT_EQ(items->GetAt(i)->IsChecked(), i == 1 ? 1 : 0);
    }
    quint32 start = 0;
    quint32 end = 0;
    items->GetAt(1)->GetValueOffsets(start, end);
    EXPECT_EQ(m_page.mid(start, end - start), "checked");
    // Three boxes share the name, yet the whole list holds a single error: the advice is given
    // once for the group and not once per box.
    EXPECT_EQ(Errors(),
              QStringList{QStringLiteral(
                  "The check box group item c should have the name as c[]. This is because there can "
                  "be more than one selections for this check box group.")});
    EXPECT_EQ(RecordText("c", "g"), "<input type='checkbox' name='c' value='g' checked>");
}

TEST_F(FormImportTest, CheckBoxGroupNamedWithBracketsHasNoError)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'>"
                                    "<input type='checkbox' name='c[]' value='r' checked>"
                                    "<input type='checkbox' name='c[]' value='g'>"
                                    "</form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    auto* group = dynamic_cast<CCheckboxGroup*>(Elements()->GetElementAt(0));
    ASSERT_NE(group, nullptr);
    // The brackets belong to the page's spelling and are dropped from the element name, so c and
    // c[] both give a group called c.
    EXPECT_EQ(group->GetName(), "c");
    ASSERT_EQ(group->GetGroupItemArray()->GetSize(), 2);
    // The first item keeps what the single box had seen of its tag.
    CGroupItem* first = group->GetGroupItemArray()->GetAt(0);
    EXPECT_EQ(first->IsChecked(), 1);
    quint32 start = 0;
    quint32 end = 0;
    first->GetValueOffsets(start, end);
    EXPECT_EQ(m_page.mid(start, end - start), "checked");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(FormImportTest, LoneCheckBoxStaysSingleAndIsKeyedByItsValue)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><input type=checkbox name=c value=yes checked></form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    auto* box = dynamic_cast<CSingleCheckBox*>(Elements()->GetElementAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "yes");
    EXPECT_EQ(box->GetCaption(), "yes");
    EXPECT_EQ(box->IsChecked(), 1);
    // Boxes may share a name, so the record is looked up by name and value together; here the
    // attributes are unquoted and the span still covers the full tag.
    EXPECT_EQ(RecordText("c", "yes"), "<input type=checkbox name=c value=yes checked>");
    EXPECT_EQ(RecordText("c", ""), "<no record>");
}

TEST_F(FormImportTest, NamesDifferingOnlyInCaseGiveOneElementAndTheUniquenessError)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><input name='a'><input type='text' name='A'></form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    // The first spelling wins and the second input adds no element, while the error below quotes
    // the second spelling, A. The first input has no type attribute and still counts as a text
    // box.
    EXPECT_EQ(Elements()->GetElementAt(0)->GetName(), "a");
    EXPECT_EQ(Elements()->GetElementAt(0)->GetElementType(), eTextBox);
    EXPECT_EQ(Errors(),
              QStringList{QStringLiteral("The name A is used for multiple items in the same form. The "
                                         "name of an input element should be unique within the form")});
}

TEST_F(FormImportTest, OptionWithoutValueTakesItsTrimmedTextAndGetsNoRecord)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><select name='colors'>"
                                    "<option>  Red </option>"
                                    "<option value='g' selected>Green</option>"
                                    "</select></form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    auto* list = dynamic_cast<CListBoxElement*>(Elements()->GetElementAt(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    CGroupItem* red = list->GetGroupItemArray()->GetAt(0);
    EXPECT_EQ(red->GetCaption(), "Red");
    // Without a value attribute the trimmed text serves as both caption and value: two spaces
    // before and one after Red are gone from each.
    EXPECT_EQ(red->GetValue(), "Red");
    CGroupItem* green = list->GetGroupItemArray()->GetAt(1);
    EXPECT_EQ(green->GetCaption(), "Green");
    EXPECT_EQ(green->GetValue(), "g");
    EXPECT_EQ(green->IsChecked(), 1);
    // The list's own record, one per valued option, and nothing for Red.
    EXPECT_EQ(Records()->GetCount(), 2);
    EXPECT_EQ(RecordText("colors", "g"), "<option value='g' selected>");
    EXPECT_EQ(RecordText("colors", "Red"), "<no record>");
    // The list's record runs from its start tag through its end tag, whereas an option's record
    // covers just the option's start tag.
    EXPECT_TRUE(RecordText("colors", "").startsWith("<select name='colors'>"));
    EXPECT_TRUE(RecordText("colors", "").endsWith("</select>"));
}

TEST_F(FormImportTest, ErrorTextsAreTheProgramsOwn)
{
    struct SCase
    {
        const char* page;
        const char* error;
    };
    // Each page is built to trigger exactly one message, and the texts are compared in full,
    // including the odd spacing and line break, so a changed word in the parser needs the same
    // change here.
    const SCase cases[] = {
        {"<form><input name='a'></form>",
         "The form does not have a name. Use the 'name' attribute to assign a name to the form"},
        {"<form name='my form'><input name='a'></form>",
         "The name of the form can contain alpha-numeric characters (a-z,0-9), and underscore(_) only."},
        {"<form name='f'><input type='text'></form>",
         "'input' element found with no name. All the input elements should have a valid name."},
        {"<form name='f'><input name='1st'></form>",
         "Input element name '1st': The name can contain alpha numeric characters (a-z,0-9)and underscore( _ "
         ") "
         "only. The name should start with an alphabetic character."},
        {"<form name='f'><input type=checkbox name='c[]' value=x><input type=checkbox name='c[]'></form>",
         "Checkbox group item 'c' : checkbox items should have a value so that you can identify the "
         "checkboxes "
         "selected.\n Use the 'value' attribute to set a value for each of the check box items"},
        {"<form name='f'><input name='a'><textarea name='a'></textarea></form>",
         "The name a is used for multiple items in the same form. The name of an input element should be "
         "unique within the form"},
        {"<form name='f'><input type=checkbox name='c' value=1><input type=checkbox name='c' value=2></form>",
         "The check box group item c should have the name as c[]. This is because there can be more than one "
         "selections for this check box group."},
    };
    for (const SCase& test : cases) {
        // A new form and parser per page keep elements and errors of one case out of the next,
        // even though all cases overwrite the same file.
        CFormData form;
        form.ReInitialize();
        CFormParser parser;
        const QString path = m_dir.filePath(QStringLiteral("errors.html"));
        ASSERT_TRUE(WriteBytes(path, QByteArray(test.page)));
        // An import that reports errors still returns 1; problems in the page are read from the
        // error list, not from the result.
        ASSERT_EQ(parser.ParseFile(path, QString(), &form), 1) << test.page;
        EXPECT_EQ(*parser.GetErrors(), QStringList{QString::fromUtf8(test.error)}) << test.page;
    }
}

TEST_F(FormImportTest, ButtonsWithoutNameAreSkippedSilently)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><input type='submit' value='Send'><input type='RESET'>"
                                    "<input type='button'><input type='submit' name='go'></form>")),
              1);
    // Of the four buttons only the named one becomes an element. A text input without a name is
    // reported as an error, but a button without one is not.
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    EXPECT_EQ(Elements()->GetElementAt(0)->GetElementType(), eSubmitButton);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(FormImportTest, FirstFormIsTakenAndTheRestOfThePageIsNotRead)
{
    const QString html = QStringLiteral("<form name='one'><input name='a'></form>"
                                        "<form name='two'><input name='b'></form>");
    ASSERT_EQ(Import(html), 1);
    EXPECT_EQ(m_parser.GotTheForm(), 1);
    EXPECT_EQ(m_form.GetFormName(), "one");
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    EXPECT_EQ(Elements()->GetElementAt(0)->GetName(), "a");
    // The end offset is the one just past the first end tag. The form tag takes 17 characters, the
    // input 16 and the end tag 7, so the expected value is 40, which is also where the second form
    // starts.
    EXPECT_EQ(m_form.GetParseInfo()->m_nFormEnd, quint32(html.indexOf("</form>") + 7));
    EXPECT_EQ(RecordText("b", ""), "<no record>");
}

TEST_F(FormImportTest, WantedFormIsFoundByIdOrNameWithCaseCounting)
{
    const QString html = QStringLiteral("<form name='one'><input name='a'></form>"
                                        "<form id='Two' name='other'><input name='b'></form>");
    ASSERT_EQ(Import(html, QStringLiteral("Two")), 1);
    EXPECT_EQ(m_parser.GotTheForm(), 1);
    // The second form carries both an id and another name; it was matched by its id, and the id is
    // what the form is then called.
    EXPECT_EQ(m_form.GetFormName(), "Two");
    ASSERT_EQ(Elements()->GetElementCount(), 1);
    EXPECT_EQ(Elements()->GetElementAt(0)->GetName(), "b");
    // Offsets count from the start of the page, not from the start of the chosen form.
    EXPECT_EQ(m_form.GetParseInfo()->m_nFormTagStart, quint32(html.indexOf("<form id")));

    CFormData other;
    other.ReInitialize();
    CFormParser parser;
    // The page written by Import is read again with the wrong case. Not finding the form is no
    // failure of the call, which still returns 1; GotTheForm, the empty element container and
    // IsParsed tell the difference.
    ASSERT_EQ(parser.ParseFile(m_path, QStringLiteral("two"), &other), 1);
    EXPECT_EQ(parser.GotTheForm(), 0);
    EXPECT_EQ(other.GetElementContainer()->GetElementCount(), 0);
    EXPECT_EQ(other.IsParsed(), 0);
}

TEST_F(FormImportTest, MultipleListIsMarkedForRenamingOnlyWhenItShowsSeveralRowsWithoutBrackets)
{
    struct SCase
    {
        const char* select;
        int rename;
    };
    // Against the first case, each later one changes what matters: brackets already present, a
    // single visible row, or no multiple attribute. The padded size in the last also has to be
    // read without upsetting the import.
    const SCase cases[] = {
        {"<select name='colors' size='3' multiple>", 1},
        {"<select name='colors[]' size='3' multiple>", 0},
        {"<select name='colors' size='1' multiple>", 0},
        {"<select name='colors' size=' 2 '>", 0},
    };
    for (const SCase& test : cases) {
        Import(QStringLiteral("<form name='f'>%1<option value=a>A</option></select></form>")
                   .arg(QLatin1String(test.select)));
        ASSERT_EQ(Elements()->GetElementCount(), 1) << test.select;
        auto* list = dynamic_cast<CListBoxElement*>(Elements()->GetElementAt(0));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetName(), "colors");
        EXPECT_EQ(list->NeedNameUpdateInPage(), test.rename) << test.select;
        if (test.rename) {
            QString name;
            quint32 start = 0;
            quint32 end = 0;
            list->GetNameUpdateInfo(name, start, end);
            EXPECT_EQ(name, "colors[]");
            // The span to replace covers the whole attribute with its quotes, while the new name
            // is the bare text colors[]; whoever rewrites the page has to supply the attribute
            // around it.
            EXPECT_EQ(m_page.mid(start, end - start), "name='colors'");
        }
        // All rounds import into the same m_form, so it is emptied by hand to keep this list out
        // of the next round's element count.
        Elements()->Destroy();
    }
}

TEST_F(FormImportTest, ImageInputBuildsNothingButIsRecorded)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><input type='image' name='pic' src='a.png'></form>")), 1);
    EXPECT_EQ(Elements()->GetElementCount(), 0);
    // Having a record does not imply having an element: the tag's place in the page is kept
    // although nothing was built from it.
    EXPECT_EQ(RecordText("pic", ""), "<input type='image' name='pic' src='a.png'>");
}

TEST_F(FormImportTest, ListWithoutEndTagIsLeftOut)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><select name='s'><option value=1>One</option></form>")),
              1);
    // The form ends while the list is still open. The import succeeds, but the unfinished list
    // never reaches the container.
    EXPECT_EQ(Elements()->GetElementCount(), 0);
}

TEST_F(FormImportTest, OpenOptionEndsWithItsListSoTheNextTextAreaKeepsItsText)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><select name='s'><option value=1>One</select>"
                                    "<textarea name='t'>Hello</textarea></form>")),
              1);
    ASSERT_EQ(Elements()->GetElementCount(), 2);
    auto* area = dynamic_cast<CMultilineTextElement*>(Elements()->GetElementAt(1));
    ASSERT_NE(area, nullptr);
    // The option has no end tag of its own. If it stayed open past its list, it could claim the
    // text that belongs to the text area.
    EXPECT_EQ(area->GetDefaultText(), "Hello");
}

TEST_F(FormImportTest, SelfClosedTextAreaHasNoContentForTheGeneratorToReplace)
{
    ASSERT_EQ(Import(QStringLiteral("<form name='f'><textarea name='t' rows='2' />"
                                    "<textarea name='u'>x</textarea></form>")),
              1);
    // Two elements show that the self-closed text area did not swallow the one after it.
    ASSERT_EQ(Elements()->GetElementCount(), 2);
    COffsetRecorder closed;
    Elements()->GetElementAt(0)->UpdateValue(&closed);
    // With no content there is no span to replace, so the update must not ask for one; the second
    // text area is the contrast, with a span that covers exactly its x.
    EXPECT_TRUE(closed.replaced.isEmpty());
    COffsetRecorder open;
    Elements()->GetElementAt(1)->UpdateValue(&open);
    ASSERT_EQ(open.replaced.size(), 1);
    EXPECT_EQ(m_page.mid(open.replaced[0].start, open.replaced[0].end - open.replaced[0].start), "x");
}

TEST_F(FormImportTest, UnreadableOrEmptyPageFailsAndKeepsTheDocument)
{
    // Parse info is put in place first so that there is something to lose: the failed imports must
    // neither replace this object nor change its path.
    CFormParseInfo* before = m_form.CreateParseInfo();
    before->SetParsedSourcePage(QStringLiteral("/old/page.html"));
    EXPECT_EQ(m_parser.ParseFile(m_dir.filePath(QStringLiteral("missing.html")), QString(), &m_form), 0);
    EXPECT_EQ(Import(QString()), 0);
    // Compares the pointers, so an equal but newly created parse info would fail too.
    ASSERT_EQ(m_form.GetParseInfo(), before);
    EXPECT_EQ(before->GetParsedSourcePagePath(), "/old/page.html");
}

TEST_F(FormImportTest, RecordsThePagePathAndTheMd5OfItsBytes)
{
    // md5("<form name=f></form>")
    ASSERT_EQ(Import(QStringLiteral("<form name=f></form>")), 1);
    EXPECT_EQ(m_form.GetParseInfo()->GetParsedSourcePagePath(), m_path);
    // The digest covers every byte of the file, so any edit to the page literal above, even a
    // space, needs a new value here.
    EXPECT_EQ(m_form.GetParseInfo()->GetSourcepageMd5(), "d878ebfd51db86b78294f0304633ab94");
    EXPECT_EQ(m_form.IsParsed(), 1);
}

TEST_F(FormImportTest, Utf16PageGivesTheSameOffsetsAsUtf8)
{
    // The accented letters and the emoji make byte and character counts differ ahead of the form.
    // The paragraph is 13 QChars long, the emoji being a surrogate pair, but 17 bytes in UTF-8, so
    // offsets counted in bytes would miss the form tag.
    const QString html =
        QStringLiteral("<p>\u00e9t\u00e9 \U0001F600</p><form name='f' method='POST'>"
                       "<input name='a' value='\u00fc'><textarea name='t'>x</textarea></form>");
    ASSERT_EQ(Import(html), 1);
    const QString utf8Dump = DumpImport(m_form, m_parser, html);

    // The byte order mark for little-endian UTF-16.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : html) {
        // Low byte first, then high byte, whatever the byte order of the machine: U+00FC becomes
        // FC 00. A surrogate pair needs no special care, as its halves come by as two QChars.
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    const QString path = m_dir.filePath(QStringLiteral("utf16.html"));
    ASSERT_TRUE(WriteBytes(path, utf16));
    CFormData form;
    form.ReInitialize();
    CFormParser parser;
    ASSERT_EQ(parser.ParseFile(path, QString(), &form), 1);
    // Both dumps cut their spans from the same html text, so they match only if the two imports
    // recorded the same offsets.
    EXPECT_EQ(DumpImport(form, parser, html), utf8Dump);
    EXPECT_EQ(form.GetFormMethod(), 1);
    // This reads m_form, the result of the UTF-8 import, and ties the equal offsets to the right
    // text; the comparison above alone would accept two equally wrong dumps.
    EXPECT_EQ(RecordText("a", ""), QStringLiteral("<input name='a' value='\u00fc'>"));
}

// Whole pages against their expected dumps. The dumps quote the page text at
// every recorded offset, so a wrong offset shows as the wrong text.
TEST(FormImportGoldenTest, PagesMatchTheirDumps)
{
    struct SCase
    {
        const char* page;
        const char* formName;
    };
    const SCase cases[] = {
        {"basic", ""},
        {"choices", ""},
        {"secondform", "orders"},
        {"problems", ""},
    };
    // This test does not use the fixture, so it sets up its own scope, before any form and for the
    // length of the loop.
    CColorFactoryScope colors;
    for (const SCase& test : cases) {
        const QString base = QStringLiteral("markupscan/import/") + QLatin1String(test.page);
        const QString path = GoldenPath(base + QStringLiteral(".html"));
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        QString page;
        // The page is read a second time because the dump needs its text; the recorded offsets
        // must fit the text as this reader decodes it.
        ASSERT_TRUE(CUtils::ReadFileToString(path, page));
        CFormData form;
        form.ReInitialize();
        CFormParser parser;
        ASSERT_EQ(parser.ParseFile(path, QLatin1String(test.formName), &form), 1) << test.page;
        // The expected dump sits beside the page under the same base name, so a new case needs
        // both files and an entry in the table.
        ExpectMatchesGolden(base + QStringLiteral(".expected.txt"), DumpImport(form, parser, page));
    }
}

} // namespace
