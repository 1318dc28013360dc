/*
 * Runs one of three searches over a single sheet and publishes the layout through a callback. Each
 * run goes through BeginRun, which sizes the work layout and picks the fitting pieces, then a
 * search into search_layout, a takeover into work_layout, the copy count and EndRun. Sheet, pieces
 * and parameters must be set before the run, since idle locks most setters during it; the same
 * byte keeps the layout getters shut until it is raised again. Copy numbers are indexed by fitting
 * piece in search_layout but by offered piece in work_layout.
 */
#include "rectangular/rectangular_core.h"

#include "geometry/optimization_level.h"

#include <algorithm>

#include "rectangular/search/decode_buffers.h"
#include "rectangular/search/layout_copies.h"
#include "rectangular/search/layout_postprocess.h"
#include "rectangular/search/piece_fit.h"
#include "rectangular/search/stoppable_records.h"

// idle starts at 1 so that the setters work on a new core. With maximal_cut_length and
// cut_length_given both 0, the guillotine runs derive the length from the sheet.
TRectangularCore::TRectangularCore()
    : mutation_rate(0.1), cut_length_given(0), copy_count(1), idle(1), running_multi_stage(0),
      running_follow_contour(0), running_edge_to_edge(0), piece_count(0), piece_capacity(0), pieces(nullptr),
      fitting_pieces(nullptr), fitting_room(0), generation_limit(1), callback_context(nullptr),
      progress_callback(nullptr), sheet_result_callback(nullptr)
{
    parameters.cutter_thickness = 0;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.optimization_level = 1;
    parameters.cut_all_strips_first = 1;
    parameters.first_direction_multi_stages = 0;
    parameters.size_tolerance = 0;
    parameters.maximal_cut_length = 0;
    parameters.minimal_useful_size = 0;
    parameters.number_of_stages = 2;
    parameters.only_pieces_of_the_same_size_in_a_strip = 0;
    parameters.single_piece_strips = 0;
    parameters.waste_type = 0;
    parameters.which_optimization_engine = 0;
    parameters.random_seed = 0;
}

TRectangularCore::~TRectangularCore()
{
    delete[] pieces;
    delete[] fitting_pieces;
}

void TRectangularCore::SetCallbacks(void* context, Callback progress, Callback sheet_result)
{
    callback_context = context;
    progress_callback = progress;
    sheet_result_callback = sheet_result;
}

void TRectangularCore::SetParameters(const TRectangularParameters& source)
{
    if (!idle)
        return;
    // The record is taken as it is: the limits that the single setters apply are not applied here,
    // so the caller must keep them.
    parameters = source;
    cut_length_given = parameters.maximal_cut_length > 0 ? 1 : 0;
}

void TRectangularCore::set_MutationRate(double rate)
{
    if (idle && rate >= 0.0 && rate <= 1.0)
        mutation_rate = rate;
}

void TRectangularCore::set_OptimizationLevel(int32_t level)
{
    if (idle)
        parameters.optimization_level = clamp_optimization_level(level);
}

void TRectangularCore::set_MinimalBreakWidth(int32_t value)
{
    if (idle)
        parameters.minimal_break_width = value < 0 ? 0 : value;
}

void TRectangularCore::set_MinimalBreakLength(int32_t value)
{
    if (idle)
        parameters.minimal_break_length_2d = value < 0 ? 0 : value;
}

void TRectangularCore::set_TrimTop(int32_t value)
{
    if (idle)
        sheet.trim.top = value < 0 ? 0 : value;
}

void TRectangularCore::set_TrimLeft(int32_t value)
{
    if (idle)
        sheet.trim.left = value < 0 ? 0 : value;
}

void TRectangularCore::set_TrimBottom(int32_t value)
{
    if (idle)
        sheet.trim.bottom = value < 0 ? 0 : value;
}

void TRectangularCore::set_TrimRight(int32_t value)
{
    if (idle)
        sheet.trim.right = value < 0 ? 0 : value;
}

void TRectangularCore::set_SheetLength(int32_t value)
{
    sheet.length = value;
}

void TRectangularCore::set_SheetWidth(int32_t value)
{
    if (idle)
        sheet.width = value < 0 ? 0 : value;
}

void TRectangularCore::set_GenerationLimit(int32_t value)
{
    generation_limit = value;
}

void TRectangularCore::SetNumberOfPieces(int32_t n)
{
    if (!idle)
        return;
    if (n < 1)
    {
        delete[] pieces;
        pieces = nullptr;
        piece_count = 0;
        piece_capacity = 0;
        return;
    }
    // The block is reused only when n equals its capacity. Going from 100 to 40 pieces allocates
    // anew, while SetPieceCount lowers the count and keeps the block.
    if (n != piece_capacity)
    {
        delete[] pieces;
        // A million pieces take a while: the run's stop leaves no table.
        pieces = NewRecords<TRectDemandPiece>(n, run_stop);
        // Capacity and count both drop to 0 with a null table, which is what keeps SetPiece and
        // get_Piece from touching it.
        piece_capacity = pieces != nullptr ? n : 0;
        if (pieces == nullptr)
        {
            piece_count = 0;
            return;
        }
    }
    piece_count = n;
    for (int32_t i = 0; i < n; ++i)
    {
        TRectDemandPiece& piece = pieces[i];
        piece.Init();
        piece.allow_rotation = 0;
        // TakeSearchLayout uses this index to find a fitting piece's place in the offered table,
        // so it has to equal the position.
        piece.index = i;
    }
}

void TRectangularCore::SetPiece(int32_t index, int32_t length, int32_t width, uint8_t allow_rotation,
                                uint64_t id, int32_t fit_count, uint8_t pre_rotated)
{
    // Checked against the capacity, not the count, so records beyond a count lowered by
    // SetPieceCount can still be written.
    if (!idle || index < 0 || index >= piece_capacity)
        return;
    TRectDemandPiece& piece = pieces[index];
    piece.length = length;
    piece.width = width;
    piece.allow_rotation = allow_rotation;
    piece.id = id;
    piece.fit_count = fit_count;
    piece.pre_rotated = pre_rotated;
    piece.index = index;
}

void TRectangularCore::SetPieceCount(int32_t n)
{
    // Clamped on both sides: with room for 10 records, 15 becomes 10 and -3 becomes 0. The records
    // themselves keep their contents.
    piece_count = std::max(0, std::min(n, piece_capacity));
}

void TRectangularCore::set_MaximalCutLength(int32_t value)
{
    if (!idle)
        return;
    if (value >= 1)
    {
        parameters.maximal_cut_length = value;
        cut_length_given = 1;
    }
    else
    {
        // cut_length_given may stay at 1 here, because BeginRun also takes its default when the
        // length is 0.
        parameters.maximal_cut_length = 0;
    }
}

void TRectangularCore::set_FirstDirectionMultiStages(uint8_t value)
{
    if (idle)
        parameters.first_direction_multi_stages = value >= 2 ? 0 : value;
}

void TRectangularCore::set_WasteType(uint8_t value)
{
    // A value of 2 or more leaves the earlier setting in place, unlike the direction setter above,
    // which falls back to 0.
    if (idle && value < 2)
        parameters.waste_type = value;
}

void TRectangularCore::set_SizeTolerance(int32_t value)
{
    if (idle && value >= 0)
        parameters.size_tolerance = value;
}

void TRectangularCore::set_CutAllStripsFirst(uint8_t value)
{
    if (idle)
        parameters.cut_all_strips_first = value;
}

void TRectangularCore::set_OnlyPiecesOfTheSameSizeInAStrip(uint8_t value)
{
    if (idle)
        parameters.only_pieces_of_the_same_size_in_a_strip = value;
}

void TRectangularCore::set_NumberOfStages(int32_t value)
{
    parameters.number_of_stages = value;
}

void TRectangularCore::set_CutterThickness(int32_t value)
{
    parameters.cutter_thickness = value;
}

void TRectangularCore::set_RandomSeed(int32_t value)
{
    parameters.random_seed = value;
}

const TRectDemandPiece* TRectangularCore::get_Piece(int32_t i) const
{
    return (i >= 0 && i < piece_count) ? &pieces[i] : nullptr;
}

int32_t TRectangularCore::get_PieceCopy(int32_t i) const
{
    // The bound is the offered count the layout was made for, since piece_count may have been
    // changed after that. The null test covers a core whose arrays have not been made.
    if (!idle || work_layout.piece_sheet == nullptr || i < 0 || i >= work_layout.layout.offered_count)
        return -1;
    return work_layout.piece_sheet[i];
}

int32_t TRectangularCore::get_RunningType() const
{
    // EndRun clears the running byte only after the sheet-result callback, so the type can still
    // be asked for there, although IsRunning is already false.
    if (running_edge_to_edge)
        return 0;
    if (running_follow_contour)
        return 1;
    if (running_multi_stage)
        return 2;
    return -1;
}

double TRectangularCore::get_Utilization() const
{
    if (!idle)
        return 0.0;
    // Multiplied as doubles, because a sheet of 60000 by 50000 has an area of 3,000,000,000,
    // beyond int32_t. A covered area of 400,000 on a sheet of 1000 by 500 gives 80.
    const double area = double(work_layout.layout.sheet_length) * double(work_layout.layout.sheet_width);
    if (area <= 0.0)
        return 0.0;
    return work_layout.covered_area * 100.0 / area;
}

bool TRectangularCore::GetLayoutPiece(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                      int32_t& part_index, uint64_t& id, uint8_t& rotated) const
{
    if (!idle || i < 0 || i >= work_layout.layout.num_pieces)
        return false;
    const TPlacedPiece& piece = work_layout.layout.pieces[i];
    x1 = piece.x1;
    y1 = piece.y1;
    x2 = piece.x2;
    y2 = piece.y2;
    part_index = piece.index;
    id = piece.id;
    rotated = piece.rotated;
    return true;
}

bool TRectangularCore::GetPlacedPiece(int32_t i, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                                      int32_t& y2, uint8_t& rotated, int32_t& part_index, uint64_t& id) const
{
    const int32_t m = work_layout.layout.num_pieces;
    if (!idle || i < 0 || i >= m || k < 0 || k >= copy_count)
        return false;
    const TPlacedPiece& piece = work_layout.layout.pieces[i];
    // Copies share the corners of the layout and differ in the pieces that fill it, so the corners
    // come from the first m records and the identity from block k: with m = 4, piece 1 of copy 2
    // is record 9.
    const TPlacedPiece& slot = work_layout.layout.pieces[k * m + i];
    x1 = piece.x1;
    y1 = piece.y1;
    x2 = piece.x2;
    y2 = piece.y2;
    rotated = slot.rotated;
    part_index = slot.index;
    id = slot.id;
    return true;
}

bool TRectangularCore::GetLayoutCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                    int32_t& thickness, int32_t& stage, int32_t& cut_count) const
{
    if (!idle || i < 0 || i >= work_layout.layout.num_cuts)
        return false;
    const TCutLine& cut = work_layout.layout.cuts[i];
    x1 = cut.x1;
    y1 = cut.y1;
    x2 = cut.x2;
    y2 = cut.y2;
    thickness = cut.thickness;
    stage = cut.stage;
    cut_count = cut.cut_count;
    return true;
}

bool TRectangularCore::GetLayoutWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    if (!idle || i < 0 || i >= work_layout.layout.num_wastes)
        return false;
    const TWasteRect& waste = work_layout.layout.wastes[i];
    x1 = waste.x1;
    y1 = waste.y1;
    x2 = waste.x2;
    y2 = waste.y2;
    return true;
}

bool TRectangularCore::IsPiecePlaced(int32_t i) const
{
    // A running core or a bad index gives -1 there, hence false here.
    return get_PieceCopy(i) == 0;
}

void TRectangularCore::Stop()
{
    // All three searches are told, so the caller need not know which one is active. A run under
    // way still ends through EndRun and delivers its callback.
    idle = 1;
    edge_search.Stop();
    stage_search.Stop();
    contour_search.Stop();
}

bool TRectangularCore::BeginRun(uint8_t& running_byte, bool default_cut_length, TRectDemandPiece*& fitting,
                                int32_t& fitting_count, int32_t& capacity)
{
    idle = 0;
    running_byte = 1;
    copy_count = 1;
    // EndRun clears cut_length_given, so a length from the caller holds for one run and must be
    // set again before the next. Otherwise the longer side plus the cutter thickness is used: a
    // 2800 by 2070 sheet with a cutter of 4 gets 2804.
    if (default_cut_length && (cut_length_given == 0 || parameters.maximal_cut_length == 0))
        parameters.maximal_cut_length = std::max(sheet.length, sheet.width) + parameters.cutter_thickness;

    TSheetLayout& layout = work_layout.layout;
    bool made = true;
    // The null test catches arrays that do not exist yet even though the counts agree.
    if (layout.offered_count != piece_count || work_layout.piece_sheet == nullptr)
    {
        // The offered count changes from sheet to sheet; the arrays are kept
        // while they hold it, with their records as new ones.
        layout.offered_count = piece_count;
        made = work_layout.AllocateReusing(run_stop);
    }
    layout.sheet_length = sheet.length;
    layout.sheet_width = sheet.width;
    work_layout.Reset();
    fitting = nullptr;
    fitting_count = 0;
    capacity = 0;
    // A stop while the arrays for a large job were made: the sheet gets no
    // layout, not even its free rectangle.
    if (!made || !RenewArray(fitting_pieces, fitting_room, std::max(piece_count, 1), run_stop))
        return false;

    const TWasteRect whole = TWasteRect::WholeSheet(sheet.length, sheet.width);
    fitting = fitting_pieces;
    SelectFittingPieces(pieces, piece_count, whole, fitting, fitting_count, capacity, sheet, parameters);
    if (fitting_count > 0)
        return true;
    // Nothing fits, so the result is one free rectangle. The caller skips the search on false but
    // still reaches EndRun, where the callback can read it.
    layout.wastes[0] = whole;
    layout.num_wastes = 1;
    work_layout.free_area = double(sheet.length) * double(sheet.width);
    return false;
}

void TRectangularCore::NormaliseTrims(bool& top_moved, bool& left_moved)
{
    // A trim moves only when the opposite side has none: top 10 and bottom 0 become top 0 and
    // bottom 10, while top 10 and bottom 5 stay. The flags must be handed to TakeSearchLayout or
    // RestoreTrims afterwards, or the sheet keeps the swapped trims.
    top_moved = sheet.trim.top > 0 && sheet.trim.bottom == 0;
    if (top_moved)
    {
        sheet.trim.bottom = sheet.trim.top;
        sheet.trim.top = 0;
    }
    left_moved = sheet.trim.left > 0 && sheet.trim.right == 0;
    if (left_moved)
    {
        sheet.trim.right = sheet.trim.left;
        sheet.trim.left = 0;
    }
}

bool TRectangularCore::PrepareSearchLayout(int32_t fitting_count)
{
    // The arrays of the last search are kept when they are large enough: the
    // core runs a search per sheet and band, and fresh arrays every time cost
    // more than the search on large jobs. Their records start as new ones.
    search_layout.layout.offered_count = fitting_count;
    const bool made = search_layout.AllocateReusing(run_stop);
    search_layout.layout.sheet_length = sheet.length;
    search_layout.layout.sheet_width = sheet.width;
    search_layout.Reset();
    return made;
}

void TRectangularCore::TakeSearchLayout(const TRectSearchLayout& found, const TRectDemandPiece* fitting,
                                        int32_t fitting_count, bool top_moved, bool left_moved)
{
    work_layout.CopyFrom(found);
    // The search numbers pieces by their place in fitting, the work layout by their place in the
    // offered table. So every entry starts at -1 and the placed ones are translated: if offered
    // pieces 2 and 5 fit, entry 1 of the search becomes entry 5 here.
    for (int32_t i = 0; i < work_layout.layout.offered_count; ++i)
        work_layout.piece_sheet[i] = -1;
    for (int32_t k = 0; k < fitting_count; ++k)
        if (found.piece_sheet[k] == 0)
            work_layout.piece_sheet[fitting[k].index] = 0;
    // The search saw a moved trim at the far edge. Mirroring across the sheet brings the layout
    // back to the side on which the caller asked for the trim.
    if (top_moved)
        MirrorLayoutY(work_layout.layout, sheet.width);
    if (left_moved)
        MirrorLayoutX(work_layout.layout, sheet.length);
    RestoreTrims(top_moved, left_moved);
}

void TRectangularCore::RestoreTrims(bool top_moved, bool left_moved)
{
    // Setting the bottom to 0 loses nothing, because NormaliseTrims moves a top trim only when the
    // bottom one was 0. The same holds for right and left.
    if (top_moved)
    {
        sheet.trim.top = sheet.trim.bottom;
        sheet.trim.bottom = 0;
    }
    if (left_moved)
    {
        sheet.trim.left = sheet.trim.right;
        sheet.trim.right = 0;
    }
}

void TRectangularCore::CountCopies()
{
    // Works on the offered table, to which piece_sheet is matched only after TakeSearchLayout, so
    // it has to run after the takeover.
    copy_count = CountLayoutCopies(work_layout.layout, work_layout.piece_sheet, pieces, piece_count,
                                   copy_buffers, run_stop);
}

void TRectangularCore::EndRun(uint8_t& running_byte)
{
    // The order matters: idle goes up first so that the getters answer inside the callback, and
    // the layout is emptied only once the callback has returned. A receiver must copy whatever it
    // wants to keep.
    idle = 1;
    if (sheet_result_callback != nullptr)
        sheet_result_callback(callback_context);
    work_layout.Reset();
    running_byte = 0;
    cut_length_given = 0;
}

// Both callers, RunEdgeToEdge and RunMultiStage, are in this file, so the template's body can stay
// out of the header.
template <typename Search>
void TRectangularCore::RunGuillotineSearch(Search& search, const TRectDemandPiece* fitting,
                                           int32_t fitting_count, int32_t capacity, int32_t variant,
                                           TFactorPairTable& table)
{
    bool top_moved = false;
    bool left_moved = false;
    NormaliseTrims(top_moved, left_moved);
    // The search works from its own copy of the settings, refreshed for each run. This has to
    // follow BeginRun, which may have just filled in maximal_cut_length.
    search.parameters = parameters;
    search.mutation_rate = mutation_rate;
    search.generation_limit = generation_limit;
    search.run_stop = run_stop;
    // A stop while the search layout was made: no search, and the work
    // layout stays empty.
    if (PrepareSearchLayout(fitting_count))
    {
        search.Run(search_layout, fitting, fitting_count, sheet, variant, capacity, table, progress_callback,
                   callback_context);
        TakeSearchLayout(search_layout, fitting, fitting_count, top_moved, left_moved);
    }
    else
    {
        // TakeSearchLayout puts the trims back on the other branch. Without this call a stopped
        // run would leave them swapped for the next sheet.
        RestoreTrims(top_moved, left_moved);
    }
    work_layout.RemoveEmptyWastes();
    RemoveCoveredCuts(work_layout.layout, run_stop);
}

void TRectangularCore::RunEdgeToEdge(int32_t variant, TFactorPairTable& table)
{
    TRectDemandPiece* fitting = nullptr;
    int32_t fitting_count = 0;
    int32_t capacity = 0;
    // BeginRun comes first because it sets up the state that EndRun takes down. EndRun stands
    // outside the branch, so a sheet without a fitting piece, or a stopped run, still reports once
    // and leaves the core idle.
    if (BeginRun(running_edge_to_edge, true, fitting, fitting_count, capacity) && !StopAsked(run_stop))
    {
        RunGuillotineSearch(edge_search, fitting, fitting_count, capacity, variant, table);
        // Ordering waits until the cuts have been mirrored back and the covered ones removed, as
        // both steps change what is to be ordered.
        OrderCutsByRegion(work_layout.layout, 0, 0, sheet.length, sheet.width, run_stop);
        CountCopies();
    }
    EndRun(running_edge_to_edge);
}

void TRectangularCore::MakeRoomForCut()
{
    TSheetLayout& layout = work_layout.layout;
    // Allocate gives the work layout room for 6n + 2 cuts.
    const int32_t room = 6 * layout.offered_count + 2;
    if (layout.num_cuts < room)
        return;
    TCutLine* grown = new TCutLine[layout.num_cuts + 1];
    for (int32_t i = 0; i < layout.num_cuts; ++i)
        grown[i] = layout.cuts[i];
    delete[] layout.cuts;
    layout.cuts = grown;
}

void TRectangularCore::FinishStagedCuts()
{
    TSheetLayout& layout = work_layout.layout;
    const int32_t length = sheet.length;
    const int32_t width = sheet.width;
    const uint8_t direction = parameters.first_direction_multi_stages;
    if (parameters.cut_all_strips_first)
    {
        OrderStripCutsFirst(layout, length, width, direction, run_stop);
        return;
    }
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const TCutLine& cut = layout.cuts[i];
        // Looks for an inner cut that runs right across the sheet: horizontal when direction is
        // not 0, vertical when it is 0. A cut lying on the far edge itself does not count.
        const bool spans_length = cut.IsHorizontal() && cut.x1 == 0 && cut.x2 == length && cut.y1 != width;
        const bool spans_width = cut.IsVertical() && cut.y1 == 0 && cut.y2 == width && cut.x1 != length;
        if (!(direction != 0 ? spans_length : spans_width))
            continue;
        // Every stage moves up by one to free stage 0 for the closing cut. This happens at most
        // once, as the loop ends after the first spanning cut.
        for (int32_t k = 0; k < layout.num_cuts; ++k)
            ++layout.cuts[k].stage;
        // cut may refer to freed memory after this call and is not read again.
        MakeRoomForCut();
        TCutLine closing;
        // The closing cut is perpendicular to the one found and lies on the far edge. On a sheet
        // of 1000 by 500 with direction 0 it runs from (0, 500) to (1000, 500); otherwise it runs
        // from (1000, 0) to (1000, 500).
        if (direction != 0)
        {
            closing.x1 = length;
            closing.y1 = 0;
            closing.x2 = length;
            closing.y2 = width;
        }
        else
        {
            closing.x1 = 0;
            closing.y1 = width;
            closing.x2 = length;
            closing.y2 = width;
        }
        closing.thickness = 0;
        closing.stage = 0;
        layout.cuts[layout.num_cuts++] = closing;
        break;
    }
    // Also reached when no spanning cut was found; the stages are then unchanged and there is no
    // closing cut.
    OrderCutsByRegion(layout, 0, 0, length, width, run_stop);
}

void TRectangularCore::RunMultiStage(int32_t variant, TFactorPairTable& table)
{
    TRectDemandPiece* fitting = nullptr;
    int32_t fitting_count = 0;
    int32_t capacity = 0;
    if (BeginRun(running_multi_stage, true, fitting, fitting_count, capacity) && !StopAsked(run_stop))
    {
        RunGuillotineSearch(stage_search, fitting, fitting_count, capacity, variant, table);
        // Tested after RunGuillotineSearch has put the trims back, so it sees the caller's values.
        // While the trims are moved, a sheet with top 10 and bottom 0 would wrongly pass.
        if (sheet.trim.top == 0 && sheet.trim.left == 0)
            FinishStagedCuts();
        CountCopies();
    }
    EndRun(running_multi_stage);
}

void TRectangularCore::RunFollowContour(int32_t variant, TFactorPairTable& table)
{
    TRectDemandPiece* fitting = nullptr;
    int32_t fitting_count = 0;
    int32_t capacity = 0;
    // The false leaves maximal_cut_length as the caller set it, even when it is 0.
    if (BeginRun(running_follow_contour, false, fitting, fitting_count, capacity) && !StopAsked(run_stop))
    {
        contour_search.parameters = parameters;
        contour_search.mutation_rate = mutation_rate;
        contour_search.generation_limit = generation_limit;
        contour_search.run_stop = run_stop;
        // A stop while the search layout was made: no search, and the work
        // layout stays empty.
        const bool prepared = PrepareSearchLayout(fitting_count);
        const TWasteRect whole = TWasteRect::WholeSheet(sheet.length, sheet.width);
        if (prepared)
        {
            contour_search.Run(search_layout, fitting, fitting_count, whole, sheet, variant, capacity, table,
                               progress_callback, callback_context);
            // This search gets the trims where the caller put them, so there is nothing to mirror
            // or put back.
            TakeSearchLayout(search_layout, fitting, fitting_count, false, false);
        }
        // The free rectangles are filled from every offered piece: the work
        // layout's copy numbers are indexed by the offered table.
        while (prepared && !StopAsked(run_stop) &&
               contour_search.FillFreeRectangles(work_layout, pieces, piece_count, variant, sheet, table,
                                                 progress_callback, callback_context))
        {
        }
        // The loop above needs no body: each FillFreeRectangles call does its work on work_layout
        // and tells whether to go on. Empty free rectangles are dropped and copies counted only
        // after the last call, so that pieces added by the filling are part of the count.
        work_layout.RemoveEmptyWastes();
        CountCopies();
    }
    EndRun(running_follow_contour);
}
