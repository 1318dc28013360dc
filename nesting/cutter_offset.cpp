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
