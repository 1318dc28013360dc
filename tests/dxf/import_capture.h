/*
 * Runs one import and turns what it built into plain text, so that a test can compare parts and
 * groups as strings. import_file sets up an importer of its own and hands capture_import to it as
 * the completion callback; the callback copies the status, the gap, what was left out, the groups
 * and the items into an ImportCapture, then runs the test's own hook. The callback gets a single
 * user pointer, so the capture carries the importer's address and must have it before import_dxf
 * starts.
 */
#ifndef ZARN_TESTS_DXF_IMPORT_CAPTURE_H
#define ZARN_TESTS_DXF_IMPORT_CAPTURE_H

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"

#include <functional>
#include <string>

// What an import left for its completion callback, read there (the groups
// and parts are gone once it returns).
struct ImportCapture
{
    t_shape_importer* importer = nullptr;
    int calls = 0;
    // Still -1 after an import means the callback never ran, which calls at 0 confirms.
    int32_t status = -1;
    double gap = -1.0;
    std::string groups; // "name:parts | ..."
    std::string items;  // build_items' entries, " | " between them
    t_dxf_left_out left_out;
    // Run inside the callback after the capture, when set.
    std::function<void(t_shape_importer&)> inside;
};

inline std::string outline_text(const t_shape& shape)
{
    // The polygon is read only when there is no circle, so a shape must hold one of the two.
    if (shape.circle != nullptr)
        return "circle c" + point_text(shape.circle->centre.x, shape.circle->centre.y) + " r" +
               number_text(shape.circle->radius);
    std::string text = "polygon [";
    const t_polygon& p = *shape.polygon;
    for (int32_t i = 0; i < p.count; ++i)
    {
        text += (i == 0 ? "" : " ") + point_text(p.vertices[i].x, p.vertices[i].y);
        const t_arc& a = p.arcs[i];
        // Entry i of arcs belongs to the edge that leaves vertex i, so its text follows that
        // vertex: "(0,0)a{...} (4,0)" is an arc from (0,0) to (4,0).
        if (a.is_arc != 0)
            text += "a{c" + point_text(a.centre.x, a.centre.y) + " r" + number_text(a.radius) + " s" +
                    number_text(a.start_angle) + " e" + number_text(a.end_angle) + " w" +
                    number_text(a.sweep_angle) + " d" + std::to_string(a.direction) + "}";
    }
    return text + "]";
}

inline void capture_import(void* user)
{
    ImportCapture& capture = *static_cast<ImportCapture*>(user);
    t_shape_importer& importer = *capture.importer;
    capture.calls++;
    importer.get_status(capture.status, capture.gap);
    importer.get_left_out(capture.left_out);
    capture.groups.clear();
    for (int32_t g = 0; g < importer.get_group_count(); ++g)
    {
        char name[256];
        importer.get_group_name(g, name, sizeof name);
        // The count is looked up by the name just read back, not by the index g.
        capture.groups +=
            (g == 0 ? "" : " | ") + std::string(name) + ":" + std::to_string(importer.get_part_count(name));
    }
    t_shape_list list;
    importer.build_items(list);
    capture.items.clear();
    for (const t_list_node* node = list.entries.head; node != nullptr; node = node->next)
    {
        const t_shape_list_entry& entry = *static_cast<const t_shape_list_entry*>(node->item);
        capture.items += (capture.items.empty() ? "" : " | ") + outline_text(*entry.shape) +
                         (entry.hidden != 0 ? " hidden" : "");
    }
    // Runs last, so nothing the hook does to the importer alters the text already captured.
    if (capture.inside)
        capture.inside(importer);
}

// One import of path with a fresh store.
inline ImportCapture import_file(const std::string& path, double linking_distance, uint32_t allow_mix_layers,
                                 std::function<void(t_shape_importer&)> inside = nullptr)
{
    ImportCapture capture;
    capture.inside = std::move(inside);
    t_shape_importer importer;
    capture.importer = &importer;
    // The callback must have run by the time import_dxf returns, as it writes through the address
    // of this local capture.
    importer.set_completion_callback(capture_import, &capture);
    importer.set_linking_distance(linking_distance);
    importer.set_link_mode(0);
    importer.set_allow_mix_layers(allow_mix_layers);
    importer.import_dxf(path.c_str());
    // The importer ends with this function, so the returned capture must not go on pointing at it.
    capture.importer = nullptr;
    return capture;
}

#endif
