// The used extent of a layout is measured in the engine's frame, whatever the
// starting corner and direction: a turned strip job behaves like the same job
// entered turned, and no kept layout is longer than one it beat.
#include "nesting_problems.h"

#include "geometry/polygon.h"
#include "nesting/sheet_solution.h"
#include "nesting/starting_corner.h"
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Sizes off the raster rows (resolution 0.5), so that no edge lies on a cell
// boundary where rounding noise of a turn could move it.
const double k_resolution = 0.5;
const double k_strip_length = 120.0;
const double k_strip_width = 30.0;

struct TStripPart
{
    bool l_shape;
    double w;
    double h;
    int32_t copies;
};

// Long thin parts: the strip's length depends much on which way they lie.
std::vector<TStripPart> StripParts()
{
    return {{false, 27.3, 4.1, 7}, {false, 8.2, 2.3, 9}, {true, 12.4, 10.2, 4}};
}

t_polygon Outline(const TStripPart& part)
{
    std::vector<t_vertex> v;
    if (part.l_shape)
        v = {{0, 0, 0},
             {part.w, 0, 0},
             {part.w, part.h / 3, 0},
             {part.w / 3, part.h / 3, 0},
             {part.w / 3, part.h, 0},
             {0, part.h, 0}};
    else
        v = {{0, 0, 0}, {part.w, 0, 0}, {part.w, part.h, 0}, {0, part.h, 0}};
    t_polygon polygon(static_cast<int32_t>(v.size()));
    for (size_t i = 0; i < v.size(); i++)
        polygon.vertices[i] = v[i];
    return polygon;
}

// The strip job: the parts (quarter-turn steps, no mirror) on one strip of
// k_strip_length along x; with turned set, every outline and the strip are
// turned by the engine's own transform of corner 3 and direction 1 (+90
// degrees) before they are entered.
void DefineStripJob(TTrueShapeOptimizer& o, bool turned)
{
    int32_t count = 0;
    for (const TStripPart& part : StripParts())
        count += part.copies;
    o.set_NumberOfParts(count);
    int32_t index = 0;
    for (const TStripPart& part : StripParts())
    {
        t_polygon outline = Outline(part);
        if (turned)
            TurnToStartingCorner(outline, 3, 1);
        for (int32_t copy = 0; copy < part.copies; copy++, index++)
        {
            o.SetPart(index, 0, outline.count, 0, 0, 0, 1000 + index, 0, 0, 0, 90.0, 0, 0);
            for (int32_t k = 0; k < outline.count; k++)
                o.SetPartVertex(index, k, 0, outline.vertices[k].x, outline.vertices[k].y);
        }
    }
    t_polygon strip = Outline({false, k_strip_length, k_strip_width, 1});
    if (turned)
        TurnToStartingCorner(strip, 3, 1);
    o.set_NumberOfStocks(1);
    o.SetStock(0, 0, strip.count, 0, 0, 2000, 0, 0, 0, 0);
    for (int32_t k = 0; k < strip.count; k++)
        o.SetStockVertex(0, k, 0, strip.vertices[k].x, strip.vertices[k].y);
}

// Largest coordinate along the strip (x, or y for the turned job) of any
// placed outline: the used length, the strip starting at 0 either way.
double UsedLength(const TCheckLayout& layout, bool along_y)
{
    double length = 0.0;
    for (const TCheckSheet& sheet : layout.sheets)
        for (const TCheckPiece& piece : sheet.pieces)
            for (const t_point& p : piece.outline)
                length = std::max(length, along_y ? p.y : p.x);
    return length;
}

TEST(LayoutExtent, QuarterTurnedStripUsesTheLengthOfTheJobEnteredTurned)
{
    struct TCase
    {
        int32_t level;
        const char* reason;
    };
    const std::vector<TCase> cases = {
        {1, "one member: only the generations' comparisons"},
        {3, "a few strategies compared by their extents"},
        {10, "both scans and many strategies: the longer strip must lose"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TTrueShapeOptimizer quarter;
        quarter.set_OptimizationLevel(c.level);
        quarter.set_Resolution(k_resolution);
        quarter.set_OptimizationStartingCorner(3);
        quarter.set_OptimizationStartingDirection(1);
        DefineStripJob(quarter, false);
        TRunObserver quarter_run;
        RunObserved(quarter, quarter_run);

        TTrueShapeOptimizer entered;
        entered.set_OptimizationLevel(c.level);
        entered.set_Resolution(k_resolution);
        entered.set_OptimizationStartingCorner(0);
        entered.set_OptimizationStartingDirection(0);
        DefineStripJob(entered, true);
        TRunObserver entered_run;
        RunObserved(entered, entered_run);

        ASSERT_EQ(1u, quarter_run.layout.sheets.size());
        ASSERT_EQ(1u, entered_run.layout.sheets.size());
        EXPECT_EQ(quarter_run.layout.sheets[0].pieces.size(), entered_run.layout.sheets[0].pieces.size());
        EXPECT_NEAR(UsedLength(entered_run.layout, true), UsedLength(quarter_run.layout, false), 1e-6);
    }
}

// Sees every comparison of a run and checks, with the extents worked out from
// the placed pieces and the parts' grown outlines, that the layout kept is
// never longer than the other one at the same placed area.
struct TComparisonWatch
{
    const TTrueShapeOptimizer* optimizer = nullptr;
    int32_t equal_area_comparisons = 0;
    std::vector<std::string> failures;
};

// Top of the used extent in the engine's frame: every piece's y plus the
// height of its part's grown outline in the piece's rotation.
double FrameTop(const TSheetSolution& s, const TNestPartList& parts)
{
    double top = 0.0;
    for (int32_t k = 0; k < s.placed; k++)
    {
        const TNestPlacedPiece& piece = s.pieces[k];
        const TNestPart& part = parts.parts[piece.index];
        top = std::max(top, piece.position.y + part.offset_polygons[piece.rotation_index].box.W);
    }
    return top;
}

void WatchComparison(const TSheetSolution& a, const TSheetSolution& b, bool better, void* context)
{
    TComparisonWatch& watch = *static_cast<TComparisonWatch*>(context);
    const TNestingEngine& engine = watch.optimizer->engine;
    const double tol = engine.parameters.precision;
    if (a.placed < 1 || b.placed < 1 || std::fabs(a.placed_area - b.placed_area) > tol)
        return;
    watch.equal_area_comparisons++;
    const double kept = FrameTop(better ? a : b, engine.parts);
    const double other = FrameTop(better ? b : a, engine.parts);
    if (kept > other + tol)
    {
        std::ostringstream text;
        text << "kept a layout reaching " << kept << " over one reaching " << other;
        watch.failures.push_back(text.str());
    }
}

TEST(LayoutExtent, KeptLayoutIsNeverLongerThanOneItBeatAtEqualArea)
{
    struct TCase
    {
        int32_t corner;
        int32_t direction;
        int32_t level;
        const char* reason;
    };
    const std::vector<TCase> cases = {
        {0, 0, 10, "unturned frame"},
        {3, 1, 10, "pure quarter turn"},
        {0, 1, 13, "quarter turn with a mirror"},
        {2, 1, 26, "the largest level that compares every member one by one"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TTrueShapeOptimizer o;
        o.set_OptimizationLevel(c.level);
        o.set_Resolution(k_resolution);
        o.set_OptimizationStartingCorner(c.corner);
        o.set_OptimizationStartingDirection(c.direction);
        DefineStripJob(o, false);
        TComparisonWatch watch;
        watch.optimizer = &o;
        SetSolutionComparisonObserver(&WatchComparison, &watch);
        TRunObserver run;
        RunObserved(o, run);
        SetSolutionComparisonObserver(nullptr, nullptr);

        EXPECT_GT(watch.equal_area_comparisons, 0);
        EXPECT_TRUE(watch.failures.empty())
            << watch.failures.size()
            << " comparisons, first: " << (watch.failures.empty() ? "" : watch.failures.front());
    }
}

} // namespace
