/*
 * Writes a polygon as XML elements and reads it back with pugixml, below a given node or in a file
 * of its own. The file routines wrap write_xml and read_xml around a data/polygon element. Arc end
 * points, user data, area, perimeter and box are not written, so a reader cannot get them back
 * from the XML.
 */
#include "geometry/polygon.h"

#include "geometry/xml_document_texts.h"
#include "geometry/xml_text.h"

#include <pugixml.hpp>

int32_t t_polygon::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "num_vertices", count);
    for (int32_t i = 0; i < count; ++i)
    {
        pugi::xml_node vertex = node.append_child("vertex");
        append_real_child(vertex, "x", vertices[i].x);
        append_real_child(vertex, "y", vertices[i].y);
        const t_arc& a = arcs[i];
        // A straight edge gets no is_arc element; read_xml takes its absence as straight.
        if (a.is_arc == 0)
            continue;
        append_int_child(vertex, "is_arc", a.is_arc);
        pugi::xml_node arc = vertex.append_child("arc");
        append_int_child(arc, "direction", a.direction);
        append_real_child(arc, "center_x", a.centre.x);
        append_real_child(arc, "center_y", a.centre.y);
        append_real_child(arc, "radius", a.radius);
        append_real_child(arc, "start_angle", a.start_angle);
        append_real_child(arc, "end_angle", a.end_angle);
        append_real_child(arc, "sweep_angle", a.sweep_angle);
    }
    return 1;
}

namespace
{

// Fills the record as it goes, so a missing number leaves it partly set with is_arc already 1;
// read_xml then stops with 0.
bool read_arc(pugi::xml_node vertex, t_arc& a)
{
    const pugi::xml_node arc = vertex.child("arc");
    if (!arc)
        return false;
    const pugi::xml_node direction = arc.child("direction");
    if (!direction)
        return false;
    a.is_arc = 1;
    // Any positive number becomes 1 and the rest 0, which keeps the two values that the 1 -
    // direction flips rely on.
    a.direction = text_to_int(direction.child_value()) > 0 ? 1 : 0;
    double cx = 0.0;
    double cy = 0.0;
    if (!read_real_keep(arc, "center_x", cx))
        return false;
    a.centre.x = cx;
    if (!read_real_keep(arc, "center_y", cy))
        return false;
    a.centre.y = cy;
    return read_real_keep(arc, "radius", a.radius) && read_real_keep(arc, "start_angle", a.start_angle) &&
           read_real_keep(arc, "end_angle", a.end_angle) && read_real_keep(arc, "sweep_angle", a.sweep_angle);
}

} // namespace

int32_t t_polygon::read_xml(pugi::xml_node node)
{
    // The old outline goes first, so a failed read does not bring it back.
    reallocate(0);
    const int32_t n = read_int_or(node, "num_vertices", 0);
    if (n < 1)
        return 1;
    // A count beyond the "vertex" elements present would make up vertices at the
    // origin (and let a damaged file decide an allocation): nothing is read.
    int32_t present = 0;
    // Counting stops at n, so surplus vertex elements are ignored. With num_vertices 5 and three
    // elements the result is 0 and no vertex is read.
    for (pugi::xml_node v = node.child("vertex"); v && present < n; v = v.next_sibling("vertex"))
        ++present;
    if (present < n)
        return 0;
    reallocate(n);
    pugi::xml_node v = node.child("vertex");
    for (int32_t i = 0; i < n; ++i, v = v.next_sibling("vertex"))
    {
        // A failure here leaves n entries allocated, with only the earlier ones read.
        if (!read_real_keep(v, "x", vertices[i].x) || !read_real_keep(v, "y", vertices[i].y))
            return 0;
        const pugi::xml_node is_arc = v.child("is_arc");
        if (!is_arc || text_to_int(is_arc.child_value()) <= 0)
            continue;
        if (!read_arc(v, arcs[i]))
            return 0;
    }
    return 1;
}

bool t_polygon::save_xml_file(const char* path) const
{
    pugi::xml_document doc;
    // load_xml_file looks for these two element names, so both must change together.
    pugi::xml_node polygon = doc.append_child("data").append_child("polygon");
    write_xml(polygon);
    return doc.save_file(path, "\t", pugi::format_indent);
}

int32_t t_polygon::load_xml_file(const char* path)
{
    pugi::xml_document doc;
    if (!doc.load_file(path, pugi::parse_default, pugi::encoding_auto))
        return 0;
    clean_document_texts(doc);
    const pugi::xml_node polygon = doc.child("data").child("polygon");
    if (!polygon)
        return 0;
    read_xml(polygon);
    return 1;
}
