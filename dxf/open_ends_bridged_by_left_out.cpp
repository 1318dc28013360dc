#include "dxf/open_ends_bridged_by_left_out.h"

#include "geometry/plane.h"
#include "dxf/dxf_coordinate_range.h"
#include "dxf/dxf_near_index.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
// A piece read through a tilted frame lands where the frame's turn puts it,
// off by the rounding of that turn: ends nearer than this still meet.
constexpr double k_frame_turn_rounding = 1e-9;
} // namespace

bool open_ends_bridged_by_left_out(const std::vector<t_point>& loose_ends,
                                   const t_dxf_left_out_ends& left_out, double distance)
{
    const std::vector<t_point>& piece_ends = left_out.points;
    if (loose_ends.empty() || piece_ends.empty() || !(distance >= 0.0) || !std::isfinite(distance))
        return false;
    const double reach = distance > k_frame_turn_rounding ? distance : k_frame_turn_rounding;
    // Only the pieces' ends are indexed: they are few (the record's bound),
    // the loose ends may be as many as the drawing's lines.
    t_dxf_near_index index(t_dxf_near_index::linking_reach(reach));
    for (size_t id = 0; id < piece_ends.size(); ++id)
    {
        if (!dxf_point_in_range(piece_ends[id]))
            continue;
        const double numbers[2] = {piece_ends[id].x, piece_ends[id].y};
        index.add(static_cast<int32_t>(id), numbers, 2);
    }

    std::vector<uint8_t> met_by_a_loose_end(piece_ends.size(), 0);
    std::vector<uint8_t> met_pieces(left_out.piece_count(), 0);
    std::vector<size_t> to_look_at;
    // Whether an end of a piece other than own_piece lies within reach of p;
    // each end so met is handed to met_end, each piece joins those to look at.
    const auto meets_a_piece = [&](const t_point& p, size_t own_piece, auto met_end)
    {
        bool met = false;
        const double numbers[2] = {p.x, p.y};
        index.visit_near(numbers, 2,
                         [&](int32_t found)
                         {
                             const size_t id = static_cast<size_t>(found);
                             const size_t piece = id / 2;
                             if (piece == own_piece || point_distance(p, piece_ends[id]) > reach)
                                 return;
                             met = true;
                             met_end(id);
                             if (met_pieces[piece] == 0)
                             {
                                 met_pieces[piece] = 1;
                                 to_look_at.push_back(piece);
                             }
                         });
        return met;
    };
    const size_t no_piece = left_out.piece_count();
    // a loose end must meet a piece left out: another loose end near it would
    // have been linked to it
    for (const t_point& loose : loose_ends)
        if (!dxf_point_in_range(loose) ||
            !meets_a_piece(loose, no_piece, [&](size_t id) { met_by_a_loose_end[id] = 1; }))
            return false;
    for (size_t next = 0; next < to_look_at.size(); ++next)
    {
        const size_t piece = to_look_at[next];
        for (const size_t id : {2 * piece, 2 * piece + 1})
        {
            if (!dxf_point_in_range(piece_ends[id]))
                return false;
            const bool met_another = meets_a_piece(piece_ends[id], piece, [](size_t) {});
            if (met_by_a_loose_end[id] == 0 && !met_another)
                return false;
        }
    }
    return true;
}
