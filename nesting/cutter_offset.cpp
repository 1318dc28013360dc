#include "nesting/cutter_offset.h"

#include "geometry/tolerance.h"
#include "nesting/offset_trace.h"

#include <string>

namespace
{

void dump_polygon(const char* folder, const char* name, const t_polygon& polygon)
{
    if (folder == nullptr || folder[0] == '\0')
        return;
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    path += name;
    polygon.save_xml_file(path.c_str());
}

// The box of outline grown by d on every side, counter-clockwise from the lower left.
void set_grown_box(TNestPolygon& result, const t_bounding_box& box, double d)
{
    result.assign(t_polygon(4));
    result.vertices[0] = t_vertex(box.min.x - d, box.min.y - d, 0);
    result.vertices[1] = t_vertex(box.max.x + d, box.min.y - d, 0);
    result.vertices[2] = t_vertex(box.max.x + d, box.max.y + d, 0);
    result.vertices[3] = t_vertex(box.min.x - d, box.max.y + d, 0);
}

// An outline of two vertices whose arcs meet at inward corners (two discs run
// together) grows into two raw arcs that cross each other at both corners. The
// trace never tests the edge it came from, so it would miss the second
// crossing and follow the loop of a corner. Each arc is cut at the middle of
// its sweep: the outline keeps its shape (and its box, area and perimeter), as
// it has when drawn with more vertices, and each crossing lies between other
// raw edges.
void CutArcsOfTwoVertexOutline(t_polygon& outline)
{
    if (outline.count != 2 || (!outline.arcs[0].is_arc && !outline.arcs[1].is_arc))
        return;
    const int32_t arcs = (outline.arcs[0].is_arc ? 1 : 0) + (outline.arcs[1].is_arc ? 1 : 0);
    t_polygon cut(2 + arcs);
    int32_t k = 0;
    for (int32_t i = 0; i < 2; i++)
    {
        const t_arc& arc = outline.arcs[i];
        cut.vertices[k] = outline.vertices[i];
        cut.arcs[k] = arc;
        k++;
        if (!arc.is_arc)
            continue;
        const double half = 0.5 * arc.sweep_angle;
        double middle = arc.direction == 0 ? arc.start_angle + half : arc.start_angle - half;
        if (middle < 0.0)
            middle += 360.0;
        if (middle >= 360.0)
            middle -= 360.0;
        const t_point at = arc.point_at_angle(middle);
        t_arc& first = cut.arcs[k - 1];
        first.end_angle = middle;
        first.end = at;
        first.sweep_angle = half;
        cut.vertices[k] = t_vertex(at.x, at.y, outline.vertices[i].user_data);
        t_arc& second = cut.arcs[k];
        second = arc;
        second.start_angle = middle;
        second.start = at;
        second.sweep_angle = half;
        k++;
    }
    cut.box = outline.box;
    cut.area = outline.area;
    cut.perimeter = outline.perimeter;
    outline = cut;
}

} // namespace

TNestPolygon* OffsetPolygon(const t_polygon& input, int32_t mode, TNestPolygon** raw_offset,
                            const char* dump_folder, double distance, double tol, double angle_tol)
{
    const double d = distance;
    t_polygon outline(input);
    dump_polygon(dump_folder, "original_pol.xml", input);
    dump_polygon(dump_folder, "original_scaled.xml", outline);
    outline.remove_degenerate_edges(tol, angle_tol);
    outline.update_bounding_box();
    dump_polygon(dump_folder, "original_scaled_cleared.xml", outline);
    CutArcsOfTwoVertexOutline(outline);

    TNestPolygon* raw = new TNestPolygon();
    BuildRawOffset(outline, d, t_offset_side::right, tol, *raw);
    dump_polygon(dump_folder, "tmp_offset_scaled_before_cleared.xml", *raw);
    raw->remove_degenerate_edges(tol, angle_tol);
    dump_polygon(dump_folder, "tmp_offset_scaled.xml", *raw);

    TNestPolygon* result = nullptr;
    if (mode == 0)
    {
        dump_polygon(dump_folder, "tmp_offset.xml", *raw);
    }
    else
    {
        const int32_t capacity = 2 * raw->count + 1;
        result = new TNestPolygon();
        result->assign(t_polygon(capacity));
        bool traced = false;
        if (raw->count >= 1)
        {
            const t_trace_start start = FindLowestTraceStart(*raw, tol);
            dump_polygon(dump_folder, "tmp_offset_ordered_scaled.xml", *raw);
            traced = TraceEnvelope(*raw, start, *result, capacity, tol);
        }
        if (!traced)
            result->count = 0;
        dump_polygon(dump_folder, "offset_scaled.xml", *result);
        result->remove_degenerate_edges(tol, angle_tol);
        result->update_bounding_box();

        const t_bounding_box& box = outline.box;
        if (!traced || compare_with_tolerance(result->box.L, 2.0 * d + box.L, tol) < 0 ||
            compare_with_tolerance(result->box.W, 2.0 * d + box.W, tol) < 0)
        {
            set_grown_box(*result, box, d);
        }
        else
        {
            SetArcEndPoints(*result);
            result->update_bounding_box();
        }
        dump_polygon(dump_folder, "offset_clear_scaled.xml", *result);
        dump_polygon(dump_folder, "tmp_offset1.xml", *raw);
        dump_polygon(dump_folder, "offset2.xml", *result);
    }

    if (raw_offset != nullptr)
        *raw_offset = raw;
    else
        delete raw;
    return result;
}
