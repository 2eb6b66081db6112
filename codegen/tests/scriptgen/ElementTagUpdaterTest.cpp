/*
 * Checks how form elements put script placeholders into the tags of an imported page. A test gives
 * an element its name, its values and sometimes the offsets of an existing attribute, and records
 * further tag positions in the fixture's parse info map. UpdatePage lets the element drive a
 * CElementTagUpdater, which asks the script writer for the placeholder and leaves its edits with a
 * CFileUpdater; the commit against the page text gives the string to compare. Offsets count
 * characters of the unedited page, with the end one past the last, so page literals and offsets
 * must change together.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "CheckboxGroup.h"
#include "ElementTagUpdater.h"
#include "GroupItems.h"
#include "KeyValue.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "PageUpdater.h"
#include "ParseInfo.h"
#include "ScriptWriter.h"
#include "ScriptgenTestSupport.h"
#include "SingleCheckBox.h"
#include "StringUtils.h"
#include "TextBox.h"
#include "qtprinters.h"

namespace {

// A script writer that only answers value placeholders ("%field%" or
// "%field-item%") and records what it was asked.
class CPlaceholderScriptWriter : public IScriptWriter
{
public:
    void Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) override {}
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 0; }
    int IncludeCSSCode(const QString&, const QString&) override { return 0; }
    QString GetActionURL() override { return QString(); }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    int IncludeFile(const QString&) override { return 0; }
    int HashIncludeFile(const QString&) override { return 0; }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 0; }
    int DoesSupportPlaceholderVariable() override { return 0; }
    int CopyImageFile(const QString&, QString&) override { return 0; }
    int CopyCSSImageFile(const QString&, QString&) override { return 0; }
    int IncludeServersideScriptFile(const QString&, QString&) override { return 0; }
    int IsModuleRequired(EOptionalModule) override { return 0; }
    int GetFillerScriptLink(QString&, QString&) override { return 0; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    // Builds a placeholder that is easy to read in the expected pages: "city" without an item
    // value gives %city%, and "size" with item value M gives %size-M%. The default value goes into
    // the record but not into the result.
    QString GetElementValueString(const QString& name, const QString& itemValue,
                                  const QString& defaultValue) override
    {
        asked.append(name + u',' + itemValue + u',' + defaultValue);
        return u'%' + name + (itemValue.isEmpty() ? QString() : u'-' + itemValue) + u'%';
    }
    int IncludeFormDataFolder(QString&) override { return 0; }
    int GenerateScript() override { return 0; }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 0; }
    int HandleJSFileInclude(const QString&, QString&) override { return 0; }
    int HandleCSSFileInclude(const QString&, QString&, bool) override { return 0; }
    bool IsPreviewWriter() override { return false; }

    // One entry per request, in call order, with name, item value and default joined by commas. An
    // empty part keeps its comma, as in "city,,Paris".
    QStringList asked;
};

class ElementTagUpdaterTest : public ::testing::Test
{
protected:
    // Runs the element's own UpdateValue through a fresh updater, as the
    // imported-form updater does, and gives the committed page.
    QString UpdatePage(CFormElement* element, const QString& page, IScriptWriter* writer)
    {
        CFileUpdater files;
        {
            CElementTagUpdater updater(&files, &m_parseInfo, writer);
            element->UpdateValue(&updater);
        }
        QString result;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // needs a void function.
        EXPECT_EQ(files.CommitToString(page, result), 1) << files.GetError().toStdString();
        return result;
    }

    CElementParseInfoMap* Map() { return m_parseInfo.GetElementParseInfoMap(); }

    // Declared first, so it is in place before the other members and the elements a test builds,
    // and is destroyed after them.
    const CColorFactoryScope m_colors;
    CFormParseInfo m_parseInfo;
    CPlaceholderScriptWriter m_writer;
};

TEST_F(ElementTagUpdaterTest, RecordedValueAttributeIsReplacedExactly)
{
    QString before = QStringLiteral("<form method='post'>");
    // The form tag has 20 characters and the input text 31, so 120 - 20 - 31 = 69 spaces put the
    // value attribute exactly at offset 120. With its 11 characters it ends at 131.
    before += QString(120 - before.size() - 31, u' ') + QStringLiteral("<input type='text' name='city' ");
    ASSERT_EQ(before.size(), 120);
    const QString page = before + QStringLiteral("value=\"abc\"") + QStringLiteral(" /></form>");
    ASSERT_EQ(page.mid(120, 11), "value=\"abc\"");

    CTextBox box;
    box.SetName(QStringLiteral("city"));
    box.SetDefaultValue(QStringLiteral("Paris"));
    box.SetValueAttribOffsets(120, 131);
    // A record of the tag must not matter when the attribute was recorded.
    Map()->AddElementInfo(QStringLiteral("city"), QString(), 100, 140, 125);

    // The record's insertion point 125 lies inside the attribute, so an edit made there would
    // break up value="abc" and this comparison would fail.
    EXPECT_EQ(UpdatePage(&box, page, &m_writer), before + "value=\"%city%\" /></form>");
    EXPECT_EQ(m_writer.asked, QStringList{QStringLiteral("city,,Paris")});
}

TEST_F(ElementTagUpdaterTest, MissingValueAttributeIsInsertedWhereTheTagTakesAttributes)
{
    const QString page = QStringLiteral("<form><input type='text' name='city'/></form>");
    // New attributes go in front of the slash of "/>". The tag starts at 6, right after "<form>",
    // and ends two characters past the slash.
    const quint32 attribs = static_cast<quint32>(page.indexOf(QLatin1String("/>")));
    Map()->AddElementInfo(QStringLiteral("city"), QString(), 6, attribs + 2, attribs);

    CTextBox box;
    box.SetName(QStringLiteral("city"));
    // An inserted attribute brings a space on both sides, unlike a replacement, which fills just
    // the old range.
    EXPECT_EQ(UpdatePage(&box, page, &m_writer),
              "<form><input type='text' name='city' value=\"%city%\" /></form>");
}

TEST_F(ElementTagUpdaterTest, FieldsWithoutARecordCauseNoEdit)
{
    const QString page = QStringLiteral("<form><input type='text' name='city'/></form>");
    Map()->AddElementInfo(QStringLiteral("town"), QString(), 6, 30, 30);
    // Start without end is no recorded attribute either.
    CTextBox box;
    box.SetName(QStringLiteral("city"));
    box.SetValueAttribOffsets(12, 0);
    EXPECT_EQ(UpdatePage(&box, page, &m_writer), page);

    CFileUpdater files;
    CElementTagUpdater noParseInfo(&files, nullptr, &m_writer);
    // "town" does have a record in the fixture's map, but this updater was given no parse info.
    // With offsets 0 and 0 it has no place for an edit.
    noParseInfo.ReplaceValue(QStringLiteral("x"), 0, 0, QStringLiteral("town"), QString());
    QString result;
    ASSERT_EQ(files.CommitToString(page, result), 1);
    EXPECT_EQ(result, page);
}

TEST_F(ElementTagUpdaterTest, GroupItemsAreFoundByTheirValue)
{
    const QString page = QStringLiteral("<input type='radio' name='size' value='S'>"
                                        "<input type='radio' name='size' value='M' checked>"
                                        "<input type='radio' name='size' value='L'>");
    CRadioGroup sizes;
    sizes.SetName(QStringLiteral("size"));
    sizes.AddItem(0, QStringLiteral("Small"), QStringLiteral("S"));
    CGroupItem* medium = sizes.AddItem(1, QStringLiteral("Medium"), QStringLiteral("M"));
    sizes.AddItem(0, QStringLiteral("Large"), QStringLiteral("L"));
    const qsizetype checked = page.indexOf(QLatin1String("checked"));
    // "checked" starts at 84 and has 7 characters, so the range 84 to 91 is replaced and the old
    // word disappears from the page.
    medium->SetValueOffsets(static_cast<quint32>(checked), static_cast<quint32>(checked + 7));
    // Items S and L have no attribute yet; the map says where theirs go.
    const auto endOf = [&page](int n) {
        // Starting at -1 makes the first search begin at 0, and later rounds step past the last
        // hit. Since n counts from zero, endOf(0) is 41 and endOf(2) is 133.
        qsizetype at = -1;
        for (int i = 0; i <= n; ++i)
            at = page.indexOf(u'>', at + 1);
        return static_cast<quint32>(at);
    };
    // A record is found by field name and item value together, so S and L have separate insertion
    // points. M has no record and relies on its offsets.
    Map()->AddElementInfo(QStringLiteral("size"), QStringLiteral("S"), 0, endOf(0) + 1, endOf(0));
    Map()->AddElementInfo(QStringLiteral("size"), QStringLiteral("L"), 0, endOf(2) + 1, endOf(2));

    EXPECT_EQ(UpdatePage(&sizes, page, &m_writer), "<input type='radio' name='size' value='S' %size-S% >"
                                                   "<input type='radio' name='size' value='M' %size-M%>"
                                                   "<input type='radio' name='size' value='L' %size-L% >");
}

// Items of an imported page are marked through the real writer's choice
// placeholders, an item with an empty value too; the field's value
// placeholder never stands in a tag as an attribute.
TEST_F(ElementTagUpdaterTest, ItemsWithAnEmptyValueGetChoicePlaceholders)
{
    // The expected key is the MD5 of the field name directly followed by the item value, between
    // percent signs. An empty value leaves the name alone, hence "country" for the first option
    // and "countryDE" for Germany.
    const auto key = [](const QString& text) { return u'%' + CStringUtils::GetMD5OfText(text) + u'%'; };
    CTestScriptWriter writer;

    const QString list = QStringLiteral("<select name='country'><option value='' selected>-</option>"
                                        "<option value='DE'>Germany</option></select>");
    CListBoxElement country;
    country.SetName(QStringLiteral("country"));
    CGroupItem* none = country.AddItem(1, QStringLiteral("-"), QString());
    country.AddItem(0, QStringLiteral("Germany"), QStringLiteral("DE"));
    const auto selected = static_cast<quint32>(list.indexOf(QLatin1String("selected")));
    none->SetValueOffsets(selected, selected + 8);
    // Adding 4 skips DE with its quotes and lands on the ">" of the tag, where the placeholder is
    // to be inserted.
    const auto germany = static_cast<quint32>(list.indexOf(QLatin1String("'DE'")) + 4);
    Map()->AddElementInfo(QStringLiteral("country"), QStringLiteral("DE"), 0, germany + 1, germany);
    EXPECT_EQ(UpdatePage(&country, list, &writer), "<select name='country'><option value='' " +
                                                       key("country") + ">-</option><option value='DE' " +
                                                       key("countryDE") + " >Germany</option></select>");

    const QString box = QStringLiteral("<input type='checkbox' name='agree' value=''>");
    CSingleCheckBox agree;
    agree.SetName(QStringLiteral("agree"));
    agree.SetCheckBoxData(QString(), 1);
    const auto end = static_cast<quint32>(box.size() - 1);
    Map()->AddElementInfo(QStringLiteral("agree"), QString(), 0, end + 1, end);
    EXPECT_EQ(UpdatePage(&agree, box, &writer),
              "<input type='checkbox' name='agree' value='' " + key("agree") + " >");

    // Both chosen at first: their empty values are the defaults.
    CKeyValueArray* defaults = writer.GetDefaultValues();
    // The same writer served both pages, so its list holds country and then agree. Germany was
    // added unselected and gives no entry.
    ASSERT_EQ(defaults->GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        QString name, value;
        defaults->GetAt(i, name, value);
        EXPECT_EQ(name, i == 0 ? QStringLiteral("country") : QStringLiteral("agree"));
        EXPECT_EQ(value, QString());
    }
}

TEST_F(ElementTagUpdaterTest, WithoutAScriptWriterThePlaceholderIsEmpty)
{
    const QString page = QStringLiteral("<input name='city' value='x'>");
    CTextBox box;
    box.SetName(QStringLiteral("city"));
    box.SetDefaultValue(QStringLiteral("Paris"));
    box.SetValueAttribOffsets(19, 28);
    // Without a writer the attribute from 19 to 28 is still replaced: the old x goes, and the
    // default Paris does not take its place.
    EXPECT_EQ(UpdatePage(&box, page, nullptr), "<input name='city' value=\"\">");

    CFileUpdater files;
    CElementTagUpdater updater(&files, &m_parseInfo, nullptr);
    EXPECT_EQ(updater.GetValueString(QStringLiteral("city"), QString(), QStringLiteral("d")), QString());
}

} // namespace
