/*
 * Runs the nesting engine on one instance and checks the layout it gives. run_nest_bench loads one
 * part record per copy and the sheets, hooks read_results to the finish slot and starts the
 * engine; the slot copies the layout into the result, which is checked after Optimize returns.
 * Loader, part areas and orientation check share one numbering: the parts in order, each repeated
 * for its copies. Builds without ZARN_BENCH_HAVE_NESTING get stubs that report the component as
 * unavailable.
 */
#include "bench/zarn/nest_bench_run.h"

#ifdef ZARN_BENCH_HAVE_NESTING

#include "nesting/true_shape_optimizer.h"
#include "tests/support/nesting/outline_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// Tolerance of the checks, relative: positions within 1e-5 of the sheet's
// short side.
const double k_position_tol = 1e-5;

// Borrowed pointers: context and optimizer are locals of run_nest_bench, so the slot must not fire
// after that function returns.
struct t_nest_bench_context
{
    TTrueShapeOptimizer* optimizer;
    const t_nest_instance* instance;
    t_nest_bench_result* result;
};

// Reads every sheet and piece; runs inside the finish slot, the only place
// where the results exist.
void read_results(void* data)
{
    t_nest_bench_context& context = *static_cast<t_nest_bench_context*>(data);
    TTrueShapeOptimizer& optimizer = *context.optimizer;
    t_nest_bench_result& result = *context.result;
    // The mark by which run_nest_bench tells a run that reached the slot from one that did not.
    result.finished = true;
    optimizer.get_NumberOfSheets(result.sheets);
    optimizer.get_NumberOfPlacedParts(result.placed);
    result.layout = ReadLayout(optimizer);
    for (const TCheckSheet& sheet : result.layout.sheets)
    {
        for (const TCheckPiece& piece : sheet.pieces)
        {
            // used_length is the largest x over all sheets, not a sum per sheet, and the area
            // below counts the outline without subtracting holes.
            for (const t_point& p : piece.outline)
                result.used_length = std::max(result.used_length, p.x);
            result.placed_area += std::fabs(polyline_area(piece.outline));
        }
    }
}

// Whether outline is the part's outline turned by one of its allowed angles
// and moved, unmirrored: the same number of vertices, each within tol of the
// turned vertex, starting anywhere and running either way along the outline
// (the engine may start and orient it otherwise).
bool in_allowed_orientation(const t_ring& outline, const t_bench_part& part, double tol)
{
    const size_t n = part.outline.size();
    if (outline.size() != n || n == 0)
        return false;
    // A part without angles allows no orientation, so its pieces fail the check.
    for (const double angle : part.angles)
    {
        const double a = angle * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        // Turns counter-clockwise about the origin: at 90 degrees the vertex (2, 1) becomes (-1,
        // 2).
        std::vector<t_point> turned(n);
        for (size_t k = 0; k < n; ++k)
            turned[k] = t_point(c * part.outline[k].x - s * part.outline[k].y,
                                s * part.outline[k].x + c * part.outline[k].y);
        // Which part vertex the engine's first one matches is unknown, so each start is tried in
        // both directions, up to 2 * n * n comparisons per angle.
        for (size_t start = 0; start < n; ++start)
        {
            for (const int step : {1, -1})
            {
                // The move is taken from the first pair of vertices, so that pair matches by
                // construction and the others must agree with the same shift.
                const double dx = outline[0].x - turned[start].x;
                const double dy = outline[0].y - turned[start].y;
                bool all = true;
                for (size_t k = 0; k < n && all; ++k)
                {
                    // Adding n before subtracting keeps the unsigned index from wrapping below
                    // zero. With n = 4, start = 1 and step -1 the indices run 1, 0, 3, 2. Walking
                    // backwards changes only the vertex order, so a mirrored piece still does not
                    // match unless the part is symmetric.
                    const size_t t = step > 0 ? (start + k) % n : (start + n - k % n) % n;
                    all = std::fabs(outline[k].x - turned[t].x - dx) <= tol &&
                          std::fabs(outline[k].y - turned[t].y - dy) <= tol;
                }
                if (all)
                    return true;
            }
        }
    }
    return false;
}

// The first piece, if any, that does not lie in one of its part's allowed
// orientations; empty when all do.
std::string check_orientations(const t_nest_bench_result& result, const t_nest_instance& instance, double tol)
{
    // Rebuilds the numbering used when loading: with copies 2 and 3, indices 0 and 1 point to the
    // first part and 2 to 4 to the second. The pointers refer into instance.parts.
    std::vector<const t_bench_part*> part_of_copy;
    for (const t_bench_part& part : instance.parts)
        for (int32_t copy = 0; copy < part.copies; ++copy)
            part_of_copy.push_back(&part);
    for (const TCheckSheet& sheet : result.layout.sheets)
    {
        for (const TCheckPiece& piece : sheet.pieces)
        {
            // The range test must come before the lookup below, which uses the index unchecked.
            if (piece.part < 0 || static_cast<size_t>(piece.part) >= part_of_copy.size())
                return "a piece names no part";
            if (!in_allowed_orientation(piece.outline, *part_of_copy[piece.part], tol))
                return "part " + std::to_string(piece.part) + " lies in an orientation it does not allow";
        }
    }
    return std::string();
}

} // namespace

bool nest_bench_available()
{
    return true;
}

bool run_nest_bench(const t_nest_instance& instance, const t_nest_bench_settings& settings,
                    t_nest_bench_result& result)
{
    // Clears what an earlier run left in the result; an empty valid is what lets the checks below
    // run.
    result = t_nest_bench_result();
    TTrueShapeOptimizer optimizer;
    const double across = instance.is_strip() ? instance.strip_height : instance.sheet_width;
    optimizer.set_OptimizationLevel(settings.level);
    optimizer.set_RandomSeed(settings.seed);
    // The raster step: a strip 50 high with 100 rows gives 0.5. A row count below 1 is taken as 1,
    // which avoids dividing by zero.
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
            // Pushed once per copy, so position and part index stay equal for CheckLayout.
            part_areas.push_back(std::fabs(polyline_area(part.outline)));
        }
    optimizer.set_NumberOfStocks(instance.sheet_count);
    // Counter-clockwise from the origin. Strips use these two sizes as well, so sheet_length and
    // sheet_width must be set for them too.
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
    // Must be set before Optimize, since the results can be read only from inside the slot.
    optimizer.finish_slot.Set(read_results, &context);
    optimizer.Optimize(nullptr, nullptr);

    // A 1000 by 200 sheet gives a tolerance of 0.002.
    const double tol = k_position_tol * std::min(instance.sheet_length, instance.sheet_width);
    if (!result.finished)
        result.valid = "the run did not finish";
    if (result.valid.empty())
    {
        // Piece areas against the instance's own outlines, not the engine's.
        result.layout.part_area = part_areas;
        // valid holds a single message, so orientations are examined only when this check finds
        // nothing.
        const std::vector<std::string> failures = CheckLayout(result.layout, 0.0, tol);
        if (!failures.empty())
            result.valid = failures.front();
        else
            result.valid = check_orientations(result, instance, tol);
    }
    // True says that the component was driven, not that the layout passed; that is in
    // result.valid.
    return true;
}

#else

bool nest_bench_available()
{
    return false;
}

bool run_nest_bench(const t_nest_instance&, const t_nest_bench_settings&, t_nest_bench_result& result)
{
    // The reset leaves valid empty, the same as a passed check, so callers must go by the return
    // value.
    result = t_nest_bench_result();
    return false;
}

#endif
