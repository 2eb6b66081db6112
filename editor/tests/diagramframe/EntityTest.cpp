// Diagram entities: rectangles, the text record, hit codes, groups.
#include <gtest/gtest.h>

#include "DiagramTestSupport.h"

namespace {
// Edges in the order left, top, right, bottom, the order SetRect takes them, so a brace list reads
// like the call it checks. They are doubles because an entity keeps fractions.
struct SSides
{
    double left, top, right, bottom;
};

// Compares the exact edges; GetRect would drop the fractions. EXPECT rather than ASSERT lets one
// failure report all four sides.
void ExpectSides(const CDiagramEntity& e, SSides s)
{
    EXPECT_DOUBLE_EQ(e.GetLeft(), s.left);
    EXPECT_DOUBLE_EQ(e.GetTop(), s.top);
    EXPECT_DOUBLE_EQ(e.GetRight(), s.right);
    EXPECT_DOUBLE_EQ(e.GetBottom(), s.bottom);
}
} // namespace

TEST(DiagramEntity, SetRectNormalisesIntegersAndKeepsTheSizeLimits)
{
    CDiagramEntity fresh;
    // An empty rectangle grows to the default minimum of 1 by 1: left and top stay at 10, right
    // and bottom become 11.
    fresh.SetRect(10.0, 10.0, 10.0, 10.0);
    ExpectSides(fresh, {10, 10, 11, 11});

    CDiagramEntity reversed;
    // The CRect overload swaps reversed edges: 20 and 10 become left 10 and right 20, 30 and 5
    // become top 5 and bottom 30.
    reversed.SetRect(CRect(20, 30, 10, 5));
    ExpectSides(reversed, {10, 5, 20, 30});

    CDiagramEntity limited;
    // The minimum comes first, then the maximum, and -1 leaves that dimension unlimited. Width 100
    // is cut to the maximum 50 and height 2 is raised to the minimum 5, both by moving the right
    // and bottom edges.
    limited.SetConstraints(QSize(-1, 5), QSize(50, -1));
    limited.SetRect(0.0, 0.0, 100.0, 2.0);
    ExpectSides(limited, {0, 0, 50, 5});

    // The integer rectangle truncates toward zero, the drawing one rounds.
    CDiagramEntity fractional;
    fractional.SetRect(1.6, -2.6, 3.4, 4.5);
    EXPECT_EQ(fractional.GetRect(), CRect(1, -2, 3, 4));
    // An inverted start rectangle lets the first included object set every edge. The top of -2.6
    // gives -2, which fits adding one half and then truncating (-2.1 to -2); rounding to the
    // nearest integer would give -3.
    CRect bounds(99999, 99999, 0, 0);
    fractional.IncludeInRect(bounds);
    EXPECT_EQ(bounds, CRect(2, -2, 3, 5));
}

TEST(DiagramEntity, TheTextRecordEscapesSeparatorsAndReadsBack)
{
    CDiagramEntity entity;
    entity.SetRect(1.0, 2.0, 3.5, 4.0);
    entity.SetName("n;x");
    entity.SetTitle("a,b:c");
    entity.SetGroup(7);
    // Coordinates are written with six decimals, then name, title and group. A separator inside a
    // text becomes a backslash word, so splitting at commas, colons or the closing semicolon can't
    // cut a name or title in two.
    EXPECT_EQ(entity.GetString(),
              "basic:1.000000,2.000000,3.500000,4.000000,n\\semicolonx,a\\commab\\colonc,7;");

    CDiagramEntity read;
    ASSERT_TRUE(read.FromString(entity.GetString()));
    EXPECT_EQ(read.GetTitle(), "a,b:c");
    EXPECT_EQ(read.GetName(), "n;x");
    EXPECT_EQ(read.GetGroup(), 7);
    ExpectSides(read, {1, 2, 3.5, 4});

    CDiagramEntity multiLine;
    // Line breaks must survive the record as well, carriage return included.
    multiLine.SetTitle("one\r\ntwo");
    CDiagramEntity readLines;
    ASSERT_TRUE(readLines.FromString(multiLine.GetString()));
    EXPECT_EQ(readLines.GetTitle(), "one\r\ntwo");
}

TEST(DiagramEntity, ReadingTakesSevenFieldsAndLeavesTheRest)
{
    CDiagramEntity entity;
    QString text = "basic:1,2,3,4,n,t,0,extra,more";
    // The header has to be taken off first: both calls work on the same string, and the second
    // expects the seven fields at its start. What it doesn't use stays in text for the caller.
    ASSERT_EQ(entity.GetHeaderFromString(text), "basic");
    ASSERT_TRUE(entity.GetDefaultFromString(text));
    EXPECT_EQ(text, "extra,more");
    ExpectSides(entity, {1, 2, 3, 4});
    EXPECT_EQ(entity.GetName(), "n");
    EXPECT_EQ(entity.GetTitle(), "t");

    // Refused records leave the object as it was.
    for (const char* refused :
         {"basic:1,2,3,4,n,t", "box:1,2,3,4,n,t,0", "basic:1,2:3,4,n,t,0", "1,2,3,4,n,t,0"}) {
        // The four records have six fields, a foreign type, a colon among the fields and no
        // header. The first starts with readable coordinates, so the old sides and empty name show
        // that nothing is assigned before the whole record is accepted.
        CDiagramEntity untouched;
        untouched.SetRect(5.0, 5.0, 6.0, 6.0);
        EXPECT_FALSE(untouched.FromString(refused)) << refused;
        ExpectSides(untouched, {5, 5, 6, 6});
        EXPECT_TRUE(untouched.GetName().isEmpty()) << refused;
    }

    // Numbers read as far as they go; nothing readable is 0.
    CDiagramEntity lenient;
    // Blanks around the header are ignored, and empty name and title fields still count towards
    // the seven. 1.5mm reads as 1.5, x as 0, 3e1 as 30 and 2x as group 2.
    ASSERT_TRUE(lenient.FromString(" basic : 1.5mm, x,3e1,4,,,2x;"));
    ExpectSides(lenient, {1.5, 0, 30, 4});
    EXPECT_EQ(lenient.GetGroup(), 2);
}

TEST(DiagramEntity, HitCodesLetTheHigherHandleWin)
{
    CDiagramEntity flat;
    // Without this the default minimum would raise the height to 1 and the handles would no longer
    // share a point.
    flat.SetMinimumSize(QSize(-1, -1));
    flat.SetRect(100.0, 50.0, 200.0, 50.0); // height 0: handles 2 and 8 coincide
    EXPECT_EQ(flat.GetHitCode(QPoint(100, 50)), DEHT_LEFTMIDDLE);
    EXPECT_EQ(flat.GetHitCode(QPoint(200, 50)), DEHT_RIGHTMIDDLE);

    CDiagramEntity box;
    box.SetRect(CRect(100, 100, 200, 160));
    // A handle reaches from 4 before its centre to 3 after it: y 96 still hits the top edge at
    // 100, and 203, 163 hits the corner at 200, 160, but x 204 and y 164 miss. Point 170, 159 is
    // too far from the bottom middle at x 150, so it is body.
    const struct
    {
        QPoint point;
        int hit;
    } cases[] = {
        {{150, 130}, DEHT_BODY},        {{99, 130}, DEHT_LEFTMIDDLE},  {{150, 96}, DEHT_TOPMIDDLE},
        {{203, 163}, DEHT_BOTTOMRIGHT}, {{204, 130}, DEHT_NONE},       {{170, 159}, DEHT_BODY},
        {{199, 103}, DEHT_TOPRIGHT},    {{100, 160}, DEHT_BOTTOMLEFT}, {{150, 164}, DEHT_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.GetHitCode(c.point), c.hit) << c.point.x() << "," << c.point.y();
}

TEST(DiagramEntity, IsWithinExcludesTheRightAndBottomEdges)
{
    CDiagramEntity box;
    box.SetRect(CRect(10, 10, 20, 20));
    // Left and top may touch the outer rectangle, right and bottom must be strictly less: 20 lies
    // inside 21 but not inside 20.
    EXPECT_TRUE(box.IsWithin(CRect(10, 10, 21, 21)));
    EXPECT_FALSE(box.IsWithin(CRect(10, 10, 20, 21)));
    EXPECT_FALSE(box.IsWithin(CRect(11, 10, 30, 30)));
    EXPECT_TRUE(box.IsWithin(CRect(30, 30, 9, 9))); // normalised first
}

TEST(DiagramEntity, SelectingAGroupMemberSelectsTheGroupOnly)
{
    CDiagramEntityContainer page(nullptr, nullptr, nullptr);
    auto* a = new CDiagramEntity;
    auto* b = new CDiagramEntity;
    auto* loose = new CDiagramEntity;
    auto* other = new CDiagramEntity;
    a->SetGroup(3);
    b->SetGroup(3);
    other->SetGroup(4);
    // The loose object stands between the two members of group 3, so the selection has to follow
    // the group number and not the position.
    for (CDiagramEntity* e : {a, loose, b, other})
        page.Add(e);

    // The second argument is the primary flag. It stays with the object addressed; the other
    // members are merely selected.
    a->Select(true, true);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(b->IsPrimary());
    EXPECT_FALSE(loose->IsSelected());
    EXPECT_FALSE(other->IsSelected());

    // An object without a group selects only itself.
    page.UnselectAll();
    loose->Select(true, false);
    EXPECT_EQ(page.GetSelectCount(), 1);
}

TEST(DiagramEntity, CopyTakesTheSelectionButNotTheGroupOrThePrimaryFlag)
{
    CDiagramEntity source;
    source.SetRect(1.5, 2.0, 30.0, 40.0);
    source.SetName("name");
    source.SetTitle("title");
    source.SetGroup(9);
    source.Select(true, true);
    source.SetConstraints(QSize(3, 4), QSize(100, 200));
    // Clone hands back a raw pointer that the caller must free.
    const std::unique_ptr<CDiagramEntity> clone(source.Clone());
    ExpectSides(*clone, {1.5, 2, 30, 40});
    EXPECT_EQ(clone->GetName(), "name");
    EXPECT_EQ(clone->GetTitle(), "title");
    EXPECT_EQ(clone->GetType(), "basic");
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_FALSE(clone->IsPrimary());
    EXPECT_EQ(clone->GetGroup(), 0);
    EXPECT_EQ(clone->GetMaximumSize(), QSize(100, 200));
}

TEST(DiagramEntity, ShakeEndsOnWholePageUnits)
{
    CDiagramEntity entity;
    entity.SetRect(10.4, 20.6, 30.2, 40.7);
    // Each edge is rounded by itself, so the size can change: the width goes from 19.8 to 20 and
    // the height from 20.1 to 20.
    entity.Shake();
    ExpectSides(entity, {10, 21, 30, 41});
}
