// Input that a damaged file, a DXF import or a typed value can bring, given
// through the component's public setters: the run must end, never abort, and
// whatever it reports as placed must be a valid layout.
#include "tests/support/nesting/layout_checks.h"
#include "tests/support/nesting/outline_checks.h"
#include "nesting_problems.h"

#include "nesting/input_limits.h"
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

const double k_check_tol = 0.02;
const double k_nan = std::numeric_limits<double>::quiet_NaN();
const double k_inf = std::numeric_limits<double>::infinity();
const int32_t k_int_max = std::numeric_limits<int32_t>::max();

// Five 10 x 10 squares on one 60 x 40 sheet: the good part of every problem.
const std::vector<TTestPart> k_squares = {{TTestPart::rectangle, 10, 10, 0, 0, 5}};
const std::vector<TTestStock> k_sheet = {{false, 60, 40}};

void DefineSquareVertices(TTrueShapeOptimizer& o, int32_t part, double x, double y, double side)
{
    o.SetPartVertex(part, 0, 0, x, y);
    o.SetPartVertex(part, 1, 0, x + side, y);
    o.SetPartVertex(part, 2, 0, x + side, y + side);
    o.SetPartVertex(part, 3, 0, x, y + side);
}

void DefineSquare(TTrueShapeOptimizer& o, int32_t part, double x, double y, double side)
{
    o.SetPart(part, 0, 4, 0, 0, 0, 100 + part, 0, 0, 0, 0, 0, 0);
    o.SetPartVertex(part, 0, 0, x, y);
    o.SetPartVertex(part, 1, 0, x + side, y);
    o.SetPartVertex(part, 2, 0, x + side, y + side);
    o.SetPartVertex(part, 3, 0, x, y + side);
}

// Five good squares (parts 0-4) and one more part (5) that the case defines.
void DefineSquaresAndOneMore(TTrueShapeOptimizer& o, const std::function<void(TTrueShapeOptimizer&)>& more)
{
    DefineProblem(o, k_squares, k_sheet);
    // DefineProblem sized the table for five: grow it by redefining all six.
    o.set_NumberOfParts(6);
    for (int32_t i = 0; i < 5; i++)
        DefineSquare(o, i, 0, 0, 10);
    more(o);
}

// Five 10 x 10 squares on a 60 x 40 sheet whose lowest corner lies at
// (corner, corner).
void DefineSquaresOnASheetAt(TTrueShapeOptimizer& o, double corner)
{
    DefineProblem(o, k_squares, k_sheet);
    o.SetStock(0, 0, 4, 0, 0, 2000, 0, 0, 0, 0);
    o.SetStockVertex(0, 0, 0, corner, corner);
    o.SetStockVertex(0, 1, 0, corner + 60, corner);
    o.SetStockVertex(0, 2, 0, corner + 60, corner + 40);
    o.SetStockVertex(0, 3, 0, corner, corner + 40);
}

// One hole of a part: a circle (kind 1, centre and radius) or a polygon of
// the given corners.
struct THoleGiven
{
    int32_t kind;
    double x, y, r;
    std::vector<t_point> corners;
};

// Five good squares and a 10 x 10 square with the given holes, each allowed
// to take parts.
std::function<void(TTrueShapeOptimizer&)> SquareWithHoles(const std::vector<THoleGiven>& holes)
{
    return [holes](TTrueShapeOptimizer& o)
    {
        DefineSquaresAndOneMore(
            o,
            [holes](TTrueShapeOptimizer& p)
            {
                p.SetPart(5, 0, 4, static_cast<int32_t>(holes.size()), 0, 0, 105, 0, 0, 0, 0, 0, 0);
                DefineSquareVertices(p, 5, 0, 0, 10);
                for (int32_t h = 0; h < static_cast<int32_t>(holes.size()); h++)
                {
                    const THoleGiven& hole = holes[h];
                    p.SetPartHole(5, h, hole.kind, static_cast<int32_t>(hole.corners.size()), 1, h, hole.x,
                                  hole.y, hole.r);
                    for (int32_t v = 0; v < static_cast<int32_t>(hole.corners.size()); v++)
                        p.SetPartHoleVertex(5, h, v, 0, hole.corners[v].x, hole.corners[v].y);
                }
            });
    };
}

// Five good squares and a round part of radius 6 with a round hole of
// hole_radius about its centre, at the given precision (0: the default).
std::function<void(TTrueShapeOptimizer&)> RoundPartWithRoundHole(double precision, double hole_radius)
{
    return [precision, hole_radius](TTrueShapeOptimizer& o)
    {
        if (precision > 0.0)
            o.set_Precision(precision);
        DefineSquaresAndOneMore(o,
                                [hole_radius](TTrueShapeOptimizer& p)
                                {
                                    p.SetPart(5, 1, 0, 1, 0, 0, 105, 8, 8, 6, 0, 0, 0);
                                    p.SetPartHole(5, 0, 1, 0, 0, 0, 8, 8, hole_radius);
                                });
    };
}

// Five good squares and part 5 with straight edges through the given
// vertices.
std::function<void(TTrueShapeOptimizer&)> SquaresAndOutline(const std::vector<t_point>& outline)
{
    return [outline](TTrueShapeOptimizer& o)
    {
        DefineSquaresAndOneMore(o,
                                [&outline](TTrueShapeOptimizer& p)
                                {
                                    const int32_t count = static_cast<int32_t>(outline.size());
                                    p.SetPart(5, 0, count, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                    for (int32_t v = 0; v < count; v++)
                                        p.SetPartVertex(5, v, 0, outline[v].x, outline[v].y);
                                });
    };
}

// The 10 x 10 square traced twice: an outline that holds its area twice.
const std::vector<t_point> k_square_twice = {{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                             {0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Five good squares and part 5, the square traced twice with its top side
// bulging (the arc of DefineBulgingSquare) both times; with split_arc the
// second time the arc is cut in two at a third of its sweep, so that its
// chords are cut at other angles than the first time's.
std::function<void(TTrueShapeOptimizer&)> SquaresAndBulgingSquareTwice(bool split_arc)
{
    return [split_arc](TTrueShapeOptimizer& o)
    {
        DefineSquaresAndOneMore(o,
                                [split_arc](TTrueShapeOptimizer& p)
                                {
                                    const t_point centre(5, -5);
                                    std::vector<t_point> outline(k_square_twice);
                                    std::vector<int32_t> arcs = {2, 6};
                                    if (split_arc)
                                    {
                                        const double start = std::atan2(15.0, 5.0);
                                        const double third = start + (std::atan2(15.0, -5.0) - start) / 3;
                                        const double radius = std::hypot(5.0, 15.0);
                                        outline.insert(outline.begin() + 7,
                                                       t_point(centre.x + radius * std::cos(third),
                                                               centre.y + radius * std::sin(third)));
                                        arcs.push_back(7);
                                    }
                                    const int32_t count = static_cast<int32_t>(outline.size());
                                    p.SetPart(5, 0, count, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                    for (int32_t v = 0; v < count; v++)
                                        p.SetPartVertex(5, v, 0, outline[v].x, outline[v].y);
                                    for (int32_t v : arcs)
                                        p.SetPartArc(5, v, 0, 0, centre.x, centre.y);
                                });
    };
}

// Defines a part (turned by step) or a stock with the given edges, a vertex
// each and an arc about (cx, cy) where the edge says so, and with one hole of
// such edges when hole is not empty (a part's hole may take other parts).
void DefinePartEdges(TTrueShapeOptimizer& o, int32_t part, const std::vector<t_outline_edge>& edges,
                     double step = 0.0, const std::vector<t_outline_edge>& hole = {})
{
    o.SetPart(part, 0, static_cast<int32_t>(edges.size()), hole.empty() ? 0 : 1, 0, 0, 100 + part, 0, 0, 0,
              step, 0, 0);
    for (int32_t v = 0; v < static_cast<int32_t>(edges.size()); v++)
    {
        o.SetPartVertex(part, v, 0, edges[v].x, edges[v].y);
        if (edges[v].arc)
            o.SetPartArc(part, v, edges[v].direction, 0, edges[v].cx, edges[v].cy);
    }
    if (hole.empty())
        return;
    o.SetPartHole(part, 0, 0, static_cast<int32_t>(hole.size()), 1, 0, 0, 0, 0);
    for (int32_t v = 0; v < static_cast<int32_t>(hole.size()); v++)
    {
        o.SetPartHoleVertex(part, 0, v, 0, hole[v].x, hole[v].y);
        if (hole[v].arc)
            o.SetPartHoleArc(part, 0, v, hole[v].direction, 0, hole[v].cx, hole[v].cy);
    }
}

void DefineStockEdges(TTrueShapeOptimizer& o, int32_t stock, const std::vector<t_outline_edge>& edges,
                      const std::vector<t_outline_edge>& hole = {})
{
    o.SetStock(stock, 0, static_cast<int32_t>(edges.size()), hole.empty() ? 0 : 1, 0, 2000 + stock, 0, 0, 0,
               0);
    for (int32_t v = 0; v < static_cast<int32_t>(edges.size()); v++)
    {
        o.SetStockVertex(stock, v, 0, edges[v].x, edges[v].y);
        if (edges[v].arc)
            o.SetStockArc(stock, v, edges[v].direction, 0, edges[v].cx, edges[v].cy);
    }
    if (hole.empty())
        return;
    o.SetStockHole(stock, 0, 0, static_cast<int32_t>(hole.size()), 0, 0, 0, 0, 0);
    for (int32_t v = 0; v < static_cast<int32_t>(hole.size()); v++)
    {
        o.SetStockHoleVertex(stock, 0, v, 0, hole[v].x, hole[v].y);
        if (hole[v].arc)
            o.SetStockHoleArc(stock, 0, v, hole[v].direction, 0, hole[v].cx, hole[v].cy);
    }
}

// The edges moved by (dx, dy).
std::vector<t_outline_edge> Moved(std::vector<t_outline_edge> edges, double dx, double dy)
{
    for (t_outline_edge& e : edges)
    {
        e.x += dx;
        e.y += dy;
        e.cx += dx;
        e.cy += dy;
    }
    return edges;
}

// The same outline with its first arc cut in two at the middle of its sweep:
// one vertex more, the same edges.
std::vector<t_outline_edge> WithFirstArcCut(const std::vector<t_outline_edge>& edges)
{
    const double turn = 2.0 * 3.141592653589793;
    std::vector<t_outline_edge> cut(edges);
    for (size_t i = 0; i < edges.size(); i++)
    {
        const t_outline_edge& e = edges[i];
        if (!e.arc)
            continue;
        const t_outline_edge& next = edges[(i + 1) % edges.size()];
        const double from = std::atan2(e.y - e.cy, e.x - e.cx);
        const double to = std::atan2(next.y - e.cy, next.x - e.cx);
        double sweep = std::fmod((e.direction ? from - to : to - from) + 2.0 * turn, turn);
        if (sweep <= 0.0)
            sweep += turn;
        const double middle = from + (e.direction ? -sweep : sweep) / 2.0;
        const double r = std::hypot(e.x - e.cx, e.y - e.cy);
        t_outline_edge half = e;
        half.x = e.cx + r * std::cos(middle);
        half.y = e.cy + r * std::sin(middle);
        cut.insert(cut.begin() + static_cast<std::ptrdiff_t>(i) + 1, half);
        break;
    }
    return cut;
}

// Outlines of two vertices. A half-moon: from (0, 0) along the lower half of
// the circle of radius 10 about (10, 0) to (20, 0), back along the chord.
const std::vector<t_outline_edge> k_half_moon = {{0, 0, true, 0, 10, 0}, {20, 0, false, 0, 0, 0}};
// The same given clockwise: along the chord, then the arc back below it.
const std::vector<t_outline_edge> k_half_moon_clockwise = {{0, 0, false, 0, 0, 0}, {20, 0, true, 1, 10, 0}};
// A D: 270 degrees of the circle of radius 10 about the origin, from 225 to
// 135 degrees, closed by the upright chord.
const double k_d_end = 10.0 / std::sqrt(2.0);
const std::vector<t_outline_edge> k_d = {{-k_d_end, -k_d_end, true, 0, 0, 0},
                                         {-k_d_end, k_d_end, false, 0, 0, 0}};
// A D whose arc starts at the top of its circle: 270 degrees from (0, 10) round
// the left and the bottom to (10, 0), a disc with its upper right quarter cut off.
const std::vector<t_outline_edge> k_d_from_the_top = {{0, 10, true, 0, 0, 0}, {10, 0, false, 0, 0, 0}};
// A lens: two quarter circles of radius 14.1 from (0, 0) to (20, 0), bulging
// below and above; and the same given clockwise.
const std::vector<t_outline_edge> k_lens = {{0, 0, true, 0, 10, 10}, {20, 0, true, 0, 10, -10}};
const std::vector<t_outline_edge> k_lens_clockwise = {{20, 0, true, 1, 10, 10}, {0, 0, true, 1, 10, -10}};
// A disc of two half circles.
const std::vector<t_outline_edge> k_two_halves = {{0, 0, true, 0, 10, 0}, {20, 0, true, 0, 10, 0}};
// Two discs of radius 10 about (-6, 0) and (6, 0) run together: two arcs of
// 254 degrees meeting at inward corners (0, 8) and (0, -8).
const std::vector<t_outline_edge> k_two_discs = {{0, 8, true, 0, -6, 0}, {0, -8, true, 0, 6, 0}};
// A 30 x 30 square.
const std::vector<t_outline_edge> k_square_30 = {
    {0, 0, false, 0, 0, 0}, {30, 0, false, 0, 0, 0}, {30, 30, false, 0, 0, 0}, {0, 30, false, 0, 0, 0}};

// Five good squares and part 5 with the given edges.
std::function<void(TTrueShapeOptimizer&)> SquaresAndEdges(const std::vector<t_outline_edge>& edges)
{
    return [edges](TTrueShapeOptimizer& o)
    { DefineSquaresAndOneMore(o, [&edges](TTrueShapeOptimizer& p) { DefinePartEdges(p, 5, edges); }); };
}

// The five good squares on a sheet with the given edges.
std::function<void(TTrueShapeOptimizer&)> SquaresOnSheetOfEdges(const std::vector<t_outline_edge>& edges)
{
    return [edges](TTrueShapeOptimizer& o)
    {
        DefineProblem(o, k_squares, k_sheet);
        DefineStockEdges(o, 0, edges);
    };
}

struct HostileCase
{
    const char* why;
    std::function<void(TTrueShapeOptimizer&)> define;
    int32_t min_placed;     // parts the run must still place
    int32_t max_placed;     // and at most
    double part_area = 0.0; // above 0: the area the run reports for part 5
};

TEST(NestingHostileInput, RunsEndWithValidLayouts)
{
    const std::vector<HostileCase> cases = {
        {"a nan vertex is refused; the part keeps a degenerate outline and stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 1, 0, 10, 0);
                                         p.SetPartVertex(5, 2, 0, k_nan, 10);
                                         p.SetPartVertex(5, 3, 0, 0, 10);
                                     });
         },
         5, 5},
        {"an infinite vertex is refused the same way",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 1, 0, 10, 0);
                                         p.SetPartVertex(5, 2, 0, 10, k_inf);
                                         p.SetPartVertex(5, 3, 0, 0, 10);
                                     });
         },
         5, 5},
        {"a nan cutter diameter is refused",
         [](TTrueShapeOptimizer& o)
         {
             o.set_CutterDiameter(k_nan);
             DefineProblem(o, k_squares, k_sheet);
         },
         5, 5},
        {"a negative cutter diameter is taken as no cutter",
         [](TTrueShapeOptimizer& o)
         {
             o.set_CutterDiameter(-3);
             DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 30}}, k_sheet);
         },
         20, 24},
        {"a resolution of 1e-9 would need a grid of 4e10 rows: nothing is placed, nothing allocated",
         [](TTrueShapeOptimizer& o)
         {
             o.set_Resolution(1e-9);
             DefineProblem(o, k_squares, k_sheet);
         },
         0, 0},
        {"coordinates of 1e12 in a part are refused at the setters: that part stays unplaced",
         [](TTrueShapeOptimizer& o) {
             DefineSquaresAndOneMore(o, [](TTrueShapeOptimizer& p) { DefineSquare(p, 5, 1e12, 1e12, 1e12); });
         },
         5, 5},
        {"a part 1e9 across, at the coordinates' bound: too many rows, that part stays unplaced",
         [](TTrueShapeOptimizer& o)
         { DefineSquaresAndOneMore(o, [](TTrueShapeOptimizer& p) { DefineSquare(p, 5, 0, 0, 1e9); }); },
         5, 5},
        {"a sheet 1e9 high, at the coordinates' bound: too many rows, the sheet is not used",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, k_squares, {{false, 60, 1e9}});
         },
         0, 0},
        {"a sheet 1e9 long would make the raster's x unit 10, coarser than a row: the squares "
         "fitted into one unit and were laid on top of each other; the sheet is not used",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, k_squares, {{false, 1e9, 40}});
         },
         0, 0},
        {"beside a sheet 1e9 long a 60 x 40 sheet takes the squares at its own scale",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, k_squares, {{false, 1e9, 40}, k_sheet[0]});
         },
         5, 5},
        {"a sheet 248 by -5.5e303 once took a circle the layout check could not rebuild: its far "
         "corners are refused at the setters and nothing is placed on what is left",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, {{TTestPart::circle, 3, 0, 0, 0, 1}}, {{false, 248, -5.5e303}});
         },
         0, 0},
        {"a 60 x 40 sheet whose corners lie at the coordinates' bound takes the squares",
         [](TTrueShapeOptimizer& o) { DefineSquaresOnASheetAt(o, -k_max_nest_coordinate); }, 5, 5},
        {"the same sheet just past the bound is refused: nothing is placed",
         [](TTrueShapeOptimizer& o)
         { DefineSquaresOnASheetAt(o, -std::nextafter(k_max_nest_coordinate, k_inf)); },
         0, 0},
        {"a sheet 30 times taller than the widest sheet is wide",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, k_squares, {{false, 100, 3000}});
         },
         5, 5},
        {"precision as large as the cutter diameter",
         [](TTrueShapeOptimizer& o)
         {
             o.set_Precision(0.5);
             o.set_CutterDiameter(0.5);
             DefineProblem(o,
                           {{TTestPart::rectangle, 10, 10, 90, 0, 8},
                            {TTestPart::l_shape, 12, 12, 90, 1, 4},
                            {TTestPart::circle, 4, 0, 0, 0, 4}},
                           k_sheet);
         },
         1, 16},
        {"a negative circle radius: that part stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o, [](TTrueShapeOptimizer& p)
                                     { p.SetPart(5, 1, 0, 0, 0, 0, 105, 10, 10, -5, 0, 0, 0); });
         },
         5, 5},
        {"a nan rotation step gives one rotation",
         [](TTrueShapeOptimizer& o) {
             DefineProblem(o, {{TTestPart::l_shape, 10, 10, k_nan, 0, 4}}, k_sheet);
         },
         4, 4},
        {"SetPart2 with INT32_MAX rotations gives one",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart2(5, 0, 4, 0, k_int_max, 0, 0, 105, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 1, 0, 8, 0);
                                         p.SetPartVertex(5, 2, 0, 8, 8);
                                         p.SetPartVertex(5, 3, 0, 0, 8);
                                     });
         },
         6, 6},
        {"SetPart with kind 2 is refused; the part has no outline and stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o, [](TTrueShapeOptimizer& p)
                                     { p.SetPart(5, 2, 4, 0, 0, 0, 105, 0, 0, 5, 0, 0, 0); });
         },
         5, 5},
        {"a part never defined stays unplaced",
         [](TTrueShapeOptimizer& o) { DefineSquaresAndOneMore(o, [](TTrueShapeOptimizer&) {}); }, 5, 5},
        {"INT32_MAX vertices or holes are refused",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, k_int_max, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPart(5, 0, 4, k_int_max, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                     });
         },
         5, 5},
        {"INT32_MAX parts are refused: the table is empty and the run has nothing to do",
         [](TTrueShapeOptimizer& o)
         {
             DefineProblem(o, k_squares, k_sheet);
             o.set_NumberOfParts(k_int_max);
         },
         0, 0},
        {"two vertices only: a zero-width spike stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 3, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 1, 0, 10, 0);
                                         p.SetPartVertex(5, 2, 0, 0, 0);
                                     });
         },
         5, 5},
        {"a self-crossing bow tie stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 1, 0, 10, 10);
                                         p.SetPartVertex(5, 2, 0, 10, 0);
                                         p.SetPartVertex(5, 3, 0, 0, 10);
                                     });
         },
         5, 5},
        // Two vertices hold area only through their arcs: a half-moon, a D
        // or a lens was left out of every run. Two vertices whose edges lie on
        // each other hold nothing and stay out, as does an arc from a point
        // round to the same point (a circle is given as a circle).
        {"a half-moon of two vertices, an arc over its chord, is placed with its area",
         SquaresAndEdges(k_half_moon), 6, 6, 50.0 * 3.141592653589793},
        {"a D of two vertices, 270 degrees of arc over its chord, is placed with its area",
         SquaresAndEdges(k_d), 6, 6, 75.0 * 3.141592653589793 + 50.0},
        {"a lens of two arcs sharing their ends is placed with its area", SquaresAndEdges(k_lens), 6, 6,
         200.0 * (3.141592653589793 / 2.0 - 1.0)},
        {"two vertices without an arc hold no area and stay unplaced",
         SquaresAndEdges({{0, 0, false, 0, 0, 0}, {20, 0, false, 0, 0, 0}}), 5, 5},
        {"an arc over its chord and the same arc back hold no area and stay unplaced",
         SquaresAndEdges({{0, 0, true, 0, 10, 0}, {20, 0, true, 1, 10, 0}}), 5, 5},
        {"an arc that lies on its chord within the precision holds no area and stays unplaced",
         SquaresAndEdges({{0, 0, true, 0, 10, 1e8}, {20, 0, false, 0, 0, 0}}), 5, 5},
        {"two vertices on one point, an arc from it round to it, stay unplaced",
         SquaresAndEdges({{0, 0, true, 0, 0, 10}, {0, 0, false, 0, 0, 0}}), 5, 5},
        {"two vertices on one point, joined by two arcs, stay unplaced",
         SquaresAndEdges({{0, 0, true, 0, 0, 10}, {0, 0, true, 0, 0, -10}}), 5, 5},
        {"a half-disc sheet of two vertices takes the squares",
         SquaresOnSheetOfEdges({{0, 0, false, 0, 0, 0}, {80, 0, true, 0, 40, 0}}), 5, 5},
        {"a sheet of two vertices without an arc is not used",
         SquaresOnSheetOfEdges({{0, 0, false, 0, 0, 0}, {80, 0, false, 0, 0, 0}}), 0, 0},
        // An outline that goes round twice crosses nothing, and the engine
        // reads it even-odd as holding no material: every copy was laid on
        // one spot, and other parts on top of them.
        {"a square traced twice stays unplaced", SquaresAndOutline(k_square_twice), 5, 5},
        {"a square traced twice, the second time along its bottom side in two halves, stays unplaced",
         SquaresAndOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}),
         5, 5},
        {"a square traced twice, the second time 1e-7 off, within the precision, stays unplaced",
         SquaresAndOutline({{0, 0},
                            {10, 0},
                            {10, 10},
                            {0, 10},
                            {1e-7, 1e-7},
                            {10 + 1e-7, 1e-7},
                            {10 + 1e-7, 10 + 1e-7},
                            {1e-7, 10 + 1e-7}}),
         5, 5},
        {"an L traced twice stays unplaced",
         SquaresAndOutline({{0, 0},
                            {20, 0},
                            {20, 10},
                            {10, 10},
                            {10, 20},
                            {0, 20},
                            {0, 0},
                            {20, 0},
                            {20, 10},
                            {10, 10},
                            {10, 20},
                            {0, 20}}),
         5, 5},
        {"a square with a bulging side traced twice stays unplaced", SquaresAndBulgingSquareTwice(false), 5,
         5},
        {"the same with the second bulge cut in two arcs stays unplaced", SquaresAndBulgingSquareTwice(true),
         5, 5},
        {"a 30 x 30 keyhole, a slit walked in from its bottom side to a 10 x 10 hole, round it and back "
         "out (the slit's sides run opposite ways), is placed with its hole",
         SquaresAndOutline({{0, 0},
                            {15, 0},
                            {15, 10},
                            {10, 10},
                            {10, 20},
                            {20, 20},
                            {20, 10},
                            {15, 10},
                            {15, 0},
                            {30, 0},
                            {30, 30},
                            {0, 30}}),
         6, 6, 800.0},
        {"a U whose two upper sides lie on one line and run the same way, apart, is placed",
         SquaresAndOutline({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), 6,
         6, 500.0},
        {"a square with the middle of its bottom side given twice is placed: the halves only touch",
         SquaresAndOutline({{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), 6, 6, 100.0},
        {"a square traced once round and once back holds nothing and stays unplaced",
         SquaresAndOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 10}, {10, 10}, {10, 0}}), 5, 5},
        {"a round part whose round hole is larger than itself stays unplaced",
         RoundPartWithRoundHole(0.0, 6.05), 5, 5},
        {"at a precision of 0.5 the same hole passes the outline test but leaves no material: unplaced",
         RoundPartWithRoundHole(0.5, 6.05), 5, 5},
        {"at a precision of 0.5 a round hole just narrower than its part is kept: all six are placed",
         RoundPartWithRoundHole(0.5, 5.9), 6, 6},
        {"a square hole reaching out of its part: that part stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 1, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         DefineSquareVertices(p, 5, 0, 0, 10);
                                         p.SetPartHole(5, 0, 0, 4, 0, 0, 0, 0, 0);
                                         p.SetPartHoleVertex(5, 0, 0, 0, 6, 2);
                                         p.SetPartHoleVertex(5, 0, 1, 0, 14, 2);
                                         p.SetPartHoleVertex(5, 0, 2, 0, 14, 6);
                                         p.SetPartHoleVertex(5, 0, 3, 0, 6, 6);
                                     });
         },
         5, 5},
        {"two overlapping holes: that part stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 2, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         DefineSquareVertices(p, 5, 0, 0, 10);
                                         p.SetPartHole(5, 0, 1, 0, 0, 0, 4, 5, 2);
                                         p.SetPartHole(5, 1, 1, 0, 0, 0, 6, 5, 2);
                                     });
         },
         5, 5},
        // A part drawn with a piece inside its cut-out: every outline but the
        // largest came in as a hole, so the piece is a hole inside a hole,
        // material again. Its area counts in.
        {"a disc inside a square cut-out (a hole in a hole) is cut as drawn: all six are placed, with the "
         "disc's area",
         SquareWithHoles({{1, 5, 5, 1.5, {}}, {0, 0, 0, 0, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}}), 6, 6,
         100.0 - 36.0 + 1.5 * 1.5 * 3.141592653589793},
        {"a square island inside a round cut-out, holding a round hole of its own, is cut as drawn",
         SquareWithHoles(
             {{1, 5, 5, 4, {}}, {0, 0, 0, 0, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}}, {1, 5, 5, 1, {}}}),
         6, 6, 100.0 - 16.0 * 3.141592653589793 + 16.0 - 3.141592653589793},
        {"two discs side by side inside one cut-out, touching, are cut as drawn",
         SquareWithHoles(
             {{0, 0, 0, 0, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}}, {1, 3, 5, 2, {}}, {1, 7, 5, 2, {}}}),
         6, 6, 100.0 - 64.0 + 8.0 * 3.141592653589793},
        {"a disc reaching out of the cut-out it stands in: that part stays unplaced",
         SquareWithHoles({{0, 0, 0, 0, {{2, 2}, {6, 2}, {6, 8}, {2, 8}}}, {1, 6, 5, 1.5, {}}}), 5, 5},
        {"two discs overlapping inside one cut-out: that part stays unplaced",
         SquareWithHoles(
             {{0, 0, 0, 0, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}}, {1, 4, 5, 2, {}}, {1, 6, 5, 2, {}}}),
         5, 5},
        {"a hole that touches its part's edge from inside is kept: all six are placed",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         p.SetPart(5, 0, 4, 2, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         DefineSquareVertices(p, 5, 0, 0, 10);
                                         p.SetPartHole(5, 0, 0, 4, 0, 0, 0, 0, 0);
                                         p.SetPartHoleVertex(5, 0, 0, 0, 0, 2);
                                         p.SetPartHoleVertex(5, 0, 1, 0, 4, 2);
                                         p.SetPartHoleVertex(5, 0, 2, 0, 4, 6);
                                         p.SetPartHoleVertex(5, 0, 3, 0, 0, 6);
                                         p.SetPartHole(5, 1, 1, 0, 0, 0, 7, 5, 2);
                                     });
         },
         6, 6},
        {"an arc whose end lies off its circle stays unplaced",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         DefineSquare(p, 5, 0, 0, 10);
                                         p.SetPartArc(5, 1, 0, 0, 10, 2);
                                     });
         },
         5, 5},
        {"an arc whose end lies off its circle by what rounding allows, where the end's angle is "
         "least certain (the circle's left side): the part is placed with the area of its outline",
         [](TTrueShapeOptimizer& o)
         {
             DefineSquaresAndOneMore(o,
                                     [](TTrueShapeOptimizer& p)
                                     {
                                         // A quarter circle of radius 20 about (20, 0) from
                                         // (20, 20) to (0, 0.15), 0.0006 off the circle, a
                                         // short edge down, a repeated vertex and the chord.
                                         p.SetPart(5, 0, 4, 0, 0, 0, 105, 0, 0, 0, 0, 0, 0);
                                         p.SetPartVertex(5, 0, 0, 20, 20);
                                         p.SetPartArc(5, 0, 0, 0, 20, 0);
                                         p.SetPartVertex(5, 1, 0, 0, 0.15);
                                         p.SetPartVertex(5, 2, 0, 0, 0);
                                         p.SetPartVertex(5, 3, 0, 0, 0);
                                     });
         },
         6, 6},
    };
    for (const HostileCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        c.define(o);
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_TRUE(o.IsIdle());
        EXPECT_GE(run.layout.placed_parts, c.min_placed);
        EXPECT_LE(run.layout.placed_parts, c.max_placed);
        if (c.part_area > 0.0)
        {
            ASSERT_EQ(6u, run.layout.part_area.size());
            EXPECT_NEAR(c.part_area, run.layout.part_area[5], 1e-6);
        }
        const std::vector<std::string> failures = CheckLayout(run.layout, 0.0, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

// An outline of two vertices whose arcs hold area (a half-moon, a D, a lens)
// was left out of every run, while the same outline with its arc cut in two
// was nested. Many copies of each, turned, in mirrored frames, with a cutter,
// as holes, and as sheets, now nest as their twins with one vertex more: as
// many pieces placed, as much area, and valid layouts.
TEST(NestingHostileInput, TwoVertexOutlinesNestAsTheirThreeVertexTwins)
{
    struct Case
    {
        const char* why;
        std::vector<t_outline_edge> part; // empty: 10 x 10 squares
        std::vector<t_outline_edge> part_hole;
        std::vector<t_outline_edge> sheet; // empty: 60 x 40
        std::vector<t_outline_edge> sheet_hole;
        int32_t quantity;
        double step;
        double cutter;
        int32_t corner; // 1 and 3 (direction 0) mirror the frame
    };
    const std::vector<t_outline_edge> none;
    const std::vector<t_outline_edge> half_disc = {{0, 0, false, 0, 0, 0}, {80, 0, true, 0, 40, 0}};
    const std::vector<t_outline_edge> half_disc_clockwise = {{0, 0, true, 1, 40, 0}, {80, 0, false, 0, 0, 0}};
    const std::vector<t_outline_edge> upright_d = {{0, -40, false, 0, 0, 0}, {0, 40, true, 0, 20, 0}};
    const std::vector<t_outline_edge> lens_sheet = {{0, 0, true, 0, 40, 40}, {80, 0, true, 0, 40, -40}};
    const std::vector<t_outline_edge> sheet_60_40 = {
        {0, 0, false, 0, 0, 0}, {60, 0, false, 0, 0, 0}, {60, 40, false, 0, 0, 0}, {0, 40, false, 0, 0, 0}};
    const std::vector<Case> cases = {
        {"half-moons", k_half_moon, none, none, none, 12, 0.0, 0.0, 0},
        {"half-moons turned by 90 degrees, with a cutter", k_half_moon, none, none, none, 12, 90.0, 1.0, 0},
        {"half-moons given clockwise, in a mirrored frame", k_half_moon_clockwise, none, none, none, 12, 90.0,
         1.0, 1},
        {"Ds turned by 45 degrees, with a cutter", k_d, none, none, none, 12, 45.0, 0.5, 0},
        {"Ds whose arc starts at the top of its circle, turned by 90 degrees", k_d_from_the_top, none, none,
         none, 6, 90.0, 0.0, 0},
        {"lenses turned by 30 degrees", k_lens, none, none, none, 16, 30.0, 0.0, 0},
        {"lenses with a cutter, in a mirrored frame", k_lens, none, none, none, 16, 90.0, 1.0, 1},
        {"discs of two half circles, with a cutter", k_two_halves, none, none, none, 8, 0.0, 1.0, 0},
        {"two discs run together, with a cutter", k_two_discs, none, none, none, 8, 90.0, 1.0, 0},
        {"squares with a lens hole given clockwise, in a mirrored frame", k_square_30,
         Moved(k_lens_clockwise, 5, 15), none, none, 3, 90.0, 1.0, 3},
        {"squares on a half-disc sheet", none, none, half_disc, none, 40, 0.0, 1.0, 0},
        {"squares on a half-disc sheet given clockwise, in a mirrored frame", none, none, half_disc_clockwise,
         none, 40, 0.0, 1.0, 1},
        {"squares on an upright D sheet", none, none, upright_d, none, 40, 0.0, 1.0, 0},
        {"squares on a sheet with a lens defect given clockwise, in a mirrored frame", none, none,
         sheet_60_40, Moved(k_lens_clockwise, 20, 20), 20, 0.0, 1.0, 1},
        {"half-moons on a lens sheet", k_half_moon, none, lens_sheet, none, 20, 90.0, 0.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        int32_t placed[2] = {0, 0};
        double area[2] = {0.0, 0.0};
        for (int32_t twin = 0; twin < 2; twin++)
        {
            SCOPED_TRACE(twin ? "the twin with its arcs cut in two" : "two vertices");
            const auto as_given = [twin](const std::vector<t_outline_edge>& edges)
            { return twin ? WithFirstArcCut(edges) : edges; };
            TTrueShapeOptimizer o;
            o.set_CutterDiameter(c.cutter);
            o.set_OptimizationStartingCorner(c.corner);
            DefineProblem(o, {{TTestPart::rectangle, 10, 10, c.step, 0, c.quantity}}, k_sheet);
            for (int32_t p = 0; p < c.quantity && !c.part.empty(); p++)
                DefinePartEdges(o, p, as_given(c.part), c.step, as_given(c.part_hole));
            if (!c.sheet.empty())
                DefineStockEdges(o, 0, as_given(c.sheet), as_given(c.sheet_hole));
            TRunObserver run;
            RunObserved(o, run);
            placed[twin] = run.layout.placed_parts;
            area[twin] = run.layout.placed_area;
            const std::vector<std::string> failures = CheckLayout(run.layout, c.cutter, k_check_tol);
            EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
        }
        EXPECT_GT(placed[1], 0);
        EXPECT_EQ(placed[0], placed[1]);
        EXPECT_NEAR(area[0], area[1], 1e-6 * area[1]);
    }
}

// With a precision as large as the cutter diameter the engine once kept a
// piece half a unit outside its 60 x 40 sheet: every piece it keeps now lies
// inside the sheet but for the raster's rounding, or is reported unplaced.
TEST(NestingHostileInput, PrecisionAsLargeAsTheCutterLetsNoPieceOutOfItsSheet)
{
    // One raster x unit of this job (1e-8 of the 60 long sheet), with room
    // for the rounding of the coordinates read back.
    const double rounding = 1e-6;
    TTrueShapeOptimizer o;
    o.set_Precision(0.5);
    o.set_CutterDiameter(0.5);
    DefineProblem(o,
                  {{TTestPart::rectangle, 10, 10, 90, 0, 8},
                   {TTestPart::l_shape, 12, 12, 90, 1, 4},
                   {TTestPart::circle, 4, 0, 0, 0, 4},
                   {TTestPart::rectangle, 59.5, 9.75, 0, 0, 1}},
                  k_sheet);
    TRunObserver run;
    RunObserved(o, run);
    ASSERT_EQ(run.layout.sheets.size() > 0, run.layout.placed_parts > 0);
    for (const TCheckSheet& sheet : run.layout.sheets)
        for (const TCheckPiece& piece : sheet.pieces)
            for (const t_point& p : piece.outline)
            {
                SCOPED_TRACE("a piece of part " + std::to_string(piece.part));
                EXPECT_GE(p.x, -rounding);
                EXPECT_LE(p.x, 60.0 + rounding);
                EXPECT_GE(p.y, -rounding);
                EXPECT_LE(p.y, 40.0 + rounding);
            }
}

// The arc used below: from (w, top) to (w - 10, top) counter-clockwise about a
// centre 15 below the chord's middle, an arc of 36.87 degrees whose ends lie
// 5 left and right of the vertical through its centre.
const double k_bulge = 125.0 * (0.6435011087932844 - 0.6); // r^2 (t - sin t) / 2

void DefineBulgingSquare(TTrueShapeOptimizer& o, int32_t part)
{
    o.SetPart(part, 0, 4, 0, 0, 0, 100 + part, 0, 0, 0, 0, 0, 0);
    DefineSquareVertices(o, part, 0, 0, 10);
    o.SetPartArc(part, 2, 0, 0, 5, -5);
}

// A precision meant for lengths once served as the tolerance of the angle
// test of arc ends: an end left of the vertical through its arc's centre was
// taken as right of it, so the 37-degree arc above was read as a full circle
// (a part of area 105.4 reported as 885.4, its box and raster those of the
// circle) or, with 0.0625, as a flatter arc. The outline, its holes and the
// sheet keep their areas whatever the precision, and the layout holds.
TEST(NestingHostileInput, LargePrecisionMisreadTheAnglesOfArcEnds)
{
    struct Case
    {
        const char* why;
        double precision;
        double cutter;
    };
    const std::vector<Case> cases = {
        {"the default precision", 1e-6, 0.0},
        {"a precision of 0.0625 took the arcs as flatter", 0.0625, 0.0},
        {"a precision of 0.5 took the arcs as full circles", 0.5, 0.0},
        {"the same with a cutter to grow the outlines by", 0.5, 1.0},
    };
    const double part_area[] = {100.0 + k_bulge, 100.0 + k_bulge, 400.0 - (100.0 + k_bulge), 100.0};
    // The sheet's top bulges like the arc above, scaled by 3 (ends 30 apart).
    const double stock_area = 80.0 * 50.0 + 9.0 * k_bulge - 100.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_Precision(c.precision);
        o.set_CutterDiameter(c.cutter);
        o.set_NumberOfParts(4);
        DefineBulgingSquare(o, 0);
        DefineBulgingSquare(o, 1);
        // A 20 x 20 square with the bulging square as its hole.
        o.SetPart(2, 0, 4, 1, 0, 0, 102, 0, 0, 0, 0, 0, 0);
        DefineSquareVertices(o, 2, 0, 0, 20);
        o.SetPartHole(2, 0, 0, 4, 0, 0, 0, 0, 0);
        o.SetPartHoleVertex(2, 0, 0, 0, 5, 5);
        o.SetPartHoleVertex(2, 0, 1, 0, 15, 5);
        o.SetPartHoleVertex(2, 0, 2, 0, 15, 15);
        o.SetPartHoleVertex(2, 0, 3, 0, 5, 15);
        o.SetPartHoleArc(2, 0, 2, 0, 0, 10, 0);
        DefineSquare(o, 3, 0, 0, 10);
        // An 80 x 50 sheet whose top edge bulges from (55, 50) to (25, 50),
        // with a 10 x 10 defect in its lower left corner.
        o.set_NumberOfStocks(1);
        o.SetStock(0, 0, 6, 1, 0, 200, 0, 0, 0, 0);
        o.SetStockVertex(0, 0, 0, 0, 0);
        o.SetStockVertex(0, 1, 0, 80, 0);
        o.SetStockVertex(0, 2, 0, 80, 50);
        o.SetStockVertex(0, 3, 0, 55, 50);
        o.SetStockArc(0, 3, 0, 0, 40, 5);
        o.SetStockVertex(0, 4, 0, 25, 50);
        o.SetStockVertex(0, 5, 0, 0, 50);
        o.SetStockHole(0, 0, 0, 4, 0, 0, 0, 0, 0);
        o.SetStockHoleVertex(0, 0, 0, 0, 2, 2);
        o.SetStockHoleVertex(0, 0, 1, 0, 12, 2);
        o.SetStockHoleVertex(0, 0, 2, 0, 12, 12);
        o.SetStockHoleVertex(0, 0, 3, 0, 2, 12);
        TRunObserver run;
        RunObserved(o, run);
        ASSERT_EQ(4u, run.layout.part_area.size());
        for (int32_t p = 0; p < 4; p++)
            EXPECT_NEAR(part_area[p], run.layout.part_area[p], 1e-6) << "part " << p;
        ASSERT_EQ(1u, run.layout.stock_area.size());
        EXPECT_NEAR(stock_area, run.layout.stock_area[0], 1e-6);
        EXPECT_EQ(4, run.layout.placed_parts);
        const std::vector<std::string> failures = CheckLayout(run.layout, c.cutter, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

// A triangle of area 24 whose upright side ends in a short arc: from
// (x, y + 0.171875) counter-clockwise about (x + 11, y) down to (x, y), 0.9
// degrees of a circle whose end lies 0.0013 inside it, on the circle's left
// side where the angle of an end is least certain. Edge 0 is the arc.
const t_point k_short_arc_triangle[] = {{0, 0.171875}, {0, 0}, {4, 12}, {0, 12}};
const t_point k_short_arc_centre(11, 0);

// An arc whose chord is shorter than the precision kept its centre when its
// end lay off its circle: the end took the angle of the start and the arc was
// read as a full circle, so a part of area 24 reported 404 while its pieces
// were laid out as the triangle, a hole like it left no material, and a sheet
// whose edge ran so was refused. Outline, hole and sheet now keep their areas.
TEST(NestingHostileInput, ShortArcWithItsEndOffItsCircleWasReadAsAFullCircle)
{
    struct Case
    {
        const char* why;
        double cutter;
    };
    const std::vector<Case> cases = {
        {"no cutter", 0.0},
        {"a cutter to grow the outlines by", 1.0},
    };
    // A sliver of the arc's circle lies outside the triangle's chord.
    const double part_area[] = {24.0, 400.0 - 24.0, 100.0};
    const double stock_area = 80.0 * 50.0;
    const double area_tol = 1e-3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_Precision(0.5);
        o.set_CutterDiameter(c.cutter);
        o.set_NumberOfParts(3);
        o.SetPart(0, 0, 4, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0);
        for (int32_t v = 0; v < 4; v++)
            o.SetPartVertex(0, v, 0, k_short_arc_triangle[v].x, k_short_arc_triangle[v].y);
        o.SetPartArc(0, 0, 0, 0, k_short_arc_centre.x, k_short_arc_centre.y);
        // A 20 x 20 square with the triangle, moved by (8, 4), as its hole.
        o.SetPart(1, 0, 4, 1, 0, 0, 101, 0, 0, 0, 0, 0, 0);
        DefineSquareVertices(o, 1, 0, 0, 20);
        o.SetPartHole(1, 0, 0, 4, 0, 0, 0, 0, 0);
        for (int32_t v = 0; v < 4; v++)
            o.SetPartHoleVertex(1, 0, v, 0, 8 + k_short_arc_triangle[v].x, 4 + k_short_arc_triangle[v].y);
        o.SetPartHoleArc(1, 0, 0, 0, 0, 8 + k_short_arc_centre.x, 4 + k_short_arc_centre.y);
        DefineSquare(o, 2, 0, 0, 10);
        // An 80 x 50 sheet whose left edge ends in the same arc.
        o.set_NumberOfStocks(1);
        o.SetStock(0, 0, 5, 0, 0, 200, 0, 0, 0, 0);
        o.SetStockVertex(0, 0, 0, 0, 0);
        o.SetStockVertex(0, 1, 0, 80, 0);
        o.SetStockVertex(0, 2, 0, 80, 50);
        o.SetStockVertex(0, 3, 0, 0, 50);
        o.SetStockVertex(0, 4, 0, k_short_arc_triangle[0].x, k_short_arc_triangle[0].y);
        o.SetStockArc(0, 4, 0, 0, k_short_arc_centre.x, k_short_arc_centre.y);
        TRunObserver run;
        RunObserved(o, run);
        ASSERT_EQ(3u, run.layout.part_area.size());
        for (int32_t p = 0; p < 3; p++)
            EXPECT_NEAR(part_area[p], run.layout.part_area[p], area_tol) << "part " << p;
        ASSERT_EQ(1u, run.layout.stock_area.size());
        EXPECT_NEAR(stock_area, run.layout.stock_area[0], area_tol);
        EXPECT_EQ(3, run.layout.placed_parts);
        const std::vector<std::string> failures = CheckLayout(run.layout, c.cutter, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

// A step of 0.001 degree once gave 360,000 orientations, each rasterised in
// the preparation: the sample ran for more than ten minutes before its first
// sheet. Orientations are bounded (k_max_part_rotations); a step within the
// bound gives trunc(360 / step) angles i x step, a finer one the finest step
// the bound allows. A step of half a degree was once turned by whole degrees.
TEST(NestingHostileInput, RotationStepsGiveTheirAnglesUpToTheBound)
{
    const double finest = 360.0 / k_max_part_rotations;
    struct Case
    {
        const char* why;
        double step;
        int32_t rotations; // as GetPart2 reports it
        double step_taken; // between the angles
    };
    const std::vector<Case> cases = {
        {"one degree", 1.0, 360, 1.0},
        {"half a degree: half degrees", 0.5, 720, 0.5},
        {"0.999 degree: the count truncated", 0.999, 360, 0.999},
        {"the finest step the bound allows", finest, k_max_part_rotations, finest},
        {"a finer step turns by the finest one", finest / 2.0, k_max_part_rotations, finest},
        {"a step of 0.001 degree is bounded too", 0.001, k_max_part_rotations, finest},
    };
    ASSERT_GE(k_max_part_rotations, 720) << "half a degree is within the bound";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_NumberOfParts(1);
        o.SetPart(0, 0, 4, 0, 0, 0, 100, 0, 0, 0, c.step, 0, 0);
        int32_t kind = -1, vertices = 0, holes = 0, rotations = 0, reserved = 0;
        double cx = 0, cy = 0, radius = 0, rx = 0, ry = 0;
        uint8_t mirror = 0;
        uint64_t user = 0;
        o.GetPart2(0, kind, vertices, cx, cy, radius, holes, rotations, rx, ry, mirror, reserved, user);
        EXPECT_EQ(rotations, c.rotations);
        double second = -1.0, last = -1.0;
        o.GetPartRotation(0, 1, second);
        o.GetPartRotation(0, rotations - 1, last);
        EXPECT_NEAR(second, c.step_taken, 1e-9);
        EXPECT_NEAR(last, (c.rotations - 1) * c.step_taken, 1e-9);
    }
}

// A stored rotation table (SetPart2 and SetPartRotation) within the bound is
// used whole; a longer one once fell to a single orientation, and now keeps
// its first angles up to the bound.
TEST(NestingHostileInput, ARotationTablePastTheBoundKeepsItsFirstAngles)
{
    struct Case
    {
        const char* why;
        int32_t count;     // angles the caller lists, i x 0.3 degrees
        int32_t rotations; // kept
    };
    const std::vector<Case> cases = {
        {"500 angles, within the bound, are used whole", 500, 500},
        {"a list as long as the bound is used whole", k_max_part_rotations, k_max_part_rotations},
        {"a list past the bound keeps its first angles", k_max_part_rotations + 100, k_max_part_rotations},
        {"no angle gives one rotation for the caller to set", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_NumberOfParts(1);
        o.SetPart2(0, 0, 4, 0, c.count, 0, 0, 100, 0, 0, 0, 0, 0);
        for (int32_t r = 0; r < c.count; r++)
            o.SetPartRotation(0, r, r * 0.3);
        int32_t kind = -1, vertices = 0, holes = 0, rotations = 0, reserved = 0;
        double cx = 0, cy = 0, radius = 0, rx = 0, ry = 0;
        uint8_t mirror = 0;
        uint64_t user = 0;
        o.GetPart2(0, kind, vertices, cx, cy, radius, holes, rotations, rx, ry, mirror, reserved, user);
        ASSERT_EQ(rotations, c.rotations);
        for (int32_t r = 0; r < rotations && c.count > 0; r++)
        {
            double angle = -1.0;
            o.GetPartRotation(0, r, angle);
            ASSERT_DOUBLE_EQ(angle, r * 0.3) << "angle " << r;
        }
    }
}

// A sheet 248 by -5.5e303 was taken, and a circle laid on it failed the
// layout check: rebuilt at such coordinates its ring had an area of 1e289.
// Every setter now refuses a coordinate, centre or radius whose absolute value
// passes k_max_nest_coordinate, as it refuses a non-finite one, and takes
// every value up to it.
TEST(NestingHostileInput, CoordinatesPastTheBoundAreRefusedAtTheSetters)
{
    const double past = std::nextafter(k_max_nest_coordinate, k_inf);
    struct Value
    {
        const char* why;
        double value;
        bool taken;
    };
    const std::vector<Value> values = {
        {"an ordinary size", 248.0, true},
        {"a negative ordinary size", -5.5, true},
        {"the bound itself", k_max_nest_coordinate, true},
        {"the bound, negative", -k_max_nest_coordinate, true},
        {"just past the bound", past, false},
        {"just past the bound, negative", -past, false},
        {"the fuzz finding's sheet side", -5.5e303, false},
    };
    struct Setter
    {
        const char* what;
        // Defines the owner and gives v to one setter; returns what the
        // matching reader finds there (NaN when it writes nothing).
        std::function<double(TTrueShapeOptimizer&, double)> set_and_read;
        double if_refused;
    };
    const double untouched = k_nan;
    const std::vector<Setter> setters = {
        {"sheet vertex",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfStocks(1);
             o.SetStock(0, 0, 4, 0, 0, 200, 0, 0, 0, 0);
             o.SetStockVertex(0, 2, 0, 248, v);
             double x = k_nan, y = k_nan;
             uint64_t user = 0;
             o.GetStockVertex(0, 2, x, y, user);
             return y;
         },
         0.0},
        {"part vertex",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfParts(1);
             o.SetPart(0, 0, 4, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0);
             o.SetPartVertex(0, 1, 0, v, 0);
             double x = k_nan, y = k_nan;
             uint64_t user = 0;
             o.GetPartVertex(0, 1, x, y, user);
             return x;
         },
         0.0},
        {"part arc centre",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfParts(1);
             o.SetPart(0, 0, 4, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0);
             o.SetPartArc(0, 1, 0, 0, 10, v);
             uint8_t is_arc = 9, direction = 0;
             double x = k_nan, y = k_nan;
             uint64_t user = 0;
             o.GetPartArc(0, 1, is_arc, x, y, direction, user);
             return is_arc == 1 ? y : k_nan;
         },
         untouched},
        {"circle part radius",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfParts(1);
             o.SetPart(0, 1, 0, 0, 0, 0, 100, 0, 0, v, 0, 0, 0);
             int32_t kind = -1, vertices = 0, holes = 0, reserved = 0;
             double cx = 0, cy = 0, radius = k_nan, step = 0, rx = 0, ry = 0;
             uint8_t mirror = 0;
             uint64_t user = 0;
             o.GetPart(0, kind, vertices, cx, cy, radius, holes, step, rx, ry, mirror, reserved, user);
             return radius;
         },
         untouched},
        {"circle sheet centre",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfStocks(1);
             o.SetStock(0, 1, 0, 0, 0, 200, v, 0, 50, 0);
             int32_t kind = -1, vertices = 0, holes = 0, priority = 0;
             double cx = k_nan, cy = 0, radius = 0, trim = 0;
             uint64_t user = 0;
             o.GetStock(0, kind, vertices, cx, cy, radius, holes, trim, priority, user);
             return cx;
         },
         untouched},
        {"round sheet hole radius",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfStocks(1);
             o.SetStock(0, 0, 4, 1, 0, 200, 0, 0, 0, 0);
             o.SetStockHole(0, 0, 1, 0, 0, 10, 10, v, 0);
             int32_t kind = -1, vertices = 0;
             double cx = 0, cy = 0, radius = k_nan, trim = 0;
             uint64_t user = 0;
             o.GetStockHole(0, 0, kind, vertices, cx, cy, radius, trim, user);
             return radius;
         },
         untouched},
        {"part hole vertex",
         [](TTrueShapeOptimizer& o, double v)
         {
             o.set_NumberOfParts(1);
             o.SetPart(0, 0, 4, 1, 0, 0, 100, 0, 0, 0, 0, 0, 0);
             o.SetPartHole(0, 0, 0, 4, 0, 0, 0, 0, 0);
             o.SetPartHoleVertex(0, 0, 3, 0, 2, v);
             double x = k_nan, y = k_nan;
             uint64_t user = 0;
             o.GetPartHoleVertex(0, 0, 3, x, y, user);
             return y;
         },
         0.0},
    };
    for (const Setter& setter : setters)
        for (const Value& value : values)
        {
            SCOPED_TRACE(std::string(setter.what) + ": " + value.why);
            TTrueShapeOptimizer o;
            const double read = setter.set_and_read(o, value.value);
            if (value.taken)
                EXPECT_EQ(read, value.value);
            else if (std::isnan(setter.if_refused))
                EXPECT_TRUE(std::isnan(read)) << read;
            else
                EXPECT_EQ(read, setter.if_refused);
        }
}

TEST(NestingHostileInput, NonFiniteParametersAreRefusedAtTheSetters)
{
    TTrueShapeOptimizer o;
    o.set_Precision(k_inf);
    o.set_Resolution(k_inf);
    o.set_CutterDiameter(2.0);
    o.set_CutterDiameter(k_inf);
    double precision = 0, resolution = 0, cutter = 0;
    o.get_Precision(precision);
    o.get_Resolution(resolution);
    o.get_CutterDiameter(cutter);
    EXPECT_DOUBLE_EQ(1e-6, precision) << "refused as a precision not above 1e-8";
    EXPECT_DOUBLE_EQ(1.0, resolution) << "refused as a resolution not above 0";
    EXPECT_DOUBLE_EQ(2.0, cutter) << "a non-finite diameter leaves the previous one";
}

// Stop asked from another thread while the preparation turns two parts
// through 360 orientations each (a step of one degree): the preparation must
// end at once, not when its loops are done. The stop comes at a report inside
// each stretch of the preparation in turn, and the work after it is counted
// through the reports: a stopped preparation reports once as it ends and once
// more with its time, and rasterises nothing further (each grid reports).
TEST(NestingHostileInput, StopReachesThePreparationOfManyRotations)
{
    struct Case
    {
        const char* why;
        int32_t stop_at_progress;
    };
    // Six parts report their shapes, then the stock, then one report per
    // rasterised orientation (720 plain, 720 grown by the cutter), then the
    // pair passes.
    const std::vector<Case> cases = {
        {"while the parts are turned", 2},
        {"while the turned parts are rasterised", 300},
        {"while the grown parts are rasterised", 1200},
        {"while the pairs are searched", 1500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_CutterType(1);
        DefineProblem(o, {{TTestPart::l_shape, 10, 10, 1.0, 0, 3}, {TTestPart::arc_top, 12, 8, 1.0, 0, 3}},
                      k_sheet);
        TRunObserver run;
        run.stop_at_progress = c.stop_at_progress;
        RunObserved(o, run);
        ASSERT_GE(run.progress_calls, c.stop_at_progress) << "the preparation reached the stop";
        EXPECT_LE(run.progress_after_stop, 2);
        EXPECT_EQ(0, run.finish_slot_calls) << "a stopped preparation ends the run without sheets";
        EXPECT_EQ(0, run.layout.placed_parts);
        EXPECT_TRUE(o.IsIdle());
    }
}

} // namespace
