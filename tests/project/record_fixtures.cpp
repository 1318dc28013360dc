/*
 * Makes small shapes and XML snippets for tests. The outline makers return heap shapes, which
 * new_shape_with_holes takes over as main outline or holes. rectangle_shape_xml follows that path
 * and lets t_shape_ref write the result.
 */
#include "record_fixtures.h"

#include "geometry/shape.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"

#include <sstream>

t_shape* new_rectangle_outline(double x0, double y0, double length, double width)
{
    // Corners for (10, 10, 300, 200): (10, 10), (310, 10), (310, 210), (10, 210).
    t_polygon* polygon = new t_polygon(t_vertex(x0, y0, 0), t_vertex(x0 + length, y0, 0),
                                       t_vertex(x0 + length, y0 + width, 0), t_vertex(x0, y0 + width, 0));
    t_shape* shape = new t_shape(polygon);
    shape->update_bounding_box();
    return shape;
}

t_shape* new_circle_outline(double cx, double cy, double r)
{
    t_shape* shape = new t_shape(new t_circle(cx, cy, r));
    shape->update_bounding_box();
    return shape;
}

t_shape_with_holes* new_shape_with_holes(t_shape* main, const std::vector<t_shape*>& holes)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    // The constructor's own main shape must go first, or overwriting the pointer would leak it.
    delete shape->main_shape;
    shape->main_shape = main;
    for (t_shape* hole : holes)
        shape->holes->append(hole);
    return shape;
}

// Loading replaces what doc held, so nodes from an earlier call become invalid.
pugi::xml_node parse_element(pugi::xml_document& doc, const std::string& text)
{
    doc.load_string(text.c_str());
    return doc.first_child();
}

std::string rectangle_shape_xml(double length, double width)
{
    t_shape_ref reference;
    reference.shape = new_shape_with_holes(new_rectangle_outline(0.0, 0.0, length, width));
    reference.filename = "outline.dxf";
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    reference.write_xml(row);
    std::ostringstream text;
    // Prints the row's children without the row itself.
    for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling())
        child.print(text, "", pugi::format_raw);
    return text.str();
}
