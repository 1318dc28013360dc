#ifndef ZARN_PROJECT_PLACED_PIECE_H
#define ZARN_PROJECT_PLACED_PIECE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/job/grinding.h"
#include "project/results/measure_point.h"
#include "project/job/part_edge_bands.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_part;

// One piece of a rectangular layout, in the sheet's frame: length along x,
// width along y, top the corner with the smaller coordinates and bottom the
// opposite one. A rotated piece lies a quarter turn against its part (its
// length runs along the part's width) and carries the part's banding and
// grinding turned forward with it. Owns its strings; copies are deep (member
// by member).
struct t_placed_piece
{
    t_measure length;
    t_measure width;
    t_measure_point top;
    t_measure_point bottom;
    int8_t grain;             // the part's grain code
    uint8_t allow_rotation;   // the part's; 255 is the part's -1 (the grain decides)
    uint8_t rotated;          // 1: turned a quarter against its part
    uint8_t manually_rotated; // 1: turned by hand in the layout editor
    t_string label;
    t_string customer;
    t_part_edge_bands edge_band;
    t_grinding grinding;
    int32_t color;     // 0x00BBGGRR
    int32_t row_index; // the part's index in the controller's parts list; -1 none

    // Measures 0, grain 0, allow_rotation 1, not rotated, empty texts, no
    // banding or grinding, white, row_index -1.
    t_placed_piece();
    t_placed_piece(const t_placed_piece& other) = default;
    t_placed_piece& operator=(const t_placed_piece& other) = default;
    ~t_placed_piece();

    // True when the piece was cut from part: the piece's sizes equal within
    // 1e-6 (crosswise for a rotated piece) the size the part is cut to under
    // the two switches of the rectangular parameters (t_part::cut_size with
    // subtract_bands and add_grinding), the banding and grinding equal (the
    // part's turned forward for a rotated piece), grain and colour equal,
    // label and customer equal without regard to case.
    bool matches_part(const t_part& part, uint8_t subtract_bands, uint8_t add_grinding) const;
    // Rebuilds the part the piece was cut from, one of it: sizes swapped back
    // for a rotated piece, banding and grinding turned back; grain, label,
    // allow_rotation, customer and colour from the piece; a sheet item, used,
    // row_index -1, square end angles. With add_band_thickness the band
    // thicknesses of the sides are added to the sizes (left and right to the
    // length), with subtract_grinding the grinding is taken off them; both
    // undo what the controller did to the part before optimising. Fields of
    // out not named here stay as they were.
    void to_part(t_part& out, uint8_t add_band_thickness, uint8_t subtract_grinding) const;

    // The same rectangle cut with the same part properties: sizes and corners
    // (within 1e-6), allow_rotation, banding, grinding, grain and colour.
    // Label, customer, row_index and the two turn flags are not compared.
    bool operator==(const t_placed_piece& other) const;
    bool operator!=(const t_placed_piece& other) const;

    // The short form: children "length", "width", "top_x", "top_y",
    // "bottom_x", "bottom_y", "allow_rotation", "rotated", "label",
    // "customer", "color", "row_index". It leaves out the grain, banding,
    // grinding and manual turn, so a piece read back from it may no longer
    // match its part; layouts are stored with write_xml_full.
    int32_t write_xml(pugi::xml_node node) const;
    // Children "length", "width", "top_x", "top_y", "bottom_x", "bottom_y",
    // "grain", "allow_rotation", "rotated", "manually_rotated", "label",
    // "customer", "edge_band", "grinding", "color", "row_index": every field,
    // so that a piece read back still matches its part. The reader also takes
    // the short form: a missing grain reads 0, a missing allow_rotation 255,
    // missing flags 0; label, customer, banding and grinding are read only
    // when present. Each returns 1.
    int32_t write_xml_full(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
