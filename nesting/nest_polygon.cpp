/*
 * Keeps the inflated box consistent through copying, assigning and clearing a polygon, and
 * replaces the outline by an offset one in place. Both offset methods pass the current outline to
 * a free function, copy only the vertices and edge records of the polygon it returns, and then
 * refresh the sweep of every arc. Box, area, perimeter and inflated box still describe the old
 * outline afterwards.
 */
#include "nesting/nest_polygon.h"

#include "geometry/tolerance.h"
#include "nesting/cutter_offset.h"

#include <memory>

// Replaces target's vertex and edge arrays by copies of source's; area, perimeter
// and box of target stay as they were.
static void replace_outline(t_polygon& target, const t_polygon& source)
{
    delete[] target.vertices;
    delete[] target.arcs;
    target.vertices = nullptr;
    target.arcs = nullptr;
    // A negative count is taken as 0, and an empty source leaves target with null arrays.
    target.count = source.count > 0 ? source.count : 0;
    if (target.count == 0)
        return;
    target.vertices = new t_vertex[target.count];
    target.arcs = new t_arc[target.count];
    for (int32_t i = 0; i < target.count; ++i)
    {
        target.vertices[i] = source.vertices[i];
        target.arcs[i] = source.arcs[i];
    }
}

TNestPolygon::TNestPolygon()
    : t_polygon(), inflated_min_x(0.0), inflated_min_y(0.0), inflated_max_x(0.0), inflated_max_y(0.0)
{
}

TNestPolygon::TNestPolygon(const TNestPolygon& other)
    : t_polygon(other), inflated_min_x(other.inflated_min_x), inflated_min_y(other.inflated_min_y),
      inflated_max_x(other.inflated_max_x), inflated_max_y(other.inflated_max_y)
{
}

TNestPolygon::TNestPolygon(const t_polygon& other)
    : t_polygon(other), inflated_min_x(0.0), inflated_min_y(0.0), inflated_max_x(0.0), inflated_max_y(0.0)
{
    // Runs after the base copy, so whatever perimeter that copy brought along is dropped; assign
    // has no such reset.
    perimeter = 0.0;
}

TNestPolygon& TNestPolygon::operator=(const TNestPolygon& other)
{
    if (this == &other)
        return *this;
    t_polygon::operator=(other);
    inflated_min_x = other.inflated_min_x;
    inflated_min_y = other.inflated_min_y;
    inflated_max_x = other.inflated_max_x;
    inflated_max_y = other.inflated_max_y;
    return *this;
}

TNestPolygon::~TNestPolygon() = default;

void TNestPolygon::assign(const t_polygon& other)
{
    t_polygon::operator=(other);
    inflated_min_x = 0.0;
    inflated_min_y = 0.0;
    inflated_max_x = 0.0;
    inflated_max_y = 0.0;
}

void TNestPolygon::clear()
{
    t_polygon::clear();
    inflated_min_x = 0.0;
    inflated_min_y = 0.0;
    inflated_max_x = 0.0;
    inflated_max_y = 0.0;
}

void TNestPolygon::OffsetInPlace(const char* dump_folder, double distance, double tol, double angle_tol)
{
    // With tol 0.01, a distance of 0.005 or of -2 ends here and the outline stays as it is.
    if (compare_with_tolerance(distance, 0.0, tol) < 1)
        return;
    TNestPolygon* raw = nullptr;
    // Both the returned polygon and the one handed back through raw belong to this method, which
    // deletes them below. A null result leaves the outline untouched.
    TNestPolygon* grown = OffsetPolygon(*this, 1, &raw, dump_folder, distance, tol, angle_tol);
    if (grown != nullptr)
    {
        replace_outline(*this, *grown);
        for (int32_t i = 0; i < count; ++i)
            if (arcs[i].is_arc)
                arcs[i].update_sweep();
    }
    delete grown;
    delete raw;
}

void TNestPolygon::OffsetInPlaceWithoutDumps(double distance, double tol, double angle_tol)
{
    if (compare_with_tolerance(distance, 0.0, tol) < 1)
        return;
    // The new polygon is freed on leaving; its arrays are copied, not taken over.
    std::unique_ptr<TNestPolygon> shrunk(OffsetPolygonWithoutDumps(*this, distance, tol, angle_tol));
    replace_outline(*this, *shrunk);
    for (int32_t i = 0; i < count; ++i)
        if (arcs[i].is_arc)
            arcs[i].update_sweep();
}

void TNestPolygon::Dump(FILE* out) const
{
    write_text(out);
    std::fprintf(out, "inflated_min_x=%lf\ninflated_min_y=%lf\ninflated_max_x=%lf\ninflated_max_y=%lf\n",
                 inflated_min_x, inflated_min_y, inflated_max_x, inflated_max_y);
}
