#include "dxf/dxf_parser.h"

#include "geometry/plane.h"
#include "geometry/text_buffer.h"
#include "geometry/windows_1252.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_lists.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_coordinate_range.h"
#include "dxf/dxf_object_frame.h"
#include "dxf/dxf_wide_text.h"

#include <cmath>

namespace
{
// Splines with flags below this are not part outlines (their flags mark a
// planar, closed or periodic curve only); from it on their points are kept.
constexpr int32_t k_first_kept_spline_flags = 1024;
// The flags of the chain a kept spline becomes: closed.
constexpr int32_t k_closed_chain_flags = 1;
// POLYLINE flags of a 3D polyline (8), a 3D mesh (16) and a polyface mesh
// (64), whose vertices are points of the drawing rather than of a frame.
constexpr int32_t k_drawing_point_polyline_flags = 8 | 16 | 64;
// POLYLINE and LWPOLYLINE flag of a closed polyline.
constexpr int32_t k_closed_polyline_flag = 1;
// SPLINE flags of a closed (1) and a periodic (2) spline.
constexpr int32_t k_closed_or_periodic_spline_flags = 1 | 2;

template <typename T> void delete_items(t_list& list)
{
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        delete static_cast<T*>(node->item);
    list.clear();
}

void delete_chains(t_list& list)
{
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
    list.clear();
}

// The sweep of an ARC from a1 to a2, counter-clockwise; equal angles give a
// full circle.
double arc_entity_sweep(double a1, double a2)
{
    return a1 < a2 ? a2 - a1 : a2 + 360.0 - a1;
}
// A radius that makes an outline: a finite number above 0.
bool is_outline_radius(double radius)
{
    return std::isfinite(radius) && radius > 0.0;
}

// A layer name as the records keep it: UTF-8, a name the file spells in
// another encoding read as the data files read one (file_text_as_utf8). A
// file spells a layer one way, so its entities still find their layer.
char* new_layer_name(const char* bytes)
{
    if (is_utf8_text(bytes))
        return text_buffer::new_copy(bytes);
    return text_buffer::new_copy(file_text_as_utf8(bytes).c_str());
}

} // namespace

t_dxf_parser::t_dxf_parser() : t_dxf_parser(t_dxf_entity_callbacks()) {}

t_dxf_parser::t_dxf_parser(const t_dxf_entity_callbacks& entity_callbacks)
    : open_chain(nullptr), open_block(nullptr), callbacks(entity_callbacks), insert_refusal(k_inserts_kept),
      refused_block(nullptr), inserted_entities(0), spline_kept(0), chain_frame(t_dxf_frame::drawing)
{
}

t_dxf_parser::~t_dxf_parser()
{
    delete_items<t_dxf_line>(lines);
    delete_items<t_dxf_arc>(arcs);
    delete_items<t_dxf_circle>(circles);
    delete_chains(chains);
    delete_dxf_chain_with_vertices(open_chain);
    delete_items<t_dxf_block>(blocks);
    delete open_block;
    clear_string_list(layer_names);
    delete[] refused_block;
}

char* t_dxf_parser::copy_entity_layer()
{
    return new_layer_name(getAttributes().getLayer().c_str());
}

t_dxf_frame t_dxf_parser::entity_frame()
{
    // dxflib sets the direction for every entity, (0, 0, 1) when the file
    // gives none
    const double* direction = getExtrusion()->getDirection();
    return dxf_frame_of(direction[0], direction[1], direction[2]);
}

void t_dxf_parser::close_open_chain()
{
    end_left_out_runs();
    if (open_chain == nullptr || open_chain->vertices.count < 1)
        return;
    if (open_block != nullptr)
        open_block->chains->append(open_chain);
    else
        chains.append(open_chain);
    open_chain = nullptr;
}

void t_dxf_parser::end_of_file()
{
    if (open_chain == nullptr || open_chain->vertices.count < 1)
        return;
    chains.append(open_chain);
    open_chain = nullptr;
}

void t_dxf_parser::open_new_chain(int32_t flags)
{
    close_open_chain();
    delete_dxf_chain_with_vertices(open_chain);
    open_chain = new t_dxf_chain();
    open_chain->layer = copy_entity_layer();
    open_chain->flags = flags;
}

void t_dxf_parser::append_chain_vertex(double x, double y, double z, double bulge)
{
    if (open_chain != nullptr)
    {
        t_dxf_vertex* vertex = new t_dxf_vertex();
        vertex->x = x;
        vertex->y = y;
        vertex->bulge = bulge;
        open_chain->vertices.append(vertex);
    }
    if (callbacks.vertex != nullptr)
        callbacks.vertex(callbacks.vertex_user, x, y, z, bulge);
}

void t_dxf_parser::addLayer(const DL_LayerData& data)
{
    layer_names.append(new_layer_name(data.name.c_str()));
    if (callbacks.layer != nullptr)
        callbacks.layer(callbacks.layer_user, t_dxf_wide_text(data.name.c_str()).text);
}

void t_dxf_parser::end_open_block()
{
    if (open_block == nullptr)
        return;
    blocks.append(open_block);
    // the inserts to come must find this block too
    nesting.add(open_block);
    open_block = nullptr;
}

void t_dxf_parser::addBlock(const DL_BlockData& data)
{
    close_open_chain();
    end_open_block();
    open_block = new t_dxf_block();
    open_block->name = text_buffer::new_copy(data.name.c_str());
    // the point of the block that an insert puts on its insertion point
    open_block->base_x = data.bpx;
    open_block->base_y = data.bpy;
    open_block->base_z = data.bpz;
    if (callbacks.block != nullptr)
        callbacks.block(callbacks.block_user, t_dxf_wide_text(data.name.c_str()).text, data.bpx, data.bpy,
                        data.bpz);
}

void t_dxf_parser::endBlock()
{
    close_open_chain();
    end_open_block();
    if (callbacks.block_end != nullptr)
        callbacks.block_end(callbacks.block_end_user);
}

void t_dxf_parser::addLine(const DL_LineData& data)
{
    t_dxf_line* line = new t_dxf_line();
    line->x1 = data.x1;
    line->y1 = data.y1;
    line->x2 = data.x2;
    line->y2 = data.y2;
    line->layer = copy_entity_layer();
    (open_block != nullptr ? *open_block->lines : lines).append(line);
    close_open_chain();
    if (callbacks.line != nullptr)
        callbacks.line(callbacks.line_user, t_dxf_wide_text(line->layer).text, data.x1, data.y1, data.z1,
                       data.x2, data.y2, data.z2);
}

void t_dxf_parser::addArc(const DL_ArcData& data)
{
    // An arc of no radius is a point: it bounds nothing, and the outline
    // code would divide by its radius.
    if (!is_outline_radius(data.radius))
    {
        close_open_chain();
        return;
    }
    const t_dxf_frame frame = entity_frame();
    if (frame == t_dxf_frame::tilted)
    {
        close_open_chain();
        ++left_out_here().tilted_arcs;
        keep_tilted_arc_ends(data);
        return;
    }
    t_dxf_arc* record = new t_dxf_arc();
    t_arc& arc = record->arc;
    arc.radius = data.radius;
    arc.start_angle = data.angle1;
    arc.end_angle = data.angle2;
    arc.sweep_angle = arc_entity_sweep(data.angle1, data.angle2);
    arc.centre = t_point(data.cx, data.cy);
    arc.start = t_point(data.cx + data.radius * std::cos(deg_to_rad(data.angle1)),
                        data.cy + data.radius * std::sin(deg_to_rad(data.angle1)));
    arc.end = t_point(data.cx + data.radius * std::cos(deg_to_rad(data.angle2)),
                      data.cy + data.radius * std::sin(deg_to_rad(data.angle2)));
    if (frame == t_dxf_frame::mirrored)
        arc = arc_seen_from_mirrored_frame(arc);
    if (!dxf_arc_in_range(arc))
    {
        // its radius reaches past the largest number from its centre
        close_open_chain();
        ++left_out_here().arcs_out_of_range;
        left_out_ends_here().add_piece(arc.start, arc.end);
        delete record;
        return;
    }
    record->layer = copy_entity_layer();
    (open_block != nullptr ? *open_block->arcs : arcs).append(record);
    close_open_chain();
    if (callbacks.arc != nullptr)
        callbacks.arc(callbacks.arc_user, t_dxf_wide_text(record->layer).text, arc.centre.x, arc.centre.y,
                      frame == t_dxf_frame::mirrored ? frame_flipped(data.cz) : data.cz, data.radius,
                      arc.start_angle, arc.end_angle, arc.start.x, arc.start.y);
}

void t_dxf_parser::addCircle(const DL_CircleData& data)
{
    // A circle of no radius is a point, not an outline or a hole: taken as a
    // hole of the contour around it, it made that contour's vertices NaN.
    if (!is_outline_radius(data.radius))
    {
        close_open_chain();
        return;
    }
    const t_dxf_frame frame = entity_frame();
    if (frame == t_dxf_frame::tilted)
    {
        close_open_chain();
        ++left_out_here().tilted_circles;
        return;
    }
    const bool mirrored = frame == t_dxf_frame::mirrored;
    t_circle circle;
    circle.radius = data.radius;
    circle.centre = t_point(mirrored ? frame_flipped(data.cx) : data.cx, data.cy);
    if (!dxf_circle_in_range(circle))
    {
        close_open_chain();
        ++left_out_here().circles_out_of_range;
        return;
    }
    t_dxf_circle* record = new t_dxf_circle();
    record->circle = circle;
    record->layer = copy_entity_layer();
    (open_block != nullptr ? *open_block->circles : circles).append(record);
    close_open_chain();
    if (callbacks.circle != nullptr)
        callbacks.circle(callbacks.circle_user, t_dxf_wide_text(record->layer).text, record->circle.centre.x,
                         data.cy, mirrored ? frame_flipped(data.cz) : data.cz, data.radius);
}

void t_dxf_parser::addPolyline(const DL_PolylineData& data)
{
    const t_dxf_frame frame =
        (data.flags & k_drawing_point_polyline_flags) != 0 ? t_dxf_frame::drawing : entity_frame();
    chain_frame = frame;
    if (frame == t_dxf_frame::tilted)
    {
        // no chain opens: the vertices that follow go nowhere
        close_open_chain();
        delete_dxf_chain_with_vertices(open_chain);
        open_chain = nullptr;
        ++left_out_here().tilted_polylines;
        // a closed one is an outline of its own: it leaves none open
        if ((data.flags & k_closed_polyline_flag) == 0)
            start_left_out_run(left_out_points, true, data.elevation);
        return;
    }
    open_new_chain(data.flags);
    if (callbacks.polyline != nullptr)
        callbacks.polyline(callbacks.polyline_user, static_cast<int32_t>(data.number), data.flags,
                           t_dxf_wide_text(open_chain->layer).text);
}

void t_dxf_parser::addVertex(const DL_VertexData& data)
{
    if (chain_frame == t_dxf_frame::tilted)
    {
        add_left_out_run_point(left_out_points, data.x, data.y, data.z);
        return;
    }
    // a bulge turns the other way round in a mirrored frame, as its arc does
    if (chain_frame == t_dxf_frame::mirrored)
        append_chain_vertex(frame_flipped(data.x), data.y, frame_flipped(data.z), frame_flipped(data.bulge));
    else
        append_chain_vertex(data.x, data.y, data.z, data.bulge);
}

t_dxf_left_out& t_dxf_parser::left_out_here()
{
    return open_block != nullptr ? open_block->left_out : left_out;
}

void t_dxf_parser::addSpline(const DL_SplineData& data)
{
    end_left_out_runs();
    spline_kept = data.flags >= k_first_kept_spline_flags ? 1 : 0;
    if (spline_kept == 0)
    {
        ++left_out_here().splines;
        // a closed or periodic one leaves no outline open
        if ((data.flags & k_closed_or_periodic_spline_flags) == 0)
        {
            start_left_out_run(left_out_points, false, 0.0);
            start_left_out_run(left_out_fit_points, false, 0.0);
        }
        return;
    }
    open_new_chain(k_closed_chain_flags);
    // a spline's points are the drawing's
    chain_frame = t_dxf_frame::drawing;
    if (callbacks.polyline != nullptr)
        callbacks.polyline(callbacks.polyline_user, 0, data.flags, t_dxf_wide_text(open_chain->layer).text);
}

void t_dxf_parser::addControlPoint(const DL_ControlPointData& data)
{
    if (spline_kept != 0)
        append_chain_vertex(data.x, data.y, data.z, 0.0);
    else
        add_left_out_run_point(left_out_points, data.x, data.y, data.z);
}

void t_dxf_parser::addFitPoint(const DL_FitPointData& data)
{
    if (spline_kept != 0)
        append_chain_vertex(data.x, data.y, data.z, 0.0);
    else
        add_left_out_run_point(left_out_fit_points, data.x, data.y, data.z);
}

void t_dxf_parser::addKnot(const DL_KnotData&) {}

void t_dxf_parser::addEllipse(const DL_EllipseData& data)
{
    end_left_out_runs();
    ++left_out_here().ellipses;
    keep_elliptical_arc_ends(data);
}
