#ifndef ZARN_DXF_RECORDS_DXF_LEFT_OUT_ENDS_H
#define ZARN_DXF_RECORDS_DXF_LEFT_OUT_ENDS_H

#include "geometry/point.h"

#include <cstddef>
#include <vector>

// Where the entities that an import left out (t_dxf_left_out) end, of those
// that could be a piece of an outline: an arc or an open polyline drawn in a
// frame tilted to the drawing, an elliptical arc, an open spline the import
// does not take, a line, an arc, an open polyline or a polyline's arc out of
// the range of numbers where it lands (its ends as computed, which may not be
// finite numbers: such an end meets nothing). An outline left open where such
// entities bridge its gap is open because they were left out, which no
// linking distance mends. Each entity is kept as a piece, its two ends, where
// the drawing shows it from above and, for an entity left out for its frame,
// as a second piece where its frame's coordinates lie read as the drawing's
// (a frame written wrongly still drew the outline there). Circles, closed
// polylines, whole ellipses and inserts add nothing.
//
// points holds the pieces' ends in pairs: 2k and 2k + 1 are the ends of piece
// k. At most k_most_points points, in drawing units (or a block's, for the
// pieces of a block); further pieces are dropped, so that a block placed many
// times keeps the record small and the look at them cheap. Plain values.
struct t_dxf_left_out_ends
{
    static constexpr size_t k_most_points = 4096;
    // Returned by add_piece when the record is full.
    static constexpr size_t k_no_slot = static_cast<size_t>(-1);

    std::vector<t_point> points;

    // Appends the piece from a to b; the slot of its end b (for move_end),
    // or k_no_slot when the record is full and the piece was dropped.
    size_t add_piece(const t_point& a, const t_point& b);
    // Moves the end at slot (from add_piece) to p: the last end of a
    // polyline or spline follows its points as they come. Nothing for
    // k_no_slot.
    void move_end(size_t slot, const t_point& p);
    size_t piece_count() const { return points.size() / 2; }
};

#endif
