/*
 * Checks CompactStageBands, which pulls the cuts of one stage back to the pieces of their bands
 * and moves what lies behind them along. Build turns a Layout of plain boxes into a TSheetLayout,
 * the compaction changes it in place, and Sorted turns the records into boxes again so that they
 * compare regardless of their order. One test follows a small layout worked out by hand, in both
 * directions; the other takes layouts from the multi-stage search, whose pieces and cuts must come
 * out unchanged.
 */
#include "rectangular/search/layout_postprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rectangular/layout_test_support.h"
#include "rectangular/search/multi_stage_search.h"
#include "rectangular/search/rect_search_layout.h"
#include "search_layout_checks.h"
#include "search_test_pieces.h"

namespace
{

struct Box
{
    int32_t x1, y1, x2, y2;
    // Compares x1, then y1, x2 and y2, the same four fields as operator==, so sorting brings equal
    // sets of boxes into the same sequence.
    bool operator<(const Box& o) const
    {
        return std::vector<int32_t>{x1, y1, x2, y2} < std::vector<int32_t>{o.x1, o.y1, o.x2, o.y2};
    }
    bool operator==(const Box& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

// The box with x and y exchanged when turned.
Box Turn(const Box& b, bool turned)
{
    // Turning twice gives the first box back, so the same function turns the input in Build and
    // undoes it for the results in Sorted.
    return turned ? Box{b.y1, b.x1, b.y2, b.x2} : b;
}

void SetFreeRects(TSheetLayout& layout, const std::vector<Box>& boxes)
{
    delete[] layout.wastes;
    layout.num_wastes = static_cast<int32_t>(boxes.size());
    layout.wastes = new TWasteRect[boxes.size()];
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        TWasteRect& w = layout.wastes[i];
        w.x1 = boxes[i].x1;
        w.y1 = boxes[i].y1;
        w.x2 = boxes[i].x2;
        w.y2 = boxes[i].y2;
        w.length = w.x2 - w.x1;
        w.width = w.y2 - w.y1;
    }
}

struct Layout
{
    std::vector<Box> pieces, cuts, wastes; // cuts: their segments, kerf 4
    std::vector<int32_t> stages;
};

// Builds the layout on a 100 x 100 sheet, turned (x and y exchanged) when asked.
void Build(TSheetLayout& layout, const Layout& l, bool turned)
{
    layout.sheet_length = 100;
    layout.sheet_width = 100;
    layout.num_pieces = static_cast<int32_t>(l.pieces.size());
    // The layout has to be a new one, as a piece array it already held would not be released here.
    layout.pieces = new TPlacedPiece[l.pieces.size()];
    for (size_t i = 0; i < l.pieces.size(); ++i)
    {
        const Box b = Turn(l.pieces[i], turned);
        layout.pieces[i] = MakePlacedPiece(b.x1, b.y1, b.x2, b.y2);
    }
    std::vector<TCutLine> cuts;
    for (size_t i = 0; i < l.cuts.size(); ++i)
    {
        const Box b = Turn(l.cuts[i], turned);
        // Stages are read by the index of the cut, so a layout that is built needs one entry for
        // each cut.
        cuts.push_back(MakeCut(b.x1, b.y1, b.x2, b.y2, 4, l.stages[i]));
    }
    SetCuts(layout, cuts);
    std::vector<Box> wastes;
    for (const Box& b : l.wastes)
        wastes.push_back(Turn(b, turned));
    SetFreeRects(layout, wastes);
}

template <typename Rect> std::vector<Box> Sorted(const Rect* records, int32_t count, bool turned)
{
    std::vector<Box> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(Turn(Box{records[i].x1, records[i].y1, records[i].x2, records[i].y2}, turned));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Box> Sorted(std::vector<Box> boxes)
{
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

TEST(CompactStageBands, CutsMoveToTheirBandsPiecesAndTheRestFollows)
{
    // Two rows, kerf 4. Row 0 holds a piece 40 x 30 but its row cut lies at 40;
    // row 1 holds a piece 50 x 26 with a column cut after it.
    const Layout before = {
        {{0, 0, 40, 30}, {0, 44, 50, 70}},
        {{0, 40, 100, 40}, {40, 0, 40, 40}, {50, 44, 50, 100}},
        {{44, 0, 100, 40}, {0, 30, 40, 40}, {54, 44, 100, 100}, {0, 70, 50, 100}},
        {0, 1, 1},
    };
    // The row cut moves from 40 to 30, the far edge of the piece in row 0, and row 1 starts after
    // the kerf at 34 instead of 44. Its piece goes from 44..70 to 34..60 and its column cut from
    // 44..100 to 34..90. The free rectangle between 30 and 40 shrinks to nothing and drops out,
    // while the 10 gained become a new one at the end, 90 to 100. The stages stay empty because
    // this layout is only compared, not built.
    const Layout after = {
        {{0, 0, 40, 30}, {0, 34, 50, 60}},
        {{0, 30, 100, 30}, {40, 0, 40, 30}, {50, 34, 50, 90}},
        {{44, 0, 100, 30}, {54, 34, 100, 90}, {0, 60, 50, 90}, {0, 90, 100, 100}},
        {},
    };
    struct Case
    {
        const char* why;
        bool turned;
    };
    const std::vector<Case> cases = {
        {"rows: the stage's cuts run along x", false},
        {"columns: the same layout turned, the stage's cuts run along y", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TSheetLayout layout;
        Build(layout, before, c.turned);
        // The 0 before the last argument is the stage whose cuts move, here the row cut; the cuts
        // of stage 1 only follow. The last argument is true when the stage's cuts run along x, so
        // it is false for the turned layout.
        CompactStageBands(layout, 0, 0, 100, 100, 0, !c.turned);
        EXPECT_EQ(LayoutProblems(layout, MakeSheet(100, 100)), "");
        // The results are turned back before the comparison, so one expected layout serves both
        // directions.
        EXPECT_EQ(Sorted(layout.pieces, layout.num_pieces, c.turned), Sorted(after.pieces));
        EXPECT_EQ(Sorted(layout.cuts, layout.num_cuts, c.turned), Sorted(after.cuts));
        EXPECT_EQ(Sorted(layout.wastes, layout.num_wastes, c.turned), Sorted(after.wastes));
        // Pieces 2500, kerfs 400 + 120 + 224 = 744 and free rectangles 6756 add up to 10000, so
        // the move neither loses area nor counts any twice.
        EXPECT_DOUBLE_EQ(PieceArea(layout) + FreeArea(layout) + KerfArea(layout), 100.0 * 100.0)
            << "the layout still covers the sheet";
    }
}

TEST(CompactStageBands, TightLayoutsOfTheSearchStayAsTheyAre)
{
    // Staged layouts found by the search: their cuts already lie at the pieces,
    // so compaction keeps every record, and the layout stays valid.
    const std::vector<TRectDemandPiece> pieces =
        MakePieces({{600, 400, 1, 5}, {300, 300, 1, 4}, {250, 150, 1, 7}, {800, 200, 1, 3}}, 3000);
    const TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    for (uint8_t first : {0, 1})
    {
        SCOPED_TRACE(first == 0 ? "horizontal first" : "vertical first");
        TMultiStageSearch search;
        search.parameters.cutter_thickness = 4;
        search.parameters.maximal_cut_length = 2444;
        search.parameters.number_of_stages = 3;
        search.parameters.first_direction_multi_stages = first;
        // The fixed seed and the limit of two generations keep the run short and repeatable.
        search.parameters.random_seed = 3;
        search.generation_limit = 2;
        TRectSearchLayout result;
        result.layout.offered_count = static_cast<int32_t>(pieces.size());
        result.Allocate();
        result.Reset();
        TFactorPairTable table;
        search.Run(result, pieces.data(), static_cast<int32_t>(pieces.size()), sheet, 0,
                   static_cast<int32_t>(pieces.size()), table, nullptr, nullptr);
        // Without pieces the comparisons below would have next to nothing to compare.
        ASSERT_GT(result.layout.num_pieces, 0);
        TSheetLayout layout;
        // The compaction works on a copy, so the search's own layout stays as the expected result.
        layout = result.layout;
        CompactStageBands(layout, 0, 0, 2440, 1220, 0, first == 0);
        EXPECT_EQ(LayoutProblems(layout, sheet), "");
        EXPECT_EQ(Sorted(layout.pieces, layout.num_pieces, false),
                  Sorted(result.layout.pieces, result.layout.num_pieces, false));
        EXPECT_EQ(Sorted(layout.cuts, layout.num_cuts, false),
                  Sorted(result.layout.cuts, result.layout.num_cuts, false));
        // For the free rectangles only the number is compared, not their corners.
        EXPECT_EQ(layout.num_wastes, result.layout.num_wastes);
    }
}

} // namespace
