/*
 * Runs a TRectangularCore on one sheet at a time and checks the layout and state it reports.
 * Prepare loads the parameters, sheet, trims and pieces into the core and registers SheetProbe as
 * callback context. A Run method then calls OnSheet before it returns. The probe copies what it
 * needs at that moment, because some of the core's state, such as the running type, has changed
 * again once the run is over. The assertions compare that copy, and the core as it stands after
 * the run, with what each case expects.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/rectangular/layout_checks.h"
#include "rectangular/rectangular_core.h"

namespace
{

// Reads what the frame would read inside the core's sheet-result callback.
struct SheetProbe
{
    // Borrowed, not owned. Prepare sets it, and the core must stay alive and in place until its
    // last callback.
    TRectangularCore* core = nullptr;
    // Counts over the probe's whole life and is not reset by OnSheet, so a test that runs the core
    // twice expects 2 after the second run.
    int32_t calls = 0;
    int32_t progress_calls = 0;
    int32_t copy_count = 0;
    int32_t maximal_cut_length = 0;
    // The starting value is neither the idle type -1 nor the type 0 seen in a callback, so a test
    // can tell that OnSheet wrote it. For the same reason running starts as true.
    int32_t running_type = -2;
    bool running = true;
    // One entry for each offered piece, in table order: 0 for a piece in the layout itself, 1 for
    // a piece used by the first repeat of it, -1 for a piece left over.
    std::vector<int32_t> copies;
    layout_checks::TCheckLayout layout;

    static void OnSheet(void* context)
    {
        SheetProbe& self = *static_cast<SheetProbe*>(context);
        ++self.calls;
        self.copy_count = self.core->get_CopyCount();
        self.maximal_cut_length = self.core->get_Parameters().maximal_cut_length;
        self.running_type = self.core->get_RunningType();
        self.running = self.core->IsRunning();
        // A probe can serve two runs. Without the clear, the second run would append its entries
        // behind those of the first.
        self.copies.clear();
        for (int32_t i = 0; i < self.core->get_NumberOfPieces(); ++i)
            self.copies.push_back(self.core->get_PieceCopy(i));
        self.layout =
            layout_checks::FromSheetLayout(self.core->get_WorkLayout().layout, self.core->get_Trim());
    }

    static void OnProgress(void* context) { ++static_cast<SheetProbe*>(context)->progress_calls; }
};

// Piece sizes and rotation flag in the order SetPiece takes them. The id is not held here, since
// Prepare derives it from the position in the list.
struct TestPiece
{
    int32_t length, width;
    uint8_t allow_rotation;
};

// A core set up as the frame does before a sheet: parameters (cutter, breaks
// 0), the sheet and the offered pieces.
void Prepare(TRectangularCore& core, SheetProbe& probe, int32_t length, int32_t width, const TTrim& trim,
             int32_t cutter, int32_t maximal_cut_length, const std::vector<TestPiece>& pieces,
             uint8_t cut_all_strips_first = 0)
{
    probe.core = &core;
    // The progress callback stays null here. A test that wants progress calls has to register its
    // callbacks again after Prepare, or this call would replace them.
    core.SetCallbacks(&probe, nullptr, &SheetProbe::OnSheet);
    TRectangularParameters parameters;
    parameters.cutter_thickness = cutter;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.optimization_level = 1;
    // A value of 0 leaves the length to the core, which derives it from the sheet and the cutter
    // when it runs.
    parameters.maximal_cut_length = maximal_cut_length;
    parameters.cut_all_strips_first = cut_all_strips_first;
    parameters.number_of_stages = 2;
    core.SetParameters(parameters);
    core.set_SheetLength(length);
    core.set_SheetWidth(width);
    core.set_TrimTop(trim.top);
    core.set_TrimLeft(trim.left);
    core.set_TrimBottom(trim.bottom);
    core.set_TrimRight(trim.right);
    core.set_GenerationLimit(5);
    // The table has to be sized before the loop fills it: SetPiece on a core without a table
    // stores nothing.
    core.SetNumberOfPieces(int32_t(pieces.size()));
    // Ids count from 500, so piece 2 gets id 502 and an id cannot pass for a table index.
    for (size_t i = 0; i < pieces.size(); ++i)
        core.SetPiece(int32_t(i), pieces[i].length, pieces[i].width, pieces[i].allow_rotation,
                      uint64_t(500 + i), 1, 0);
}

} // namespace

TEST(RectangularCore, SettersKeepInRangeValuesAndRefuseOrClampTheOthers)
{
    TRectangularCore core;
    core.set_MutationRate(0.3);
    EXPECT_DOUBLE_EQ(0.3, core.get_MutationRate());
    // The earlier 0.3 makes the outcome clear: a clamp would give 1.0, while a refusal leaves 0.3
    // in place.
    core.set_MutationRate(1.5);
    EXPECT_DOUBLE_EQ(0.3, core.get_MutationRate()) << "a rate outside [0, 1] is refused";
    core.set_OptimizationLevel(0);
    EXPECT_EQ(1, core.get_Parameters().optimization_level);
    // The core reads 2 back as 0, whereas the optimizer's setter of the same name turns 7 into 2,
    // so the two layers do not share one range.
    core.set_FirstDirectionMultiStages(2);
    EXPECT_EQ(0, core.get_Parameters().first_direction_multi_stages);
    core.set_TrimLeft(-5);
    EXPECT_EQ(0, core.get_Trim().left);
    core.set_WasteType(3);
    EXPECT_EQ(0, core.get_Parameters().waste_type);
    core.set_MaximalCutLength(-1);
    EXPECT_EQ(0, core.get_Parameters().maximal_cut_length);
    // An idle core answers type -1, which is also what it returns to after a run.
    EXPECT_EQ(-1, core.get_RunningType());
    EXPECT_FALSE(core.IsRunning());
}

TEST(RectangularCore, EdgeToEdgeDefaultsTheCutLengthToTheLongerSidePlusTheCutter)
{
    TRectangularCore core;
    SheetProbe probe;
    Prepare(core, probe, 3000, 2000, TTrim(), 4, 0, {{1000, 800, 1}, {700, 600, 1}});
    TFactorPairTable table;
    core.RunEdgeToEdge(0, table);
    ASSERT_EQ(1, probe.calls);
    // The given length was 0, so the core uses the longer side plus one blade: 3000 + 4 = 3004.
    // The probe reads it during the callback, as the value in use for this sheet.
    EXPECT_EQ(3004, probe.maximal_cut_length);
    // The type is lowered to -1 only after the callback has returned, while IsRunning is already
    // false inside it. The frame can therefore still ask which type produced the sheet.
    EXPECT_EQ(0, probe.running_type) << "the type is still raised during the callback";
    EXPECT_FALSE(probe.running) << "the core is idle when it reports";
    EXPECT_EQ(-1, core.get_RunningType());
    EXPECT_EQ(2u, probe.layout.pieces.size());
    EXPECT_TRUE(layout_checks::CheckGuillotineCuts(probe.layout));
}

TEST(RectangularCore, TopTrimIsSeenAtTheBottomAndPutBack)
{
    struct Case
    {
        const char* why;
        TTrim trim;
    };
    const Case cases[] = {
        {"only a top trim: mirrored along y", TTrim(50, 0, 0, 0)},
        {"only a left trim: mirrored along x", TTrim(0, 60, 0, 0)},
        {"top and left trims together", TTrim(50, 60, 0, 0)},
        {"trims at the far edges stay", TTrim(0, 0, 40, 30)},
    };
    // The layout is tight along the length: beside the tall piece and one cut at most 1000 - 400 -
    // 4 = 596 remain, too little for two small pieces in a row (300 + 4 + 300 = 604). They have to
    // stack across the width, taking 200 + 4 + 200 = 404.
    for (const Case& c : cases)
    {
        TRectangularCore core;
        SheetProbe probe;
        // The tall piece fills the usable width exactly, so it must start
        // right after a top trim.
        Prepare(core, probe, 1000, 1000, c.trim, 4, 0,
                {{400, 1000 - c.trim.top - c.trim.bottom, 0}, {300, 200, 0}, {300, 200, 0}});
        TFactorPairTable table;
        core.RunEdgeToEdge(0, table);
        ASSERT_EQ(1, probe.calls) << c.why;
        // A run that searches on a mirrored sheet must leave the caller's trims as they were, or
        // the next sheet would start with swapped edges.
        EXPECT_EQ(c.trim, core.get_Trim()) << c.why;
        EXPECT_EQ(3u, probe.layout.pieces.size()) << c.why;
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(probe.layout)) << c.why;
        // The 4 is the cutter thickness given to Prepare above, and the two must change together.
        EXPECT_TRUE(layout_checks::CheckBladeGaps(probe.layout, 4)) << c.why;
        EXPECT_TRUE(layout_checks::CheckGuillotineCuts(probe.layout)) << c.why;
    }
}

TEST(RectangularCore, CopiesFollowTheRemainingDemand)
{
    // A layout of A, A, B fills the sheet; the offered pieces A x 5 and B x 3
    // allow one more copy, after which one A and one B are left over.
    TRectangularCore core;
    SheetProbe probe;
    const TestPiece a{500, 400, 0};
    const TestPiece b{1000, 600, 0};
    // With a cutter of 0 the sides add up exactly: two A side by side are 500 + 500 = 1000 long,
    // and one B beneath them gives 400 + 600 = 1000 across.
    Prepare(core, probe, 1000, 1000, TTrim(), 0, 0, {a, a, a, a, a, b, b, b});
    TFactorPairTable table;
    core.RunEdgeToEdge(0, table);
    ASSERT_EQ(1, probe.calls);
    ASSERT_EQ(3u, probe.layout.pieces.size()) << "the search fills the sheet with A, A, B";
    // The count includes the layout itself. Five A allow 5 / 2 = 2 sheets and three B allow 3, so
    // the smaller number, 2, decides.
    EXPECT_EQ(2, probe.copy_count);
    int32_t in_layout = 0, in_copy = 0, left = 0;
    // Each comparison adds 0 or 1, so the three sums split the eight offered pieces into 3 + 3 +
    // 2.
    for (int32_t copy : probe.copies)
    {
        in_layout += copy == 0;
        in_copy += copy == 1;
        left += copy == -1;
    }
    EXPECT_EQ(3, in_layout);
    EXPECT_EQ(3, in_copy);
    EXPECT_EQ(2, left);
    // Prepare stored the five A first, so entries 0 to 4 are theirs. One of the two leftovers
    // found here means the other is a B.
    const int32_t a_left = int32_t(std::count(probe.copies.begin(), probe.copies.begin() + 5, -1));
    EXPECT_EQ(1, a_left) << "one A stays unplaced";
}

TEST(RectangularCore, NothingFittingStillReportsTheWholeSheetAsWaste)
{
    TRectangularCore core;
    SheetProbe probe;
    // A 600 x 600 piece exceeds both sides of a 500 x 400 sheet, so turning it does not help.
    Prepare(core, probe, 500, 400, TTrim(), 4, 0, {{600, 600, 1}});
    TFactorPairTable table;
    core.RunEdgeToEdge(0, table);
    ASSERT_EQ(1, probe.calls);
    EXPECT_TRUE(probe.layout.pieces.empty());
    EXPECT_TRUE(probe.layout.cuts.empty());
    // The braces make a list with the single entry -1: the one offered piece was not used.
    EXPECT_EQ(std::vector<int32_t>{-1}, probe.copies);
}

TEST(RectangularCore, MultiStageClosesTheSheetUnlessStripsAreCutFirst)
{
    struct Case
    {
        const char* why;
        uint8_t cut_all_strips_first;
        TTrim trim;
        bool closing_cut;
    };
    const Case cases[] = {
        {"a cut across the sheet gets a closing cut along the far edge", 0, TTrim(), true},
        {"strips cut first: no closing cut", 1, TTrim(), false},
        {"a top trim: the cuts are left as the search made them", 0, TTrim(30, 0, 0, 0), false},
    };
    // The pieces fit in all three cases: 600 + 4 + 300 = 904 along the length, and the small ones
    // stacked take 400 + 4 + 400 = 804, less than the 970 left by the top trim of 30.
    for (const Case& c : cases)
    {
        TRectangularCore core;
        SheetProbe probe;
        // The piece as wide as the usable sheet forces a vertical cut from
        // edge to edge.
        Prepare(core, probe, 1000, 1000, c.trim, 4, 0,
                {{600, 1000 - c.trim.top, 0}, {300, 400, 0}, {300, 400, 0}}, c.cut_all_strips_first);
        TFactorPairTable table;
        core.RunMultiStage(0, table);
        ASSERT_EQ(1, probe.calls) << c.why;
        EXPECT_EQ(3u, probe.layout.pieces.size()) << c.why;
        int32_t closing = 0;
        int32_t lowest_other_stage = 1 << 30;
        for (const layout_checks::TCheckCut& cut : probe.layout.cuts)
        {
            // The closing cut is recognised by its place on the 1000 x 1000 sheet: the full length
            // at y = 1000. It has no thickness, as it lies on the edge and uses up no material.
            if (cut.thickness == 0 && cut.y1 == 1000 && cut.y2 == 1000 && cut.x1 == 0 && cut.x2 == 1000)
            {
                ++closing;
                EXPECT_EQ(0, cut.stage) << c.why;
            }
            else
            {
                lowest_other_stage = std::min(lowest_other_stage, cut.stage);
            }
        }
        EXPECT_EQ(c.closing_cut ? 1 : 0, closing) << c.why;
        // The closing cut takes stage 0 for itself, so a cut the search had at stage 0 has to
        // appear at stage 1 or later.
        if (c.closing_cut)
        {
            EXPECT_GE(lowest_other_stage, 1) << c.why << ": the other cuts move one stage up";
        }
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(probe.layout)) << c.why;
        EXPECT_TRUE(layout_checks::CheckBladeGaps(probe.layout, 4)) << c.why;
        EXPECT_TRUE(layout_checks::CheckGuillotineCuts(probe.layout)) << c.why;
    }
}

// A stop that came while the frame offered a large job's pieces is already
// there when a sheet's run starts. The run then makes none of the arrays it
// needs for the offered pieces (the work layout alone holds 14n + 6 records):
// no search reports, and the sheet is reported once, without pieces. The
// core's next run, without the stop, makes its arrays and fills the sheet.
TEST(RectangularCore, AStopBeforeASheetMakesNoArrayForItsPieces)
{
    // A member pointer lets one body check the three kinds of run, which share the same
    // parameters.
    struct TypeCase
    {
        const char* name;
        void (TRectangularCore::*run)(int32_t, TFactorPairTable&);
    };
    const TypeCase types[] = {
        {"edge to edge", &TRectangularCore::RunEdgeToEdge},
        {"follow contour", &TRectangularCore::RunFollowContour},
        {"multi-stage", &TRectangularCore::RunMultiStage},
    };
    for (const TypeCase& type : types)
    {
        SCOPED_TRACE(type.name);
        TRectangularCore core;
        SheetProbe probe;
        const TTrim trim(20, 30, 0, 0);
        Prepare(core, probe, 1000, 1000, trim, 4, 0, {{400, 300, 1}, {400, 300, 1}, {200, 500, 1}});
        // This must follow Prepare, which registers no progress callback.
        core.SetCallbacks(&probe, &SheetProbe::OnProgress, &SheetProbe::OnSheet);
        // The core keeps a pointer to this flag, so resetting the local variable further down is
        // enough to let the same core run again.
        TRunStop stop{1};
        core.run_stop = &stop;
        TFactorPairTable table;
        (core.*type.run)(0, table);
        ASSERT_EQ(1, probe.calls);
        EXPECT_EQ(0, probe.progress_calls);
        EXPECT_TRUE(probe.layout.pieces.empty());
        // The parentheses make three entries of -1, one for each offered piece, unlike a braced
        // list.
        EXPECT_EQ(std::vector<int32_t>(3, -1), probe.copies);
        EXPECT_EQ(nullptr, core.get_WorkLayout().piece_sheet) << "no record made for the offered pieces";
        EXPECT_EQ(0, table.count) << "no block shapes built";
        // The trims are put back on the stopped path too, although no search took place.
        EXPECT_EQ(trim, core.get_Trim());

        // Nothing is loaded again: the piece table and parameters set by Prepare outlive the
        // stopped run, and the second run works from them.
        stop = 0;
        (core.*type.run)(0, table);
        ASSERT_EQ(2, probe.calls);
        // Only a lower limit is checked, since the number of progress reports depends on the
        // search.
        EXPECT_GE(probe.progress_calls, 1);
        EXPECT_EQ(3u, probe.layout.pieces.size());
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(probe.layout));
        EXPECT_TRUE(layout_checks::CheckNoOverlap(probe.layout));
        EXPECT_EQ(trim, core.get_Trim());
    }
}

// The frame sizes the core's piece table before the first sheet of each
// complete solution: a stop that came first leaves no table, whose pieces the
// frame then never offers.
TEST(RectangularCore, AStopBeforeThePieceTableLeavesNone)
{
    TRectangularCore core;
    TRunStop stop{1};
    core.run_stop = &stop;
    core.SetNumberOfPieces(50000);
    EXPECT_EQ(0, core.get_NumberOfPieces());
    // With no table, SetPiece drops the entry and get_Piece answers null, so a caller has to test
    // the pointer.
    core.SetPiece(0, 10, 10, 1, 7, 1, 0);
    EXPECT_EQ(nullptr, core.get_Piece(0));
    stop = 0;
    // The refused size is not kept for later. The table must be asked for again once the stop is
    // gone.
    core.SetNumberOfPieces(50000);
    EXPECT_EQ(50000, core.get_NumberOfPieces());
    core.SetPiece(0, 10, 10, 1, 7, 1, 0);
    ASSERT_NE(nullptr, core.get_Piece(0));
    EXPECT_EQ(7u, core.get_Piece(0)->id);
}
