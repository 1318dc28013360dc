#include "geometry/tolerance.h"
#include "rectangular/model/layout_validation.h"
#include "rectangular/model/rect_limits.h"
#include "rectangular/search/order_heuristics.h"
#include "rectangular/search/stoppable_records.h"
#include "rectangular/rectangular_optimizer_base.h"

#include <algorithm>
#include <vector>

namespace
{

// The engine's own defaults, which differ from the record's.
void SetEngineDefaults(TRectangularParameters& parameters)
{
    parameters.cutter_thickness = 0;
    parameters.minimal_break_width = -1;
    parameters.minimal_break_length_2d = -1;
    parameters.optimization_level = 1;
    parameters.cut_all_strips_first = 0;
    parameters.first_direction_multi_stages = 0;
    parameters.size_tolerance = 0;
    parameters.maximal_cut_length = 1073741824;
    parameters.minimal_useful_size = 0;
    parameters.number_of_stages = 2;
    parameters.only_pieces_of_the_same_size_in_a_strip = 0;
    parameters.single_piece_strips = 0;
    parameters.waste_type = 0;
    parameters.which_optimization_engine = 0;
    parameters.random_seed = 0;
}

double Area(int32_t length, int32_t width)
{
    return double(length) * double(width);
}

} // namespace

void NormaliseBreaks(int32_t& width, int32_t& length)
{
    if (width == -1 && length == -1)
    {
        width = 0;
        length = 0;
    }
    else if (width == -1)
    {
        width = length;
    }
    else if (length == -1)
    {
        length = width;
    }
}

void FirstStageSchedule(int32_t n, bool single_demand_record, int32_t& repetitions, int32_t& generation_limit)
{
    if (single_demand_record)
    {
        repetitions = 1;
        generation_limit = 3;
    }
    else if (n <= 199)
    {
        repetitions = 10;
        generation_limit = 10;
    }
    else if (n <= 500)
    {
        repetitions = 5;
        generation_limit = 5;
    }
    else if (n <= 1000)
    {
        repetitions = 3;
        generation_limit = 6;
    }
    else if (n <= 1999)
    {
        repetitions = 2;
        generation_limit = 5;
    }
    else
    {
        repetitions = 1;
        generation_limit = 5;
    }
}

void SecondStageSchedule(int32_t n, int32_t optimization_level, int32_t& capped_level, int32_t& repetitions)
{
    struct Row
    {
        int32_t lowest_n; // the row holds n from here up to the previous row's lowest_n - 1
        int32_t level_cap;
        int32_t factor; // 0: one repetition; else M = (level / 100 + 1) x factor
    };
    static const Row rows[] = {
        {10001, 10, 0}, {5001, 20, 0}, {1001, 100, 0}, {601, 200, 0}, {501, 200, 2},       {401, 300, 2},
        {200, 300, 3},  {101, 300, 4}, {100, 400, 4},  {50, 400, 5},  {INT32_MIN, 400, 7},
    };
    const Row* row = &rows[0];
    for (const Row& candidate : rows)
    {
        row = &candidate;
        if (n >= candidate.lowest_n)
            break;
    }
    capped_level = optimization_level < row->level_cap ? optimization_level : row->level_cap;
    if (row->factor == 0)
    {
        repetitions = 1;
        return;
    }
    const int32_t m = (capped_level / 100 + 1) * row->factor;
    if (m > 20)
        repetitions = 10;
    else if (m >= 11)
        repetitions = 5;
    else if (m >= 6)
        repetitions = 3;
    else if (m >= 4)
        repetitions = 2;
    else
        repetitions = 1;
}

bool IsUsableSheet(const TRectRepositoryPiece& sheet)
{
    const TTrim& t = sheet.trim;
    return IsPlaceableSize(sheet.length) && IsPlaceableSize(sheet.width) && t.top >= 0 &&
           t.top <= k_max_rect_size && t.left >= 0 && t.left <= k_max_rect_size && t.bottom >= 0 &&
           t.bottom <= k_max_rect_size && t.right >= 0 && t.right <= k_max_rect_size;
}

namespace
{

// A size of the stock table and how many records have it. A piece fits a
// sheet unturned or turned exactly when its longer side is within the
// sheet's longer side and its shorter side within the shorter one, so a
// size and its swap are one size here.
struct TBoardSize
{
    int32_t longer;
    int32_t shorter;
    int32_t records;
};

// The sizes of every stock record, the unusable ones included: the fit
// count has always counted them.
std::vector<TBoardSize> DistinctBoardSizes(const TRectStockTable& stock)
{
    std::vector<TBoardSize> all;
    all.reserve(size_t(stock.count > 0 ? stock.count : 0));
    for (int32_t s = 0; s < stock.count; ++s)
    {
        const TRectRepositoryPiece& sheet = stock.sheets[s];
        all.push_back({std::max(sheet.length, sheet.width), std::min(sheet.length, sheet.width), 1});
    }
    std::sort(all.begin(), all.end(),
              [](const TBoardSize& a, const TBoardSize& b)
              { return a.longer < b.longer || (a.longer == b.longer && a.shorter < b.shorter); });
    std::vector<TBoardSize> distinct;
    for (const TBoardSize& size : all)
    {
        if (!distinct.empty() && distinct.back().longer == size.longer &&
            distinct.back().shorter == size.shorter)
            ++distinct.back().records;
        else
            distinct.push_back(size);
    }
    return distinct;
}

} // namespace

// Pieces with a side below one unit or beyond the bound, and sheets that are
// not usable, are left out of the sorted tables: the run never offers them,
// so such a piece reads as unplaced and such a sheet as unused, while the
// rest of the input is cut as usual.
void SortStockAndDemand(const TRectStockTable& stock, TRectDemandTable& demand, TRectStockTable& sorted_stock,
                        TRectDemandTable& sorted_demand, const TRunStop* stop)
{
    sorted_stock.count = 0;
    for (int32_t i = 0; i < stock.count; ++i)
        if (IsUsableSheet(stock.sheets[i]))
            sorted_stock.sheets[sorted_stock.count++] = stock.sheets[i];
    if (sorted_stock.count > 1)
        SortStockRecords(sorted_stock.sheets, nullptr, 0, sorted_stock.count - 1);

    // A stock row of quantity n arrives as n equal records: the pieces are
    // measured against each size once, and a fit counts its records.
    const std::vector<TBoardSize> sizes = DistinctBoardSizes(stock);
    for (int32_t p = 0; p < demand.count; ++p)
    {
        if (StopAskedAtStep(stop, p))
        {
            sorted_demand.count = 0;
            return;
        }
        TRectDemandPiece& piece = demand.pieces[p];
        const int32_t longer = std::max(piece.length, piece.width);
        const int32_t shorter = std::min(piece.length, piece.width);
        int32_t fits = 0;
        for (const TBoardSize& size : sizes)
            if (longer <= size.longer && shorter <= size.shorter)
                fits += size.records;
        piece.fit_count = fits;
    }
    sorted_demand.count = 0;
    for (int32_t p = 0; p < demand.count; ++p)
        if (IsPlaceableSize(demand.pieces[p].length) && IsPlaceableSize(demand.pieces[p].width))
            sorted_demand.pieces[sorted_demand.count++] = demand.pieces[p];
    if (StopAsked(stop))
        sorted_demand.count = 0;
    if (sorted_demand.count > 1)
        SortDemandRecords(sorted_demand.pieces, nullptr, nullptr, 0, sorted_demand.count - 1);
}

TRectangularOptimizerBase::TRectangularOptimizerBase()
    : pass_start_sheet_count(0), current_stock_position(-1), first_stage_variant_count(5),
      core_to_work_piece(nullptr), core_to_piece_index(nullptr), core(new TRectangularCore()),
      best_candidate(nullptr), current_candidate(nullptr), piece_placed_in_pass(nullptr),
      stock_used_in_pass(nullptr), repetition_count(0), progress_callback_copy(nullptr),
      progress_context_copy(nullptr), generation_limit(5), idle(1), stock_group_count(0),
      stock_group_last(nullptr), placed_piece_total(0), mutation_rate(0.2), type_edge_to_edge(0),
      type_multi_stage(0), type_follow_contour(0)
{
    SetEngineDefaults(parameters);
    demand.Init();
    sorted_demand.Init();
    work_demand.Init();
    stock.Init();
    sorted_stock.Init();
    work_stock.Init();
}

TRectangularOptimizerBase::~TRectangularOptimizerBase()
{
    ReleaseInput();
    delete[] core_to_work_piece;
    delete[] core_to_piece_index;
    delete[] stock_group_last;
    delete[] piece_placed_in_pass;
    delete[] stock_used_in_pass;
    delete best_candidate;
    delete current_candidate;
    sorted_demand.Release();
    work_demand.Release();
    sorted_stock.Release();
    work_stock.Release();
}

void TRectangularOptimizerBase::ReleaseInput()
{
    stock.Release();
    demand.Release();
    delete core;
    core = nullptr;
}

void TRectangularOptimizerBase::RestoreBreaks(int32_t stored_width, int32_t stored_length)
{
    parameters.minimal_break_width = stored_width;
    parameters.minimal_break_length_2d = stored_length;
}

void TRectangularOptimizerBase::ReleaseRunTables()
{
    delete[] core_to_work_piece;
    core_to_work_piece = nullptr;
    delete[] core_to_piece_index;
    core_to_piece_index = nullptr;
    sorted_stock.Release();
    sorted_demand.Release();
    stock.Release();
    demand.Release();
}

void TRectangularOptimizerBase::Execute(Callback progress, void* progress_context, Callback result,
                                        void* result_context)
{
    // The engine raises nothing itself, but an allocation may fail and the
    // caller's callbacks may throw: the exception leaves the run, and the
    // engine must not stay busy, which would drop every later setter and run.
    const int32_t stored_break_width = parameters.minimal_break_width;
    const int32_t stored_break_length = parameters.minimal_break_length_2d;
    const int32_t stored_seed = parameters.random_seed;
    try
    {
        ExecuteSteps(progress, progress_context, result, result_context);
    }
    catch (...)
    {
        AbandonRun(stored_break_width, stored_break_length, stored_seed);
        throw;
    }
}

void TRectangularOptimizerBase::AbandonRun(int32_t stored_break_width, int32_t stored_break_length,
                                           int32_t stored_seed)
{
    RestoreBreaks(stored_break_width, stored_break_length);
    parameters.random_seed = stored_seed;
    delete[] stock_group_last;
    stock_group_last = nullptr;
    stock_group_count = 0;
    delete[] piece_placed_in_pass;
    piece_placed_in_pass = nullptr;
    delete[] stock_used_in_pass;
    stock_used_in_pass = nullptr;
    delete best_candidate;
    best_candidate = nullptr;
    delete current_candidate;
    current_candidate = nullptr;
    work_stock.Release();
    work_demand.Release();
    work_solution.Clear();
    result_solution.Clear();
    placed_piece_total = 0;
    ReleaseRunTables();
    // The core and its searches keep busy bytes and work arrays of the sheet
    // they were filling; a new core is the state a run starts from.
    delete core;
    core = nullptr;
    core = new TRectangularCore();
    idle = 1;
}

void TRectangularOptimizerBase::ExecuteSteps(Callback progress, void* progress_context, Callback result,
                                             void* result_context)
{
    progress_callback_copy = progress;
    progress_context_copy = progress_context;
    idle = 0;
    if (core != nullptr)
        core->run_stop = &idle;
    if (stock.count < 1 || demand.count < 1 || core == nullptr)
    {
        idle = 1;
        return;
    }
    sorted_stock.sheets = new TRectRepositoryPiece[stock.count];
    sorted_stock.count = 0;
    // The tables of a million pieces take a while; a stop leaves them empty,
    // and the run ends as one with nothing to cut.
    sorted_demand.pieces = NewRecords<TRectDemandPiece>(demand.count, &idle);
    sorted_demand.count = 0;
    core_to_piece_index =
        sorted_demand.pieces != nullptr ? NewRecords<uint32_t>(demand.count, &idle) : nullptr;

    const int32_t stored_break_width = parameters.minimal_break_width;
    const int32_t stored_break_length = parameters.minimal_break_length_2d;
    NormaliseBreaks(parameters.minimal_break_width, parameters.minimal_break_length_2d);

    if (core_to_piece_index != nullptr)
        SortStockAndDemand(stock, demand, sorted_stock, sorted_demand, &idle);

    TFactorPairTable table;
    table.Init();
    if (sorted_stock.count > 0 && sorted_demand.count > 0)
    {
        stock_group_count = 0;
        stock_group_last = new int32_t[sorted_stock.count];
        for (int32_t i = 0; i < sorted_stock.count; ++i)
        {
            const bool last = i + 1 == sorted_stock.count ||
                              sorted_stock.sheets[i + 1].priority != sorted_stock.sheets[i].priority;
            if (last)
                stock_group_last[stock_group_count++] = i;
        }

        RunScheduled(table);

        delete[] stock_group_last;
        stock_group_last = nullptr;
        stock_group_count = 0;
        idle = 1;
        TakeOffInvalidPieces();
        placed_piece_total = 0;
        // A staged sheet's ordered cut list is built when it is first read
        // (GetLayoutOrderedCut): of a sheet of a million cuts it takes
        // seconds, which a stopped run would spend before it hands over.
        const int32_t sheet_count = result_solution.sheets.count;
        for (int32_t s = 0; s < sheet_count; ++s)
            placed_piece_total += result_solution.SheetAt(s)->layout.num_pieces;
        work_solution.Clear();
        RestoreBreaks(stored_break_width, stored_break_length);
    }
    else
    {
        idle = 1;
        RestoreBreaks(stored_break_width, stored_break_length);
        placed_piece_total = 0;
    }
    if (result != nullptr)
        result(result_context);
    result_solution.Clear();
    ReleaseRunTables();
    table.Clear();
}

// Before the result is reported, every sheet is checked on its own (see
// layout_validation.h): a piece that overlaps another or leaves the usable
// area is taken off and reported as not placed, never as placed.
void TRectangularOptimizerBase::TakeOffInvalidPieces()
{
    std::vector<int32_t> removed;
    bool changed = false;
    for (int32_t s = 0; s < result_solution.sheets.count; ++s)
    {
        TRectSheetSolution* sheet = result_solution.SheetAt(s);
        const int32_t stock_index = sheet->index_repository;
        if (stock_index < 0 || stock_index >= stock.count)
            continue;
        const TRectRepositoryPiece& record = stock.sheets[stock_index];
        removed.clear();
        const double area =
            RemoveInvalidPieces(sheet->layout, record.length, record.width, record.trim, removed);
        if (removed.empty())
            continue;
        changed = true;
        sheet->covered_area_by_parts_full -= area;
        const double sheet_area = double(sheet->layout.sheet_length) * double(sheet->layout.sheet_width);
        sheet->covered_area_percent =
            sheet_area > 0.0 ? sheet->covered_area_by_parts_full * 100.0 / sheet_area : 0.0;
        for (int32_t index : removed)
            if (index >= 0 && index < result_solution.num_parts &&
                result_solution.repository_index_where_a_demand_piece_is_placed != nullptr)
                result_solution.repository_index_where_a_demand_piece_is_placed[index] = -1;
    }
    if (changed)
        result_solution.ComputeTotals(parameters.minimal_useful_size);
}

void TRectangularOptimizerBase::RunScheduled(TFactorPairTable& table)
{
    const TRectRepositoryPiece& last_sheet = sorted_stock.sheets[sorted_stock.count - 1];
    const double last_area = Area(last_sheet.length, last_sheet.width);
    int32_t together = 0;
    double total = 0.0;
    for (int32_t p = sorted_demand.count - 1; p >= 0; --p)
    {
        total += Area(sorted_demand.pieces[p].length, sorted_demand.pieces[p].width);
        if (!(total < last_area))
            break;
        ++together;
    }
    int32_t sizes = 0;
    for (int32_t s = 0; s < sorted_stock.count; ++s)
    {
        const TRectRepositoryPiece& sheet = sorted_stock.sheets[s];
        if (s == 0 || sheet.length != sorted_stock.sheets[s - 1].length ||
            sheet.width != sorted_stock.sheets[s - 1].width)
            ++sizes;
    }
    const int32_t n = sizes * together;

    // The solution tables are indexed by the records' own indices, so they
    // span the input tables, the left-out records included.
    work_solution.num_stocks = stock.count;
    work_solution.num_parts = demand.count;
    result_solution.num_stocks = stock.count;
    result_solution.num_parts = demand.count;
    delete[] core_to_work_piece;
    core_to_work_piece = new uint32_t[sorted_demand.count];

    int32_t repetitions = 0;
    FirstStageSchedule(n, sorted_demand.count == 1, repetitions, generation_limit);

    const bool type0 = type_edge_to_edge != 0;
    const bool type1 = type_follow_contour != 0;
    const int32_t seed = parameters.random_seed;
    result_solution.Reset();
    bool stopped = false;
    for (int32_t variant = 0; variant < first_stage_variant_count && !stopped; ++variant)
    {
        parameters.random_seed = seed;
        for (int32_t r = 0; r < repetitions; ++r)
        {
            work_solution.Reset();
            FillSolution(work_solution, 1, variant, sorted_stock, sorted_demand, table);
            if (TSolution::IsBetterSolution(work_solution, result_solution, type0, type1,
                                            parameters.waste_type, parameters.first_direction_multi_stages))
                KeepBetterSolution();
            if (idle)
            {
                stopped = true;
                break;
            }
            parameters.random_seed = NextSeed(parameters.random_seed);
        }
    }

    if (!stopped)
    {
        parameters.random_seed = seed;
        int32_t level = 1;
        int32_t second_repetitions = 0;
        SecondStageSchedule(n, parameters.optimization_level, level, second_repetitions);
        if (level >= 6)
        {
            for (int32_t r = 0; r < second_repetitions; ++r)
            {
                work_solution.Reset();
                FillSolution(work_solution, level, 0, sorted_stock, sorted_demand, table);
                if (TSolution::IsBetterSolution(work_solution, result_solution, type0, type1,
                                                parameters.waste_type,
                                                parameters.first_direction_multi_stages))
                    KeepBetterSolution();
                if (idle)
                    break;
                parameters.random_seed = NextSeed(parameters.random_seed);
            }
        }
    }
    parameters.random_seed = seed;
}

void TRectangularOptimizerBase::KeepBetterSolution()
{
    // After a stop the schedule fills no further solution: the work
    // solution's sheets move over instead of being copied, which for a
    // million pieces takes a good part of a second.
    if (idle)
        result_solution.TakeFrom(work_solution);
    else
        result_solution.Assign(work_solution);
}

void TRectangularOptimizerBase::RunCore(int32_t variant, TFactorPairTable& table)
{
    if (type_edge_to_edge)
        core->RunEdgeToEdge(variant, table);
    else if (type_multi_stage)
        core->RunMultiStage(variant, table);
    else if (type_follow_contour)
        core->RunFollowContour(variant, table);
}

void TRectangularOptimizerBase::FillSolution(TSolution& solution, int32_t level, int32_t variant,
                                             const TRectStockTable& sorted,
                                             const TRectDemandTable& sorted_pieces, TFactorPairTable& table)
{
    best_candidate = new TRectSheetSolution();
    current_candidate = new TRectSheetSolution();
    work_stock.Release();
    work_stock.sheets = new TRectRepositoryPiece[sorted.count];
    work_stock.count = sorted.count;
    for (int32_t i = 0; i < sorted.count; ++i)
        work_stock.sheets[i] = sorted.sheets[i];
    work_demand.Release();
    // A stop while the work table of a large job is made leaves it empty;
    // the passes then see the stop before they start.
    work_demand.pieces = NewRecords<TRectDemandPiece>(sorted_pieces.count, &idle);
    work_demand.count = work_demand.pieces != nullptr ? sorted_pieces.count : 0;
    for (int32_t i = 0; i < work_demand.count; ++i)
        work_demand.pieces[i] = sorted_pieces.pieces[i];
    pass_start_sheet_count = 0;
    // The counts are never negative; saying so keeps the optimiser from
    // seeing an allocation of 2^64 bytes on a path that cannot happen.
    piece_placed_in_pass = new uint8_t[work_demand.count > 0 ? work_demand.count : 0]();
    stock_used_in_pass = new uint8_t[work_stock.count > 0 ? work_stock.count : 0]();
    for (int32_t i = 0; i < work_demand.count; ++i)
        core_to_piece_index[i] = uint32_t(-1);
    core->SetNumberOfPieces(work_demand.count);

    bool leave = false;
    while (!leave && solution.sheets.count < work_stock.count)
    {
        current_stock_position = -1;
        best_candidate->layout.num_pieces = 0;
        best_candidate->layout.num_wastes = 0;
        best_candidate->layout.num_cuts = 0;
        repetition_count = 0;
        if (idle)
            break;
        int32_t last_tried = -1;
        int32_t first = 0;
        for (int32_t group = 0; group < stock_group_count && !leave; ++group)
        {
            const int32_t last = stock_group_last[group];
            bool core_ran = false;
            for (int32_t i = first; i <= last; ++i)
            {
                const TRectRepositoryPiece& sheet = work_stock.sheets[i];
                if (solution.sheet_index_of_a_repository_piece[sheet.index] >= 0)
                    continue;
                if (last_tried >= 0 && sheet.length == work_stock.sheets[last_tried].length &&
                    sheet.width == work_stock.sheets[last_tried].width)
                    continue;
                current_stock_position = i;
                core->set_SheetLength(sheet.length);
                core->set_SheetWidth(sheet.width);
                ConfigureCore(sheet, level);
                uint8_t pieces_left = 0;
                OfferPiecesForSheet(sheet, solution, pieces_left);
                if (core->get_NumberOfPieces() > 0)
                {
                    RunCore(variant, table);
                    if (idle)
                    {
                        leave = true;
                        break;
                    }
                    core_ran = true;
                }
                else if (pieces_left == 0)
                {
                    break;
                }
                last_tried = i;
            }
            first = last + 1;
            if (core_ran)
                break;
        }
        if (leave || idle || solution.sheets.count == pass_start_sheet_count)
            break;
        pass_start_sheet_count = solution.sheets.count;
        for (int32_t i = 0; i < work_demand.count; ++i)
            piece_placed_in_pass[i] = 0;
        for (int32_t i = 0; i < work_stock.count; ++i)
            stock_used_in_pass[i] = 0;
    }

    core->SetNumberOfPieces(0);
    delete[] piece_placed_in_pass;
    piece_placed_in_pass = nullptr;
    delete[] stock_used_in_pass;
    stock_used_in_pass = nullptr;
    solution.ComputeTotals(parameters.minimal_useful_size);
    work_stock.Release();
    work_demand.Release();
    delete best_candidate;
    best_candidate = nullptr;
    delete current_candidate;
    current_candidate = nullptr;
}
