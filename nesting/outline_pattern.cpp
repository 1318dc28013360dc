// The pattern fill of equal polygon parts on a circle stock.
#include "geometry/plane.h"
#include "geometry/tolerance.h"
#include "nesting/layout_evaluation.h"
#include "nesting/part_order.h"

#include <cmath>

namespace
{

t_point vertex_point(const t_polygon& polygon, int32_t i)
{
    return t_point(polygon.vertices[i].x, polygon.vertices[i].y);
}

// Whether the cell from (x, y) of size w x h lies in the circle of radius r
// about (r, r), corners on the circle counting as inside within tol.
bool cell_in_circle(double x, double y, double w, double h, double r, double tol)
{
    const double xs[2] = {x, x + w};
    const double ys[2] = {y, y + h};
    for (const double cx : xs)
    {
        for (const double cy : ys)
        {
            if (compare_with_tolerance(point_distance(t_point(cx, cy), t_point(r, r)), r, tol) > 0)
                return false;
        }
    }
    return true;
}

} // namespace

bool FillOutlinePattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                        const int32_t* candidates, int32_t count, const TNestingParameters& parameters)
{
    solution.placed = 0;
    solution.placed_area = 0.0;
    solution.extent.reset();
    const double tol = parameters.precision;
    if (count < 1 || !AllPartsIdentical(parts, candidates, count, parameters.rotation_center, tol))
        return false;
    if (stock.type != k_outline_circle || stock.initial_circle == nullptr || stock.num_holes > 0)
        return false;
    const TNestPart& first = parts.parts[candidates[0]];
    const t_polygon* outline = first.initial_polygon;
    if (outline == nullptr || outline->count < 3)
        return false;
    double a = point_distance(vertex_point(*outline, 0), vertex_point(*outline, 1));
    double b = point_distance(vertex_point(*outline, 1), vertex_point(*outline, 2));
    double box_length = outline->box.L;
    double box_width = outline->box.W;
    if (parameters.starting_direction != 0)
    {
        const double swap = a;
        a = b;
        b = swap;
        const double box_swap = box_length;
        box_length = box_width;
        box_width = box_swap;
    }
    if (compare_with_tolerance(box_length, a, tol) > 0 || compare_with_tolerance(box_width, b, tol) > 0)
        return false;

    const double d = parameters.cutter_diameter;
    double widen = 0.0;
    if (parameters.cutter_type == 0)
        widen = 2.0 * d;
    else if (parameters.cutter_type == 1)
        widen = d;
    else
        return true;
    const double w = a + widen;
    const double h = b + widen;
    const double r = max_of(stock.initial_circle->radius - stock.TrimMargin, 0.0);
    if (w <= 0.0 || h <= 0.0)
        return true;
    const double size[2] = {w, h};
    int32_t k = 0;
    for (double y = 0.0; k < count && compare_with_tolerance(y + h, 2.0 * r, tol) <= 0; y += h)
    {
        // The row's cells can only lie within the chord at the band's edge
        // farther from the centre; start at the first cell of the grid there.
        const double far = max_of(std::fabs(y - r), std::fabs(y + h - r));
        const double chord = safe_sqrt(r * r - far * far, 0.0);
        for (double x = w * std::ceil(max_of(r - chord - tol, 0.0) / w);
             k < count && compare_with_tolerance(x + w, r + chord, tol) <= 0; x += w)
        {
            if (!cell_in_circle(x, y, w, h, r, tol))
                continue;
            const TNestPart& part = parts.parts[candidates[k]];
            TNestPlacedPiece& piece = solution.pieces[solution.placed];
            piece.position.x = x;
            piece.position.y = y;
            piece.index = part.index;
            piece.UserDefinedData = part.UserDefinedData;
            piece.rotation_index = 0;
            piece.mirrored = 0;
            piece.kind = first.type;
            // w and h are already exchanged for the direction: the cell's
            // sides as they lie in the engine's frame, taken as given.
            const int32_t sides_as_given = 0;
            solution.extent.extend_by_placed_item(size, parameters.starting_corner, sides_as_given, x, y,
                                                  tol);
            ++solution.placed;
            solution.placed_area += first.area;
            ++k;
        }
    }
    return true;
}
