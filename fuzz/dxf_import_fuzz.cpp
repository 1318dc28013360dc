// The DXF import on any bytes: the file is checked, read and its contours
// linked into parts. Whatever the import builds must be an outline with
// finite coordinates, and every getter must answer for what the counts say.
#include "fuzz/fuzz_input.h"

#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "zarn2/dxf/shape_importer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

const char* const k_target = "dxf_import";

void expect_finite_shape(const t_shape& shape)
{
    if (shape.circle != nullptr &&
        (!std::isfinite(shape.circle->centre.x) || !std::isfinite(shape.circle->centre.y) ||
         !std::isfinite(shape.circle->radius)))
        fuzz_fault(k_target, "an imported circle has a non-finite number");
    if (shape.polygon == nullptr)
        return;
    for (int32_t i = 0; i < shape.polygon->count; ++i)
        if (!std::isfinite(shape.polygon->vertices[i].x) || !std::isfinite(shape.polygon->vertices[i].y))
            fuzz_fault(k_target, "an imported outline has a non-finite vertex");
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
