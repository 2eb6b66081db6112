/*
 * Tests how an element style keeps, copies, compares and archives its global-style flag, how a
 * style with states creates and finds its sub-styles, and how the style array reaches and deletes
 * its items. The archive tests write objects into a CTestArchive and read them back from the same
 * one, so loads must follow the order of the saves. Two local subclasses make hidden behaviour
 * visible: one counts the sub-styles it is asked to create, the other reports calls and its own
 * deletion to a log that belongs to the test.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "ElementStyle.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"
#include "RecordingStyleCodeGen.h"
#include "TestArchive.h"

#include <utility>

namespace {

// A style with states whose sub-styles are plain CSubStyle objects.
class CTestStateStyle : public CElementStyleWithStates
{
public:
    CTestStateStyle() = default;
    // The given sub-style goes straight to the base class and is not counted in m_created.
    explicit CTestStateStyle(CSubStyle* first) : CElementStyleWithStates(first) {}
    CSubStyle* CreateSubStyle() override
    {
        // Lets a test tell a lookup from a creation: the count must not rise when a state is asked
        // for again.
        ++m_created;
        // No state number is set here; the caller assigns it, as the checks on GetState() after
        // GetCreateStateStyle() show.
        return new CSubStyle;
    }
    int m_created = 0;
};

// Records what the style array broadcasts to it, and when it is deleted.
class CLoggingStyle : public CElementStyle
{
public:
    CLoggingStyle(QString id, QStringList* log) : m_id(std::move(id)), m_log(log) {}
    ~CLoggingStyle() override { m_log->append("deleted " + m_id); }
    void GenerateCode(IStyleCodeGen* writer) override { writer->AddAttribute("id", m_id); }
    // The form style is not touched, here or in UpdateOldFormStyle, which is why the broadcast
    // test may pass nullptr.
    void Import(CFormStyle* formStyle) override { m_log->append("Import " + m_id); }
    void UpdateOldFormStyle(CFormStyle* formStyle) override { m_log->append("Update " + m_id); }

private:
    QString m_id;
    // Not owned. The destructor still appends to it, so the list must outlive every style that
    // points to it.
    QStringList* m_log;
};

// Turns the address of an int into a container pointer; two different ints give two containers
// that compare unequal.
IFormStyle2* FakeContainer(int& anchor)
{
    // Never dereferenced: the style only keeps the pointer.
    return reinterpret_cast<IFormStyle2*>(&anchor);
}

TEST(ElementStyleTest, NewStyleFollowsTheGlobalStyle)
{
    CElementStyle style;
    EXPECT_TRUE(style.UseGlobalStyle());
    EXPECT_EQ(style.GetContainer(), nullptr);
    EXPECT_EQ(CElementStyle::_getClassName(), "CElementStyle");
    EXPECT_EQ(CElementStyleWithStates::_getClassName(), "CElementStyleWithStates");
}

TEST(ElementStyleTest, CopyToTakesContainerAndFlagCompareOnlyTheFlag)
{
    int anchorA = 0, anchorB = 0;
    CElementStyle source(FakeContainer(anchorA));
    source.SetUseGlobalStyle(false);
    CElementStyle target(FakeContainer(anchorB));
    // The source flag is off while the target still has its default, on.
    EXPECT_FALSE(source.Compare(&target));

    source.CopyTo(&target);
    EXPECT_EQ(target.GetContainer(), FakeContainer(anchorA));
    EXPECT_FALSE(target.UseGlobalStyle());
    EXPECT_TRUE(source.Compare(&target));

    target.SetContainer(FakeContainer(anchorB));
    EXPECT_TRUE(source.Compare(&target)); // the container does not count
}

TEST(ElementStyleTest, SaveAndLoadTheFlag)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CElementStyle off;
        off.SetUseGlobalStyle(false);
        EXPECT_EQ(off.Save(ar), 1);
        CElementStyle on;
        EXPECT_EQ(on.Save(ar), 1);
    });
    // The flag is written for both values, so the default is stored explicitly too.
    EXPECT_EQ(file.BodyLines(),
              QStringList({"CElementStyle.2{", "UseGlobal:0", "}", "CElementStyle.2{", "UseGlobal:1", "}"}));
    file.Read([](CAbstractArchiver* ar) {
        CElementStyle first;
        EXPECT_EQ(first.Load(ar), 1);
        EXPECT_FALSE(first.UseGlobalStyle());
        CElementStyle second;
        // Set to the opposite of the stored value, so that the true expected below can only come
        // from the archive.
        second.SetUseGlobalStyle(false);
        EXPECT_EQ(second.Load(ar), 1);
        EXPECT_TRUE(second.UseGlobalStyle());
    });
}

TEST(ElementStyleTest, VersionOneObjectKeepsTheCurrentFlag)
{
    // Older documents wrote the object without "UseGlobal".
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        // Two objects without content, one for each style loaded below.
        for (int i = 0; i < 2; ++i) {
            enh.StartSavingObject("CElementStyle", 1);
            enh.EndSavingObject("CElementStyle");
        }
    });
    file.Read([](CAbstractArchiver* ar) {
        CElementStyle fresh;
        EXPECT_EQ(fresh.Load(ar), 1);
        EXPECT_TRUE(fresh.UseGlobalStyle());
        // Together with the fresh style this covers both flag values: a load that reset the flag
        // to a default would fail for one of them.
        CElementStyle changed;
        changed.SetUseGlobalStyle(false);
        EXPECT_EQ(changed.Load(ar), 1);
        EXPECT_FALSE(changed.UseGlobalStyle());
    });
}

TEST(ElementStyleTest, LoadRefusesAnotherObject)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        // The object is well formed and differs from the expected one by its class name, so the
        // load must fail right at the start of the object.
        enh.StartSavingObject("CElementStyleWithStates", 1);
        enh.Save("nitems", 0);
        enh.EndSavingObject("CElementStyleWithStates");
    });
    file.Read([](CAbstractArchiver* ar) {
        CElementStyle style;
        EXPECT_EQ(ArchiveErrorOf([&] { style.Load(ar); }), eArchiverStartLoadingObject);
    });
}

TEST(ElementStyleWithStatesTest, StateZeroIsStateOneAndEachStateIsMadeOnce)
{
    CTestStateStyle style;
    CSubStyle* zero = style.GetCreateStateStyle(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->GetState(), 1);
    EXPECT_EQ(style.GetCreateStateStyle(1), zero);

    CSubStyle* three = style.GetCreateStateStyle(3);
    EXPECT_EQ(three->GetState(), 3);
    EXPECT_EQ(style.GetCreateStateStyle(3), three);
    EXPECT_NE(three, zero);
    // Four calls, for the states 0, 1, 3 and 3, made two objects.
    EXPECT_EQ(style.m_created, 2);
    EXPECT_EQ(style.GetSubStyles().GetSize(), 2);
}

TEST(ElementStyleWithStatesTest, FirstSubStyleIsFoundByItsState)
{
    auto* first = new CSubStyle;
    // State 2 at position 0 shows that the lookup goes by the state number and not by the
    // position.
    first->SetState(2);
    CTestStateStyle style(first);
    EXPECT_EQ(style.GetContainer(), nullptr);
    EXPECT_EQ(style.GetCreateStateStyle(2), first);
    EXPECT_EQ(style.m_created, 0);

    // Init() also drops the sub-style handed to the constructor, so the pointer is not used after
    // this.
    style.Init();
    EXPECT_EQ(style.GetSubStyles().GetSize(), 0);
}

TEST(ElementStyleWithStatesTest, SavesItsObjectThenTheBaseObjectAndLoadsThemBack)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CTestStateStyle style;
        // State 3 is made before state 1 on purpose: the archive must keep the order of creation,
        // not sort by state.
        style.GetCreateStateStyle(3)->SetClassName("bvn_hover");
        style.GetCreateStateStyle(1)->SetClassName("");
        style.SetUseGlobalStyle(false);
        EXPECT_EQ(style.Save(ar), 1);
    });
    // "class" holds the state. "ClassName:1" is followed by a line of text, while an empty name
    // gives "ClassName:0" and no text line. The base object comes after the closing brace of the
    // first object, not inside it.
    EXPECT_EQ(file.BodyLines(),
              QStringList({"CElementStyleWithStates.1{", "nitems:2", "CSubStyle.1{", "class:3", "ClassName:1",
                           "bvn_hover", "}", "CSubStyle.1{", "class:1", "ClassName:0", "}", "}",
                           "CElementStyle.2{", "UseGlobal:0", "}"}));
    file.Read([](CAbstractArchiver* ar) {
        CTestStateStyle style;
        style.GetCreateStateStyle(5); // replaced by what the file holds
        EXPECT_EQ(style.Load(ar), 1);
        // The GetAt() calls below need both items, so a wrong count ends this lambda at once.
        ASSERT_EQ(style.GetSubStyles().GetSize(), 2);
        EXPECT_EQ(style.GetSubStyles().GetAt(0)->GetState(), 3);
        EXPECT_EQ(style.GetSubStyles().GetAt(0)->GetClassName(), "bvn_hover");
        EXPECT_EQ(style.GetSubStyles().GetAt(1)->GetState(), 1);
        EXPECT_EQ(style.GetSubStyles().GetAt(1)->GetClassName(), "");
        EXPECT_FALSE(style.UseGlobalStyle());
        // Loaded sub-styles are found by state without making new ones.
        const int created = style.m_created;
        // State 0 means state 1, which was saved second and therefore sits at index 1.
        EXPECT_EQ(style.GetCreateStateStyle(0), style.GetSubStyles().GetAt(1));
        EXPECT_EQ(style.m_created, created);
    });
}

TEST(ElementStyleWithStatesTest, NoSubStylesStillReadsTheBaseObject)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CTestStateStyle style;
        style.SetUseGlobalStyle(false);
        style.Save(ar);
        // A marker behind the style, used below to check where the load stops reading.
        CEnhArchiver(ar).StartSavingObject("after", 1);
        CEnhArchiver(ar).EndSavingObject("after");
    });
    file.Read([](CAbstractArchiver* ar) {
        CTestStateStyle style;
        style.GetCreateStateStyle(2);
        EXPECT_EQ(style.Load(ar), 1);
        EXPECT_EQ(style.GetSubStyles().GetSize(), 0);
        EXPECT_FALSE(style.UseGlobalStyle());
        QString next;
        // If Load() skipped the base object for an empty list, the next name would be
        // "CElementStyle" instead of the marker.
        CEnhArchiver(ar).ReadNextClassName(next);
        EXPECT_EQ(next, "after");
    });
}

TEST(ElementStyleWithStatesTest, SubStyleOfAnotherKindFailsTheLoad)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        enh.StartSavingObject("CElementStyleWithStates", 1);
        enh.Save("nitems", 1);
        enh.StartSavingObject("CTextBoxSubStyle", 1);
        enh.EndSavingObject("CTextBoxSubStyle");
        enh.EndSavingObject("CElementStyleWithStates");
    });
    file.Read([](CAbstractArchiver* ar) {
        CTestStateStyle style;
        EXPECT_EQ(ArchiveErrorOf([&] { style.Load(ar); }), eArchiverStartLoadingObject);
        // A failed load must not leave a half-read sub-style in the list.
        EXPECT_EQ(style.GetSubStyles().GetSize(), 0);
    });
}

TEST(ElementStyleArrayTest, BroadcastsInOrderAndDeletesItsStyles)
{
    // Declared outside the block so that it is still alive when the array deletes its styles at
    // the closing brace.
    QStringList log;
    {
        CElementStyleArray styles;
        styles.Add(new CLoggingStyle("a", &log));
        styles.Add(new CLoggingStyle("b", &log));
        styles.Add(new CLoggingStyle("c", &log));

        CRecordingStyleCodeGen writer;
        styles.GenerateCode(&writer);
        EXPECT_EQ(writer.GetCalls(),
                  QStringList({"AddAttribute(id,a)", "AddAttribute(id,b)", "AddAttribute(id,c)"}));
        styles.Import(nullptr);
        styles.UpdateOldFormStyle(nullptr);
        EXPECT_EQ(log, QStringList({"Import a", "Import b", "Import c", "Update a", "Update b", "Update c"}));
        // Leaves only the deletions to be checked after the block.
        log.clear();
    }
    // Sorted because the order of deletion is not part of what is tested.
    log.sort();
    EXPECT_EQ(log, QStringList({"deleted a", "deleted b", "deleted c"}));
}

TEST(ElementStyleArrayTest, IndexOutsideTheArrayThrows)
{
    // Must stay above the array: locals are destroyed in reverse order, and the style writes to
    // the log when it is deleted.
    QStringList log;
    CElementStyleArray styles;
    styles.Add(new CLoggingStyle("a", &log));
    EXPECT_NE(styles.GetAt(0), nullptr);
    EXPECT_THROW(styles.GetAt(1), CInvalidArgException);
    EXPECT_THROW(styles.GetAt(-1), CInvalidArgException);
}

} // namespace
