// Insertion and move of pieces in the manual layout editor.

#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

using ManualLayoutEditorInsert = ManualLayoutEditorTest;

// Each row runs check, insertion and read-back on an editor of its own, so no break setting or cut
// limit carries over. The rows are compared list by list instead of through IsValidLayout, because
// a gap of 20 ends up in no list and the cut at 600 on a sheet of 603 has a kerf that reaches 605.
TEST_F(ManualLayoutEditorInsert, InsertionCutsBeyondThePieceByTheBreakRule)
{
    // Zero trims, kerf 5. The cut beside the piece along x weighs the break width,
    // along y the break length (the opposite of the fit test): a piece 600 long
    // (or wide) filling the other side of the sheet, in wastes of several sizes.
    struct Case
    {
        const char* name;
        bool along_y;
        // Sheet size along the tested axis. The other side is 500 like the piece's, so a remainder
        // can arise on one axis only.
        int32_t size;
        std::vector<EditCut> cuts;
        std::vector<EditRect> wastes;
    };
    // The gap is size minus 600. Size 1000 leaves 400, enough for kerf 5 and break 20, so a cut at
    // 600 is followed by a waste from 605. Size 620 leaves just the break and gets no cut. Size
    // 603 leaves 3, less than a kerf: the cut is made, but a waste from 605 to 603 would have
    // negative length.
    const std::vector<Case> cases = {
        {"room for kerf and break: cut and remainder",
         false,
         1000,
         {{600, 0, 600, 500, 5}},
         {{605, 0, 1000, 500}}},
        {"gap of the break only: no cut, gap not kept", false, 620, {}, {}},
        {"gap below a kerf: cut, no waste of negative length", false, 603, {{600, 0, 600, 500, 5}}, {}},
        {"piece fills the waste: nothing else", false, 600, {}, {}},
        {"along y: room for kerf and break length",
         true,
         1000,
         {{0, 600, 500, 600, 5}},
         {{0, 605, 500, 1000}}},
        {"along y: gap of the break length only", true, 620, {}, {}},
        {"along y: gap below a kerf, no waste of negative width", true, 603, {{0, 600, 500, 600, 5}}, {}},
    };
    for (const Case& c : cases)
    {
        TManualLayoutEditor e;
        e.set_CutterThickness(5);
        // The other break is 0, which the fit test uses along the same axis.
        if (c.along_y)
            e.set_MinimalBreakLength(20);
        else
            e.set_MinimalBreakWidth(20);
        const EditRect piece = c.along_y ? EditRect{0, 0, 500, 600} : EditRect{0, 0, 600, 500};
        LoadLayout(e, c.along_y ? EmptySheet(500, c.size) : EmptySheet(c.size, 500));
        uint8_t can = 0;
        // Must come before the insertion: the check also stores the cut limit, and with the limit
        // still 0 the insertion would report ok 0.
        e.CanInsertPiece(piece.x1, piece.y1, piece.x2, piece.y2, 0, can);
        ASSERT_EQ(can, 1) << c.name;
        InsertResult res = Insert(e, piece, 0);
        EXPECT_EQ(res.ok, 1) << c.name;
        EditLayout after = ReadLayout(e);
        ASSERT_EQ(after.pieces.size(), 1u) << c.name;
        EXPECT_EQ(after.pieces[0].r, piece) << c.name;
        EXPECT_EQ(after.cuts, c.cuts) << c.name;
        EXPECT_EQ(after.wastes, c.wastes) << c.name;
    }
}

// A horizontal cut through this waste is 800 long, a vertical one 1200, so direction 0 picks
// horizontal first. The cut at y = 400 has its kerf up to 405 and leaves a waste 405..1200 over
// the whole length. The cut at x = 300 then runs only from y 0 to 400 and leaves 305..800 beside
// the piece.
TEST_F(ManualLayoutEditorInsert, AutomaticDirectionCutsAcrossTheShorterSideFirst)
{
    // A waste 800 long and 1200 wide: horizontal first (direction 1).
    Load(EmptySheet(800, 1200));
    uint8_t can = 0;
    editor.CanInsertPiece(0, 0, 300, 400, 0, can);
    ASSERT_EQ(can, 1);
    InsertResult res = Insert(editor, {0, 0, 300, 400}, 0);
    EXPECT_EQ(res.ok, 1);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    // The indices are tested before use: InsertResult starts at -9, and a negative index would
    // read outside the vector.
    ASSERT_GE(res.cut1, 0);
    EXPECT_EQ(after.cuts[res.cut1], (EditCut{0, 400, 800, 400, 5})) << "first cut through the whole length";
    ASSERT_GE(res.cut2, 0);
    EXPECT_EQ(after.cuts[res.cut2], (EditCut{300, 0, 300, 400, 5})) << "second cut only beside the piece";
    ASSERT_GE(res.waste1, 0);
    ASSERT_GE(res.waste2, 0);
    EXPECT_EQ(after.wastes[res.waste1], (EditRect{0, 405, 800, 1200}));
    EXPECT_EQ(after.wastes[res.waste2], (EditRect{305, 0, 800, 400}));
    // The sheet's single waste, index 0, is the one that was divided. A refused insertion gives -1
    // here.
    EXPECT_EQ(res.split, 0);
}

// A first cut runs through the whole waste, so the waste's side counts and not the piece's: 1500
// for direction 2 and 2000 for direction 1, both above the limit 1000 although the piece is only
// 300 x 300.
TEST_F(ManualLayoutEditorInsert, MaximalCutLengthRefusesALongFirstCut)
{
    Load(EmptySheet(2000, 1500));
    editor.set_MaximalCutLength(1000);
    uint8_t ok = 9;
    editor.CanInsertPiece(0, 0, 300, 300, 2, ok);
    EXPECT_EQ(ok, 0) << "a vertical first cut through a waste 1500 wide";
    editor.CanInsertPiece(0, 0, 300, 300, 1, ok);
    EXPECT_EQ(ok, 0) << "a horizontal first cut through a waste 2000 long";
    editor.set_MaximalCutLength(2000);
    editor.CanInsertPiece(0, 0, 300, 300, 2, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(log.calls.empty()) << "the test notifies nobody";
}

// CanInsertPiece is more than a query: it replaces a limit of 0 by the longer sheet side, here
// 3000. An insertion that follows a check therefore meets a limit already set.
TEST_F(ManualLayoutEditorInsert, FirstCheckStoresTheLongerSheetSideAsCutLimit)
{
    Load(EmptySheet(3000, 2000));
    int32_t limit = -1;
    editor.get_MaximalCutLength(limit);
    EXPECT_EQ(limit, 0);
    uint8_t ok = 0;
    editor.CanInsertPiece(0, 0, 100, 100, 0, ok);
    editor.get_MaximalCutLength(limit);
    EXPECT_EQ(limit, 3000);
}

// Here no check runs first, so the insertion tests its cuts against the limit 0. The result 0 does
// not mean an unchanged layout: the piece is in, the areas still add up and OnChange has come
// once.
TEST_F(ManualLayoutEditorInsert, InsertionWithUnsetCutLimitReportsFailureButStillInserts)
{
    Load(EmptySheet(1000, 600));
    InsertResult res = Insert(editor, {0, 0, 200, 100}, 0, 42);
    EXPECT_EQ(res.ok, 0) << "the limit 0 fails the cut-length test";
    EditLayout after = ReadLayout(editor);
    ASSERT_EQ(after.pieces.size(), 1u);
    EXPECT_EQ(after.pieces[0].id, 42u);
    EXPECT_TRUE(IsValidLayout(after, true));
    int32_t limit = 0;
    editor.get_MaximalCutLength(limit);
    EXPECT_EQ(limit, 1000) << "set after the test";
    EXPECT_EQ(log.Changes(), 1);
}

// The first given corner is compared with the centre of the waste, and only a value below the
// centre is low: x = 499 goes to the left end, x = 500 to the right. On a high side the piece ends
// at the waste's edge, so it starts at 1000 - 200 = 800 or 600 - 100 = 500.
TEST_F(ManualLayoutEditorInsert, PieceSnapsToTheCornerOfTheQuarterItsCornerLiesIn)
{
    struct Case
    {
        const char* name;
        EditRect given;
        EditRect placed;
    };
    // Waste 0..1000 x 0..600, integer centre (500, 300); piece 200 x 100.
    const std::vector<Case> cases = {
        {"low x, low y", {120, 80, 320, 180}, {0, 0, 200, 100}},
        {"high x, low y", {500, 10, 700, 110}, {800, 0, 1000, 100}},
        {"high x, high y, whatever the position there", {700, 400, 900, 500}, {800, 500, 1000, 600}},
        {"low x, high y (the centre counts as high)", {499, 300, 699, 400}, {0, 500, 200, 600}},
        {"given reversed along x: the corner still decides", {300, 0, 100, 100}, {0, 0, 200, 100}},
    };
    for (const Case& c : cases)
    {
        TManualLayoutEditor e;
        e.set_CutterThickness(5);
        LoadLayout(e, EmptySheet(1000, 600));
        uint8_t ok = 0;
        e.CanInsertPiece(c.given.x1, c.given.y1, c.given.x2, c.given.y2, 0, ok);
        ASSERT_EQ(ok, 1) << c.name;
        Insert(e, c.given, 0);
        EditLayout after = ReadLayout(e);
        ASSERT_EQ(after.pieces.size(), 1u) << c.name;
        EXPECT_EQ(after.pieces[0].r, c.placed) << c.name;
        EXPECT_TRUE(IsValidLayout(after, true)) << c.name;
        // From any corner the piece leaves 800 free along x and 500 along y, so each axis needs
        // one cut and yields one waste.
        EXPECT_EQ(after.cuts.size(), 2u) << c.name;
        EXPECT_EQ(after.wastes.size(), 2u) << c.name;
    }
}

TEST_F(ManualLayoutEditorInsert, TrimsKeepTheirDistanceAndAreCutOffAlongThePiece)
{
    // Top and left trims of 10, kerf 5, a piece 200 x 100 asked for at (50, 50):
    // it keeps from each trimmed edge the trim or the kerf plus the break of
    // that axis, whichever is larger, and thin strips with their cuts are cut
    // off beside and along it.
    struct Case
    {
        const char* why;
        int32_t break_length, break_width;
        EditRect piece;
        // The left cut runs from the sheet edge to the piece's far side, the top cut only over the
        // piece's length, so the corner belongs to the left strip.
        EditCut left_cut, top_cut;
        EditRect left_strip, top_strip;
    };
    // In the second row, kerf plus break along x is 5 + 20 = 25, more than the trim 10: the piece
    // starts at 25, the cut lies one kerf before it at 20 and the strip is 0..20. Along y, 5 + 8 =
    // 13 gives a cut at 8. In the first row the trim 10 exceeds the kerf 5, so both cuts lie at 5.
    const std::vector<Case> cases = {
        {"no breaks: the trims alone",
         0,
         0,
         {10, 10, 210, 110},
         {5, 0, 5, 110, 5},
         {10, 5, 210, 5, 5},
         {0, 0, 5, 110},
         {10, 0, 210, 5}},
        {"breaks 20 along x and 8 along y: kerf and break where they are larger",
         20,
         8,
         {25, 13, 225, 113},
         {20, 0, 20, 113, 5},
         {25, 8, 225, 8, 5},
         {0, 0, 20, 113},
         {25, 0, 225, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TManualLayoutEditor e;
        e.set_CutterThickness(5);
        e.set_MinimalBreakLength(c.break_length);
        e.set_MinimalBreakWidth(c.break_width);
        LoadLayout(e, EmptySheet(1000, 600));
        // Comes after LoadLayout, which sets the sheet with the layout's own trims and would
        // replace these.
        e.SetSheet(1000, 600, 10, 10, 0, 0);
        uint8_t ok = 0;
        e.CanInsertPiece(50, 50, 250, 150, 0, ok);
        ASSERT_EQ(ok, 1);
        Insert(e, {50, 50, 250, 150}, 0);
        EditLayout after = ReadLayout(e);
        ASSERT_EQ(after.pieces.size(), 1u);
        EXPECT_EQ(after.pieces[0].r, c.piece);
        EXPECT_TRUE(IsValidLayout(after, true));
        EXPECT_TRUE(ContainsCut(after, c.left_cut)) << "trim cut on the left, beside the piece";
        EXPECT_TRUE(ContainsCut(after, c.top_cut)) << "trim cut on top, along the piece";
        EXPECT_TRUE(ContainsWaste(after, c.left_strip));
        EXPECT_TRUE(ContainsWaste(after, c.top_strip));
    }
}

// The waste beside piece 1 is x 705..1000, y 0..300, so it is 295 long against the 300 asked for.
// A refused insertion still calls OnChange once, whereas a refused move calls nothing.
TEST_F(ManualLayoutEditorInsert, NoWasteFitsOrTypeOneRefusesAndStillNotifies)
{
    Load(ThreePieceLayout());
    uint8_t ok = 9;
    editor.CanInsertPiece(710, 10, 1010, 100, 0, ok);
    EXPECT_EQ(ok, 0) << "longer than the waste it starts in";
    editor.CanInsertPiece(100, 100, 150, 150, 0, ok);
    EXPECT_EQ(ok, 0) << "starts on a piece";
    InsertResult res = Insert(editor, {710, 10, 1010, 100}, 0);
    EXPECT_EQ(res.ok, 0);
    EXPECT_EQ(res.split, -1);
    EXPECT_EQ(ReadLayout(editor).pieces.size(), 3u);
    EXPECT_EQ(log.Changes(), 1);

    // A 50 x 50 piece has room in that waste, so lack of space is not what refuses it here.
    editor.set_OptimizationType(1);
    editor.CanInsertPiece(710, 10, 760, 60, 0, ok);
    EXPECT_EQ(ok, 0) << "follow-contour layouts take no insertion";
    editor.RemovePiece(0);
    EXPECT_EQ(ReadLayout(editor).pieces.size(), 2u) << "but pieces can still be deleted";
}

// Piece 1 is 295 x 300, while the waste at the target is x 805..1000, y 305..600, only 195 x 295.
// Cuts and wastes are compared in list order, so indices held from before a refused move still
// fit.
TEST_F(ManualLayoutEditorInsert, RefusedMoveRestoresEverythingAndCallsNoCallback)
{
    Load(ThreePieceLayout());
    const EditLayout before = ReadLayout(editor);
    double covered_before = 0;
    editor.get_CoveredArea(covered_before);
    uint8_t ok = 9;
    editor.MovePiece(1, 900, 310, 1195, 610, 0, 0, ok); // too long for the waste there
    EXPECT_EQ(ok, 0);
    const EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, before.cuts);
    EXPECT_EQ(after.wastes, before.wastes);
    // Equal sizes are asserted first because the loop indexes both lists.
    ASSERT_EQ(after.pieces.size(), before.pieces.size());
    for (size_t i = 0; i < after.pieces.size(); ++i)
        EXPECT_EQ(after.pieces[i].r, before.pieces[i].r);
    double covered_after = 0;
    editor.get_CoveredArea(covered_after);
    EXPECT_DOUBLE_EQ(covered_after, covered_before);
    EXPECT_TRUE(log.calls.empty());
}

// Taking piece 1 out joins its place with the waste beside it to x 405..1000, whose centre is
// about 702. The asked x = 750 lies above that, so the piece goes to the right end, at 1000 - 295
// = 705. Its index changes from 1 to 2 and piece 2 moves down, so after a move a piece has to be
// found by its id.
TEST_F(ManualLayoutEditorInsert, SuccessfulMovePutsThePieceLastWithItsId)
{
    Load(ThreePieceLayout());
    uint8_t ok = 0;
    // Piece 1 (295 x 300) to the right end of the space it frees.
    editor.MovePiece(1, 750, 0, 1045, 300, 0, 0, ok);
    EXPECT_EQ(ok, 1);
    EditLayout after = ReadLayout(editor);
    ASSERT_EQ(after.pieces.size(), 3u);
    EXPECT_EQ(after.pieces[0].id, 10u);
    EXPECT_EQ(after.pieces[1].id, 12u);
    EXPECT_EQ(after.pieces[2].id, 11u);
    EXPECT_EQ(after.pieces[2].r, (EditRect{705, 0, 1000, 300}));
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"done", "change"}))
        << "one notification for the whole move";
    double covered = 0;
    editor.get_CoveredArea(covered);
    EXPECT_DOUBLE_EQ(covered, 400.0 * 600 + 295.0 * 300 + 395.0 * 295);
}

// The rectangle has room and cut 2 exists in this layout, so busy is what stops these calls. The
// check still writes its answer: ok goes from 9 to 0.
TEST_F(ManualLayoutEditorInsert, EditsOfADisabledOrBusyEditorChangeNothing)
{
    Load(ThreePieceLayout());
    const EditLayout before = ReadLayout(editor);
    editor.busy = 1;
    InsertResult res = Insert(editor, {710, 10, 760, 60}, 0);
    EXPECT_EQ(res.ok, 0);
    editor.RemoveCut(2);
    uint8_t ok = 9;
    editor.CanInsertPiece(710, 10, 760, 60, 0, ok);
    EXPECT_EQ(ok, 0);
    const EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, before.cuts);
    EXPECT_EQ(after.wastes, before.wastes);
    EXPECT_EQ(after.pieces.size(), before.pieces.size());
}
