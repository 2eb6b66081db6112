// The element list step in a project's wizard: the rows of the form's
// elements without its special fields, adding through the add dialogs, the
// drop-down menus and the quick sets, the edit buttons, keys and pop-up menu,
// the submit question with its answer kept in the project file, and where
// the special fields go back to.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "IconTable.h"
#include "PageEditElements.h"
#include "ProjectTestWizard.h"
#include "QuickSets.h"
#include "RecordingPrompts.h"
#include "SpecialFields.h"
#include "WidgetPictures.h"
#include "partdialogsids.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
using CListPage = CPageEditElements;
constexpr int kListStep = CQuilletPageContainer::kEditElementsIndex;
// The order is the order of the digits in EditButtonsEnabled: the first digit stands for Modify,
// the last for Duplicate. A button added here lengthens the strings such as "11111" that the tests
// compare with.
constexpr int kEditButtons[] = {CListPage::IDC_BUTTON_MODIFY, CListPage::IDC_BUTTON_REMOVE,
                                CListPage::IDC_BUTTON_MOVE_UP, CListPage::IDC_BUTTON_MOVE_DOWN,
                                CListPage::IDC_BUTTON_DUPLICATE};
// The name edits of the add dialogs: the common one and the button dialog's.
constexpr int kNameEdits[] = {1271, 1210};

// Controls carry their numeric id in decimal as object name, and findChild looks through nested
// children too. A control that is missing, or is not a T, is recorded as a failure without ending
// the test, and null comes back. Callers that use the result at once therefore depend on the id
// being present.
template <class T = QWidget> T* ListPageControl(QWidget* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// An element of type named name appended to the document; "~ip" and "~time"
// append those special fields.
void AppendElement(CFormData& data, const QString& name, EElementType type = eTextBox)
{
    // Holds the element until the container has it. The two special fields keep the names their
    // classes give them, which the tests see as "VisitorsIP" and "FormSubmissionTime", and type is
    // ignored for them.
    std::unique_ptr<CFormElement> element;
    if (name == "~ip")
        element.reset(new CVisitorIP);
    else if (name == "~time")
        element.reset(new CFormSubmissionTime);
    else {
        element.reset(CFormElementFactory().CreateFormElement(type));
        element->SetName(name);
    }
    // The container gets the raw pointer first and the unique_ptr lets go afterwards. Without the
    // release the element would be deleted at the end of this function while the container still
    // points to it.
    data.GetElementContainer()->AddElement(element.get());
    element.release();
}

// Reads the document and not the list control, so comparing the result with Rows() shows whether
// the two agree. Special fields appear here whenever they are in the document, although they have
// no row.
QStringList DocumentNames(CFormData& data)
{
    QStringList names;
    CFormElementContainer* elements = data.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i)
        names.append(elements->GetElementAt(i)->GetName());
    return names;
}

// Closes an add or property dialog as a user does: the name typed (when
// given), the button clickFirst clicked (when given), then OK.
std::function<void(QDialog*)> NameAndOK(const QString& name, const QString& title = QString(),
                                        int clickFirst = 0)
{
    // The values are captured by copy because the function runs later, when the dialog opens, and
    // by then the arguments of NameAndOK are gone.
    return [name, title, clickFirst](QDialog* dialog) {
        if (!title.isEmpty()) {
            EXPECT_EQ(dialog->windowTitle(), title);
        }
        // An empty name leaves the edit as it stands. That serves a separator, which has no name
        // to type, and a dialog that is to be confirmed unchanged.
        if (!name.isEmpty()) {
            QLineEdit* edit = nullptr;
            // The ids are tried in turn and the first edit found is kept, so a dialog having the
            // common name edit does not get as far as the second id.
            for (int id : kNameEdits) {
                if (!edit)
                    edit = dialog->findChild<QLineEdit*>(QString::number(id));
            }
            // A missing edit is reported but does not end the function, so the dialog still gets
            // its OK click below and closes.
            EXPECT_NE(edit, nullptr) << dialog->windowTitle().toStdString();
            if (edit) {
                // Typing replaces the selected text. Without this, modifying the element "a" with
                // the name "first" would mix the old name into the new one.
                edit->selectAll();
                QTest::keyClicks(edit, name);
            }
        }
        // This click has to come before OK, which ends the dialog: for a group or a list it adds
        // the item that the element needs.
        if (clickFirst)
            QTest::mouseClick(ListPageControl(dialog, clickFirst), Qt::LeftButton);
        QTest::mouseClick(ListPageControl(dialog, IDOK), Qt::LeftButton);
    };
}

// A form edited as a list in a project's wizard.
class EditElementsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Data().SetFormName("contact");
        // A form drawn on the canvas disables the list step, as the table of kinds in the first
        // test shows, so visual editing is switched off before a test enters the step.
        Data().SetVisualEdit(0);
    }
    // Googletest calls this also after a failed ASSERT has ended the test body early, so the reset
    // does not depend on how the test went.
    void TearDown() override { BvnResetSettings(); }

    CFormData& Data() { return m_wizard.Data(); }

    // The document holds only the named elements, in order.
    void SetElements(const QStringList& names)
    {
        // AppendElement adds at the end, so the container is emptied first; otherwise the given
        // names would follow whatever the form already held.
        Data().GetElementContainer()->Destroy();
        // A name that starts with "send" makes a submit button, another one a text box; "~ip" and
        // "~time" ignore the type. A test that leaves out "send" thus gets a form for which the
        // page asks its submit question.
        for (const QString& name : names)
            AppendElement(Data(), name, name.startsWith("send") ? eSubmitButton : eTextBox);
    }

    // Also points m_list to the list of the entered wizard, so Rows() and Select() work on the
    // wizard entered last. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value; callers test the result with ASSERT_NE before using it.
    CListPage* Enter(CProjectTestWizard& wizard)
    {
        EXPECT_TRUE(wizard.MoveTo(kListStep));
        auto* page = wizard.Page<CListPage>(kListStep);
        EXPECT_NE(page, nullptr);
        if (page)
            m_list = ListPageControl<QTreeWidget>(page, CListPage::IDC_LIST_ELEMENTS);
        return page;
    }
    CListPage* Enter() { return Enter(m_wizard); }

    // Needs an earlier Enter(), since m_list is null until then. The rows come in display order,
    // which is the order the row numbers of Select() refer to.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            rows.append(m_list->topLevelItem(i)->text(0));
        return rows;
    }
    void Select(const QList<int>& rows)
    {
        // setSelected adds to what is selected in a list with extended selection, so the old
        // selection has to go first. Row numbers start at 0 and must exist, because topLevelItem
        // gives null beyond the end.
        m_list->clearSelection();
        for (int row : rows)
            m_list->topLevelItem(row)->setSelected(true);
        m_list->setFocus();
    }
    void Click(QWidget* page, unsigned id) { QTest::mouseClick(ListPageControl(page, id), Qt::LeftButton); }
    void ClickWizard(CWizsheetUIInterface::EButtonType button) { ClickWizard(m_wizard, button); }
    // Takes the wizard as an argument so that a test can also press the buttons of a second
    // wizard, such as one opened from a saved project.
    static void ClickWizard(CProjectTestWizard& wizard, CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(wizard.Host().GetButton(button), Qt::LeftButton);
    }
    // Whether the five edit buttons are enabled, as "11111".
    QString EditButtonsEnabled(QWidget* page)
    {
        QString enabled;
        for (unsigned id : kEditButtons)
            enabled += ListPageControl(page, id)->isEnabled() ? '1' : '0';
        return enabled;
    }
    QString LastMessage() const
    {
        const auto& records = BvnTestPrompts().Records();
        for (auto it = records.crbegin(); it != records.crend(); ++it)
            if (it->kind == EPromptKind::MessageBox)
                return it->messageBox.text;
        return "<none>";
    }

    CProjectTestWizard m_wizard;
    // Not owned: it belongs to the page of the wizard entered last. After a test's own wizard has
    // gone, another Enter() is needed before Rows() or Select().
    QTreeWidget* m_list = nullptr;
};

// Compared character by character, including the space before the line breaks, by the test that
// answers Yes and the one that answers No.
const char* const kSubmitQuestion =
    "A 'submit' button is not added to the form. \n\nDo you want to add a submit button now?";
} // namespace

TEST_F(EditElementsPage, TheStepShowsTheListWithItsButtonsAndOnlyForAFormEditedAsAList)
{
    SetElements({"name", "email", "send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7721");
    EXPECT_EQ(page->GetLabel(), "Input Elements");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Edit Elements");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 2293u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "edit-elements.html");
    EXPECT_EQ(m_list->headerItem()->text(0), "Element");
    EXPECT_EQ(m_list->columnCount(), 1);
    EXPECT_EQ(m_list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Rows(), (QStringList{"name", "email", "send"}));

    const std::pair<unsigned, const char*> texts[] = {
        {CListPage::IDC_BUTTON_TEXTBOX, "&Textbox"},
        {CListPage::IDC_BUTTON_CHECKBOX, "&Checkbox"},
        {CListPage::IDC_BUTTON_RADIO_GROUP, "R&adio group"},
        {CListPage::IDC_BUTTON_LISTBOX, "&Listbox"},
        {CListPage::IDC_BUTTON_MULTILINE, "Multilin&e"},
        {CListPage::IDC_BUTTON_FILE_UPLOAD, "&File upload"},
        {CListPage::IDC_BUTTON_HIDDEN, "&Hidden field"},
        {CListPage::IDC_BUTTON_BUTTON, "Butt&on"},
        {CListPage::IDC_BUTTON_SUB_HEADING, "&Sub Heading"},
        {CListPage::IDC_BUTTON_SEPARATOR, "Se&parator"},
        {CListPage::IDC_BUTTON_TEXT_BLOCK, "Te&xt block"},
        {CListPage::IDC_BUTTON_MODIFY, "&Modify"},
        {CListPage::IDC_BUTTON_REMOVE, "&Remove"},
        {CListPage::IDC_BUTTON_MOVE_UP, "Move &Up"},
        {CListPage::IDC_BUTTON_MOVE_DOWN, "Move &Down"},
        {CListPage::IDC_BUTTON_DUPLICATE, "D&uplicate"},
    };
    // The ASSERT in the loop protects the lines after it, which use the button directly. On a
    // failure it ends the whole test and not just this round.
    for (const auto& [id, text] : texts) {
        auto* button = ListPageControl<QPushButton>(page, id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), text);
        EXPECT_TRUE(button->isVisible()) << text;
        EXPECT_FALSE(button->icon().isNull()) << text;
    }
    // Each add button shows its own kind; the two that open a menu of kinds
    // show the menu glyph.
    const QImage menuGlyph = BvnLoadIcon(2292).pixmap(16).toImage();
    for (unsigned id :
         {CListPage::IDC_BUTTON_TEXTBOX, CListPage::IDC_BUTTON_CHECKBOX, CListPage::IDC_BUTTON_RADIO_GROUP,
          CListPage::IDC_BUTTON_LISTBOX, CListPage::IDC_BUTTON_MULTILINE, CListPage::IDC_BUTTON_FILE_UPLOAD,
          CListPage::IDC_BUTTON_HIDDEN, CListPage::IDC_BUTTON_BUTTON}) {
        auto* button = ListPageControl<QPushButton>(page, id);
        const bool opensMenu = id == CListPage::IDC_BUTTON_CHECKBOX || id == CListPage::IDC_BUTTON_BUTTON;
        // One comparison covers both directions: it has to be true for the two menu buttons and
        // false for the other six. The menu glyph on Textbox fails just as its absence on Checkbox
        // does.
        EXPECT_EQ(button->icon().pixmap(16).toImage() == menuGlyph, opensMenu)
            << button->text().toStdString();
    }
    // isVisible is also false for a child of a hidden page. The buttons found visible above show
    // that the page is on screen, so false here means these controls themselves are hidden.
    for (unsigned id : {CListPage::IDC_BUTTON_CAPTCHA, CListPage::IDC_GROUP_CAPTCHA})
        EXPECT_FALSE(ListPageControl(page, id)->isVisible()) << id;
    // Without quick sets no arrow offers anything.
    for (unsigned id = CListPage::IDC_BUTTON_QS_BUTTONS; id <= CListPage::IDC_BUTTON_QS_TEXTBOX; ++id)
        EXPECT_FALSE(ListPageControl(page, id)->isVisible()) << id;

    // The list holds the left half and the page's height; the add groups
    // stand at the top of the right half.
    const QRect list = m_list->geometry().translated(m_list->parentWidget()->mapTo(page, QPoint()));
    const QWidget* textbox = ListPageControl(page, CListPage::IDC_BUTTON_TEXTBOX);
    // The list and the button may have different parents, so both positions are brought into the
    // page's coordinates before they are compared. The limits are fractions of the page's size,
    // which leaves room for other fonts and styles.
    const QPoint textboxAt = textbox->mapTo(page, QPoint());
    EXPECT_LT(list.right(), textboxAt.x());
    EXPECT_GT(list.height(), page->height() / 2);
    EXPECT_LT(textboxAt.y(), page->height() / 4);
    EXPECT_GT(textboxAt.x(), page->width() / 3);
    EXPECT_LT(textboxAt.x() + textbox->width(), page->width());

    // Entering the step selects no row, and without a selection the five buttons are off.
    EXPECT_EQ(EditButtonsEnabled(page), "00000");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "no-selection").isEmpty());
    Select({1});
    EXPECT_EQ(EditButtonsEnabled(page), "11111");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "selection").isEmpty());
    m_list->clearSelection();
    EXPECT_EQ(EditButtonsEnabled(page), "00000");

    // Enabled for a form neither imported nor drawn on the canvas.
    const struct
    {
        int parsed, visual, enabled;
    } kinds[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const auto& kind : kinds) {
        // The page is asked directly, without moving the wizard, so its answer has to follow the
        // two flags as they stand at the moment of the call. Of the four combinations just 0 and 0
        // enables it.
        Data().SetIsParsed(kind.parsed);
        Data().SetVisualEdit(kind.visual);
        EXPECT_EQ(page->IsPageEnabled(), kind.enabled) << kind.parsed << kind.visual;
    }
}

TEST_F(EditElementsPage, SpecialFieldsStayOutOfTheListAndGoBackWhereTheyStood)
{
    // As a form made from a template holds them: among the other elements.
    SetElements({"~time", "name", "~ip", "send"});
    m_wizard.MarkAllStepsSeen();
    // Taken before the page is entered, while the special fields still stand in their places, so
    // the later comparison shows whether the page restored exactly this order.
    const QString before = m_wizard.SaveProject();
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(), (QStringList{"name", "send"}));
    EXPECT_EQ(DocumentNames(Data()), Rows()) << "the special fields wait in the page";
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "element-list-template-form");

    // Moving on puts them back where they were: the project is as before.
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kListStep);
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"FormSubmissionTime", "name", "VisitorsIP", "send"}));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()) << "a form with a submit button is not asked";
    // An empty string means that the project saved now does not differ from the one kept in
    // before.
    EXPECT_EQ(m_wizard.ChangesSince(before), "");

    // Elements added, moved and removed: each special field stays behind
    // the element it followed, the one behind a removed element goes last.
    ClickWizard(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kListStep);
    // The answer is queued ahead of the click because the dialog opens, is filled in and closes
    // while the click is being handled.
    BvnTestPrompts().QueueDialog(NameAndOK("email", "Add a Textbox"));
    Click(page, CListPage::IDC_BUTTON_TEXTBOX);
    // The new element went to the end, giving name, send, email. Row 2 is therefore "email", and
    // one step up puts it between the other two.
    Select({2});
    Click(page, CListPage::IDC_BUTTON_MOVE_UP);
    EXPECT_EQ(Rows(), (QStringList{"name", "email", "send"}));
    Select({0});
    BvnTestPrompts().QueueButton(IDYES);
    QTest::keyClick(m_list, Qt::Key_Delete);
    EXPECT_EQ(Rows(), (QStringList{"email", "send"}));
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    // The time field had no element before it and stays first. The IP field followed "name", which
    // was deleted while the field was waiting in the page, so it has lost its place and ends up
    // after "send".
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"FormSubmissionTime", "email", "send", "VisitorsIP"}));
}

TEST_F(EditElementsPage, AStoreWhileShownPutsTheSpecialFieldsBackAndRowsActOnTheirOwnElements)
{
    SetElements({"a", "~ip", "b", "~time", "send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // A project save stores the page first.
    EXPECT_FALSE(m_wizard.SaveProject().isEmpty());
    // The store put both fields back although the step is still shown, so the document now has
    // five elements and the list three rows. From here on a row number is not the element's index
    // in the document.
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"a", "VisitorsIP", "b", "FormSubmissionTime", "send"}));

    BvnTestPrompts().QueueDialog(NameAndOK("c", "Add a Textbox"));
    Click(page, CListPage::IDC_BUTTON_TEXTBOX);
    EXPECT_EQ(Rows(), (QStringList{"a", "b", "send", "c"}));
    // Row 1 is "b", but index 1 of the stored document is "VisitorsIP". Deleting must follow the
    // row's element and not the bare number, or the special field would go instead.
    Select({1});
    BvnTestPrompts().QueueButton(IDYES);
    QTest::keyClick(m_list, Qt::Key_Delete);
    EXPECT_EQ(Rows(), (QStringList{"a", "send", "c"}));

    ClickWizard(CWizsheetUIInterface::ButtonNext);
    // This is the stored order a, VisitorsIP, b, FormSubmissionTime, send with "c" appended and
    // "b" taken out. The time field keeps its place before "send" and does not move to the end,
    // unlike a field whose element is removed before a store.
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"a", "VisitorsIP", "FormSubmissionTime", "send", "c"}));
}

TEST_F(EditElementsPage, AnElementNamedLikeASpecialFieldGivesWayWhenTheFieldsGoBack)
{
    SetElements({"send", "~ip"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // The special field is out of the document, so the dialog's name check
    // passes.
    BvnTestPrompts().QueueDialog(NameAndOK("VisitorsIP"));
    Click(page, CListPage::IDC_BUTTON_TEXTBOX);
    EXPECT_EQ(Rows(), (QStringList{"send", "VisitorsIP"}));

    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"send", "VisitorsIP", "VisitorsIP2"}));
    // The names alone would not tell which of the two was renamed. The type at index 1 shows that
    // the special field kept "VisitorsIP" and the text box became "VisitorsIP2".
    EXPECT_EQ(Data().GetElementContainer()->GetElementAt(1)->GetElementType(), eVisitorIP);
}

TEST_F(EditElementsPage, LeavingForwardNeedsAnElementAndAsksOnceForASubmitButton)
{
    // Only special fields: refused, whatever the direction.
    SetElements({"~ip", "~time"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    BvnTestPrompts().QueueButton(IDOK);
    // The document was given two elements, yet the list has no row, and it is the listed elements
    // that count for leaving.
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kListStep);
    EXPECT_EQ(LastMessage(), "No input elements in the form!");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    // After the refusal the keyboard focus is on the list.
    EXPECT_EQ(QApplication::focusWidget(), m_list);

    // Back never asks.
    AppendElement(Data(), "name");
    BvnTestPrompts().Reset();
    ClickWizard(CWizsheetUIInterface::ButtonBack);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), 0);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    // Yes: the submit button's dialog, and the page stays with the button.
    ASSERT_TRUE(m_wizard.MoveTo(kListStep));
    // Two answers for one press of Next: the first goes to the question, the second to the dialog
    // that Yes opens. The records checked below come in the same order.
    BvnTestPrompts().QueueButton(IDYES);
    BvnTestPrompts().QueueDialog(NameAndOK("send"));
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kListStep);
    // An ASSERT, because the next lines read records 0 and 1 and would run past the end if the
    // question or the dialog had not come.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    EXPECT_EQ(BvnTestPrompts().Records()[0].messageBox.text, kSubmitQuestion);
    EXPECT_EQ(BvnTestPrompts().Records()[0].messageBox.icon, EMessageIcon::Question);
    EXPECT_EQ(BvnTestPrompts().Records()[1].dialogTitle, "Add Button");
    EXPECT_EQ(Rows(), (QStringList{"name", "send"}));
    EXPECT_EQ(Data().GetElementContainer()->GetElementByName("send")->GetElementType(), eSubmitButton);
    // With the button there the page is left without a question.
    BvnTestPrompts().Reset();
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kListStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    // Answering Yes and adding the button does not set the flag that a No sets, so nothing has
    // been recorded about doing without a submit button.
    EXPECT_EQ(page->IsSubmitNotRequired(), 0);
}

TEST_F(EditElementsPage, TheAnswerNoIsKeptAlsoInTheProjectFile)
{
    SetElements({"name"});
    ASSERT_NE(Enter(), nullptr);
    BvnTestPrompts().QueueButton(IDNO);
    // Unlike Yes, which keeps the page for the new button, No lets this same press of Next go
    // through.
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kListStep);
    EXPECT_EQ(LastMessage(), kSubmitQuestion);
    ClickWizard(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kListStep);
    // Clears the record of the first question, so the empty check below speaks of the second
    // departure alone.
    BvnTestPrompts().Reset();
    ClickWizard(CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kListStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    const QString project = m_wizard.SaveProject();
    // The flag has to be the first entry of the page's block. The whitespace demanded after the 1
    // keeps a value such as 10 from matching.
    EXPECT_TRUE(project.contains(QRegularExpression("CPageEditElements\\.1\\{\\s*NoSubmitRequired:1\\s")))
        << project.toStdString();
    // A second wizard has not seen the answer, so if it leaves without asking, the answer came
    // from the saved text and not from the memory of the first page.
    CProjectTestWizard reopened;
    ASSERT_EQ(reopened.OpenProject(project), 0u);
    ASSERT_NE(Enter(reopened), nullptr);
    EXPECT_EQ(Rows(), QStringList{"name"});
    ClickWizard(reopened, CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(reopened.GetCurrentIndex(), kListStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()) << LastMessage().toStdString();
}

TEST_F(EditElementsPage, KeysAndTheEditButtonsActOnTheSelectedRows)
{
    SetElements({"a", "b", "c", "d", "send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);

    // Delete on two rows asks once.
    Select({1, 3});
    BvnTestPrompts().QueueButton(IDYES);
    QTest::keyClick(m_list, Qt::Key_Delete);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(Rows(), (QStringList{"a", "c", "send"}));
    EXPECT_EQ(DocumentNames(Data()), Rows());
    EXPECT_EQ(EditButtonsEnabled(page), "11111") << "the row at the first removed place is selected";

    Select({2});
    QTest::keyClick(m_list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (QStringList{"a", "send", "c"}));
    EXPECT_EQ(DocumentNames(Data()), Rows());
    // The selection has to travel with the moved element, because the next key and the button
    // clicks below act on it without selecting again.
    EXPECT_TRUE(m_list->topLevelItem(1)->isSelected());
    QTest::keyClick(m_list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Rows(), (QStringList{"a", "c", "send"}));
    // "send" is still selected at row 2. Two clicks take it from a, c, send over a, send, c to
    // send, a, c.
    Click(page, CListPage::IDC_BUTTON_MOVE_UP);
    Click(page, CListPage::IDC_BUTTON_MOVE_UP);
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"send", "a", "c"}));
    Click(page, CListPage::IDC_BUTTON_MOVE_DOWN);
    EXPECT_EQ(DocumentNames(Data()), (QStringList{"a", "send", "c"}));
    // The copy of "send" goes to the end of the list, not behind its original, and gets the free
    // name "send2".
    Click(page, CListPage::IDC_BUTTON_DUPLICATE);
    EXPECT_EQ(Rows(), (QStringList{"a", "send", "c", "send2"}));

    // Enter, a double click and Modify open the selected element's dialog;
    // Enter presses no button of the wizard.
    Select({0});
    BvnTestPrompts().QueueDialog(NameAndOK("first"));
    QTest::keyClick(m_list, Qt::Key_Return);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kListStep);
    // A double click is a click and then the second press.
    const QPoint third = m_list->visualItemRect(m_list->topLevelItem(2)).center();
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, third);
    // Queued after the single click, so that click finds no answer waiting and the dialog belongs
    // to the double click.
    BvnTestPrompts().QueueDialog(NameAndOK("third"));
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, third);
    Select({1});
    BvnTestPrompts().QueueDialog(NameAndOK("go"));
    Click(page, CListPage::IDC_BUTTON_MODIFY);
    // Enter renamed "a", the double click "c" and Modify "send"; the copy kept its name. A renamed
    // element stays in its row.
    EXPECT_EQ(Rows(), (QStringList{"first", "go", "third", "send2"}));
    EXPECT_EQ(DocumentNames(Data()), Rows());

    Select({3});
    BvnTestPrompts().QueueButton(IDYES);
    Click(page, CListPage::IDC_BUTTON_REMOVE);
    EXPECT_EQ(Rows(), (QStringList{"first", "go", "third"}));
}

TEST_F(EditElementsPage, TheAddButtonsAndMenusRunTheDialogOfTheirKind)
{
    SetElements({"send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);

    // Cancel adds nothing.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // NameAndOK ends with OK, so cancelling needs a function of its own.
        EXPECT_EQ(dialog->windowTitle(), "Add a Textbox");
        QTest::mouseClick(ListPageControl(dialog, IDCANCEL), Qt::LeftButton);
    });
    Click(page, CListPage::IDC_BUTTON_TEXTBOX);
    EXPECT_EQ(Rows(), QStringList{"send"});

    const struct
    {
        unsigned button;
        int command; // of the button's menu; 0 for none
        const char* title;
        EElementType type;
        int clickFirst; // a group needs an item: its Add button
    } cases[] = {
        {CListPage::IDC_BUTTON_TEXTBOX, 0, "Add a Textbox", eTextBox, 0},
        {CListPage::IDC_BUTTON_CHECKBOX, CListPage::ID_CHECKBOX_GROUP, "Add Checkbox Group", eCheckboxGroup,
         IDC_BUTTON_ADD},
        {CListPage::IDC_BUTTON_CHECKBOX, CListPage::ID_SINGLE_CHECKBOX, "Add Checkbox", eSingleCheckBox, 0},
        {CListPage::IDC_BUTTON_BUTTON, CListPage::ID_RESET_BUTTON, "Add Button", eResetButton, 0},
        {CListPage::IDC_BUTTON_MULTILINE, 0, "Add Multiline Text Box", eMultilineText, 0},
        {CListPage::IDC_BUTTON_HIDDEN, 0, "Add Hidden Field", eHidden, 0},
        {CListPage::IDC_BUTTON_SEPARATOR, 0, "Add Separator", eSeperator, 0},
    };
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        BvnTestPrompts().Reset();
        // The counter names the element and also tells where it must be. The list starts with
        // "send" alone, so after the third round there are 4 rows and the new element has index 3.
        const QString name = QStringLiteral("added%1").arg(++added);
        // A menu opens before the dialog, so its command is queued for the buttons that have one;
        // the others go straight to the dialog.
        if (c.command)
            BvnTestPrompts().QueueCommand(c.command);
        BvnTestPrompts().QueueDialog(
            NameAndOK(c.type == eSeperator ? QString() : name, c.title, c.clickFirst));
        Click(page, c.button);
        if (c.command) {
            const SPromptRecord& menu = BvnTestPrompts().Records().front();
            EXPECT_EQ(menu.kind, EPromptKind::PopupMenu);
            EXPECT_EQ(menu.menuId, c.button == CListPage::IDC_BUTTON_CHECKBOX ? 2295u : 7731u);
        }
        // Stops the test when nothing was added, because GetElementAt(added) below relies on the
        // new element being there.
        ASSERT_EQ(m_list->topLevelItemCount(), added + 1);
        CFormElement* element = Data().GetElementContainer()->GetElementAt(added);
        EXPECT_EQ(element->GetElementType(), c.type);
        // Compared with the element's own name and not with the typed one, since a separator is
        // added without typing a name.
        EXPECT_EQ(Rows().last(), element->GetName());
    }
    // The button menu's commands with their pictures.
    BvnTestPrompts().Reset();
    // Command 0 chooses nothing from the menu. Last() below still finds the menu, so no dialog
    // followed it.
    BvnTestPrompts().QueueCommand(0);
    Click(page, CListPage::IDC_BUTTON_BUTTON);
    const QList<SMenuRecordItem>& items = BvnTestPrompts().Last().menuItems;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, "Su&bmit Button");
    EXPECT_EQ(items[0].commandId, 7818);
    EXPECT_EQ(items[1].commandId, 7817);
    EXPECT_EQ(items[2].text, "&General Button");
    EXPECT_EQ(items[2].commandId, 7816);
}

TEST_F(EditElementsPage, AListAddedHereIsSavedAsTheKindItIsReadBackAsAndStaysOneToModify)
{
    const struct
    {
        const char* what;
        int typeRadio; // clicked in the dialog
        EElementType kind;
    } cases[] = {
        {"drop-down list", IDC_RADIO_DROPDOWN, eDropdownList},
        {"list box", IDC_RADIO_LISTBOX, eListBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round works in a wizard of its own, so the settings that SetUp makes for the
        // fixture's wizard are repeated here.
        CProjectTestWizard wizard;
        wizard.Data().SetFormName("contact");
        wizard.Data().SetVisualEdit(0);
        AppendElement(wizard.Data(), "send", eSubmitButton);
        CListPage* page = Enter(wizard);
        ASSERT_NE(page, nullptr);
        // Capturing by reference is enough here: the function runs during the click below, while c
        // is still in scope.
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Add ListBox");
            // A radio button reacts to its mark and text but not to empty space beside them, where
            // the middle of a wide control may lie. A point near the top left corner avoids that.
            QTest::mouseClick(ListPageControl(dialog, c.typeRadio), Qt::LeftButton, {}, QPoint(6, 6));
            // The function that NameAndOK returns is called at once on the open dialog. It types
            // the name, clicks Add to give the list an item and then OK; the title was checked
            // above, so none is passed.
            NameAndOK("choice", QString(), IDC_BUTTON_ADD)(dialog);
        });
        Click(page, CListPage::IDC_BUTTON_LISTBOX);
        ASSERT_EQ(Rows(), (QStringList{"send", "choice"}));
        CFormElement* made = wizard.Data().GetElementContainer()->GetElementByName("choice");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetElementType(), c.kind);
        ClickWizard(wizard, CWizsheetUIInterface::ButtonNext);
        ASSERT_NE(wizard.GetCurrentIndex(), kListStep);
        const QString saved = wizard.SaveProject();

        // Saved as that kind, it is read back as it was made (no kind
        // changed by the reading for closing to ask about), and the list
        // opens its dialog from the list.
        CProjectTestWizard reopened;
        ASSERT_EQ(reopened.OpenProject(saved), 0u);
        CFormElement* read = reopened.Data().GetElementContainer()->GetElementByName("choice");
        ASSERT_NE(read, nullptr);
        // Checked before the step is entered, so the kind seen here is what reading the project
        // gave, untouched by the page.
        EXPECT_EQ(read->GetElementType(), c.kind);
        page = Enter(reopened);
        ASSERT_NE(page, nullptr);
        Select({1});
        BvnTestPrompts().Reset();
        // No name is given, so OK confirms the dialog as it opened. The check after it shows that
        // confirming without a change leaves the kind as it was.
        BvnTestPrompts().QueueDialog(NameAndOK(QString(), "Add ListBox"));
        Click(page, CListPage::IDC_BUTTON_MODIFY);
        EXPECT_EQ(BvnTestPrompts().Records().size(), 1) << "the list's dialog";
        EXPECT_EQ(reopened.Data().GetElementContainer()->GetElementByName("choice")->GetElementType(),
                  c.kind);
    }
}

TEST_F(EditElementsPage, TheRightButtonMenuOffersTheListCommands)
{
    SetElements({"name", "send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    Select({0});
    const QPoint at = m_list->visualItemRect(m_list->topLevelItem(0)).center();
    BvnTestPrompts().QueueCommand(CListPage::ID_MENU_PROPERTIES);
    BvnTestPrompts().QueueDialog(NameAndOK("fullname"));
    // The event carries the same point twice, in the viewport's coordinates and in those of the
    // screen. It is sent to the viewport, which covers the area where the rows are drawn.
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, m_list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m_list->viewport(), &right);
    // One event leads to two records: the menu first, then the dialog that its Properties command
    // opens.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    const SPromptRecord& menu = BvnTestPrompts().Records().front();
    EXPECT_EQ(menu.owner, page);
    QStringList texts;
    QList<int> commands;
    for (const SMenuRecordItem& item : menu.menuItems) {
        texts.append(item.text);
        commands.append(item.commandId);
    }
    EXPECT_EQ(texts, (QStringList{"Duplicate", "Remove", "Properties", "Move Up", "Move Down"}));
    EXPECT_EQ(commands, (QList<int>{511, 512, 513, 514, 515}));
    EXPECT_EQ(Rows(), (QStringList{"fullname", "send"}));

    BvnTestPrompts().QueueCommand(CListPage::ID_MENU_DUPLICATE);
    // The same event is sent again at row 0, now called "fullname", so the copy is "fullname2" and
    // goes to the end.
    QApplication::sendEvent(m_list->viewport(), &right);
    EXPECT_EQ(Rows(), (QStringList{"fullname", "send", "fullname2"}));
}

TEST_F(EditElementsPage, QuickSetArrowsShowForKindsWithEntriesAndAddUniquelyNamedCopies)
{
    SetElements({"email", "send"});
    CListPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ListPageControl(page, CListPage::IDC_BUTTON_QS_TEXTBOX)->isVisible());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A text box, a single check box and a reset button: the check-box and
    // button arrows count those kinds too.
    CQuickSet saved;
    for (const auto& [type, shown, name] :
         {std::tuple{eTextBox, "E-mail address", "email"}, std::tuple{eSingleCheckBox, "Agree", "agree"},
          std::tuple{eResetButton, "Clear", "clear"}}) {
        // Unlike in AppendElement there is no release, so the element still belongs to this round
        // and is deleted when the round ends.
        std::unique_ptr<CFormElement> element(CFormElementFactory().CreateFormElement(type));
        element->SetName(name);
        saved.Add2QuickSet(shown, element.get());
        element->Destroy();
    }
    const QString file = folder.filePath("fields.qset");
    ASSERT_EQ(saved.SaveToFile(file), 1);
    ASSERT_EQ(saved.SetDefaultFile(file), 1);
    // The page was entered before there was a set, and its arrows were hidden then. This call
    // makes it take up the new default file while it is shown.
    page->InitQS();
    const std::pair<unsigned, bool> arrows[] = {
        {CListPage::IDC_BUTTON_QS_TEXTBOX, true},  {CListPage::IDC_BUTTON_QS_CHECKBOX, true},
        {CListPage::IDC_BUTTON_QS_BUTTONS, true},  {CListPage::IDC_BUTTON_QS_HIDDEN, false},
        {CListPage::IDC_BUTTON_QS_LISTBOX, false},
    };
    for (const auto& [id, shown] : arrows)
        EXPECT_EQ(ListPageControl(page, id)->isVisible(), shown) << id;
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck").isEmpty());

    const struct
    {
        unsigned arrow;
        const char* entry;
        const char* added;
    } picks[] = {
        {CListPage::IDC_BUTTON_QS_TEXTBOX, "E-mail address", "email2"},
        {CListPage::IDC_BUTTON_QS_CHECKBOX, "Agree", "agree"},
        {CListPage::IDC_BUTTON_QS_BUTTONS, "Clear", "clear"},
    };
    // Grows by one expected name per pick, so each round also checks that the rows added before it
    // are still in place.
    QStringList rows{"email", "send"};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.entry);
        BvnTestPrompts().Reset();
        // Each of the three menus has a single entry, and command 3000 is the one that picks it.
        BvnTestPrompts().QueueCommand(3000);
        Click(page, pick.arrow);
        // The menu is the one record: a quick set entry is added without an add dialog.
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        ASSERT_EQ(BvnTestPrompts().Last().menuItems.size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().menuItems[0].text, pick.entry);
        // "email" is taken in the form, so its copy becomes "email2"; "agree" and "clear" are free
        // and stay as saved.
        rows.append(pick.added);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(DocumentNames(Data()), Rows());
    }
    EXPECT_EQ(Data().GetElementContainer()->GetElementByName("clear")->GetElementType(), eResetButton);
}

TEST(EditElementsPageObject, TheGlobalPointsToTheLivingPage)
{
    // Declared outside the block so that it outlives the container, whose pages were created with
    // a pointer to its data.
    SPageTestDocument document;
    {
        CQuilletPageContainer container;
        container.CreatePages(&document.data, nullptr);
        // Rules out null first. Otherwise a null global and a failed cast would compare equal
        // below and the test would pass without a page.
        ASSERT_NE(g_pPageEditElements, nullptr);
        EXPECT_EQ(g_pPageEditElements, dynamic_cast<CPageEditElements*>(
                                           container.GetPage(CQuilletPageContainer::kEditElementsIndex)));
        container.DeletePages();
        EXPECT_EQ(g_pPageEditElements, nullptr);
    }
    // Checked again after the container's destructor has run, since that comes after the pages
    // were already deleted by hand.
    EXPECT_EQ(g_pPageEditElements, nullptr);
}
