/*
 * Connects the optimizer to the search core for one sheet: it sets the core up, offers it the
 * pieces that are still free and fit, and turns its results into sheets of the working solution.
 * Results arrive through a callback while the core runs, and each better one replaces what the
 * current pass had stored before. The index maps written while offering pieces are read again when
 * a result is stored, so they must stay unchanged in between. A separate query uses the same fit
 * decision to find pieces that no stock sheet can take.
 */
#include "rectangular/model/grain_rule.h"
#include "rectangular/search/piece_fit.h"
#include "rectangular/rectangular_optimizer_base.h"

#include <vector>

namespace
{

// How a piece goes to the core for one sheet.
struct TOffer
{
    // When false, the other two fields are not used.
    bool offered;
    bool turned;        // length and width swapped, pre-rotated byte set
    uint8_t may_rotate; // the rotation byte the core receives
};

// The grain rule says which ways are allowed, and the fit is then tested against the whole empty
// sheet. If straight is allowed, the piece goes in unturned even when it fits only turned, since
// the rotation byte leaves the turn to the core.
TOffer DecideOffer(const TRectDemandPiece& piece, const TRectRepositoryPiece& stock, const TWasteRect& whole,
                   const TRectangularParameters& parameters)
{
    const TGrainWays ways = GrainWays(piece.grain, piece.allow_rotation, stock.grain);
    if (ways.straight)
    {
        const bool fits = PieceFitsInWaste(piece, whole, 0, stock, parameters) ||
                          (ways.turned && PieceFitsInWaste(piece, whole, 1, stock, parameters));
        return {fits, false, ways.rotation};
    }
    // Only turned: the core gets it turned already, with no turn of its own.
    return {ways.turned && PieceFitsInWaste(piece, whole, 1, stock, parameters), true, 0};
}

// Deletes the solution's sheets from position first on.
void RemoveSheetsFrom(TSolution& solution, int32_t first)
{
    // Goes from the back, so the positions of the sheets that stay do not change. The list holds
    // untyped pointers, hence the cast before delete. The second test ends the loop on an empty
    // list should first be negative.
    while (solution.sheets.count > first && solution.sheets.count > 0)
    {
        delete static_cast<TRectSheetSolution*>(solution.sheets.last_item());
        solution.sheets.remove_at(solution.sheets.count - 1);
    }
}

} // namespace

void TRectangularOptimizerBase::ConfigureCore(const TRectRepositoryPiece& sheet, int32_t level)
{
    // The core hands this pointer back as the void* of both callbacks, which cast it to the base
    // class again.
    core->SetCallbacks(this, &TRectangularOptimizerBase::ForwardProgress,
                       &TRectangularOptimizerBase::OnSheetResult);
    core->SetParameters(parameters);
    core->set_MutationRate(mutation_rate);
    core->set_OptimizationLevel(level < 1 ? 1 : level);
    // Normalised in local copies, so the parameters member keeps the values it was given.
    int32_t break_width = parameters.minimal_break_width;
    int32_t break_length = parameters.minimal_break_length_2d;
    NormaliseBreaks(break_width, break_length);
    core->set_MinimalBreakWidth(break_width);
    core->set_MinimalBreakLength(break_length);
    core->set_TrimTop(sheet.trim.top);
    core->set_TrimLeft(sheet.trim.left);
    core->set_TrimBottom(sheet.trim.bottom);
    core->set_TrimRight(sheet.trim.right);
    core->set_GenerationLimit(generation_limit);
}

// Numbers the offered pieces 0, 1, 2... for the core and records which work and demand piece each
// number means. pieces_left becomes 1 for a piece still to be placed even if it does not fit this
// sheet.
void TRectangularOptimizerBase::OfferPiecesForSheet(const TRectRepositoryPiece& sheet,
                                                    const TSolution& solution, uint8_t& pieces_left)
{
    const TWasteRect whole = TWasteRect::WholeSheet(sheet.length, sheet.width);
    pieces_left = 0;
    int32_t offered = 0;
    for (int32_t w = 0; w < work_demand.count; ++w)
    {
        // Clearing slot w here cannot wipe an entry already written, as offered never exceeds w.
        // With piece 0 skipped and pieces 1 and 2 offered, slots 0 and 1 name pieces 1 and 2, and
        // slot 2 stays at -1.
        core_to_piece_index[w] = uint32_t(-1);
        const TRectDemandPiece& piece = work_demand.pieces[w];
        // A piece placed earlier in this same pass is offered again, because a better result would
        // undo that placement. Only placements from before the pass are final here.
        if (solution.repository_index_where_a_demand_piece_is_placed[piece.index] >= 0 &&
            !piece_placed_in_pass[w])
            continue;
        pieces_left = 1;
        const TOffer offer = DecideOffer(piece, sheet, whole, parameters);
        if (!offer.offered)
            continue;
        if (offer.turned)
            core->SetPiece(offered, piece.width, piece.length, offer.may_rotate, piece.id, piece.fit_count,
                           1);
        else
            core->SetPiece(offered, piece.length, piece.width, offer.may_rotate, piece.id, piece.fit_count,
                           0);
        core_to_work_piece[offered] = uint32_t(w);
        core_to_piece_index[offered] = uint32_t(piece.index);
        ++offered;
    }
    core->SetPieceCount(offered);
}

// Writes one byte per demand piece, so the array needs demand.count entries. While a run is on, or
// for a null array, nothing is written.
void TRectangularOptimizerBase::FindPiecesFittingNoSheet(uint8_t* fits_no_sheet) const
{
    if (!idle || fits_no_sheet == nullptr)
        return;
    TRectangularParameters normalised = parameters;
    NormaliseBreaks(normalised.minimal_break_width, normalised.minimal_break_length_2d);
    // A stock row of quantity n arrives as n equal records, and a part row
    // as n equal pieces: each is measured once.
    std::vector<const TRectRepositoryPiece*> sheets;
    // Only neighbours are compared, so equal records that are not adjacent are measured again,
    // which costs time but does not change the answer.
    for (int32_t s = 0; s < stock.count; ++s)
    {
        const TRectRepositoryPiece& sheet = stock.sheets[s];
        if (IsUsableSheet(sheet) && (sheets.empty() || *sheets.back() != sheet))
            sheets.push_back(&sheet);
    }
    // Kept outside the loop so that a piece equal to the one before it reuses that answer.
    uint8_t answer = 0;
    for (int32_t p = 0; p < demand.count; ++p)
    {
        const TRectDemandPiece& piece = demand.pieces[p];
        if (p == 0 || piece != demand.pieces[p - 1])
        {
            // A piece with no size is left out for that, not for its size.
            answer = piece.length >= 1 && piece.width >= 1 ? 1 : 0;
            for (size_t s = 0; s < sheets.size() && answer != 0; ++s)
                if (DecideOffer(piece, *sheets[s],
                                TWasteRect::WholeSheet(sheets[s]->length, sheets[s]->width), normalised)
                        .offered)
                    answer = 0;
        }
        fits_no_sheet[p] = answer;
    }
}

void TRectangularOptimizerBase::ForwardProgress(void* self)
{
    TRectangularOptimizerBase* base = static_cast<TRectangularOptimizerBase*>(self);
    if (base->progress_callback_copy != nullptr)
        base->progress_callback_copy(base->progress_context_copy);
    // Looked at after the user's callback, so an idle flag set during that callback stops the core
    // in the same call.
    if (base->idle)
        base->core->Stop();
}

// Copies the counts and measures needed for comparing, not the arrays of pieces, cuts or free
// rectangles. A layout without area gets 0 percent instead of a division by zero.
void TRectangularOptimizerBase::FillCandidate(TRectSheetSolution& candidate) const
{
    const TRectSearchLayout& found = core->get_WorkLayout();
    candidate.layout.num_pieces = found.layout.num_pieces;
    candidate.layout.num_wastes = found.layout.num_wastes;
    candidate.layout.num_cuts = found.layout.num_cuts;
    candidate.covered_area_by_parts_full = found.covered_area;
    const double area = double(found.layout.sheet_length) * double(found.layout.sheet_width);
    candidate.covered_area_percent = area > 0.0 ? found.covered_area * 100.0 / area : 0.0;
    candidate.area_max1 = found.area_max1;
    candidate.area_max2 = found.area_max2;
    candidate.area_max3 = found.area_max3;
    candidate.layout.sheet_length = core->get_SheetLength();
    candidate.layout.sheet_width = core->get_SheetWidth();
    candidate.layout.offered_count = found.layout.offered_count;
    candidate.last_x = found.last_x;
    candidate.last_y = found.last_y;
}

void TRectangularOptimizerBase::OnSheetResult(void* self)
{
    TRectangularOptimizerBase& base = *static_cast<TRectangularOptimizerBase*>(self);
    TSolution& solution = base.work_solution;
    base.FillCandidate(*base.current_candidate);
    const int32_t verdict = TRectSheetSolution::CompareByPercent(
        *base.current_candidate, *base.best_candidate, base.type_edge_to_edge != 0,
        base.type_follow_contour != 0, base.parameters.waste_type,
        base.parameters.first_direction_multi_stages);
    // Only -1, the current candidate ranking ahead of the best, goes on; any other verdict keeps
    // the stored sheets.
    if (verdict != -1)
        return;
    // The best candidate is updated even for a layout without pieces, but such a layout leaves the
    // stored sheets and marks alone.
    base.FillCandidate(*base.best_candidate);
    if (base.current_candidate->layout.num_pieces == 0)
        return;

    // Takes back the pass's previous result: its sheets, then its stock marks, then its piece
    // marks. This must come before the new result is stored, which may use the same records and
    // would otherwise lose its fresh marks.
    RemoveSheetsFrom(solution, base.pass_start_sheet_count);
    for (int32_t s = 0; s < base.work_stock.count; ++s)
    {
        if (!base.stock_used_in_pass[s])
            continue;
        base.stock_used_in_pass[s] = 0;
        solution.sheet_index_of_a_repository_piece[base.work_stock.sheets[s].index] = -1;
    }
    for (int32_t w = 0; w < base.work_demand.count; ++w)
    {
        if (!base.piece_placed_in_pass[w])
            continue;
        base.piece_placed_in_pass[w] = 0;
        solution.repository_index_where_a_demand_piece_is_placed[base.work_demand.pieces[w].index] = -1;
    }

    const int32_t current = base.current_stock_position;
    const TRectRepositoryPiece& current_sheet = base.work_stock.sheets[current];
    // The core's copies need as many identical stock records, standing next to each other from the
    // current position. If it wants 3 copies and only 2 such records remain, equal is 2 and the
    // pieces of copy 2 stay unplaced.
    const int32_t copies = base.core->get_CopyCount();
    int32_t equal = 0;
    while (equal < copies && current + equal < base.work_stock.count &&
           base.work_stock.sheets[current + equal] == current_sheet)
        ++equal;
    base.repetition_count = equal;

    for (int32_t k = 0; k < equal; ++k)
    {
        TRectSheetSolution* sheet = new TRectSheetSolution();
        base.BuildSheetCopy(*sheet, k);
        const TRectRepositoryPiece& stock_record = base.work_stock.sheets[current + k];
        sheet->index_repository = stock_record.index;
        // Set before the append, when the count is still the position the new sheet will get.
        solution.sheet_index_of_a_repository_piece[stock_record.index] = solution.sheets.count;
        base.stock_used_in_pass[current + k] = 1;
        solution.sheets.append(sheet);
    }
    const int32_t offered = base.core->get_NumberOfPieces();
    for (int32_t j = 0; j < offered; ++j)
    {
        // Pieces outside the copies actually made, including those with a negative copy number,
        // are passed over and keep their unplaced mark.
        const int32_t copy = base.core->get_PieceCopy(j);
        if (copy < 0 || copy >= equal)
            continue;
        solution.repository_index_where_a_demand_piece_is_placed[base.core_to_piece_index[j]] =
            base.work_stock.sheets[current + copy].index;
        base.piece_placed_in_pass[base.core_to_work_piece[j]] = 1;
    }
}

// Builds the k-th copy of the core's layout. The copies share cuts, free rectangles and positions
// and differ only in which pieces lie there.
void TRectangularOptimizerBase::BuildSheetCopy(TRectSheetSolution& sheet, int32_t k) const
{
    const TRectSearchLayout& found = core->get_WorkLayout();
    const TSheetLayout& source = found.layout;
    TSheetLayout& target = sheet.layout;
    target.Clear();
    const int32_t length = core->get_SheetLength();
    const int32_t width = core->get_SheetWidth();
    target.sheet_length = length;
    target.sheet_width = width;
    target.offered_count = source.offered_count;
    sheet.area_max1 = found.area_max1;
    sheet.area_max2 = found.area_max2;
    sheet.area_max3 = found.area_max3;
    sheet.covered_area_by_parts_full = found.covered_area;
    const double layout_area = double(source.sheet_length) * double(source.sheet_width);
    sheet.covered_area_percent = layout_area > 0.0 ? found.covered_area * 100.0 / layout_area : 0.0;

    if (source.num_cuts > 0)
    {
        target.cuts = new TCutLine[source.num_cuts];
        for (int32_t i = 0; i < source.num_cuts; ++i)
            target.cuts[i] = source.cuts[i];
    }
    target.num_cuts = source.num_cuts;

    const int32_t m = source.num_pieces;
    if (m > 0)
    {
        target.pieces = new TPlacedPiece[m];
        for (int32_t i = 0; i < m; ++i)
        {
            const TPlacedPiece& position = source.pieces[i];
            // Each copy has its own block of m entries, so with m = 3, copy 1 finds its piece for
            // position 2 in entry 5. Coordinates are read from the first block, while rotation,
            // index and id come from the copy's own.
            const TPlacedPiece& copy = source.pieces[k * m + i];
            TPlacedPiece& piece = target.pieces[i];
            piece.x1 = position.x1;
            piece.y1 = position.y1;
            piece.x2 = position.x2;
            piece.y2 = position.y2;
            // Sizes as placed, measured between the corners, so they follow the piece's
            // orientation on the sheet.
            piece.length = position.x2 - position.x1;
            piece.width = position.y2 - position.y1;
            piece.rotated = copy.rotated;
            // The core knows the piece by its offered number; the map turns that into the demand
            // index.
            piece.index = int32_t(core_to_piece_index[copy.index]);
            piece.id = copy.id;
        }
    }
    target.num_pieces = m;

    if (source.num_wastes > 0)
    {
        target.wastes = new TWasteRect[source.num_wastes];
        for (int32_t i = 0; i < source.num_wastes; ++i)
        {
            TWasteRect& waste = target.wastes[i];
            waste = source.wastes[i];
            waste.length = waste.x2 - waste.x1;
            waste.width = waste.y2 - waste.y1;
        }
    }
    target.num_wastes = source.num_wastes;
    // Multiplied as doubles, since a sheet of 60000 by 40000 has an area of 2400000000, beyond
    // int32_t.
    sheet.waste_surface = double(length) * double(width) - found.covered_area;
    sheet.last_x = found.last_x;
    sheet.last_y = found.last_y;
}
