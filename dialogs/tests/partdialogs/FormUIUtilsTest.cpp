// The form helpers of the dialogs and wizard pages: field lists, template
// fields put into edit boxes, selected rows, page choosers and sample links.
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormUIUtils.h"
#include "PartDialogsTestUtils.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "XEdit.h"
#include "testsettings.h"

namespace {
// Lists every field but the one named skipped; special fields as asked.
class CUtilsTestFilter : public CFieldsFilterInterface
{
public:
    // An instance holds both answers from the start, so one filter can serve several calls.
    CUtilsTestFilter(QString skipped, bool specials) : m_skipped(std::move(skipped)), m_specials(specials) {}
    // The comparison becomes 1 for a field to list and 0 for one to leave out.
    int IncludeField(QComboBox*, CFormElement* element) override { return element->GetName() != m_skipped; }
    int IncludeSpecialFields() override { return m_specials; }

private:
    QString m_skipped;
    bool m_specials;
};

// Writes a row as its text and its item data, as in "Email=3". The data is the element's place in
// the container, so the checks cover the number behind a row as well as its text.
QStringList UtilsComboRows(const QComboBox& combo)
{
    QStringList rows;
    for (int i = 0; i < combo.count(); ++i)
        rows.append(QStringLiteral("%1=%2").arg(combo.itemText(i)).arg(combo.itemData(i).toInt()));
    return rows;
}
} // namespace

TEST(FormUIUtils, FieldListsSkipTheExcludedIndexAndPutSpecialFieldsLast)
{
    CFormData document;
    document.GetElementContainer()->Destroy();                      // no special fields first
    // The special field is put first on purpose: it must come last in the lists and still carry
    // place 0.
    PdAddElement(document, eVisitorIP, QString());                  // 0
    PdAddElement(document, eTextBox, QStringLiteral("Name"));       // 1
    PdAddElement(document, eSubHeading, QStringLiteral("Head"));    // 2: no field
    PdAddElement(document, eTextBox, QStringLiteral("Email"));      // 3
    PdAddElement(document, eMultilineText, QStringLiteral("Note")); // 4
    CFormElementContainer* container = document.GetElementContainer();
    // Refuses special fields even when the caller asks for them, so a special field needs the
    // consent of both.
    CUtilsTestFilter noNote(QStringLiteral("Note"), false);
    CUtilsTestFilter withSpecials(QString(), true);
    // The excluded number is a place in the container, not a row, and -1 excludes nothing.
    // Excluding 3 drops Email, and excluding 0 drops the special field. The sub heading at place 2
    // is in none of the expected lists.
    const struct
    {
        const char* name;
        CFieldsFilterInterface* filter;
        bool specials;
        int exclude;
        QStringList rows;
    } cases[] = {
        {"all but 3", nullptr, false, 3, {"Name=1", "Note=4"}},
        {"specials last", nullptr, true, -1, {"Name=1", "Email=3", "Note=4", "VisitorsIP=0"}},
        {"special excluded", nullptr, true, 0, {"Name=1", "Email=3", "Note=4"}},
        {"filter refuses specials", &noNote, true, -1, {"Name=1", "Email=3"}},
        {"filter allows specials", &withSpecials, true, 1, {"Email=3", "Note=4", "VisitorsIP=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        EXPECT_TRUE(CFormUIUtils::AddFieldstoList(container, &combo, c.filter, c.specials, c.exclude, true));
        EXPECT_EQ(UtilsComboRows(combo), c.rows);
        // The first listed field is the current one, so the user starts with a valid choice.
        EXPECT_EQ(combo.currentIndex(), 0);
    }
    // A row that was there before stays in front: one old row and the three fields Name, Email and
    // Note make four.
    QComboBox kept;
    kept.addItem(QStringLiteral("(none)"), -1);
    CFormUIUtils::AddFieldstoList(container, &kept, nullptr, false, -1, false);
    EXPECT_EQ(UtilsComboRows(kept).front(), "(none)=-1");
    EXPECT_EQ(kept.count(), 4);

    // A new document has nothing but special fields, and they are not asked for here. The result
    // is false when no field could be listed.
    CFormData empty;
    QComboBox none;
    EXPECT_FALSE(CFormUIUtils::AddFieldstoList(empty.GetElementContainer(), &none, nullptr, false, -1, true));
}

TEST(FormUIUtils, TheChosenFieldIsInsertedAsATemplateFieldUndoably)
{
    CFormData document;
    CFormElement* email = PdAddElement(document, eTextBox, QStringLiteral("Email"));
    CFormElementContainer* container = document.GetElementContainer();
    QComboBox combo;
    QString field = QStringLiteral("unchanged");
    // With no row to choose from, the answer is -2 and the text passed in is left as it was.
    // Callers must test the number before they use the text.
    EXPECT_EQ(CFormUIUtils::GetInsertField(&combo, container, field), -2);
    EXPECT_EQ(field, "unchanged");

    CFormUIUtils::AddFieldstoList(container, &combo, nullptr, false, -1, true);
    CXEdit edit;
    edit.setText(QStringLiteral("Dear XX,"));
    // Starts at character 5 and covers two, which is the "XX" in "Dear XX,".
    edit.setSelection(5, 2);
    // Besides changing the edit box, the call returns the place of the chosen element in the
    // container.
    EXPECT_EQ(CFormUIUtils::InsertFieldInEditBox(&combo, container, &edit),
              container->GetElementIndex(email));
    // The field replaces the selection. It is written with the internal name between percent
    // signs, not with the name shown in the combo box.
    EXPECT_EQ(edit.text(), QStringLiteral("Dear %") + email->GetInternalName() + QStringLiteral("%,"));
    // A single undo has to bring "XX" back, so the removal and the insertion must count as one
    // edit.
    edit.undo();
    EXPECT_EQ(edit.text(), "Dear XX,");
    // The combo box still has rows, but none is current; this counts as no choice, just like an
    // empty box.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(CFormUIUtils::InsertFieldInEditBox(&combo, container, &edit), -2);
    EXPECT_EQ(edit.text(), "Dear XX,");
}

TEST(FormUIUtils, SelectedRowsAreAppendedInOrderAndItemsShownOrHiddenById)
{
    QTreeWidget list;
    for (int i = 0; i < 5; ++i)
        list.addTopLevelItem(new QTreeWidgetItem({QString::number(i)}));
    // Must come before the selecting: in the default single mode, selecting row 1 would take the
    // selection away from row 3.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.topLevelItem(3)->setSelected(true);
    list.topLevelItem(1)->setSelected(true);
    // The 9 is there to show that rows are added behind what the list already holds. Row 3 was
    // selected first, yet 1 comes before it.
    QList<int> rows{9};
    CFormUIUtils::GetCurrentSelectionArray(&list, rows);
    EXPECT_EQ(rows, (QList<int>{9, 1, 3}));

    QWidget dialog;
    auto* child = new QWidget(&dialog);
    // Dialog items are found by object name, which is the id written as a decimal number.
    child->setObjectName(QStringLiteral("1277"));
    // A child of a hidden window is not visible whatever its own state, so the window has to be
    // shown before the checks mean anything.
    dialog.show();
    CFormUIUtils::ShowDlgItem(&dialog, 1277, false);
    EXPECT_FALSE(child->isVisible());
    CFormUIUtils::ShowDlgItem(&dialog, 1277, true);
    EXPECT_TRUE(child->isVisible());
    // An unknown id and a null dialog must both be passed over; the test needs nothing more than
    // that the calls return.
    CFormUIUtils::ShowDlgItem(&dialog, 4711, false); // no such item
    CFormUIUtils::ShowDlgItem(nullptr, 1277, false);
}

TEST(FormUIUtils, PagesAreChosenFromTheLastFolderAndSampleLinksNeedTheSamplesFolder)
{
    const struct
    {
        bool htmlOnly;
        QStringList filters;
    } cases[] = {
        {true, {"HTML Pages (*.htm *.html)", "All Files (*)"}},
        {false,
         {"HTML files (*.htm *.html)", "PHP files (*.php *.phtml)", "ASP files (*.asp)", "All Files (*)"}},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because the successful choice at the end of a case replaces
        // the folder.
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("LastHTMLFileFolder"),
                                                  QStringLiteral("/srv/www/"));
        QString path = QStringLiteral("kept");
        BvnTestPrompts().QueueCancel();
        EXPECT_FALSE(CFormUIUtils::BrowseForHTMLPage(path, c.htmlOnly));
        // Cancelling returns false and leaves the caller's path untouched.
        EXPECT_EQ(path, "kept");
        EXPECT_EQ(BvnTestPrompts().Last().fileChooser.startFolder, "/srv/www/");
        EXPECT_EQ(BvnTestPrompts().Last().fileChooser.filters, c.filters);
        BvnTestPrompts().QueuePath(QStringLiteral("/home/me/site/thanks.html"));
        EXPECT_TRUE(CFormUIUtils::BrowseForHTMLPage(path, c.htmlOnly));
        EXPECT_EQ(path, "/home/me/site/thanks.html");
        QString folder;
        CQletConfigControl().GetUserSettingValue(QStringLiteral("LastHTMLFileFolder"), folder);
        // The folder of the chosen file is remembered with its closing slash, ready to be the next
        // start folder.
        EXPECT_EQ(folder, "/home/me/site/");
    }

    CQletHyperLink link(QStringLiteral("See samples"));
    link.SetURL(QStringLiteral("before"));
    BvnRemoveAppSettingValue(QStringLiteral("SamplePagesFolder"));
    // Without the setting the call reports false and the link keeps the address it had.
    EXPECT_FALSE(CFormUIUtils::SetSamplePageURL(&link, QStringLiteral("\\checkboxes.html")));
    EXPECT_EQ(link.GetURL(), "before");
    BvnSetAppSettingValue(QStringLiteral("SamplePagesFolder"), QStringLiteral("/usr/share/samples/"));
    EXPECT_TRUE(CFormUIUtils::SetSamplePageURL(&link, QStringLiteral("\\checkboxes.html")));
    // The folder ends in a slash and the page name starts with a backslash; the joined address has
    // a single slash between them.
    EXPECT_EQ(link.GetURL(), "/usr/share/samples/checkboxes.html");
    EXPECT_EQ(link.toolTip(), "/usr/share/samples/checkboxes.html");
}

TEST(FormUIUtils, TheBuildTreeSettingsLeadToTheItemListsAndASamplePageForEachLink)
{
    // The path is a literal fixed at build time, so the test reads the settings of the build it
    // belongs to.
    QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Parsing does not stop on bad text; it yields an empty object, and the trouble shows in the
    // checks below.
    const QJsonObject values =
        QJsonDocument::fromJson(settings.readAll()).object().value("values").toObject();
    const QDir lists(values.value("PredefinedListsFolder").toString());
    EXPECT_FALSE(lists.entryList({"*.txt"}).isEmpty()) << lists.path().toStdString();
    const QDir samples(values.value("SamplePagesFolder").toString());
    for (const char* page : {"textbox.html", "checkboxes.html", "radio-group.html", "listbox.html",
                             "multiline.html", "fileupload.html"})
        EXPECT_TRUE(samples.exists(QString::fromLatin1(page))) << page;
}
