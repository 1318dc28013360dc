// Parameters, loading and reading of the manual layout editor.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

// Checks how the manual layout editor stores what it is given and what it reports back. A test
// makes an editor, feeds it through setters and loading calls, and reads it through getters that
// fill output arguments. Loading follows one order: the sheet, then the number of pieces, wastes
// or cuts, then the items by index. Covered area is kept up to date along the way. Many outputs
// start at a value the test does not expect, so that a getter that writes nothing can be told from
// one that writes.
TEST(ManualLayoutEditorParameters, SettersClampOutOfRangeValues)
{
    struct Case
    {
        const char* name; // why the case exists
        std::function<void(TManualLayoutEditor&)> set;
        std::function<int32_t(const TManualLayoutEditor&)> get;
        int32_t expected;
    };
    auto stages = [](const TManualLayoutEditor& e)
    {
        int32_t v;
        e.get_NumberOfStages(v);
        return v;
    };
    auto max_cut = [](const TManualLayoutEditor& e)
    {
        int32_t v;
        e.get_MaximalCutLength(v);
        return v;
    };
    // The getter fills a byte, so the value is widened to fit the table's common int32_t result
    // and to print as a number when a check fails.
    auto first_dir = [](const TManualLayoutEditor& e)
    {
        uint8_t v;
        e.get_FirstDirectionMultiStages(v);
        return int32_t(v);
    };
    auto cutter = [](const TManualLayoutEditor& e)
    {
        int32_t v;
        e.get_CutterThickness(v);
        return v;
    };
    auto tolerance = [](const TManualLayoutEditor& e)
    {
        int32_t v;
        e.get_SizeTolerance(v);
        return v;
    };
    auto useful = [](const TManualLayoutEditor& e)
    {
        int32_t v;
        e.get_MinimalUsefulSize(v);
        return v;
    };
    // The 257 case fixes the order of the two steps: 257 is 0x101, so taking the low byte first
    // gives 1, whereas capping first would give 2. The 258 case ends at 2 in either order, and 7
    // shows the cap alone. A cut limit of -5 is stored as 0, while a minimal useful size of -7
    // stays negative.
    const std::vector<Case> cases = {
        {"stages below 1 fall back to two", [](TManualLayoutEditor& e) { e.set_NumberOfStages(0); }, stages,
         2},
        {"stages above 1 are kept", [](TManualLayoutEditor& e) { e.set_NumberOfStages(4); }, stages, 4},
        {"a negative cut limit means the longer sheet side",
         [](TManualLayoutEditor& e) { e.set_MaximalCutLength(-5); }, max_cut, 0},
        {"a positive cut limit is kept", [](TManualLayoutEditor& e) { e.set_MaximalCutLength(1000); },
         max_cut, 1000},
        {"first direction is capped at 2", [](TManualLayoutEditor& e) { e.set_FirstDirectionMultiStages(7); },
         first_dir, 2},
        {"first direction keeps only the low byte",
         [](TManualLayoutEditor& e) { e.set_FirstDirectionMultiStages(257); }, first_dir, 1},
        {"258 has low byte 2", [](TManualLayoutEditor& e) { e.set_FirstDirectionMultiStages(258); },
         first_dir, 2},
        {"negative cutter thickness becomes 0", [](TManualLayoutEditor& e) { e.set_CutterThickness(-3); },
         cutter, 0},
        {"negative size tolerance becomes 0", [](TManualLayoutEditor& e) { e.set_SizeTolerance(-1); },
         tolerance, 0},
        {"minimal useful size is stored unchanged",
         [](TManualLayoutEditor& e) { e.set_MinimalUsefulSize(-7); }, useful, -7},
    };
    for (const Case& c : cases)
    {
        TManualLayoutEditor editor;
        c.set(editor);
        EXPECT_EQ(c.get(editor), c.expected) << c.name;
    }
}

TEST(ManualLayoutEditorParameters, ConstructionDefaultsAndVersion)
{
    TManualLayoutEditor editor;
    int32_t type = -1, stages = 0, max_cut = -1;
    editor.get_OptimizationType(type);
    editor.get_NumberOfStages(stages);
    editor.get_MaximalCutLength(max_cut);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(stages, 2);
    EXPECT_EQ(max_cut, 0);
    // Twelve characters and the terminator fill these 13 bytes exactly. Filling the buffer with
    // 'x' first means the string comparison can only succeed if get_Version writes the terminator
    // itself.
    char version[13];
    std::memset(version, 'x', sizeof(version));
    editor.get_Version(version);
    EXPECT_STREQ(version, "2021.03.01.0");
}

TEST(ManualLayoutEditorParameters, EditingTypeTakesOnlyZeroToTwo)
{
    TManualLayoutEditor editor;
    editor.set_OptimizationType(2);
    editor.set_OptimizationType(3);
    // This call tells ignoring from clamping. A clamped 3 would also read back as 2, but a clamped
    // -1 would read back as 0, so the final 2 means both values were dropped.
    editor.set_OptimizationType(-1);
    int32_t type = -1;
    editor.get_OptimizationType(type);
    EXPECT_EQ(type, 2);
}

TEST(ManualLayoutEditorParameters, DisabledEditorIgnoresSettersButClearsSameSizeFlag)
{
    TManualLayoutEditor editor;
    editor.set_OnlyPiecesOfTheSameSizeInAStrip(true);
    editor.set_CutterThickness(5);
    // The values set above were taken while the editor was enabled, so a cutter thickness of 5
    // must survive the later 9. The same-size flag goes from 1 to 0 even though the call below
    // passes true.
    editor.enabled = 0;
    editor.set_CutterThickness(9);
    editor.set_MaximalCutLength(1234);
    editor.set_OnlyPiecesOfTheSameSizeInAStrip(true);
    int32_t cutter = 0, max_cut = -1;
    uint8_t same = 1;
    editor.get_CutterThickness(cutter);
    editor.get_MaximalCutLength(max_cut);
    editor.get_OnlyPiecesOfTheSameSizeInAStrip(same);
    EXPECT_EQ(cutter, 5);
    EXPECT_EQ(max_cut, 0);
    EXPECT_EQ(same, 0) << "the only setter that writes while disabled writes 0";
}

TEST(ManualLayoutEditorParameters, BusyEditorStillTakesParametersButNoLayout)
{
    TManualLayoutEditor editor;
    editor.busy = 1;
    editor.set_CutterThickness(5);
    // On a busy editor this call creates nothing, so get_NumberOfPieces has no layout to read and
    // count keeps its starting -1.
    editor.SetNumberOfPieces(2);
    int32_t cutter = 0, count = -1;
    editor.get_CutterThickness(cutter);
    editor.get_NumberOfPieces(count);
    EXPECT_EQ(cutter, 5);
    EXPECT_EQ(count, -1) << "no layout was created, so the count is not written";
}

TEST(ManualLayoutEditorLoading, SheetRoundTripsWithTrims)
{
    TManualLayoutEditor editor;
    editor.SetSheet(3000, 2000, 1, 2, 3, 4);
    int32_t l, w, t, left, b, r;
    editor.GetSheet(l, w, t, left, b, r);
    EXPECT_EQ(std::vector<int32_t>({l, w, t, left, b, r}), std::vector<int32_t>({3000, 2000, 1, 2, 3, 4}));
}

TEST(ManualLayoutEditorLoading, PieceCornersSwapOnlyWhenBothAxesAreReversed)
{
    struct Case
    {
        const char* name;
        EditRect given, stored;
        double covered;
    };
    // Covered area is the signed product of the stored sides. Ordered corners give (110 - 10) *
    // (70 - 20) = 5000, and with x alone reversed the result is (10 - 110) * 50 = -5000. Code that
    // sums areas must expect that sign.
    const std::vector<Case> cases = {
        {"ordered corners are kept", {10, 20, 110, 70}, {10, 20, 110, 70}, 5000.0},
        {"reversed in both axes is put in order", {110, 70, 10, 20}, {10, 20, 110, 70}, 5000.0},
        {"reversed in x only is stored as given, with a negative length",
         {110, 20, 10, 70},
         {110, 20, 10, 70},
         -5000.0},
    };
    for (const Case& c : cases)
    {
        TManualLayoutEditor editor;
        editor.SetSheet(1000, 1000, 0, 0, 0, 0);
        editor.SetNumberOfPieces(1);
        editor.SetPiece(0, c.given.x1, c.given.y1, c.given.x2, c.given.y2, 1, 77);
        EditRect r{};
        uint8_t rotated = 0;
        uint64_t id = 0;
        editor.GetPiece(0, r.x1, r.y1, r.x2, r.y2, rotated, id);
        EXPECT_EQ(r, c.stored) << c.name;
        EXPECT_EQ(rotated, 1) << c.name;
        EXPECT_EQ(id, 77u) << c.name;
        double covered = 0;
        editor.get_CoveredArea(covered);
        EXPECT_DOUBLE_EQ(covered, c.covered) << c.name;
    }
}

TEST(ManualLayoutEditorLoading, WasteCornersSwapOnlyWhenBothAxesAreReversed)
{
    TManualLayoutEditor editor;
    editor.SetSheet(1000, 1000, 0, 0, 0, 0);
    editor.SetNumberOfWastes(2);
    editor.SetWaste(0, 110, 70, 10, 20);
    // Only y is reversed here (70 to 20), so the corners stay as given; the waste above has both
    // axes reversed and is put in order.
    editor.SetWaste(1, 10, 70, 110, 20);
    EditLayout l = ReadLayout(editor);
    EXPECT_EQ(l.wastes, (std::vector<EditRect>{{10, 20, 110, 70}, {10, 70, 110, 20}}));
}

TEST(ManualLayoutEditorLoading, SettingAPieceTwiceReplacesItsArea)
{
    TManualLayoutEditor editor;
    editor.SetSheet(1000, 1000, 0, 0, 0, 0);
    editor.SetNumberOfPieces(2);
    editor.SetPiece(0, 0, 0, 100, 100, 0, 1);
    editor.SetPiece(1, 200, 0, 300, 50, 0, 2);
    // The piece's former 10000 must leave the covered area as its new 100 enters. With the other
    // piece's 100 * 50 that makes 5100.
    editor.SetPiece(0, 0, 0, 10, 10, 0, 1);
    editor.SetPiece(5, 0, 0, 500, 500, 0, 3); // out of range: ignored
    double covered = 0;
    editor.get_CoveredArea(covered);
    EXPECT_DOUBLE_EQ(covered, 100.0 + 5000.0);
    editor.SetNumberOfPieces(1);
    editor.get_CoveredArea(covered);
    EXPECT_DOUBLE_EQ(covered, 0.0) << "a new piece count starts the covered area again";
}

TEST(ManualLayoutEditorLoading, CutEndPointsSwapUnlessBothAreOrdered)
{
    TManualLayoutEditor editor;
    editor.SetSheet(1000, 1000, 0, 0, 0, 0);
    editor.SetNumberOfCuts(2);
    // Cuts follow a different rule from pieces: one reversed axis is enough to swap the end
    // points. Since whole points swap, y goes from 0, 100 to 100, 0 and ends up descending. The
    // second cut has equal x values, which count as ordered, so it is kept.
    editor.SetCut(0, 500, 0, 400, 100, 5); // x reversed only: both points swap
    editor.SetCut(1, 300, 0, 300, 900, 4);
    EditLayout l = ReadLayout(editor);
    ASSERT_EQ(l.cuts.size(), 2u);
    EXPECT_EQ(l.cuts[0], (EditCut{400, 100, 500, 0, 5}));
    EXPECT_EQ(l.cuts[1], (EditCut{300, 0, 300, 900, 4}));
}

TEST(ManualLayoutEditorLoading, ReadingOutOfRangeLeavesOutputsAlone)
{
    TManualLayoutEditor editor;
    int32_t count = -9;
    editor.get_NumberOfWastes(count);
    EXPECT_EQ(count, -9) << "no layout yet";
    editor.SetSheet(1000, 1000, 0, 0, 0, 0);
    editor.SetNumberOfWastes(0);
    editor.get_NumberOfWastes(count);
    EXPECT_EQ(count, 0);
    int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1, t = -1;
    // With zero wastes even index 0 is out of range, and -1 is below the range for cuts. Neither
    // call may touch its outputs, so all five stay at -1.
    editor.GetWaste(0, x1, y1, x2, y2);
    editor.GetCut(-1, x1, y1, x2, y2, t);
    EXPECT_EQ(std::vector<int32_t>({x1, y1, x2, y2, t}), std::vector<int32_t>(5, -1));
}
