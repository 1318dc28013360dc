// The engine's result getters: the best solution, read inside the finish and
// sweep-pass callbacks, and the heuristic statistics of the last run.

#include "bar/bar.h"
#include "bar/morvek.h"

#include <limits>

namespace
{

// All 64 bits set. GetDemandPiecePlacement reports it when a piece has no stock record to take
// user data from.
constexpr uint64_t k_no_user_data = static_cast<uint64_t>(-1);

// Limits a 64-bit length to the range of the 32-bit getters instead of letting it wrap: 3000000000
// becomes 2147483647.
int32_t clamped(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Guards the index into HeuristicStatistics. The getters leave the caller's value alone when this
// is false.
bool valid_id(int32_t id)
{
    return id >= 0 && id < k_heuristic_count;
}

} // namespace

// Finds a bar by its position in the list, counted from 0, and returns null outside the list. The
// bars are linked nodes, so the position is reached through bar_cursor and not by direct indexing.
const TBar* TMorvek::BarAtIndex(int32_t bar) const
{
    if (bar < 0 || bar >= best_solution.bars.count)
        return nullptr;
    return best_solution.BarAt(bar_cursor.seek(best_solution.bars, bar));
}

// Zero stands both for a solution without bars and for an engine that is not idle, so the caller
// cannot tell the two apart. The other total getters answer in the same way.
void TMorvek::get_NumberOfBars(int32_t& n) const
{
    n = IsIdle() ? best_solution.bars.count : 0;
}

void TMorvek::get_NumberOfPlacedPieces(int32_t& n) const
{
    n = IsIdle() ? NumberOfPlacedPieces : 0;
}

void TMorvek::get_TotalWaste(double& v) const
{
    v = IsIdle() ? best_solution.waste : 0.0;
}

void TMorvek::get_TotalCost(double& v) const
{
    v = IsIdle() ? best_solution.cost : 0.0;
}

void TMorvek::get_TotalUtility(double& v) const
{
    v = IsIdle() ? best_solution.utility : 0.0;
}

// When the engine is not idle or the position is outside the list, no output is written. The
// caller has to preset the outputs to notice this, and the same holds for the waste, cost and
// utility getters below.
void TMorvek::GetBar(int32_t bar, int32_t& number_of_pieces, int32_t& repository_index,
                     uint64_t& repository_user_data) const
{
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    number_of_pieces = b->num_utilized;
    // Passes the position on, not the bar found, so the idle test and the lookup run a second time
    // inside.
    GetBarRepositoryPiece(bar, repository_index, repository_user_data);
}

void TMorvek::GetBarRepositoryPiece(int32_t bar, int32_t& repository_index,
                                    uint64_t& repository_user_data) const
{
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    // Written before the record is looked up, so the index can be reported even when the user data
    // is not.
    repository_index = b->stock_index;
    // A bar whose record the table does not hold keeps the caller's value.
    if (const TRepositoryPiece* record = RepositoryRecord(b->stock_index))
        repository_user_data = record->user_data;
}

void TMorvek::GetBarWaste(int32_t bar, double& waste, int32_t& repository_index,
                          uint64_t& repository_user_data) const
{
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    waste = b->waste;
    GetBarRepositoryPiece(bar, repository_index, repository_user_data);
}

void TMorvek::GetBarCost(int32_t bar, double& cost, int32_t& repository_index,
                         uint64_t& repository_user_data) const
{
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    cost = b->cost;
    GetBarRepositoryPiece(bar, repository_index, repository_user_data);
}

void TMorvek::GetBarUtility(int32_t bar, double& utility, int32_t& repository_index,
                            uint64_t& repository_user_data) const
{
    if (!IsIdle())
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr)
        return;
    utility = b->utility;
    GetBarRepositoryPiece(bar, repository_index, repository_user_data);
}

// The piece number is the place in the bar's stored order, from 0. Nothing is written until both
// numbers are in range; after that, each user data value is written only if its own record is
// found.
void TMorvek::GetBarPiece(int32_t bar, int32_t piece, int32_t& repository_index, int32_t& demand_index,
                          uint8_t& ox, uint8_t& oy, uint8_t& oz, uint64_t& repository_user_data,
                          uint64_t& demand_user_data) const
{
    if (!IsIdle() || demand_table.records == nullptr)
        return;
    const TBar* b = BarAtIndex(bar);
    if (b == nullptr || piece < 0 || piece >= b->num_utilized)
        return;
    const TBarPiece& placed = b->pieces[piece];
    repository_index = b->stock_index;
    demand_index = placed.demand_index;
    ox = placed.Ox;
    oy = placed.Oy;
    oz = placed.Oz;
    if (const TRepositoryPiece* record = RepositoryRecord(b->stock_index))
        repository_user_data = record->user_data;
    if (placed.demand_index >= 0 && placed.demand_index < demand_table.count)
        demand_user_data = demand_table.records[placed.demand_index].user_data;
}

// Returns the bar's own bar_number field, which is separate from the list position passed in, or
// -1 when there is no such bar.
int32_t TMorvek::GetBarNumber(int32_t bar) const
{
    const TBar* b = BarAtIndex(bar);
    return b ? b->bar_number : -1;
}

// Reports in use the list position of the bar cut from this record, or -1 when none is. A value of
// 0 therefore means the first bar, not an unused record.
void TMorvek::GetRepositoryPieceUse(int32_t repository_index, int32_t& use, uint64_t& user_data) const
{
    if (!IsIdle() || best_solution.utilized_stocks == nullptr || repository_index < 0 ||
        repository_index >= best_solution.allocated_num_stock)
        return;
    const TRepositoryPiece* record = RepositoryRecord(repository_index);
    if (record == nullptr)
        return;
    use = best_solution.utilized_stocks[repository_index];
    user_data = record->user_data;
}

// Goes from piece to stock record to bar: if the piece's placement is 7 and utilized_stocks[7] is
// 2, it lies in bar 2. A demand index out of range leaves all outputs as they were, unlike a known
// piece that is not placed, which gets explicit values.
void TMorvek::GetDemandPiecePlacement(int32_t demand_index, int32_t& bar, uint64_t& demand_user_data,
                                      int32_t& repository_index, uint64_t& repository_user_data) const
{
    const int32_t* placement = best_solution.repository_index_where_a_demand_piece_is_placed;
    if (placement == nullptr || demand_table.records == nullptr || demand_index < 0 ||
        demand_index >= demand_table.count || demand_index >= best_solution.allocated_num_parts)
        return;
    demand_user_data = demand_table.records[demand_index].user_data;
    repository_index = placement[demand_index];
    const TRepositoryPiece* record = RepositoryRecord(repository_index);
    // Without a usable stock record there is no bar to name. The piece's own user data and the
    // stored repository index have already been written at this point.
    if (repository_index == -1 || record == nullptr || best_solution.utilized_stocks == nullptr ||
        repository_index >= best_solution.allocated_num_stock)
    {
        bar = -1;
        repository_user_data = k_no_user_data;
        return;
    }
    bar = best_solution.utilized_stocks[repository_index];
    repository_user_data = record->user_data;
}

// Reads the entry of one heuristic in the statistics table, not the best solution, so the figures
// of a heuristic that did not win can be read too.
void TMorvek::GetHeuristicTime(int32_t id, double& seconds) const
{
    if (valid_id(id))
        seconds = HeuristicStatistics[id].seconds;
}

void TMorvek::GetHeuristicWaste(int32_t id, double& waste) const
{
    if (valid_id(id))
        waste = HeuristicStatistics[id].waste;
}

void TMorvek::GetHeuristicCost(int32_t id, double& cost) const
{
    if (valid_id(id))
        cost = HeuristicStatistics[id].cost;
}

// A length beyond the 32-bit range is reported as the nearest limit, so a result equal to that
// limit may stand for a larger one.
void TMorvek::GetHeuristicPlacedLength(int32_t id, int32_t& length) const
{
    if (valid_id(id))
        length = clamped(HeuristicStatistics[id].placed_length);
}

// Limited like the placed length. Once either value has reached the limit, a ratio of the two no
// longer shows the real yield.
void TMorvek::GetHeuristicStockLength(int32_t id, int32_t& length) const
{
    if (valid_id(id))
        length = clamped(HeuristicStatistics[id].stock_length);
}
