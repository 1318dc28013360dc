// Insertion in the staged editing type of the manual layout editor.

#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

namespace
{

// Column strips (first direction 1) on a sheet 3000 x 2000, kerf 5: an empty
// strip x 0..800 closed by a full-height vertical cut, a piece filling the rest.
EditLayout ColumnStrip()
{
    EditLayout l;
    l.length = 3000;
    l.width = 2000;
    l.pieces = {{{805, 0, 3000, 2000}, 1}};
    l.cuts = {{800, 0, 800, 2000, 5}};
    l.wastes = {{0, 0, 800, 2000}};
    return l;
}

// The same strip with a piece 800 long at its top and the waste below it.
EditLayout ColumnStripWithTopPiece()
{
    EditLayout l = ColumnStrip();
    l.pieces.push_back({{0, 0, 800, 300}, 2});
    l.cuts.push_back({0, 300, 800, 300, 5});
    l.wastes = {{0, 305, 800, 2000}};
    return l;
}

// Row strips (first direction 0): an empty row y 0..800 closed by a
// full-length horizontal cut, a piece filling the rest.
EditLayout RowStrip()
{
    EditLayout l;
    l.length = 3000;
    l.width = 2000;
    l.pieces = {{{0, 805, 3000, 2000}, 1}};
    l.cuts = {{0, 800, 3000, 800, 5}};
    l.wastes = {{0, 0, 3000, 800}};
    return l;
}

class ManualLayoutEditorMultiStage : public ManualLayoutEditorTest
{
  protected:
    void Load(const EditLayout& layout, int32_t first_direction)
    {
        editor.set_OptimizationType(2);
        editor.set_FirstDirectionMultiStages(first_direction);
        ManualLayoutEditorTest::Load(layout);
    }
    uint8_t CanInsert(EditRect r)
    {
        uint8_t ok = 9;
        editor.CanInsertPiece(r.x1, r.y1, r.x2, r.y2, 0, ok);
        return ok;
    }
    InsertResult Insert(EditRect r) { return ::Insert(editor, r, 0, 7); }
};

} // namespace

TEST_F(ManualLayoutEditorMultiStage, FixtureLayoutsAreValid)
{
    EXPECT_TRUE(IsValidLayout(ColumnStrip(), true));
    EXPECT_TRUE(IsValidLayout(ColumnStripWithTopPiece(), true));
    EXPECT_TRUE(IsValidLayout(RowStrip(), true));
}

TEST_F(ManualLayoutEditorMultiStage, PieceAtTheTopOfAColumnCutsAcrossTheStripFirst)
{
    for (int32_t tolerance : {0, 1000})
    {
        editor.set_SizeTolerance(tolerance);
        editor.set_OnlyPiecesOfTheSameSizeInAStrip(true);
        Load(ColumnStrip(), 1);
        ASSERT_EQ(CanInsert({10, 10, 510, 310}), 1) << "tolerance " << tolerance;
        InsertResult res = Insert({10, 10, 510, 310});
        EXPECT_EQ(res.ok, 1);
        EditLayout after = ReadLayout(editor);
        ASSERT_EQ(after.pieces.size(), 2u);
        EXPECT_EQ(after.pieces[1].r, (EditRect{0, 0, 500, 300}));
        EXPECT_EQ(after.pieces[1].id, 7u);
        EXPECT_EQ(after.cuts[res.cut1], (EditCut{500, 0, 500, 2000, 5})) << "vertical, through the strip";
        EXPECT_EQ(after.cuts[res.cut2], (EditCut{0, 300, 500, 300, 5}));
        EXPECT_EQ(after.wastes, (std::vector<EditRect>{{505, 0, 800, 2000}, {0, 305, 500, 2000}}));
        EXPECT_TRUE(IsValidLayout(after, true));
    }
}

TEST_F(ManualLayoutEditorMultiStage, SameSizeRuleBelowTheTopOfAColumn)
{
    editor.set_OnlyPiecesOfTheSameSizeInAStrip(true);
    editor.set_SizeTolerance(10);
    Load(ColumnStripWithTopPiece(), 1);
    EXPECT_EQ(CanInsert({0, 305, 795, 505}), 1) << "5 shorter than the strip: within the tolerance";
    EXPECT_EQ(CanInsert({0, 305, 780, 505}), 0) << "20 shorter: refused";
    InsertResult res = Insert({0, 305, 780, 505});
    EXPECT_EQ(res.ok, 0);
    EXPECT_EQ(res.split, -1);
    EXPECT_EQ(ReadLayout(editor).pieces.size(), 2u);

    editor.set_OnlyPiecesOfTheSameSizeInAStrip(false);
    EXPECT_EQ(CanInsert({0, 305, 780, 505}), 1) << "without the rule any fitting piece goes";
}

TEST_F(ManualLayoutEditorMultiStage, WasteBoundedByAShortCutIsNoWholeStrip)
{
    EditLayout l = ColumnStrip();
    l.cuts[0] = {800, 0, 800, 1500, 5}; // stops short of the sheet edge
    l.pieces[0] = {{805, 0, 3000, 1500}, 1};
    l.wastes.push_back({800, 1500, 3000, 2000});
    Load(l, 1);
    EXPECT_EQ(CanInsert({10, 10, 510, 310}), 0);
    InsertResult res = Insert({10, 10, 510, 310});
    EXPECT_EQ(res.ok, 0);
    EXPECT_EQ(ReadLayout(editor).pieces.size(), 1u);
}

TEST_F(ManualLayoutEditorMultiStage, RowStartHasNoCutLengthTestWhenCheckedButWhenInserted)
{
    Load(RowStrip(), 0);
    editor.set_MaximalCutLength(1000);
    EXPECT_EQ(CanInsert({0, 0, 500, 300}), 1) << "the check runs no cut-length test at the start of a row";
    InsertResult res = Insert({0, 0, 500, 300});
    EXPECT_EQ(res.ok, 0) << "the insertion tests the row's length 3000 against the limit";
    EditLayout after = ReadLayout(editor);
    ASSERT_EQ(after.pieces.size(), 2u) << "and inserts all the same";
    EXPECT_EQ(after.pieces[1].r, (EditRect{0, 0, 500, 300}));
    EXPECT_TRUE(IsValidLayout(after, true));
    EXPECT_EQ(log.Changes(), 1);
}

TEST_F(ManualLayoutEditorMultiStage, TrimAcrossTheStripsIsCutOffTheWholeWaste)
{
    // Column strips with a left trim of 20: the strip loses a 15-unit edge strip
    // and a kerf before the piece goes in at x = 20.
    Load(ColumnStrip(), 1);
    editor.SetSheet(3000, 2000, 0, 20, 0, 0);
    ASSERT_EQ(CanInsert({30, 10, 530, 310}), 1);
    Insert({30, 10, 530, 310});
    EditLayout after = ReadLayout(editor);
    ASSERT_EQ(after.pieces.size(), 2u);
    EXPECT_EQ(after.pieces[1].r, (EditRect{20, 0, 520, 300}));
    EXPECT_TRUE(ContainsCut(after, {15, 0, 15, 2000, 5})) << "through the whole strip";
    EXPECT_TRUE(ContainsWaste(after, {0, 0, 15, 2000}));
    EXPECT_TRUE(IsValidLayout(after, true));
}
