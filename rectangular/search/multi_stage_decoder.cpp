/*
 * Turns an order of pieces with rotation genes into a staged guillotine layout, greedily and in
 * one pass. Both decoders start from one free rectangle, the whole sheet, and walk the order: a
 * search picks the free rectangle and the number of equal pieces to put there, a placement writes
 * pieces and cuts and splits that rectangle, and the margins of the changed and added rectangles
 * are computed again. They share the caller's buffers through a context, with the layout's three
 * counters as write positions. A placement has to be followed by RefreshMargins and by dropping
 * the cached reach, since both describe the free rectangles as they were before it. A piece that
 * finds no place is stepped over and keeps the flag 255.
 */
#include "rectangular/search/multi_stage_decoder.h"

#include <cstdlib>
#include <vector>

#include "rectangular/search/free_rect_reach.h"
#include "rectangular/search/guillotine_decoding.h"
#include "rectangular/search/piece_fit.h"

namespace
{

int32_t Min32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

int32_t Max32(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// Everything one decode reads, gathered once.
struct TStageDecodeContext
{
    // The context owns nothing: the references and pointers must outlive the decode. Placements
    // write through it although the helpers take it as const, because constness stops at the
    // pointers.
    TStageIndividual& ind;
    const TRectDemandPiece* pieces;
    const TRectRepositoryPiece& sheet;
    const TRectangularParameters& params;
    // The next three arrays are filled at num_pieces, num_cuts and num_wastes of the layout. They
    // never move during a decode, so a reference to one rectangle stays valid while others are
    // appended.
    TPlacedPiece* piece_buffer;
    TCutLine* cuts;
    TWasteRect* rects;
    TRectMargins* margins; // margins[k] belongs to rects[k] as it stands
    int32_t c;             // cutter thickness
    int32_t m;             // maximal cut length
    int32_t stages;        // S
    int32_t first;         // first direction f
    const TRunStop* stop;
};

TStageDecodeContext MakeContext(TStageIndividual& ind, const TRectDemandPiece* pieces,
                                const TRectRepositoryPiece& sheet, const TRectangularParameters& params,
                                TPlacedPiece* piece_buffer, TCutLine* cut_buffer, TWasteRect* waste_buffer,
                                TRectMargins* margin_buffer, const TRunStop* stop)
{
    // The values reach the members by position, so this list must follow the declaration order of
    // the struct. The four numbers near the end share one type, and swapping two of them would
    // still compile.
    return TStageDecodeContext{ind,
                               pieces,
                               sheet,
                               params,
                               piece_buffer,
                               cut_buffer,
                               waste_buffer,
                               margin_buffer,
                               params.cutter_thickness,
                               params.maximal_cut_length,
                               params.number_of_stages,
                               params.first_direction_multi_stages,
                               stop};
}

// 0: the rectangle is cut into rows (its stage's cuts run along x), 1: columns.
int32_t Parity(const TStageDecodeContext& ctx, const TWasteRect& r)
{
    // The direction flips whenever a rectangle moves up one stage. With first = 0, stage 0 gives
    // rows, stage 1 columns and stage 2 rows again; with first = 1 it is the other way round.
    return (r.stage + ctx.first) % 2;
}

// The same-height rule: at the last stage a piece whose size across the strip
// differs from the rectangle's by more than the tolerance is refused.
bool RefusedBySameHeight(const TStageDecodeContext& ctx, const TWasteRect& r, int32_t parity, int32_t size_x,
                         int32_t size_y)
{
    if (ctx.params.only_pieces_of_the_same_size_in_a_strip == 0 || !IsLastStage(r.stage, r.strip, ctx.stages))
        return false;
    // Across means the height of a row or the width of a column. For a row in a rectangle 300 wide
    // with tolerance 2, a piece of 298 passes and one of 297 is refused.
    const int32_t across = parity == 0 ? r.width - size_y : r.length - size_x;
    return std::abs(across) > ctx.params.size_tolerance;
}

bool PieceFitsEitherWay(const TStageDecodeContext& ctx, const TRectDemandPiece& piece, const TWasteRect& r)
{
    // A quick filter for one piece, run before any block is counted. It works from the piece's own
    // sizes and not from its gene, so it covers both orientations the search may offer.
    return PieceFitsInWaste(piece, r, 0, ctx.sheet, ctx.params) ||
           (piece.allow_rotation != 0 && PieceFitsInWaste(piece, r, 1, ctx.sheet, ctx.params));
}

// Block tests shared by both decoders; the cut-length rule is the caller's.
bool BlockAllowed(const TStageDecodeContext& ctx, const TWasteRect& r, const TRectMargins& margins,
                  int32_t parity, int64_t block_length, int64_t block_width, int32_t size_x, int32_t size_y)
{
    // The block sizes are still 64-bit here, because a count times a size may exceed 32 bits.
    // Callers narrow them after these tests have passed.
    return !RefusedBySameHeight(ctx, r, parity, size_x, size_y) &&
           BlockInsideUsableArea(margins, block_length, block_width) &&
           BlockFitsInWaste(r, block_length, block_width, ctx.sheet, ctx.params);
}

int64_t CountAlongX(const TStageDecodeContext& ctx, const TRectMargins& m, int32_t size)
{
    // k pieces need k * size + (k - 1) * c, which fits while k * (size + c) <= room + c. That is
    // why c is added on both sides: room 1000, size 200 and c = 5 give 1005 / 205 = 4 pieces,
    // taking 815; five would need 1020.
    return CountOrZero(static_cast<int64_t>(m.ux) - m.tr + ctx.c, static_cast<int64_t>(size) + ctx.c);
}

int64_t CountAlongY(const TStageDecodeContext& ctx, const TRectMargins& m, int32_t size)
{
    return CountOrZero(static_cast<int64_t>(m.uy) - m.tb + ctx.c, static_cast<int64_t>(size) + ctx.c);
}

void StartDecode(const TStageDecodeContext& ctx)
{
    // Resets the counters and totals, so the buffers may hold anything from an earlier decode. The
    // rotation genes are not reset: a decode starts from them as they stand and may change them.
    TStageIndividual& ind = ctx.ind;
    ctx.rects[0] = WholeSheetRect(ind.layout.sheet_length, ind.layout.sheet_width);
    // The searches read margins[ri] without computing it, so the first rectangle needs its entry
    // before the loop starts.
    ctx.margins[0] = ComputeMargins(ctx.rects[0], ctx.sheet, ctx.params);
    ind.layout.num_wastes = 1;
    ind.layout.num_pieces = 0;
    ind.layout.num_cuts = 0;
    ind.covered_area = 0.0;
    ind.free_area = 0.0;
    ind.last_x = 0;
    ind.last_y = 0;
    // 255 marks a piece as not placed; PutPiece sets it to 0. Whatever is skipped, by lack of room
    // or by a stop, therefore stays marked.
    for (int32_t k = 0; k < ind.PieceCount(); ++k)
        ind.placed_flags[k] = 255;
}

// A placement changes only the rectangle it went into and adds rectangles at
// the end of the list: their margins are taken again, the others stand.
void RefreshMargins(const TStageDecodeContext& ctx, int32_t changed, int32_t first_added)
{
    // Relies on the placements touching one existing slot and appending the rest. first_added has
    // to be the rectangle count from before the placement, or new entries would keep undefined
    // margins.
    ctx.margins[changed] = ComputeMargins(ctx.rects[changed], ctx.sheet, ctx.params);
    for (int32_t k = first_added; k < ctx.ind.layout.num_wastes; ++k)
        ctx.margins[k] = ComputeMargins(ctx.rects[k], ctx.sheet, ctx.params);
}

// Sizes of piece i along x and y as its rotation gene lays it.
void LaidSizes(const TStageDecodeContext& ctx, uint32_t i, int32_t& d0, int32_t& d1)
{
    const TRectDemandPiece& piece = ctx.pieces[i];
    const bool turned = ctx.ind.rotation_genes[i] == 1;
    d0 = turned ? piece.width : piece.length;
    d1 = turned ? piece.length : piece.width;
}

// Applies the turn flag to the k pieces from order position p and returns the
// laid sizes of the first; adds their area to the covered area.
void TurnAndCover(const TStageDecodeContext& ctx, int32_t p, int32_t k, uint8_t turn, int32_t& d0,
                  int32_t& d1)
{
    // The sizes of the first piece stand for all k, so the k pieces must be one run of equal
    // pieces; the searches ensure this by capping k at run_same[p]. It must run before PutPiece,
    // which passes the genes on to the placed piece.
    TStageIndividual& ind = ctx.ind;
    for (int32_t q = p; q < p + k; ++q)
    {
        uint8_t& gene = ind.rotation_genes[ind.order[q]];
        // The turn is relative to the gene: turn 1 makes 0 into 1 and 1 into 0, turn 0 keeps it.
        // The result stays in the individual after the decode.
        gene = static_cast<uint8_t>((gene + turn) % 2);
    }
    LaidSizes(ctx, ind.order[p], d0, d1);
    // Starting with a double keeps the whole product out of 32-bit arithmetic, where large pieces
    // times a large count could overflow.
    ind.covered_area += static_cast<double>(d0) * d1 * k;
}

void PutPiece(const TStageDecodeContext& ctx, uint32_t i, int32_t x1, int32_t y1, int32_t d0, int32_t d1)
{
    // The counter is the write position and moves on with each piece. There is no bound check
    // here; the searches cap their counts at RoomLeft instead.
    FillPlacedPiece(ctx.piece_buffer[ctx.ind.layout.num_pieces++], x1, y1, d0, d1, ctx.pieces[i],
                    ctx.ind.rotation_genes[i]);
    ctx.ind.placed_flags[i] = 0;
}

// The free strips left of and above a block pushed in by leading margins,
// each behind a cut of the given stage.
void AddTrimStrips(const TStageDecodeContext& ctx, const TWasteRect& r, int32_t bx, int32_t by,
                   int32_t block_length, int32_t block_width, int32_t vertical_stage,
                   int32_t horizontal_stage)
{
    // Must be called while r still has its old corners, since the strips start at r.x1 and r.y1.
    // The left strip runs the full height down to the block's end and takes the corner; the upper
    // one starts at bx, so the two do not overlap.
    TSheetLayout& layout = ctx.ind.layout;
    const int32_t c = ctx.c;
    if (bx > r.x1)
    {
        // The cut takes the c units just before the block. With r.x1 = 0, bx = 20 and c = 5 the
        // strip spans 0 to 15 and the cut line is at 15.
        ctx.rects[layout.num_wastes++] = MakeFreeRect(r.x1, r.y1, bx - c, by + block_width, r, -1);
        AppendCut(ctx.cuts, layout.num_cuts, bx - c, r.y1, bx - c, by + block_width, c, vertical_stage, 0);
    }
    if (by > r.y1)
    {
        ctx.rects[layout.num_wastes++] = MakeFreeRect(bx, r.y1, bx + block_length, by - c, r, -1);
        AppendCut(ctx.cuts, layout.num_cuts, bx, by - c, bx + block_length, by - c, c, horizontal_stage, 0);
    }
}

// End of material after a row (parity 0) or a column (parity 1) in r.
void MarkMaterialEnd(TStageIndividual& ind, const TWasteRect& r, int32_t parity, int32_t block_length,
                     int32_t block_width)
{
    // A row is counted as using its rectangle's full length, a column its full height, even where
    // the strip's rest is still free. It reads r before the split, because afterwards r describes
    // another area.
    if (parity == 0)
    {
        ind.last_x = Max32(ind.last_x, r.x2);
        ind.last_y = Max32(ind.last_y, r.y1 + block_width);
    }
    else
    {
        ind.last_x = Max32(ind.last_x, r.x1 + block_length);
        ind.last_y = Max32(ind.last_y, r.y2);
    }
}

int32_t RoomLeft(const TStageIndividual& ind)
{
    return ind.capacity - ind.layout.num_pieces;
}

// ---- block decoder ----

void FindBlock(const TStageDecodeContext& ctx, const TFactorPairTable& table, int32_t p,
               TStripCandidate& best)
{
    // Goes through the free rectangles and tries block sizes from the largest possible count down,
    // leaving the winner in best, or best.index at -1 when nothing fits. It changes neither the
    // layout nor the genes; the choice of turn is only recorded.
    TStageIndividual& ind = ctx.ind;
    const uint32_t i = ind.order[p];
    const TRectDemandPiece& piece = ctx.pieces[i];
    int32_t d0, d1;
    LaidSizes(ctx, i, d0, d1);
    // Turning needs a piece that may rotate, a run that can turn as a whole, and two different
    // sizes: a square turned would give the same blocks again.
    const bool try_turned = piece.allow_rotation != 0 && ind.run_same[p] <= ind.run_turnable[p] && d0 != d1;
    const int32_t c = ctx.c;

    for (int32_t ri = 0; ri < ind.layout.num_wastes; ++ri)
    {
        const TWasteRect& r = ctx.rects[ri];
        if (r.stage >= ctx.stages)
            continue;
        const TRectMargins& margins = ctx.margins[ri];
        if (!margins.usable || !PieceFitsEitherWay(ctx, piece, r))
            continue;
        const int32_t parity = Parity(ctx, r);
        // At the last stage a row is one piece high and a column one piece wide, since parting a
        // second one would take a cut of a further stage.
        const bool one_deep = ctx.stages == 1 || IsLastStage(r.stage, r.strip, ctx.stages);
        int64_t cols_n, cols_t, rows_n, rows_t;
        if (parity == 0)
        {
            // The suffix n means the pieces as their gene lays them, t the same pieces turned,
            // with d0 and d1 swapped.
            cols_n = CountAlongX(ctx, margins, d0);
            cols_t = CountAlongX(ctx, margins, d1);
            rows_n = one_deep ? 1 : CountAlongY(ctx, margins, d1);
            rows_t = one_deep ? 1 : CountAlongY(ctx, margins, d0);
        }
        else
        {
            rows_n = CountAlongY(ctx, margins, d1);
            rows_t = CountAlongY(ctx, margins, d0);
            cols_n = one_deep ? 1 : CountAlongX(ctx, margins, d0);
            cols_t = one_deep ? 1 : CountAlongX(ctx, margins, d1);
        }
        // An upper bound on the pieces in one block: the larger of the two grids, then limited by
        // the run of equal pieces, the room left in the layout and the sizes the table covers. The
        // products are 64-bit; after the limits the value fits the 32-bit loop counter.
        int64_t kmax = cols_n * rows_n > cols_t * rows_t ? cols_n * rows_n : cols_t * rows_t;
        kmax = kmax < ind.run_same[p] ? kmax : ind.run_same[p];
        kmax = kmax < RoomLeft(ind) ? kmax : RoomLeft(ind);
        kmax = kmax < table.count ? kmax : table.count;
        if (kmax < 1)
            continue;

        auto cut_lengths_ok = [&](int64_t bl, int64_t bw)
        {
            // The cut along a row runs over the whole rectangle, so r.length itself must stay
            // within m. The block's width is tested too unless the block fills the length. With m
            // = 3000 and r.length = 2800, one column of 2800 x 3200 passes and one of 2700 x 3200
            // does not.
            if (parity == 0)
                return r.length <= ctx.m && (bw <= ctx.m || bl == r.length);
            return r.width <= ctx.m && (bl <= ctx.m || bw == r.width);
        };
        for (int32_t k = static_cast<int32_t>(kmax); k >= 1; --k)
        {
            // Counts below the best found so far are not offered. Equal or larger ones still have
            // to win by area and score in ChooseWasteForStrip, so a larger count alone does not
            // decide.
            if (k < best.PieceCount())
                break;
            // Runs of hundreds of thousands of equal pieces try as many block
            // sizes in one rectangle.
            if (StopAskedAtStep(ctx.stop, k))
                return;
            const TFactorPairList* list = table.List(k);
            bool found = false;
            // Offers the block of a x b pieces of extents sx x sy; true when taken.
            auto offer = [&](int32_t a, int32_t b, int32_t sx, int32_t sy, uint8_t turn)
            {
                // a pieces are parted by a - 1 cuts: three of 200 with c = 5 take 610.
                const int64_t bl = static_cast<int64_t>(a) * sx + static_cast<int64_t>(a - 1) * c;
                const int64_t bw = static_cast<int64_t>(b) * sy + static_cast<int64_t>(b - 1) * c;
                // ChooseWasteForStrip has to come last, because it overwrites best when it
                // accepts. It does not set the turn, so that is stored right after a success.
                if (!BlockAllowed(ctx, r, margins, parity, bl, bw, sx, sy) || !cut_lengths_ok(bl, bw) ||
                    !ChooseWasteForStrip(r, static_cast<int32_t>(bl), static_cast<int32_t>(bw), ctx.params,
                                         ri, best, b, a))
                    return false;
                best.turn = turn;
                return true;
            };
            for (int32_t f = 0; f < list->count; ++f)
            {
                const int32_t a = list->pairs[f].a;
                const int32_t b = list->pairs[f].b;
                if (a <= cols_n && b <= rows_n && offer(a, b, d0, d1, 0))
                    found = true;
                // With pair_flag 1 both orientations compete for each factor pair. Otherwise the
                // turned block is a fallback, tried until some block of this count has been taken.
                if ((!found || ind.pair_flag == 1) && try_turned && a <= cols_t && b <= rows_t &&
                    offer(a, b, d1, d0, 1))
                    found = true;
            }
            // The first count with a hit ends the work on this rectangle; smaller blocks are not
            // compared with it.
            if (found)
                break;
        }
    }
}

void PlaceBlock(const TStageDecodeContext& ctx, int32_t p, const TStripCandidate& best)
{
    // Writes the a x b grid and splits what is left of r in two. The part beside the block keeps
    // r's slot and moves to stage s + 1, where the cutting direction flips; the part beyond the
    // block keeps stage s and is appended, so further rows or columns can go there.
    TStageIndividual& ind = ctx.ind;
    TSheetLayout& layout = ind.layout;
    const int32_t c = ctx.c;
    const int32_t a = best.columns;
    const int32_t b = best.rows;
    int32_t d0, d1;
    TurnAndCover(ctx, p, a * b, best.turn, d0, d1);
    const int32_t block_length = a * d0 + (a - 1) * c;
    const int32_t block_width = b * d1 + (b - 1) * c;

    const int32_t ri = best.index;
    TWasteRect& r = ctx.rects[ri];
    const TRectMargins margins = ctx.margins[ri];
    // The corner, the stage and the parity are taken now, because r's corners and stage are
    // overwritten further down.
    const int32_t bx = r.x1 + margins.lx;
    const int32_t by = r.y1 + margins.ly;
    const int32_t s = r.stage;
    const int32_t parity = Parity(ctx, r);

    if (parity == 0)
    {
        // Rows: column by column; row cuts inside a column are of the next
        // stage but one, or of this stage when one column spans r.
        const int32_t row_stage = (a == 1 && block_length >= r.length) ? s : s + 2;
        for (int32_t q = 0; q < a; ++q)
        {
            // Columns step by d0 + c. With bx = 0, d0 = 200 and c = 5 they start at 0, 205 and
            // 410, and the cuts between them lie at 200 and 405.
            const int32_t column_x = bx + q * (d0 + c);
            if (q > 0)
                AppendCut(ctx.cuts, layout.num_cuts, column_x - c, by, column_x - c, by + block_width, c,
                          s + 1, 0);
            for (int32_t w = 0; w < b; ++w)
            {
                const int32_t row_y = by + w * (d1 + c);
                if (w > 0)
                    AppendCut(ctx.cuts, layout.num_cuts, column_x, row_y - c, column_x + d0, row_y - c, c,
                              row_stage, 0);
                // The order is used up column by column: with b = 3 the second column starts at p
                // + 3. The other branch goes row by row. Either way positions p to p + a * b - 1
                // are used once each, which the caller relies on when it advances p.
                PutPiece(ctx, ind.order[p + q * b + w], column_x, row_y, d0, d1);
            }
        }
    }
    else
    {
        const int32_t column_stage = (b == 1 && block_width >= r.width) ? s : s + 2;
        for (int32_t w = 0; w < b; ++w)
        {
            const int32_t row_y = by + w * (d1 + c);
            if (w > 0)
                AppendCut(ctx.cuts, layout.num_cuts, bx, row_y - c, bx + block_length, row_y - c, c, s + 1,
                          0);
            for (int32_t q = 0; q < a; ++q)
            {
                const int32_t column_x = bx + q * (d0 + c);
                if (q > 0)
                    AppendCut(ctx.cuts, layout.num_cuts, column_x - c, row_y, column_x - c, row_y + d1, c,
                              column_stage, 0);
                PutPiece(ctx, ind.order[p + w * a + q], column_x, row_y, d0, d1);
            }
        }
    }

    // Both calls need r uncut, so they stand before the split.
    AddTrimStrips(ctx, r, bx, by, block_length, block_width, parity == 0 ? 1 : 2, parity == 0 ? 2 : 1);
    MarkMaterialEnd(ind, r, parity, block_length, block_width);

    TWasteRect n;
    if (parity == 0)
    {
        n = MakeFreeRect(r.x1, by + block_width + c, r.x2, r.y2, r, ri);
        n.stage = s;
        n.strip = 1;
        // The cut below the block runs from the rectangle's old left edge, which the next line
        // overwrites.
        const int32_t old_x1 = r.x1;
        r.x1 = bx + block_length + c;
        r.y2 = by + block_width;
        SetExtents(r);
        r.stage = s + 1;
        r.strip = 1;
        // n.width is what remains after a full cut. At -c the block ends exactly on the edge and
        // no cut is needed. Between -c and 0 the cut is thinned to the material left: with c = 5
        // and a width of -2 it gets thickness 3.
        if (n.width > -c)
            AppendCut(ctx.cuts, layout.num_cuts, old_x1, by + block_width, r.x2, by + block_width,
                      c + Min32(0, n.width), s, 0);
        if (r.length > -c)
            AppendCut(ctx.cuts, layout.num_cuts, r.x1 - c, r.y1, r.x1 - c, r.y2, c + Min32(0, r.length),
                      s + 1, 0);
    }
    else
    {
        // The same split with the axes exchanged: n lies to the right over the full height, r
        // keeps the part below the block.
        n = MakeFreeRect(bx + block_length + c, r.y1, r.x2, r.y2, r, ri);
        n.stage = s;
        n.strip = 1;
        const int32_t old_y1 = r.y1;
        r.y1 = by + block_width + c;
        r.x2 = bx + block_length;
        SetExtents(r);
        r.stage = s + 1;
        r.strip = 1;
        if (n.length > -c)
            AppendCut(ctx.cuts, layout.num_cuts, bx + block_length, old_y1, bx + block_length, r.y2,
                      c + Min32(0, n.length), s, 0);
        if (r.width > -c)
            AppendCut(ctx.cuts, layout.num_cuts, r.x1, r.y1 - c, r.x2, r.y1 - c, c + Min32(0, r.width), s + 1,
                      0);
    }
    // The far part is listed when it has at least one unit each way. r stays in its slot even with
    // nothing left, so indices of other rectangles do not shift.
    if (n.length >= 1 && n.width >= 1)
        ctx.rects[layout.num_wastes++] = n;
}

// ---- strip decoder ----

void FindStrip(const TStageDecodeContext& ctx, int32_t p, TStripCandidate& best)
{
    // The counterpart of FindBlock for single strips: no factor pairs, one count per candidate. It
    // records the rectangle, count and turn in best and leaves the layout alone.
    TStageIndividual& ind = ctx.ind;
    const uint32_t i = ind.order[p];
    const TRectDemandPiece& piece = ctx.pieces[i];
    int32_t d0, d1;
    LaidSizes(ctx, i, d0, d1);
    const bool try_turned = piece.allow_rotation != 0 && ind.run_same[p] <= ind.run_turnable[p] && d0 != d1;
    const int32_t c = ctx.c;

    for (int32_t ri = 0; ri < ind.layout.num_wastes; ++ri)
    {
        const TWasteRect& r = ctx.rects[ri];
        const bool untouched = r.stage == 0 && r.strip == 0;
        // With one stage, only rectangles no cut has divided qualify. With more, two further
        // stages must remain, as a strip's pieces are parted one stage deeper: for three stages a
        // rectangle of stage 0 or 1 is considered, for two only stage 0.
        if (!((ctx.stages == 1 && untouched) || (ctx.stages > 1 && r.stage + 1 < ctx.stages)))
            continue;
        const TRectMargins& margins = ctx.margins[ri];
        if (!margins.usable || !PieceFitsEitherWay(ctx, piece, r))
            continue;
        const int32_t parity = Parity(ctx, r);
        // More than one piece at a time goes only into an untouched rectangle. Elsewhere the
        // counts stay 1, which StripDecoder relies on when it hands the rectangle to PlaceSingle.
        int64_t count_n = 1;
        int64_t count_t = 1;
        if (untouched)
        {
            count_n = parity == 0 ? CountAlongX(ctx, margins, d0) : CountAlongY(ctx, margins, d1);
            count_t = parity == 0 ? CountAlongX(ctx, margins, d1) : CountAlongY(ctx, margins, d0);
        }
        int64_t kmax = count_n > count_t ? count_n : count_t;
        kmax = kmax < ind.run_same[p] ? kmax : ind.run_same[p];
        kmax = kmax < RoomLeft(ind) ? kmax : RoomLeft(ind);
        if (kmax < 1)
            continue;

        // A strip of k pieces of extents sx x sy: a row along x or a column along y.
        auto offer = [&](int32_t k, int32_t sx, int32_t sy)
        {
            // The strip grows along the row or column, and the other side is the piece's own size.
            const int64_t bl =
                parity == 0 ? static_cast<int64_t>(k) * sx + static_cast<int64_t>(k - 1) * c : sx;
            const int64_t bw =
                parity == 0 ? sy : static_cast<int64_t>(k) * sy + static_cast<int64_t>(k - 1) * c;
            const bool cut_ok = parity == 0 ? r.length <= ctx.m : r.width <= ctx.m;
            return cut_ok && BlockAllowed(ctx, r, margins, parity, bl, bw, sx, sy) &&
                   ChooseWasteForStrip(r, static_cast<int32_t>(bl), static_cast<int32_t>(bw), ctx.params, ri,
                                       best, parity == 0 ? 1 : k, parity == 0 ? k : 1);
        };
        for (int32_t k = static_cast<int32_t>(kmax); k >= 1; --k)
        {
            if (k < best.PieceCount())
                break;
            // A stop leaves best as it stands. A candidate already found is still placed by the
            // decoder, which asks for the stop again before the next position.
            if (StopAskedAtStep(ctx.stop, k))
                return;
            bool taken = false;
            if (k <= count_n && offer(k, d0, d1))
            {
                best.turn = 0;
                taken = true;
                if (ind.pair_flag == 0)
                    break;
            }
            // With pair_flag 1 the turned strip is offered even after the unturned one was taken,
            // and replaces it only if it scores better; otherwise the turn stays 0.
            if ((ind.pair_flag == 1 || !taken) && try_turned && k <= count_t && offer(k, d1, d0))
            {
                best.turn = 1;
                taken = true;
            }
            if (taken)
                break;
        }
    }
}

// A row (along x) or column (along y) of k pieces in a rectangle no stage has
// cut yet; the rest of the rectangle beyond the strip becomes a new untouched
// rectangle that takes r's place in the list.
void PlaceStrip(const TStageDecodeContext& ctx, int32_t p, int32_t k, uint8_t turn, int32_t ri, bool as_row)
{
    // Expects r with stage 0 and strip 0. The cut that frees the strip is of stage 0, those
    // between its pieces of stage 1.
    TStageIndividual& ind = ctx.ind;
    TSheetLayout& layout = ind.layout;
    const int32_t c = ctx.c;
    int32_t d0, d1;
    TurnAndCover(ctx, p, k, turn, d0, d1);
    const int32_t block_length = as_row ? k * d0 + (k - 1) * c : d0;
    const int32_t block_width = as_row ? d1 : k * d1 + (k - 1) * c;
    TWasteRect& r = ctx.rects[ri];
    const TRectMargins margins = ctx.margins[ri];
    const int32_t bx = r.x1 + margins.lx;
    const int32_t by = r.y1 + margins.ly;

    for (int32_t q = 0; q < k; ++q)
    {
        const uint32_t i = ind.order[p + q];
        if (as_row)
        {
            const int32_t x = bx + q * (d0 + c);
            PutPiece(ctx, i, x, by, d0, d1);
            const int32_t edge = x + d0;
            // Cuts between pieces span just the pieces. The one after the last piece starts at r's
            // own edge, so it also covers the leading margin, and parts the strip from its rest.
            // It is left out when the piece ends on the edge and thinned when less than c remains.
            if (q + 1 < k)
                AppendCut(ctx.cuts, layout.num_cuts, edge, by, edge, by + d1, c, 1, 0);
            else if (r.x2 > edge)
                AppendCut(ctx.cuts, layout.num_cuts, edge, r.y1, edge, by + d1, c + Min32(0, r.x2 - edge - c),
                          1, 0);
        }
        else
        {
            const int32_t y = by + q * (d1 + c);
            PutPiece(ctx, i, bx, y, d0, d1);
            const int32_t edge = y + d1;
            if (q + 1 < k)
                AppendCut(ctx.cuts, layout.num_cuts, bx, edge, bx + d0, edge, c, 1, 0);
            else if (r.y2 > edge)
                AppendCut(ctx.cuts, layout.num_cuts, r.x1, edge, bx + d0, edge, c + Min32(0, r.y2 - edge - c),
                          1, 0);
        }
    }
    AddTrimStrips(ctx, r, bx, by, block_length, block_width, as_row ? 1 : 2, as_row ? 2 : 3);
    MarkMaterialEnd(ind, r, as_row ? 0 : 1, block_length, block_width);

    TWasteRect n;
    if (as_row)
    {
        // n and its cut are made from r's old corners, so r may be shrunk only afterwards.
        n = MakeFreeRect(r.x1, by + block_width + c, r.x2, r.y2, r, ri);
        if (n.width > -c)
            AppendCut(ctx.cuts, layout.num_cuts, r.x1, by + block_width, r.x2, by + block_width,
                      c + Min32(0, n.width), 0, 0);
        r.x1 = bx + block_length + c;
        r.y2 = by + block_width;
    }
    else
    {
        n = MakeFreeRect(bx + block_length + c, r.y1, r.x2, r.y2, r, ri);
        if (n.length > -c)
            AppendCut(ctx.cuts, layout.num_cuts, bx + block_length, r.y1, bx + block_length, r.y2,
                      c + Min32(0, n.length), 0, 0);
        r.y1 = by + block_width + c;
        r.x2 = bx + block_length;
    }
    SetExtents(r);
    // Stage 0 with strip 0 lets the remainder take another strip of many pieces. The strip's own
    // rest gets strip 1 and from then on takes single pieces, if the number of stages allows it.
    n.stage = 0;
    n.strip = 0;
    r.stage = 0;
    r.strip = 1;
    if (n.length >= 1 && n.width >= 1)
    {
        // r refers to slot ri, so it has to be copied to the end before n overwrites that slot.
        // When nothing remains beyond the strip, r simply stays where it is.
        ctx.rects[layout.num_wastes++] = r;
        ctx.rects[ri] = n;
    }
}

// One piece in a rectangle of stage s, in its own band across the rectangle:
// parity 1 a band along x (cut below the piece), parity 0 a band along y (cut
// right of the piece). The band's rest beside the piece becomes a rectangle
// of stage s + 1 that takes r's place in the list; r keeps the part beyond
// the band.
void PlaceSingle(const TStageDecodeContext& ctx, int32_t p, uint8_t turn, int32_t ri)
{
    // Used for rectangles that are already part of a strip. r keeps its stage and can take further
    // bands, while the rest beside the piece goes one stage deeper.
    TStageIndividual& ind = ctx.ind;
    TSheetLayout& layout = ind.layout;
    const int32_t c = ctx.c;
    int32_t d0, d1;
    TurnAndCover(ctx, p, 1, turn, d0, d1);
    TWasteRect& r = ctx.rects[ri];
    const TRectMargins margins = ctx.margins[ri];
    const int32_t bx = r.x1 + margins.lx;
    const int32_t by = r.y1 + margins.ly;
    const int32_t s = r.stage;
    const int32_t parity = Parity(ctx, r);

    PutPiece(ctx, ind.order[p], bx, by, d0, d1);
    AddTrimStrips(ctx, r, bx, by, d0, d1, parity == 0 ? 1 : 2, parity == 0 ? 2 : 1);
    MarkMaterialEnd(ind, r, parity, d0, d1);

    TWasteRect side;
    if (parity == 1)
    {
        // Material left after a full cut; negative when less than c remains. With r.y2 = 1000, by
        // + d1 = 997 and c = 5 it is -2, and the cut gets thickness 3. At exactly -c the piece
        // touches the edge and no cut is added.
        const int32_t below = r.y2 - (by + d1) - c;
        if (below > -c)
            AppendCut(ctx.cuts, layout.num_cuts, r.x1, by + d1, r.x2, by + d1, c + Min32(0, below), s + 1, 0);
        side = MakeFreeRect(bx + d0 + c, r.y1, r.x2, by + d1, r, ri);
        if (side.length > -c)
            AppendCut(ctx.cuts, layout.num_cuts, bx + d0, r.y1, bx + d0, by + d1, c + Min32(0, side.length),
                      s + 2, 0);
        // Moved last, because the side rectangle and its cut still need the old upper edge of the
        // band.
        r.y1 = by + d1 + c;
    }
    else
    {
        const int32_t right = r.x2 - (bx + d0) - c;
        if (right > -c)
            AppendCut(ctx.cuts, layout.num_cuts, bx + d0, r.y1, bx + d0, r.y2, c + Min32(0, right), s + 1, 0);
        side = MakeFreeRect(r.x1, by + d1 + c, bx + d0, r.y2, r, ri);
        if (side.width > -c)
            AppendCut(ctx.cuts, layout.num_cuts, r.x1, by + d1, bx + d0, by + d1, c + Min32(0, side.width),
                      s + 2, 0);
        r.x1 = bx + d0 + c;
    }
    SetExtents(r);
    r.strip = 1;
    side.stage = s + 1;
    side.strip = 1;
    if (side.length >= 1 && side.width >= 1)
    {
        // Same order as in PlaceStrip: copy r to the end first, then overwrite its slot. Without a
        // usable side rectangle r keeps the slot.
        ctx.rects[layout.num_wastes++] = r;
        ctx.rects[ri] = side;
    }
}

// False when the piece at order position p is larger than every free
// rectangle the reach holds, as laid and, when it may turn, turned: no
// rectangle passes the fit test then. True when the reach is stale.
bool MayFitSomewhere(const TStageDecodeContext& ctx, int32_t p, const TFreeRectReach& reach)
{
    // The reach holds from the first miss until the next placement, as the free rectangles do not
    // change in between. It saves scanning all rectangles for a piece that cannot fit.
    if (!reach.valid)
        return true;
    const TRectDemandPiece& piece = ctx.pieces[ctx.ind.order[p]];
    return reach.Holds(piece.length, piece.width) ||
           (piece.allow_rotation != 0 && reach.Holds(piece.width, piece.length));
}

} // namespace

void TStripCandidate::Reset(int32_t sheet_length, int32_t sheet_width)
{
    // -1 is the mark for nothing found, which both decoders test. Zero rows and columns make the
    // piece count 0, so no count is skipped before a first candidate exists.
    index = -1;
    area = static_cast<double>(sheet_length) * static_cast<double>(sheet_width);
    score = 0.0;
    block_area = 0.0;
    rows = 0;
    columns = 0;
    turn = 0;
}

bool IsLastStage(int32_t stage, uint8_t strip, int32_t stages)
{
    if (stages == 1)
        return true;
    // With two stages the stage number does not decide: a rectangle is at its last stage once it
    // has been split off as part of a strip.
    if (stages == 2)
        return strip != 0;
    // With three stages the last one begins at stage 1, with four at stage 2.
    return stage + 2 >= stages;
}

// Rates a block by the larger rectangle left over and replaces best when CandidateBeatsBest
// prefers it. On false, best is untouched; on true, all its fields except the turn are new, and
// the caller sets that one.
bool ChooseWasteForStrip(const TWasteRect& r, int32_t block_length, int32_t block_width,
                         const TRectangularParameters& params, int32_t rect_index, TStripCandidate& best,
                         int32_t rows, int32_t columns)
{
    const int32_t m = params.maximal_cut_length;
    const double dl = static_cast<double>(r.length) - block_length;
    const double dw = static_cast<double>(r.width) - block_width;
    const double under = static_cast<double>(r.length) * dw; // below the block, full length
    const double beside = static_cast<double>(block_width) * dl;
    double score;
    // The rest beside and below a block can be parted by a full-height cut (a) or a full-length
    // cut (b), each judged by its larger part. For 1000 x 600 with a block of 400 x 200, a =
    // max(160000, 360000) and b = max(400000, 120000), so the score is 400000. If the length
    // exceeds m, a is used; if the width does, b.
    if (r.width <= m)
    {
        const double a1 = static_cast<double>(block_length) * dw;
        const double a2 = static_cast<double>(r.width) * dl;
        const double a = a1 > a2 ? a1 : a2;
        const double b = under > beside ? under : beside;
        score = (r.length > m || a > b) ? a : b;
    }
    else
        score = under > beside ? under : beside;
    const double area = static_cast<double>(r.length) * static_cast<double>(r.width);
    if (!CandidateBeatsBest(best.index >= 0, best.area, best.score, area, score))
        return false;
    best.index = rect_index;
    best.area = area;
    best.score = score;
    best.block_area = static_cast<double>(block_length) * static_cast<double>(block_width);
    best.rows = rows;
    best.columns = columns;
    return true;
}

// Fills the sheet with rectangular blocks of equal pieces, one block per placement. The buffers
// must have room for the individual's capacity, and margin_buffer may be null.
void BlockStripDecoder(TStageIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, TRectMargins* margin_buffer, const TRunStop* stop)
{
    // Declared outside the branch because the context keeps a pointer into it for the whole
    // decode. A caller's own buffer needs the same WasteRoom entries.
    std::vector<TRectMargins> own;
    if (margin_buffer == nullptr)
    {
        own.resize(static_cast<size_t>(TStageIndividual::WasteRoom(individual.capacity)));
        margin_buffer = own.data();
    }
    const TStageDecodeContext ctx = MakeContext(individual, pieces, sheet, params, piece_buffer, cut_buffer,
                                                waste_buffer, margin_buffer, stop);
    StartDecode(ctx);
    TStripCandidate best;
    TFreeRectReach reach;
    int32_t p = 0;
    while (p < individual.PieceCount() && !StopAsked(stop))
    {
        // The candidate is cleared for each position, since an old one would name a rectangle that
        // may have changed.
        best.Reset(individual.layout.sheet_length, individual.layout.sheet_width);
        if (RoomLeft(individual) >= 1 && MayFitSomewhere(ctx, p, reach))
        {
            FindBlock(ctx, table, p, best);
            // The first miss after a placement takes the reach for the
            // positions up to the next placement.
            if (best.index < 0 && !reach.valid)
                reach.Build(waste_buffer, individual.layout.num_wastes);
        }
        if (best.index < 0)
        {
            // Only this position is given up. The next piece of the same run is tried on its own,
            // which the reach makes cheap.
            ++p;
            continue;
        }
        // Read before the placement, as it tells RefreshMargins where the added rectangles begin.
        const int32_t first_added = individual.layout.num_wastes;
        PlaceBlock(ctx, p, best);
        RefreshMargins(ctx, best.index, first_added);
        reach.Forget();
        p += best.PieceCount();
    }
    // Also runs after a stop, so a partial layout gets its statistics too.
    ComputeWasteStats(individual, waste_buffer, individual.layout.num_wastes);
}

// Same loop as BlockStripDecoder, but each step places one strip in an untouched rectangle or one
// piece in a strip already begun, and no factor table is needed.
void StripDecoder(TStageIndividual& individual, const TRectDemandPiece* pieces,
                  const TRectRepositoryPiece& sheet, const TRectangularParameters& params,
                  TPlacedPiece* piece_buffer, TCutLine* cut_buffer, TWasteRect* waste_buffer,
                  TRectMargins* margin_buffer, const TRunStop* stop)
{
    std::vector<TRectMargins> own;
    if (margin_buffer == nullptr)
    {
        own.resize(static_cast<size_t>(TStageIndividual::WasteRoom(individual.capacity)));
        margin_buffer = own.data();
    }
    const TStageDecodeContext ctx = MakeContext(individual, pieces, sheet, params, piece_buffer, cut_buffer,
                                                waste_buffer, margin_buffer, stop);
    StartDecode(ctx);
    TStripCandidate best;
    TFreeRectReach reach;
    int32_t p = 0;
    while (p < individual.PieceCount() && !StopAsked(stop))
    {
        best.Reset(individual.layout.sheet_length, individual.layout.sheet_width);
        if (RoomLeft(individual) >= 1 && MayFitSomewhere(ctx, p, reach))
        {
            FindStrip(ctx, p, best);
            if (best.index < 0 && !reach.valid)
                reach.Build(waste_buffer, individual.layout.num_wastes);
        }
        if (best.index < 0)
        {
            ++p;
            continue;
        }
        const TWasteRect& r = waste_buffer[best.index];
        const int32_t k = best.PieceCount();
        const int32_t first_added = individual.layout.num_wastes;
        // The same test as in FindStrip, so a count above 1 ends up in PlaceStrip. Parity is read
        // here, before the placement rewrites the rectangle that r refers to.
        if (r.stage == 0 && r.strip == 0)
            PlaceStrip(ctx, p, k, best.turn, best.index, Parity(ctx, r) == 0);
        else
            PlaceSingle(ctx, p, best.turn, best.index);
        RefreshMargins(ctx, best.index, first_added);
        reach.Forget();
        p += k;
    }
    ComputeWasteStats(individual, waste_buffer, individual.layout.num_wastes);
}
