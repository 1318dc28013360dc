/*
 * Turns a piece order with rotation and direction genes into a guillotine layout of one sheet.
 * DecodeEdgeToEdge starts from the whole sheet as one free rectangle and walks the order:
 * FindBlock lets blocks of a x b equal pieces compete in a TEdgeCandidate, then PlaceBlock lays
 * the winner, splits its rectangle and may rejoin a remainder with the rectangle it was cut from.
 * Free rectangles name their bounding cuts by index, so removing a cut has to rewrite those
 * references. The live list and the reach only save work, and both must be brought up to date
 * after a placement.
 */
#include "rectangular/search/edge_to_edge_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "geometry/tolerance.h"
#include "rectangular/search/free_rect_reach.h"
#include "rectangular/search/guillotine_decoding.h"

namespace
{

// Areas here are products of whole sizes held as doubles, so a difference within this tolerance
// counts as a tie.
const double k_area_tolerance = 0.01;

int32_t Min32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

int32_t Max32(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// Removes cut `removed` from the list. References to it move to `replacement`
// (the cut that now covers it); references to later cuts follow their records.
void RemoveCut(TCutLine* cuts, int32_t& num_cuts, TWasteRect* rects, int32_t num_rects, TWasteRect* extra,
               int32_t num_extra, int32_t removed, int32_t replacement)
{
    for (int32_t i = removed; i + 1 < num_cuts; ++i)
        cuts[i] = cuts[i + 1];
    --num_cuts;
    // The records have already moved down, so the replacement index must follow before any
    // reference is rewritten. Removing cut 3 in favour of cut 5 makes the replacement 4;
    // references to 3 and to 5 both become 4, and 7 becomes 6. A reference of -1 (no cut) passes
    // through unchanged.
    if (replacement > removed)
        --replacement;
    auto remap = [&](int32_t& ref)
    {
        if (ref == removed)
            ref = replacement;
        else if (ref > removed)
            --ref;
    };
    auto remap_rect = [&](TWasteRect& r)
    {
        remap(r.top_cut);
        remap(r.left_cut);
        remap(r.bottom_cut);
        remap(r.right_cut);
    };
    for (int32_t i = 0; i < num_rects; ++i)
        remap_rect(rects[i]);
    // The extra rectangles are those not yet stored in rects, such as the new remainder PlaceBlock
    // still holds in a local; left out, their cut indices would go stale.
    for (int32_t i = 0; i < num_extra; ++i)
        remap_rect(extra[i]);
}

// Collapses the rectangle to its top-left corner but leaves the record in its slot, because
// source_rect and the live list refer to rectangles by position. Clearing the cut indices keeps
// RemoveCut from rewriting them.
void MakeEmpty(TWasteRect& r)
{
    r.x2 = r.x1;
    r.y2 = r.y1;
    r.length = 0;
    r.width = 0;
    r.top_cut = -1;
    r.left_cut = -1;
    r.bottom_cut = -1;
    r.right_cut = -1;
}

// Joins free rectangle s with x lying right beside it at the same height when
// their shared cuts line up (see the conditions below); true when merged.
bool MergeSideBySide(TWasteRect& s, int32_t s_index, TWasteRect& x, TCutLine* cuts, int32_t& num_cuts,
                     TWasteRect* rects, int32_t num_rects, TWasteRect& pending, int32_t c, int32_t max_cut)
{
    // The joined length must stay within the maximal cut length, since a later cut may have to
    // cross all of it. The sum is taken in 64 bits so that it cannot overflow.
    if (!(x.width == s.width && s.width >= 1 && x.length >= 1 &&
          static_cast<int64_t>(x.length) + s.length <= max_cut))
        return false;
    if (s.top_cut < 0 || x.top_cut < 0 || s.right_cut < 0 || x.left_cut != s.right_cut)
        return false;
    const TCutLine& s_top = cuts[s.top_cut];
    const TCutLine& x_top = cuts[x.top_cut];
    // Neighbours are separated by a cut of up to c, so gaps are compared with c rather than 0:
    // with c 4, s ending at 40 and x starting at 44 still touch.
    if (s_top.y1 != x_top.y1 || std::abs(x_top.x1 - s_top.x2) > c || std::abs(x.x1 - s.x2) > c)
        return false;
    const TCutLine& s_right = cuts[s.right_cut];
    // An outer vertical cut must span the same y range as the shared one. An index of -1 means
    // there is no such cut and passes the test.
    if (x.right_cut >= 0 && (cuts[x.right_cut].y1 != s_right.y1 || cuts[x.right_cut].y2 != s_right.y2))
        return false;
    if (s.left_cut >= 0 && (cuts[s.left_cut].y1 != s_right.y1 || cuts[s.left_cut].y2 != s_right.y2))
        return false;

    // The shared cut now ends at the top cut instead of dividing the joined rectangle, and the top
    // cut of s is extended over the stretch that belonged to x. The reference x_top points into
    // cuts, so it must be read before RemoveCut shifts the records.
    cuts[s.right_cut].y2 = cuts[s.top_cut].y2;
    TCutLine& top = cuts[s.top_cut];
    top.x2 = x_top.x2;
    top.cut_count = Max32(top.cut_count, x_top.cut_count);
    s.right_cut = x.right_cut;
    s.x2 = x.x2;
    s.length = s.x2 - s.x1;
    // Saved first, because MakeEmpty sets x.top_cut to -1.
    const int32_t removed = x.top_cut;
    MakeEmpty(x);
    RemoveCut(cuts, num_cuts, rects, num_rects, &pending, 1, removed, s.top_cut);
    (void)s_index;
    return true;
}

} // namespace

bool MergeStackedWastes(TWasteRect& s, TWasteRect& lower, TCutLine* cuts, int32_t& num_cuts,
                        TWasteRect* rects, int32_t num_rects, TWasteRect& pending, int32_t c, int32_t max_cut)
{
    if (!(lower.length == s.length && s.width >= 1 && static_cast<int64_t>(s.width) + lower.width <= max_cut))
        return false;
    // The two rectangles must name the same cut as their common border; equal coordinates alone
    // are not enough.
    if (s.left_cut < 0 || lower.left_cut < 0 || s.bottom_cut < 0 || lower.top_cut != s.bottom_cut ||
        lower.bottom_cut < 0)
        return false;
    const TCutLine& s_left = cuts[s.left_cut];
    const TCutLine& lower_left = cuts[lower.left_cut];
    const TCutLine& s_bottom = cuts[s.bottom_cut];
    const TCutLine& lower_bottom = cuts[lower.bottom_cut];
    if (s_left.x1 != lower_left.x1 || std::abs(s_left.y2 - lower_left.y1) > c ||
        std::abs(s.y2 - lower.y1) > c)
        return false;
    if (lower_bottom.x1 != s_bottom.x1 || lower_bottom.x2 != s_bottom.x2)
        return false;
    // Kept as the layouts were always decoded: this last condition asks a
    // vertical and a horizontal cut for the same x range, which no two cuts of
    // positive length have, so the merge only ever joins rectangles whose bottom
    // cut has no length.
    if (s_left.x1 != s_bottom.x1 || s_left.x2 != s_bottom.x2)
        return false;

    // The mirror of the side-by-side case: the left cut of s is extended down over the lower
    // rectangle, whose own left cut is then removed with its references moved to the extended one.
    cuts[s.bottom_cut].x2 = s_left.x2;
    TCutLine& left = cuts[s.left_cut];
    left.y2 = lower_left.y2;
    left.cut_count = Max32(left.cut_count, lower_left.cut_count);
    s.bottom_cut = lower.bottom_cut;
    s.y2 = lower.y2;
    s.width = s.y2 - s.y1;
    const int32_t removed = lower.left_cut;
    MakeEmpty(lower);
    RemoveCut(cuts, num_cuts, rects, num_rects, &pending, 1, removed, s.left_cut);
    return true;
}

// An index of -1 means that no block has been accepted. With a and b at 0 the block size a * b is
// 0, so FindBlock's size cutoff stops nothing until a first block is taken.
void TEdgeCandidate::Reset(int32_t sheet_length, int32_t sheet_width)
{
    index = -1;
    area = static_cast<double>(sheet_length) * static_cast<double>(sheet_width);
    score = 0.0;
    direction = 0;
    a = 0;
    b = 0;
    turn = 0;
    start_x = 0;
    start_y = 0;
}

namespace
{

// The two remainders of each cutting order, sorted by size, so that the split rules can compare
// the larger ones directly.
struct TSplitAreas
{
    double a_large, a_small; // vertical-first remainders
    double b_large, b_small; // horizontal-first remainders
};

// Cutter thickness is left out of these areas. For a 100 x 60 rectangle and a 40 x 30 block,
// vertical first leaves 60 x 60 = 3600 and 40 x 30 = 1200, horizontal first leaves 100 x 30 = 3000
// and 60 x 30 = 1800. Working in doubles avoids integer overflow.
TSplitAreas SplitAreas(const TWasteRect& r, int32_t block_length, int32_t block_width)
{
    const double dl = static_cast<double>(r.length) - block_length;
    const double dw = static_cast<double>(r.width) - block_width;
    const double a1 = static_cast<double>(r.width) * dl;
    const double a2 = static_cast<double>(block_length) * dw;
    const double b1 = static_cast<double>(r.length) * dw;
    const double b2 = static_cast<double>(block_width) * dl;
    TSplitAreas s;
    s.a_large = a1 > a2 ? a1 : a2;
    s.a_small = a1 > a2 ? a2 : a1;
    s.b_large = b1 > b2 ? b1 : b2;
    s.b_small = b1 > b2 ? b2 : b1;
    return s;
}

// Fills only the rectangle, direction, score and area of best. The caller must set a, b, turn and
// the start after a true result, or best would mix two blocks.
bool Offer(const TWasteRect& r, int32_t rect_index, uint8_t direction, double score, TEdgeCandidate& best)
{
    const double area = static_cast<double>(r.length) * static_cast<double>(r.width);
    if (!CandidateBeatsBest(best.index >= 0, best.area, best.score, area, score))
        return false;
    best.index = rect_index;
    best.direction = direction;
    best.score = score;
    best.area = area;
    return true;
}

} // namespace

bool ChooseSplitByRemainder(const TWasteRect& r, int32_t block_length, int32_t block_width,
                            const TRectangularParameters& params, int32_t rect_index, TEdgeCandidate& best)
{
    const int32_t m = params.maximal_cut_length;
    const TSplitAreas s = SplitAreas(r, block_length, block_width);
    uint8_t direction;
    double score;
    if (r.width <= m && r.length <= m)
    {
        // A block spanning one full side leaves a single remainder, so the direction is fixed here
        // without comparing areas.
        if (r.length == block_length)
            direction = 1;
        else if (r.width == block_width)
            direction = 0;
        else
        {
            // Both orders leave the same total, the rectangle less the block, so the order with
            // the larger single remainder wins. In the 100 x 60 example 3600 beats 3000 and gives
            // direction 1; a tie ends in direction 0.
            const int32_t order = compare_with_tolerance(s.a_large, s.b_large, k_area_tolerance);
            if (order > 0)
                direction = 1;
            else if (order < 0)
                direction = 0;
            else
                direction = compare_with_tolerance(s.a_small, s.b_small, k_area_tolerance) < 0 ? 1 : 0;
        }
        score = s.a_large > s.b_large ? s.a_large : s.b_large;
    }
    else if (r.width <= m)
    {
        // The length exceeds the maximal cut length here, so a horizontal cut across the whole
        // rectangle is impossible and the vertical one must come first.
        direction = 1;
        score = s.a_large;
    }
    else
    {
        // The opposite case: the width is too long for a first vertical cut. BlockQualifies has
        // already refused rectangles with both sides too long.
        direction = 0;
        score = s.b_large;
    }
    return Offer(r, rect_index, direction, score, best);
}

// The gene decides only when both directions are possible and the block spans neither full side;
// otherwise the cut limit or the full side overrides it.
bool ChooseSplitByGene(const TWasteRect& r, int32_t block_length, int32_t block_width,
                       const TRectangularParameters& params, int32_t rect_index, TEdgeCandidate& best,
                       uint8_t direction_gene)
{
    const int32_t m = params.maximal_cut_length;
    const TSplitAreas s = SplitAreas(r, block_length, block_width);
    uint8_t direction;
    double score;
    if (r.width > m)
    {
        direction = 0;
        score = s.b_large;
    }
    else
    {
        if (r.length > m || r.length == block_length)
            direction = 1;
        else if (r.width == block_width)
            direction = 0;
        else
            direction = direction_gene;
        // With both sides within the limit, the score is the larger remainder of either order,
        // even when the gene picks the other one. Rectangles are therefore ranked independently of
        // the gene.
        score = (r.length > m || s.a_large > s.b_large) ? s.a_large : s.b_large;
    }
    return Offer(r, rect_index, direction, score, best);
}

namespace
{

// Everything one decode reads, gathered once.
struct TEdgeDecodeContext
{
    TEdgeIndividual& ind;
    const TRectDemandPiece* pieces;
    const TRectRepositoryPiece& sheet;
    const TFactorPairTable& table;
    const TRectangularParameters& params;
    TPlacedPiece* piece_buffer;
    TCutLine* cuts;
    TWasteRect* rects;
    int32_t c;  // cutter thickness
    int32_t m;  // maximal cut length
    int32_t bw; // minimal break width
    int32_t bl; // minimal break length
    const TRunStop* stop;
    // The free rectangles, by rising index, that may still take a piece: a
    // rectangle with a side below the smallest side of any piece takes
    // none, and only a merge makes one larger again. Null: every free
    // rectangle is tried.
    std::vector<int32_t>* live;
    // Taken once over all n pieces, placed or not, and not raised later, so a rectangle dropped
    // for being below it could not have held any remaining piece.
    int32_t smallest;
};

// Whether block BL x BW may be offered in r: it fits the rectangle's usable
// area, the fit test accepts it and no cut would exceed the maximal cut length.
bool BlockQualifies(const TEdgeDecodeContext& ctx, const TWasteRect& r, const TRectMargins& margins,
                    int64_t block_length, int64_t block_width)
{
    if (!BlockInsideUsableArea(margins, block_length, block_width))
        return false;
    // Besides respecting the cut limit, this bounds the 64-bit sizes by an int32 value, which is
    // what lets the caller narrow them afterwards without loss.
    if (block_length > ctx.m || block_width > ctx.m)
        return false;
    // The first cut has to cross the whole rectangle one way, so at least one side must be within
    // the limit.
    if (!(r.width <= ctx.m || r.length <= ctx.m))
        return false;
    return BlockFitsInWaste(r, block_length, block_width, ctx.sheet, ctx.params);
}

bool OfferBlock(const TEdgeDecodeContext& ctx, const TWasteRect& r, int32_t rect_index, int32_t block_length,
                int32_t block_width, uint8_t direction_gene, TEdgeCandidate& best)
{
    if (ctx.ind.rule_bit == 1)
        return ChooseSplitByRemainder(r, block_length, block_width, ctx.params, rect_index, best);
    return ChooseSplitByGene(r, block_length, block_width, ctx.params, rect_index, best, direction_gene);
}

// Searches every free rectangle for the best block of the run starting at
// order position p; best.index stays -1 when none qualifies.
void FindBlock(const TEdgeDecodeContext& ctx, int32_t p, int32_t room, TEdgeCandidate& best)
{
    TEdgeIndividual& ind = ctx.ind;
    const uint32_t i = ind.order[p];
    const TRectDemandPiece& piece = ctx.pieces[i];
    const bool turned = ind.rotation_genes[i] == 1;
    const int32_t d0 = turned ? piece.width : piece.length;
    const int32_t d1 = turned ? piece.length : piece.width;
    const bool may_turn = piece.allow_rotation != 0;
    const int32_t c = ctx.c;
    const int32_t sheet_length = ind.layout.sheet_length;
    const int32_t sheet_width = ind.layout.sheet_width;
    // The turned shape is tried only if the turnable count covers the whole run, and not for
    // squares, where it would repeat the same block.
    const bool try_turned_shape = may_turn && ind.run_same[p] <= ind.run_turnable[p] && d0 != d1;

    best.Reset(sheet_length, sheet_width);
    // The rectangles in index order: every one, or those of the list, which
    // loses the ones that have become too small for every piece as the walk
    // passes them.
    std::vector<int32_t>* const live = ctx.live;
    // The list is compacted in place while it is read: kept never passes j, so an entry is not
    // overwritten before its turn.
    const size_t walked = live != nullptr ? live->size() : static_cast<size_t>(ind.layout.num_wastes);
    size_t kept = 0;
    for (size_t j = 0; j < walked; ++j)
    {
        const int32_t ri = live != nullptr ? (*live)[j] : static_cast<int32_t>(j);
        const TWasteRect& r = ctx.rects[ri];
        if (live != nullptr)
        {
            if (r.length < ctx.smallest || r.width < ctx.smallest)
                continue;
            (*live)[kept++] = ri;
        }
        // A cheap test on the raw size, in both orientations, that spares the margin computation
        // for rectangles that are plainly too small.
        if (!((r.length >= d0 && r.width >= d1) || (may_turn && r.length >= d1 && r.width >= d0)))
            continue;
        const TRectMargins margins = ComputeMargins(r, ctx.sheet, ctx.params);
        if (!margins.usable)
            continue;
        const int32_t lx = margins.lx;
        const int32_t ly = margins.ly;
        const int32_t ux = margins.ux;
        const int32_t uy = margins.uy;
        if (!((ux >= d0 && uy >= d1) || (may_turn && ux >= d1 && uy >= d0)))
            continue;
        const int32_t tr = margins.tr;
        const int32_t tb = margins.tb;
        // A row of a pieces needs a * (d0 + c) - c, because there is no cut after the last one, so
        // c is added to the usable extent before counting. With c 4, d0 30 and 100 usable, 104
        // holds three steps of 34, and three pieces do take only 98.
        const int64_t ax = Min32(c + ux - tr, ctx.m);
        const int64_t ay = Min32(c + uy - tb, ctx.m);
        int64_t cols_n = CountOrZero(ax, c + d0);
        int64_t rows_n = CountOrZero(ay, c + d1);
        int64_t cols_t = CountOrZero(ax, c + d1);
        int64_t rows_t = CountOrZero(ay, c + d0);
        if (tr == 0)
        {
            if (cols_n == 0)
                cols_n = uy >= d1 ? 1 : 0;
            if (cols_t == 0)
                cols_t = uy >= d0 ? 1 : 0;
        }
        if (tb == 0)
        {
            if (rows_n == 0)
                rows_n = ux >= d0 ? 1 : 0;
            if (rows_t == 0)
                rows_t = ux >= d1 ? 1 : 0;
        }
        // The better of the two orientations sets the upper bound, which is then cut down to the
        // run length, the room left in the layout and the largest size the factor table covers.
        // The product is formed in 64 bits.
        const int64_t by_shape = cols_n * rows_n > cols_t * rows_t ? cols_n * rows_n : cols_t * rows_t;
        int64_t kmax = by_shape < ind.run_same[p] ? by_shape : ind.run_same[p];
        if (kmax > room)
            kmax = room;
        if (kmax > ctx.table.count)
            kmax = ctx.table.count;
        if (kmax < 1)
            continue;

        for (int32_t k = static_cast<int32_t>(kmax); k >= 1; --k)
        {
            // Blocks with fewer pieces than the best found so far are not offered. Equal counts
            // still compete, so among blocks of the same size the choice between rectangles is
            // left to Offer.
            if (k < best.a * best.b)
                break;
            // Runs of hundreds of thousands of equal pieces try as many block
            // sizes in one rectangle.
            if (StopAskedAtStep(ctx.stop, k))
            {
                // The current entry has already been written back, so copying resumes at the next
                // one. Without this, the entries not yet visited would be lost from the list. best
                // keeps what was found before the stop.
                if (live != nullptr)
                {
                    for (++j; j < walked; ++j)
                        (*live)[kept++] = (*live)[j];
                    live->resize(kept);
                }
                return;
            }
            const TFactorPairList* list = ctx.table.List(k);
            bool found = false;
            // Offers the block of a x b pieces of extents sx x sy; true when taken.
            auto offer = [&](int32_t a, int32_t b, int32_t sx, int32_t sy, uint8_t turn)
            {
                const int64_t bl = static_cast<int64_t>(a) * sx + static_cast<int64_t>(a - 1) * c;
                const int64_t bw = static_cast<int64_t>(b) * sy + static_cast<int64_t>(b - 1) * c;
                if (!BlockQualifies(ctx, r, margins, bl, bw) ||
                    !OfferBlock(ctx, r, ri, static_cast<int32_t>(bl), static_cast<int32_t>(bw),
                                ind.direction_genes[i], best))
                    return false;
                best.turn = turn;
                best.start_x = r.x1 + lx;
                best.start_y = r.y1 + ly;
                best.a = a;
                best.b = b;
                return true;
            };
            for (int32_t f = 0; f < list->count; ++f)
            {
                const int32_t a = list->pairs[f].a;
                const int32_t b = list->pairs[f].b;
                if (a <= cols_n && b <= rows_n && offer(a, b, d0, d1, 0))
                    found = true;
                // The turned orientation is normally a fallback for a size at which nothing has
                // been accepted yet in this rectangle; pair_flag 1 makes it compete every time.
                if ((!found || ind.pair_flag == 1) && try_turned_shape && a <= cols_t && b <= rows_t &&
                    offer(a, b, d1, d0, 1))
                    found = true;
            }
            // Sizes run downwards, so the first accepted one ends the work in this rectangle.
            // found means that the block beat best, not merely that it fits: a fitting but losing
            // block lets the next smaller size be tried.
            if (found)
                break;
        }
    }
    if (live != nullptr)
        live->resize(kept);
}

// Places the chosen block at order position p and splits its rectangle.
void PlaceBlock(const TEdgeDecodeContext& ctx, int32_t p, const TEdgeCandidate& best)
{
    TEdgeIndividual& ind = ctx.ind;
    TSheetLayout& layout = ind.layout;
    const int32_t c = ctx.c;
    const int32_t a = best.a;
    const int32_t b = best.b;
    const int32_t k = a * b;
    const uint32_t i = ind.order[p];
    const TRectDemandPiece& piece = ctx.pieces[i];
    const TTrim& trim = ctx.sheet.trim;
    const int32_t ri = best.index;

    // best.turn is relative to the current gene, so 1 flips it and 0 keeps it. This must be done
    // before turned is read below, so that d0 and d1 are the sides as laid.
    for (int32_t q = p; q < p + k; ++q)
    {
        uint8_t& gene = ind.rotation_genes[ind.order[q]];
        gene = static_cast<uint8_t>((gene + best.turn) % 2);
    }
    const bool turned = ind.rotation_genes[i] == 1;
    const int32_t d0 = turned ? piece.width : piece.length;
    const int32_t d1 = turned ? piece.length : piece.width;
    const int32_t block_length = a * d0 + (a - 1) * c;
    const int32_t block_width = b * d1 + (b - 1) * c;

    TWasteRect& r = ctx.rects[ri];
    // Trims apply only where the rectangle touches that edge of the sheet; an inner rectangle has
    // none.
    const int32_t tt = r.y1 == 0 ? trim.top : 0;
    const int32_t tl = r.x1 == 0 ? trim.left : 0;
    const int32_t tr = r.x2 == layout.sheet_length ? trim.right : 0;
    const int32_t tb = r.y2 == layout.sheet_width ? trim.bottom : 0;
    // A reference, so the direction actually used is written back into the gene of the block's
    // first piece. A block that fills the usable width or length overrides the chosen direction.
    uint8_t& direction = ind.direction_genes[i];
    direction = best.direction;
    if (r.width - tt - tb == block_width)
        direction = 0;
    else if (r.length - tl - tr == block_length)
        direction = 1;

    ind.covered_area += static_cast<double>(d0) * d1 * a * b;
    // The strip before the block must be at least the minimal break length. With left trim 5, c 4
    // and bl 10, the offset is 14: a strip of 10 and the cut. A trim of 20 is already enough and
    // stays 20.
    const int32_t xo = tl > 0 ? Max32(tl, c + ctx.bl) : 0;
    const int32_t yo = tt > 0 ? Max32(tt, c + ctx.bw) : 0;
    const int32_t bx = r.x1 + xo;
    const int32_t by = r.y1 + yo;

    // The first cut crosses the full rectangle, so the used extent reaches its far edge in that
    // direction and only the block's edge in the other.
    if (direction == 0)
    {
        ind.last_x = Max32(ind.last_x, r.x2);
        ind.last_y = Max32(ind.last_y, r.y1 + block_width);
    }
    else
    {
        ind.last_x = Max32(ind.last_x, r.x1 + block_length);
        ind.last_y = Max32(ind.last_y, r.y2);
    }

    // Pieces are laid column by column: cuts between columns run the full block width, those
    // inside a column only d0. With a 2 and b 3, column 1 row 2 takes order position p + 5.
    for (int32_t q = 0; q < a; ++q)
    {
        const int32_t column_x = bx + q * (d0 + c);
        if (q > 0)
            AppendCut(ctx.cuts, layout.num_cuts, bx + q * d0 + (q - 1) * c, by, bx + q * d0 + (q - 1) * c,
                      by + block_width, c, 0, 1);
        for (int32_t w = 0; w < b; ++w)
        {
            if (w > 0)
            {
                const int32_t y = by + w * d1 + (w - 1) * c;
                AppendCut(ctx.cuts, layout.num_cuts, column_x, y, column_x + d0, y, c, 0, 1);
            }
            const uint32_t pi = ind.order[p + q * b + w];
            FillPlacedPiece(ctx.piece_buffer[layout.num_pieces++], column_x, by + w * (d1 + c), d0, d1,
                            ctx.pieces[pi], ind.rotation_genes[pi]);
            // Marks the piece as placed; DecodeEdgeToEdge set 255 for all pieces beforehand.
            ind.placed_flags[pi] = 0;
        }
    }

    const int32_t source = r.source_rect;
    if (xo > 0)
    {
        // The left strip takes the corner and the top strip starts at bx, so the two do not
        // overlap.
        ctx.rects[layout.num_wastes++] = MakeFreeRect(r.x1, r.y1, bx - c, by + block_width, r, -1);
        AppendCut(ctx.cuts, layout.num_cuts, bx - c, r.y1, bx - c, by + block_width, c, 2, 0);
    }
    if (yo > 0)
    {
        ctx.rects[layout.num_wastes++] = MakeFreeRect(bx, r.y1, bx + block_length, by - c, r, -1);
        AppendCut(ctx.cuts, layout.num_cuts, bx, by - c, bx + block_length, by - c, c, 3, 0);
    }

    TWasteRect n;
    if (direction == 0)
    {
        // Must be built before r is changed, as it needs the old edges. It takes the full length
        // below the block, while r itself shrinks to the part right of the block.
        n = MakeFreeRect(r.x1, by + block_width + c, r.x2, r.y2, r, ri);
        r.x1 = bx + block_length + c;
        r.y2 = by + block_width;
        SetExtents(r);
        // An extent of exactly -c means that the block ends flush with the edge and needs no cut.
        // With c 4 and 3 units left, n.width is -1: no usable remainder, but a cut of thickness 3.
        if (n.width > -c)
        {
            const int32_t cut = AppendCut(ctx.cuts, layout.num_cuts, n.x1, by + block_width, r.x2,
                                          by + block_width, c + Min32(0, n.width), 0, b);
            // Both remainders store the same index for this cut; the merge tests rely on that to
            // recognise neighbours.
            n.top_cut = cut;
            r.bottom_cut = cut;
        }
        if (r.length > -c)
            r.left_cut = AppendCut(ctx.cuts, layout.num_cuts, r.x1 - c, r.y1, r.x1 - c, by + block_width,
                                   c + Min32(0, r.length), 0, 1);
    }
    else
    {
        // The mirrored split: n takes the full width right of the block and r shrinks to the part
        // below it.
        n = MakeFreeRect(bx + block_length + c, r.y1, r.x2, r.y2, r, ri);
        r.y1 = by + block_width + c;
        r.x2 = bx + block_length;
        SetExtents(r);
        if (n.length > -c)
        {
            const int32_t cut = AppendCut(ctx.cuts, layout.num_cuts, n.x1 - c, n.y1, n.x1 - c, r.y2,
                                          c + Min32(0, n.length), 0, a);
            n.left_cut = cut;
            r.right_cut = cut;
        }
        if (r.width > -c)
            r.top_cut = AppendCut(ctx.cuts, layout.num_cuts, r.x1, r.y1 - c, bx + block_length, r.y1 - c,
                                  c + Min32(0, r.width), 0, 1);
    }

    if (r.length >= 1 && r.width >= 1 && source >= 0 && ctx.rects[source].length >= 1)
    {
        // At most one merge per placement: the stacked one first below the
        // block's row (direction 0), after the side-by-side one otherwise.
        TWasteRect& s = ctx.rects[source];
        TWasteRect& beside = direction == 0 ? n : r;
        bool merged = direction == 0 && MergeStackedWastes(s, r, ctx.cuts, layout.num_cuts, ctx.rects,
                                                           layout.num_wastes, n, c, ctx.m);
        if (!merged && MergeSideBySide(s, source, beside, ctx.cuts, layout.num_cuts, ctx.rects,
                                       layout.num_wastes, n, c, ctx.m))
        {
            // In direction 1, r has been emptied into s, and s has taken over the cut r shared
            // with n. The neighbour of n is therefore s from now on. In direction 0, n itself was
            // absorbed.
            n.source_rect = source;
            merged = true;
        }
        if (!merged && direction == 1)
            MergeStackedWastes(s, n, ctx.cuts, layout.num_cuts, ctx.rects, layout.num_wastes, n, c, ctx.m);
    }

    // A remainder without usable size, or one emptied by a merge, is not stored. One placement
    // thus adds at most three rectangles, counting the two trim strips.
    if (n.length >= 1 && n.width >= 1)
        ctx.rects[layout.num_wastes++] = n;
}

// False when the piece at order position p, laid as FindBlock tries it, is
// larger than every free rectangle the reach holds: FindBlock would find
// nothing. True when the reach is stale.
bool MayFitSomewhere(const TEdgeDecodeContext& ctx, int32_t p, const TFreeRectReach& reach)
{
    if (!reach.valid)
        return true;
    const uint32_t i = ctx.ind.order[p];
    const TRectDemandPiece& piece = ctx.pieces[i];
    const bool turned = ctx.ind.rotation_genes[i] == 1;
    const int32_t d0 = turned ? piece.width : piece.length;
    const int32_t d1 = turned ? piece.length : piece.width;
    // Only sizes are compared, so a true result is no promise: margins and cut limits are still
    // checked in FindBlock.
    return reach.Holds(d0, d1) || (piece.allow_rotation != 0 && reach.Holds(d1, d0));
}

// After a placement: the rectangle the placed one was cut from (a merge may
// have made it larger) and the rectangles added from index before on join
// live when a piece may fit them.
void NoteChangedRects(std::vector<int32_t>& live, const TWasteRect* rects, int32_t source, int32_t before,
                      int32_t count, int32_t smallest)
{
    auto may_take = [rects, smallest](int32_t ri)
    { return rects[ri].length >= smallest && rects[ri].width >= smallest; };
    if (source >= 0 && may_take(source))
    {
        // The binary search and the insertion keep the list in rising order, which gives FindBlock
        // the same sequence as a walk over all rectangles.
        const auto at = std::lower_bound(live.begin(), live.end(), source);
        if (at == live.end() || *at != source)
            live.insert(at, source);
    }
    // New rectangles have higher indices than the entries already listed, so appending keeps the
    // order.
    for (int32_t ri = before; ri < count; ++ri)
        if (may_take(ri))
            live.push_back(ri);
}

// The decoder; live null: every free rectangle is tried for each block.
void DecodeEdgeToEdge(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                      const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                      const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                      TWasteRect* waste_buffer, std::vector<int32_t>* live, const TRunStop* stop)
{
    TSheetLayout& layout = individual.layout;
    const int32_t length = layout.sheet_length;
    const int32_t width = layout.sheet_width;
    const int32_t n = individual.PieceCount();

    waste_buffer[0] = WholeSheetRect(length, width);
    layout.num_wastes = 1;
    layout.num_pieces = 0;
    layout.num_cuts = 0;
    individual.covered_area = 0.0;
    individual.free_area = 0.0;
    individual.last_x = 0;
    individual.last_y = 0;
    int32_t smallest = INT32_MAX;
    for (int32_t k = 0; k < n; ++k)
    {
        individual.placed_flags[k] = 255;
        smallest = Min32(smallest, Min32(pieces[k].length, pieces[k].width));
    }
    if (live != nullptr)
        live->assign(1, 0);

    // Filled by position: the values must follow the field order of the struct, and swapping two
    // neighbouring int32_t values would compile without complaint.
    const TEdgeDecodeContext ctx{individual,
                                 pieces,
                                 sheet,
                                 table,
                                 params,
                                 piece_buffer,
                                 cut_buffer,
                                 waste_buffer,
                                 params.cutter_thickness,
                                 params.maximal_cut_length,
                                 params.minimal_break_width,
                                 params.minimal_break_length_2d,
                                 stop,
                                 live,
                                 smallest};
    TEdgeCandidate best;
    TFreeRectReach reach;
    int32_t p = 0;
    // A stop ends the walk between placements; the pieces laid so far stay, and the statistics
    // below are still computed for them.
    while (p < n && !StopAsked(stop))
    {
        const int32_t room = individual.capacity - layout.num_pieces;
        best.Reset(length, width);
        if (room >= 1 && MayFitSomewhere(ctx, p, reach))
        {
            FindBlock(ctx, p, room, best);
            // The first miss after a placement takes the reach: until the
            // next placement it answers the pieces too large for every
            // free rectangle.
            if (best.index < 0 && !reach.valid)
                reach.Build(waste_buffer, layout.num_wastes);
        }
        // Nothing fits or no room is left: only this position is skipped, and the rest of its run
        // gets its own attempt.
        if (best.index < 0)
        {
            ++p;
            continue;
        }
        // The placement shrinks its rectangle, may make the one it was cut
        // from larger by a merge, and adds rectangles at the end.
        const int32_t source = waste_buffer[best.index].source_rect;
        // Read before the placement, so that it marks where the rectangles added by PlaceBlock
        // begin.
        const int32_t before = layout.num_wastes;
        PlaceBlock(ctx, p, best);
        if (live != nullptr)
            NoteChangedRects(*live, waste_buffer, source, before, layout.num_wastes, smallest);
        reach.Forget();
        p += best.a * best.b;
    }

    ComputeWasteStats(individual, waste_buffer, layout.num_wastes);
    const double sheet_area = static_cast<double>(length) * static_cast<double>(width);
    // Relative to the full sheet, trims included; a sheet without area gives 0 instead of a
    // division by zero.
    individual.covered_percent = sheet_area > 0.0 ? individual.covered_area / sheet_area * 100.0 : 0.0;
}

} // namespace

// Without a live list, FindBlock visits every stored rectangle for each block, emptied ones
// included.
void EdgeToEdgeDecoder(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, const TRunStop* stop)
{
    DecodeEdgeToEdge(individual, pieces, sheet, table, params, piece_buffer, cut_buffer, waste_buffer,
                     nullptr, stop);
}

// The caller lends the list so its memory can serve many decodes; its contents on entry do not
// matter, as it is reset to rectangle 0.
void EdgeToEdgeDecoder(TEdgeIndividual& individual, const TRectDemandPiece* pieces,
                       const TRectRepositoryPiece& sheet, const TFactorPairTable& table,
                       const TRectangularParameters& params, TPlacedPiece* piece_buffer, TCutLine* cut_buffer,
                       TWasteRect* waste_buffer, std::vector<int32_t>& live_rects, const TRunStop* stop)
{
    DecodeEdgeToEdge(individual, pieces, sheet, table, params, piece_buffer, cut_buffer, waste_buffer,
                     &live_rects, stop);
}
