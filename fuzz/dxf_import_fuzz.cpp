// The DXF import on any bytes: the file is checked, read and its contours
// linked into parts. Whatever the import builds must be an outline with
// finite coordinates (its vertices, its arcs' centres, radii and extents),
// and every getter must answer for what the counts say.
#include "fuzz/fuzz_input.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "dxf/shape_importer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

const char* const k_target = "dxf_import";

void expect_finite_shape(const t_shape& shape)
{
    if (shape.circle != nullptr)
    {
        const t_circle& c = *shape.circle;
        if (!std::isfinite(c.centre.x) || !std::isfinite(c.centre.y) || !std::isfinite(c.radius))
            fuzz_fault(k_target, "an imported circle has a non-finite number");
        // its outermost points are coordinates of the outline too
        if (!std::isfinite(c.centre.x - c.radius) || !std::isfinite(c.centre.x + c.radius) ||
            !std::isfinite(c.centre.y - c.radius) || !std::isfinite(c.centre.y + c.radius))
            fuzz_fault(k_target, "an imported circle reaches out of the range of numbers");
    }
    if (shape.polygon == nullptr)
        return;
    const t_polygon& polygon = *shape.polygon;
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_point from(polygon.vertices[i].x, polygon.vertices[i].y);
        if (!std::isfinite(from.x) || !std::isfinite(from.y))
            fuzz_fault(k_target, "an imported outline has a non-finite vertex");
        const t_arc& arc = polygon.arcs[i];
        if (arc.is_arc == 0)
            continue;
        if (!std::isfinite(arc.centre.x) || !std::isfinite(arc.centre.y) || !std::isfinite(arc.radius))
            fuzz_fault(k_target, "an imported arc edge has a non-finite centre or radius");
        // so are the arc's outermost points
        const int32_t next = i + 1 < polygon.count ? i + 1 : 0;
        double min_x = 0.0;
        double min_y = 0.0;
        double max_x = 0.0;
        double max_y = 0.0;
        arc.get_bounding_box(from, t_point(polygon.vertices[next].x, polygon.vertices[next].y), min_x, min_y,
                             max_x, max_y);
        if (!std::isfinite(min_x) || !std::isfinite(min_y) || !std::isfinite(max_x) || !std::isfinite(max_y))
            fuzz_fault(k_target, "an imported arc edge reaches out of the range of numbers");
    }
}

// Runs inside the completion callback, while the groups exist.
void read_import(void* user)
{
    const t_shape_importer& importer = *static_cast<const t_shape_importer*>(user);
    t_shape_list list;
    importer.build_items(list);
    for (const t_list_node* node = list.entries.head; node != nullptr; node = node->next)
    {
        const t_shape_list_entry& entry = *static_cast<const t_shape_list_entry*>(node->item);
        if (entry.shape != nullptr)
            expect_finite_shape(*entry.shape);
    }
    for (int32_t g = 0; g < importer.get_group_count(); ++g)
    {
        char name[256];
        importer.get_group_name(g, name, sizeof name);
        const int32_t parts = importer.get_part_count(name);
        for (int32_t p = 0; p < parts; ++p)
        {
            t_imported_outline outline;
            if (!importer.get_part_info(name, p, outline))
                continue; // a group name the file repeats finds the first group
            for (int32_t v = 0; v < outline.vertex_count; ++v)
            {
                t_imported_vertex vertex;
                if (!importer.get_part_vertex(name, p, v, vertex))
                    fuzz_fault(k_target, "a vertex the part counts cannot be read");
            }
            for (int32_t h = 0; h < outline.hole_count; ++h)
            {
                t_imported_outline hole;
                if (!importer.get_hole_info(name, p, h, hole))
                    fuzz_fault(k_target, "a hole the part counts cannot be read");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const t_fuzz_file file(data, size, ".dxf");
    if (file.name().empty())
        return 0;
    t_shape_importer importer;
    importer.set_linking_distance(0.01);
    importer.set_allow_mix_layers(1);
    importer.set_completion_callback(&read_import, &importer);
    importer.import_dxf(file.name().c_str());
    return 0;
}
