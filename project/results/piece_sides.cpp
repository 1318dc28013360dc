#include "project/results/piece_sides.h"

#include "project/job/part.h"
#include "project/results/placed_piece.h"

void take_part_fields(t_placed_piece& piece, const t_part& part, uint8_t rotated)
{
    piece.label = part.label;
    piece.customer = part.customer;
    piece.color = part.color;
    piece.allow_rotation = static_cast<uint8_t>(part.allow_rotation);
    piece.grain = part.grain;
    piece.edge_band = t_part_edge_bands(part.edge_band, rotated);
    piece.grinding = t_grinding(part.grinding, rotated);
}

void turn_piece_against_part(t_placed_piece& piece)
{
    piece.rotated = piece.rotated != 0 ? 0 : 1;
    if (piece.rotated != 0)
    {
        // The sides lay as the part's: turned forward with the piece.
        piece.edge_band = t_part_edge_bands(piece.edge_band, 1);
        piece.grinding = t_grinding(piece.grinding, 1);
        return;
    }
    // The sides lay turned: back to the part's own, then laid as they are.
    t_part_edge_bands bands(piece.edge_band);
    bands.turn_back(1);
    piece.edge_band = t_part_edge_bands(bands, 0);
    t_grinding grinding(piece.grinding);
    grinding.turn_back(1);
    piece.grinding = t_grinding(grinding, 0);
}
