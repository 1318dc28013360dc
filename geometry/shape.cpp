/*
 * Puts polygons and circles behind one set of operations by testing two owned pointers and
 * forwarding to the outline that is set. Copying, box updates, the reference point and the dumps
 * look at the polygon first. The box is the shape's own copy, so after a rotation or mirroring
 * update_bounding_box must run before it is read.
 */
#include "geometry/shape.h"

#include <pugixml.hpp>

namespace
{

// Near the largest double, so it loses against ordinary gaps in a search for the smallest.
const double k_no_distance = 1.7e308;

} // namespace

t_shape::t_shape() : polygon(nullptr), circle(nullptr), box() {}

t_shape::t_shape(t_polygon* outline) : polygon(outline), circle(nullptr), box() {}

t_shape::t_shape(t_circle* outline) : polygon(nullptr), circle(outline), box() {}

// The delegated constructor sets both pointers to null first; the assignment calls clear, which
// would otherwise delete indeterminate pointers.
t_shape::t_shape(const t_shape& other) : t_shape()
{
    *this = other;
}

t_shape& t_shape::operator=(const t_shape& other)
{
    // Without this test clear would delete the very outline about to be copied.
    if (this == &other)
        return *this;
    clear();
    if (other.polygon != nullptr)
        polygon = new t_polygon(*other.polygon);
    else if (other.circle != nullptr)
        circle = new t_circle(*other.circle);
    box = other.box;
    return *this;
}

t_shape::~t_shape()
{
    clear();
}

void t_shape::clear()
{
    delete polygon;
    delete circle;
    // The destructor calls clear again, so pointers left set would be deleted twice.
    polygon = nullptr;
    circle = nullptr;
}

void t_shape::update_bounding_box()
{
    if (polygon != nullptr)
    {
        polygon->update_bounding_box();
        box = polygon->box;
    }
    else if (circle != nullptr)
    {
        circle->update_bounding_box();
        box = circle->box;
    }
}

t_point t_shape::get_reference_point() const
{
    // Rotating a polygon leaves its own box alone, so update the box before asking for the centre
    // of a turned outline.
    if (polygon != nullptr)
        return polygon->get_box_centre();
    if (circle != nullptr)
        return circle->centre;
    return t_point();
}

void t_shape::translate(double dx, double dy)
{
    // Two separate tests, not an else: a shape holding both outlines moves both.
    if (polygon != nullptr)
        polygon->translate(dx, dy);
    if (circle != nullptr)
        circle->translate(dx, dy);
    box.min.set(box.min.x + dx, box.min.y + dy);
    box.max.set(box.max.x + dx, box.max.y + dy);
}

void t_shape::rotate(const t_point& about, double degrees)
{
    if (polygon != nullptr)
        polygon->rotate(about, degrees);
    if (circle != nullptr)
        circle->rotate(about, degrees);
}

void t_shape::mirror_x()
{
    if (polygon != nullptr)
        polygon->mirror_x();
    if (circle != nullptr)
        circle->mirror_x();
}

void t_shape::mirror_y()
{
    if (polygon != nullptr)
        polygon->mirror_y();
    if (circle != nullptr)
        circle->mirror_y();
}

bool t_shape::equals(const t_shape& other, double tol) const
{
    if (polygon != nullptr && other.polygon != nullptr)
        return polygon->equals(*other.polygon, tol);
    // Both polygons must be absent, so a circle beside a polygon never decides equality.
    if (polygon == nullptr && other.polygon == nullptr && circle != nullptr && other.circle != nullptr)
        return circle->equals(*other.circle, tol);
    return false;
}

bool t_shape::circle_inside(const t_shape& other, double tol) const
{
    if (circle == nullptr || other.circle == nullptr)
        return false;
    return circle->is_inside_circle(*other.circle, tol);
}

bool t_shape::circles_overlap(const t_shape& other, double tol) const
{
    if (circle == nullptr || other.circle == nullptr)
        return false;
    return circle->overlaps(*other.circle, tol);
}

double t_shape::circle_gap(const t_shape& other) const
{
    if (circle == nullptr || other.circle == nullptr)
        return k_no_distance;
    return circle->gap_to(*other.circle);
}

int32_t t_shape::write_xml(pugi::xml_node node) const
{
    if (polygon != nullptr)
        polygon->write_xml(node.append_child("polygon"));
    if (circle != nullptr)
        circle->write_xml(node.append_child("circle"));
    return 1;
}

int32_t t_shape::read_xml(pugi::xml_node node)
{
    // Frees the old outlines before the pointers are overwritten below.
    clear();
    const pugi::xml_node circle_node = node.child("circle");
    if (circle_node)
    {
        circle = new t_circle();
        circle->read_xml(circle_node);
    }
    const pugi::xml_node polygon_node = node.child("polygon");
    if (polygon_node)
    {
        polygon = new t_polygon();
        polygon->read_xml(polygon_node);
    }
    // The box is not stored in the XML and has to be computed. If neither child was found, it
    // keeps its earlier value.
    update_bounding_box();
    return 1;
}

void t_shape::dump(FILE* out) const
{
    if (polygon != nullptr)
    {
        std::fprintf(out, "POLYGON=\n");
        polygon->dump(out);
    }
    else
    {
        std::fprintf(out, "CIRCLE=\n");
        if (circle != nullptr)
            circle->write_text(out);
    }
    std::fprintf(out, "BOUNDING BOX=\n");
    box.dump(out);
}

void t_shape::dump_geometry(FILE* out) const
{
    if (polygon != nullptr)
        polygon->dump(out);
    else if (circle != nullptr)
        circle->write_text(out);
}

int32_t t_shape::read_text(FILE* in)
{
    // The outline held now decides what is read: to read a polygon, the shape must already hold
    // one. The new outline replaces the old only after a successful read, and the shape's box is
    // not refreshed.
    if (polygon == nullptr)
    {
        t_circle* read = new t_circle();
        if (read->read_text(in) == 0)
        {
            delete read;
            return 0;
        }
        delete circle;
        circle = read;
        return 1;
    }
    t_polygon* read = new t_polygon();
    if (read->read_text(in) == 0)
    {
        delete read;
        return 0;
    }
    delete polygon;
    polygon = read;
    return 1;
}
