// Removal of pieces in the manual layout editor.

#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

using ManualLayoutEditorPieces = ManualLayoutEditorTest;

// The other tests that start from this layout rely on it: if this one fails, look at the fixture
// before the editor.
TEST_F(ManualLayoutEditorPieces, FixtureLayoutIsValid)
{
    EXPECT_TRUE(IsValidLayout(ThreePieceLayout(), true));
}

// The rest of the sheet is in no list, so there is no neighbour to merge with, and the new waste
// keeps the piece's rectangle instead of growing to the sheet.
TEST_F(ManualLayoutEditorPieces, RemovingTheOnlyPieceWithoutCutsLeavesItAsWaste)
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{100, 50, 400, 250}, 3}};
    Load(l);
    editor.RemovePiece(0);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(after.pieces.empty());
    ASSERT_EQ(after.wastes.size(), 1u);
    EXPECT_EQ(after.wastes[0], (EditRect{100, 50, 400, 250}));
    double covered = -1;
    editor.get_CoveredArea(covered);
    EXPECT_DOUBLE_EQ(covered, 0.0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"done", "change"})) << "OnEditDone comes before OnChange";
}

// With piece 1 gone, the cut at x = 700 has waste on both sides. It is dropped and its kerf joins
// them: 295 + 5 + 295 = 595, the span 405..1000.
TEST_F(ManualLayoutEditorPieces, RemovingAPieceMergesTheWastesAcrossFreedCuts)
{
    Load(ThreePieceLayout());
    editor.RemovePiece(1);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    ASSERT_EQ(after.pieces.size(), 2u);
    EXPECT_EQ(after.pieces[1].id, 12u) << "later pieces move down one";
    EXPECT_FALSE(ContainsCut(after, {700, 0, 700, 300, 5}))
        << "the cut beside the removed piece separates nothing";
    EXPECT_TRUE(ContainsCut(after, {405, 300, 1000, 300, 5})) << "still borders piece 2";
    EXPECT_TRUE(ContainsWaste(after, {405, 0, 1000, 300}));
    EXPECT_EQ(log.Changes(), 1);
}

// The cut at x = 400 still borders pieces 1 and 2 on its right, so it stays and the freed place
// becomes a waste of its own.
TEST_F(ManualLayoutEditorPieces, RemovingAPieceKeepsCutsThatStillBorderAPiece)
{
    Load(ThreePieceLayout());
    editor.RemovePiece(0);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_EQ(after.cuts.size(), 4u);
    EXPECT_TRUE(ContainsWaste(after, {0, 0, 400, 600}));
}

// Removal goes from the last index down, because each removal moves later pieces down by one. The
// cut at x = 400 borders piece 0 until the final step.
TEST_F(ManualLayoutEditorPieces, RemovingAllPiecesLeavesOneWasteForTheSheet)
{
    Load(ThreePieceLayout());
    editor.RemovePiece(2);
    editor.RemovePiece(1);
    editor.RemovePiece(0);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(after.cuts.empty());
    ASSERT_EQ(after.wastes.size(), 1u);
    EXPECT_EQ(after.wastes[0], (EditRect{0, 0, 1000, 600}));
}

// Valid indices are 0 to 2, so 3 is the first one past the end.
TEST_F(ManualLayoutEditorPieces, RemovingABadIndexOnlyNotifies)
{
    Load(ThreePieceLayout());
    editor.RemovePiece(3);
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.pieces.size(), 3u);
    EXPECT_EQ(after.cuts.size(), 4u);
    EXPECT_EQ(log.Changes(), 1);
}
