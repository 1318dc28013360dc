/*
 * Checks and stores the parameters and tables of a rectangular cutting run, passes the run to the
 * inherited Execute, and reads the resulting layouts back by index. The expected order is
 * parameters, then a table's count before its records (setting a count discards that table), then
 * one Optimize call, with the layouts read inside the result callback. The shared idle flag
 * decides what is accepted: setters and most layout readers do nothing while it is down. Layout
 * reads by index share a cursor into the linked result list, so reading layouts in ascending order
 * is cheap; RunType empties that cursor around a run because its node belongs to one particular
 * result list.
 */
#include "rectangular/rectangular_optimizer.h"

#include "geometry/optimization_level.h"
#include "rectangular/model/grain_rule.h"
#include "rectangular/model/rect_limits.h"

#include <cmath>
#include <cstring>

#include <pugixml.hpp>

// Both callbacks start as null until the controller assigns them. The pair cursor_index -1 and
// cursor_node null means that no result node is cached, which is the state RunType restores.
TRectangularOptimizer::TRectangularOptimizer()
    : progress_callback(nullptr), progress_context(nullptr), result_callback(nullptr),
      result_context(nullptr), cursor_index(-1), cursor_node(nullptr)
{
    // The text has 7 characters and its terminator takes the eighth byte, so it fills
    // component_version exactly. A longer version string needs a larger array first, since strcpy
    // does not check the size.
    std::strcpy(component_version, "4.7.3.6");
}

TRectangularOptimizer::~TRectangularOptimizer() = default;

// Lengths beyond the engine's bound (rect_limits.h) are clamped to it, as
// negative ones are clamped to 0: either way no sum of sizes can overflow.
void TRectangularOptimizer::set_CutterThickness(int32_t value)
{
    if (idle)
        parameters.cutter_thickness = value < 0 ? 0 : BoundedLength(value);
}

void TRectangularOptimizer::set_MinimalBreakWidth(int32_t value)
{
    if (idle)
        parameters.minimal_break_width = value < 0 ? 0 : BoundedLength(value);
}

void TRectangularOptimizer::set_MinimalBreakLength(int32_t value)
{
    if (idle)
        parameters.minimal_break_length_2d = value < 0 ? 0 : BoundedLength(value);
}

void TRectangularOptimizer::set_OptimizationLevel(int32_t value)
{
    if (idle)
        parameters.optimization_level = clamp_optimization_level(value);
}

void TRectangularOptimizer::set_RandomSeed(int32_t value)
{
    // No idle test here, so a call from the progress callback changes the seed while the run is
    // going on.
    parameters.random_seed = value;
}

void TRectangularOptimizer::set_CutAllStripsFirst(uint8_t value)
{
    if (idle)
        parameters.cut_all_strips_first = value;
}

// Takes the low byte of the value and caps it at 2. So 1 stays 1 and 5 becomes 2, while 256 has a
// low byte of 0 and stores 0, and -1 has a low byte of 255 and stores 2.
void TRectangularOptimizer::set_FirstDirectionMultiStages(int32_t value)
{
    if (!idle)
        return;
    const uint8_t low = uint8_t(value & 0xff);
    parameters.first_direction_multi_stages = low < 2 ? low : 2;
}

void TRectangularOptimizer::set_SizeTolerance(int32_t value)
{
    if (idle)
        parameters.size_tolerance = value < 0 ? 0 : BoundedLength(value);
}

void TRectangularOptimizer::set_MaximalCutLength(int32_t value)
{
    // Zero stands for no limit given, so negative input is folded into it and the field never
    // receives a negative length from here.
    if (idle)
        parameters.maximal_cut_length = value >= 1 ? value : 0;
}

void TRectangularOptimizer::set_MinimalUsefulSize(int32_t value)
{
    if (idle)
        parameters.minimal_useful_size = value;
}

void TRectangularOptimizer::set_NumberOfStages(int32_t value)
{
    // Zero and negative counts fall back to 2 stages, not to the nearest legal value; an explicit
    // 1 is kept.
    if (idle)
        parameters.number_of_stages = value < 1 ? 2 : value;
}

void TRectangularOptimizer::set_OnlyPiecesOfTheSameSizeInAStrip(int32_t value)
{
    // Reduces an int32_t to the 0 or 1 that the byte-sized getter returns: 7 stores 1, and 0 or -3
    // stores 0.
    if (idle)
        parameters.only_pieces_of_the_same_size_in_a_strip = value > 0 ? 1 : 0;
}

void TRectangularOptimizer::set_SinglePieceStrips(uint8_t value)
{
    if (idle)
        parameters.single_piece_strips = value;
}

void TRectangularOptimizer::set_WasteType(uint8_t value)
{
    // An unsupported type is dropped, not clamped: after 1 has been stored, a call with 5 leaves 1
    // in place.
    if (idle && value < 2)
        parameters.waste_type = value;
}

// A non-finite rate is refused: the previous one stays.
void TRectangularOptimizer::set_MutationRate(double value)
{
    // NaN and both infinities fail this test. There is no idle test, so a new rate is also taken
    // during a run.
    if (std::isfinite(value))
        mutation_rate = value;
}

void TRectangularOptimizer::get_CutterThickness(int32_t& value) const
{
    value = parameters.cutter_thickness;
}

void TRectangularOptimizer::get_OptimizationLevel(int32_t& value) const
{
    value = parameters.optimization_level;
}

void TRectangularOptimizer::get_RandomSeed(int32_t& value) const
{
    value = parameters.random_seed;
}

void TRectangularOptimizer::get_FirstDirectionMultiStages(int32_t& value) const
{
    value = parameters.first_direction_multi_stages;
}

void TRectangularOptimizer::get_MaximalCutLength(int32_t& value) const
{
    value = parameters.maximal_cut_length;
}

void TRectangularOptimizer::get_MinimalBreakWidth(int32_t& value) const
{
    // A negative stored width means that none was given. It reads as 0, so a caller cannot tell
    // that state from an explicit 0.
    value = parameters.minimal_break_width < 0 ? 0 : parameters.minimal_break_width;
}

void TRectangularOptimizer::get_MinimalBreakLength(int32_t& value) const
{
    value = parameters.minimal_break_length_2d < 0 ? 0 : parameters.minimal_break_length_2d;
}

void TRectangularOptimizer::get_CutAllStripsFirst(uint8_t& value) const
{
    value = parameters.cut_all_strips_first;
}

void TRectangularOptimizer::get_OnlyPiecesOfTheSameSizeInAStrip(uint8_t& value) const
{
    value = parameters.only_pieces_of_the_same_size_in_a_strip;
}

void TRectangularOptimizer::get_SizeTolerance(int32_t& value) const
{
    value = parameters.size_tolerance;
}

void TRectangularOptimizer::get_NumberOfStages(int32_t& value) const
{
    value = parameters.number_of_stages;
}

void TRectangularOptimizer::get_MinimalUsefulSize(int32_t& value) const
{
    value = parameters.minimal_useful_size;
}

void TRectangularOptimizer::get_SinglePieceStrips(uint8_t& value) const
{
    // The setter stores its byte as it comes, so the reduction to 0 or 1 happens here: a stored 7
    // reads back as 1.
    value = parameters.single_piece_strips ? 1 : 0;
}

void TRectangularOptimizer::get_WasteType(uint8_t& value) const
{
    value = parameters.waste_type;
}

void TRectangularOptimizer::get_NumberOfDemandPieces(int32_t& value) const
{
    value = demand.count;
}

void TRectangularOptimizer::get_NumberOfRepositoryPieces(int32_t& value) const
{
    value = stock.count;
}

// Derives the answer from the three type flags, of which RunType raises at most one. The flag
// stays up until Execute has returned, so the result callback still reads the type of its run;
// after that the answer is -1.
void TRectangularOptimizer::get_OptimizationType(int32_t& value) const
{
    if (type_edge_to_edge)
        value = 0;
    else if (type_follow_contour)
        value = 1;
    else if (type_multi_stage)
        value = 2;
    else
        value = -1;
}

// Replaces the whole demand table. The old records are released before n is checked, so a count of
// 0, a negative one or one above k_max_rect_records leaves an empty table, and repeating the same
// count also discards what was filled in.
void TRectangularOptimizer::set_NumberOfDemandPieces(int32_t n)
{
    if (!idle)
        return;
    demand.Release();
    if (n < 1 || n > k_max_rect_records)
        return;
    // Each piece starts as TRectDemandPiece::Init leaves it.
    demand.pieces = new TRectDemandPiece[n];
    // Set after the allocation, so if new throws, the count does not announce records that were
    // never made.
    demand.count = n;
}

// Fills one record of a table already sized by set_NumberOfDemandPieces; valid indexes run from 0
// to count - 1. The sizes are stored as given, without the clamping that the length parameters
// get.
void TRectangularOptimizer::SetDemandPiece(int32_t index, int32_t length, int32_t width,
                                           uint8_t allow_rotation, uint64_t id)
{
    if (!idle || demand.pieces == nullptr || index < 0 || index >= demand.count)
        return;
    TRectDemandPiece& piece = demand.pieces[index];
    piece.length = length;
    piece.width = width;
    piece.allow_rotation = allow_rotation;
    piece.id = id;
    // Clears any state left by an earlier write to the same record, so writing an index twice
    // gives the same record as writing it once with the last values.
    piece.pre_rotated = 0;
    // The record carries its own table position, so it can still be matched to the caller's index
    // when it is handled apart from the table.
    piece.index = index;
    // A piece entered through this method is governed by allow_rotation, so a grain set earlier on
    // the same record has to be removed.
    piece.grain = k_rect_no_grain;
}

// Counterpart of SetDemandPiece for pieces with a grain direction. It does not write
// allow_rotation, which keeps the value the record already holds.
void TRectangularOptimizer::SetDemandPieceWithGrain(int32_t index, int32_t length, int32_t width,
                                                    int8_t grain, uint64_t id)
{
    if (!idle || demand.pieces == nullptr || index < 0 || index >= demand.count)
        return;
    TRectDemandPiece& piece = demand.pieces[index];
    piece.length = length;
    piece.width = width;
    piece.id = id;
    piece.pre_rotated = 0;
    piece.index = index;
    piece.grain = grain;
}

// Same rules as for the demand table: the old sheets go first, so an unusable count empties the
// table, and records must be filled in after this call.
void TRectangularOptimizer::set_NumberOfRepositoryPieces(int32_t n)
{
    if (!idle)
        return;
    stock.Release();
    if (n < 1 || n > k_max_rect_records)
        return;
    stock.sheets = new TRectRepositoryPiece[n];
    stock.count = n;
}

void TRectangularOptimizer::SetRepositoryPiece(int32_t index, int32_t length, int32_t width, int32_t trim_top,
                                               int32_t trim_left, int32_t trim_bottom, int32_t trim_right,
                                               uint64_t id, int32_t priority, int8_t grain, double price)
{
    if (!idle || stock.sheets == nullptr || index < 0 || index >= stock.count)
        return;
    TRectRepositoryPiece& sheet = stock.sheets[index];
    sheet.length = length;
    sheet.width = width;
    // TTrim takes its margins in the order top, left, bottom, right. All four are plain int32_t,
    // so a swapped pair would compile without complaint.
    sheet.trim = TTrim(trim_top, trim_left, trim_bottom, trim_right);
    sheet.id = id;
    sheet.priority = priority;
    sheet.grain = grain;
    sheet.price = price;
    sheet.index = index;
}

// Has no idle test, unlike the writers. Since a run consumes the input tables, read the records
// back before starting it.
void TRectangularOptimizer::GetDemandPiece(int32_t index, int32_t& length, int32_t& width,
                                           uint8_t& allow_rotation, uint64_t& id, int32_t& quantity) const
{
    if (demand.pieces == nullptr || index < 0 || index >= demand.count)
        return;
    const TRectDemandPiece& piece = demand.pieces[index];
    length = piece.length;
    width = piece.width;
    allow_rotation = piece.allow_rotation;
    id = piece.id;
    // The table holds one record per piece, so there is no quantity to report; the argument is
    // still written so that the caller does not read an unset variable.
    quantity = 0;
}

void TRectangularOptimizer::GetDemandPieceWithGrain(int32_t index, int32_t& length, int32_t& width,
                                                    int8_t& grain, uint64_t& id, int32_t& quantity) const
{
    if (demand.pieces == nullptr || index < 0 || index >= demand.count)
        return;
    const TRectDemandPiece& piece = demand.pieces[index];
    length = piece.length;
    width = piece.width;
    grain = piece.grain;
    id = piece.id;
    quantity = 0;
}

void TRectangularOptimizer::GetRepositoryPiece(int32_t index, int32_t& length, int32_t& width,
                                               int32_t& trim_top, int32_t& trim_left, int32_t& trim_bottom,
                                               int32_t& trim_right, uint64_t& id, int32_t& priority,
                                               uint8_t& grain, double& price) const
{
    if (stock.sheets == nullptr || index < 0 || index >= stock.count)
        return;
    const TRectRepositoryPiece& sheet = stock.sheets[index];
    length = sheet.length;
    width = sheet.width;
    trim_top = sheet.trim.top;
    trim_left = sheet.trim.left;
    trim_bottom = sheet.trim.bottom;
    trim_right = sheet.trim.right;
    id = sheet.id;
    priority = sheet.priority;
    // The stored grain is signed and this argument is not, so a stored -1 arrives as 255. The
    // caller has to convert it back to int8_t before comparing it with a grain it passed in.
    grain = uint8_t(sheet.grain);
    price = sheet.price;
}

// Common frame of the four run methods. The flag argument refers to one of the three type members,
// or to a local of Optimize when no type is wanted, and stays raised for as long as Execute runs,
// callbacks included. A call made while a run is in progress returns at once.
void TRectangularOptimizer::RunType(uint8_t& flag)
{
    if (!idle)
        return;
    // All three are cleared before flag is raised, because flag is normally one of them; the other
    // order would wipe the chosen type.
    type_edge_to_edge = 0;
    type_follow_contour = 0;
    type_multi_stage = 0;
    flag = 1;
    // The cursor may point at a node of the previous result, which this run replaces, so it must
    // be emptied before any reader can follow it.
    cursor_index = -1;
    cursor_node = nullptr;
    // An exception passes on with the engine idle (Execute) and no type raised.
    try
    {
        Execute(progress_callback, progress_context, result_callback, result_context);
    }
    catch (...)
    {
        flag = 0;
        // The same cleanup as on the normal path, repeated here because the rethrow skips the
        // lines after the try block.
        cursor_index = -1;
        cursor_node = nullptr;
        throw;
    }
    // Execute has returned and the result callback is over. Readers called from now on start with
    // an empty cursor, and get_OptimizationType answers -1 again.
    flag = 0;
    cursor_index = -1;
    cursor_node = nullptr;
}

// Passes the member itself and not a copy, so that code running inside Execute and the callbacks
// can see which type is active.
void TRectangularOptimizer::OptimizeEdgeToEdge()
{
    RunType(type_edge_to_edge);
}

void TRectangularOptimizer::OptimizeFollowContour()
{
    RunType(type_follow_contour);
}

void TRectangularOptimizer::OptimizeMultiStage()
{
    RunType(type_multi_stage);
}

void TRectangularOptimizer::Optimize()
{
    // A throwaway flag: RunType raises it in place of a member, so the three type members stay 0
    // throughout the run.
    uint8_t none = 0;
    RunType(none);
}

// Sets the flag and returns without waiting. RunType still lowers the type flag and empties the
// cursor once Execute comes back.
void TRectangularOptimizer::Stop()
{
    idle = 1;
}

// Finds a sheet in the linked list, using the last node found as a shortcut. With the cursor at 4,
// asking for 4 returns the cached node and asking for 5 follows one link, while 3 or 7 walks from
// the head, 3 or 7 links long. Reading layouts in ascending order therefore costs one link per
// layout instead of a full walk each time.
const TRectSheetSolution* TRectangularOptimizer::LocateLayout(int32_t layout)
{
    const t_list& sheets = result_solution.sheets;
    if (layout < 0 || layout >= sheets.count)
        return nullptr;
    const t_list_node* node = nullptr;
    const t_list_node* cached = static_cast<const t_list_node*>(cursor_node);
    if (cached != nullptr && layout == cursor_index)
        node = cached;
    else if (cached != nullptr && layout == cursor_index + 1)
        node = cached->next;
    // Reached when the cursor is empty, when the request is neither the cached index nor the one
    // after it, or when the cached node has no successor.
    if (node == nullptr)
    {
        node = sheets.head;
        for (int32_t i = 0; i < layout && node != nullptr; ++i)
            node = node->next;
    }
    if (node == nullptr)
        return nullptr;
    // Index and node are updated together and after a successful lookup, so a failed request
    // leaves the earlier cursor usable.
    cursor_index = layout;
    cursor_node = node;
    return static_cast<const TRectSheetSolution*>(node->item);
}

// Returns the sheet's stock index as stored, and looks the id up in the current stock table. If
// the table is gone or the index lies outside it, the id is 0 and the index is still passed on.
void TRectangularOptimizer::StockOf(const TRectSheetSolution& sheet, int32_t& stock_index,
                                    uint64_t& stock_id) const
{
    stock_index = sheet.index_repository;
    stock_id = (stock.sheets != nullptr && stock_index >= 0 && stock_index < stock.count)
                   ? stock.sheets[stock_index].id
                   : 0;
}

void TRectangularOptimizer::get_NumberOfLayouts(int32_t& value) const
{
    // The result list can be replaced during a run, so a loop bounded by this count makes no
    // passes when started from the progress callback.
    value = idle ? result_solution.sheets.count : 0;
}

void TRectangularOptimizer::get_NumberOfPlacedPieces(int32_t& value) const
{
    value = idle ? placed_piece_total : 0;
}

// Has three outcomes: null with count untouched during a run, null with count 0 for a layout that
// does not exist, or the sheet, in which case the caller fills in count.
const TRectSheetSolution* TRectangularOptimizer::LocateForCount(int32_t layout, int32_t& count)
{
    if (!idle)
        return nullptr;
    const TRectSheetSolution* sheet = LocateLayout(layout);
    if (sheet == nullptr)
        count = 0;
    return sheet;
}

// The four count readers follow this pattern: the stock arguments are written when the sheet is
// found, so a count of 0 for a bad layout comes with stock values that must not be used.
void TRectangularOptimizer::GetLayoutNumberOfPieces(int32_t layout, int32_t& count, int32_t& stock_index,
                                                    uint64_t& stock_id)
{
    if (const TRectSheetSolution* sheet = LocateForCount(layout, count))
    {
        count = sheet->layout.num_pieces;
        StockOf(*sheet, stock_index, stock_id);
    }
}

void TRectangularOptimizer::GetLayoutNumberOfCuts(int32_t layout, int32_t& count, int32_t& stock_index,
                                                  uint64_t& stock_id)
{
    if (const TRectSheetSolution* sheet = LocateForCount(layout, count))
    {
        count = sheet->layout.num_cuts;
        StockOf(*sheet, stock_index, stock_id);
    }
}

void TRectangularOptimizer::GetLayoutNumberOfWastes(int32_t layout, int32_t& count, int32_t& stock_index,
                                                    uint64_t& stock_id)
{
    if (const TRectSheetSolution* sheet = LocateForCount(layout, count))
    {
        count = sheet->layout.num_wastes;
        StockOf(*sheet, stock_index, stock_id);
    }
}

void TRectangularOptimizer::GetLayoutNumberOfOrderedCuts(int32_t layout, int32_t& count, int32_t& stock_index,
                                                         uint64_t& stock_id)
{
    if (const TRectSheetSolution* sheet = LocateForCount(layout, count))
    {
        count = sheet->num_ordered_cuts;
        StockOf(*sheet, stock_index, stock_id);
    }
}

void TRectangularOptimizer::GetLayoutRepositoryPiece(int32_t layout, int32_t& stock_index, uint64_t& stock_id)
{
    if (!idle)
        return;
    if (const TRectSheetSolution* sheet = LocateLayout(layout))
        StockOf(*sheet, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutPiece(int32_t layout, int32_t piece, int32_t& x1, int32_t& y1,
                                           int32_t& x2, int32_t& y2, uint8_t& rotated, int32_t& stock_index,
                                           int32_t& part_index, uint64_t& stock_id, uint64_t& piece_id)
{
    if (!idle)
        return;
    const TRectSheetSolution* sheet = LocateLayout(layout);
    // The pieces are a plain array without bounds checks, so both ends of the range are tested
    // before the read. Nothing has been written yet, so a refused call leaves every argument as it
    // was.
    if (sheet == nullptr || piece < 0 || piece >= sheet->layout.num_pieces)
        return;
    const TPlacedPiece& placed = sheet->layout.pieces[piece];
    x1 = placed.x1;
    y1 = placed.y1;
    x2 = placed.x2;
    y2 = placed.y2;
    rotated = placed.rotated;
    part_index = placed.index;
    piece_id = placed.id;
    StockOf(*sheet, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutWaste(int32_t layout, int32_t waste, int32_t& x1, int32_t& y1,
                                           int32_t& x2, int32_t& y2, int32_t& stock_index, uint64_t& stock_id)
{
    if (!idle)
        return;
    const TRectSheetSolution* sheet = LocateLayout(layout);
    if (sheet == nullptr || waste < 0 || waste >= sheet->layout.num_wastes)
        return;
    const TWasteRect& rect = sheet->layout.wastes[waste];
    x1 = rect.x1;
    y1 = rect.y1;
    x2 = rect.x2;
    y2 = rect.y2;
    StockOf(*sheet, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutWasteWithGrain(int32_t layout, int32_t waste, int32_t& x1, int32_t& y1,
                                                    int32_t& x2, int32_t& y2, int32_t& stock_index,
                                                    uint64_t& stock_id, int8_t& grain)
{
    if (!idle)
        return;
    const TRectSheetSolution* sheet = LocateLayout(layout);
    // Repeats the tests of GetLayoutWaste, which returns nothing: without them a bad waste index
    // would still get a grain written while its coordinates stayed unset.
    if (sheet == nullptr || waste < 0 || waste >= sheet->layout.num_wastes)
        return;
    // Looks up the same layout again, which the cursor answers without a walk; the sheet pointer
    // obtained above stays valid.
    GetLayoutWaste(layout, waste, x1, y1, x2, y2, stock_index, stock_id);
    const int32_t index = sheet->index_repository;
    // The grain is that of the stock sheet the waste was cut from, or -1 when the sheet's stock
    // record cannot be found.
    grain = (stock.sheets != nullptr && index >= 0 && index < stock.count) ? stock.sheets[index].grain
                                                                           : int8_t(-1);
}

// Does the work for all three readers of unordered cuts; the other two call it and drop the values
// they do not offer. The last argument receives the line's cut_count, a number and not a yes or no
// flag.
void TRectangularOptimizer::GetLayoutCutWithStage2(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1,
                                                   int32_t& x2, int32_t& y2, int32_t& thickness,
                                                   int32_t& stage, int32_t& stock_index, uint64_t& stock_id,
                                                   int32_t& last)
{
    if (!idle)
        return;
    const TRectSheetSolution* sheet = LocateLayout(layout);
    if (sheet == nullptr || cut < 0 || cut >= sheet->layout.num_cuts)
        return;
    const TCutLine& line = sheet->layout.cuts[cut];
    x1 = line.x1;
    y1 = line.y1;
    x2 = line.x2;
    y2 = line.y2;
    thickness = line.thickness;
    stage = line.stage;
    last = line.cut_count;
    StockOf(*sheet, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutCut(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1, int32_t& x2,
                                         int32_t& y2, int32_t& thickness, int32_t& stock_index,
                                         uint64_t& stock_id)
{
    int32_t stage = 0;
    int32_t last = 0;
    GetLayoutCutWithStage2(layout, cut, x1, y1, x2, y2, thickness, stage, stock_index, stock_id, last);
}

void TRectangularOptimizer::GetLayoutCutWithStage(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1,
                                                  int32_t& x2, int32_t& y2, int32_t& thickness,
                                                  int32_t& stage, int32_t& stock_index, uint64_t& stock_id)
{
    int32_t last = 0;
    GetLayoutCutWithStage2(layout, cut, x1, y1, x2, y2, thickness, stage, stock_index, stock_id, last);
}

void TRectangularOptimizer::GetLayoutOrderedCut(int32_t layout, int32_t cut, int32_t& x1, int32_t& y1,
                                                int32_t& x2, int32_t& y2, int32_t& thickness, int32_t& stage,
                                                int32_t& stock_index, uint64_t& stock_id)
{
    if (!idle)
        return;
    // The cast is needed because the list may be built on demand below, while LocateLayout hands
    // out sheets as const.
    TRectSheetSolution* sheet = const_cast<TRectSheetSolution*>(LocateLayout(layout));
    if (sheet == nullptr)
        return;
    // The result's sheets are this engine's own; a staged sheet's list is
    // made at its first read, the same list the run's end would make.
    if (type_multi_stage && sheet->ordered_cuts == nullptr)
        sheet->BuildOrderedCuts();
    // Tested after the possible build, so the list and its count are judged as they stand now. A
    // sheet of another type that has no ordered list ends here with its arguments untouched.
    if (sheet->ordered_cuts == nullptr || cut < 0 || cut >= sheet->num_ordered_cuts)
        return;
    const TCutLine& line = sheet->ordered_cuts[cut];
    x1 = line.x1;
    y1 = line.y1;
    x2 = line.x2;
    y2 = line.y2;
    thickness = line.thickness;
    stage = line.stage;
    StockOf(*sheet, stock_index, stock_id);
}

// Reads whichever double member the caller names, so the four total readers share one idle test
// and one lookup. GetLayoutCutLength, for example, passes a pointer to cut_length, and
// sheet->*total then reads that member of the located sheet.
void TRectangularOptimizer::ReadSheetTotal(int32_t layout, double TRectSheetSolution::*total, double& value,
                                           int32_t& stock_index, uint64_t& stock_id)
{
    if (!idle)
        return;
    if (const TRectSheetSolution* sheet = LocateLayout(layout))
    {
        value = sheet->*total;
        StockOf(*sheet, stock_index, stock_id);
    }
}

void TRectangularOptimizer::GetLayoutWasteSurface(int32_t layout, double& value, int32_t& stock_index,
                                                  uint64_t& stock_id)
{
    ReadSheetTotal(layout, &TRectSheetSolution::waste_surface, value, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutCutLength(int32_t layout, double& value, int32_t& stock_index,
                                               uint64_t& stock_id)
{
    ReadSheetTotal(layout, &TRectSheetSolution::cut_length, value, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutCutWaste(int32_t layout, double& value, int32_t& stock_index,
                                              uint64_t& stock_id)
{
    ReadSheetTotal(layout, &TRectSheetSolution::cut_waste, value, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutGarbageWaste(int32_t layout, double& value, int32_t& stock_index,
                                                  uint64_t& stock_id)
{
    ReadSheetTotal(layout, &TRectSheetSolution::garbage_waste, value, stock_index, stock_id);
}

// Serves the two covered-area readers, which can be called from the progress callback. Bounds are
// checked here before the list is asked for the item.
const TRectSheetSolution* TRectangularOptimizer::LocateWithoutCursor(int32_t layout)
{
    if (idle)
        return LocateLayout(layout);
    // During a run the result list is replaced whenever a better solution is
    // found, so a cached node could outlive its list: walk without caching.
    if (layout < 0 || layout >= result_solution.sheets.count)
        return nullptr;
    return static_cast<const TRectSheetSolution*>(result_solution.sheets.item_at(layout));
}

void TRectangularOptimizer::GetLayoutCoveredArea(int32_t layout, double& value, int32_t& stock_index,
                                                 uint64_t& stock_id)
{
    const TRectSheetSolution* sheet = LocateWithoutCursor(layout);
    if (sheet == nullptr)
    {
        // Unlike the other totals, a missing sheet gives a definite 0.0, but the stock arguments
        // stay unwritten.
        value = 0.0;
        return;
    }
    value = sheet->covered_area_by_parts_full;
    StockOf(*sheet, stock_index, stock_id);
}

void TRectangularOptimizer::GetLayoutCoveredAreaPercent(int32_t layout, double& value, int32_t& stock_index,
                                                        uint64_t& stock_id)
{
    const TRectSheetSolution* sheet = LocateWithoutCursor(layout);
    if (sheet == nullptr)
    {
        value = 0.0;
        return;
    }
    value = sheet->covered_area_percent;
    StockOf(*sheet, stock_index, stock_id);
}

// Goes from piece to layout in two steps: the result gives the stock record on which the piece
// lies, and that record gives the layout cut from it. The piece id is written before the outcome
// is known, so it is valid for unplaced pieces too.
void TRectangularOptimizer::GetDemandPiecePlacement(int32_t part, int32_t& layout, int32_t& stock_index,
                                                    uint64_t& piece_id, uint64_t& stock_id) const
{
    if (!idle || demand.pieces == nullptr || part < 0 || part >= demand.count)
        return;
    piece_id = demand.pieces[part].id;
    const int32_t placed_on = (result_solution.repository_index_where_a_demand_piece_is_placed != nullptr &&
                               part < result_solution.num_parts)
                                  ? result_solution.repository_index_where_a_demand_piece_is_placed[part]
                                  : -1;
    if (placed_on < 0 || placed_on >= stock.count)
    {
        // With 5 stock records an unplaced piece answers 5, 5 and 5. Valid stock indexes end at 4,
        // so test stock_index to recognise this case; the id 5 could also belong to a real sheet.
        layout = stock.count;
        stock_index = stock.count;
        stock_id = uint64_t(stock.count);
        return;
    }
    stock_index = placed_on;
    stock_id = stock.sheets[placed_on].id;
    layout = result_solution.sheet_index_of_a_repository_piece[placed_on];
}

// The reverse question: which layout used a given stock record. With 5 records, an unused record 2
// answers layout 5. An index outside the table answers the number of layouts instead and leaves
// stock_id unwritten.
void TRectangularOptimizer::GetRepositoryPieceUse(int32_t stock_index, int32_t& layout,
                                                  uint64_t& stock_id) const
{
    if (stock.sheets == nullptr || stock_index < 0 || stock_index >= stock.count)
    {
        layout = result_solution.sheets.count;
        return;
    }
    stock_id = stock.sheets[stock_index].id;
    const int32_t used = (result_solution.sheet_index_of_a_repository_piece != nullptr &&
                          stock_index < result_solution.num_stocks)
                             ? result_solution.sheet_index_of_a_repository_piece[stock_index]
                             : -1;
    layout = used >= 0 ? used : stock.count;
}

void TRectangularOptimizer::get_CoveredArea(double& value) const
{
    value = result_solution.covered_area;
}

void TRectangularOptimizer::get_CoveredAreaPercent(double& value) const
{
    value = result_solution.covered_percent;
}

void TRectangularOptimizer::get_TotalSheetArea(double& value) const
{
    value = result_solution.total_sheet_area;
}

// The total is 0 when there is no result, and the test avoids dividing by it. A waste of 250 on a
// total of 1000 gives 25.0.
void TRectangularOptimizer::get_WastePercent(double& value) const
{
    value = result_solution.total_sheet_area > 0.0
                ? result_solution.waste / result_solution.total_sheet_area * 100.0
                : 0.0;
}

void TRectangularOptimizer::get_WasteSurface(double& value) const
{
    // This total is guarded by idle, unlike the four before it, so during a run the caller's
    // variable keeps its old value.
    if (idle)
        value = result_solution.waste;
}

// Builds the document in memory and writes it in one go at the end. The root data holds parts,
// stock and technical_parameters in that order, with the parameters inside a rectangular element.
// Call it before the run, which consumes the tables it writes.
bool TRectangularOptimizer::SaveInputDataXml(const char* file_name) const
{
    if (file_name == nullptr)
        return false;
    pugi::xml_document document;
    pugi::xml_node data = document.append_child("data");
    WriteDemandRowsXml(demand, data.append_child("parts"));
    WriteStockRowsXml(stock, data.append_child("stock"));
    pugi::xml_node technical = data.append_child("technical_parameters");
    parameters.WriteXml(technical.append_child("rectangular"));
    // The tab is the indentation for each nesting level. The result is false when the file cannot
    // be opened or written.
    return document.save_file(file_name, "\t");
}
