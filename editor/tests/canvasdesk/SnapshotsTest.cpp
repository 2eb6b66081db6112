// The property snapshots: when two of them differ, and what a group
// snapshot is.
#include <gtest/gtest.h>

#include <memory>

#include "ElementSnapshots.h"
#include "FormPages.h"
#include "FormTestSupport.h"
#include "GroupItems.h"
#include "TextBox.h"

namespace {
// Each box gets the same name, so two boxes can differ only in the default value passed in.
// Nothing here deletes the box; the test hands it straight to a CElementWrapper.
CTextBox* TextBoxValued(const QString& value)
{
    auto* box = new CTextBox;
    box->SetName("Name");
    box->SetDefaultValue(value);
    return box;
}
} // namespace

TEST(PropertySnapshots, ElementSnapshotsDifferWhenTheirElementsDo)
{
    CElementWrapper first(TextBoxValued("a"));
    CElementWrapper same(TextBoxValued("a"));
    CElementWrapper other(TextBoxValued("b"));
    // A wrapper round null stands for no element. It is compared from both sides below, so neither
    // order may read through the null.
    CElementWrapper empty(nullptr);
    CGroupRenameWrapper rename("Name");
    EXPECT_FALSE(first.IsDifferent(&same));
    EXPECT_TRUE(first.IsDifferent(&other));
    EXPECT_TRUE(first.IsDifferent(&empty));
    EXPECT_TRUE(empty.IsDifferent(&first));
    // The rename carries "Name", which is also the box's name, so the kind of snapshot alone must
    // make the two differ.
    EXPECT_TRUE(first.IsDifferent(&rename));
}

TEST(PropertySnapshots, GroupSnapshotsTellTheirKindAndCompareNamesWithCase)
{
    const struct
    {
        const char* caption;
        const char* group;
        bool different;
    } cases[] = {{"Red", "Colours", false}, {"Blue", "Colours", true}, {"Red", "colours", true}};
    CGroupItemWrapper item(new CGroupItem(0, "Red", "r"), "Colours");
    EXPECT_EQ(item.GetKind(), IGroupPropertyContainer::eGroupItem);
    for (const auto& c : cases) {
        // Index 0 and value "r" are the same as in the item above, so just the caption or the
        // group name can decide the result.
        CGroupItemWrapper other(new CGroupItem(0, c.caption, "r"), c.group);
        EXPECT_EQ(item.IsDifferent(&other), c.different) << c.caption << " " << c.group;
    }

    CGroupRenameWrapper rename("Colours");
    EXPECT_EQ(rename.GetKind(), IGroupPropertyContainer::eGroupRename);
    CGroupRenameWrapper same("Colours");
    CGroupRenameWrapper cased("COLOURS");
    EXPECT_FALSE(rename.IsDifferent(&same));
    EXPECT_TRUE(rename.IsDifferent(&cased));
    // The item's group is "Colours" too, so equal names do not make snapshots of two kinds equal.
    EXPECT_TRUE(rename.IsDifferent(&item));
}

TEST(PropertySnapshots, PageAndSectionSnapshotsAlwaysDifferAndOwnTheirClones)
{
    CFormPage page;
    page.SetPageTitle("First");
    // Both clones come from the same unchanged page, so the difference expected below cannot come
    // from the content.
    CPagePropertyContainer before(page.Clone());
    CPagePropertyContainer after(page.Clone());
    EXPECT_TRUE(before.IsDifferent(&after));
    EXPECT_EQ(before.GetPage()->GetPageTitle(), "First");
    EXPECT_NE(before.GetPage(), after.GetPage());

    CFormSectionData section;
    section.SetRect(10, 90);
    CSectionPropertyContainer one(section.Clone());
    CSectionPropertyContainer two(section.Clone());
    EXPECT_TRUE(one.IsDifferent(&two));
    // The clone still compares as equal to its source, so the two containers differ although their
    // sections match.
    EXPECT_TRUE(one.GetSection()->Compare(&section));
}
