/*
 * Manages the two arrays of a contour and works out its derived values from them. Constructors
 * begin with the empty state and take their arrays from allocate; clear and reallocate free the
 * old ones first. Box, area and perimeter are stored values, so after an edit the caller refreshes
 * the arcs first and then runs the update methods it needs. Edge i ends at vertex (i + 1) % count,
 * which makes the last edge close the contour.
 */
#include "geometry/polygon.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>

t_polygon::t_polygon() : vertices(nullptr), arcs(nullptr), count(0), area(0.0), perimeter(0.0), box() {}

t_polygon::t_polygon(int32_t n) : t_polygon()
{
    allocate(n);
}

t_polygon::t_polygon(int32_t n, double radius, double start_angle) : t_polygon()
{
    allocate(n);
    for (int32_t k = 0; k < count; ++k)
    {
        // Dividing 360.0 keeps the fraction: n = 7 steps by about 51.43 degrees, not 51. For n
        // below 1 count is 0 and the division is never reached.
        const double a = (360.0 / n * k + start_angle) * k_pi / 180.0;
        vertices[k].x = radius * std::cos(a);
        vertices[k].y = radius * std::sin(a);
    }
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c) : t_polygon()
{
    allocate(3);
    vertices[0] = a;
    vertices[1] = b;
    vertices[2] = c;
    update_bounding_box();
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d) : t_polygon()
{
    allocate(4);
    vertices[0] = a;
    vertices[1] = b;
    vertices[2] = c;
    vertices[3] = d;
    update_bounding_box();
}

// The empty state must come first: the assignment reads count and vertices, and may delete the
// arrays.
t_polygon::t_polygon(const t_polygon& other) : t_polygon()
{
    *this = other;
}

t_polygon& t_polygon::operator=(const t_polygon& other)
{
    if (this == &other)
        return *this;
    // Arrays of the right length are kept and overwritten; two empty polygons skip the allocation
    // as well.
    if (count != other.count || (other.count >= 1 && vertices == nullptr))
    {
        clear();
        allocate(other.count);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i] = other.vertices[i];
        arcs[i] = other.arcs[i];
    }
    area = other.area;
    perimeter = other.perimeter;
    box = other.box;
    return *this;
}

t_polygon::~t_polygon()
{
    clear();
}

void t_polygon::clear()
{
    delete[] vertices;
    delete[] arcs;
    vertices = nullptr;
    arcs = nullptr;
    count = 0;
    box.L = 0.0;
    box.W = 0.0;
}

void t_polygon::allocate(int32_t n)
{
    // The pointers are not touched here, so the caller must already have them null, or an empty
    // polygon would keep old arrays.
    if (n < 1)
    {
        count = 0;
        return;
    }
    vertices = new t_vertex[n];
    arcs = new t_arc[n];
    count = n;
}

void t_polygon::reallocate(int32_t n)
{
    delete[] vertices;
    delete[] arcs;
    // Nulled because allocate returns early for n < 1; the destructor would otherwise delete the
    // same arrays again.
    vertices = nullptr;
    arcs = nullptr;
    allocate(n);
}

void t_polygon::update_bounding_box()
{
    if (count < 1)
    {
        box = t_bounding_box(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        return;
    }
    double min_x = vertices[0].x;
    double min_y = vertices[0].y;
    double max_x = vertices[0].x;
    double max_y = vertices[0].y;
    for (int32_t i = 1; i < count; ++i)
    {
        min_x = min_of(min_x, vertices[i].x);
        min_y = min_of(min_y, vertices[i].y);
        max_x = max_of(max_x, vertices[i].x);
        max_y = max_of(max_y, vertices[i].y);
    }
    // An arc can reach beyond both its ends: a half circle from (1, 0) counter-clockwise to (-1,
    // 0) rises to y = 1, though both vertices have y = 0.
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        double a_min_x, a_min_y, a_max_x, a_max_y;
        arcs[i].get_bounding_box(vertices[i].to_point(), vertices[(i + 1) % count].to_point(), a_min_x,
                                 a_min_y, a_max_x, a_max_y);
        min_x = min_of(min_x, a_min_x);
        min_y = min_of(min_y, a_min_y);
        max_x = max_of(max_x, a_max_x);
        max_y = max_of(max_y, a_max_y);
    }
    box = t_bounding_box(max_x - min_x, max_y - min_y, min_x, min_y, max_x, max_y);
}

void t_polygon::update_area()
{
    area = signed_area();
}

double t_polygon::signed_area() const
{
    if (count < 1)
        return 0.0;
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const t_vertex& a = vertices[i];
        const t_vertex& b = vertices[(i + 1) % count];
        // For the rectangle (0,0), (2,0), (2,1), (0,1) the terms are 0, 2, 2, 0; half their sum is
        // the area 2.
        sum += a.x * b.y - a.y * b.x;
    }
    double result = 0.5 * sum;
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        const double seg = arcs[i].segment_area();
        // Direction 0 is counter-clockwise. The sign suits either orientation: an outward arc of a
        // clockwise contour is clockwise too and makes the negative area larger in size.
        result += arcs[i].direction == 0 ? seg : -seg;
    }
    return result;
}

void t_polygon::update_perimeter()
{
    perimeter = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc != 0)
            perimeter += arcs[i].length();
        else
            perimeter += point_distance(vertices[i].to_point(), vertices[(i + 1) % count].to_point());
    }
}

t_point t_polygon::get_centroid()
{
    // Refreshed first because the zero test and the final division both use the stored area.
    update_area();
    if (count < 1)
        return t_point();
    if (is_equal(area, 0.0, 0.0))
    {
        double sx = 0.0;
        double sy = 0.0;
        for (int32_t i = 0; i < count; ++i)
        {
            sx += vertices[i].x;
            sy += vertices[i].y;
        }
        return t_point(sx / count, sy / count);
    }
    double cx = 0.0;
    double cy = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const t_vertex& a = vertices[i];
        const t_vertex& b = vertices[(i + 1) % count];
        // Twice the signed area of the triangle from the origin to this edge, used as a weight.
        // For the rectangle (0,0), (2,0), (2,1), (0,1) the sums are cx = 12 and cy = 6; divided by
        // 6 * 2 they give (1, 0.5). Clockwise, sums and area are all negative and the signs
        // cancel.
        const double c = a.x * b.y - b.x * a.y;
        cx += (a.x + b.x) * c;
        cy += (a.y + b.y) * c;
    }
    return t_point(cx / (6.0 * area), cy / (6.0 * area));
}

// Reads the stored box, so update_bounding_box must have run since the vertices were last edited.
t_point t_polygon::get_box_centre() const
{
    return t_point((box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0);
}

t_point t_polygon::get_reference_point(int32_t mode, const t_point& given)
{
    if (mode == 1)
        return get_box_centre();
    if (mode == 0)
        return given;
    return get_centroid();
}

void t_polygon::update_arc_radii(double tol)
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        // Written before update_angles, so that call sees the new radius. Start and end points are
        // not set here.
        arcs[i].radius = point_distance(arcs[i].centre, vertices[i].to_point());
        arcs[i].update_angles(tol);
    }
}

void t_polygon::update_arcs_from_vertices(double tol)
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        // Both ends are set before update_angles. The stored radius is not recomputed from the
        // centre here, unlike in update_arc_radii.
        arcs[i].start = vertices[i].to_point();
        arcs[i].end = vertices[(i + 1) % count].to_point();
        arcs[i].update_angles(tol);
    }
}
