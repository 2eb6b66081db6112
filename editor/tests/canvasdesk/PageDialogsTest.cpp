// The property boxes of pages and page sections on the form editor: one
// undo step per opening, the conditions shown and hidden with the page's
// check box, and a section box closed any way but Close leaving the section
// as it was.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "CanvasDeskTestSupport.h"
#include "Conditions.h"
#include "DlgConditions.h"
#include "FormSection.h"
#include "LinkListCtrl.h"
#include "PageDialogIds.h"
#include "PromptService.h"
#include "PropsDlgFormPage.h"
#include "PropsDlgSection.h"
#include "RecordingPrompts.h"
#include "VisualPage.h"
#include "rulepickerids.h"

namespace {
template <typename T = QWidget> T* PdControl(const QWidget* window, int id)
{
    // Controls are found by object name, which is the id in decimal. A missing one records a
    // failure and gives null, because the fatal ASSERT macros work only in functions returning
    // void.
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks as a user does: a check box or radio button on its box.
void PdClick(const QWidget* window, int id)
{
    // Lets pending showing and layout finish, so that the height used below is the final one.
    QApplication::processEvents();
    QWidget* control = PdControl(window, id);
    ASSERT_NE(control, nullptr);
    const bool box = control->inherits("QAbstractButton") && !control->inherits("QPushButton");
    // A null point makes QTest click the middle of the control. That suits a push button, but on a
    // wide check box or radio button the middle can lie beyond the label, so those are clicked 6
    // from the left edge.
    QTest::mouseClick(control, Qt::LeftButton, {}, box ? QPoint(6, control->height() / 2) : QPoint());
}

// Adds an equality condition; "name" and "first" read back as "name is 'first'".
void PdAddCondition(CConditions& conditions, const QString& element, const QString& value)
{
    CConditionalValidation condition;
    condition.SetData(element, eCondEquals, value);
    conditions.Add(&condition);
}

// The conditions' texts, joined by " | ".
std::string PdConditionTexts(const CConditions* conditions)
{
    // The list's order is kept, so comparing the joined text checks the order of the conditions as
    // well as their content.
    QStringList texts;
    for (int i = 0; i < conditions->GetCount(); ++i)
        texts.append(conditions->GetConditionAt(i)->ToString());
    return texts.join(QLatin1String(" | ")).toStdString();
}

// "Add new ..." in the pane, answered with "contains value" on element.
void PdAddThroughPane(QWidget* dialog, const QString& element, const QString& value)
{
    // The answer is queued before the click that opens the dialog. It captures the strings by
    // value because it runs later, from within that click.
    BvnTestPrompts().QueueDialog([element, value](QDialog* d) {
        auto* combo = PdControl<QComboBox>(d, IDC_COMBO_ELEMENT);
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(element, Qt::MatchExactly);
        // findText gives -1 when the element is not offered, so the element has to exist in the
        // document; the fixture's is "name".
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        PdClick(d, IDC_RADIO_CONTAINS);
        QTest::keyClicks(PdControl<QLineEdit>(d, IDC_EDIT_VALUE), value);
        PdClick(d, IDOK);
    });
    PdClick(dialog, IDC_BUTTON_ADD_CONDITION);
}

void PdClickPaneLink(CDlgConditions* pane, int row, int column)
{
    CLinkListCtrl* list = pane->GetList();
    // The click goes to the viewport, the widget that receives a scrolling list's mouse events, at
    // the middle of the link's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->GetLinkRect(row, column).ToQRect().center());
}

// One page of 500 x 400 titled "Contact" with a text box "name" above a
// section from 100 to 200 that has one condition on it.
struct SPageDialogsFixture
{
    // Declared before the host, so it is destroyed after it: the host's canvas works on this
    // document.
    CFormData document;
    std::unique_ptr<CDeskHost> host;

    SPageDialogsFixture()
    {
        MakePages(document, 1);
        Page()->SetPageTitle("Contact");
        AddFormElement(document, eTextBox, "name", CRect(20, 20, 140, 42), 0);
        auto* section = new CFormSectionData;
        section->SetRect(100, 200);
        PdAddCondition(*section->GetConditions(), "name", "first");
        Page()->AddSection(section);
        // Comes last, when the page, its text box and its section are complete.
        host = std::make_unique<CDeskHost>(document);
    }
    CCanvasDesk& Desk() { return host->Desk(); }
    CFormPage* Page() { return document.GetPageContainer()->GetPage(0); }
    CVisualPage* VisualPage() { return static_cast<CVisualPage*>(Desk().GetCurrentContainer()); }
    // Object 0 on the canvas is the section, although the text box was added to the document
    // before it.
    CFormSection* Section() { return static_cast<CFormSection*>(Desk().GetObjectAt(0)); }
    CFormSectionData* SectionData() { return Page()->GetSection(0); }

    CPropsDlgFormPage* OpenPageDialog()
    {
        // Showing the box and fetching it are separate steps: the visual page holds the dialog,
        // and the same one serves later openings.
        Desk().ShowPageProperties();
        QApplication::processEvents();
        return VisualPage()->GetPropertyDialog();
    }
    CPropsDlgSection* OpenSectionDialog()
    {
        // Selects the section first, since the next call acts on the selection. (250, 150) is the
        // middle of the section and clear of the text box, and still hits the section after it has
        // moved down by one.
        ClickAt(Desk(), QPoint(250, 150));
        Desk().ShowPropertiesOfSelected();
        QApplication::processEvents();
        return Section()->GetSectionDialog();
    }
    void Undo() { Key(Desk(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Desk(), Qt::Key_Y, Qt::ControlModifier); }
};
} // namespace

TEST(PageDialog, ANewTitleIsOneStepAndAnUnchangedOpeningRecordsNone)
{
    SPageDialogsFixture f;
    CPropsDlgFormPage* dialog = f.OpenPageDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Page Properties");
    auto* title = PdControl<QLineEdit>(dialog, IDC_PAGE_TITLE);
    EXPECT_EQ(title->text(), "Contact");
    // With the old title selected, the typed text replaces it instead of being added to it.
    title->selectAll();
    // The trailing blank is deliberate: it shows that the title is stored untrimmed.
    QTest::keyClicks(title, "Contact details ");
    // Nothing is written before the box closes.
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact");
    PdClick(dialog, IDOK);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact details "); // blanks as typed

    // A second opening without a change: an undo then reverts the title,
    // not an empty step of the second opening.
    dialog = f.OpenPageDialog();
    EXPECT_EQ(PdControl<QLineEdit>(dialog, IDC_PAGE_TITLE)->text(), "Contact details ");
    PdClick(dialog, IDOK);
    f.Undo();
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact");
    f.Redo();
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact details ");

    // Closed already: the canvas hiding the box again leaves the page alone.
    f.Page()->SetPageTitle("Set elsewhere");
    // The title field still holds "Contact details ". If hiding a closed box applied its fields
    // once more, that text would overwrite the title just set.
    f.VisualPage()->HidePropertiesBox(&f.Desk());
    EXPECT_EQ(f.Page()->GetPageTitle(), "Set elsewhere");
}

TEST(PageDialog, EscOnlyHidesAndTheEditsAreRecordedWhenTheCanvasClosesTheBox)
{
    SPageDialogsFixture f;
    CPropsDlgFormPage* dialog = f.OpenPageDialog();
    auto* title = PdControl<QLineEdit>(dialog, IDC_PAGE_TITLE);
    title->selectAll();
    QTest::keyClicks(title, "Address");
    // Esc takes the box off the screen without applying it. The typed title stays in the field
    // until the canvas closes the box.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact");

    // Unselecting makes the canvas close its open property box, and that is when the edit reaches
    // the page as one undo step.
    f.Desk().UnselectAll();
    EXPECT_EQ(f.Page()->GetPageTitle(), "Address");
    f.Undo();
    EXPECT_EQ(f.Page()->GetPageTitle(), "Contact");
}

TEST(PageDialog, TheCheckBoxShowsTheConditionsAndUntickingKeepsThemInThePage)
{
    SPageDialogsFixture f;
    // The flag is set before the box opens, so it has to come up ticked and with the group
    // visible.
    f.Page()->SetShowOnCondition(true);
    PdAddCondition(*f.Page()->GetConditions(), "name", "a");
    PdAddCondition(*f.Page()->GetConditions(), "name", "b");
    CPropsDlgFormPage* dialog = f.OpenPageDialog();
    auto* check = PdControl<QCheckBox>(dialog, IDC_PAGE_SHOW_ON_CONDITION);
    auto* group = PdControl<QGroupBox>(dialog, IDC_PAGE_CONDITIONS_GROUP);
    EXPECT_EQ(check->text(), "&Display the page only if a set of conditions are met");
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(group->isVisible());
    EXPECT_EQ(dialog->GetConditionsPane()->GetList()->rowCount(), 2);
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "ticked").isEmpty());
    // Taken while the conditions are shown. Hiding them may change the height alone, so position
    // and width are compared with this.
    const QRect shown = dialog->geometry();
    const int tall = shown.height();

    PdClick(dialog, IDC_PAGE_SHOW_ON_CONDITION);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(group->isVisible());
    EXPECT_LT(dialog->height(), tall);
    EXPECT_EQ(dialog->geometry().topLeft(), shown.topLeft());
    EXPECT_EQ(dialog->width(), shown.width());
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "unticked").isEmpty());
    PdClick(dialog, IDC_PAGE_SHOW_ON_CONDITION);
    EXPECT_TRUE(group->isVisible());
    // Ticking again has to give back the exact height, or the box would creep with every toggle.
    EXPECT_EQ(dialog->height(), tall);
    // Left unticked for the close, which then has to clear the flag but keep both conditions.
    PdClick(dialog, IDC_PAGE_SHOW_ON_CONDITION);

    // "Match any" waits for the close, like the flag.
    PdClick(dialog, IDC_RADIO_MATCH_ANY);
    // The click has changed the box alone; the page still has its old match type until Close.
    EXPECT_EQ(f.Page()->GetConditions()->GetMatchType(), CConditions::eMatchAll);
    PdClick(dialog, IDOK);
    EXPECT_FALSE(f.Page()->IsShowOnCondition());
    EXPECT_EQ(PdConditionTexts(f.Page()->GetConditions()), "name is 'a' | name is 'b'");
    EXPECT_EQ(f.Page()->GetConditions()->GetMatchType(), CConditions::eMatchAny);

    // Opened again it shows the page as it is now.
    dialog = f.OpenPageDialog();
    // The check box and the group were looked up in the first opening. They are read again here
    // because the same dialog is reused and filled from the page.
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(group->isVisible());
}

TEST(PageDialog, AChangeOfOnlyTheFlagOrTheConditionsIsOneStepThatUndoRestores)
{
    // Each change alone, the title untouched.
    const struct
    {
        const char* name;
        std::function<void(QWidget*)> change;
        bool shown;
        const char* conditions;
        CConditions::EMatchType match;
    } cases[] = {
        {"the flag", [](QWidget* d) { PdClick(d, IDC_PAGE_SHOW_ON_CONDITION); }, true, "name is 'a'",
         CConditions::eMatchAll},
        {"a condition added",
         [](QWidget* d) {
             // Ticked to bring up the conditions and unticked at the end, so the flag finishes
             // where it began and the added condition is the one difference. The match case does
             // the same.
             PdClick(d, IDC_PAGE_SHOW_ON_CONDITION);
             PdAddThroughPane(d, "name", "abc");
             PdClick(d, IDC_PAGE_SHOW_ON_CONDITION);
         },
         false, "name is 'a' | name contains 'abc'", CConditions::eMatchAll},
        {"the match",
         [](QWidget* d) {
             PdClick(d, IDC_PAGE_SHOW_ON_CONDITION);
             PdClick(d, IDC_RADIO_MATCH_ANY);
             PdClick(d, IDC_PAGE_SHOW_ON_CONDITION);
         },
         false, "name is 'a'", CConditions::eMatchAny},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPageDialogsFixture f;
        // The page starts with one condition but its flag off, the state that the undo below has
        // to restore.
        PdAddCondition(*f.Page()->GetConditions(), "name", "a");
        CPropsDlgFormPage* dialog = f.OpenPageDialog();
        c.change(dialog);
        PdClick(dialog, IDOK);
        // These are ASSERTs because, had the change not arrived, the checks after the undo would
        // hold without proving anything.
        ASSERT_EQ(f.Page()->IsShowOnCondition(), c.shown);
        ASSERT_EQ(PdConditionTexts(f.Page()->GetConditions()), c.conditions);
        ASSERT_EQ(f.Page()->GetConditions()->GetMatchType(), c.match);
        // A single undo has to restore flag, conditions and match type together; the title is
        // checked to have stayed out of it.
        f.Undo();
        EXPECT_FALSE(f.Page()->IsShowOnCondition());
        EXPECT_EQ(PdConditionTexts(f.Page()->GetConditions()), "name is 'a'");
        EXPECT_EQ(f.Page()->GetConditions()->GetMatchType(), CConditions::eMatchAll);
        EXPECT_EQ(f.Page()->GetPageTitle(), "Contact");
        f.Redo();
        EXPECT_EQ(f.Page()->IsShowOnCondition(), c.shown);
        EXPECT_EQ(PdConditionTexts(f.Page()->GetConditions()), c.conditions);
        EXPECT_EQ(f.Page()->GetConditions()->GetMatchType(), c.match);
    }
}

TEST(SectionDialog, CloseRecordsTheChangedConditionsAsOneStep)
{
    SPageDialogsFixture f;
    CPropsDlgSection* dialog = f.OpenSectionDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Page Section Properties");
    // The pane is filled from the section: one row for the fixture's one condition.
    EXPECT_EQ(dialog->GetConditionsPane()->GetList()->rowCount(), 1);
    PdAddThroughPane(dialog, "name", "abc");
    PdClick(dialog, IDC_RADIO_MATCH_ANY);
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk").isEmpty());
    PdClick(dialog, IDOK);
    EXPECT_FALSE(dialog->isVisible());

    const std::string edited = "name is 'first' | name contains 'abc'";
    EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), edited);
    EXPECT_EQ(f.SectionData()->GetConditions()->GetMatchType(), CConditions::eMatchAny);
    f.Undo();
    EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), "name is 'first'");
    EXPECT_EQ(f.SectionData()->GetConditions()->GetMatchType(), CConditions::eMatchAll);
    // The page and the section on the canvas must still share one data object after the undo. If
    // the undo put in a new object on one side, the two would drift apart.
    EXPECT_EQ(f.SectionData(), f.Section()->GetSectionData());
    f.Redo();
    EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), edited);
}

TEST(SectionDialog, ABoxHiddenOtherwiseThanByCloseLeavesTheSectionAsItWasAndRecordsNothing)
{
    const struct
    {
        const char* how;
        bool escFirst;
    } cases[] = {{"another box opens", false}, {"Esc, then another box opens", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SPageDialogsFixture f;
        // An earlier step: the section moved down by one.
        ClickAt(f.Desk(), QPoint(250, 150));
        // One press moves the section from 100 to 101 and leaves an undo step that can be
        // recognised later.
        Key(f.Desk(), Qt::Key_Down);
        ASSERT_EQ(f.SectionData()->GetTopY(), 101);

        CPropsDlgSection* dialog = f.OpenSectionDialog();
        PdAddThroughPane(dialog, "name", "x");
        PdAddThroughPane(dialog, "name", "y");
        // Row 0 is the original condition, so x and y are what remains.
        PdClickPaneLink(dialog->GetConditionsPane(), 0, CDlgConditions::kRemoveColumn);
        PdClick(dialog, IDC_RADIO_MATCH_ANY);
        // Unlike the page box, this one writes each edit into the section at once. Closing it any
        // other way therefore has to put the old conditions back, not merely skip a write.
        ASSERT_EQ(PdConditionTexts(f.SectionData()->GetConditions()),
                  "name contains 'x' | name contains 'y'");
        if (c.escFirst) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
        }
        // Opening the page's box is what makes the canvas close the section's, whether that is
        // still visible or already hidden by Esc.
        f.OpenPageDialog();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), "name is 'first'");
        EXPECT_EQ(f.SectionData()->GetConditions()->GetMatchType(), CConditions::eMatchAll);

        // The one undo step is the move.
        f.Undo();
        // Had the abandoned edits been recorded, this undo would have reverted them and left the
        // section at 101.
        EXPECT_EQ(f.SectionData()->GetTopY(), 100);
        EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), "name is 'first'");
    }
}

TEST(SectionDialog, ShownAgainAfterEscItDropsWhatWasEditedBefore)
{
    SPageDialogsFixture f;
    CPropsDlgSection* dialog = f.OpenSectionDialog();
    // Removes the section's one condition, so a row found after reopening can only come from the
    // restored state.
    PdClickPaneLink(dialog->GetConditionsPane(), 0, CDlgConditions::kRemoveColumn);
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog = f.OpenSectionDialog();
    EXPECT_EQ(dialog->GetConditionsPane()->GetList()->rowCount(), 1);
    PdAddThroughPane(dialog, "name", "z");
    PdClick(dialog, IDOK);
    EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), "name is 'first' | name contains 'z'");
    // One undo takes away z and leaves 'first', so the removal abandoned with Esc is not part of
    // the step.
    f.Undo();
    EXPECT_EQ(PdConditionTexts(f.SectionData()->GetConditions()), "name is 'first'");
}

TEST(PageDialog, TheCanvasHearsOfTheClosingOnceAndNothingOfABoxNeverShown)
{
    SPageDialogsFixture f;
    // Counts the matching entries anew at every call, so the same lambda serves before and after
    // the closing.
    const auto closings = [&f] { return f.host->events.calls.count(QStringLiteral("raw 11")); };
    // Drops whatever was recorded while the fixture was set up.
    f.host->events.calls.clear();
    f.VisualPage()->HidePropertiesBox(&f.Desk());
    // The dialog object can be fetched although its window was never created. Hiding it must
    // neither create the window nor report a closing.
    EXPECT_FALSE(f.VisualPage()->GetPropertyDialog()->IsCreated());
    EXPECT_EQ(closings(), 0);

    PdClick(f.OpenPageDialog(), IDOK);
    EXPECT_EQ(closings(), 1);
    // The canvas no longer counts the box open: nothing closes it again.
    f.Desk().UnselectAll();
    // Unselecting closes an open box, as the Esc test relies on. After OK there is none left, so
    // the count stays at 1.
    EXPECT_EQ(closings(), 1);
}
