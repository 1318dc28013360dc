#include <gtest/gtest.h>

#include "tests/support/rectangular/layout_checks.h"

using layout_checks::TCheckLayout;

namespace
{

// A 1000 x 500 sheet cut once vertically at x = 400 (cutter 4), one piece on
// each side: the valid starting point every case below breaks in one way.
TCheckLayout ValidLayout()
{
    TCheckLayout layout;
    layout.length = 1000;
    layout.width = 500;
    layout.pieces = {{0, 0, 400, 300, 0, 0, 1}, {404, 0, 900, 500, 0, 1, 2}};
    layout.cuts = {{400, 0, 400, 500, 4, 1}, {0, 300, 400, 300, 4, 2}};
    return layout;
}

} // namespace

TEST(LayoutChecks, AcceptAValidLayoutAndNameEachFault)
{
    const TCheckLayout valid = ValidLayout();
    EXPECT_TRUE(layout_checks::CheckNoOverlap(valid));
    EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(valid));
    EXPECT_TRUE(layout_checks::CheckBladeGaps(valid, 4));
    EXPECT_TRUE(layout_checks::CheckGuillotineCuts(valid));

    TCheckLayout overlap = valid;
    overlap.pieces[1].x1 = 350;
    EXPECT_FALSE(layout_checks::CheckNoOverlap(overlap)) << "pieces sharing area";

    TCheckLayout too_close = valid;
    too_close.pieces[1].x1 = 402;
    EXPECT_TRUE(layout_checks::CheckNoOverlap(too_close));
    EXPECT_FALSE(layout_checks::CheckBladeGaps(too_close, 4)) << "a gap narrower than the blade";

    TCheckLayout in_trim = valid;
    in_trim.trim = TTrim(0, 0, 0, 150);
    EXPECT_FALSE(layout_checks::CheckInsideTrimmedSheet(in_trim)) << "a piece reaching into the right trim";

    TCheckLayout through_piece = valid;
    through_piece.cuts[1] = {0, 200, 400, 200, 4, 2};
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(through_piece)) << "a cut running through a piece";

    TCheckLayout kerf_on_piece = valid;
    kerf_on_piece.pieces[1].x1 = 402;
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(kerf_on_piece))
        << "the cut's thickness eats into a piece";

    TCheckLayout short_cut = valid;
    short_cut.cuts[0] = {400, 0, 400, 450, 4, 1};
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(short_cut)) << "no cut runs across the whole sheet";
}

TEST(LayoutChecks, RejectAPinwheelThatNoGuillotineOrderCuts)
{
    // Four cuts around a central square, each stopping at the next: every
    // cut is axis-parallel and none crosses a piece, yet none spans the sheet.
    TCheckLayout layout;
    layout.length = 300;
    layout.width = 300;
    layout.cuts = {
        {100, 0, 100, 200, 0, 1},
        {100, 200, 300, 200, 0, 1},
        {200, 100, 200, 300, 0, 1},
        {0, 100, 200, 100, 0, 1},
    };
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(layout));
}
