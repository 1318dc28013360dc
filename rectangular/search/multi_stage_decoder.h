#ifndef ZARN_RECTANGULAR_MULTI_STAGE_DECODER_H
#define ZARN_RECTANGULAR_MULTI_STAGE_DECODER_H

#include <cstdint>

#include "rectangular/model/cut_line.h"
#include "rectangular/search/factor_pair_table.h"
#include "rectangular/search/guillotine_decoding.h"
#include "rectangular/model/placed_piece.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/search/stage_individual.h"
#include "rectangular/model/waste_rect.h"

// The best placement found so far for one order position of a staged decode.
struct TStripCandidate
{
    int32_t index;     // free rectangle, -1 none
    double area;       // that rectangle's length x width
    double score;      // the larger remainder the placement leaves
    double block_area; // block length x width
    int32_t rows;
    int32_t columns;
    uint8_t turn; // 1: laid turned against the rotation gene

    // No candidate; the area starts at the sheet's.
    void Reset(int32_t sheet_length, int32_t sheet_width);
    int32_t PieceCount() const { return rows * columns; }
};

// Whether a free rectangle of this stage and strip flag is at the last stage
// of S stages: always for S = 1, the strip flag for S = 2, stage + 2 >= S
// beyond.
bool IsLastStage(int32_t stage, uint8_t strip, int32_t stages);

// Offers block BL x BW (rows x columns pieces) in free rectangle r (list index
// rect_index) to best; true when taken (the caller records the turn flag).
bool ChooseWasteForStrip(const TWasteRect& r, int32_t block_length, int32_t block_width,
                         const TRectangularParameters& params, int32_t rect_index, TStripCandidate& best,
                         int32_t rows, int32_t columns);

// The staged decoders: fill the individual's layout (counts into
// individual.layout, records into the buffers), placed flags and summary, and
// rewrite the rotation genes with the orientations used. The buffers hold
// TStageIndividual::WasteRoom, capacity and CutRoom records for the
// individual's capacity; no more than capacity pieces are placed. Every cut
// carries its stage. BlockStripDecoder places blocks of equal pieces (table
// must hold the lists up to the piece count); StripDecoder builds strips of
// pieces laid one deep. margin_buffer, beside the free rectangles (as many
// records), keeps each rectangle's margins from when it was last changed;
// without it the decoder takes its own for the decode. A stop (stop may be
// null) ends the decode between two placements, or in the search for one
// block or strip, which then places the best one found so far: the layout
// holds the pieces placed until then.
void BlockStripDecoder(TStageIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, TRectMargins* margin_buffer = nullptr,
                       const TRunStop* stop = nullptr);
void StripDecoder(TStageIndividual& individual, const TRectDemandPiece* pieces,
                  const TRectRepositoryPiece& sheet, const TRectangularParameters& params,
                  TPlacedPiece* piece_buffer, TCutLine* cut_buffer, TWasteRect* waste_buffer,
                  TRectMargins* margin_buffer = nullptr, const TRunStop* stop = nullptr);

#endif
