#ifndef ZARN_BENCH_ZARN_NEST_LAYOUT_CHECKS_H
#define ZARN_BENCH_ZARN_NEST_LAYOUT_CHECKS_H

#include "geometry/point.h"

#include <cstdint>
#include <string>
#include <vector>

// Validity checks of a nested layout as read back from the nesting component:
// every piece is a closed polyline (arcs already sampled) in sheet
// coordinates. Checked geometrically, never against engine output.

struct t_checked_piece
{
    int32_t part = -1; // the part record the piece was cut for
    std::vector<t_point> ring;
};

struct t_checked_sheet
{
    double length = 0.0; // the sheet occupies [0, length] x [0, width]
    double width = 0.0;
    std::vector<t_checked_piece> pieces;
};

// Every point of every piece lies inside its sheet, grown by tol.
std::string check_pieces_inside(const std::vector<t_checked_sheet>& sheets, double tol);
// No two pieces of a sheet share area: no edges cross by more than tol and no
// vertex (or inner point) of one lies deeper than tol inside the other. Pieces
// may touch.
std::string check_no_overlap(const std::vector<t_checked_sheet>& sheets, double tol);
// Counts add up: every part record placed at most once, the pieces number
// placed_reported, and each piece has its part's area within rel_tol.
std::string check_piece_counts(const std::vector<t_checked_sheet>& sheets, int32_t placed_reported,
                               const std::vector<double>& part_areas, double rel_tol);

#endif
