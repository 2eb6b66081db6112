// The field and value pickers on small forms: the field finder, the field
// drop-down menu, the field table and its generated text, and the two lists
// of values.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "ColorObjects.h"
#include "CommandEvent.h"
#include "CommonDialogIds.h"
#include "CommonDialogTestUtils.h"
#include "DlgFindField.h"
#include "WindowKeys.h"
#include "DlgInsertFieldTable2.h"
#include "DlgListOfValues.h"
#include "DlgListOfValuesEditable.h"
#include "ElementDropDown.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "StringArrayEx.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "testsettings.h"

namespace {
// Gives the texts in row order, so a comparison checks the sorting as well as the content.
QStringList PickItems(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// A form document whose elements are made by kind, named as given; with
// pages, each element goes on the page given (-1: none).
class CPickForm
{
public:
    // Remembers whether this form found no factory and so has to set it up and take it down. When
    // a test holds two forms, the second finds the factory of the first and leaves it alone. The
    // form that made it must therefore outlive the others, which the reverse destruction of local
    // variables ensures.
    CPickForm() : m_colors(CFormObjectMaker::m_pFactory == nullptr)
    {
        if (m_colors)
            CFormObjectMaker::InitWnd();
        m_form = std::make_unique<CFormData>();
    }
    ~CPickForm()
    {
        // The form data has to go while the factory still exists. Left to the member's own
        // destruction it would go after this body, and so after Destroy.
        m_form.reset();
        if (m_colors)
            CFormObjectMaker::Destroy();
    }

    // The same pointer goes into the element container and, if a page is given, onto that page.
    // The order of the calls is the order of the elements, which the menu and the field table
    // follow.
    CFormElement* Add(EElementType type, const QString& name, int page = -1)
    {
        CFormElement* element = CFormElementFactory().CreateFormElement(type);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and can't be used
        // in a function that returns one.
        EXPECT_NE(element, nullptr) << type;
        element->SetName(name);
        m_form->GetElementContainer()->AddElement(element);
        if (page >= 0) {
            CFormPageContainer* pages = m_form->GetPageContainer();
            // Fills up the pages until the index exists. With no pages and page 1 asked for, it
            // adds pages 0 and 1 and stops at a count of 2.
            while (pages->GetPageCount() <= page)
                pages->InsertPage(pages->GetPageCount(), new CFormPage);
            pages->GetPage(page)->AddElement(element);
        }
        return element;
    }
    // The page must exist already, so elements have to be added to it first.
    void SetPageTitle(int page, const QString& title)
    {
        m_form->GetPageContainer()->GetPage(page)->SetPageTitle(title);
    }

    CFormData* Form() { return m_form.get(); }
    CFormElementContainer* Elements() { return m_form->GetElementContainer(); }

private:
    bool m_colors;
    std::unique_ptr<CFormData> m_form;
};

// A form of fields and of elements that are no fields.
void PickAddMixedElements(CPickForm& form)
{
    // Four of the seven count as fields: the two text boxes, the multiline text and the submit
    // button. They are added out of alphabetical order so that a sorted list can be told from one
    // in form order.
    form.Add(eTextBox, "FirstName");
    form.Add(eTextBlock, "Intro");
    form.Add(eTextBox, "EMAIL_Address");
    form.Add(eImage, "Logo");
    form.Add(eHeading, "Title");
    form.Add(eMultilineText, "comments");
    form.Add(eSubmitButton, "Send");
}

// Forwards the menu's commands to the drop-down, as its owner does.
class CPickOwner : public QWidget
{
public:
    // Set after construction, because the drop-down needs its owner first. It must be set before a
    // command arrives, as customEvent uses it without a null check.
    CElementDropDown* dropDown = nullptr;
    QList<int> commands;

protected:
    void customEvent(QEvent* event) override
    {
        // The type is checked before the static_cast, which would accept any event.
        if (event->type() != CCommandEvent::kType)
            return;
        const int id = static_cast<CCommandEvent*>(event)->GetCommandId();
        commands.append(id);
        dropDown->HandleElementClick(unsigned(id));
    }
};

} // namespace

// Settings are cleared on both sides of a test, because the dialogs store things such as their
// window placement, which must not reach the next test.
class FieldPickersTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnResetSettings(); }
    void TearDown() override { BvnResetSettings(); }
};

TEST_F(FieldPickersTest, FindFieldListsOnlyFieldsAndFindsTheTextAnywhereInTheName)
{
    CPickForm form;
    PickAddMixedElements(form);
    CDlgFindField dialog(form.Elements());
    EXPECT_EQ(dialog.GetSelectedElement(), nullptr);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Find Field");
        // A screen reader names the search box and the list.
        EXPECT_EQ(BvnUnnamedControls(d), QStringList{});
        auto* list = DlgControl<QListWidget>(d, IDC_LIST_FIELDS);
        auto* search = DlgControl<CXEdit>(d, IDC_EDIT_FIND);
        // Sorted, letter case aside; text blocks, pictures and headings left out.
        EXPECT_EQ(PickItems(list), (QStringList{"comments", "EMAIL_Address", "FirstName", "Send"}));
        // Without a search text nothing is preselected, so OK has nothing to return and the dialog
        // stays.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        // OK without a choice stays open.
        DlgClick(d, IDOK);
        EXPECT_TRUE(d->isVisible());

        QTest::keyClicks(search, "zzz");
        EXPECT_EQ(list->count(), 0);
        DlgClick(d, IDOK);
        EXPECT_TRUE(d->isVisible());

        // The box is emptied first because keyClicks adds to the text already there. "mail" then
        // finds EMAIL_Address in the middle of the name and in the other letter case.
        search->clear();
        QTest::keyClicks(search, "mail");
        EXPECT_EQ(PickItems(list), QStringList{"EMAIL_Address"});
        // After typing, the first match is selected by itself, so OK can follow at once. Other
        // tests rely on this when they type a name and press OK.
        EXPECT_EQ(list->selectedItems().size(), 1);
        search->clear();
        QTest::keyClicks(search, "n");
        EXPECT_EQ(PickItems(list), (QStringList{"comments", "FirstName", "Send"}));
        EXPECT_EQ(list->currentRow(), 0);
        BvnSaveWidgetPicture(d, "widgetry");
        // Row 1 of the filtered list is FirstName, while its index in the form is 0. The checks
        // after DoModal thus show that the result is an index into the element container and not a
        // list row.
        list->setCurrentRow(1);
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedItemIdx(), form.Elements()->GetElementIndexByName("FirstName"));
    ASSERT_NE(dialog.GetSelectedElement(), nullptr);
    EXPECT_EQ(dialog.GetSelectedElement()->GetName(), "FirstName");
}

// A choice takes a round trip: DropDown shows the menu, the chosen id goes to the owner as a
// command event, and the owner passes it back to HandleElementClick, which writes the placeholder
// into the edit box. All this is done by the time DropDown returns.
TEST_F(FieldPickersTest, TheDropDownOffersTheFieldsAndMoreAndPutsThePlaceholderIntoTheEditBox)
{
    CPickForm form;
    PickAddMixedElements(form);
    CPickOwner owner;
    CElementDropDown dropDown(form.Elements(), &owner);
    owner.dropDown = &dropDown;
    EXPECT_EQ(dropDown.GetMoreCommand(), 3000);
    EXPECT_EQ(dropDown.GetFirstElementCommand(), 3001);
    // The start id is the one for "More ..." and the fields follow from the next, so 5000 makes
    // the four fields 5001 to 5004. It has to be set before the menu is built.
    dropDown.SetCmdIdStart(5000);
    auto* button = new QPushButton("...", &owner);
    button->setGeometry(200, 10, 30, 24);
    auto* edit = new QLineEdit(QStringLiteral("old text"), &owner);
    owner.resize(260, 50);
    owner.show();

    BvnTestPrompts().QueueCommand(5003);
    dropDown.DropDown(button, edit);
    // A reference into the recorder, so it is read to the end before the next DropDown adds
    // records.
    const SPromptRecord& menu = BvnTestPrompts().Last();
    ASSERT_EQ(menu.kind, EPromptKind::PopupMenu);
    QStringList offered;
    for (const SMenuRecordItem& item : menu.menuItems)
        offered.append(QStringLiteral("%1 %2").arg(item.commandId).arg(item.text));
    // The fields come in form order, not sorted as in the finder. "More ..." stands last although
    // it has the lowest id.
    EXPECT_EQ(offered, (QStringList{"5001 FirstName", "5002 EMAIL_Address", "5003 comments", "5004 Send",
                                    "5000 More ..."}));
    // The top right corner of the button, in screen coordinates.
    EXPECT_EQ(menu.screenPos, button->mapToGlobal(QPoint(button->width(), 0)));
    EXPECT_EQ(menu.owner, &owner);
    EXPECT_EQ(owner.commands, QList<int>{5003});
    // The placeholder replaces the whole former text of the box instead of being inserted into it.
    EXPECT_EQ(edit->text(), "%comments%");

    // "More ..." picks through the field finder.
    BvnTestPrompts().QueueCommand(5000);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        QTest::keyClicks(DlgControl(d, IDC_EDIT_FIND), "email");
        DlgClick(d, IDOK);
    });
    dropDown.DropDown(button, edit);
    EXPECT_EQ(edit->text(), "%EMAIL_Address%");

    // Ids beyond the entries, or below them, do nothing.
    for (unsigned id : {5005u, 4999u, 0u})
        dropDown.HandleElementClick(id);
    // The ids tried are the direct neighbours of the range 5000 to 5004, and 0. The text left by
    // the previous choice shows that none of them wrote anything.
    EXPECT_EQ(edit->text(), "%EMAIL_Address%");
}

// "phone" is on no page but follows "name", so its row stands under Page 1. The text block gets no
// row.
TEST_F(FieldPickersTest, TheTableTextHeadsEachPageAndLeavesAnElementOnNoPageUnderThePageBefore)
{
    CPickForm paged;
    paged.Add(eTextBox, "name", 0);
    paged.Add(eTextBox, "phone"); // on no page
    paged.Add(eTextBlock, "note", 1);
    paged.Add(eTextBox, "email", 1);
    // The dialog is never shown: the text can be generated from the form alone. A row is the name,
    // a tab, a bar and the name between percent signs, ended by LF.
    EXPECT_EQ(CDlgInsertFieldTable2(paged.Form(), false, QString()).GenerateFieldsMx(),
              "---Page 1\n\nname\t| %name%\nphone\t| %phone%\n\n---Page 2\n\nemail\t| %email%\n");

    // A form without pages; the stored special fields and the extra text.
    CPickForm single;
    single.Add(eTextBox, "name");
    // A hidden field gets no row in the table, as the expected text below shows.
    single.Add(eHidden, "secret");
    single.Add(eTextBox, "email");
    // With no pages there are no page headings. Passing true and a text lets the table go on with
    // the More Info rows and then the text, set off by an empty line; with false and an empty
    // string, as above, it ends after the last field.
    EXPECT_EQ(CDlgInsertFieldTable2(single.Form(), true, QStringLiteral("Thank you.")).GenerateFieldsMx(),
              "name\t| %name%\nemail\t| %email%\n"
              "\n----More Info:\n\n"
              "FormSubmissionTime\t| %_bvn_form_submision_time_%\n"
              "VisitorsIP\t| %_bvn_visitor_ip_%\n"
              "UniqueID\t| %_bvn_unique_id_%\n"
              "\nThank you.\n");
}

TEST_F(FieldPickersTest, TheFieldTableDialogRegeneratesWithTitlesInsertsFieldsAndGivesTheChoice)
{
    CPickForm form;
    form.Add(eTextBox, "name", 0);
    form.Add(eTextBox, "email", 1);
    // The titles come after the fields because Add is what creates the pages.
    form.SetPageTitle(0, "Contact");
    form.SetPageTitle(1, "Reply");
    CDlgInsertFieldTable2 dialog(form.Form(), false, QString());
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Field Table");
        auto* table = DlgControl<CXMultiLineEdit>(d, IDC_EDIT_FIELDTABLE);
        EXPECT_TRUE(DlgControl<QRadioButton>(d, IDC_RADIO_FORMATTED)->isChecked());
        EXPECT_TRUE(DlgControl<QCheckBox>(d, IDC_CHECK_PAGENUMBERS)->isChecked());
        EXPECT_FALSE(DlgControl<QCheckBox>(d, IDC_CHECK_PAGETITLES)->isChecked());
        // The edit box gives its text with CR LF, whereas the generated text and the template
        // returned at the end use LF.
        EXPECT_EQ(table->GetWindowText(),
                  "---Page 1\r\n\r\nname\t| %name%\r\n\r\n---Page 2\r\n\r\nemail\t| %email%\r\n");
        EXPECT_EQ(DlgControl<QLabel>(d, IDC_STATIC_SYNTAX)->text(), "<b>The Simple Syntax:</b>");

        // The check boxes count only when Regenerate is pressed.
        DlgClick(d, IDC_CHECK_PAGETITLES);
        // Ticking the box has changed nothing yet.
        EXPECT_TRUE(table->GetWindowText().startsWith("---Page 1\r\n"));
        DlgClick(d, IDC_BUTTON_REGENERATE);
        EXPECT_TRUE(table->GetWindowText().startsWith("---Page 1:Contact\r\n"));
        DlgClick(d, IDC_CHECK_PAGENUMBERS);
        DlgClick(d, IDC_BUTTON_REGENERATE);
        // Number and title are joined as "Page 1:Contact"; with the number switched off the title
        // stands alone, without the colon.
        EXPECT_EQ(table->GetWindowText(),
                  "---Contact\r\n\r\nname\t| %name%\r\n\r\n---Reply\r\n\r\nemail\t| %email%\r\n");

        // Insert Field puts the chosen field's placeholder at the cursor.
        QTextCursor cursor = table->textCursor();
        // Moved to the end so that the insertion can be told by the end of the text.
        cursor.movePosition(QTextCursor::End);
        table->setTextCursor(cursor);
        // Queued before the click, because the click opens the finder and doesn't return until it
        // is closed. "name" matches one field here, which is selected by itself.
        BvnTestPrompts().QueueDialog([](QDialog* finder) {
            QTest::keyClicks(DlgControl(finder, IDC_EDIT_FIND), "name");
            DlgClick(finder, IDOK);
        });
        DlgClick(d, IDC_BUTTON_ADD);
        EXPECT_TRUE(table->GetWindowText().endsWith("email\t| %email%\r\n%name%"));
        BvnSaveWidgetPicture(d, "widgetry");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsAutoNonBlankField());
    // The template is the text as it stands in the box, with the inserted placeholder, and not a
    // newly generated one.
    EXPECT_EQ(dialog.GetFieldTemplate(),
              "---Contact\n\nname\t| %name%\n\n---Reply\n\nemail\t| %email%\n%name%");
    QString placement;
    // Closing the dialog has stored its window placement under this key.
    CQletConfigControl().GetUserSettingValue(CDlgInsertFieldTable2::kPlacementKey, placement);
    EXPECT_TRUE(placement.startsWith("left="));
}

// Choosing the automatic table switches off the text and what belongs to it. The page switches are
// hidden from the start, since the form has no pages to number or title.
TEST_F(FieldPickersTest, TheAutomaticTableDisablesTheTextAndAFormWithoutPagesHasNoPageSwitches)
{
    CPickForm form;
    form.Add(eTextBox, "name");
    CDlgInsertFieldTable2 dialog(form.Form(), false, QString());
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        for (int id : {IDC_CHECK_PAGENUMBERS, IDC_CHECK_PAGETITLES, IDC_BUTTON_REGENERATE})
            EXPECT_FALSE(DlgControl(d, id)->isVisible()) << id;
        EXPECT_EQ(DlgControl<CXMultiLineEdit>(d, IDC_EDIT_FIELDTABLE)->GetWindowText(), "name\t| %name%\r\n");
        DlgClick(d, IDC_RADIO_AUTOTABLE);
        for (int id : {IDC_EDIT_FIELDTABLE, IDC_BUTTON_ADD, IDC_STATIC_SYNTAX, IDC_STATIC_SAMPLE})
            EXPECT_FALSE(DlgControl(d, id)->isEnabled()) << id;
        DlgClick(d, IDOK);
    });
    dialog.DoModal();
    EXPECT_TRUE(dialog.IsAutoNonBlankField());
    // One placeholder stands for the whole table, and the text left in the disabled box is not
    // returned.
    EXPECT_EQ(dialog.GetFieldTemplate(), "%_bvn_non_blank_field_table_%");
}

TEST_F(FieldPickersTest, TheListOfValuesWantsAPick)
{
    CStringArrayEx values{"One", "Two", "Three"};
    CDlgListOfValues dialog(QStringLiteral("Select the table"), &values);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Select the table");
        auto* list = DlgControl<QListWidget>(d, IDC_LIST_VALUES);
        EXPECT_EQ(PickItems(list), (QStringList{"One", "Two", "Three"}));
        // The answer for the message box must be waiting before OK is clicked, since a click
        // without a choice brings the message up at once.
        BvnTestPrompts().QueueButton(IDOK);
        DlgClick(d, IDOK);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(DlgLastMessage(), "Please select a value from the list");
        list->setCurrentRow(1);
        BvnSaveWidgetPicture(d, "widgetry");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedItem(), "Two");
}

TEST_F(FieldPickersTest, TheEditableListKeepsAnEmptiedRowAndCancelLeavesTheValues)
{
    const auto edit = [](QDialog* d) {
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_VALUES);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Extension");
        EXPECT_EQ(list->columnWidth(0), 230);
        EXPECT_EQ(DlgControl<QLabel>(d, IDC_STATIC_LISTDESCR)->text(), "Files that can be uploaded.");
        // Add starts the edit of a new row holding the sample.
        DlgClick(d, IDC_BUTTON_ADD);
        // Three values and the new row. The count holds in the second run too, because the
        // cancelled run left the values alone.
        ASSERT_EQ(list->GetItemCount(), 4);
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), ".ext");
        // Selects the sample text so that typing replaces it instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "  .png  ");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the edit ends after the key
        // The cell keeps the spaces as typed; they are trimmed when the dialog is closed with OK.
        EXPECT_EQ(list->GetItemText(3, 0), "  .png  ");
        // The first row emptied, the second removed.
        ASSERT_TRUE(list->StartEdit(0, 0));
        // Fetched anew, because the editor of the previous cell ended with its edit.
        editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        list->EndEdit();
        EXPECT_EQ(list->GetItemText(0, 0), "");
        list->SelectItem(1);
        DlgClick(d, IDC_BUTTON_REMOVE);
    };

    CStringArrayEx values{".gif", ".jpg", ".bmp"};
    // The dialog works on the caller's array: it is read to fill the list and written back on OK,
    // so the array must outlive the dialog.
    CDlgListOfValuesEditable cancelled(values);
    cancelled.SetTitle(QStringLiteral("Allowed Files"));
    cancelled.SetDescr(QStringLiteral("Files that can be uploaded."));
    cancelled.SetListHeader(QStringLiteral("Extension"));
    cancelled.SetSampleRow(QStringLiteral(".ext"));
    BvnTestPrompts().QueueDialog([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Allowed Files");
        EXPECT_EQ(DlgControl<QPushButton>(d, IDOK)->text(), "Close");
        edit(d);
        d->reject();
    });
    cancelled.DoModal();
    EXPECT_EQ(values, (CStringArrayEx{".gif", ".jpg", ".bmp"}));

    CDlgListOfValuesEditable closed(values);
    closed.SetDescr(QStringLiteral("Files that can be uploaded."));
    closed.SetListHeader(QStringLiteral("Extension"));
    closed.SetSampleRow(QStringLiteral(".ext"));
    BvnTestPrompts().QueueDialog([&](QDialog* d) {
        // No title was set on this dialog, so it shows its default one.
        EXPECT_EQ(d->windowTitle(), "List");
        edit(d);
        BvnSaveWidgetPicture(d, "widgetry");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(closed.DoModal(), QDialog::Accepted);
    // The emptied row survives as an empty value in first place, and .png has lost the spaces
    // around it.
    EXPECT_EQ(values, (CStringArrayEx{"", ".bmp", ".png"}));
}
