/*
 * Exercises the steps that run on a finished sheet layout: mirroring, shifting, growing the waste
 * array, dropping cuts covered by others and putting cuts into a sequence that can be carried out.
 * Most tests start from one small layout, or from a bare list of cuts set with SetCuts, run a
 * single step and read the cuts back with CutsOf. ExpectValid supplies the geometric check for the
 * mirror test. The ordering tests check the returned flag together with the list, because a
 * refused ordering has to leave the cuts as they were.
 */
#include "rectangular/search/layout_postprocess.h"
#include "rectangular/layout_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A guillotine layout of a 1000 x 500 sheet: a vertical cut at 300 over the full
// height; on its left a horizontal cut at 100, on its right a horizontal cut at
// 200 and, below it, a vertical cut at 700.
TSheetLayout GuillotineLayout()
{
    TSheetLayout layout;
    layout.sheet_length = 1000;
    layout.sheet_width = 500;
    // The cuts are not in cutting order: the full-height cut at x = 300 that divides the sheet is
    // last, at index 3. The ordering test depends on that, and the mirror and shift tests address
    // cuts by these indexes, so reordering the list breaks them.
    SetCuts(layout, {MakeCut(304, 200, 1000, 200), MakeCut(700, 0, 700, 200), MakeCut(0, 100, 300, 100),
                     MakeCut(300, 0, 300, 500)});
    layout.num_pieces = 3;
    layout.pieces = new TPlacedPiece[3];
    // Neighbours leave room for the default cut thickness of 4: the left piece ends at 300, the
    // cut takes 300 to 304, and the next piece starts at 304.
    layout.pieces[0] = MakePlacedPiece(0, 0, 300, 100);
    layout.pieces[1] = MakePlacedPiece(304, 0, 700, 200);
    layout.pieces[2] = MakePlacedPiece(704, 0, 1000, 200);
    layout.num_wastes = 2;
    layout.wastes = new TWasteRect[2];
    // Only the corners of a waste are filled in, and they are all that ExpectValid reads.
    layout.wastes[0].x1 = 0;
    layout.wastes[0].y1 = 104;
    layout.wastes[0].x2 = 300;
    layout.wastes[0].y2 = 500;
    layout.wastes[1].x1 = 304;
    layout.wastes[1].y1 = 204;
    layout.wastes[1].x2 = 1000;
    layout.wastes[1].y2 = 500;
    return layout;
}

// Validity: pieces and free rectangles inside the sheet and apart from each
// other; every cut inside the sheet with its thickness, and no piece crossed by
// a cut's material.
void ExpectValid(const TSheetLayout& layout)
{
    // Wastes are appended behind the pieces as if they were pieces, so one pair of loops covers
    // both kinds. With 3 pieces, "rectangle 3" in a failure message is therefore the first waste.
    std::vector<TPlacedPiece> rects(layout.pieces, layout.pieces + layout.num_pieces);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
        rects.push_back(MakePlacedPiece(layout.wastes[i].x1, layout.wastes[i].y1, layout.wastes[i].x2,
                                        layout.wastes[i].y2));
    for (size_t i = 0; i < rects.size(); ++i)
    {
        EXPECT_TRUE(rects[i].IsInside(0, 0, layout.sheet_length, layout.sheet_width)) << "rectangle " << i;
        for (size_t j = i + 1; j < rects.size(); ++j)
        {
            // Touching edges count as apart, hence <= and not <. One separating side is enough.
            bool apart = rects[i].x2 <= rects[j].x1 || rects[j].x2 <= rects[i].x1 ||
                         rects[i].y2 <= rects[j].y1 || rects[j].y2 <= rects[i].y1;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
        }
    }
    for (int32_t k = 0; k < layout.num_cuts; ++k)
    {
        const TCutLine& c = layout.cuts[k];
        bool horizontal = c.y1 == c.y2;
        // The coordinates of a cut give its low edge and the material lies on the higher side: the
        // cut at x = 300 with thickness 4 covers 300 to 304.
        TPlacedPiece band = horizontal ? MakePlacedPiece(c.x1, c.y1, c.x2, c.y1 + c.thickness)
                                       : MakePlacedPiece(c.x1, c.y1, c.x1 + c.thickness, c.y2);
        EXPECT_TRUE(band.IsInside(0, 0, layout.sheet_length, layout.sheet_width)) << "cut " << k;
        for (const TPlacedPiece& r : rects)
        {
            // Bands are compared with pieces and wastes only, not with each other, so two crossing
            // cuts are not reported here.
            bool apart = r.x2 <= band.x1 || band.x2 <= r.x1 || r.y2 <= band.y1 || band.y2 <= r.y1;
            EXPECT_TRUE(apart) << "cut " << k << " runs through a rectangle";
        }
    }
}

TEST(MirrorLayout, MirroredLayoutStaysValidAndMirroringTwiceRestores)
{
    TSheetLayout original = GuillotineLayout();
    ExpectValid(original);
    for (int axis = 0; axis < 2; ++axis)
    {
        // The copy must have arrays of its own. If it shared them, mirroring would change original
        // as well and the inequality check below would fail.
        TSheetLayout layout = original;
        if (axis == 0)
            MirrorLayoutX(layout, 1000);
        else
            MirrorLayoutY(layout, 500);
        ExpectValid(layout);
        EXPECT_TRUE(layout != original);
        if (axis == 0)
        {
            // The band 300 to 304 becomes 696 to 700. Subtracting the thickness keeps x1 on the
            // low edge; without it the band would start at 700 and run into the mirrored piece 0,
            // which now covers 700 to 1000.
            EXPECT_EQ(layout.cuts[3].x1, 1000 - 300 - 4) << "a vertical cut at x goes to L - x - t";
            EXPECT_EQ(layout.pieces[0].x1, 700);
            MirrorLayoutX(layout, 1000);
        }
        else
        {
            EXPECT_EQ(layout.cuts[0].y1, 500 - 200 - 4);
            // The ends swap roles: the span 0 to 200 becomes 500 - 200 = 300 to 500 - 0 = 500, so
            // y1 stays the smaller one. No thickness is subtracted along the length of a cut.
            EXPECT_EQ(layout.cuts[1].y1, 300) << "a vertical cut's span is mirrored";
            EXPECT_EQ(layout.cuts[1].y2, 500);
            MirrorLayoutY(layout, 500);
        }
        EXPECT_TRUE(layout == original) << "axis " << axis;
        // Checked one by one so that the wastes are covered whatever the layout's operator==
        // compares.
        for (int32_t i = 0; i < layout.num_wastes; ++i)
            EXPECT_TRUE(layout.wastes[i] == original.wastes[i]);
    }
}

TEST(ShiftLayout, PositiveShiftMovesEverythingOthersNothing)
{
    TSheetLayout original = GuillotineLayout();
    TSheetLayout layout = original;
    // Zero and negative shifts must be ignored, not applied backwards.
    ShiftLayoutX(layout, 0);
    ShiftLayoutX(layout, -5);
    ShiftLayoutY(layout, 0);
    ShiftLayoutY(layout, -3);
    EXPECT_TRUE(layout == original);
    ShiftLayoutX(layout, 10);
    ShiftLayoutY(layout, 20);
    // One value is sampled per axis from pieces, cuts and wastes: 704 + 10 = 714, 200 + 20 = 220.
    // The cut's 520 and the waste's 1010 lie beyond the 1000 x 500 sheet, so a shift does not
    // clip.
    EXPECT_EQ(layout.pieces[2].x1, 714);
    EXPECT_EQ(layout.pieces[2].y2, 220);
    EXPECT_EQ(layout.cuts[3].x1, 310);
    EXPECT_EQ(layout.cuts[3].y2, 520);
    EXPECT_EQ(layout.wastes[1].x2, 1010);
    EXPECT_EQ(layout.wastes[1].y1, 224);
}

TEST(GrowWasteArray, KeepsRecordsAndCount)
{
    TSheetLayout layout = GuillotineLayout();
    GrowWasteArray(layout, 3);
    // The argument is extra room, not a new count: num_wastes stays 2 while indexes 2 to 4 become
    // usable. Index 4 is the last of them.
    EXPECT_EQ(layout.num_wastes, 2);
    EXPECT_EQ(layout.wastes[1].x1, 304);
    EXPECT_EQ(layout.wastes[4].source_rect, -1) << "room for three more, initialised";
}

// One row of the table: the cuts given, and those that must remain in their original relative
// order.
struct CoveredCase
{
    const char* why;
    std::vector<TCutLine> cuts;
    std::vector<TCutLine> kept;
};

TEST(RemoveCoveredCuts, CasesTable)
{
    const std::vector<CoveredCase> cases = {
        {"of two identical cuts the first survives",
         {MakeCut(0, 100, 500, 100, 4), MakeCut(0, 100, 500, 100, 6)},
         {MakeCut(0, 100, 500, 100, 4)}},
        {"a shorter collinear cut before the longer one is removed",
         {MakeCut(100, 100, 300, 100), MakeCut(0, 100, 500, 100)},
         {MakeCut(0, 100, 500, 100)}},
        {"a cut with the same start inside a longer one is removed",
         {MakeCut(0, 100, 500, 100), MakeCut(0, 100, 300, 100)},
         {MakeCut(0, 100, 500, 100)}},
        {"vertical cuts alike",
         {MakeCut(50, 0, 50, 200), MakeCut(50, 0, 50, 400)},
         {MakeCut(50, 0, 50, 400)}},
        {"overlapping but not contained cuts stay",
         {MakeCut(0, 100, 300, 100), MakeCut(200, 100, 500, 100)},
         {MakeCut(0, 100, 300, 100), MakeCut(200, 100, 500, 100)}},
        {"parallel cuts at other lines stay",
         {MakeCut(0, 100, 500, 100), MakeCut(0, 104, 500, 104), MakeCut(10, 0, 10, 100)},
         {MakeCut(0, 100, 500, 100), MakeCut(0, 104, 500, 104), MakeCut(10, 0, 10, 100)}},
        {"three identical cuts keep only the first",
         {MakeCut(0, 7, 9, 7, 1), MakeCut(0, 7, 9, 7, 2), MakeCut(0, 7, 9, 7, 3)},
         {MakeCut(0, 7, 9, 7, 1)}},
    };
    for (const CoveredCase& c : cases)
    {
        TSheetLayout layout;
        SetCuts(layout, c.cuts);
        RemoveCoveredCuts(layout);
        EXPECT_EQ(CutsOf(layout), c.kept) << c.why;
        // Thickness is compared separately because it is what tells identical cuts apart: in the
        // first case only the value 4 shows that the first one survived. The second bound keeps
        // the loop inside the array when the count is already wrong, since EXPECT_EQ does not stop
        // the test.
        for (size_t i = 0; i < c.kept.size() && i < static_cast<size_t>(layout.num_cuts); ++i)
            EXPECT_EQ(layout.cuts[i].thickness, c.kept[i].thickness) << c.why;
    }
}

TEST(OrderCutsByRegion, GuillotineSetGetsCuttingOrder)
{
    TSheetLayout layout = GuillotineLayout();
    EXPECT_TRUE(OrderCutsByRegion(layout, 0, 0, 1000, 500));
    // Only the cut at x = 300 spans the whole sheet at the start, so it leads. It leaves the
    // regions 0 to 300 and 304 to 1000; the left one is finished first with y = 100. On the right
    // y = 200 has to precede x = 700, which spans only the part above it.
    std::vector<TCutLine> expected = {MakeCut(300, 0, 300, 500), MakeCut(0, 100, 300, 100),
                                      MakeCut(304, 200, 1000, 200), MakeCut(700, 0, 700, 200)};
    EXPECT_EQ(CutsOf(layout), expected);
}

TEST(OrderCutsByRegion, NonGuillotineSetKeepsItsOrder)
{
    // A pinwheel: no cut crosses the whole sheet.
    TSheetLayout layout;
    layout.sheet_length = 1000;
    layout.sheet_width = 1000;
    std::vector<TCutLine> cuts = {MakeCut(0, 600, 600, 600), MakeCut(600, 0, 600, 400),
                                  MakeCut(400, 400, 1000, 400), MakeCut(400, 604, 400, 1000)};
    SetCuts(layout, cuts);
    // Failure must be free of side effects: false is returned and the list is still in input
    // order.
    EXPECT_FALSE(OrderCutsByRegion(layout, 0, 0, 1000, 1000));
    EXPECT_EQ(CutsOf(layout), cuts);

    // A guillotine set plus one cut that belongs to no region.
    TSheetLayout partial = GuillotineLayout();
    std::vector<TCutLine> with_stray = CutsOf(partial);
    // The stray cut lies in the region x 0 to 300, y 104 to 500 but reaches neither side of it.
    // The other four cuts could be ordered, yet one leftover makes the whole call fail without a
    // partial reordering.
    with_stray.push_back(MakeCut(10, 300, 200, 300));
    SetCuts(partial, with_stray);
    EXPECT_FALSE(OrderCutsByRegion(partial, 0, 0, 1000, 500));
    EXPECT_EQ(CutsOf(partial), with_stray);
}

TEST(OrderCutsByRegion, HorizontalFirstUnlessAVerticalCutSitsAtItsFarEnd)
{
    // Both cuts span the region: the lowest horizontal cut goes first.
    TSheetLayout both;
    SetCuts(both, {MakeCut(500, 0, 500, 300), MakeCut(0, 300, 1000, 300)});
    EXPECT_TRUE(OrderCutsByRegion(both, 0, 0, 1000, 1000));
    EXPECT_EQ(CutsOf(both), (std::vector<TCutLine>{MakeCut(0, 300, 1000, 300), MakeCut(500, 0, 500, 300)}));

    // A full-height vertical cut where the horizontal cut ends is taken first;
    // taking the horizontal cut first would leave the vertical one without a region.
    TSheetLayout far_end;
    SetCuts(far_end, {MakeCut(0, 300, 1000, 300), MakeCut(1000, 0, 1000, 1000)});
    EXPECT_TRUE(OrderCutsByRegion(far_end, 0, 0, 1000, 1000));
    EXPECT_EQ(CutsOf(far_end),
              (std::vector<TCutLine>{MakeCut(1000, 0, 1000, 1000), MakeCut(0, 300, 1000, 300)}));
}

TEST(OrderStripCutsFirst, StageByStage)
{
    // Horizontal strips first: two strip cuts across the sheet, then the vertical
    // cuts inside the strips, listed in mixed order.
    TSheetLayout layout;
    SetCuts(layout, {MakeCut(400, 0, 400, 300), MakeCut(0, 300, 1000, 300), MakeCut(600, 304, 600, 700),
                     MakeCut(0, 700, 1000, 700)});
    EXPECT_TRUE(OrderStripCutsFirst(layout, 1000, 1000, 0));
    // The strip cuts come out by position, 300 then 700. They leave the strips 0 to 300 and 304 to
    // 700, which the cuts at x = 400 and x = 600 span exactly.
    EXPECT_EQ(CutsOf(layout),
              (std::vector<TCutLine>{MakeCut(0, 300, 1000, 300), MakeCut(0, 700, 1000, 700),
                                     MakeCut(400, 0, 400, 300), MakeCut(600, 304, 600, 700)}));
}

TEST(OrderStripCutsFirst, VerticalFirstAndDirectionTwoAsHorizontal)
{
    std::vector<TCutLine> cuts = {MakeCut(0, 500, 300, 500), MakeCut(300, 0, 300, 1000),
                                  MakeCut(304, 200, 1000, 200)};
    TSheetLayout vertical;
    SetCuts(vertical, cuts);
    EXPECT_TRUE(OrderStripCutsFirst(vertical, 1000, 1000, 1));
    // The second stage goes column by column: y = 500 belongs to the left column and so precedes y
    // = 200 in the right one.
    EXPECT_EQ(CutsOf(vertical), (std::vector<TCutLine>{MakeCut(300, 0, 300, 1000), MakeCut(0, 500, 300, 500),
                                                       MakeCut(304, 200, 1000, 200)}));
    TSheetLayout two, zero;
    SetCuts(two, cuts);
    SetCuts(zero, cuts);
    // No horizontal cut here runs the full 0 to 1000, so a horizontal-first run has to succeed
    // even without a strip cut across the whole sheet.
    EXPECT_TRUE(OrderStripCutsFirst(two, 1000, 1000, 2));
    EXPECT_TRUE(OrderStripCutsFirst(zero, 1000, 1000, 0));
    EXPECT_EQ(CutsOf(two), CutsOf(zero));
}

TEST(OrderStripCutsFirst, UnboundedCutEndsAndKeepsTheOrder)
{
    // The second cut floats in the middle of the sheet: no pass can take it.
    std::vector<TCutLine> cuts = {MakeCut(0, 300, 1000, 300), MakeCut(200, 500, 700, 500)};
    for (uint8_t direction = 0; direction < 3; ++direction)
    {
        TSheetLayout layout;
        SetCuts(layout, cuts);
        // The first cut could be taken in a horizontal pass, but the result is still refused as a
        // whole, for each of the directions 0, 1 and 2.
        EXPECT_FALSE(OrderStripCutsFirst(layout, 1000, 1000, direction));
        EXPECT_EQ(CutsOf(layout), cuts);
    }
}

} // namespace
