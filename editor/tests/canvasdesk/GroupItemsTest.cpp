// The items of check box and radio groups on the canvas: binding a group,
// leaving and entering the page with undo, pasting onto another page,
// switching groups and the value check.
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "CanvasDeskTestSupport.h"
#include "CheckboxGroup.h"
#include "DiagramClipboardHandler.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "GroupItemObjects.h"
#include "GroupItems.h"
#include "HTMLFont.h"
#include "PaintRecorder.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "testsettings.h"

namespace {
// A group of type named name on page onPage with one item per caption
// (value: the caption in lower case), stacked 20 apart from (20, 20).
CGroupElement* AddGroup(CFormData& document, EElementType type, const QString& name, QStringList captions,
                        int onPage = 0)
{
    // The group itself gets an empty rectangle, since positions belong to its items. The cast is
    // unchecked: type must be one of the group types.
    auto* group = static_cast<CGroupElement*>(AddFormElement(document, type, name, CRect(), onPage));
    int top = 20;
    for (const QString& caption : captions) {
        // For "Milk" and "Sugar" this gives the values "milk" and "sugar" at (20, 20, 120, 38) and
        // (20, 40, 120, 58), which leaves a gap of 2 between them.
        group->AddItem(0, caption, caption.toLower())->SetElementRect(20, top, 120, top + 18);
        top += 20;
    }
    return group;
}

// The item objects of the shown page, in page order.
std::vector<CVisualGroupElement*> GroupObjects(CCanvasDesk& desk)
{
    // The pointers are borrowed from the desk. Tests collect them again after a delete, an undo or
    // a paste, because the objects on the page change with it.
    std::vector<CVisualGroupElement*> found;
    for (int i = 0; i < desk.GetObjectCount(); ++i)
        if (auto* object = dynamic_cast<CVisualGroupElement*>(desk.GetObjectAt(i)))
            found.push_back(object);
    return found;
}

CGroupElement* GroupNamed(CFormData& document, const QString& name)
{
    // Null means either that no element has the name or that the element with it is not a group.
    return dynamic_cast<CGroupElement*>(document.GetElementContainer()->GetElementByName(name));
}
} // namespace

TEST(GroupItems, ARadioGroupBindsOneObjectPerItemStackedDownFromADropPoint)
{
    CFormData document;
    CGroupElement* group = AddGroup(document, eRadioGroup, "Size", {"Small", "Medium", "Large"}, -1);
    for (bool dropped : {false, true}) {
        // This object stands for the first item only; binding it creates the objects of the
        // remaining items and puts them in extra.
        CVisualRadiobutton first(&document, nullptr, nullptr);
        std::vector<CDiagramEntity*> extra;
        QPoint point(30, 50);
        first.InitVisualElement(group, &extra, dropped ? &point : nullptr);
        ASSERT_EQ(extra.size(), 2u);
        // The extra objects belong to the caller, so they are taken over here and freed at the end
        // of each round. The first one lives on the stack and must not be among them.
        std::vector<std::unique_ptr<CDiagramEntity>> owned(extra.begin(), extra.end());
        const CVisualGroupElement* objects[] = {&first, static_cast<CVisualGroupElement*>(extra[0]),
                                                static_cast<CVisualGroupElement*>(extra[1])};
        for (int i = 0; i < 3; ++i) {
            // From the drop point the step is 18, the height of an item, so the third lies at 50 +
            // 36 = 86 to 104 and the items touch. Without a point they keep their own rectangles,
            // with tops at 20, 40 and 60.
            const CRect expected =
                dropped ? CRect(30, 50 + 18 * i, 130, 68 + 18 * i) : CRect(20, 20 + 20 * i, 120, 38 + 20 * i);
            EXPECT_EQ(objects[i]->GetRect(), expected) << dropped << i;
            EXPECT_EQ(objects[i]->GetGroupItem(), group->GetGroupItemArray()->GetAt(i));
            EXPECT_EQ(objects[i]->GetGroup(), group);
            // The group belongs to the document. It is bound again in the second round, after the
            // first round's objects are gone, so they must not free it.
            EXPECT_FALSE(objects[i]->IsElementOwner());
        }
    }
}

TEST(GroupItems, TheLastItemTakesItsGroupOutOfTheDocumentAndUndoBringsBoth)
{
    CFormData document;
    MakePages(document, 1);
    CGroupElement* group = AddGroup(document, eCheckboxGroup, "Extras", {"Milk", "Sugar"});
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    ASSERT_EQ(GroupObjects(desk).size(), 2u);
    SaveDeskPicture(desk, "group-items");

    // The first deletion leaves one item and the group stays listed; the second empties the group
    // and takes it out of the document.
    for (int remaining : {1, 0}) {
        desk.SelectObject(GroupObjects(desk).front());
        desk.DeleteAllSelected();
        EXPECT_EQ(GroupNamed(document, "Extras"), remaining ? group : nullptr);
        // The pointer is still read after the group has left the document: the group has to stay
        // alive for the undo that puts the same object back.
        EXPECT_EQ(group->GetItemCount(), remaining);
    }
    // Undo runs backwards: the first step returns the group with one item, the second adds the
    // other.
    for (int items : {1, 2}) {
        desk.Undo();
        EXPECT_EQ(GroupNamed(document, "Extras"), group);
        EXPECT_EQ(group->GetItemCount(), items);
    }
    QStringList captions;
    for (CVisualGroupElement* object : GroupObjects(desk)) {
        EXPECT_EQ(object->GetGroup(), group);
        EXPECT_GE(group->GetGroupItemArray()->FindItemByPtr(object->GetGroupItem()), 0);
        captions << object->GetLabel();
    }
    // Sorted because only the set of captions matters here, not the order of the objects on the
    // page.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Milk", "Sugar"}));
}

// Several items of a group deleted at once (all of them, or some with
// other elements) and the deletion undone: the group is in the document
// once, under its own name, in its place, with its items in their order; a
// redo and an undo again, and the end of canvas and document, free each
// thing once.
TEST(GroupItems, AnUndoneDeletionOfSeveralItemsGivesTheGroupBackOnceAsItWas)
{
    const struct
    {
        const char* what;
        std::vector<int> objects; // indexes on the page; empty: all
    } cases[] = {{"everything", {}}, {"all three items", {1, 2, 3}}, {"two items and a box", {0, 1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFormData document;
        MakePages(document, 1);
        AddFormElement(document, eTextBox, "before", CRect(200, 20, 320, 42), 0);
        CGroupElement* group = AddGroup(document, eRadioGroup, "g1", {"Small", "Medium", "Large"});
        AddFormElement(document, eTextBox, "after", CRect(200, 60, 320, 82), 0);
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        CFormElementContainer* elements = document.GetElementContainer();
        // Lists of pointers, compared later, show both that the very same elements are back and
        // that they stand in the same order. An equal copy would not pass.
        const auto listed = [elements] {
            std::vector<CFormElement*> list;
            for (int i = 0; i < elements->GetElementCount(); ++i)
                list.push_back(elements->GetElementAt(i));
            return list;
        };
        const auto items = [group] {
            std::vector<CGroupItem*> list;
            for (int i = 0; i < group->GetItemCount(); ++i)
                list.push_back(group->GetGroupItemArray()->GetAt(i));
            return list;
        };
        const std::vector<CFormElement*> before = listed();
        const std::vector<CGroupItem*> itemsBefore = items();
        ASSERT_EQ(itemsBefore.size(), 3u);
        // The case tables rely on this layout: 0 is the box "before", 1 to 3 are the items and 4
        // is the box "after". So {0, 1, 3} removes a box, Small and Large, and the group keeps
        // Medium.
        ASSERT_EQ(desk.GetObjectCount(), 5);
        for (int i = 0; i < desk.GetObjectCount(); ++i) {
            const bool chosen =
                c.objects.empty() || std::find(c.objects.begin(), c.objects.end(), i) != c.objects.end();
            // Each object is told outright whether it is chosen, so nothing selected earlier can
            // slip into the deletion.
            desk.GetObjectAt(i)->Select(chosen, false);
        }
        // The first round deletes and the second redoes that deletion. One undo must restore
        // everything each time, so the whole deletion counts as a single step.
        for (int round = 0; round < 2; ++round) {
            if (round)
                desk.Redo();
            else
                desk.DeleteAllSelected();
            desk.Undo();
            EXPECT_EQ(listed(), before) << round;
            EXPECT_EQ(group->GetName(), "g1");
            EXPECT_EQ(items(), itemsBefore) << round;
        }
        // After the undo the document owns the group again; an item object that still counted as
        // owner would free it a second time.
        for (CVisualGroupElement* object : GroupObjects(desk))
            EXPECT_FALSE(object->IsElementOwner());
    }
}

TEST(GroupItems, TheClipboardOwnsACopyOfTheGroupItHoldsAndPastesBackIntoTheDocumentsGroup)
{
    // The round without a paste ends with the copy still in the clipboard and the original group
    // held only for undo, so both must be freed without ever having been put back.
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "never pasted");
        CFormData document;
        MakePages(document, 1);
        CGroupElement* group = AddGroup(document, eCheckboxGroup, "Extras", {"Milk"});
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        desk.SelectObject(GroupObjects(desk).front());
        desk.Copy();
        // What the clipboard holds is its own, whatever becomes of the page.
        const CDiagramEntityArray& held = desk.GetClipboard()->GetHeldObjects();
        ASSERT_EQ(held.size(), 1u);
        auto* copy = dynamic_cast<CVisualGroupElement*>(held.front());
        ASSERT_NE(copy, nullptr);
        // Unlike the objects on the page, the held one owns its group, because that group is a
        // separate copy no document lists.
        EXPECT_TRUE(copy->IsElementOwner());
        ASSERT_NE(copy->GetGroup(), nullptr);
        EXPECT_NE(copy->GetGroup(), group);
        EXPECT_EQ(copy->GetGroup()->GetName(), "Extras");

        // The group's last item leaves: the group goes with it.
        desk.DeleteAllSelected();
        EXPECT_EQ(GroupNamed(document, "Extras"), nullptr);
        if (!paste)
            continue;
        desk.Paste();
        CGroupElement* back = GroupNamed(document, "Extras");
        // The document no longer has the group at this point, so the paste has to supply one under
        // the old name.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetItemCount(), 1);
        ASSERT_EQ(GroupObjects(desk).size(), 1u);
        EXPECT_EQ(GroupObjects(desk).front()->GetGroup(), back);
        // A second paste joins the group the first one brought back.
        desk.Paste();
        EXPECT_EQ(back->GetItemCount(), 2);
        for (CVisualGroupElement* object : GroupObjects(desk))
            EXPECT_EQ(object->GetGroup(), back);
        // The steps so far are one deletion and two pastes. Two undos take the pastes back and
        // with them the pasted group; the third reverses the deletion and brings back the original
        // group object, not the pasted one.
        desk.Undo();
        desk.Undo();
        EXPECT_EQ(GroupNamed(document, "Extras"), nullptr);
        desk.Undo();
        EXPECT_EQ(GroupNamed(document, "Extras"), group);
        EXPECT_EQ(group->GetItemCount(), 1);
    }
}

TEST(GroupItems, ItemsPastedOntoAnotherPageGoIntoANewGroupOfTheNextFreeName)
{
    const struct
    {
        bool options1Taken;
        const char* expected;
    } cases[] = {{false, "Options1"}, {true, "Options2"}};
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 2);
        CGroupElement* options = AddGroup(document, eRadioGroup, "Options", {"Yes", "No"});
        // The name differs from "Options1" in case only and still counts as taken, which pushes
        // the new group on to "Options2".
        if (c.options1Taken)
            AddFormElement(document, eTextBox, "options1", CRect(200, 20, 320, 42), 0);
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        for (CVisualGroupElement* object : GroupObjects(desk))
            object->Select(true, false);
        desk.Copy();
        // On its own page a pasted item joins the group of its name; changing the page first is
        // what calls for a new group.
        desk.ShowPageIfNotCurrent(1);
        desk.Paste();

        // Only objects of the shown page are collected, so the two originals on the first page are
        // not counted.
        const std::vector<CVisualGroupElement*> pasted = GroupObjects(desk);
        ASSERT_EQ(pasted.size(), 2u);
        CGroupElement* fresh = GroupNamed(document, c.expected);
        ASSERT_NE(fresh, nullptr) << c.expected;
        EXPECT_EQ(fresh->GetElementType(), eRadioGroup);
        EXPECT_EQ(fresh->GetItemCount(), 2);
        for (CVisualGroupElement* object : pasted)
            EXPECT_EQ(object->GetGroup(), fresh);
        EXPECT_EQ(options->GetItemCount(), 2);
        SaveDeskPicture(desk, QStringLiteral("pasted-into-%1").arg(c.expected));
    }
}

TEST(GroupItems, SwitchingToANameOfAnotherKindIsRefusedAndAnEmptiedGroupStays)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eTextBox, "Email", CRect(200, 20, 320, 42), 0);
    AddGroup(document, eCheckboxGroup, "Boxes", {"Tick"});
    CGroupElement* choice = AddGroup(document, eRadioGroup, "Choice", {"Only"});
    CDeskHost host(document);
    auto* item = dynamic_cast<CVisualRadiobutton*>(host.Object("Choice"));
    ASSERT_NE(item, nullptr);
    // Kept to show that a switch moves this same item between groups and does not make a new one.
    CGroupItem* groupItem = item->GetGroupItem();

    // "email" meets the text box "Email" although the case differs, and "Boxes" is a group but of
    // check boxes. After a refusal the item must still be the first in its old group.
    for (const char* refused : {"email", "Boxes"}) {
        EXPECT_FALSE(item->SwitchGroup(refused)) << refused;
        EXPECT_EQ(item->GetGroup(), choice);
        EXPECT_EQ(choice->GetGroupItemArray()->FindItemByPtr(groupItem), 0);
    }
    EXPECT_TRUE(item->SwitchGroup("Fresh"));
    CGroupElement* fresh = GroupNamed(document, "Fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(item->GetGroup(), fresh);
    EXPECT_EQ(fresh->GetGroupItemArray()->FindItemByPtr(groupItem), 0);
    // A switch that empties a group leaves it listed, whereas deleting the last item takes the
    // group out at once.
    EXPECT_EQ(GroupNamed(document, "Choice"), choice);
    EXPECT_EQ(choice->GetItemCount(), 0);
}

// An item deleted while its group still had another; that other moves to a
// new group, the editor is left (empty groups go) and entered again, and the
// delete is undone: the restored item gets its group back.
TEST(GroupItems, UndoAfterLeavingTheEditorBringsBackAGroupThatWasEmptied)
{
    CFormData document;
    MakePages(document, 1);
    CGroupElement* pair = AddGroup(document, eRadioGroup, "Pair", {"Left", "Right"});
    {
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        std::vector<CVisualGroupElement*> objects = GroupObjects(desk);
        ASSERT_EQ(objects.size(), 2u);
        desk.SelectObject(objects[0]);
        desk.DeleteAllSelected();
        // With Left deleted, moving Right away empties Pair, which stays listed until the editor
        // is left.
        ASSERT_TRUE(objects[1]->SwitchGroup("Other"));
        desk.OnMovingOutFromEditor();
        EXPECT_EQ(GroupNamed(document, "Pair"), nullptr);
        desk.OnMovingIntoEditor();

        // This undo reverses the deletion and not the switch: Left returns to Pair while Right
        // stays in Other, so each has one item.
        desk.Undo();
        for (const char* name : {"Pair", "Other"}) {
            CGroupElement* group = GroupNamed(document, name);
            ASSERT_NE(group, nullptr) << name;
            EXPECT_EQ(group->GetItemCount(), 1) << name;
        }
        // The same object is listed again, so the undo step must have kept it alive while it was
        // out of the document.
        EXPECT_EQ(GroupNamed(document, "Pair"), pair);
        EXPECT_EQ(pair->GetGroupItemArray()->GetAt(0)->GetCaption(), "Left");
        // Redone and left again: the group goes once more and is freed with
        // the canvas.
        desk.Redo();
        desk.OnMovingOutFromEditor();
        EXPECT_EQ(GroupNamed(document, "Pair"), nullptr);
    }
}

TEST(GroupItems, AnItemWithoutValueFailsValidationUnlessTheCheckIsTurnedOff)
{
    const struct
    {
        const char* setting;
        bool fails;
    } cases[] = {{"0", true}, {"", true}, {"1", false}};
    // An empty setting works like "0": only "1" turns the check off.
    for (const auto& c : cases) {
        CUserSettingForTest setting("DisableGroupItemValueValidation", c.setting);
        CFormData document;
        MakePages(document, 2);
        AddFormElement(document, eTextBox, "Name", CRect(20, 20, 140, 42), 0);
        CGroupElement* group = AddGroup(document, eCheckboxGroup, "Terms", {"Agree", "Later"}, 1);
        // "Later" loses the value the helper gave it, while "Agree" before it keeps its own, so
        // validation has to get past a good item to reach the bad one.
        group->GetGroupItemArray()->GetAt(1)->SetValue(QString());
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        // The selected box is on the first page and the failing item on the second, so Validate
        // has to change both the page and the selection.
        desk.SelectObject(host.Object("Name"));

        BvnTestPrompts().Reset();
        // An answer is queued only where a message box is expected; in the other case the list of
        // prompts must stay empty.
        if (c.fails)
            BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(desk.Validate(), !c.fails) << c.setting;
        if (!c.fails) {
            EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
            continue;
        }
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  "For element 'Later': Please provide a value. (Double click to open the properties. Then "
                  "provide a value for the field)");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        // The failing item's page is shown and the item alone selected.
        EXPECT_EQ(desk.GetCurrentPageIndex(), 1);
        auto* selected = dynamic_cast<CVisualGroupElement*>(desk.GetLastSelectedObject());
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->GetLabel(), "Later");
        EXPECT_EQ(desk.GetCurrentContainer()->GetSelectCount(), 1);
        SaveDeskPicture(desk, "invalid-item");
    }
}

TEST(GroupItems, CaptionsTakeThePageFontWhenTheLabelStyleIsTurnedOffForThem)
{
    CFormData document;
    CFormStyle2* style = document.GetFormStyle2();
    auto* label = dynamic_cast<CGenericTextStyle*>(style->GetElementStyle(CFormStyle2::eLabelStyle));
    ASSERT_NE(label, nullptr);
    // The label font must stop inheriting before its size can count; otherwise the page font might
    // reach the captions by inheritance and the two cases would look alike.
    label->GetFont()->SetIsInherit(false);
    label->GetFont()->SetFontSize("10", "px");
    // 30 against 10 puts the two sizes well on either side of the limit of 20 that the text height
    // is compared with below.
    style->GetPageFont()->SetFontSize("30", "px");
    const struct
    {
        const char* setting;
        bool pageFont;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases) {
        CUserSettingForTest setting("DisableGroupItemGlobalLabelStyle", c.setting);
        CVisualRadiobutton radio(&document, nullptr, nullptr);
        CVisualCheckboxGroupElement box(&document, nullptr, nullptr);
        // The casts give the braced list one common element type, which the two different classes
        // would not have by themselves.
        for (CVisualGroupElement* item :
             {static_cast<CVisualGroupElement*>(&radio), static_cast<CVisualGroupElement*>(&box)}) {
            CPaintRecorder recorder;
            {
                QPainter painter(&recorder);
                item->Draw(&painter, CRect(0, 0, 200, 40));
            }
            const QList<SPaintCall> texts = recorder.OfKind(SPaintCall::Text);
            // Exactly one text call is required, so the height measured next is surely that of the
            // caption.
            ASSERT_EQ(texts.size(), 1);
            EXPECT_EQ(texts[0].text, item->GetLabel());
            // The ascent of a 30 pixel font against that of a 10 pixel one.
            EXPECT_EQ(texts[0].bounds.height() > 20, c.pageFont)
                << c.setting << " " << item->GetLabel().toStdString();
        }
    }
}
