/*
 * Builds named lists of text and number pairs and checks the script text made from them, their
 * lookup, copying and archive form. Several tests start from FillMaps, whose two maps and their
 * order reappear in the expected texts. A CFormulaMaps list finds or creates a CValueMap by name
 * and, given a formula, writes out the maps whose names occur in it. CTestArchive holds the saved
 * lines between saving and loading, so a test can compare them or damage a count before reading
 * back. CGermanLocaleScope surrounds the number checks that must not depend on the decimal comma.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "InvalidArgException.h"
#include "TestArchive.h"
#include "ValueMaps.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

// The maps of a field that uses a plan and a list of sizes.
void FillMaps(CFormulaMaps& maps)
{
    // The order of creation matters: Plan gets index 0 and Size index 1, and both the generated
    // script and the archive list the maps in that order.
    CValueMap* plan = maps.GetCreateValueMap("Plan");
    plan->AddValueMap("basic", 100);
    plan->AddValueMap("advanced", 200);
    CValueMap* size = maps.GetCreateValueMap("Size");
    size->AddValueMap("small", 0.5);
    // The quotes in the item text have to be escaped in the script but not in the archive. The
    // values 0.5 and -2.25 have exact binary forms, so they survive six written decimals and can
    // be compared with EXPECT_EQ.
    size->AddValueMap("say \"large\"", -2.25);
}

} // namespace

TEST(ValueMaps, MapText)
{
    CValueMap plan("Plan");
    plan.AddValueMap("basic", 100);
    plan.AddValueMap("advanced", 200);
    EXPECT_EQ(plan.GenerateCode(), "Plan:{\"basic\":100,\"advanced\":200}");

    // A map without pairs still gives its name and a pair of braces, not an empty text.
    const CValueMap empty("Nothing");
    EXPECT_EQ(empty.GenerateCode(), "Nothing:{}");
}

TEST(ValueMaps, NumbersIgnoreTheLocale)
{
    // German number formatting writes 0.5 as "0,5". In the script that comma would separate two
    // entries, so the scope object lives to the end of the test and covers all the cases.
    const CGermanLocaleScope german;
    const struct
    {
        // The table probes the number format at its edges. 0.0000001 and 1234567 must not turn
        // into exponent form, 1.0 / 3 stops after ten digits, and 1234567.125, which has exactly
        // ten digits, keeps all of them.
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},             {100, "100"},       {-2.25, "-2.25"},          {0, "0"}, {1234567, "1234567"},
        {0.0000001, "0.0000001"}, {123456, "123456"}, {1.0 / 3, "0.3333333333"}, {1234567.125, "1234567.125"},
    };
    for (const auto& c : cases) {
        CValueMap map("m");
        map.AddValueMap("x", c.value);
        EXPECT_EQ(map.GenerateCode(), QString("m:{\"x\":%1}").arg(c.text)) << c.text;
    }
}

TEST(ValueMaps, ItemTextsAreScriptStrings)
{
    // The literal column is the complete script literal with its outer quotes. The apostrophe in
    // "Men's" stays bare because double quotes delimit the text, and the pair of carriage return
    // and line feed shrinks to a single \n escape.
    const struct
    {
        QString item;
        QString literal;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"Men's", R"("Men's")"},
        // A backslash or a line break would end or break the string.
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"two\r\nlines", R"("two\nlines")"},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        CValueMap map("m");
        map.AddValueMap(c.item, 1);
        EXPECT_EQ(map.GenerateCode(), "m:{" + c.literal + ":1}") << c.item.toStdString();
    }
}

TEST(ValueMaps, FormulaTakesTheMapsOfTheElementsItMentions)
{
    CFormulaMaps maps;
    FillMaps(maps);
    const QString plan = "Plan:{\"basic\":100,\"advanced\":200}";
    // Without the C++ escapes the text reads Size:{"small":0.5,"say \"large\"":-2.25}; the inner
    // backslashes belong to the generated script.
    const QString size = "Size:{\"small\":0.5,\"say \\\"large\\\"\":-2.25}";
    // An empty code means that no map name was found in the formula. Otherwise the maps stand
    // between braces on lines of their own, joined by a comma, in list order and not in formula
    // order: "Size+Plan" still gives Plan first.
    const struct
    {
        QString formula;
        QString code;
    } cases[] = {
        {"qty*price", ""},
        {"", ""},
        {"plan+size", ""}, // case-sensitive
        {"Plan*2", "\r\n{\r\n" + plan + "\r\n}"},
        {"map_to_number(\"x\",Size)", "\r\n{\r\n" + size + "\r\n}"},
        {"Size+Plan", "\r\n{\r\n" + plan + ",\r\n" + size + "\r\n}"},
        // A plain search: part of a longer word counts.
        {"Plans+1", "\r\n{\r\n" + plan + "\r\n}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maps.GenerateCode(c.formula), c.code) << c.formula.toStdString();
    }
    EXPECT_EQ(CFormulaMaps().GenerateCode("Plan"), "");
}

TEST(ValueMaps, LookUpAndCreateByExactName)
{
    CFormulaMaps maps;
    // GetValueMap just looks and leaves the list as it is, while GetCreateValueMap adds an empty
    // map when the name is not there yet.
    EXPECT_EQ(maps.GetValueMap("Plan"), nullptr);
    CValueMap* plan = maps.GetCreateValueMap("Plan");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->GetElementName(), "Plan");
    EXPECT_EQ(plan->GetMapItemCount(), 0);
    // Asking again for a known name returns the same object, so the size stays 1 and pairs added
    // earlier through the first pointer are kept.
    EXPECT_EQ(maps.GetCreateValueMap("Plan"), plan);
    EXPECT_EQ(maps.GetValueMap("Plan"), plan);
    EXPECT_EQ(maps.GetSize(), 1);

    EXPECT_EQ(maps.GetValueMap("plan"), nullptr);
    CValueMap* lower = maps.GetCreateValueMap("plan");
    EXPECT_NE(lower, plan);
    EXPECT_EQ(maps.GetSize(), 2);
    EXPECT_EQ(maps.GetAt(1), lower);
    // A position outside the list gives null here, whereas CValueMap::GetItem throws for a bad
    // position.
    EXPECT_EQ(maps.GetAt(2), nullptr);
    EXPECT_EQ(maps.GetAt(-1), nullptr);
}

TEST(ValueMaps, Items)
{
    CValueMap map("Size");
    map.AddValueMap("small", 1);
    map.AddValueMap("large", 2);
    // A repeated item text neither replaces the first pair nor is refused. It becomes the third
    // pair, which a lookup by text does not reach but a lookup by position does.
    map.AddValueMap("small", 3);
    ASSERT_EQ(map.GetMapItemCount(), 3);

    double value = -1;
    EXPECT_TRUE(map.GetItem(QString("small"), value));
    EXPECT_EQ(value, 1); // the first pair of that text
    EXPECT_TRUE(map.GetItem(QString("large"), value));
    EXPECT_EQ(value, 2);
    // The value is reset to a number that no pair holds, so the check after the failed lookup
    // proves that the output argument was left untouched.
    value = -1;
    EXPECT_FALSE(map.GetItem(QString("Small"), value));
    EXPECT_EQ(value, -1);

    QString item;
    map.GetItem(2, item, value);
    EXPECT_EQ(item, "small");
    EXPECT_EQ(value, 3);
    // With three pairs the valid positions are 0 to 2, so 3 is the first one past the end. The
    // item still reads "small" afterwards because the exception comes before anything is assigned
    // to it.
    EXPECT_THROW(map.GetItem(3, item, value), CInvalidArgException);
    EXPECT_THROW(map.GetItem(-1, item, value), CInvalidArgException);
    EXPECT_EQ(item, "small");

    // DestroyMap removes the pairs but keeps the name, and the object can be filled again, which
    // the comparison test relies on.
    map.DestroyMap();
    EXPECT_EQ(map.GetMapItemCount(), 0);
    EXPECT_EQ(map.GetElementName(), "Size");
    EXPECT_THROW(map.GetItem(0, item, value), CInvalidArgException);
}

TEST(ValueMaps, CopyCompareAndClone)
{
    CValueMap map("Plan");
    map.AddValueMap("basic", 100);
    map.AddValueMap("advanced", 200);

    CValueMap target("Other");
    // This pair must disappear: CopyTo replaces the contents of the target, so the count below is
    // 2 and not 3.
    target.AddValueMap("left over", 1);
    map.CopyTo(&target);
    EXPECT_TRUE(map.Compare(&target));
    EXPECT_EQ(target.GetElementName(), "Plan");
    EXPECT_EQ(target.GetMapItemCount(), 2);

    const struct
    {
        // Each function alters one aspect of a fresh clone. They capture nothing, so they convert
        // to plain function pointers.
        void (*change)(CValueMap&);
        const char* what;
    } differences[] = {
        {[](CValueMap& m) { m.SetElementName("plan"); }, "name"},
        {[](CValueMap& m) { m.AddValueMap("premium", 300); }, "one pair more"},
        {[](CValueMap& m) {
             // The pairs are rebuilt in reverse order. Compare goes by position, so the same set
             // of pairs in another sequence counts as different.
             m.DestroyMap();
             m.AddValueMap("advanced", 200);
             m.AddValueMap("basic", 100);
         },
         "the same pairs in another order"},
        {[](CValueMap& m) {
             m.DestroyMap();
             m.AddValueMap("basic", 100);
             m.AddValueMap("advanced", 200.5);
         },
         "a value"},
        {[](CValueMap& m) {
             m.DestroyMap();
             m.AddValueMap("Basic", 100);
             m.AddValueMap("advanced", 200);
         },
         "an item's case"},
    };
    for (const auto& d : differences) {
        // Clone returns a new object that the caller has to delete, which the unique_ptr does at
        // the end of each round.
        std::unique_ptr<CValueMap> clone(map.Clone());
        // Equality before the change is required first; without it the failed comparison
        // afterwards would prove nothing about the change.
        ASSERT_TRUE(map.Compare(clone.get())) << d.what;
        d.change(*clone);
        EXPECT_FALSE(map.Compare(clone.get())) << d.what;
        EXPECT_EQ(map.GetMapItemCount(), 2) << d.what; // the clone is independent
    }
    EXPECT_FALSE(map.Compare(nullptr));
    // Copying a map onto itself must keep its pairs. A CopyTo that emptied the target before
    // reading the source would leave 0 here.
    map.CopyTo(&map);
    EXPECT_EQ(map.GetMapItemCount(), 2);
}

TEST(ValueMaps, SaveAndLoad)
{
    CFormulaMaps maps;
    FillMaps(maps);
    CTestArchive archive;
    archive.Save(&maps);
    // The full text fixes the nesting, the order of the fields and the number format. Values carry
    // six decimals, so -2.25 becomes -2.250000, and the quotes in the item text are stored without
    // escapes.
    EXPECT_EQ(archive.BodyLines(), QStringList({"CFormulaMaps.1{",
                                                "nitems:2",
                                                "CValueMap.1{",
                                                "ElementName:1",
                                                "Plan",
                                                "CItemValueMapArray.1{",
                                                "nitems:2",
                                                "CSingleItemMap.1{",
                                                "Item:1",
                                                "basic",
                                                "Value:100.000000",
                                                "}",
                                                "CSingleItemMap.1{",
                                                "Item:1",
                                                "advanced",
                                                "Value:200.000000",
                                                "}",
                                                "}",
                                                "}",
                                                "CValueMap.1{",
                                                "ElementName:1",
                                                "Size",
                                                "CItemValueMapArray.1{",
                                                "nitems:2",
                                                "CSingleItemMap.1{",
                                                "Item:1",
                                                "small",
                                                "Value:0.500000",
                                                "}",
                                                "CSingleItemMap.1{",
                                                "Item:1",
                                                "say \"large\"",
                                                "Value:-2.250000",
                                                "}",
                                                "}",
                                                "}",
                                                "}"}));

    CFormulaMaps loaded;
    archive.Load(&loaded);
    ASSERT_EQ(loaded.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(loaded.GetAt(i)->Compare(maps.GetAt(i))) << i;
    }

    // Loading appends to what the list holds.
    archive.Load(&loaded);
    // The second load adds two maps with names that are already there, so 2 + 2 gives 4 and index
    // 3 is the Size map of that second pass.
    EXPECT_EQ(loaded.GetSize(), 4);
    EXPECT_TRUE(loaded.GetAt(3)->Compare(maps.GetAt(1)));
}

TEST(ValueMaps, SavedUnderAGermanLocale)
{
    CFormulaMaps maps;
    FillMaps(maps);
    CTestArchive archive;
    {
        // The scope covers both directions: a comma written on saving, or expected on loading,
        // would spoil the value 0.5.
        const CGermanLocaleScope german;
        archive.Save(&maps);
        EXPECT_TRUE(archive.BodyLines().contains("Value:0.500000"));
        CFormulaMaps loaded;
        archive.Load(&loaded);
        double value = 0;
        ASSERT_NE(loaded.GetValueMap("Size"), nullptr);
        EXPECT_TRUE(loaded.GetValueMap("Size")->GetItem(QString("small"), value));
        EXPECT_EQ(value, 0.5);
    }
}

TEST(ValueMaps, DamagedCountFailsTheLoad)
{
    CFormulaMaps maps;
    FillMaps(maps);
    CTestArchive archive;
    archive.Save(&maps);
    // The text "nitems:2" occurs three times in this archive, the first being the count of the
    // whole list. The new number is the largest a 32-bit int can hold, far beyond the stored
    // objects, and the load has to end with an error for an object it cannot start.
    ASSERT_TRUE(archive.EditLine("nitems:2", "nitems:2147483647"));
    CFormulaMaps loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }),
              eArchiverStartLoadingObject);

    // A negative count reads no maps and then finds the maps it did not read.
    CTestArchive negative;
    negative.Save(&maps);
    ASSERT_TRUE(negative.EditLine("nitems:2", "nitems:-5"));
    CFormulaMaps none;
    // Just the fact of an error is checked here, not which one, together with the list staying
    // empty.
    EXPECT_NE(negative.ReadError([&](CAbstractArchiver* ar) { none.Load(ar); }), 0);
    EXPECT_EQ(none.GetSize(), 0);
}
