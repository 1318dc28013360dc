/*
 * Holds a circle as centre and radius, answers distance and containment questions from those two
 * alone, and turns the circle into arc edges, text or XML. Area and box are caches beside them:
 * after a change of radius, or a rotation or mirroring, the caller has to run the update methods
 * before using them. The reference point is the one query here that reads the cached box.
 */
#include "geometry/circle.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"
#include "geometry/xml_text.h"

#include <pugixml.hpp>

#include <cmath>

t_circle::t_circle() : radius(0.0), area(0.0), centre(), box(0.0, 0.0) {}

// The box starts empty, so update_bounding_box must run before its corners mean anything.
t_circle::t_circle(double cx, double cy, double r) : radius(r), area(r * k_pi * r), centre(cx, cy), box() {}

t_circle::~t_circle()
{
    radius = 0.0;
    area = 0.0;
    centre.set(0.0, 0.0);
    box.min.set(0.0, 0.0);
    box.max.set(0.0, 0.0);
}

void t_circle::update_bounding_box()
{
    box.min.set(centre.x - radius, centre.y - radius);
    box.max.set(centre.x + radius, centre.y + radius);
    box.L = box.max.x - box.min.x;
    box.W = box.max.y - box.min.y;
}

void t_circle::update_area()
{
    area = radius * (radius * k_pi);
}

bool t_circle::equals(const t_circle& other, double tol) const
{
    return is_equal(radius, other.radius, tol) && is_equal(centre.x, other.centre.x, tol) &&
           is_equal(centre.y, other.centre.y, tol);
}

void t_circle::rotate(const t_point& about, double degrees)
{
    centre.rotate(about, degrees);
}

// Both corners shift alike, so L and W stay valid and a current box needs no update afterwards.
void t_circle::translate(double dx, double dy)
{
    centre.x += dx;
    centre.y += dy;
    box.min.x += dx;
    box.min.y += dy;
    box.max.x += dx;
    box.max.y += dy;
}

void t_circle::mirror_x()
{
    centre.x = -centre.x;
}

void t_circle::mirror_y()
{
    centre.y = -centre.y;
}

t_point t_circle::get_reference_point(int32_t mode, const t_point& given) const
{
    if (mode == 0)
        return given;
    // On a box still empty the opposite sentinels cancel and the result is (0, 0), wherever the
    // centre is.
    return t_point((box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0);
}

double t_circle::distance_to_boundary(const t_point& p) const
{
    return std::fabs(point_distance(p, centre) - radius);
}

bool t_circle::is_inside_circle(const t_circle& other, double tol) const
{
    // Radius 2 at centre distance 3 from a circle of radius 5 just fits: 3 + 2 <= 5.
    return point_distance(centre, other.centre) + radius <= other.radius + tol;
}

double t_circle::gap_to(const t_circle& other) const
{
    // Nesting counts as overlap too: concentric circles of radii 1 and 3 give 0 - 1 - 3 = -4.
    return point_distance(centre, other.centre) - radius - other.radius;
}

bool t_circle::overlaps(const t_circle& other, double tol) const
{
    // A positive tol keeps touching circles apart: radii 2 and 3 at distance 5 fail 5 <= 5 - tol.
    // With tol 0 they overlap.
    return point_distance(centre, other.centre) <= radius + other.radius - tol;
}

void t_circle::to_arc_edges(t_point points[4], t_arc arcs[4], int32_t& count) const
{
    count = 4;
    points[0].set(centre.x, centre.y - radius);
    points[1].set(centre.x + radius, centre.y);
    points[2].set(centre.x, centre.y + radius);
    points[3].set(centre.x - radius, centre.y);
    for (int k = 0; k < 4; ++k)
    {
        arcs[k].is_arc = 1;
        arcs[k].direction = 0;
        arcs[k].centre = centre;
        arcs[k].radius = radius;
        arcs[k].start = points[k];
        // The modulo closes the ring: the fourth arc runs from the left point back to the bottom
        // one. The angles and sweep are not set here, so update_angles has to run on each record
        // before they are used.
        arcs[k].end = points[(k + 1) % 4];
    }
}

void t_circle::move_box_to_origin()
{
    // Works from the radius alone, so the box need not be current beforehand.
    centre.set(radius, radius);
    box.min.set(0.0, 0.0);
    box.max.set(2.0 * radius, 2.0 * radius);
    box.L = 2.0 * radius;
    box.W = 2.0 * radius;
}

void t_circle::write_text(FILE* out) const
{
    std::fprintf(out, "%lf %lf %lf\n", centre.x, centre.y, radius);
}

int32_t t_circle::read_text(FILE* in)
{
    // Read into locals first, so a failed read leaves the circle as it was. A successful one still
    // leaves area and box at their old values.
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    // A non-finite value is refused as an unreadable one.
    if (std::fscanf(in, "%lf%lf%lf", &cx, &cy, &r) != 3 || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(r))
        return 0;
    centre.set(cx, cy);
    radius = r;
    return 1;
}

void t_circle::dump(FILE* out) const
{
    std::fprintf(out, "center_x=%lfcenter_y=%lfradius=%lf\n", centre.x, centre.y, radius);
}

int32_t t_circle::write_xml(pugi::xml_node node) const
{
    append_real_child(node, "center_x", centre.x);
    append_real_child(node, "center_y", centre.y);
    append_real_child(node, "radius", radius);
    return 1;
}

int32_t t_circle::read_xml(pugi::xml_node node)
{
    // A missing child ends the reading; the values read before it stay set.
    if (!read_real_keep(node, "center_x", centre.x) || !read_real_keep(node, "center_y", centre.y) ||
        !read_real_keep(node, "radius", radius))
        return 0;
    return 1;
}
