#include "bench/zarn/nest_bench_run.h"

#ifdef ZARN_BENCH_HAVE_NESTING

#include "nesting/outline_checks.h"
#include "nesting/true_shape_optimizer.h"

#include <algorithm>
#include <cmath>

namespace
{

// Relative tolerances of the checks: positions within 1e-5 of the sheet's
// short side, piece areas within 1e-6 of the part's.
const double k_position_tol = 1e-5;
const double k_area_tol = 1e-6;
const int k_arc_steps_per_turn = 720;

struct t_nest_bench_context
{
    TTrueShapeOptimizer* optimizer;
    const t_nest_instance* instance;
    t_nest_bench_result* result;
};

std::vector<t_point> circle_ring(double cx, double cy, double r)
{
    std::vector<t_point> ring;
    for (int k = 0; k < k_arc_steps_per_turn; ++k)
    {
        const double a = 6.283185307179586 * k / k_arc_steps_per_turn;
        ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return ring;
}

// Reads every sheet and piece; runs inside the finish slot, the only place
// where the results exist.
void read_results(void* data)
{
    t_nest_bench_context& context = *static_cast<t_nest_bench_context*>(data);
    TTrueShapeOptimizer& optimizer = *context.optimizer;
    t_nest_bench_result& result = *context.result;
    result.finished = true;
    optimizer.get_NumberOfSheets(result.sheets);
    optimizer.get_NumberOfPlacedParts(result.placed);
    for (int32_t s = 0; s < result.sheets; ++s)
    {
        t_checked_sheet sheet;
        sheet.length = context.instance->sheet_length;
        sheet.width = context.instance->sheet_width;
        int32_t count = 0, stock = -1;
        uint64_t stock_value = 0;
        optimizer.GetSheetPieceCount(s, count, stock, stock_value);
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t kind = -1, vertex_count = 0, holes = 0, part = -1;
            double cx = 0.0, cy = 0.0, r = 0.0, angle = 0.0, x = 0.0, y = 0.0;
            uint8_t mirrored = 0;
            uint64_t part_value = 0;
            optimizer.GetPiece(s, i, kind, vertex_count, cx, cy, r, angle, mirrored, holes, x, y, stock, part,
                               stock_value, part_value);
            t_checked_piece piece;
            piece.part = part;
            if (kind == 1)
                piece.ring = circle_ring(cx, cy, r);
            else
            {
                std::vector<t_outline_edge> edges(static_cast<size_t>(std::max(vertex_count, 0)));
                bool any_arc = false;
                for (int32_t v = 0; v < vertex_count; ++v)
                {
                    uint8_t is_arc = 0, direction = 0;
                    uint64_t vertex_value = 0;
                    t_outline_edge& e = edges[v];
                    optimizer.GetPieceVertex(s, i, v, is_arc, e.x, e.y, e.cx, e.cy, direction, stock, part,
                                             stock_value, part_value, vertex_value);
                    e.arc = is_arc != 0;
                    e.direction = direction;
                    any_arc = any_arc || e.arc;
                }
                if (any_arc)
                    piece.ring = sample_outline(make_outline(edges), k_arc_steps_per_turn);
                else
                    for (const t_outline_edge& e : edges)
                        piece.ring.emplace_back(e.x, e.y);
            }
            for (const t_point& p : piece.ring)
                result.used_length = std::max(result.used_length, p.x);
            result.placed_area += std::fabs(polyline_area(piece.ring));
            sheet.pieces.push_back(piece);
        }
        result.layout.push_back(sheet);
    }
}

} // namespace

bool nest_bench_available()
{
    return true;
}

bool run_nest_bench(const t_nest_instance& instance, const t_nest_bench_settings& settings,
                    t_nest_bench_result& result)
{
    result = t_nest_bench_result();
    TTrueShapeOptimizer optimizer;
    const double across = instance.is_strip() ? instance.strip_height : instance.sheet_width;
    optimizer.set_OptimizationLevel(settings.level);
    optimizer.set_RandomSeed(settings.seed);
    optimizer.set_Resolution(across / std::max(settings.rows, 1));
    optimizer.set_CutterDiameter(0.0);
    optimizer.set_OptimizationStartingCorner(0);
    // A strip fills along its ample x side: the engine's rows then run across y.
    optimizer.set_OptimizationStartingDirection(instance.is_strip() ? 1 : 0);

    std::vector<double> part_areas;
    optimizer.set_NumberOfParts(instance.copy_count());
    int32_t index = 0;
    for (const t_bench_part& part : instance.parts)
        for (int32_t copy = 0; copy < part.copies; ++copy, ++index)
        {
            const int32_t n = static_cast<int32_t>(part.outline.size());
            const int32_t rotations = static_cast<int32_t>(part.angles.size());
            optimizer.SetPart2(index, 0, n, 0, rotations, 0, 0, static_cast<uint64_t>(index), 0.0, 0.0, 0.0,
                               0.0, 0.0);
            for (int32_t k = 0; k < rotations; ++k)
                optimizer.SetPartRotation(index, k, part.angles[k]);
            for (int32_t v = 0; v < n; ++v)
                optimizer.SetPartVertex(index, v, 0, part.outline[v].x, part.outline[v].y);
            part_areas.push_back(std::fabs(polyline_area(part.outline)));
        }
    optimizer.set_NumberOfStocks(instance.sheet_count);
    const double corners[4][2] = {{0.0, 0.0},
                                  {instance.sheet_length, 0.0},
                                  {instance.sheet_length, instance.sheet_width},
                                  {0.0, instance.sheet_width}};
    for (int32_t s = 0; s < instance.sheet_count; ++s)
    {
        optimizer.SetStock(s, 0, 4, 0, 0, static_cast<uint64_t>(s), 0.0, 0.0, 0.0, 0.0);
        for (int32_t v = 0; v < 4; ++v)
            optimizer.SetStockVertex(s, v, 0, corners[v][0], corners[v][1]);
    }

    t_nest_bench_context context{&optimizer, &instance, &result};
    optimizer.finish_slot.Set(read_results, &context);
    optimizer.Optimize(nullptr, nullptr);

    const double tol = k_position_tol * std::min(instance.sheet_length, instance.sheet_width);
    if (!result.finished)
        result.valid = "the run did not finish";
    if (result.valid.empty())
        result.valid = check_pieces_inside(result.layout, tol);
    if (result.valid.empty())
        result.valid = check_no_overlap(result.layout, tol);
    if (result.valid.empty())
        result.valid = check_piece_counts(result.layout, result.placed, part_areas, k_area_tol);
    return true;
}

#else

bool nest_bench_available()
{
    return false;
}

bool run_nest_bench(const t_nest_instance&, const t_nest_bench_settings&, t_nest_bench_result& result)
{
    result = t_nest_bench_result();
    return false;
}

#endif
