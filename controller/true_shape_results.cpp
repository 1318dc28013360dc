/*
 * Turns the finished layouts held by the nesting engine into the project's own sheet records. A
 * sheet passes through two steps: its values are first read from the engine into one flat
 * sequence, then taken out again in the same order to build outlines, holes and pieces. The
 * sequence carries no names or positions, so the putting and the taking side must change together.
 * The split lets on_nest_finished compare a sheet with the one before and skip the building when
 * they are alike. The preview of a single part's offset shape skips the sequence and builds its
 * outlines straight from the engine.
 */
#include "controller/optimizer.h"

#include "controller/engine_sheet_values.h"
#include "controller/phase_support.h"
#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/nest_sheet.h"
#include "project/settings/technical_parameters.h"

#include <cmath>

namespace
{

// Outline kinds of the nesting engine.
constexpr int32_t k_nest_circle = 1;

// The engine hands back vertices and arc centres only: every arc edge gets
// its end points from its vertices, its radius from the centre to its start
// and its angles from those.
void complete_arcs(t_polygon& polygon, double tol)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        t_arc& arc = polygon.arcs[i];
        if (!arc.is_arc)
            continue;
        arc.start = polygon.vertices[i].to_point();
        // Edge i runs from vertex i to the next one, and the remainder closes the outline: with 4
        // vertices, edge 3 ends at vertex (3 + 1) % 4 = 0.
        arc.end = polygon.vertices[(i + 1) % polygon.count].to_point();
        // Both end points must be set by now, as the radius is measured to the start and the
        // angles follow from the points.
        arc.update_radius();
        arc.update_angles(tol);
    }
}

// A new outline in shape: a circle of kind k_nest_circle, else a polygon of
// vertex_count vertices whose vertex and edge i read_vertex fills, arcs
// completed; its box updated.
template <typename ReadVertex>
void build_outline(t_shape& shape, int32_t kind, int32_t vertex_count, double cx, double cy, double radius,
                   double tol, ReadVertex read_vertex)
{
    shape.clear();
    if (kind == k_nest_circle)
        shape.circle = new t_circle(cx, cy, radius);
    else
    {
        // A negative count gives an empty polygon; put_outline puts no vertices for such a count
        // either, so both sides stay in step.
        t_polygon* polygon = new t_polygon(vertex_count > 0 ? vertex_count : 0);
        for (int32_t v = 0; v < polygon->count; ++v)
            read_vertex(v, polygon->vertices[v], polygon->arcs[v]);
        // Has to wait until the whole outline is read, because an arc's end is the vertex after
        // it.
        complete_arcs(*polygon, tol);
        shape.polygon = polygon;
    }
    shape.update_bounding_box();
}

// An outline as the engine's reader gives it: kind, vertex count and circle,
// then for a polygon each vertex and edge as read_vertex fills a new one
// (what it leaves unread stays as a new polygon has it).
template <typename ReadVertex>
void put_outline(t_engine_sheet_values& values, int32_t kind, int32_t vertex_count, double cx, double cy,
                 double radius, ReadVertex read_vertex)
{
    values.put_int(kind);
    values.put_int(vertex_count);
    values.put_real(cx);
    values.put_real(cy);
    values.put_real(radius);
    // A circle ends after these five values. build_outline does not call its vertex reader for a
    // circle, so the taking side stops at the same place.
    if (kind == k_nest_circle)
        return;
    for (int32_t v = 0; v < vertex_count; ++v)
    {
        // Made anew for each edge, so that a value the reader leaves alone does not carry over
        // from the edge before.
        t_vertex vertex;
        t_arc arc;
        read_vertex(v, vertex, arc);
        values.put_real(vertex.x);
        values.put_real(vertex.y);
        // Straight edges put their centre and direction too, which keeps six values per vertex: a
        // triangle takes 5 + 3 * 6 = 23 values, and the taking side needs no case for arcs.
        values.put_byte(arc.is_arc);
        values.put_real(arc.centre.x);
        values.put_real(arc.centre.y);
        values.put_byte(arc.direction);
    }
}

// The outline put_outline put, built into shape.
void take_outline(t_engine_sheet_values& values, t_shape& shape, double tol)
{
    // Taken one statement at a time, since C++ does not fix the order in which call arguments are
    // evaluated and the sequence would get mixed up.
    const int32_t kind = values.take_int();
    const int32_t vertex_count = values.take_int();
    const double cx = values.take_real();
    const double cy = values.take_real();
    const double radius = values.take_real();
    build_outline(shape, kind, vertex_count, cx, cy, radius, tol,
                  [&](int32_t, t_vertex& vertex, t_arc& arc)
                  {
                      // The vertex number is ignored: this relies on build_outline asking for the
                      // vertices in ascending order, as they were put.
                      vertex.x = values.take_real();
                      vertex.y = values.take_real();
                      arc.is_arc = values.take_byte();
                      arc.centre.x = values.take_real();
                      arc.centre.y = values.take_real();
                      arc.direction = values.take_byte();
                  });
}

// Label, customer, colour and rotation step of a placed part from the part
// its index names; nothing for an index outside the list.
void copy_part_texts(t_nest_part& piece, const t_parts_list& parts)
{
    // The index is the row_index that feed_part handed to the engine as the part's user value.
    if (const t_part* part = record_at(parts, piece.index))
    {
        piece.label = part->label;
        piece.customer = part->customer;
        piece.color = part->color;
        piece.rotation_step = part->rotation_step;
    }
}

} // namespace

// Puts sheet s as stock row, trim, priority, stock outline and holes, utilization, then the
// pieces. The engine's own indices of sheets and parts are read but not put: they differ between
// copies of one row and would make equal layouts compare as different.
void t_optimizer::read_nest_sheet_values(int32_t s, t_engine_sheet_values& values)
{
    TTrueShapeOptimizer& engine = *nest_engine;
    // The caller uses its two records in turn, so this one may still hold an earlier sheet.
    values.clear();

    int32_t sheet_kind = 0;
    // Starts at -1 because 0 is a real engine index: feed_stock numbers the sheets from 0.
    int32_t j = -1;
    uint64_t stock_user = 0;
    engine.GetSheetStock(s, sheet_kind, j, stock_user);
    values.put_user(stock_user);

    int32_t kind = 0, vertex_count = 0, hole_count = 0, priority = 0;
    double cx = 0.0, cy = 0.0, radius = 0.0, trim = 0.0;
    uint64_t user = 0;
    engine.GetStock(j, kind, vertex_count, cx, cy, radius, hole_count, trim, priority, user);
    values.put_real(trim);
    values.put_int(priority);
    put_outline(values, kind, vertex_count, cx, cy, radius,
                [&](int32_t v, t_vertex& vertex, t_arc& arc)
                {
                    // Dropped on purpose: for a shaped sheet feed_stock stores the engine index
                    // here, which is different for every copy.
                    uint64_t u = 0;
                    engine.GetStockVertex(j, v, vertex.x, vertex.y, u);
                    engine.GetStockArc(j, v, arc.is_arc, arc.centre.x, arc.centre.y, arc.direction, u);
                });
    values.put_int(hole_count);
    for (int32_t h = 0; h < hole_count; ++h)
    {
        int32_t hole_kind = 0, hole_vertices = 0;
        double hx = 0.0, hy = 0.0, hr = 0.0, hole_trim = 0.0;
        uint64_t hole_user = 0;
        engine.GetStockHole(j, h, hole_kind, hole_vertices, hx, hy, hr, hole_trim, hole_user);
        values.put_user(hole_user);
        put_outline(values, hole_kind, hole_vertices, hx, hy, hr,
                    [&](int32_t v, t_vertex& vertex, t_arc& arc)
                    {
                        uint64_t u = 0;
                        engine.GetStockHoleVertex(j, h, v, vertex.x, vertex.y, u);
                        engine.GetStockHoleArc(j, h, v, arc.is_arc, arc.centre.x, arc.centre.y, arc.direction,
                                               u);
                    });
    }

    // Hides the member list of the same name; it just receives the engine's sheet index.
    int32_t stock = 0;
    double utilization = 0.0;
    engine.GetSheetUtilization(s, utilization, stock, stock_user);
    values.put_real(utilization);
    int32_t count = 0;
    engine.GetSheetPieceCount(s, count, stock, stock_user);
    values.put_int(count);

    // What a piece the engine cannot read keeps: the values of a new record.
    const t_nest_part fresh;
    for (int32_t p = 0; p < count; ++p)
    {
        int32_t piece_kind = 0, piece_vertices = 0, piece_holes = 0, part = 0;
        double px = 0.0, py = 0.0, pr = 0.0;
        double angle = fresh.rotated_angle, offset_x = fresh.offset_x, offset_y = fresh.offset_y;
        uint8_t mirrored = fresh.mirrored;
        uint64_t part_user = 0;
        engine.GetPiece(s, p, piece_kind, piece_vertices, px, py, pr, angle, mirrored, piece_holes, offset_x,
                        offset_y, stock, part, stock_user, part_user);
        values.put_user(part_user);
        values.put_real(angle);
        values.put_byte(mirrored);
        values.put_real(offset_x);
        values.put_real(offset_y);
        put_outline(values, piece_kind, piece_vertices, px, py, pr,
                    [&](int32_t v, t_vertex& vertex, t_arc& arc)
                    {
                        uint64_t su = 0, pu = 0, vu = 0;
                        int32_t st = 0, pa = 0;
                        engine.GetPieceVertex(s, p, v, arc.is_arc, vertex.x, vertex.y, arc.centre.x,
                                              arc.centre.y, arc.direction, st, pa, su, pu, vu);
                    });
        // GetPiece gave this count before the outline was read, but it goes here because
        // build_nest_sheet takes it after the outline.
        values.put_int(piece_holes);
        for (int32_t h = 0; h < piece_holes; ++h)
        {
            int32_t hole_kind = 0, hole_vertices = 0;
            double hx = 0.0, hy = 0.0, hr = 0.0;
            uint64_t su = 0, pu = 0, hu = 0;
            engine.GetPieceHole(s, p, h, hole_kind, hole_vertices, hx, hy, hr, stock, part, su, pu, hu);
            // Put before the outline is read, as the vertex reader below passes the same variable
            // to the engine again.
            values.put_user(hu);
            put_outline(values, hole_kind, hole_vertices, hx, hy, hr,
                        [&](int32_t v, t_vertex& vertex, t_arc& arc)
                        {
                            uint64_t vu = 0;
                            int32_t st = 0, pa = 0;
                            engine.GetPieceHoleVertex(s, p, h, v, arc.is_arc, vertex.x, vertex.y,
                                                      arc.centre.x, arc.centre.y, arc.direction, st, pa, su,
                                                      pu, hu, vu);
                        });
        }
    }
}

// Empties the sequence into sheet, call for call in the order read_nest_sheet_values put it.
// Quantity is left to the caller, label and material to run_true_shape_phase after the engine's
// run.
void t_optimizer::build_nest_sheet(t_engine_sheet_values& values, t_nest_sheet& sheet) const
{
    // The engine's precision serves as the tolerance for the arc angles.
    double tol = 0.0;
    nest_engine->get_Precision(tol);

    // Undoes the widening done in feed_stock: a row of -1 travels as 18446744073709551615 and
    // comes back as -1.
    sheet.index = static_cast<int32_t>(values.take_user());
    sheet.trim = values.take_real();
    sheet.priority = values.take_int();
    take_outline(values, sheet.main_shape, tol);
    if (sheet.main_shape.polygon != nullptr)
    {
        sheet.main_shape.polygon->update_area();
        // The area is kept without its sign; a circular sheet has no polygon and skips this.
        sheet.main_shape.polygon->area = std::fabs(sheet.main_shape.polygon->area);
    }

    // Reset before the count is known, so that a sheet without holes ends with null and 0.
    delete[] sheet.holes;
    sheet.holes = nullptr;
    sheet.num_holes = 0;
    const int32_t hole_count = values.take_int();
    if (hole_count > 0)
    {
        sheet.holes = new t_item_shape[hole_count];
        sheet.num_holes = hole_count;
    }
    // Runs to num_holes, not hole_count, so a count of zero or less takes nothing, just as nothing
    // was put for it.
    for (int32_t h = 0; h < sheet.num_holes; ++h)
    {
        t_item_shape& hole = sheet.holes[h];
        hole.UserDefinedData = static_cast<int64_t>(values.take_user());
        take_outline(values, hole.shape, tol);
    }

    // The engine's utilization; on_nest_finished multiplies the cost by it when the price goes by
    // quantity.
    sheet.area_covered = values.take_real();
    sheet.num_pieces = values.take_int();
    // Needs num_pieces set first.
    sheet.allocate_pieces();

    for (int32_t p = 0; p < sheet.num_pieces; ++p)
    {
        t_nest_part& piece = sheet.pieces[p];
        piece.index = static_cast<int32_t>(values.take_user());
        piece.rotated_angle = values.take_real();
        piece.mirrored = values.take_byte();
        piece.offset_x = values.take_real();
        piece.offset_y = values.take_real();
        // Must follow the index, which selects the part to copy from.
        copy_part_texts(piece, *parts);
        take_outline(values, piece.main_shape, tol);

        delete[] piece.holes;
        piece.holes = nullptr;
        piece.num_holes = 0;
        const int32_t piece_holes = values.take_int();
        if (piece_holes > 0)
        {
            piece.holes = new t_item_shape[piece_holes];
            piece.num_holes = piece_holes;
        }
        for (int32_t h = 0; h < piece.num_holes; ++h)
        {
            t_item_shape& hole = piece.holes[h];
            hole.UserDefinedData = static_cast<int64_t>(values.take_user());
            take_outline(values, hole.shape, tol);
        }
    }
}

// Fills sheet with two pieces showing one part: first as given, then as the engine's offset
// outline. Outer outlines alone are read, no holes. It expects the engine to be loaded as
// prepare_single_part_nesting does, with the part at part_index.
void t_optimizer::read_offset_shapes_sheet(t_nest_sheet& sheet, int32_t part_index)
{
    TTrueShapeOptimizer& engine = *nest_engine;
    double tol = 0.0;
    engine.get_Precision(tol);
    const double cutter = parameters->true_shape.cutter_diameter;

    sheet.num_pieces = 2;
    sheet.allocate_pieces();

    // The part as it was given, moved clear of the sheet's corner by the cutter.
    t_nest_part& given = sheet.pieces[0];
    int32_t kind = 0, vertex_count = 0, hole_count = 0, reserved = 0;
    double cx = 0.0, cy = 0.0, radius = 0.0, step = 0.0, rx = 0.0, ry = 0.0;
    uint8_t mirror = 0;
    uint64_t user = 0;
    engine.GetPart(part_index, kind, vertex_count, cx, cy, radius, hole_count, step, rx, ry, mirror, reserved,
                   user);
    given.index = static_cast<int32_t>(user);
    copy_part_texts(given, *parts);
    build_outline(given.main_shape, kind, vertex_count, cx, cy, radius, tol,
                  [&](int32_t v, t_vertex& vertex, t_arc& arc)
                  {
                      uint64_t u = 0;
                      engine.GetPartVertex(part_index, v, vertex.x, vertex.y, u);
                      engine.GetPartArc(part_index, v, arc.is_arc, arc.centre.x, arc.centre.y, arc.direction,
                                        u);
                  });
    // Uses the box build_outline has just updated: with a cutter of 5 and a lowest x of 12 the
    // part moves by 5 - 12 = -7, so its left edge lies at 5.
    given.translate(cutter - given.main_shape.box.min.x, cutter - given.main_shape.box.min.y);
    given.inside_other_part = 1;

    // The outline the engine nests with, grown by the cutter.
    t_nest_part& offset = sheet.pieces[1];
    // Cleared so that nothing of the given outline is left over in the second one.
    kind = 0;
    vertex_count = 0;
    cx = cy = radius = 0.0;
    engine.GetPartOffsetShape(part_index, kind, vertex_count, cx, cy, radius, offset.offset_x,
                              offset.offset_y, user);
    // Copied from the first piece, because user has been passed to the engine again since.
    offset.index = given.index;
    copy_part_texts(offset, *parts);
    build_outline(offset.main_shape, kind, vertex_count, cx, cy, radius, tol,
                  [&](int32_t v, t_vertex& vertex, t_arc& arc)
                  {
                      uint64_t u = 0;
                      engine.GetPartOffsetVertex(part_index, v, arc.is_arc, vertex.x, vertex.y, arc.centre.x,
                                                 arc.centre.y, arc.direction, u);
                  });
    offset.inside_other_part = 0;
}
