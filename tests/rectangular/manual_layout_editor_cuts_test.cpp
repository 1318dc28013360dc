// Cut edits of the manual layout editor and the clean-up after every edit.

#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

namespace
{

// Sheet 1000 x 600, kerf 5: a horizontal cut s at y = 300 through the sheet;
// above it pieces left and right of a vertical cut A at x = 500 that ends on s;
// below it one waste and no cut continuing A.
EditLayout JunctionLayout()
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{0, 0, 500, 300}, 1}, {{505, 0, 1000, 300}, 2}};
    l.cuts = {{0, 300, 1000, 300, 5}, {500, 0, 500, 300, 5}};
    l.wastes = {{0, 305, 1000, 600}};
    return l;
}

// As JunctionLayout, with pieces below s too, split by a vertical cut at x = 500
// that continues A.
EditLayout CrossingLayout()
{
    EditLayout l = JunctionLayout();
    l.wastes.clear();
    l.pieces.push_back({{0, 305, 500, 600}, 3});
    l.pieces.push_back({{505, 305, 1000, 600}, 4});
    l.cuts.push_back({500, 305, 500, 600, 5});
    return l;
}

// Sheet 1000 x 600, kerf 5: a piece left of a vertical cut at x = 300, then two
// wastes separated by a vertical cut at x = 600 that borders no piece.
EditLayout FreeCutLayout()
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{0, 0, 300, 600}, 1}};
    l.cuts = {{300, 0, 300, 600, 5}, {600, 0, 600, 600, 5}};
    l.wastes = {{305, 0, 600, 600}, {605, 0, 1000, 600}};
    return l;
}

} // namespace

using ManualLayoutEditorCuts = ManualLayoutEditorTest;

TEST_F(ManualLayoutEditorCuts, FixtureLayoutsAreValid)
{
    EXPECT_TRUE(IsValidLayout(JunctionLayout(), true));
    EXPECT_TRUE(IsValidLayout(CrossingLayout(), true));
    EXPECT_TRUE(IsValidLayout(FreeCutLayout(), true));
}

TEST_F(ManualLayoutEditorCuts, TidyRemovesAFreeCutAndJoinsItsWastes)
{
    Load(FreeCutLayout());
    editor.RemoveCut(-1); // a bad index only runs the clean-up and notifies
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, (std::vector<EditCut>{{300, 0, 300, 600, 5}}));
    EXPECT_EQ(after.wastes, (std::vector<EditRect>{{305, 0, 1000, 600}})) << "spans both wastes and the kerf";
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_EQ(log.Changes(), 1);
}

TEST_F(ManualLayoutEditorCuts, TidyCascadesThroughCutsThatEndOnEachOther)
{
    // No pieces: the horizontal cut ends on the vertical one, so it goes first,
    // and then the vertical cut is free too.
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.cuts = {{400, 0, 400, 600, 5}, {405, 300, 1000, 300, 5}};
    l.wastes = {{0, 0, 400, 600}, {405, 0, 1000, 300}, {405, 305, 1000, 600}};
    Load(l);
    editor.RemoveCut(-1);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(after.cuts.empty());
    EXPECT_EQ(after.wastes, (std::vector<EditRect>{{0, 0, 1000, 600}}));
}

TEST_F(ManualLayoutEditorCuts, TidyLeavesCutsThatEndOnEachOther)
{
    // Cuts thicker than the editor's kerf can each end on the other; neither is
    // ever free of the other, so neither is processed.
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.cuts = {{500, 0, 500, 300, 10}, {505, 300, 1000, 300, 10}};
    l.wastes = {{0, 0, 500, 600}};
    Load(l);
    editor.RemoveCut(-1);
    EXPECT_EQ(ReadLayout(editor).cuts, l.cuts);
}

TEST_F(ManualLayoutEditorCuts, TidyGrowsALoneWasteByTheKerf)
{
    // The cut has a waste on one side only (the other side is beyond the sheet
    // edge): that waste takes over the kerf.
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{0, 0, 1000, 300}, 1}};
    l.cuts = {{0, 300, 1000, 300, 5}, {0, 595, 1000, 595, 5}};
    l.wastes = {{0, 305, 1000, 595}};
    Load(l);
    editor.RemoveCut(-1);
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, (std::vector<EditCut>{{0, 300, 1000, 300, 5}}));
    EXPECT_EQ(after.wastes, (std::vector<EditRect>{{0, 305, 1000, 600}}));
}

TEST_F(ManualLayoutEditorCuts, RemovingAFreeCutMergesItsWastesAndNotifies)
{
    Load(FreeCutLayout());
    uint8_t ok = 9;
    editor.CanRemoveCut(0, ok);
    EXPECT_EQ(ok, 0) << "borders the piece";
    editor.CanRemoveCut(1, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(log.calls.empty()) << "the question notifies nobody";
    editor.RemoveCut(1);
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts.size(), 1u);
    EXPECT_EQ(after.wastes, (std::vector<EditRect>{{305, 0, 1000, 600}}));
    EXPECT_EQ(log.Changes(), 1);
}

TEST_F(ManualLayoutEditorCuts, RemovingACutAlongAPieceChangesNothingButNotifies)
{
    Load(JunctionLayout());
    editor.RemoveCut(1);
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, JunctionLayout().cuts);
    EXPECT_EQ(log.Changes(), 1);
}

TEST_F(ManualLayoutEditorCuts, CutWithAnotherCutEndingOnItIsNotRemovable)
{
    // s borders no piece from below, but A ends on it.
    EditLayout l = JunctionLayout();
    l.pieces = {{{0, 0, 500, 300}, 1}};
    l.wastes = {{505, 0, 1000, 300}, {0, 305, 1000, 600}};
    Load(l);
    uint8_t ok = 9;
    editor.CanRemoveCut(0, ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(ManualLayoutEditorCuts, CanRemoveCutOnALayoutWithoutCuts)
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.wastes = {{0, 0, 1000, 600}};
    Load(l);
    uint8_t ok = 9;
    editor.CanRemoveCut(0, ok);
    EXPECT_EQ(ok, 0);
}

TEST_F(ManualLayoutEditorCuts, DirectionChangeSplitsTheWasteAcrossAMissingContinuation)
{
    Load(JunctionLayout());
    uint8_t ok = 9;
    editor.CanMoveCut(0, 495, 300, ok);
    EXPECT_EQ(ok, 1);
    editor.MoveCut(0, 495, 300, ok);
    EXPECT_EQ(ok, 1);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_TRUE(ContainsCut(after, {500, 0, 500, 600, 5})) << "A runs through to the bottom of the waste";
    EXPECT_TRUE(ContainsCut(after, {0, 300, 500, 300, 5})) << "s ends at x = 500";
    EXPECT_TRUE(ContainsCut(after, {505, 300, 1000, 300, 5})) << "and starts again after the kerf";
    EXPECT_EQ(after.cuts.size(), 3u);
    EXPECT_TRUE(ContainsWaste(after, {0, 305, 500, 600}));
    EXPECT_TRUE(ContainsWaste(after, {505, 305, 1000, 600}));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"done", "change"}));
}

TEST_F(ManualLayoutEditorCuts, DirectionChangeAtACrossingNeedsNoWasteTest)
{
    // Continuations exist on both sides: the answer is yes for both cuts and
    // whichever side the picked point lies on.
    Load(CrossingLayout());
    uint8_t ok = 0;
    editor.CanMoveCut(0, 520, 300, ok);
    EXPECT_EQ(ok, 1) << "horizontal s, point right of the junction";
    ok = 0;
    editor.CanMoveCut(0, 480, 300, ok);
    EXPECT_EQ(ok, 1) << "horizontal s, point left of the junction";
    editor.MoveCut(0, 480, 300, ok);
    EXPECT_EQ(ok, 1);
    EditLayout after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_TRUE(ContainsCut(after, {500, 0, 500, 600, 5}));
    EXPECT_TRUE(ContainsCut(after, {0, 300, 500, 300, 5}));
    EXPECT_TRUE(ContainsCut(after, {505, 300, 1000, 300, 5}));

    // And back: the vertical cut now runs through, the horizontal parts meet it
    // from both sides.
    int32_t through = -1;
    for (size_t i = 0; i < after.cuts.size(); ++i)
        if (after.cuts[i] == EditCut{500, 0, 500, 600, 5})
            through = static_cast<int32_t>(i);
    ASSERT_GE(through, 0);
    ok = 0;
    editor.CanMoveCut(through, 500, 290, ok);
    EXPECT_EQ(ok, 1) << "vertical s";
    editor.MoveCut(through, 500, 290, ok);
    EXPECT_EQ(ok, 1);
    after = ReadLayout(editor);
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_TRUE(ContainsCut(after, {0, 300, 1000, 300, 5}));
    EXPECT_TRUE(ContainsCut(after, {500, 0, 500, 300, 5}));
    EXPECT_TRUE(ContainsCut(after, {500, 305, 500, 600, 5}));
    EXPECT_EQ(log.Changes(), 2);
}

TEST_F(ManualLayoutEditorCuts, DirectionChangeRefusedWhenTheSplitLeavesLessThanTheBreak)
{
    Load(JunctionLayout());
    editor.set_MinimalBreakLength(501); // along x: more than either side of x = 500
    uint8_t ok = 9;
    editor.CanMoveCut(0, 495, 300, ok);
    EXPECT_EQ(ok, 0);
    editor.MoveCut(0, 495, 300, ok);
    EXPECT_EQ(ok, 0);
    EditLayout after = ReadLayout(editor);
    EXPECT_EQ(after.cuts, JunctionLayout().cuts);
    EXPECT_EQ(after.wastes, JunctionLayout().wastes);
    EXPECT_EQ(log.Changes(), 1) << "a direction change notifies even when refused";
}

TEST_F(ManualLayoutEditorCuts, PerpendicularCutFartherThanTheCutLengthIsNotChosen)
{
    // s is only 100 long; the vertical cut ending on it lies 400 away from the
    // picked point (it still lies within s's span).
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{0, 0, 450, 300}, 1}, {{455, 0, 1000, 300}, 2}};
    l.cuts = {{450, 0, 450, 300, 5}, {0, 300, 1000, 300, 5}};
    l.wastes = {{0, 305, 1000, 600}};
    Load(l);
    // A shortened s: from x 400 to 500, picked far away at x = 900.
    editor.SetCut(1, 400, 300, 500, 300, 5);
    uint8_t ok = 9;
    editor.CanMoveCut(1, 900, 300, ok);
    EXPECT_EQ(ok, 0);
    editor.CanMoveCut(1, 460, 300, ok);
    EXPECT_EQ(ok, 1);
}

TEST_F(ManualLayoutEditorCuts, DirectionChangeOnlyInFreeGuillotineEditing)
{
    Load(CrossingLayout());
    uint8_t ok = 9;
    editor.set_OptimizationType(2);
    editor.CanMoveCut(0, 480, 300, ok);
    EXPECT_EQ(ok, 0);
    editor.MoveCut(0, 480, 300, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ReadLayout(editor).cuts, CrossingLayout().cuts);
    EXPECT_EQ(log.Changes(), 1);
}
