#ifndef ZARN_RECTANGULAR_EDGE_TO_EDGE_DECODER_H
#define ZARN_RECTANGULAR_EDGE_TO_EDGE_DECODER_H

#include <cstdint>
#include <vector>

#include "rectangular/model/cut_line.h"
#include "rectangular/search/edge_individual.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/search/guillotine_decoding.h"
#include "rectangular/model/placed_piece.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/model/waste_rect.h"

// The best block placement found so far for one order position.
struct TEdgeCandidate
{
    int32_t index;     // free rectangle, -1 none
    double area;       // that rectangle's length x width
    double score;      // the larger remainder the chosen split leaves
    uint8_t direction; // first cut: 0 along x (horizontal), 1 along y (vertical)
    int32_t a;         // block columns
    int32_t b;         // block rows
    uint8_t turn;      // 1: the block is laid turned against the rotation gene
    int32_t start_x;
    int32_t start_y;

    // No candidate; the area starts at the sheet's.
    void Reset(int32_t sheet_length, int32_t sheet_width);
};

// Offers block BL x BW in free rectangle r (list index rect_index) to best,
// choosing the first-cut direction from the two remainders; true when taken
// (then index, direction, score and area are recorded; the caller records the
// block shape). M is params.maximal_cut_length.
bool ChooseSplitByRemainder(const TWasteRect& r, int32_t block_length, int32_t block_width,
                            const TRectangularParameters& params, int32_t rect_index, TEdgeCandidate& best);

// As ChooseSplitByRemainder, but the direction follows direction_gene unless
// the maximal cut length or an exact fit decides it.
bool ChooseSplitByGene(const TWasteRect& r, int32_t block_length, int32_t block_width,
                       const TRectangularParameters& params, int32_t rect_index, TEdgeCandidate& best,
                       uint8_t direction_gene);

// The stacked merge of the decoder: joins free rectangle s with `lower`, the
// remainder right below it, when they are equally long, their left cuts lie on
// one line and meet within the kerf c, lower's top cut is s's bottom cut, lower
// has a bottom cut over the x range of s's bottom cut, their joint width stays
// within max_cut, and s's left cut and bottom cut share their x range. s then
// reaches down to lower's bottom cut, its left cut is extended over lower's
// (which is removed from the cut list; references in rects[0 .. num_rects) and
// in pending follow) and lower is emptied. True when merged.
bool MergeStackedWastes(TWasteRect& s, TWasteRect& lower, TCutLine* cuts, int32_t& num_cuts,
                        TWasteRect* rects, int32_t num_rects, TWasteRect& pending, int32_t c,
                        int32_t max_cut);

// Decodes individual into a guillotine layout of sheet (its size and trims):
// writes pieces, cuts and free rectangles into the three buffers (room for the
// individual's capacity: capacity pieces, 6 x capacity + 2 cuts, 8 x capacity +
// 4 free rectangles) and their counts into individual.layout, fills the placed
// flags and the summary, and rewrites the rotation and direction genes with the
// choices made. table must hold the lists up to the piece count. Never places
// more than capacity pieces. A stop (stop may be null) ends the decode
// between two placements, or in the search for one block, which then places
// the best block found so far: the layout holds the pieces placed until then.
// This one tries every free rectangle for each block.
void EdgeToEdgeDecoder(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, const TRunStop* stop = nullptr);
// The same with a work list of the search's, kept from decode to decode (what
// it holds between two decodes means nothing): the free rectangles that may
// still take a piece, so that the search for each block passes over those
// too small for every piece without reading them.
void EdgeToEdgeDecoder(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, std::vector<int32_t>& live_rects, const TRunStop* stop);

#endif
