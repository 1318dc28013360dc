/*
 * Tests the records that describe a cut-up sheet and the clean-up of a placement contour. The
 * layout tests share MakeLayout, a small layout with one entry or more in each of its arrays, and
 * use it to check deep copies, clearing, lending of arrays and the text dump. The XML test writes
 * records into a document and reads a piece back. The contour tests compare NormalizeContour with
 * a table of cases, then with PlainNormalizeContour, a slower and simpler statement of the same
 * rule, on random input.
 */
#include "rectangular/model/sheet_layout.h"
#include "rectangular/layout_test_support.h"

#include <gtest/gtest.h>

#include "rectangular/search/tausworthe_random.h"
#include <pugixml.hpp>

#include <vector>

namespace
{

TEST(LayoutRecords, InitStates)
{
    TWasteRect w;
    EXPECT_EQ(w.source_rect, -1);
    EXPECT_EQ(w.top_cut, 0);
    TCutLine c;
    EXPECT_EQ(c.spare, 0);
    EXPECT_EQ(c.cut_count, 0);
    TPlacedPiece p;
    EXPECT_EQ(p.id, 0u);
}

TEST(LayoutRecords, CutContainmentAndInteriorCrossing)
{
    // The rectangle 100..500 by 0..300.
    struct Case
    {
        const char* why;
        TCutLine cut;
        bool inside;
        bool crosses;
    };
    // Containment includes the edges, crossing does not: x = 100 is inside but does not cross, x =
    // 250 does both. The cut from y = 0 to 400 passes through the interior, yet counts as neither
    // because it ends beyond 300.
    const std::vector<Case> cases = {
        {"vertical cut on the left edge, full height", MakeCut(100, 0, 100, 300), true, false},
        {"vertical cut strictly inside, full height", MakeCut(250, 0, 250, 300), true, true},
        {"horizontal cut strictly inside, full length", MakeCut(100, 150, 500, 150), true, true},
        {"horizontal cut on the bottom edge", MakeCut(100, 300, 500, 300), true, false},
        {"vertical cut reaching beyond the rectangle", MakeCut(250, 0, 250, 400), false, false},
        {"cut outside", MakeCut(600, 0, 600, 300), false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.cut.IsInside(100, 0, 500, 300), c.inside) << c.why;
        EXPECT_EQ(c.cut.CrossesInterior(100, 0, 500, 300), c.crosses) << c.why;
    }
    EXPECT_TRUE(MakeCut(0, 5, 10, 5).IsHorizontal());
    EXPECT_FALSE(MakeCut(0, 5, 10, 5).IsVertical());
    EXPECT_TRUE(MakeCut(3, 0, 3, 10).IsVertical());
}

TEST(LayoutRecords, EqualityKeys)
{
    TCutLine a = MakeCut(0, 0, 0, 100, 4, 1);
    TCutLine b = a;
    b.stage = 3;
    b.cut_count = 8;
    EXPECT_TRUE(a == b) << "stage and counters do not take part";
    b.thickness = 5;
    EXPECT_TRUE(a != b);

    TPlacedPiece p, q;
    // Only corners are set here, and they match. Differences in id and rotated must not matter,
    // while the later change of y2 must.
    p.x2 = q.x2 = 10;
    q.id = 5;
    q.rotated = 1;
    EXPECT_TRUE(p == q);
    q.y2 = 1;
    EXPECT_TRUE(p != q);
}

// Builds a layout that owns its three arrays, so each count has to match the length of its array.
// The cut at x = 300 has a kerf of 4, which is why the second piece starts at 304. The three
// offered pieces against two placed ones keep those counts distinguishable.
TSheetLayout MakeLayout()
{
    TSheetLayout layout;
    layout.sheet_length = 1000;
    layout.sheet_width = 500;
    layout.offered_count = 3;
    layout.num_pieces = 2;
    layout.pieces = new TPlacedPiece[2];
    layout.pieces[0].x2 = 300;
    layout.pieces[0].y2 = 200;
    layout.pieces[1].x1 = 304;
    layout.pieces[1].x2 = 600;
    layout.pieces[1].y2 = 200;
    layout.num_cuts = 1;
    layout.cuts = new TCutLine[1];
    layout.cuts[0] = MakeCut(300, 0, 300, 500);
    layout.num_wastes = 1;
    layout.wastes = new TWasteRect[1];
    layout.wastes[0].x1 = 604;
    layout.wastes[0].x2 = 1000;
    layout.wastes[0].y2 = 500;
    return layout;
}

TEST(SheetLayout, AssignmentCopiesDeepAndSelfAssignmentKeeps)
{
    TSheetLayout source = MakeLayout();
    TSheetLayout copy;
    copy = source;
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.offered_count, 3);
    // Separate arrays are what make the copy deep; a shared pointer would let the change below
    // alter both layouts and leave them equal.
    EXPECT_NE(copy.pieces, source.pieces);
    copy.pieces[1].x1 = 1;
    EXPECT_TRUE(copy != source);

    // Assigning through a reference to the same object: an assignment that released its arrays
    // before copying would lose the pieces checked next.
    TSheetLayout& alias = source;
    source = alias;
    EXPECT_EQ(source.num_pieces, 2);
    EXPECT_EQ(source.pieces[1].x1, 304);

    TSheetLayout constructed(source);
    EXPECT_TRUE(constructed == source);

    TSheetLayout other_offer = MakeLayout();
    other_offer.offered_count = 9;
    EXPECT_TRUE(other_offer == source) << "offered count is not compared";
}

TEST(SheetLayout, ClearKeepsSheetSize)
{
    TSheetLayout layout = MakeLayout();
    layout.Clear();
    EXPECT_EQ(layout.sheet_length, 1000);
    EXPECT_EQ(layout.sheet_width, 500);
    // One sum covers four counts; as none of them is negative, a total of 0 means that each is 0.
    EXPECT_EQ(layout.num_pieces + layout.num_cuts + layout.num_wastes + layout.offered_count, 0);
    EXPECT_EQ(layout.pieces, nullptr);
    EXPECT_EQ(layout.cuts, nullptr);
    EXPECT_EQ(layout.wastes, nullptr);
}

TEST(SheetLayout, SwapArraysLendsWorkingArrays)
{
    TSheetLayout layout = MakeLayout();
    TPlacedPiece* pieces = new TPlacedPiece[4];
    // A null array can be lent too. Between the two swaps num_cuts is still 1 while cuts is null,
    // so the layout's arrays must not be read through its counts in that state.
    TCutLine* cuts = nullptr;
    TWasteRect* wastes = new TWasteRect[2];
    TPlacedPiece* old_pieces = layout.pieces;
    layout.SwapArrays(pieces, cuts, wastes);
    EXPECT_EQ(pieces, old_pieces);
    EXPECT_EQ(layout.cuts, nullptr);
    EXPECT_EQ(layout.num_cuts, 1) << "counts untouched";
    // The second swap gives each side back what it started with. The test then deletes its own
    // arrays, with delete[] doing nothing for the null cuts, and the layout keeps its own.
    layout.SwapArrays(pieces, cuts, wastes);
    EXPECT_EQ(layout.pieces, old_pieces);
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
}

TEST(SheetLayout, DumpLines)
{
    TSheetLayout layout = MakeLayout();
    // Pieces are only counted in the dump, while cuts and free rectangles are listed. W and H are
    // 0 because MakeLayout sets the corners of the free rectangle but not its length and width.
    EXPECT_EQ(CaptureDump([&](FILE* file) { layout.Dump(file); }),
              "L = 1000 W = 500\n"
              "num pieces = 2\n"
              "num cuts = 1\n"
              "topX = 300 topY = 0 BottomX = 300 BottomY = 500 thick = 4\n"
              "num wastes = 1\n"
              "topX = 604 topY = 0 BottomX = 1000 BottomY = 500 W = 0 H = 0\n");
}

TEST(PlacedPieceXml, WriteAndReadBack)
{
    TPlacedPiece p;
    p.x1 = 10;
    p.y1 = 20;
    p.x2 = 110;
    p.y2 = 70;
    p.length = 100;
    p.width = 50;
    p.rotated = 1;
    p.index = 4;
    // 0x100000007 is 2^32 + 7. The XML keeps the low 32 bits, so 7 is written and read back.
    p.id = 0x100000007ull;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("piece");
    EXPECT_TRUE(p.WriteXml(element));
    EXPECT_STREQ(element.child_value("top_x"), "10");
    EXPECT_STREQ(element.child_value("bottom_y"), "70");
    EXPECT_STREQ(element.child_value("id"), "7");
    EXPECT_FALSE(element.child("index"));
    TPlacedPiece r;
    EXPECT_TRUE(r.ReadXml(element));
    // Holds although the ids now differ, since equality looks at the corners; length, rotated and
    // id are therefore checked one by one.
    EXPECT_TRUE(r == p);
    EXPECT_EQ(r.length, 100);
    EXPECT_EQ(r.rotated, 1);
    EXPECT_EQ(r.id, 7u);

    TPlacedPiece empty;
    empty.ReadXml(doc.append_child("nothing"));
    // -1 converted to an unsigned 64-bit id becomes the largest value.
    EXPECT_EQ(empty.id, UINT64_MAX) << "a missing id reads as -1";
    EXPECT_EQ(empty.rotated, 0);

    TWasteRect w;
    w.x1 = 1;
    w.length = 9;
    pugi::xml_node waste = doc.append_child("waste");
    EXPECT_TRUE(w.WriteXml(waste));
    EXPECT_STREQ(waste.first_child().name(), "length");
    EXPECT_STREQ(waste.child_value("top_x"), "1");
}

// Contours are flat lists of triples: start, length, height.
struct ContourCase
{
    const char* why;
    std::vector<int32_t> segments;
    int32_t total_length;
    int32_t max_height;
    std::vector<int32_t> expected;
};

TEST(NormalizeContour, CasesTable)
{
    // The last row needs two passes. The segments at 1200 and 1205 merge to length 10, which is
    // cut back to 1000 - 1200 = -200. In the next pass the first segment absorbs that length,
    // giving 500 - 200 = 300.
    const std::vector<ContourCase> cases = {
        {"a zero-length middle segment is absorbed, then equal heights merge",
         {0, 100, 50, 100, 0, 70, 100, 200, 50},
         1000,
         1000,
         {0, 300, 50}},
        {"a merged length is cut back to the total length",
         {0, 600, 20, 600, 600, 20},
         1000,
         1000,
         {0, 1000, 20}},
        {"a segment above the maximal height is lowered before merging",
         {0, 100, 800, 100, 200, 900},
         1000,
         800,
         {0, 300, 800}},
        {"a negative height zeroes the segment, which the previous one absorbs",
         {0, 100, 30, 100, 50, -5, 150, 100, 40},
         1000,
         1000,
         {0, 100, 30, 150, 100, 40}},
        {"different heights stay apart", {0, 100, 10, 100, 100, 20}, 1000, 1000, {0, 100, 10, 100, 100, 20}},
        {"a leading zero-length segment stays when the next differs",
         {0, 0, 5, 0, 100, 20},
         1000,
         1000,
         {0, 0, 0, 0, 100, 20}},
        {"a single segment is only capped", {0, 100, 900}, 1000, 500, {0, 100, 500}},
        {"a segment past the end, cut back below nothing by a merge, is absorbed by the next pass",
         {0, 500, 10, 1200, 5, 20, 1205, 5, 20},
         1000,
         1000,
         {0, 300, 10}},
    };
    for (const ContourCase& c : cases)
    {
        std::vector<int32_t> segments = c.segments;
        int32_t count = static_cast<int32_t>(segments.size() / 3);
        // Works in place and lowers count to the segments that remain; the entries behind them are
        // leftovers, so they are cut off before the comparison.
        NormalizeContour(segments.data(), count, c.total_length, c.max_height);
        segments.resize(static_cast<size_t>(count) * 3);
        EXPECT_EQ(segments, c.expected) << c.why;
    }
}

// The rule as written: every segment clamped first, then passes of merges
// (each taking a neighbour into the segment before it and moving the later
// ones down) until a pass merges nothing.
void PlainNormalizeContour(std::vector<int32_t>& segments, int32_t total_length, int32_t max_height)
{
    for (size_t i = 0; i + 2 < segments.size(); i += 3)
    {
        // A segment without length or with a negative height loses both values, so the merging
        // pass sees a length below 1 and absorbs it.
        if (segments[i + 2] < 0 || segments[i + 1] < 1)
        {
            segments[i + 1] = 0;
            segments[i + 2] = 0;
        }
        else if (segments[i + 2] > max_height)
            segments[i + 2] = max_height;
    }
    bool merged = true;
    while (merged && segments.size() >= 6)
    {
        merged = false;
        // The index does not advance after a merge, so the grown segment is tested against its new
        // neighbour at once.
        for (size_t i = 0; i + 3 < segments.size();)
        {
            // A neighbour survives only with a different height and a length of at least 1.
            // Nothing precedes the first segment, so an empty one there stays unless the next has
            // height 0 as well.
            if (segments[i + 5] != segments[i + 2] && segments[i + 4] >= 1)
            {
                i += 3;
                continue;
            }
            // Added in 64 bits, as two int32 lengths could overflow. The result can turn negative
            // when the segment starts beyond the total length.
            int64_t length = int64_t(segments[i + 1]) + segments[i + 4];
            if (segments[i] + length > total_length)
                length = int64_t(total_length) - segments[i];
            segments[i + 1] = static_cast<int32_t>(length);
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i + 3),
                           segments.begin() + static_cast<std::ptrdiff_t>(i + 6));
            // A cut-back length may now be below 1, which only the segment before it can absorb,
            // so another pass is needed. Each merge removes a segment, so the passes come to an
            // end.
            merged = true;
        }
    }
}

// Random contours, most of them as the placement leaves them (contiguous,
// heights from a few values so that neighbours often match), some with
// segments of no length, negative or too high heights, overlaps and
// segments past the end.
TEST(NormalizeContour, SameAsTheRepeatedPassesOnRandomContours)
{
    TTauswortheRandom rng;
    // A fixed seed gives the same contours in each run, so a failing round can be repeated.
    rng.Seed(9);
    for (int32_t round = 0; round < 3000; ++round)
    {
        SCOPED_TRACE(round);
        // Every third round is irregular: 1000 of the 3000.
        const bool odd = round % 3 == 0;
        const int32_t total = rng.NextInt(1, 400);
        const int32_t max_height = rng.NextInt(1, 60);
        std::vector<int32_t> segments;
        int32_t start = 0;
        const int32_t n = rng.NextInt(1, 25);
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t length = odd ? rng.NextInt(-3, 60) : rng.NextInt(1, 40);
            const int32_t height = odd ? rng.NextInt(-5, 70) : 5 * rng.NextInt(0, 4);
            segments.insert(segments.end(), {start, length, height});
            // In irregular rounds the start moves by an amount unrelated to the length, which
            // produces gaps and overlaps; otherwise the segments join.
            start += odd ? rng.NextInt(-10, 60) : length;
        }
        // The reference gets its own copy, because both functions change their input.
        std::vector<int32_t> want = segments;
        PlainNormalizeContour(want, total, max_height);
        int32_t count = n;
        NormalizeContour(segments.data(), count, total, max_height);
        segments.resize(static_cast<size_t>(count) * 3);
        ASSERT_EQ(segments, want);
    }
}

} // namespace
