// The element list editor on a page's list: rows, adding through the add
// dialogs, modifying, removing, duplicating and moving, also when special
// fields stand between the listed elements in the container.
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "FormElementContainer.h"
#include "FormElementEditor.h"
#include "PartDialogsTestUtils.h"
#include "Validation.h"
#include "WidgetPictures.h"
#include "partdialogsids.h"

namespace {
// Joins a document, a tree widget and the editor working on both, filled from a short list of
// names. Tests select rows, call the editor's handlers and then compare the rows with the names in
// the document, since both must change together.
struct SEditorFixture
{
    CFormData document;
    QTreeWidget list;
    // Takes the addresses of the two members above, so it has to stay declared after them; it is
    // then also destroyed before them.
    CFormElementEditor editor{&document, &list};

    // A new document holds the special fields first; with specialFields
    // they stand where the names put them ("~ip", "~time").
    explicit SEditorFixture(const QStringList& names, bool specialFields = false)
    {
        if (specialFields)
            document.GetElementContainer()->Destroy();
        // The first character picks the kind: "#Interests" adds a checkbox group called Interests,
        // and a plain name adds a text box. With specialFields set, "~ip" adds the visitor's
        // address and any other "~" name the submission time.
        for (const QString& name : names) {
            // Special fields keep the names of their kinds.
            if (specialFields && name.startsWith(u'~'))
                PdAddElement(document, name == "~ip" ? eVisitorIP : eFormSubmissionTime, QString());
            else
                PdAddElement(document, name.startsWith(u'#') ? eCheckboxGroup : eTextBox,
                             name.startsWith(u'#') ? name.mid(1) : name);
        }
        // Runs after the elements are in the container, so that the rows for them can be made
        // here.
        editor.OnInit();
        list.resize(220, 260);
        list.show();
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows.append(list.topLevelItem(i)->text(0));
        return rows;
    }
    // Walks from the top, so the result is in ascending order whatever the order of selecting was.
    QList<int> Selected() const
    {
        QList<int> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->isSelected())
                rows.append(i);
        return rows;
    }
    // Replaces the old selection. The rows must exist, because topLevelItem gives null for a
    // number out of range and the result is used unchecked.
    void Select(const QList<int>& rows)
    {
        list.clearSelection();
        for (int row : rows)
            list.topLevelItem(row)->setSelected(true);
    }
};

const QStringList kSix{"A", "B", "C", "D", "E", "F"};
} // namespace

TEST(ElementEditor, RowsShowNameAndIconOfEveryElementButTheSpecialFields)
{
    SEditorFixture f({"~ip", "Name", "#Interests", "Email"}, true);
    EXPECT_EQ(f.list.headerItem()->text(0), "Element");
    EXPECT_EQ(f.list.columnWidth(0), 150);
    EXPECT_EQ(f.list.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(f.Rows(), (QStringList{"Name", "Interests", "Email"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(f.list.topLevelItem(row)->icon(0).isNull()) << row;
    // QIcon has no comparison operator, so the cache keys stand in for it: a checkbox group must
    // not show the text box's icon.
    EXPECT_NE(f.list.topLevelItem(1)->icon(0).cacheKey(), f.list.topLevelItem(0)->icon(0).cacheKey());
    EXPECT_FALSE(BvnSaveWidgetPicture(&f.list, QStringLiteral("partdialogs")).isEmpty());
}

TEST(ElementEditor, RemovingAsksOnceRemovesTheSelectedRowsAndSelectsTheFirstPlace)
{
    SEditorFixture f(kSix);
    // Rows 2 and 4 are C and E.
    f.Select({2, 4});
    // Answers are queued before the call, because the question comes up while OnButtonRemove is
    // running.
    BvnTestPrompts().QueueButton(IDNO);
    f.editor.OnButtonRemove();
    EXPECT_EQ(f.Rows(), kSix);
    BvnTestPrompts().QueueButton(IDYES);
    f.editor.OnButtonRemove();
    // Two calls make two records, so two selected rows lead to one question and not to one for
    // each row.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    EXPECT_EQ(DlgLastMessage(), "Are you sure you want to remove the selected elements?");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Question);
    EXPECT_EQ(f.Rows(), (QStringList{"A", "B", "D", "F"}));
    EXPECT_EQ(PdElementNames(f.document), f.Rows());
    // Row 2 was the first one removed; D has moved up into it and is now selected.
    EXPECT_EQ(f.Selected(), QList<int>{2});

    // Taking away the last element leaves no row that could be selected afterwards.
    SEditorFixture only({"A"});
    only.Select({0});
    BvnTestPrompts().QueueButton(IDYES);
    only.editor.OnButtonRemove();
    EXPECT_TRUE(only.Rows().isEmpty());
    EXPECT_TRUE(PdElementNames(only.document).isEmpty());
    only.editor.OnButtonRemove(); // nothing selected: no question
}

TEST(ElementEditor, MovesKeepTheSelectionTogetherAndStopAtTheEnds)
{
    // A selected row at the end in the moving direction stops the whole move: with rows 0 and 3
    // going up, D stays although it has room. Otherwise the block moves one place, as C and D do
    // when they pass B.
    const struct
    {
        QList<int> selected;
        bool up;
        QStringList rows;
        QList<int> selectedAfter;
    } cases[] = {
        {{0, 3}, true, kSix, {0, 3}},
        {{2, 3}, true, {"A", "C", "D", "B", "E", "F"}, {1, 2}},
        {{1, 5}, false, kSix, {1, 5}},
        {{1, 2}, false, {"A", "D", "B", "C", "E", "F"}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.join(',').toStdString());
        SEditorFixture f(kSix);
        f.Select(c.selected);
        c.up ? f.editor.OnButtonMoveup() : f.editor.OnButtonMovedown();
        EXPECT_EQ(f.Rows(), c.rows);
        // The document must end in the same order as the rows; a move made in the list alone would
        // be lost.
        EXPECT_EQ(PdElementNames(f.document), c.rows);
        EXPECT_EQ(f.Selected(), c.selectedAfter);
    }
}

TEST(ElementEditor, DuplicatesAreAppendedWithTheFirstFreeNumber)
{
    // Name2 is taken from the start, so the copy of Name has to become Name3, while the copy of
    // Email can have Email2.
    SEditorFixture f({"Name", "Name2", "Email"});
    CFormElementContainer* elements = f.document.GetElementContainer();
    CFormElement* email = elements->GetElementByName("Email");
    CValidationContainer* rules = email->GetValidationContainer();
    CValidation* required = rules->GetAt(rules->AddValidation(eValidationReqdField, email));
    // Makes sure the message is the default one with the element's name in it, as the check on the
    // copy's message depends on that.
    ASSERT_EQ(required->GetErrorString(), "Please fill in Email");
    f.Select({0, 2});
    f.editor.OnDuplicateElement();
    EXPECT_EQ(f.Rows(), (QStringList{"Name", "Name2", "Email", "Name3", "Email2"}));
    EXPECT_EQ(PdElementNames(f.document), f.Rows());
    EXPECT_NE(elements->GetElementAt(3), elements->GetElementAt(0));
    // The copy's message that was its default names the copy.
    CValidationContainer* copied = elements->GetElementByName("Email2")->GetValidationContainer();
    // Stops the test here if the rule was not copied, before GetAt(0) is used.
    ASSERT_EQ(copied->GetCount(), 1);
    EXPECT_EQ(copied->GetAt(0)->GetErrorString(), "Please fill in Email2");
    // The copy has a rule of its own; renaming the message there must leave the original's alone.
    EXPECT_EQ(required->GetErrorString(), "Please fill in Email");
}

TEST(ElementEditor, AnAddedElementComesThroughItsDialogAndACancelledOneChangesNothing)
{
    SEditorFixture f({"Name"});
    // The steps are queued first because ShowElementDlg runs the dialog before it returns.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Add Multiline Text Box");
        PdClick(d, IDCANCEL);
    });
    f.editor.ShowElementDlg(eMultilineText);
    EXPECT_EQ(f.Rows(), QStringList{"Name"});
    EXPECT_EQ(PdElementNames(f.document), QStringList{"Name"});

    // One dialog, two attempts: Name is already in use, so OK is refused and the dialog stays open
    // for a second name.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Name"));
        DlgExpectRefusedOK(d, BvnLoadString(2268), IDC_EDIT_NAME);
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Comments"));
        PdClick(d, IDOK);
    });
    f.editor.ShowElementDlg(eMultilineText);
    EXPECT_EQ(f.Rows(), (QStringList{"Name", "Comments"}));
    EXPECT_EQ(PdElementNames(f.document), f.Rows());
    CFormElementContainer* container = f.document.GetElementContainer();
    // The new element is the last in the container, and it has the kind that was asked for.
    EXPECT_EQ(container->GetElementAt(container->GetElementCount() - 1)->GetElementType(), eMultilineText);
}

TEST(ElementEditor, WithSpecialFieldsBetweenThemEachRowActsOnTheElementItShows)
{
    // The container holds five elements at 0 to 4, and rows 0, 1 and 2 stand for places 1, 3 and
    // 4. A row number used directly as a place would hit the wrong element: row 1 is B, but place
    // 1 is A.
    SEditorFixture f({"~ip", "A", "~time", "B", "C"}, true);
    EXPECT_EQ(f.Rows(), (QStringList{"A", "B", "C"}));

    // Modify row 1 opens B, whose own name passes; the new name shows.
    f.Select({1});
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* name = DlgControl<QLineEdit>(d, IDC_EDIT_NAME);
        EXPECT_EQ(name->text(), "B");
        PdClick(d, IDOK);
        // OK with the name unchanged must close the dialog; B may not be refused as a duplicate of
        // itself.
        EXPECT_FALSE(d->isVisible());
    });
    f.editor.OnButtonModify();
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        PdRetype(d, IDC_EDIT_NAME, QStringLiteral("Bee"));
        PdClick(d, IDOK);
    });
    f.editor.OnButtonModify();
    EXPECT_EQ(f.Rows(), (QStringList{"A", "Bee", "C"}));

    f.Select({1});
    f.editor.OnButtonMoveup();
    EXPECT_EQ(f.Rows(), (QStringList{"Bee", "A", "C"}));
    // Passing true lists the special fields too. Bee went from place 3 to place 1, in front of A,
    // and pushed A and the submission time back by one. A plain swap would have left the time
    // between them.
    EXPECT_EQ(PdElementNames(f.document, true),
              (QStringList{"VisitorsIP", "Bee", "A", "FormSubmissionTime", "C"}));
    f.Select({1});
    // A goes from place 2 to the place after C, past the submission time, which moves forward by
    // one.
    f.editor.OnButtonMovedown();
    EXPECT_EQ(f.Rows(), (QStringList{"Bee", "C", "A"}));
    EXPECT_EQ(PdElementNames(f.document, true),
              (QStringList{"VisitorsIP", "Bee", "FormSubmissionTime", "C", "A"}));

    // Row 1 is now C, at place 3 of the container, while place 1 holds Bee.
    f.Select({1});
    BvnTestPrompts().QueueButton(IDYES);
    f.editor.OnButtonRemove();
    EXPECT_EQ(f.Rows(), (QStringList{"Bee", "A"}));
    EXPECT_EQ(PdElementNames(f.document, true),
              (QStringList{"VisitorsIP", "Bee", "FormSubmissionTime", "A"}));
}
