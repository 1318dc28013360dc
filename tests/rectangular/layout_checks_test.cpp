/*
 * Tests the layout checks that other rectangular tests rely on, so that a broken layout cannot
 * pass there unnoticed. Geometry faults are made by changing one thing in a copy of a layout first
 * shown to pass, which ties each refusal to that change. The orientation and grain rules run from
 * tables whose rows carry their expected answer, and the row's text is traced so that a failure
 * names its case.
 */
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
    // Corners come first, then the rotated byte, the part index and the id. The second piece
    // starts at 404 because the cutter takes 400 to 404.
    layout.pieces = {{0, 0, 400, 300, 0, 0, 1}, {404, 0, 900, 500, 0, 1, 2}};
    // The second cut spans only x 0 to 400, so it is a full cut only after the first has split the
    // sheet there.
    layout.cuts = {{400, 0, 400, 500, 4, 1}, {0, 300, 400, 300, 4, 2}};
    return layout;
}

} // namespace

TEST(LayoutChecks, AcceptAValidLayoutAndNameEachFault)
{
    const TCheckLayout valid = ValidLayout();
    EXPECT_TRUE(layout_checks::CheckNoOverlap(valid));
    EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(valid));
    // The gap is 404 - 400 = 4, exactly the blade, so this also holds the limit: an equal gap
    // passes.
    EXPECT_TRUE(layout_checks::CheckBladeGaps(valid, 4));
    EXPECT_TRUE(layout_checks::CheckGuillotineCuts(valid));

    TCheckLayout overlap = valid;
    overlap.pieces[1].x1 = 350;
    EXPECT_FALSE(layout_checks::CheckNoOverlap(overlap)) << "pieces sharing area";

    TCheckLayout too_close = valid;
    // Starting at 402 leaves 2 units after the first piece's edge at 400: no shared area, but less
    // than the blade's 4.
    too_close.pieces[1].x1 = 402;
    EXPECT_TRUE(layout_checks::CheckNoOverlap(too_close));
    EXPECT_FALSE(layout_checks::CheckBladeGaps(too_close, 4)) << "a gap narrower than the blade";

    TCheckLayout in_trim = valid;
    // The usable length ends at 1000 - 150 = 850, while the second piece reaches 900.
    in_trim.trim = TTrim(0, 0, 0, 150);
    EXPECT_FALSE(layout_checks::CheckInsideTrimmedSheet(in_trim)) << "a piece reaching into the right trim";

    TCheckLayout through_piece = valid;
    // The first piece covers y 0 to 300, so a cut at y = 200 splits it.
    through_piece.cuts[1] = {0, 200, 400, 200, 4, 2};
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(through_piece)) << "a cut running through a piece";

    TCheckLayout kerf_on_piece = valid;
    // The cut's line at 400 still misses the piece; only its 4 units of thickness, up to 404,
    // reach past 402.
    kerf_on_piece.pieces[1].x1 = 402;
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(kerf_on_piece))
        << "the cut's thickness eats into a piece";

    TCheckLayout short_cut = valid;
    // It stops at 450 of 500, and the other cut covers 400 of 1000, so neither can be the first
    // cut.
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
    // With no pieces and zero thickness, only the cuts' reach can cause the refusal: each covers
    // 200 of 300.
    EXPECT_FALSE(layout_checks::CheckGuillotineCuts(layout));
}

TEST(LayoutChecks, OrientationsFollowTheRotatedByteAndWhatThePartMayDo)
{
    using layout_checks::TCheckPart;
    TCheckLayout layout;
    layout.length = 1000;
    layout.width = 500;
    // Part 0: 300 x 200 that may turn; part 1: 300 x 200 that may not; part 2:
    // a square that may not turn; part 3: 300 x 200 that must lie turned.
    const std::vector<TCheckPart> parts = {
        {300, 200, true, true}, {300, 200, true, false}, {250, 250, true, false}, {300, 200, false, true}};
    struct Case
    {
        const char* why;
        layout_checks::TCheckPiece piece;
        bool valid;
    };
    // The sixth number picks the part, so 4 is one past the last. For the square both ways give
    // the same corners, and the rotated byte alone decides.
    const std::vector<Case> cases = {
        {"as given, written 0", {0, 0, 300, 200, 0, 0, 1}, true},
        {"turned, written 1, may turn", {0, 0, 200, 300, 1, 0, 1}, true},
        {"turned but written 0: its bands would stay on the wrong edges", {0, 0, 200, 300, 0, 0, 1}, false},
        {"as given but written 1", {0, 0, 300, 200, 1, 0, 1}, false},
        {"turned where its part may not turn", {0, 0, 200, 300, 1, 1, 1}, false},
        {"as given, may not turn", {0, 0, 300, 200, 0, 1, 1}, true},
        {"a square that may not turn written 0", {0, 0, 250, 250, 0, 2, 1}, true},
        {"a square that may not turn written 1", {0, 0, 250, 250, 1, 2, 1}, false},
        {"as given where its part must lie turned", {0, 0, 300, 200, 0, 3, 1}, false},
        {"turned where its part must lie turned", {0, 0, 200, 300, 1, 3, 1}, true},
        {"of another size than its part", {0, 0, 300, 210, 0, 0, 1}, false},
        {"naming no part", {0, 0, 300, 200, 0, 4, 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Replacing the whole list keeps one piece per case, so no earlier row affects the
        // verdict.
        layout.pieces = {c.piece};
        EXPECT_EQ(c.valid, bool(layout_checks::CheckOrientations(layout, parts)));
    }
}

TEST(LayoutChecks, ThePartOnASheetMayLieAsTheGrainRuleSays)
{
    struct Case
    {
        const char* why;
        uint8_t allow_rotation;
        int8_t grain;
        int8_t sheet_grain;
        bool as_given;
        bool turned;
    };
    // The flag counts only where the sheet or the part has grain -1. The fourth row has flag 1 yet
    // may not turn, and the fifth has flag 0 yet must.
    const std::vector<Case> cases = {
        {"no grain on the sheet: the flag decides", 1, -1, -1, true, true},
        {"no grain on the sheet, may not turn", 0, 2, -1, true, false},
        {"a part without grain on a grained sheet: the flag decides", 0, -1, 2, true, false},
        {"the same direction: only as given", 1, 2, 2, true, false},
        {"different directions: only turned", 0, 1, 2, false, true},
        {"a part of grain 0: either way, whatever the flag", 0, 0, 2, true, true},
        {"a sheet of grain 0: either way", 0, 1, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const layout_checks::TCheckPart part =
            layout_checks::PartOnSheet(300, 200, c.allow_rotation, c.grain, c.sheet_grain);
        // The size stays as given even when the part may only lie turned; the two flags alone
        // carry the orientation.
        EXPECT_EQ(300, part.length);
        EXPECT_EQ(200, part.width);
        EXPECT_EQ(c.as_given, part.as_given);
        EXPECT_EQ(c.turned, part.turned);
    }
}
