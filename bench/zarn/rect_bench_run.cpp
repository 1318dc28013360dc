/*
 * Runs the rectangular engine on one instance and checks its layouts in whole numbers.
 * run_rect_bench expands the pieces into demand records, loads them with the sheets and starts the
 * chosen optimisation; the result callback copies layouts, pieces and cuts into the result, and
 * check_rect_layouts then compares them with the demand. A piece's part is taken as an index into
 * that demand list, so its order must not change between loading and checking. Without
 * ZARN_BENCH_HAVE_RECTANGULAR only stubs are built.
 */
#include "bench/zarn/rect_bench_run.h"

#ifdef ZARN_BENCH_HAVE_RECTANGULAR

#include "tests/support/rectangular/layout_checks.h"
#include "rectangular/rectangular_optimizer.h"

#include <algorithm>

namespace
{

// Borrowed pointers; both objects must live until the optimisation call has returned.
struct t_rect_bench_context
{
    TRectangularOptimizer* optimizer;
    t_rect_bench_result* result;
};

// Reads every layout; runs inside the result callback, the only place where
// the results exist.
void read_results(void* data)
{
    t_rect_bench_context& context = *static_cast<t_rect_bench_context*>(data);
    TRectangularOptimizer& optimizer = *context.optimizer;
    t_rect_bench_result& result = *context.result;
    // Set on entry, so run_rect_bench can tell a run that never called back from one with no
    // layouts.
    result.finished = true;
    int32_t layouts = 0;
    optimizer.get_NumberOfLayouts(layouts);
    optimizer.get_NumberOfPlacedPieces(result.placed);
    for (int32_t l = 0; l < layouts; ++l)
    {
        t_rect_out_layout layout;
        int32_t stock = -1, pieces = 0, cuts = 0;
        uint64_t stock_id = 0;
        // Must precede the next read: it gives the stock record whose length and width become the
        // layout's sheet size.
        optimizer.GetLayoutRepositoryPiece(l, stock, stock_id);
        int32_t trim = 0, priority = 0;
        uint8_t grain = 0;
        double price = 0.0;
        // One variable takes the four trims because their values are not used; run_rect_bench
        // loads the sheets with zeros there.
        optimizer.GetRepositoryPiece(stock, layout.length, layout.width, trim, trim, trim, trim, stock_id,
                                     priority, grain, price);
        optimizer.GetLayoutNumberOfPieces(l, pieces, stock, stock_id);
        optimizer.GetLayoutNumberOfCuts(l, cuts, stock, stock_id);
        for (int32_t i = 0; i < pieces; ++i)
        {
            // Part starts at -1, so a piece that is not filled in fails the check as naming no
            // demand record.
            t_rect_out_piece p{0, 0, 0, 0, 0, -1};
            uint64_t piece_id = 0;
            optimizer.GetLayoutPiece(l, i, p.x1, p.y1, p.x2, p.y2, p.rotated, stock, p.part, stock_id,
                                     piece_id);
            // The cast makes the product a double: 50000 by 50000 is 2.5e9, more than an int32_t
            // holds.
            result.covered += static_cast<double>(p.x2 - p.x1) * (p.y2 - p.y1);
            layout.pieces.push_back(p);
        }
        for (int32_t i = 0; i < cuts; ++i)
        {
            t_rect_out_cut c{0, 0, 0, 0, 0, 0};
            optimizer.GetLayoutCutWithStage(l, i, c.x1, c.y1, c.x2, c.y2, c.thickness, c.stage, stock,
                                            stock_id);
            layout.cuts.push_back(c);
        }
        result.layouts.push_back(layout);
    }
}

void run_type(TRectangularOptimizer& optimizer, int32_t type)
{
    // 0 and 1 pick their own method; any other value means multi-stage.
    if (type == 0)
        optimizer.OptimizeEdgeToEdge();
    else if (type == 1)
        optimizer.OptimizeFollowContour();
    else
        optimizer.OptimizeMultiStage();
}

} // namespace

bool rect_bench_available()
{
    return true;
}

std::string check_rect_layouts(const std::vector<t_rect_out_layout>& layouts,
                               const std::vector<t_rect_demand>& demand, int32_t placed_reported,
                               int32_t blade, bool guillotine)
{
    // One counter per demand record: each record stands for a single copy, so a second piece
    // naming it is a fault, while a record left unplaced is not.
    std::vector<int> seen(demand.size(), 0);
    int32_t placed = 0;
    for (size_t l = 0; l < layouts.size(); ++l)
    {
        const t_rect_out_layout& out = layouts[l];
        layout_checks::TCheckLayout layout;
        layout.length = out.length;
        layout.width = out.width;
        for (const t_rect_out_piece& p : out.pieces)
        {
            layout.pieces.push_back({p.x1, p.y1, p.x2, p.y2, p.rotated, p.part, 0});
            ++placed;
            // Tested before part is used as an index into seen and demand.
            if (p.part < 0 || static_cast<size_t>(p.part) >= demand.size())
                return "layout " + std::to_string(l) + ": a piece names no demand record";
            if (seen[p.part]++)
                return "demand record " + std::to_string(p.part) + " placed twice";
            const t_rect_demand& d = demand[p.part];
            // Sizes must match exactly and in the same direction: a 30 by 20 record placed as 20
            // by 30 fails even when rotated is not set.
            if (p.rotated || p.x2 - p.x1 != d.length || p.y2 - p.y1 != d.width)
                return "layout " + std::to_string(l) + ": piece of demand record " + std::to_string(p.part) +
                       " is turned or not of its size";
        }
        for (const t_rect_out_cut& c : out.cuts)
            layout.cuts.push_back({c.x1, c.y1, c.x2, c.y2, c.thickness, c.stage});
        ::testing::AssertionResult check = layout_checks::CheckNoOverlap(layout);
        // Each check runs only if the earlier ones passed, so the message returned below belongs
        // to the first failure.
        if (check)
            check = layout_checks::CheckInsideTrimmedSheet(layout);
        if (check)
            check = layout_checks::CheckBladeGaps(layout, blade);
        // Skipped when the caller asks for no guillotine test, as run_rect_bench does for type 1,
        // the contour-following method.
        if (check && guillotine)
            check = layout_checks::CheckGuillotineCuts(layout);
        if (!check)
            return "layout " + std::to_string(l) + ": " + check.message();
    }
    // Reached only when each layout passed; compares the pieces read over all layouts with the
    // engine's own count.
    if (placed != placed_reported)
        return std::to_string(placed) + " pieces read but " + std::to_string(placed_reported) + " reported";
    return std::string();
}

bool run_rect_bench(const t_rect_instance& instance, const t_rect_bench_settings& settings,
                    t_rect_bench_result& result)
{
    result = t_rect_bench_result();
    const double sheet_area = static_cast<double>(instance.sheet_length) * instance.sheet_width;
    for (const t_bench_rect& r : instance.pieces)
    {
        // The engine takes a finite list, so unlimited copies become as many as the sheet area
        // could hold: 250 by 250 over 100 by 60 is 10.4, hence 10. No layout can use more, and at
        // least one record is kept even for a piece larger than the sheet.
        int64_t copies = 1;
        if (instance.fill)
            copies = std::max<int64_t>(
                1, static_cast<int64_t>(sheet_area / (static_cast<double>(r.length) * r.width)));
        for (int64_t k = 0; k < copies; ++k)
            result.demand.push_back({r.length, r.width});
    }
    // Bin packing needs at most one sheet per piece when each piece fits a sheet, so this supply
    // does not limit the result.
    const int32_t sheets = instance.fill ? 1 : static_cast<int32_t>(instance.pieces.size());

    TRectangularOptimizer optimizer;
    optimizer.set_CutterThickness(settings.blade);
    optimizer.set_OptimizationLevel(settings.level);
    optimizer.set_RandomSeed(settings.seed);
    optimizer.set_NumberOfStages(settings.stages);
    optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(result.demand.size()));
    // Index and id are both the position in result.demand, which is what the check looks up by
    // part.
    for (size_t i = 0; i < result.demand.size(); ++i)
        optimizer.SetDemandPiece(static_cast<int32_t>(i), result.demand[i].length, result.demand[i].width, 0,
                                 static_cast<uint64_t>(i));
    optimizer.set_NumberOfRepositoryPieces(sheets);
    for (int32_t s = 0; s < sheets; ++s)
        optimizer.SetRepositoryPiece(s, instance.sheet_length, instance.sheet_width, 0, 0, 0, 0,
                                     static_cast<uint64_t>(s), 0, -1, 0.0);

    t_rect_bench_context context{&optimizer, &result};
    // Callback and context must both be in place before run_type starts the engine.
    optimizer.result_callback = read_results;
    optimizer.result_context = &context;
    run_type(optimizer, settings.type);

    // Without a callback there is nothing to check, and empty layouts with a zero count would
    // otherwise pass.
    if (!result.finished)
        result.valid = "the run did not finish";
    else
        result.valid = check_rect_layouts(result.layouts, result.demand, result.placed, settings.blade,
                                          settings.type != 1);
    // True means that the engine was driven; whether the layouts passed is in result.valid.
    return true;
}

#else

bool rect_bench_available()
{
    return false;
}

bool run_rect_bench(const t_rect_instance&, const t_rect_bench_settings&, t_rect_bench_result& result)
{
    result = t_rect_bench_result();
    return false;
}

std::string check_rect_layouts(const std::vector<t_rect_out_layout>&, const std::vector<t_rect_demand>&,
                               int32_t, int32_t, bool)
{
    // Not empty on purpose of the contract: an empty string would read as a passed check.
    return "no checkers in this build";
}

#endif
