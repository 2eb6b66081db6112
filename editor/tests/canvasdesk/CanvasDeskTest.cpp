// The form editor bound to its document: loading pages, sections and objects,
// writing the z-order, element lists and sizes back, editing through the
// keys, the host's events, pages mirrored into the document, and the form's
// own drawing.
#include <gtest/gtest.h>

#include "ActionDispatcher.h"
#include "CanvasDeskTestSupport.h"
#include "CheckboxGroup.h"
#include "DiagramClipboardHandler.h"
#include "ElementSnapshots.h"
#include "FieldLabel.h"
#include "FormBoxStyles.h"
#include "FormSection.h"
#include "FormStyle2.h"
#include "InputFieldObjects.h"
#include "RecordingPrompts.h"
#include "SimpleBorderStyle.h"
#include "Validation.h"
#include "VisualPage.h"

namespace {
// Looks the page up afresh at each call, so a test sees the document's present order of pages and
// not a pointer kept from before a change. The page stays the document's.
CFormPage* DocPage(CFormData& document, int index)
{
    return document.GetPageContainer()->GetPage(index);
}

// Reads the list from the document, not from the canvas. A listed name without an element is left
// out and a missing page gives an empty list, so a test for leftover names has to ask
// GetElementCount instead.
QStringList PageList(CFormData& document, int index)
{
    QStringList names;
    CFormPage* page = DocPage(document, index);
    for (int i = 0; page && i < page->GetElementCount(); ++i)
        if (CFormElement* element = page->GetElementAt(document.GetElementContainer(), i))
            names.append(element->GetName());
    return names;
}

// The shown page's objects by name ("FormSection" for sections).
QStringList ShownObjects(CCanvasDesk& desk)
{
    // The names come in the order the canvas keeps its objects, which is also their z-order, with
    // the sections in front of the list. The cast requires that the page holds nothing but form
    // objects.
    QStringList names;
    for (int i = 0; i < desk.GetObjectCount(); ++i)
        names.append(static_cast<CVisualFormObject*>(desk.GetObjectAt(i))->GetName());
    return names;
}

// The section is handed over to the page and not deleted here. It has a top and a bottom but no
// left or right; its width comes from the page when it is shown.
void AddSectionData(CFormData& document, int page, int top, int bottom)
{
    auto* section = new CFormSectionData;
    section->SetRect(top, bottom);
    DocPage(document, page)->AddSection(section);
}

// The box style of the form itself, where the drawing tests set the background and the margin. It
// is the document's own object, so changes made before the host is built are seen by the desk.
CFormStyleObj* FormBox(CFormData& document)
{
    return static_cast<CFormStyleObj*>(document.GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
}

// Shows the page in order to reach it and leaves it shown. A loop over the pages therefore ends
// with the last one current, and a test that presses keys afterwards must show the page it means.
CVisualPage* VisualPageAt(CCanvasDesk& desk, int index)
{
    desk.ShowPage(index, true);
    return static_cast<CVisualPage*>(desk.GetCurrentContainer());
}

// A text box that refuses validation.
class CRefusingTextBox : public CVisualTextBox
{
public:
    using CVisualTextBox::CVisualTextBox;
    bool Validate() override { return false; }
};
} // namespace

// A page list never marked drawn whose pages list their elements (written
// by another program, or by hand) is drawn as its pages list them, each
// page with its sections.
TEST(CanvasDeskLoading, APageListNeverMarkedDrawnIsDrawnAsItsPagesListTheirElements)
{
    CFormData document;
    document.SetFormSize(640, 480);
    CFormPageContainer* pages = document.GetPageContainer();
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    AddSectionData(document, 0, 40, 140);
    AddFormElement(document, eTextBox, "first", CRect(20, 20, 140, 42), 0);
    AddFormElement(document, eTextBox, "second", CRect(20, 60, 140, 82), 1);
    AddFormElement(document, eSubmitButton, "send", CRect(20, 100, 120, 126), 1);
    // The whole case rests on this flag. Were the list already marked, the test would pass by the
    // ordinary way of loading and prove nothing.
    ASSERT_FALSE(pages->IsLoaded());

    // The host is built once the document is filled, since the desk takes its pages from the
    // document as it is then. The document is declared first and so outlives the host, which works
    // on it.
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    ASSERT_EQ(desk.GetPageCount(), 2);
    EXPECT_EQ(desk.GetCurrentPageIndex(), 0);
    EXPECT_EQ(ShownObjects(desk), QStringList({"FormSection", "first"}));
    EXPECT_EQ(desk.GetCanvasSize(), QSize(640, 480));
    SaveDeskPicture(desk);
    desk.ShowPage(1, true);
    EXPECT_EQ(ShownObjects(desk), QStringList({"second", "send"}));
}

TEST(CanvasDeskLoading, ALoadedPageListGivesOneCanvasPagePerPageSectionsFirstObjectsInZOrder)
{
    CFormData document;
    document.SetFormSize(640, 480);
    MakePages(document, 2, QSize(500, 400));
    DocPage(document, 1)->SetPageSize(0, 0); // the form's size then
    AddSectionData(document, 0, 100, 200);
    // The elements are added as c, a, b with z-orders 3, 1, 2, so the order of adding cannot pass
    // for the z-order. The tops follow z: a at 30, b at 60 and c at 90.
    for (const auto& [name, z] : {std::pair{"c", 3}, {"a", 1}, {"b", 2}})
        AddFormElement(document, eTextBox, name, CRect(20, 30 * z, 140, 30 * z + 22), 0)
            ->GetElementRectPtr()
            ->SetZorder(z);
    AddFormElement(document, eMultilineText, "notes", CRect(20, 20, 220, 100), 1);

    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    ASSERT_EQ(desk.GetPageCount(), 2);
    EXPECT_EQ(desk.GetCurrentPageIndex(), 0);
    EXPECT_EQ(ShownObjects(desk), QStringList({"FormSection", "a", "b", "c"}));
    auto* section = static_cast<CFormSection*>(desk.GetObjectAt(0));
    // The top and bottom, 100 and 200, come from the section data, the left and right from the
    // page, which is 500 wide.
    EXPECT_EQ(section->GetRect(), CRect(0, 100, 500, 200));
    // The section object works on the page's own data, not a copy, and must not own it: otherwise
    // the same section would be deleted by both the object and the page.
    EXPECT_EQ(section->GetSectionData(), DocPage(document, 0)->GetSection(0));
    EXPECT_FALSE(section->IsDataOwner());
    EXPECT_EQ(desk.GetCanvasSize(), QSize(500, 400));
    SaveDeskPicture(desk);

    desk.ShowPage(1, true);
    EXPECT_EQ(ShownObjects(desk), QStringList({"notes"}));
    EXPECT_EQ(desk.GetCanvasSize(), QSize(640, 480));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CVisualPage*>(VisualPageAt(desk, i))->GetFormPage(), DocPage(document, i));
}

TEST(CanvasDeskSaving, ThePageWritesZOrdersInPageOrderAndListsOnlyItsElements)
{
    CFormData document;
    MakePages(document, 2);
    // The letter sets the row: a has its top at 20, b at 60 and c at 100, so a click at y = 30
    // meets a.
    for (const char* name : {"a", "b", "c"})
        AddFormElement(document, eTextBox, name,
                       CRect(20, 20 + 40 * (name[0] - 'a'), 140, 42 + 40 * (name[0] - 'a')), 0);
    AddSectionData(document, 1, 20, 120);
    // The second page names an element that left the document.
    CFormElementContainer* elements = document.GetElementContainer();
    // Adding the element lists its name on the second page, and removing it from the container
    // leaves the name there. The count of 1 checked next makes sure that there is something to
    // clean up.
    elements->RemoveElement(AddFormElement(document, eTextBox, "gone", CRect(0, 0, 60, 22), 1), true);
    ASSERT_EQ(DocPage(document, 1)->GetElementCount(), 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();

    // a to the front.
    ClickAt(desk, QPoint(60, 30));
    // Ctrl+Page Up brings the selected object to the front: a, b, c becomes b, c, a. The document
    // is compared after SaveCurrentPage, which writes the list and numbers the z-orders from 1.
    Key(desk, Qt::Key_PageUp, Qt::ControlModifier);
    desk.SaveCurrentPage();
    EXPECT_EQ(PageList(document, 0), QStringList({"b", "c", "a"}));
    for (const auto& [name, z] : {std::pair{"b", 1}, {"c", 2}, {"a", 3}})
        EXPECT_EQ(elements->GetElementByName(name)->GetElementRect().GetZorder(), z) << name;

    // A page with only a section: the name of the element that left the
    // document goes, and the section is not listed either.
    desk.ShowPage(1, true);
    desk.SaveCurrentPage();
    // The count is asked because PageList skips names without an element and would look empty even
    // if the old name were still there.
    EXPECT_EQ(DocPage(document, 1)->GetElementCount(), 0);
    EXPECT_EQ(DocPage(document, 1)->GetSectionCount(), 1);
}

TEST(CanvasDeskSaving, ElementsTheCanvasCannotShowKeepTheirPlaceOnThePage)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eTextBox, "name", CRect(20, 20, 140, 42), 0);
    AddFormElement(document, eSubmitButton, "send", CRect(20, 100, 120, 126), 0);
    CDeskHost host(document);
    // Dragging "name" down by 30 gives the page a change to write. Leaving the editor must then
    // keep both names in their old order, and "send" must still be found on page 0.
    DragFromTo(host.Desk(), QPoint(60, 30), QPoint(60, 60));
    host.Desk().OnMovingOutFromEditor();
    EXPECT_EQ(PageList(document, 0), QStringList({"name", "send"}));
    EXPECT_EQ(document.GetPageContainer()->GetPageOfElement(
                  document.GetElementContainer()->GetElementByName("send")),
              0);
}

TEST(CanvasDeskSaving, LeavingWritesTheSizesAndDropsGroupsWithoutItemsTheClipboardDoesNotHold)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    auto* held =
        static_cast<CGroupElement*>(AddFormElement(document, eCheckboxGroup, "held", CRect(20, 20, 120, 80)));
    // This mark is the sole difference between "held" and "empty", neither of which has items: the
    // first stays for a later paste, the second is dropped on leaving.
    held->SetClipBoardReferred(true);
    AddFormElement(document, eRadioGroup, "empty", CRect(20, 100, 120, 160));
    auto* filled = static_cast<CGroupElement*>(
        AddFormElement(document, eRadioGroup, "filled", CRect(20, 180, 120, 240)));
    filled->AddItem(0, "One", "1");
    CDeskHost host(document);
    // The new size differs from the page's 500 by 400, so both the form and its page must have
    // been written when they read 560 by 420.
    host.Desk().SetCanvasSize(560, 420);

    host.Desk().OnMovingOutFromEditor();
    EXPECT_EQ(QSize(document.GetFormWidth(), document.GetFormHeight()), QSize(560, 420));
    EXPECT_EQ(QSize(DocPage(document, 0)->GetWidth(), DocPage(document, 0)->GetHeight()), QSize(560, 420));
    CFormElementContainer* elements = document.GetElementContainer();
    EXPECT_NE(elements->GetElementByName("held"), nullptr);
    EXPECT_EQ(elements->GetElementByName("empty"), nullptr);
    EXPECT_NE(elements->GetElementByName("filled"), nullptr);
}

TEST(CanvasDeskEditing, APastedCopyGetsANameOfItsOwnInAnyLetterCase)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eTextBox, "Email", CRect(20, 20, 140, 42), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // The count is taken beforehand and not assumed to be 1, so that elements the document may
    // hold by itself do not matter.
    const int before = document.GetElementContainer()->GetElementCount();

    ClickAt(desk, QPoint(60, 30));
    Key(desk, Qt::Key_C, Qt::ControlModifier);
    Key(desk, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(desk.GetObjectCount(), 2);
    EXPECT_EQ(document.GetElementContainer()->GetElementCount(), before + 1);
    const QString pasted = static_cast<CVisualFormObject*>(desk.GetObjectAt(1))->GetName();
    EXPECT_FALSE(pasted.isEmpty());
    // Names are unique without regard to case, so "EMAIL" would be no new name either; a plain
    // comparison would let it through.
    EXPECT_NE(pasted.compare("Email", Qt::CaseInsensitive), 0);
    desk.SaveCurrentPage();
    EXPECT_EQ(PageList(document, 0), QStringList({"Email", pasted}));
    SaveDeskPicture(desk);
}

// A field pasted with its label gets a name of its own: the pasted label is
// the label of the pasted field, and the field's message that was still its
// default names it, as after a rename; the field and label copied keep
// theirs. Undo and redo take the copies away and back as they were.
TEST(CanvasDeskEditing, APastedFieldAndItsLabelGoByTheFieldsNewName)
{
    CFormData document;
    MakePages(document, 1);
    auto* label =
        static_cast<CFieldLabel*>(AddFormElement(document, eFieldLabel, "Label1", CRect(20, 20, 110, 42), 0));
    // The label refers to its field by name, not by pointer, so a renamed copy of the field needs
    // its copied label changed as well.
    label->SetLabelFor("name");
    CFormElement* field = AddFormElement(document, eTextBox, "name", CRect(120, 20, 260, 42), 0);
    CValidationContainer* rules = field->GetValidationContainer();
    // AddValidation returns the index of the new rule, which GetAt turns into the rule itself.
    CValidation* required = rules->GetAt(rules->AddValidation(eValidationReqdField, field));
    // The message must still be the default one, made from the field's name, for the paste to be
    // expected to change it.
    ASSERT_EQ(required->GetErrorString(), "Please fill in name");
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();

    // Select all, copy and paste: objects 0 and 1 are the originals, 2 and 3 their copies.
    Key(desk, Qt::Key_A, Qt::ControlModifier);
    Key(desk, Qt::Key_C, Qt::ControlModifier);
    Key(desk, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(desk.GetObjectCount(), 4);
    CFieldLabel* pastedLabel = nullptr;
    CFormElement* pastedField = nullptr;
    // The two copies are told apart by type, so the test does not rely on which comes first.
    for (int i = 2; i < 4; ++i) {
        CFormElement* element = static_cast<CVisualFormElement*>(desk.GetObjectAt(i))->GetFormElement();
        if (auto* asLabel = dynamic_cast<CFieldLabel*>(element))
            pastedLabel = asLabel;
        else
            pastedField = element;
    }
    ASSERT_NE(pastedLabel, nullptr);
    ASSERT_NE(pastedField, nullptr);
    const QString newName = pastedField->GetName();
    ASSERT_NE(newName.compare("name", Qt::CaseInsensitive), 0);
    EXPECT_EQ(pastedLabel->GetLabelFor(), newName);
    CValidationContainer* pastedRules = pastedField->GetValidationContainer();
    ASSERT_EQ(pastedRules->GetCount(), 1);
    EXPECT_EQ(pastedRules->GetAt(0)->GetErrorString(), "Please fill in " + newName);
    EXPECT_EQ(label->GetLabelFor(), "name");
    EXPECT_EQ(required->GetErrorString(), "Please fill in name");

    // Undo takes the copies off the canvas but must keep them alive for the redo: the pointers to
    // the pasted field, label and rules are used again after Ctrl+Y, and have to show the same
    // objects with their new names.
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desk.GetObjectCount(), 2);
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(desk.GetObjectCount(), 4);
    EXPECT_EQ(pastedField->GetName(), newName);
    EXPECT_EQ(pastedLabel->GetLabelFor(), newName);
    EXPECT_EQ(pastedRules->GetAt(0)->GetErrorString(), "Please fill in " + newName);
    SaveDeskPicture(desk);
}

// A pasted copy may get, as its new name, the old name of another copy
// pasted with it (the element it was copied from was deleted since): each
// pasted label still labels the copy of the field it labelled, never the
// copy that took its field's new name after it.
TEST(CanvasDeskEditing, PastedLabelsFollowTheirFieldsWhenANewNameWasAnotherCopysOldName)
{
    CFormData document;
    MakePages(document, 1, QSize(600, 400));
    // The captions identify the copies after the paste, since the names change. A label must come
    // after its field in this table no more than on the page: the link is the name in the third
    // column.
    const struct
    {
        const char* name;
        const char* caption;
        const char* labels; // for a label: the field it labels
    } made[] = {{"a", "A", nullptr},
                {"b", "B", nullptr},
                {"Textbox2", "T", nullptr},
                {"LabelA", "for A", "a"},
                {"LabelT", "for T", "Textbox2"}};
    int top = 20;
    for (const auto& each : made) {
        CFormElement* element = AddFormElement(document, each.labels ? eFieldLabel : eTextBox, each.name,
                                               CRect(20, top, 160, top + 22), 0);
        element->SetCaption(each.caption);
        if (each.labels)
            static_cast<CFieldLabel*>(element)->SetLabelFor(each.labels);
        top += 40;
    }
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    Key(desk, Qt::Key_A, Qt::ControlModifier);
    Key(desk, Qt::Key_C, Qt::ControlModifier);
    // The field "Textbox2" goes: the first copy of a text box takes its name.
    ClickAt(desk, QPoint(600, 390));
    // Rows start at 20 and are 40 apart, so the third, "Textbox2", reaches from 100 to 122 and y =
    // 111 lies in its middle. The click before it, beside the elements, drops the selection of all
    // five; otherwise Delete would take more than this one.
    ClickAt(desk, QPoint(60, 111));
    ASSERT_EQ(desk.GetCurrentContainer()->GetSelectCount(), 1);
    Key(desk, Qt::Key_Delete);
    // With "Textbox2" gone, two text boxes are left. Counting for a new name starts at 2, so the
    // copy of "a", whose own name is taken, gets "Textbox2", which is also the old name of the
    // third copy.
    ASSERT_EQ(document.GetElementContainer()->GetElementByName("Textbox2"), nullptr);
    Key(desk, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(desk.GetObjectCount(), 9);

    // The copies come in the order of the elements copied (the fields'
    // captions tell).
    QMap<QString, CFormElement*> copies; // by the caption copied
    // Four objects are left after the deletion, so the five copies are at 4 to 8 and object i was
    // copied from row i - 4.
    for (int i = 4; i < 9; ++i) {
        CFormElement* element = static_cast<CVisualFormElement*>(desk.GetObjectAt(i))->GetFormElement();
        copies.insert(made[i - 4].caption, element);
    }
    // Confirms the pairing by position for the fields before the names are judged; with a wrong
    // pairing the checks below would compare the wrong elements.
    for (const char* field : {"A", "B", "T"})
        ASSERT_EQ(copies[field]->GetCaption(), field);
    EXPECT_EQ(copies["A"]->GetName(), "Textbox2") << "the case this test is about";
    // The new names must be looked up by each label's old field name in one step. Replacing them
    // one after another would turn "a" into "Textbox2" and then "Textbox2" into the new name of
    // the third field, and the label for A would end on the wrong copy.
    EXPECT_EQ(static_cast<CFieldLabel*>(copies["for A"])->GetLabelFor(), copies["A"]->GetName());
    EXPECT_EQ(static_cast<CFieldLabel*>(copies["for T"])->GetLabelFor(), copies["T"]->GetName());
    EXPECT_NE(copies["T"]->GetName(), copies["A"]->GetName());
    // The labels copied from keep their fields.
    auto* original = dynamic_cast<CVisualFormElement*>(host.Object("LabelA"));
    ASSERT_NE(original, nullptr);
    // Field "a" is still in the document under its name, so the original label has no reason to
    // change.
    EXPECT_EQ(static_cast<CFieldLabel*>(original->GetFormElement())->GetLabelFor(), "a");
    SaveDeskPicture(desk);
}

// A paste names its copies as elements added one by one are named: a copy
// whose name is taken gets the first free name of its kind, counting from
// the number of elements of that kind, names compared without regard to
// case, the copies pasted before it counted with their names.
TEST(CanvasDeskEditing, PastedCopiesTakeTheFirstFreeNameFromTheCountOfTheirKind)
{
    CFormData document;
    MakePages(document, 1, QSize(600, 400));
    int top = 20;
    // The three names are chosen to stand in the way: with three text boxes counting starts at 3,
    // "Textbox3" is taken, and so is 4 by "TEXTBOX4" in other letters.
    for (const char* name : {"a", "TEXTBOX4", "Textbox3"}) {
        AddFormElement(document, eTextBox, name, CRect(20, top, 160, top + 22), 0);
        top += 40;
    }
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    Key(desk, Qt::Key_A, Qt::ControlModifier);
    Key(desk, Qt::Key_C, Qt::ControlModifier);
    // Pastes once more and reads the last three objects, because copies are put after the objects
    // already there. Each call changes the document, so the order of the two calls below matters.
    const auto pastedNames = [&desk]() {
        Key(desk, Qt::Key_V, Qt::ControlModifier);
        QStringList names;
        for (int i = desk.GetObjectCount() - 3; i < desk.GetObjectCount(); ++i)
            names << static_cast<CVisualFormElement*>(desk.GetObjectAt(i))->GetFormElement()->GetName();
        return names;
    };
    // The first copy tries 3 and 4, both taken, and gets 5. The second counts from 4, as there is
    // one text box more, and gets 6; the third counts from 5 and gets 7.
    EXPECT_EQ(pastedNames(), QStringList({"Textbox5", "Textbox6", "Textbox7"}));
    // Six text boxes now exist, so counting starts at 6; 6 and 7 are taken, and the copies get 8,
    // 9 and 10.
    EXPECT_EQ(pastedNames(), QStringList({"Textbox8", "Textbox9", "Textbox10"}));
    EXPECT_EQ(desk.GetObjectCount(), 9);
    // The lookup is in lower case on purpose. Object 7 is the middle one of the second paste,
    // whose copies are at 6 to 8.
    EXPECT_EQ(document.GetElementContainer()->GetElementByName("textbox9"),
              static_cast<CVisualFormElement*>(desk.GetObjectAt(7))->GetFormElement());
    SaveDeskPicture(desk);
}

TEST(CanvasDeskEditing, DeleteTakesTheElementOutAndUndoBringsTheSameElementBack)
{
    CFormData document;
    MakePages(document, 1);
    CFormElement* element = AddFormElement(document, eMultilineText, "notes", CRect(20, 20, 220, 100), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CFormElementContainer* elements = document.GetElementContainer();
    const int before = elements->GetElementCount();

    ClickAt(desk, QPoint(60, 40));
    Key(desk, Qt::Key_Delete);
    EXPECT_EQ(desk.GetObjectCount(), 0);
    // The deleted element is out of the container but not freed, as undo needs it. The lookup by
    // pointer gives -1 once it is out.
    EXPECT_EQ(elements->GetElementIndex(element), -1);
    EXPECT_EQ(elements->GetElementCount(), before - 1);
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desk.GetObjectCount(), 1);
    EXPECT_GE(elements->GetElementIndex(element), 0);
    // Undo must bring back the very same element and not a copy, or pointers to it held elsewhere
    // would go stale.
    EXPECT_EQ(static_cast<CVisualFormElement*>(desk.GetObjectAt(0))->GetFormElement(), element);
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(elements->GetElementIndex(element), -1);
    // The redone deletion keeps the element with its object until the canvas
    // goes; the leak check of the run sees that it is freed then.
}

TEST(CanvasDeskEvents, EachCodeReachesTheHostAsTheSelectionDecides)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eTextBox, "one", CRect(20, 20, 140, 42), 0);
    AddFormElement(document, eTextBox, "two", CRect(20, 80, 140, 102), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    desk.SetCanvasResizable(true);
    enum EState { eNone, eOne, eBoth, eForm };
    // Builds the selection from nothing for each case, so no case depends on the one before. eNone
    // stops after the first click; eBoth adds the second object with Shift; eForm clicks an empty
    // spot of the page.
    const auto select = [&](EState state) {
        // A click off the page unselects the objects and the form.
        ClickAt(desk, QPoint(-100, -50));
        if (state == eOne || state == eBoth)
            ClickAt(desk, QPoint(60, 30));
        if (state == eBoth)
            ClickAt(desk, QPoint(60, 90), Qt::ShiftModifier);
        if (state == eForm)
            ClickAt(desk, QPoint(300, 300));
    };
    const struct
    {
        EState state;
        DiagramEditor::EDiagramEvents code;
        // What the host should be told besides the raw event. It depends on code and selection
        // together: the same resizing code gives "resizing" with the form selected and nothing
        // with an object selected.
        QStringList expected;
    } cases[] = {
        {eOne, DiagramEditor::eObjectSelected, {"single one"}},
        {eBoth, DiagramEditor::eUndone, {"selection"}},
        {eForm, DiagramEditor::eLeftButtonDown, {"form"}},
        {eNone, DiagramEditor::eObjectAdded, {"selection"}},
        {eOne, DiagramEditor::eCanvasResizing, {}},
        {eForm, DiagramEditor::eCanvasResizing, {"resizing"}},
        {eForm, DiagramEditor::eCanvasResized, {"resizing"}},
        {eOne, DiagramEditor::eObjectMoving, {"moving"}},
        {eBoth, DiagramEditor::eMoveRecorded, {}},
        {eOne, DiagramEditor::eSelectionMoving, {}},
        {eOne, DiagramEditor::ePageShown, {}},
    };
    for (const auto& c : cases) {
        select(c.state);
        // Selecting sends events of its own, so the record is emptied after it and before the code
        // under test.
        host.events.calls.clear();
        desk.OnDiagramEvent(c.code);
        // The raw code must come first, before what is derived from it. value(0) gives an empty
        // string for an empty record, so a missing call fails the check without reading out of
        // range.
        EXPECT_EQ(host.events.calls.value(0), QStringLiteral("raw %1").arg(int(c.code))) << c.code;
        EXPECT_EQ(host.events.Notifications(), c.expected) << c.code;
    }
}

TEST(CanvasDeskEvents, AClickOnAnObjectSelectsItForTheHostAndAClickBesideSelectsTheForm)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eTextBox, "one", CRect(20, 20, 140, 42), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    desk.SetCanvasResizable(true);

    ClickAt(desk, QPoint(60, 30));
    // Tests for the entry alone, as the click may tell the host more than this one thing. The
    // click on the bare form below must lead to exactly one notification.
    EXPECT_TRUE(host.events.Notifications().contains("single one"));
    host.events.calls.clear();
    ClickAt(desk, QPoint(300, 300));
    EXPECT_EQ(host.events.Notifications(), QStringList({"form"}));
    SaveDeskPicture(desk);
}

TEST(CanvasDeskPages, InsertingAndRemovingPagesWithUndoAndRedoIsMirroredInTheDocument)
{
    CFormData document;
    MakePages(document, 2);
    DocPage(document, 0)->SetPageTitle("First");
    DocPage(document, 1)->SetPageTitle("Second");
    AddFormElement(document, eTextBox, "name", CRect(20, 20, 140, 42), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CFormPageContainer* pages = document.GetPageContainer();
    // Reads the titles from the document's pages, so a change that reached just the canvas would
    // not show here.
    const auto titles = [&] {
        QStringList found;
        for (int i = 0; i < pages->GetPageCount(); ++i)
            found.append(pages->GetPage(i)->GetPageTitle());
        return found;
    };
    // True when both sides have as many pages and each canvas page stands for the document page at
    // the same index. The counts are compared first to keep the lookups in range. It leaves the
    // last page shown.
    const auto mirrored = [&] {
        if (pages->GetPageCount() != desk.GetPageCount())
            return false;
        for (int i = 0; i < desk.GetPageCount(); ++i)
            if (VisualPageAt(desk, i)->GetFormPage() != pages->GetPage(i))
                return false;
        return true;
    };

    auto* added = static_cast<CVisualPage*>(desk.CreateNewPageObject());
    added->SetPageTitle("Inserted");
    // The index names the page after which to insert: with 0 the new page lands at 1, between
    // "First" and "Second".
    desk.GetDispatcher()->DispatchInsertPage(&desk, added, 0);
    EXPECT_EQ(titles(), QStringList({"First", "Inserted", "Second"}));
    // A visual page holds its document page, and must delete it, just while the document does not
    // have it. The insertion passes it to the document, the undo below gives it back, and so it is
    // freed once and not twice.
    EXPECT_FALSE(added->IsHoldingFormPage());
    EXPECT_TRUE(mirrored());

    // The check before left the last page shown. Going to the inserted page makes undo remove the
    // very page on view.
    desk.ShowPage(1, true);
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(titles(), QStringList({"First", "Second"}));
    EXPECT_TRUE(added->IsHoldingFormPage());
    EXPECT_TRUE(mirrored());
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(titles(), QStringList({"First", "Inserted", "Second"}));
    EXPECT_TRUE(mirrored());
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    // A new step drops the undone insertion: its visual page goes, and with
    // it the document page it held (the leak check of the run sees to it).
    desk.ShowPage(0, true);
    ClickAt(desk, QPoint(60, 30));
    Key(desk, Qt::Key_Down);

    // A page removed outside undo belongs to the caller, and deleting it
    // deletes the document page it holds.
    CVisualPage* second = VisualPageAt(desk, 1);
    // The document drops its page together with the canvas page, and the visual page takes it
    // over. That is why it is holding again on the check below.
    desk.RemovePage(1, true);
    EXPECT_EQ(titles(), QStringList({"First"}));
    EXPECT_TRUE(second->IsHoldingFormPage());
    delete second;

    // Pages reordered on the canvas are reordered in the document.
    auto* last = static_cast<CVisualPage*>(desk.CreateNewPageObject());
    last->SetPageTitle("Last");
    desk.InsertPage(last, 1, false);
    // Puts the document out of step on purpose, with "Last" first while the canvas has it second.
    // Emptying the list must not delete the pages, since their pointers are used again right
    // after.
    pages->RemoveAll();
    pages->InsertPage(0, last->GetFormPage());
    pages->InsertPage(1, VisualPageAt(desk, 0)->GetFormPage());
    // The canvas order is the one that counts: the document's list is rebuilt from it, giving
    // "First", "Last" again.
    desk.OnPagesMoved();
    EXPECT_EQ(titles(), QStringList({"First", "Last"}));
    EXPECT_TRUE(mirrored());
}

TEST(CanvasDeskPages, ANewVisualPageHoldsItsUntitledPageUntilTheDocumentTakesIt)
{
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    {
        const std::unique_ptr<CVisualPage> unused(
            static_cast<CVisualPage*>(host.Desk().CreateNewPageObject()));
        ASSERT_NE(unused->GetFormPage(), nullptr);
        EXPECT_EQ(unused->GetPageTitle(), QString());
        EXPECT_TRUE(unused->IsHoldingFormPage());
    } // deleted with its page: the leak check of the run sees to it
    // No smart pointer this time, because the desk takes the visual page over when it is inserted.
    auto* page = static_cast<CVisualPage*>(host.Desk().CreateNewPageObject());
    host.Desk().InsertPage(page, 1, false);
    EXPECT_FALSE(page->IsHoldingFormPage());
    EXPECT_EQ(document.GetPageContainer()->GetPage(1), page->GetFormPage());
}

TEST(CanvasDeskPages, APageTitleChangeIsOneStepAndKeepsThePagesSections)
{
    CFormData document;
    MakePages(document, 1);
    DocPage(document, 0)->SetPageTitle("Contact");
    AddSectionData(document, 0, 100, 200);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CVisualPage* page = VisualPageAt(desk, 0);
    auto* section = static_cast<CFormSection*>(desk.GetObjectAt(0));

    // One clone keeps the state before and the other gets the new title, so the step has both ends
    // for undo and redo. The clones remain the test's own; the page itself is changed through the
    // step alone.
    const std::unique_ptr<CFormPage> before(page->GetFormPage()->Clone());
    const std::unique_ptr<CFormPage> after(page->GetFormPage()->Clone());
    after->SetPageTitle("Contact details");
    page->RecordPagePropertiesChange(before.get(), after.get());
    EXPECT_EQ(desk.GetCurrentPageTitle(), "Contact details");
    EXPECT_EQ(desk.GetPageTitle(0), "Contact details");
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(desk.GetCurrentPageTitle(), "Contact");
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(desk.GetCurrentPageTitle(), "Contact details");
    // An index past the end or below zero gives an empty title and is no error; the document has
    // just page 0.
    EXPECT_EQ(desk.GetPageTitle(1), QString());
    EXPECT_EQ(desk.GetPageTitle(-1), QString());

    // The section object still holds the page's own section.
    ASSERT_EQ(DocPage(document, 0)->GetSectionCount(), 1);
    // The same pointer is required, not equal values. If the title change had put cloned sections
    // into the page, the section object would be left with data that no longer belongs to it.
    EXPECT_EQ(DocPage(document, 0)->GetSection(0), section->GetSectionData());
    ClickAt(desk, QPoint(250, 150));
    Key(desk, Qt::Key_Down);
    // The key moves the section by one, from 100 to 101, and the change must arrive in the
    // document's page.
    EXPECT_EQ(DocPage(document, 0)->GetSection(0)->GetTopY(), 101);
}

TEST(CanvasDeskSelection, SelectElementShowsItsPageAndValidateStopsAtTheFirstRefusal)
{
    CFormData document;
    MakePages(document, 2);
    AddFormElement(document, eTextBox, "name", CRect(20, 20, 140, 42), 0);
    CFormElement* notes = AddFormElement(document, eMultilineText, "notes", CRect(20, 200, 220, 280), 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();

    // "notes" is on page 1 while page 0 is on view, so selecting it has to change the page first.
    desk.SelectElement(notes);
    EXPECT_EQ(desk.GetCurrentPageIndex(), 1);
    ASSERT_NE(desk.GetLastSelectedObject(), nullptr);
    EXPECT_EQ(static_cast<CVisualFormObject*>(desk.GetLastSelectedObject())->GetName(), "notes");
    EXPECT_TRUE(host.events.Notifications().contains("single notes"));
    EXPECT_TRUE(desk.DoesElementBelongToCurrentPage(notes));
    EXPECT_TRUE(desk.Validate());

    auto* refusing = new CRefusingTextBox(&document, nullptr);
    refusing->SetRect(CRect(300, 300, 420, 322));
    // AddObject goes to the page on view, so page 1 is shown before it. The page takes the text
    // box over, which is why it is not deleted here.
    desk.ShowPage(1, true);
    desk.GetCurrentContainer()->AddObject(refusing);
    // Starts the check from the other page with another object selected, so both the change of
    // page and the new selection must come from Validate.
    desk.ShowPage(0, true);
    ClickAt(desk, QPoint(60, 30));
    EXPECT_FALSE(desk.Validate());
    EXPECT_EQ(desk.GetCurrentPageIndex(), 1);
    // The refusing box must be the single selection left, with "name" no longer selected.
    EXPECT_EQ(desk.GetCurrentContainer()->GetSelectCount(), 1);
    EXPECT_TRUE(refusing->IsSelected());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()); // no property box, no message
}

TEST(CanvasDeskDrawing, TheFormIsWhiteWithoutColourAndItsMarginIsADottedBlueGuide)
{
    CFormData document;
    MakePages(document, 1, QSize(400, 300));
    FormBox(document)->GetBgStyle()->GetBgColor()->SetTransparent();
    FormBox(document)->SetMargin(20);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    EXPECT_EQ(desk.GetRestraint(), 2);
    const QImage picture = desk.viewport()->grab().toImage();
    SaveDeskPicture(desk);
    // The picture is of the viewport, so page coordinates have to be converted before a pixel is
    // looked up.
    const auto at = [&](int x, int y) { return desk.PageToClient(QPoint(x, y)); };
    // The point is well inside the margin of 20 and away from its guide, so it shows the plain
    // background.
    EXPECT_TRUE(PixelIs(picture, at(60, 60).x(), at(60, 60).y(), Qt::white, 2));
    int blue = 0;
    // Looks at 170 points, x from 30 to 199, along the upper guide at y = 20. No line would give
    // close to 0 and a solid one close to 170; the bounds of 25 and 145 rule out both.
    for (int x = 30; x < 200; ++x)
        blue += PixelIs(picture, at(x, 20).x(), at(x, 20).y(), QColor(0, 0, 255), 90) ? 1 : 0;
    EXPECT_GT(blue, 25); // dotted: blue and white by turns
    EXPECT_LT(blue, 145);
}

TEST(CanvasDeskDrawing, TheHandlesOfASelectedResizableFormAreDarkGreen)
{
    CFormData document;
    MakePages(document, 1, QSize(400, 300));
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    desk.SetCanvasResizable(true);
    // The page has no objects, so a click in its middle selects the form itself, which the handles
    // depend on.
    ClickAt(desk, QPoint(200, 150));
    ASSERT_TRUE(desk.IsFormSelected());
    EXPECT_EQ(desk.GetCanvasMarkerSize(), QSize(16, 16));
    const QImage picture = desk.viewport()->grab().toImage();
    SaveDeskPicture(desk);
    // Takes a corner, a lower and a right handle, so that handles placed by different sides of the
    // form are covered.
    for (int code : {DEHT_TOPLEFT, DEHT_BOTTOMMIDDLE, DEHT_RIGHTMIDDLE}) {
        const CRect handle = desk.GetCanvasMarkerRect(code);
        ASSERT_EQ(QSize(handle.Width(), handle.Height()), QSize(16, 16));
        // Handles are 16 by 16, so 8 from the left and top is the middle, where the filling shows.
        // The second point, at the left side on the same height, is on the black outline.
        const QPoint centre = desk.PageToClient(QPoint(handle.left + 8, handle.top + 8));
        EXPECT_EQ(picture.pixelColor(centre), QColor(0, 100, 0)) << code;
        const QPoint edge = desk.PageToClient(QPoint(handle.left, handle.top + 8));
        EXPECT_EQ(picture.pixelColor(edge), QColor(Qt::black)) << code;
    }
}
