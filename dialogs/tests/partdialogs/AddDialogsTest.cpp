// The add dialogs of each element kind, driven as a user would: the common
// name part, each dialog's own checks and stored values, item lists, F1 and
// the sample links.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

#include "CheckboxGroup.h"
#include "DlgAddCheckBoxGroup.h"
#include "DlgAddFileBox.h"
#include "DlgAddGeneralButton.h"
#include "DlgAddHiddenField.h"
#include "DlgAddListBox.h"
#include "DlgAddMultiline.h"
#include "DlgAddRadioGroup.h"
#include "DlgAddSeparator.h"
#include "DlgAddSingleCheckBox.h"
#include "DlgAddSubHeading.h"
#include "DlgAddTextBlock.h"
#include "DlgAddTextBox.h"
#include "ErrorHandler.h"
#include "FileUpload.h"
#include "FormDataValidator.h"
#include "FormElementContainer.h"
#include "HiddenElement.h"
#include "ListElements.h"
#include "MultilineText.h"
#include "PartDialogsTestUtils.h"
#include "QletHyperLink.h"
#include "ScriptButton.h"
#include "SingleCheckBox.h"
#include "SpinEdit.h"
#include "SubHeading.h"
#include "TextBlock.h"
#include "TextBox.h"
#include "UIClassFactory.h"
#include "partdialogsids.h"
#include "testsettings.h"

namespace {
// A form with the text boxes Name and Email; handlers for a new element and
// for the element at an index.
struct SAddDlgFixture
{
    // Declared first because the validator takes the document and its container, and the handler
    // in turn takes the validator. Members are built in this order, so moving one would pass on an
    // object not yet constructed.
    CFormData document;
    CFormDataValidator validator{document.GetElementContainer(), &document};
    // Index -1 stands for an element that is not in the document yet. Elements that are already in
    // it get their handler from HandlerFor.
    CErrorHandler newHandler{&validator, -1};

    // These two names are taken in each test, which gives the duplicate-name checks something to
    // collide with.
    SAddDlgFixture()
    {
        PdAddElement(document, eTextBox, QStringLiteral("Name"));
        PdAddElement(document, eTextBox, QStringLiteral("Email"));
    }
    // The cast is unchecked, so T has to be the class that belongs to type. The document holds the
    // element, and callers just borrow the pointer.
    template <typename T> T* Add(EElementType type, const QString& name)
    {
        return static_cast<T*>(PdAddElement(document, type, name));
    }
    std::unique_ptr<CErrorHandler> HandlerFor(CFormElement* element)
    {
        // The index is read at the time of the call, so the element must have been added before.
        // It lets an element keep its own name: the checkbox group below is accepted as
        // "Interests" although that name is in the document.
        return std::make_unique<CErrorHandler>(&validator,
                                               document.GetElementContainer()->GetElementIndex(element));
    }
};
} // namespace

TEST(AddDialogs, AnEmptyNameIsRefusedUntilCorrectedAndTheTextBoxKeepsWhatTheDialogDoesNotShow)
{
    SAddDlgFixture f;
    auto* box = f.Add<CTextBox>(eTextBox, QStringLiteral("Phone"));
    // The size 17 has no field in this dialog. It is set to an unusual value so that a dialog
    // resetting it on OK would be noticed.
    box->SetTextBoxData(QStringLiteral("+49"), 17, 0);
    // Placement and tip are likewise carried through: they go in as right and 1 and must come out
    // the same, although the caption beside them is edited.
    box->SetCommonFormElementData(QStringLiteral("Phone"), QStringLiteral("Phone:"), ePlaceCaptionRight, 1);
    auto handler = f.HandlerFor(box);
    CDlgAddTextBox dialog(box, handler.get());
    // The callback plays the user while the dialog is open, and the dialog's result comes back
    // once the callback has closed it.
    const int result = PdDriveDialog(&dialog, [](QDialog* d) {
        EXPECT_EQ(d->focusWidget(), DlgControl(d, IDC_EDIT_NAME));
        PdRetype(d, IDC_EDIT_NAME, QString());
        DlgExpectRefusedOK(d, QStringLiteral("The name of the element should not be empty!"), IDC_EDIT_NAME);
        // The field is still empty after the refusal, so plain typing is enough to make the name
        // exactly "Mobile".
        QTest::keyClicks(DlgControl(d, IDC_EDIT_NAME), QStringLiteral("Mobile"));
        PdRetype(d, IDC_EDIT_CAPTION, QStringLiteral("Mobile:"));
        PdRetype(d, IDC_EDIT_VALUE, QStringLiteral("+44"));
        PdClick(d, IDC_CHECK_PASSWORD);
        PdClick(d, IDOK);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    QString name, caption, value;
    // The starting values here and below differ from the expected ones, so a getter that failed to
    // fill them in would be caught.
    EPlaceCaption placement = ePlaceCaptionAbove;
    int tip = 0, size = 0, password = 0;
    box->GetCommonFormElementData(name, caption, placement, tip);
    box->GetTextBoxData(value, size, password);
    EXPECT_EQ(QStringList({name, caption, value}), QStringList({"Mobile", "Mobile:", "+44"}));
    EXPECT_EQ(placement, ePlaceCaptionRight);
    EXPECT_EQ(tip, 1);
    EXPECT_EQ(size, 17);
    EXPECT_EQ(password, 1);
}

TEST(AddDialogs, TheNumbersOfTheMultilineAndFileBoxesAreCheckedInOrder)
{
    SAddDlgFixture f;
    auto* multi = f.Add<CMultilineTextElement>(eMultilineText, QStringLiteral("Comments"));
    // Stores 4 rows and 30 columns, both different from the 6 and 50 entered later, so the final
    // checks cannot pass on old values.
    multi->SetData(4, 30, QStringLiteral("a\nb"));
    auto handler = f.HandlerFor(multi);
    CDlgAddMultiline dialog(multi, handler.get());
    const int result = PdDriveDialog(&dialog, [](QDialog* d) {
        EXPECT_EQ(DlgControl<QPlainTextEdit>(d, IDC_EDIT_DEFAULT_TEXT)->toPlainText(), "a\nb");
        PdRetype(d, IDC_EDIT_ROWS, QStringLiteral("0"));
        // Both numbers are wrong at once, which makes the order visible: the rows message has to
        // come first and the columns message only after the rows are mended.
        PdRetype(d, IDC_EDIT_COLUMNS, QStringLiteral("0"));
        DlgExpectRefusedOK(d, QStringLiteral("The number of rows should be more than zero"), IDC_EDIT_ROWS);
        PdRetype(d, IDC_EDIT_ROWS, QStringLiteral("6"));
        DlgExpectRefusedOK(d, QStringLiteral("The number of columns should be more than 0"),
                           IDC_EDIT_COLUMNS);
        PdRetype(d, IDC_EDIT_COLUMNS, QStringLiteral("50"));
        PdClick(d, IDOK);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    int rows = 0, columns = 0;
    QString text;
    multi->GetData(rows, columns, text);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(columns, 50);

    auto* file = f.Add<CFileElement>(eFileUpload, QStringLiteral("Upload"));
    auto fileHandler = f.HandlerFor(file);
    CDlgAddFileBox fileDialog(file, fileHandler.get());
    PdDriveDialog(&fileDialog, [](QDialog* d) {
        // The spin field accepts a typed minus sign, so the dialog itself has to refuse a negative
        // size on OK.
        PdRetype(d, IDC_EDIT_SIZE, QStringLiteral("-3"));
        DlgExpectRefusedOK(d, QStringLiteral("The size should be greater than zero ...!"), IDC_EDIT_SIZE);
        // 1 is the smallest whole number that meets "greater than zero", so this tests the limit
        // itself.
        PdRetype(d, IDC_EDIT_SIZE, QStringLiteral("1"));
        PdClick(d, IDOK);
    });
    int size = 0;
    file->GetData(size);
    EXPECT_EQ(size, 1);
}

TEST(AddDialogs, TheArrowsKeepToTheRangeWhileTheTextTakesAnyWholeNumber)
{
    CSpinEdit spin;
    spin.SetRange(2, 2000);
    spin.show();
    // The expected texts fit one step followed by a clamp to 2..2000: 2000 + 1 falls back to 2000,
    // 0 + 1 is raised to 2, and 5000 - 1 comes down to 2000. Text that is not a number, such as
    // "x", lands on the lower limit.
    const struct
    {
        QString start;
        int key;
        QString after;
    } cases[] = {
        {"2000", Qt::Key_Up, "2000"}, {"2", Qt::Key_Down, "2"}, {"0", Qt::Key_Up, "2"},
        {"7", Qt::Key_Up, "8"},       {"x", Qt::Key_Up, "2"},   {"5000", Qt::Key_Down, "2000"},
    };
    for (const auto& c : cases) {
        // SetText takes values outside the range as they are, which is how the cases can start at
        // "0" or "5000".
        spin.SetText(c.start);
        QTest::keyClick(&spin, Qt::Key(c.key));
        EXPECT_EQ(spin.GetText(), c.after) << c.start.toStdString();
    }
    spin.SetText(QString());
    // The letter is dropped while typing and the minus sign is kept. The result, -15, lies far
    // below the lower limit of 2 and still stands, so a dialog that needs a limit has to check it
    // itself.
    QTest::keyClicks(&spin, QStringLiteral("-1a5"));
    EXPECT_EQ(spin.GetText(), "-15");
    EXPECT_EQ(spin.GetValue(), -15);
}

TEST(AddDialogs, TheListBoxOptionsFollowItsTypeAndAnEmptyListIsAccepted)
{
    SAddDlgFixture f;
    auto* list = f.Add<CListBoxElement>(eListBox, QStringLiteral("Colours"));
    // Starts as a multi-row list with multiple selection on and five visible rows, the one state
    // in which two marked items are allowed together.
    list->SetData(CListBoxElement::eListTypeMultiRow, 1, 5);
    list->AddItem(1, QStringLiteral("Red"), QStringLiteral("r"));
    list->AddItem(1, QStringLiteral("Green"), QStringLiteral("g"));
    auto handler = f.HandlerFor(list);
    CDlgAddListBox dialog(list, handler.get());
    PdDriveDialog(&dialog, [](QDialog* d) {
        auto* report = DlgControl<CReportCtrl>(d, IDC_LIST_LISTBOX_ITEMS);
        EXPECT_EQ(DlgReportRows(report), (QStringList{"[x] Red | r", "[x] Green | g"}));
        EXPECT_FALSE(DlgControl(d, IDC_BUTTON_LOAD_FROM_FILE)->isVisible());
        EXPECT_FALSE(DlgControl(d, IDC_LINK_LIST_FILE)->isVisible());
        // A drop-down list can have one marked item, so the switch also clears the marks after the
        // first: Red stays and Green loses its mark.
        PdClick(d, IDC_RADIO_DROPDOWN);
        for (int id : {IDC_EDIT_VISIBLE_ITEMS, IDC_CHECK_MULTISELECT, IDC_STATIC_VISIBLE_ITEMS})
            EXPECT_FALSE(DlgControl(d, id)->isEnabled()) << id;
        EXPECT_EQ(DlgReportRows(report), (QStringList{"[x] Red | r", "[ ] Green | g"}));
        // Switching back enables the fields again but does not restore the lost mark, so the next
        // step has to set Green by hand.
        PdClick(d, IDC_RADIO_LISTBOX);
        EXPECT_TRUE(DlgControl(d, IDC_EDIT_VISIBLE_ITEMS)->isEnabled());
        // Multiple selection is still ticked from before the switch, so this mark joins Red's
        // instead of replacing it.
        report->item(1, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(DlgReportRows(report), (QStringList{"[x] Red | r", "[x] Green | g"}));
        PdClick(d, IDC_CHECK_MULTISELECT); // off: one mark
        // With multiple selection off, a mark set on one row must leave the other rows unmarked.
        report->item(0, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(DlgReportRows(report), (QStringList{"[x] Red | r", "[ ] Green | g"}));
        // 1 is raised to 2 in the field as soon as it is entered, without waiting for OK. The 9
        // typed next needs no correction and is what gets stored.
        PdRetype(d, IDC_EDIT_VISIBLE_ITEMS, QStringLiteral("1"));
        EXPECT_EQ(DlgControl<CSpinEdit>(d, IDC_EDIT_VISIBLE_ITEMS)->GetText(), "2");
        PdRetype(d, IDC_EDIT_VISIBLE_ITEMS, QStringLiteral("9"));
        PdClick(d, IDOK);
    });
    // Each variable starts with a value other than the expected one, so GetData has to write all
    // three for the checks to pass.
    CListBoxElement::EListBoxType type = CListBoxElement::eListTypeDropDown;
    int multi = -1, visible = 0;
    list->GetData(type, multi, visible);
    EXPECT_EQ(type, CListBoxElement::eListTypeMultiRow);
    EXPECT_EQ(multi, 0);
    EXPECT_EQ(visible, 9);
    EXPECT_EQ(PdElementItems(list), (QStringList{"[x] Red | r", "[ ] Green | g"}));

    // Three Adds on an empty list, then OK: the values are the captions.
    auto* empty = f.Add<CListBoxElement>(eListBox, QStringLiteral("Sizes"));
    auto emptyHandler = f.HandlerFor(empty);
    CDlgAddListBox added(empty, emptyHandler.get());
    EXPECT_EQ(PdDriveDialog(
                  &added,
                  [](QDialog* d) {
                      auto* report = DlgControl<CReportCtrl>(d, IDC_LIST_LISTBOX_ITEMS);
                      // Each click adds a row with a numbered caption and an empty value. The
                      // values stay empty while the dialog is open and are filled from the
                      // captions on OK, so "Item 1 | " is stored as "Item 1 | Item 1".
                      for (int i = 0; i < 3; ++i)
                          PdClick(d, IDC_BUTTON_ADD);
                      EXPECT_EQ(DlgReportRows(report),
                                (QStringList{"[ ] Item 1 | ", "[ ] Item 2 | ", "[ ] Item 3 | "}));
                      BvnSaveWidgetPicture(d, QStringLiteral("partdialogs"), QStringLiteral("items"));
                      PdClick(d, IDOK);
                  },
                  QStringLiteral("empty")),
              QDialog::Accepted);
    EXPECT_EQ(PdElementItems(empty),
              (QStringList{"[ ] Item 1 | Item 1", "[ ] Item 2 | Item 2", "[ ] Item 3 | Item 3"}));

    auto* none = f.Add<CListBoxElement>(eListBox, QStringLiteral("Nothing"));
    auto noneHandler = f.HandlerFor(none);
    CDlgAddListBox noItems(none, noneHandler.get());
    // An empty list box passes OK, unlike the checkbox and radio groups in the next test, which
    // insist on at least one item.
    EXPECT_EQ(PdDriveDialog(
                  &noItems, [](QDialog* d) { PdClick(d, IDOK); }, QStringLiteral("none")),
              QDialog::Accepted);
}

TEST(AddDialogs, GroupsWithoutItemsAreRefusedAndThePlacementIsStored)
{
    SAddDlgFixture f;
    auto* checks = f.Add<CCheckboxGroup>(eCheckboxGroup, QStringLiteral("Interests"));
    // Side by side is shown as the row button. The test later picks the column button, so the
    // stored placement has to change.
    checks->SetPlacement(CGroupElement::ePlacementSideBySide);
    auto handler = f.HandlerFor(checks);
    CDlgAddCheckBoxGroup dialog(checks, handler.get());
    PdDriveDialog(&dialog, [](QDialog* d) {
        EXPECT_TRUE(DlgControl<QRadioButton>(d, IDC_RADIO_PLACE_ROW)->isChecked());
        DlgExpectRefusedOK(
            d,
            QStringLiteral("The checkbox group has no items! Press the Add button to add items to "
                           "the group."),
            IDC_BUTTON_ADD);
        // Two clicks make "Check 1" and "Check 2". The second row becomes the current one with its
        // caption open for editing, which the next lines depend on.
        PdClick(d, IDC_BUTTON_ADD);
        PdClick(d, IDC_BUTTON_ADD);
        auto* report = DlgControl<CReportCtrl>(d, IDC_LIST_CHECKBOXES);
        // A caption typed over a new row's gives the empty value its text.
        auto* editor = qobject_cast<QLineEdit*>(report->indexWidget(report->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Music"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets events queued by the Return key run before the rows are read.
        QCoreApplication::processEvents();
        // Only the edited row has its value filled at this point. "Check 1" keeps an empty value
        // until OK copies its caption.
        EXPECT_EQ(DlgReportRows(report), (QStringList{"[ ] Check 1 | ", "[ ] Music | Music"}));
        EXPECT_EQ(report->horizontalHeaderItem(0)->text(), "Checked");
        report->item(0, 0)->setCheckState(Qt::Checked);
        // Checkbox groups allow several marks, so marking the second row must not clear the first,
        // and both must reach the element.
        report->item(1, 0)->setCheckState(Qt::Checked);
        PdClick(d, IDC_RADIO_PLACE_COLUMN);
        PdClick(d, IDOK);
    });
    EXPECT_EQ(PdElementItems(checks), (QStringList{"[x] Check 1 | Check 1", "[x] Music | Music"}));
    EXPECT_EQ(checks->GetPlacement(), CGroupElement::ePlacementOnePerLine);

    auto* radios = f.Add<CRadioGroup>(eRadioGroup, QStringLiteral("Size"));
    auto radioHandler = f.HandlerFor(radios);
    CDlgAddRadioGroup radioDialog(radios, radioHandler.get());
    PdDriveDialog(&radioDialog, [](QDialog* d) {
        // No placement was set on this group, so the column button shows what a new radio group
        // starts with.
        EXPECT_TRUE(DlgControl<QRadioButton>(d, IDC_RADIO_PLACE_COLUMN)->isChecked());
        DlgExpectRefusedOK(
            d,
            QStringLiteral(
                "There are no radio buttons in the group! Click the 'Add' button to add radio buttons."),
            IDC_BUTTON_ADD);
        // One radio button is enough to pass, and it need not be marked: the stored item comes out
        // as "[ ] Radio 1".
        PdClick(d, IDC_BUTTON_ADD);
        PdClick(d, IDC_RADIO_PLACE_ROW);
        PdClick(d, IDOK);
    });
    EXPECT_EQ(PdElementItems(radios), QStringList{"[ ] Radio 1 | Radio 1"});
    EXPECT_EQ(radios->GetPlacement(), CGroupElement::ePlacementSideBySide);
}

// A refused name used to leave the items already rebuilt: nothing is stored
// before every check has passed.
TEST(AddDialogs, ARefusedNameLeavesTheGroupAsItWasAfterCancel)
{
    SAddDlgFixture f;
    auto* checks = f.Add<CCheckboxGroup>(eCheckboxGroup, QStringLiteral("Interests"));
    // The stored value "m" differs from the caption, so the last check would also notice a list
    // rebuilt from captions alone.
    checks->AddItem(1, QStringLiteral("Music"), QStringLiteral("m"));
    checks->SetPlacement(CGroupElement::ePlacementOnePerLine);
    auto handler = f.HandlerFor(checks);
    CDlgAddCheckBoxGroup dialog(checks, handler.get());
    const int result = PdDriveDialog(&dialog, [](QDialog* d) {
        // The items and the placement are changed before the name is refused, so storing either
        // one ahead of the name check would show up after Cancel.
        PdClick(d, IDC_BUTTON_ADD);
        PdClick(d, IDC_RADIO_PLACE_ROW);
        // "Email" belongs to one of the fixture's text boxes, so the name is a duplicate and not
        // merely malformed.
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Email"));
        DlgExpectRefusedOK(d, BvnLoadString(2268), IDC_EDIT_NAME);
        PdClick(d, IDCANCEL);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(checks->GetName(), "Interests");
    // The row added in the dialog must not appear here: it lived in the dialog's list and was
    // dropped with it.
    EXPECT_EQ(PdElementItems(checks), QStringList{"[x] Music | m"});
    EXPECT_EQ(checks->GetPlacement(), CGroupElement::ePlacementOnePerLine);
}

TEST(AddDialogs, ThePlainDialogsStoreTheirFieldsAndCheckNamesWhereTheyHaveOne)
{
    SAddDlgFixture f;
    auto* hidden = f.Add<CHiddenElement>(eHidden, QStringLiteral("Source"));
    auto hiddenHandler = f.HandlerFor(hidden);
    CDlgAddHiddenField hiddenDialog(hidden, hiddenHandler.get());
    PdDriveDialog(&hiddenDialog, [](QDialog* d) {
        // "Name" is taken by the fixture's first text box, so the first OK must be refused.
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Name"));
        PdRetype(d, IDC_EDIT_VALUE, QStringLiteral("web"));
        DlgExpectRefusedOK(d, BvnLoadString(2268), IDC_EDIT_NAME);
        // Only the name is typed again. The value "web" was entered before the refusal and has to
        // survive it to be stored.
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Origin"));
        PdClick(d, IDOK);
    });
    QString name, value;
    hidden->GetData(name, value);
    EXPECT_EQ(QStringList({name, value}), QStringList({"Origin", "web"}));

    // This button is not added to the document, so the test owns it and uses the handler with
    // index -1.
    std::unique_ptr<CGeneralButton> button(
        static_cast<CGeneralButton*>(PdNewElement(eGeneralButton, "Calc")));
    CDlgAddGeneralButton buttonDialog(button.get(), &f.newHandler);
    PdDriveDialog(&buttonDialog, [](QDialog* d) {
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("class"));
        PdRetype(d, IDC_EDIT_LABEL, QStringLiteral("Add up"));
        QTest::keyClicks(DlgControl(d, IDC_EDIT_SCRIPT), QStringLiteral("sum();"));
        // The answer has to be queued before OK is clicked, because the message appears during
        // that click and would otherwise find no reply waiting.
        BvnTestPrompts().QueueButton(IDOK);
        PdClick(d, IDOK);
        EXPECT_TRUE(DlgLastMessage().startsWith("'class' is a Reserved Word."));
        // The dialog is still open after the reserved word was refused, and the label and script
        // typed earlier are kept for the second OK.
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("AddUp"));
        PdClick(d, IDOK);
    });
    QString label, script;
    button->GetData(name, label, script);
    EXPECT_EQ(QStringList({name, label, script}), QStringList({"AddUp", "Add up", "sum();"}));

    CSubHeading heading;
    heading.SetData(QStringLiteral("About you"));
    // A subheading has no name field, so its dialog takes no error handler. The same holds for the
    // text block below.
    CDlgAddSubHeading headingDialog(&heading);
    PdDriveDialog(&headingDialog, [](QDialog* d) {
        PdRetype(d, IDC_EDIT_SUBHEADING, QStringLiteral("Your order"));
        // Cancel has to drop the typed text, so the heading still reads "About you" afterwards.
        PdClick(d, IDCANCEL);
    });
    QString text;
    heading.GetData(text);
    EXPECT_EQ(text, "About you");

    CTextBlock block;
    CDlgAddTextBlock blockDialog(&block);
    PdDriveDialog(&blockDialog, [](QDialog* d) {
        // The tags are expected back exactly as typed, which means the text block is neither
        // escaped nor stripped on the way.
        QTest::keyClicks(DlgControl(d, IDC_EDIT_TEXT), QStringLiteral("<b>Hi</b>"));
        PdClick(d, IDOK);
    });
    block.GetText(text);
    EXPECT_EQ(text, "<b>Hi</b>");

    CSingleCheckBox check;
    // The element is given a valid name here because the callback does not touch the name field,
    // and OK still checks it.
    check.SetCommonFormElementData(QStringLiteral("Agree"), QString(), ePlaceCaptionLeft, 0);
    CDlgAddSingleCheckBox checkDialog(&check, &f.newHandler);
    PdDriveDialog(&checkDialog, [](QDialog* d) {
        PdRetype(d, IDC_EDIT_VALUE, QStringLiteral("yes"));
        PdClick(d, IDC_CHECK_CHECKED);
        PdClick(d, IDOK);
    });
    // Starts at 0 so that the 1 expected below has to come from the element.
    int checked = 0;
    check.GetCheckBoxData(value, checked);
    EXPECT_EQ(value, "yes");
    EXPECT_EQ(checked, 1);
}

TEST(AddDialogs, TheSeparatorShowsItsTypeAndStoresTheChosenOne)
{
    // The first case presses OK without choosing, which shows that the type is kept. The other two
    // switch once in each direction.
    const struct
    {
        CSeperator::ESeperatorType start;
        int startRadio;
        int click; // 0: none
        CSeperator::ESeperatorType stored;
    } cases[] = {
        {CSeperator::eHorizontalRule, IDC_RADIO_LINE, 0, CSeperator::eHorizontalRule},
        {CSeperator::eBlankSpace, IDC_RADIO_BLANK, IDC_RADIO_LINE, CSeperator::eHorizontalRule},
        {CSeperator::eHorizontalRule, IDC_RADIO_LINE, IDC_RADIO_BLANK, CSeperator::eBlankSpace},
    };
    for (const auto& c : cases) {
        CSeperator separator;
        separator.SetType(c.start);
        CDlgAddSeparator dialog(&separator);
        // The callback may capture the loop variable by reference because PdDriveDialog returns
        // only after the dialog is closed, within the same pass.
        PdDriveDialog(&dialog, [&](QDialog* d) {
            EXPECT_TRUE(DlgControl<QRadioButton>(d, c.startRadio)->isChecked());
            if (c.click)
                PdClick(d, c.click);
            PdClick(d, IDOK);
        });
        EXPECT_EQ(separator.GetType(), c.stored);
    }
}

TEST(AddDialogs, F1OpensEachDialogsHelpPageAndTheSampleLinksLeadToTheSamplesFolder)
{
    PdSetHelpSite();
    // Set before the dialogs are made. Each sample link is expected to be this folder followed by
    // the page's file name, for example /opt/forms/samples/textbox.html.
    BvnSetAppSettingValue(QStringLiteral("SamplePagesFolder"), QStringLiteral("/opt/forms/samples"));
    SAddDlgFixture f;
    const struct
    {
        EElementType type;
        const char* page;
        int link; // 0: none
        const char* sample;
    } cases[] = {
        {eTextBox, "addtextbox.html", IDC_LINK_SAMPLE_TEXTBOX, "textbox.html"},
        {eSingleCheckBox, "AddSingleCheckbox.html", 0, nullptr},
        {eCheckboxGroup, "checkboxgroup.html", IDC_LINK_SAMPLE_CHECKBOXES, "checkboxes.html"},
        {eRadioGroup, "addradio.html", IDC_LINK_SAMPLE_RADIO, "radio-group.html"},
        {eListBox, "addlistbox.html", IDC_LINK_SAMPLE_LISTBOX, "listbox.html"},
        {eMultilineText, "add-multiline-box.html", IDC_LINK_SAMPLE_MULTILINE, "multiline.html"},
        {eFileUpload, "add-file-upload.html", IDC_LINK_SAMPLE_FILEBOX, "fileupload.html"},
        {eHidden, "add-hiddenfield.html", 0, nullptr},
        {eGeneralButton, "add-general-button.html", 0, nullptr},
    };
    for (const auto& c : cases) {
        // Adds the help page's name to failure messages, which would otherwise not say which of
        // the nine dialogs they concern.
        SCOPED_TRACE(c.page);
        std::unique_ptr<CFormElement> element(PdNewElement(c.type, QStringLiteral("Field")));
        // The factory picks the dialog from the element's kind. The dialog is declared after the
        // element, so it is destroyed first and does not outlive what it edits.
        std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(element.get(), &f.newHandler));
        ASSERT_NE(dialog, nullptr);
        // Clears what the previous dialog opened, so the count of one below belongs to this
        // dialog's F1 alone.
        BvnTestOpener().Reset();
        PdDriveDialog(dialog.get(), [&](QDialog* d) {
            // The key goes to the control that has the focus, as it would for a user, so help has
            // to work from inside a field and not only from the dialog itself.
            QTest::keyClick(d->focusWidget(), Qt::Key_F1);
            if (c.link) {
                EXPECT_EQ(DlgControl<CQletHyperLink>(d, c.link)->GetURL(),
                          QStringLiteral("/opt/forms/samples/") + c.sample);
            }
            // Cancel closes all nine dialogs alike. OK would be refused by the two groups, which
            // have no items here.
            PdClick(d, IDCANCEL);
        });
        // An assertion that ends the test is needed here, because the next line reads the first
        // record and must not do so on an empty list.
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records().front().url, QUrl(PdHelpAddress(QString::fromLatin1(c.page))));
        element->Destroy();
    }
}
