/*
 * Relates a cut rectangle to the part it came from, in both directions. matches_part carries the
 * part's sizes and sides forward to how the piece lies and compares them there, while to_part
 * turns the piece's sides back and rebuilds the part. In both, rotated decides whether length and
 * width change places, so it has to agree with how the banding and grinding are stored.
 */
#include "project/results/placed_piece.h"

#include "project/job/item_kind.h"
#include "project/job/part.h"

namespace
{
const int32_t k_color_white = 0xFFFFFF;
const double k_square_cut = 90.0;
} // namespace

t_placed_piece::t_placed_piece()
    : grain(0), allow_rotation(1), rotated(0), manually_rotated(0), color(k_color_white), row_index(-1)
{
}

t_placed_piece::~t_placed_piece() = default;

bool t_placed_piece::matches_part(const t_part& part, uint8_t subtract_bands, uint8_t add_grinding) const
{
    // The piece has the size it was cut to, which the switches made of the
    // part's own.
    t_measure part_length;
    t_measure part_width;
    part.cut_size(subtract_bands, add_grinding, part_length, part_width);
    if (rotated == 0)
    {
        if (length != part_length || width != part_width || !edge_band.equals(part.edge_band) ||
            !grinding.equals(part.grinding))
            return false;
    }
    else
    {
        // A part cut to 800 by 300 lies here as a piece of length 300 and width 800.
        if (width != part_length || length != part_width)
            return false;
        // The piece stores its sides already turned, so the part's are turned the same way before
        // comparing.
        const t_part_edge_bands turned_bands(part.edge_band, 1);
        const t_grinding turned_grinding(part.grinding, 1);
        if (!turned_bands.equals(edge_band) || !turned_grinding.equals(grinding))
            return false;
    }
    return grain == part.grain && label.equals_nocase(part.label) && customer.equals_nocase(part.customer) &&
           color == part.color;
}

void t_placed_piece::to_part(t_part& out, uint8_t add_band_thickness, uint8_t subtract_grinding) const
{
    // A rotated piece of length 300 and width 800 gives back a part of length 800 and width 300.
    out.length = rotated != 0 ? width : length;
    out.width = rotated != 0 ? length : width;
    out.quantity = 1;
    out.grain = grain;
    out.label = label;
    // 255 goes back to the part's -1.
    out.allow_rotation = static_cast<int8_t>(allow_rotation);
    out.customer = customer;
    out.color = color;
    out.row_index = -1;
    out.use_it = 1;
    out.kind = k_item_sheet;
    out.angle_1 = k_square_cut;
    out.angle_2 = k_square_cut;
    out.edge_band = edge_band;
    out.grinding = grinding;
    if (rotated != 0)
    {
        out.edge_band.turn_back(1);
        out.grinding.turn_back(1);
    }
    // The sides are the part's own from here on, so left and right lie along
    // its length.
    if (add_band_thickness != 0)
    {
        // A piece 596 long with bands of 2 on the left and right gives 600.
        out.length += out.edge_band.left_thick;
        out.length += out.edge_band.right_thick;
        out.width += out.edge_band.top_thick;
        out.width += out.edge_band.bottom_thick;
    }
    if (subtract_grinding != 0)
    {
        // A piece 602 long with grinding of 1 on the left and right gives 600. With both switches
        // set, the two corrections add up independently.
        out.length -= out.grinding.left;
        out.length -= out.grinding.right;
        out.width -= out.grinding.top;
        out.width -= out.grinding.bottom;
    }
}

bool t_placed_piece::operator==(const t_placed_piece& other) const
{
    // The sides are compared as they lie on the sheet, so two equal rectangles differ when the
    // same band sits on different edges.
    return length == other.length && width == other.width && top.equals(other.top) &&
           bottom.equals(other.bottom) && allow_rotation == other.allow_rotation &&
           edge_band.equals(other.edge_band) && grinding.equals(other.grinding) && grain == other.grain &&
           color == other.color;
}

bool t_placed_piece::operator!=(const t_placed_piece& other) const
{
    return !(*this == other);
}
