// The geometry's XML readers on any document: every element of the first two
// levels is read as a polygon, a circle and a shape. Whatever they accept must
// hold finite numbers only (a non-finite value reads as a missing element),
// and must survive being written and read again.
#include "fuzz/fuzz_input.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

const char* const k_target = "geometry_xml";

void expect_finite_polygon(const t_polygon& polygon)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_vertex& v = polygon.vertices[i];
        const t_arc& a = polygon.arcs[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            fuzz_fault(k_target, "a polygon vertex was read as a non-finite number");
        if (a.is_arc != 0 &&
            (!std::isfinite(a.centre.x) || !std::isfinite(a.centre.y) || !std::isfinite(a.radius) ||
             !std::isfinite(a.start_angle) || !std::isfinite(a.end_angle) || !std::isfinite(a.sweep_angle)))
            fuzz_fault(k_target, "an arc was read with a non-finite number");
    }
}

void expect_finite_circle(const t_circle& circle)
{
    if (!std::isfinite(circle.centre.x) || !std::isfinite(circle.centre.y) || !std::isfinite(circle.radius))
        fuzz_fault(k_target, "a circle was read with a non-finite number");
}

// Written and read again, a polygon keeps its vertex count.
void expect_polygon_round_trip(const t_polygon& polygon)
{
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("polygon");
    polygon.write_xml(node);
    t_polygon again;
    again.read_xml(node);
    if (again.count != polygon.count)
        fuzz_fault(k_target, "a polygon written and read again changed its vertex count");
}

void read_element(pugi::xml_node node)
{
    t_polygon polygon;
    polygon.read_xml(node);
    expect_finite_polygon(polygon);
    expect_polygon_round_trip(polygon);

    t_circle circle;
    circle.read_xml(node);
    expect_finite_circle(circle);

    t_shape shape;
    shape.read_xml(node);
    if (shape.polygon != nullptr)
        expect_finite_polygon(*shape.polygon);
    if (shape.circle != nullptr)
        expect_finite_circle(*shape.circle);
    pugi::xml_document copy;
    shape.write_xml(copy.append_child("shape"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
    {
        read_element(node);
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            read_element(child);
    }
    return 0;
}
