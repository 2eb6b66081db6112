/*
 * Checks how arrays of owned objects are saved and loaded when a slot is empty or the stored count
 * is wrong. SaveItems and LoadItems run inside callbacks that receive the archiver from
 * CTestArchive, while the operation list is saved as a whole object. Between writing and reading,
 * the stored lines are inspected or edited.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "DatabaseSettings.h"
#include "FormPages.h"
#include "OwningArray.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

// Marks an empty slot as "<null>", which keeps it apart from an element whose name is empty.
QStringList ElementNames(const COwningPtrArray<CPageElement>& array)
{
    QStringList names;
    for (int i = 0; i < array.GetSize(); ++i)
        names.append(array.GetAt(i) != nullptr ? array.GetAt(i)->GetElementName() : QStringLiteral("<null>"));
    return names;
}

} // namespace

// The count written first must match the objects that follow, so an empty
// slot is written as a new entry; loading appends after what is held.
TEST(OwningArrayTest, EmptySlotIsStoredAsANewEntryAndLoadAppends)
{
    COwningPtrArray<CPageElement> source;
    source.Add(new CPageElement(QStringLiteral("first")));
    source.Add(nullptr);
    source.Add(std::make_unique<CPageElement>(QStringLiteral("third")));
    EXPECT_EQ(source.GetAt(1), nullptr);
    // Past the end and below zero give nullptr just as the empty slot 1 does, so the result alone
    // doesn't tell a caller which case it met.
    EXPECT_EQ(source.GetAt(3), nullptr);
    EXPECT_EQ(source.GetAt(-1), nullptr);

    CTestArchive archive;
    archive.Write([&](CAbstractArchiver* ar) { source.SaveItems(ar, QStringLiteral("List"), 2); });
    const QStringList body = archive.BodyLines();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body[0], "List.2{");
    EXPECT_EQ(body[1], "nitems:3");
    EXPECT_EQ(body.filter(QStringLiteral("CPageElement.1{")).size(), 3);

    COwningPtrArray<CPageElement> loaded;
    loaded.Add(new CPageElement(QStringLiteral("kept")));
    archive.Read([&](CAbstractArchiver* ar) { loaded.LoadItems(ar, QStringLiteral("List")); });
    // One element held plus three loaded makes four; the former empty slot is now an object with
    // an empty name.
    EXPECT_EQ(ElementNames(loaded), QStringList({"kept", "first", "", "third"}));
}

// An operation list may be given an empty slot; saving it must not fail and
// the document must still load.
TEST(OwningArrayTest, DatabaseOperationListWithAnEmptySlotSavesAndLoads)
{
    CDBOperationVector source;
    auto* operation = new CDBOperationData();
    operation->SelectTable(QStringLiteral("orders"));
    source.AddDBOperation(operation);
    source.AddDBOperation(nullptr);

    CTestArchive archive;
    archive.Save(&source);
    CDBOperationVector loaded;
    archive.Load(&loaded);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded.GetAt(0)->GetSelectedTable(), "orders");
    // Fatal, because the next line dereferences the entry.
    ASSERT_NE(loaded.GetAt(1), nullptr);
    EXPECT_EQ(loaded.GetAt(1)->GetSelectedTable(), "");
}

TEST(OwningArrayTest, ACountBeyondTheStoredEntriesFailsTheLoadAndKeepsThoseRead)
{
    COwningPtrArray<CPageElement> source;
    source.Add(new CPageElement(QStringLiteral("only")));
    CTestArchive archive;
    archive.Write([&](CAbstractArchiver* ar) { source.SaveItems(ar, QStringLiteral("List"), 1); });
    // The count now promises five entries while one follows.
    ASSERT_TRUE(archive.EditLine("nitems:1", "nitems:5"));

    COwningPtrArray<CPageElement> loaded;
    EXPECT_NE(archive.ReadError([&](CAbstractArchiver* ar) { loaded.LoadItems(ar, QStringLiteral("List")); }),
              0);
    // A failed load doesn't roll back: the entry read before the error stays in the array.
    EXPECT_EQ(ElementNames(loaded), QStringList({"only"}));
}
