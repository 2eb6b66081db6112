/*
 * Exercises single group items and the lists that own them, from default strings and comparison
 * through cloning to saving and loading. The item tests mostly begin with FullItem(), so a field
 * dropped by Clone() or by the archive shows up as a difference. Compare() does much of the
 * checking, but it skips the value offsets and the default string, which are therefore read
 * separately where they matter. Archive tests save into a CTestArchive, in some cases edit the
 * stored lines, and then load them into another object. A list owns the pointers that AddItem()
 * returns, while results of Clone(), CreateNewItem() and a successful RemoveItem() belong to the
 * test.
 */
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "EnhArchiver.h"
#include "GroupItems.h"
#include "ModelTestUtils.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveObject;
using ModelTest::RemoveTextKey;
using ModelTest::Skeleton;

// An item with every field set to something other than its default.
std::unique_ptr<CGroupItem> FullItem()
{
    auto item = std::make_unique<CGroupItem>(1, "Red <b>", "r,1");
    item->SetElementRect(10, 20, 110, 40);
    item->GetElementRectPtr()->SetZorder(2);
    // Two different numbers that occur nowhere in the rectangle, so swapped or mixed-up fields
    // cannot pass unnoticed.
    item->SetValueOffsets(120, 127);
    // Replaces the "checked" that the three-argument constructor stores.
    item->SetDefaultString("selected");
    return item;
}

} // namespace

// ---------------------------------------------------------------------------
// CGroupItem

TEST(GroupItemTest, DefaultStringDependsOnHowTheItemWasMadeAndOnItsFlag)
{
    // The constructor without arguments leaves the default string empty, so even a checked item
    // has nothing to return.
    CGroupItem empty;
    empty.SetChecked(1);
    EXPECT_EQ(empty.GetDefaultString(), ""); // made as loading makes it

    CGroupItem groupItem(1, "Red", "r");
    EXPECT_EQ(groupItem.GetDefaultString(), "checked");
    groupItem.SetChecked(0);
    EXPECT_EQ(groupItem.GetDefaultString(), "");

    // Set while the item is unchecked and visible once the flag is non-zero: the flag decides what
    // the getter returns, not what is stored.
    groupItem.SetDefaultString("selected");
    groupItem.SetChecked(5); // any non-zero flag checks
    EXPECT_EQ(groupItem.GetDefaultString(), "selected");
}

TEST(GroupItemTest, CompareLooksAtFlagCaptionValueAndRectangleOnly)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    std::unique_ptr<CGroupItem> other(item->Clone());
    // Offsets and default string now both differ from the original, yet the items still count as
    // equal. Compare() therefore cannot tell whether these two were changed.
    other->SetValueOffsets(0, 0);
    other->SetDefaultString("");
    EXPECT_TRUE(item->Compare(other.get()));
    EXPECT_FALSE(item->Compare(nullptr));

    // Every entry changes one compared field by a small step, such as the case of a letter or a
    // bottom edge of 41 instead of 40. The loop applies it to a fresh clone, so changes do not add
    // up and the printed index points to the field that was overlooked.
    const std::function<void(CGroupItem&)> changes[] = {
        [](CGroupItem& i) { i.SetChecked(0); },
        [](CGroupItem& i) { i.SetCaption("red <b>"); },
        [](CGroupItem& i) { i.SetValue("R,1"); },
        [](CGroupItem& i) { i.SetElementRect(10, 20, 110, 41); },
        [](CGroupItem& i) { i.GetElementRectPtr()->SetZorder(0); },
    };
    for (size_t c = 0; c < std::size(changes); ++c) {
        std::unique_ptr<CGroupItem> changed(item->Clone());
        changes[c](*changed);
        EXPECT_FALSE(item->Compare(changed.get())) << c;
    }
}

TEST(GroupItemTest, CloneCopiesEveryFieldAndKeepsTheKind)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    std::unique_ptr<CGroupItem> clone(item->Clone());
    ASSERT_NE(clone.get(), item.get());
    EXPECT_TRUE(clone->Compare(item.get()));
    // Compare() says nothing about the offsets and the default string, so they are read back one
    // by one.
    quint32 start = 0, end = 0;
    clone->GetValueOffsets(start, end);
    EXPECT_EQ(start, 120u);
    EXPECT_EQ(end, 127u);
    EXPECT_EQ(clone->GetDefaultString(), "selected");
    EXPECT_EQ(dynamic_cast<CChekboxGroupItem*>(clone.get()), nullptr);

    // Clone() returns a base class pointer, so only the cast can tell whether the derived kind
    // survived.
    CChekboxGroupItem box(1, "A", "a");
    std::unique_ptr<CGroupItem> boxClone(box.Clone());
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(boxClone.get()), nullptr);
    EXPECT_EQ(boxClone->GetDefaultString(), "checked");
}

TEST(GroupItemTest, UpdateValueSendsTheChosenAttributeToItsPlaceInThePage)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    CRecordingTagUpdater updater;
    // Registers "%sel%" for the value "r,1" of the field "colour". The first expected record
    // starts with this text; the field "other" has no such entry and its record starts with an
    // empty one.
    updater.SetValueString("colour", "r,1", "%sel%");
    item->UpdateValue(&updater, "colour");
    // An unchecked item with zero offsets still sends a replacement, so two calls give two
    // records.
    item->SetChecked(0);
    item->SetValueOffsets(0, 0);
    item->UpdateValue(&updater, "other");
    const QList<CRecordingTagUpdater::SReplacement> expected = {
        {"%sel%", 120, 127, "colour", "r,1"},
        {"", 0, 0, "other", "r,1"}, // unchecked: an empty default, nothing set for the field
    };
    EXPECT_EQ(updater.GetReplacements(), expected);
}

TEST(GroupItemTest, ArchiveObjectLayout)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    CTestArchive archive;
    archive.Save(item.get());
    // The skeleton keeps key names, braces and object headers but no values. It fixes the order of
    // the keys, the nesting of the rectangle as an object of its own, and the version numbers in
    // the headers.
    const QStringList expected = {"groupitem.3{",    "checked",       "caption", "value",
                                  "CElementRect.1{", "left",          "top",     "right",
                                  "bottom",          "zorder",        "}",       "ValueStartOffset",
                                  "ValueEndOffset",  "DefaultString", "}"};
    EXPECT_EQ(Skeleton(archive.BodyLines()), expected);
}

TEST(GroupItemTest, SaveAndLoadEveryField)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    // Colon, braces and line break also occur in the archive's own syntax, so the caption returns
    // whole only if text is kept apart from structure.
    item->SetCaption("Caption: {with} \"quotes\"\nand a second line");
    CTestArchive archive;
    archive.Save(item.get());
    CGroupItem loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(item.get()));
    quint32 start = 0, end = 0;
    loaded.GetValueOffsets(start, end);
    EXPECT_EQ(start, 120u);
    EXPECT_EQ(end, 127u);
    EXPECT_EQ(loaded.GetDefaultString(), "selected");
}

TEST(GroupItemTest, OlderObjectsLoadWithTheDefaultsOfWhatTheyLack)
{
    const std::unique_ptr<CGroupItem> item = FullItem();
    // Older objects are made by cutting keys out of a current one: version 2 lacks the offsets and
    // the default string, version 1 the rectangle as well.
    for (const int version : {1, 2}) {
        CTestArchive archive;
        archive.Save(item.get());
        QStringList lines = archive.Lines();
        SetObjectVersion(lines, "groupitem", version);
        RemoveNumberKey(lines, "ValueStartOffset");
        RemoveNumberKey(lines, "ValueEndOffset");
        ASSERT_GE(RemoveTextKey(lines, "DefaultString"), 0);
        if (version == 1)
            RemoveObject(lines, "CElementRect");
        ASSERT_TRUE(archive.SetLines(lines));

        CGroupItem loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.IsChecked(), 1) << version;
        EXPECT_EQ(loaded.GetCaption(), "Red <b>") << version;
        EXPECT_EQ(loaded.GetValue(), "r,1") << version;
        // Version 1 falls back to a default rectangle, version 2 still brings 10, 20, 110, 40 with
        // z-order 2.
        const CElementRect expectedRect = version == 1 ? CElementRect() : item->GetElementRect();
        EXPECT_TRUE(loaded.GetElementRect().Compare(expectedRect)) << version;
        // Starting from 9 shows that the zeros are really written by the getter.
        quint32 start = 9, end = 9;
        loaded.GetValueOffsets(start, end);
        EXPECT_EQ(start, 0u) << version;
        EXPECT_EQ(end, 0u) << version;
        EXPECT_EQ(loaded.GetDefaultString(), "") << version; // even though checked
    }
}

// ---------------------------------------------------------------------------
// CGroupItemArray

TEST(GroupItemArrayTest, ItemsAreMadeByTheListsKind)
{
    CGroupItemArray plain;
    CCheckBoxGroupItemArray boxes;
    CGroupItem* p = plain.AddItem(1, "A", "a");
    CGroupItem* b = boxes.AddItem(0, "B", "b");
    EXPECT_EQ(dynamic_cast<CChekboxGroupItem*>(p), nullptr);
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(b), nullptr);
    EXPECT_EQ(p->GetDefaultString(), "checked");
    // CreateNewItem() makes an item of the list's kind without adding it, so the test frees it and
    // the count below stays at 1.
    std::unique_ptr<CGroupItem> empty(boxes.CreateNewItem());
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(empty.get()), nullptr);
    EXPECT_EQ(boxes.AddItem(nullptr), nullptr);
    EXPECT_EQ(boxes.GetCount(), 1);
}

TEST(GroupItemArrayTest, ReadingOutsideTheListChangesNothing)
{
    CGroupItemArray items;
    items.AddItem(1, "A", "a");
    items.AddItem(0, "B", "b");
    // Values that no item holds, so an untouched output argument can be told from a written one.
    int checked = 7;
    QString caption = "x", value = "y";
    items.ReadItem(1, checked, caption, value);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(caption, "B");
    EXPECT_EQ(value, "b");
    // The nearest indexes outside a list of two, one at either end.
    for (const int index : {-1, 2}) {
        checked = 7;
        caption = "x";
        value = "y";
        items.ReadItem(index, checked, caption, value);
        EXPECT_EQ(checked, 7) << index;
        EXPECT_EQ(caption, "x") << index;
        EXPECT_EQ(value, "y") << index;
        EXPECT_EQ(items.GetCaption(index), "") << index;
        EXPECT_EQ(items.GetAt(index), nullptr) << index;
    }
    EXPECT_EQ(items.GetCaption(0), "A");
}

TEST(GroupItemArrayTest, RemoveHandsTheItemBackReplaceFreesTheOldOne)
{
    CGroupItemArray items;
    CGroupItem* a = items.AddItem(0, "A", "a");
    CGroupItem* b = items.AddItem(0, "B", "b");
    CGroupItem* c = items.AddItem(0, "C", "c");
    EXPECT_EQ(items.FindItemByPtr(c), 2);

    // The removed item is the caller's: using and freeing it here is what
    // the sanitizers watch.
    ASSERT_TRUE(items.RemoveItem(b));
    std::unique_ptr<CGroupItem> removed(b);
    removed->SetCaption("still alive");
    EXPECT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.FindItemByPtr(b), -1);
    // A second removal fails, so ownership is handed over just once.
    EXPECT_FALSE(items.RemoveItem(b));
    EXPECT_FALSE(items.RemoveItem(nullptr));

    // The replaced item is freed by the list (a leak would fail the run).
    auto* d = new CGroupItem(1, "D", "d");
    // After this call a points to freed memory and must not be used again. The list owns d, which
    // takes over position 0, while C stays at 1.
    ASSERT_TRUE(items.ReplaceItem(a, d));
    EXPECT_EQ(items.GetAt(0), d);
    EXPECT_EQ(items.GetCaption(1), "C");

    // Not in the list: nothing is taken, the caller keeps the new item.
    auto e = std::make_unique<CGroupItem>(0, "E", "e");
    // The item removed earlier serves as one the list does not know. If the list took e all the
    // same, it would be freed twice.
    EXPECT_FALSE(items.ReplaceItem(removed.get(), e.get()));
    // One item cannot stand twice in the list.
    EXPECT_FALSE(items.ReplaceItem(c, d));
    EXPECT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.GetAt(1), c);
}

TEST(GroupItemArrayTest, UnselectRemoveAllAndValueLength)
{
    CGroupItemArray items;
    EXPECT_EQ(items.GetValueMaxLength(), 0);
    items.AddItem(1, "A", "abc");
    items.AddItem(1, "B", "abcdefg");
    items.AddItem(0, "C", "");
    // The longest value stands in the middle, so neither the first nor the last item can give the
    // 7 by chance.
    EXPECT_EQ(items.GetValueMaxLength(), 7);
    items.UnselectAllItems();
    for (int i = 0; i < items.GetCount(); ++i)
        EXPECT_EQ(items.GetAt(i)->IsChecked(), 0) << i;
    items.RemoveAllItems();
    EXPECT_EQ(items.GetCount(), 0);
}

TEST(GroupItemArrayTest, BoundingRectangle)
{
    // An empty list gives an inverted rectangle, with left and top at 9999 and right and bottom at
    // 0. With three items the edges come from different ones: left 10 and bottom 80 from the
    // second, top 5 from the third, right 90 from the first.
    const struct
    {
        std::vector<CRect> items;
        CRect bounds;
    } cases[] = {
        {{}, CRect(9999, 9999, 0, 0)},
        {{CRect(10, 20, 30, 40)}, CRect(10, 20, 30, 40)},
        {{CRect(50, 20, 90, 40), CRect(10, 60, 40, 80), CRect(30, 5, 35, 10)}, CRect(10, 5, 90, 80)},
    };
    for (const auto& c : cases) {
        CGroupItemArray items;
        for (const CRect& r : c.items)
            items.AddItem(0, "x", "x")->SetElementRect(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(items.GetBoundingRect().GetRect(), c.bounds) << c.items.size();
    }
}

TEST(GroupItemArrayTest, CopyToReplacesTheTargetsItemsWithIndependentClones)
{
    CCheckBoxGroupItemArray source;
    source.AddItem(1, "A", "a")->SetElementRect(1, 2, 3, 4);
    source.AddItem(0, "B", "b");
    CGroupItemArray target;
    // An item already in the target: a count of 2 after copying, not 3, shows that it was
    // replaced.
    target.AddItem(0, "old", "old");
    source.CopyTo(&target);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_TRUE(target.Compare(&source));
    EXPECT_NE(target.GetAt(0), source.GetAt(0));
    // The clones keep the kind of the source items although the target is a plain list.
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(target.GetAt(0)), nullptr);

    source.GetAt(0)->SetCaption("changed");
    EXPECT_EQ(target.GetCaption(0), "A");
    EXPECT_FALSE(target.Compare(&source));

    // Emptying the target before cloning would destroy the source here.
    source.CopyTo(&source); // onto itself: nothing lost
    EXPECT_EQ(source.GetCount(), 2);

    // The value copies of a list clone as well.
    CCheckBoxGroupItemArray copy(source);
    EXPECT_TRUE(copy.Compare(&source));
    EXPECT_NE(copy.GetAt(1), source.GetAt(1));
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(copy.GetAt(1)), nullptr);
}

TEST(GroupItemArrayTest, CompareNeedsTheSameItemsInTheSameOrder)
{
    CGroupItemArray a, b;
    EXPECT_TRUE(a.Compare(&b));
    EXPECT_FALSE(a.Compare(nullptr));
    a.AddItem(0, "A", "a");
    a.AddItem(0, "B", "b");
    b.AddItem(0, "B", "b");
    b.AddItem(0, "A", "a");
    EXPECT_FALSE(a.Compare(&b));
    b.RemoveAllItems();
    // Now b holds just the beginning of a, which must not count as equal either.
    b.AddItem(0, "A", "a");
    EXPECT_FALSE(a.Compare(&b));
    b.AddItem(0, "B", "b");
    EXPECT_TRUE(a.Compare(&b));
}

TEST(GroupItemArrayTest, SaveAndLoadReplaceTheItems)
{
    CCheckBoxGroupItemArray source;
    source.AddItem(1, "A", "a")->SetElementRect(1, 2, 3, 4);
    source.AddItem(0, "B", "b")->SetValueOffsets(7, 9);
    CTestArchive archive;
    archive.Save(&source);
    const QStringList body = archive.BodyLines();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body[0], "groupitems.1{");
    EXPECT_EQ(body[1], "count:2");

    CCheckBoxGroupItemArray loaded;
    loaded.AddItem(0, "old", "old");
    archive.Load(&loaded);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_TRUE(loaded.Compare(&source));
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(loaded.GetAt(0)), nullptr);
    EXPECT_EQ(loaded.GetAt(0)->GetDefaultString(), "checked");

    // Loading differs from CopyTo() here: the list that loads decides the kind, so the same
    // archive yields plain items this time.
    CGroupItemArray plain;
    archive.Load(&plain);
    EXPECT_TRUE(plain.Compare(&source));
    EXPECT_EQ(dynamic_cast<CChekboxGroupItem*>(plain.GetAt(0)), nullptr);
}

TEST(GroupItemArrayTest, ACountBeyondTheStoredItemsFailsTheLoad)
{
    CGroupItemArray source;
    source.AddItem(0, "A", "a");
    CTestArchive archive;
    archive.Save(&source);
    ASSERT_TRUE(archive.EditLine("count:1", "count:1000000"));
    CGroupItemArray loaded;
    // The load has to end with an error once the stored items run out, instead of making up items
    // until the count is reached. At most the one real item may remain.
    EXPECT_NE(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
    EXPECT_LE(loaded.GetCount(), 1);
}
