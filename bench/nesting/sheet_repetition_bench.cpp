// The repetition of a finished sheet on identical stocks, as a large job of
// four kinds of part (a plate with an arc top, an L, a disc and a U, N / 4
// each, in that order in the part table) makes it: a layout of 256 discs laid
// again on one stock after another until the discs run out (the last copy
// cannot be completed and gives its discs back). Every piece of every copy
// takes the first unplaced part equal to its own; the discs stand behind the
// N / 2 unplaced plates and Ls.
//
// Argument: N. Counters: copies laid per repetition.

#include "nesting/nest_part_list.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nesting_parameters.h"
#include "nesting/sheet_recording.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

const int32_t k_layout_pieces = 256;

std::unique_ptr<TNestPart> KindOf(int32_t kind)
{
    const std::vector<double> angles = {0, 90, 180, 270};
    switch (kind)
    {
    case 0:
        return polygon_part(make_outline({{0, 0, false, 0, 0, 0},
                                          {100, 0, false, 0, 0, 0},
                                          {100, 60, true, 0, 50, 7.5},
                                          {0, 60, false, 0, 0, 0}}),
                            angles);
    case 1:
        return polygon_part(make_outline({{0, 0, false, 0, 0, 0},
                                          {80, 0, false, 0, 0, 0},
                                          {80, 30, false, 0, 0, 0},
                                          {30, 30, false, 0, 0, 0},
                                          {30, 80, false, 0, 0, 0},
                                          {0, 80, false, 0, 0, 0}}),
                            angles);
    case 2:
        return circle_part(30, 30, 30, angles);
    default:
        return polygon_part(make_outline({{0, 0, false, 0, 0, 0},
                                          {90, 0, false, 0, 0, 0},
                                          {90, 70, false, 0, 0, 0},
                                          {65, 70, false, 0, 0, 0},
                                          {65, 25, false, 0, 0, 0},
                                          {25, 25, false, 0, 0, 0},
                                          {25, 70, false, 0, 0, 0},
                                          {0, 70, false, 0, 0, 0}}),
                            angles);
    }
}

void BM_RepeatSheetOfDiscsOnIdenticalStocks(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    TNestPartList parts;
    parts.Allocate(count);
    for (int32_t kind = 0; kind < 4; kind++)
    {
        const std::unique_ptr<TNestPart> model = KindOf(kind);
        for (int32_t i = kind * (count / 4); i < (kind + 1) * (count / 4); i++)
        {
            parts.parts[i] = *model;
            parts.parts[i].index = i;
            parts.parts[i].UserDefinedData = i;
        }
    }
    const int32_t first_disc = 2 * (count / 4);
    TNestSheetResult sheet;
    sheet.AllocatePieces(k_layout_pieces);
    for (int32_t k = 0; k < k_layout_pieces; k++)
    {
        TNestPlacedPiece& piece = sheet.pieces[k];
        piece.kind = 1;
        piece.index = first_disc + k;
        piece.circle = new t_circle(30 + 60 * (k % 32), 30 + 60 * (k / 32), 30);
    }
    sheet.count = k_layout_pieces;
    sheet.stock_index = 0;
    // One stock more than the discs fill, so that the last copy gives its
    // discs back.
    const int32_t stocks = (count / 4) / k_layout_pieces + 1;
    std::vector<int32_t> order(stocks);
    for (int32_t s = 0; s < stocks; s++)
        order[s] = s;
    TNestingParameters parameters;
    TNestResultSet results;
    int64_t copies = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        results.ResetForRun(count, stocks);
        for (int32_t k = 0; k < k_layout_pieces; k++)
            results.part_sheet[first_disc + k] = 0;
        state.ResumeTiming();
        copies += RepeatSheetOnIdenticalStocks(sheet, parts.parts, count, stocks, results, stocks, 0,
                                               parameters, order.data()) -
                  1;
    }
    state.counters["copies"] = benchmark::Counter(static_cast<double>(copies) / state.iterations());
}
BENCHMARK(BM_RepeatSheetOfDiscsOnIdenticalStocks)
    ->Arg(25600)
    ->Arg(51200)
    ->Arg(102400)
    ->Unit(benchmark::kMillisecond);

} // namespace
