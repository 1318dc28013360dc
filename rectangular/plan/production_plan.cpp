/*
 * Plans repeated sheets by a linear program before the rest is left to the caller. Each pass
 * builds one homogeneous pattern per piece type, lets the simplex solver set how often each is
 * repeated, and cuts the whole repetitions that stock and demand allow. The type tables are the
 * shared state: first_position and quantity describe the records of a type still free, and every
 * cut sheet moves both. Patterns refer to types by position, so they are rebuilt after used-up
 * types are dropped. Whatever the tables still hold at the end becomes the leftover demand and
 * stock.
 */
#include "rectangular/plan/production_plan.h"

#include "bar/lp/simplex_solver.h"
#include "geometry/list.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_piece_type.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/rect_stock_type.h"
#include "rectangular/model/solution.h"
#include "rectangular/plan/homogeneous_pattern.h"
#include "rectangular/plan/rect_cutting_pattern.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Basic values up to this size count as zero and give a pattern no repetitions.
constexpr double k_basic_value_tolerance = 1e-6;
constexpr int32_t k_free_column = -1;
// The second pass after which no pattern stays repeated at least once ends the plan.
constexpr int32_t k_passes_without_repetition = 2;

// The sum is formed in 64 bits and capped at the int32 maximum, so a huge size cannot wrap to a
// negative one.
int32_t Enlarged(int32_t size, int32_t cutter)
{
    const int64_t sum = static_cast<int64_t>(size) + cutter;
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(sum);
}

// Drops the entries whose quantity reached 0, keeping the order.
template <typename Type> void RemoveUsedUp(Type* types, int32_t& count)
{
    // Compacts in place: quantities 3, 0, 2 become 3, 2 with count 2. Later entries change
    // position, so patterns built before the call no longer match the table.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (types[i].quantity > 0)
            types[kept++] = types[i];
    count = kept;
}

// The records each type has not consumed: from its next free position on.
void BuildLeftovers(const TRectDemandTable& demand, const TRectPieceTypeTable& types,
                    const TRectStockTable& stock, const TRectStockTypeTable& stocks,
                    TRectDemandTable& leftover_demand, TRectStockTable& leftover_stock)
{
    // Releasing first leaves both tables empty when nothing remains.
    leftover_demand.Release();
    leftover_stock.Release();
    int32_t pieces = 0;
    for (int32_t i = 0; i < types.count; ++i)
        pieces += types.types[i].quantity;
    if (pieces > 0)
    {
        leftover_demand.pieces = new TRectDemandPiece[pieces];
        // Types dropped by RemoveUsedUp had no records left, so the compacted table still covers
        // all unused ones. The records of one type lie next to each other, which makes
        // first_position + k valid.
        for (int32_t i = 0; i < types.count; ++i)
            for (int32_t k = 0; k < types.types[i].quantity; ++k)
                leftover_demand.pieces[leftover_demand.count++] =
                    demand.pieces[types.types[i].first_position + k];
    }
    int32_t sheets = 0;
    for (int32_t s = 0; s < stocks.count; ++s)
        sheets += stocks.types[s].quantity;
    if (sheets > 0)
    {
        leftover_stock.sheets = new TRectRepositoryPiece[sheets];
        for (int32_t s = 0; s < stocks.count; ++s)
            for (int32_t k = 0; k < stocks.types[s].quantity; ++k)
                leftover_stock.sheets[leftover_stock.count++] =
                    stock.sheets[stocks.types[s].first_position + k];
    }
}

// How many sheets of a pattern with the given repetitions the plan cuts: its
// whole repetitions, as far as its stock type's sheets and the remaining
// demand of each of its types allow.
int32_t SheetsToCut(const TRectCuttingPattern& pattern, const TRectPieceType* types,
                    const TRectStockType& stock)
{
    // The comparison is made in double before the cast, so a value beyond int32 takes the stock
    // quantity instead of overflowing. With 3.7 repetitions, 5 sheets in stock, 4 pieces per sheet
    // and a demand of 10, k starts at 3, but 12 pieces exceed 10, so 2 sheets are cut.
    const double whole = std::floor(pattern.repetitions);
    int32_t k = whole >= stock.quantity ? stock.quantity : static_cast<int32_t>(whole);
    for (int32_t i = 0; i < pattern.count; ++i)
    {
        const int32_t q = pattern.parts_quantity[i];
        if (q > 0 && static_cast<int64_t>(q) * k > types[i].quantity)
            k = types[i].quantity / q;
    }
    return k;
}

// What CutSheet reads and changes while the plan runs. types and stocks are references, so the
// pass loop sees each consumed record at once; sheets_cut is also the list position of the next
// sheet.
struct TPlanState
{
    const TRectDemandTable& demand;
    const TRectStockTable& stock;
    TRectPieceTypeTable& types;
    TRectStockTypeTable& stocks;
    TSolution& result;
    int32_t sheets_cut;
};

// One sheet of the pattern on the next free sheet of its stock type, its pieces
// taking the next free demand records of their types.
void CutSheet(TPlanState& plan, const TRectCuttingPattern& pattern)
{
    TRectStockType& stock_type = plan.stocks.types[pattern.stock_index];
    const TRectRepositoryPiece& record = plan.stock.sheets[stock_type.first_position];
    // Position and quantity move together, so first_position up to first_position + quantity
    // remains the free range that BuildLeftovers reads.
    ++stock_type.first_position;
    --stock_type.quantity;

    // Each cut gets its own sheet, because the loop below replaces type numbers by record indices
    // while the pattern needs its type numbers for the next sheet.
    TRectSheetSolution* sheet = new TRectSheetSolution(*pattern.layout);
    sheet->index_repository = record.index;
    TSolution& result = plan.result;
    TSheetLayout& layout = sheet->layout;
    for (int32_t p = 0; p < layout.num_pieces; ++p)
    {
        TPlacedPiece& piece = layout.pieces[p];
        // piece.index is still the type number here and must be read before it is overwritten.
        // SheetsToCut has made sure the type has enough free records for the whole sheet.
        TRectPieceType& type = plan.types.types[piece.index];
        const TRectDemandPiece& wanted = plan.demand.pieces[type.first_position];
        ++type.first_position;
        --type.quantity;
        piece.index = wanted.index;
        piece.id = wanted.id;
        if (result.repository_index_where_a_demand_piece_is_placed != nullptr && wanted.index >= 0 &&
            wanted.index < result.num_parts)
            result.repository_index_where_a_demand_piece_is_placed[wanted.index] = record.index;
    }
    // The count equals the sheet's position only if the result's list was empty when the plan
    // began.
    if (result.sheet_index_of_a_repository_piece != nullptr && record.index >= 0 &&
        record.index < result.num_stocks)
        result.sheet_index_of_a_repository_piece[record.index] = plan.sheets_cut;
    ++plan.sheets_cut;
    result.sheets.append(sheet);
    result.covered_area += sheet->covered_area_by_parts_full;
    result.num_wastes += layout.num_wastes;
    result.waste += sheet->waste_surface;
}

} // namespace

// Sets each pattern's repetitions from a linear program with one column per pattern, its stock
// price as cost, and one row per piece type held by some pattern. Returns the solver's status;
// repetitions are filled in only when it is 1 and are otherwise all 0.
int32_t SolvePatternLP(t_list& patterns, const TRectPieceType* types, int32_t type_count,
                       const TRectStockType* stocks, int32_t stock_count)
{
    // Clearing first keeps values of an earlier solve from being cut if this one fails.
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        PatternOf(node)->repetitions = 0.0;
    const int32_t n = patterns.count;
    if (n == 0)
        return 0;

    // Rows: the types some pattern holds.
    std::vector<int32_t> row_type;
    // If only types 0 and 2 occur in patterns, row_type becomes 0, 2 and row 1 stands for type 2.
    for (int32_t i = 0; i < type_count; ++i)
    {
        bool held = false;
        for (t_list_node* node = patterns.head; node != nullptr && !held; node = node->next)
        {
            const TRectCuttingPattern& pattern = *PatternOf(node);
            held = i < pattern.count && pattern.parts_quantity[i] > 0;
        }
        if (held)
            row_type.push_back(i);
    }
    const int32_t m = static_cast<int32_t>(row_type.size());

    // The solver reads row r of a column at its quantity r: columns by row.
    t_list columns_by_row;
    // Owns the columns; the list only points to them and is cleared before the store is destroyed.
    std::vector<std::unique_ptr<TCuttingPattern>> column_store;
    // Costs, like column_pattern later, follow the order of the pattern list, so j must advance
    // with node.
    std::vector<double> costs(n);
    std::vector<int32_t> fixed(n, k_free_column);
    int32_t j = 0;
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next, ++j)
    {
        const TRectCuttingPattern& pattern = *PatternOf(node);
        column_store.emplace_back(new TCuttingPattern(m > 0 ? m : 1));
        for (int32_t r = 0; r < m; ++r)
            column_store.back()->parts_quantity[r] =
                row_type[r] < pattern.count ? pattern.parts_quantity[row_type[r]] : 0;
        columns_by_row.append(column_store.back().get());
        const int32_t s = pattern.stock_index;
        costs[j] = s >= 0 && s < stock_count ? stocks[s].price : 0.0;
    }
    // At least one element is kept even without rows, so the solver gets valid array pointers.
    std::vector<double> demand(m > 0 ? m : 1);
    for (int32_t r = 0; r < m; ++r)
        demand[r] = types[row_type[r]].quantity;

    std::vector<double> duals(m > 0 ? m : 1), values(m > 0 ? m : 1);
    std::vector<int32_t> basis(m > 0 ? m : 1), column_pattern(n);
    double objective = 0.0;
    int32_t solved = 0;
    {
        TSimplexSolver solver;
        solved = solver.Solve(columns_by_row, m, costs.data(), demand.data(), fixed.data(), 0, objective,
                              duals.data(), values.data(), basis.data(), column_pattern.data());
    }
    columns_by_row.clear();
    if (solved != 1)
        return solved;
    for (int32_t r = 0; r < m; ++r)
    {
        // Only a basis entry within the n columns stands for a pattern. It is turned into a list
        // position through column_pattern; patterns outside the basis keep 0.
        if (basis[r] < 0 || basis[r] >= n || values[r] <= k_basic_value_tolerance)
            continue;
        t_list_node* node = patterns.node_at(column_pattern[basis[r]]);
        if (node != nullptr)
            PatternOf(node)->repetitions = values[r];
    }
    return solved;
}

// Fills result with the repeated sheets and hands back the unused records. It works on its own
// type tables, so demand and stock are only read.
void BuildProductionPlan(const TRectDemandTable& demand, const TRectStockTable& stock,
                         const TPlanSizes& sizes, TSolution& result, TRectDemandTable& leftover_demand,
                         TRectStockTable& leftover_stock)
{
    TRectPieceTypeTable types{nullptr, 0};
    int32_t* piece_map = nullptr;
    BuildPieceTypes(demand, types, &piece_map);
    std::unique_ptr<int32_t[]> piece_map_owner(piece_map);
    TRectStockTypeTable stocks{nullptr, 0};
    int32_t* stock_map = nullptr;
    BuildStockTypes(stock, stocks, &stock_map);
    std::unique_ptr<int32_t[]> stock_map_owner(stock_map);

    const int32_t c = sizes.cutter_thickness;
    // Adding the cutter to pieces and sheets accounts for the gaps between pieces: five pieces of
    // 195 with four cuts of 5 need 995 of 1000, which is the same test as 5 x 200 <= 1005.
    for (int32_t i = 0; i < types.count; ++i)
    {
        types.types[i].length = Enlarged(types.types[i].length, c);
        types.types[i].width = Enlarged(types.types[i].width, c);
    }
    for (int32_t s = 0; s < stocks.count; ++s)
    {
        stocks.types[s].length = Enlarged(stocks.types[s].length, c);
        stocks.types[s].width = Enlarged(stocks.types[s].width, c);
    }

    TPlanState plan{demand, stock, types, stocks, result, 0};
    t_list patterns;
    int32_t passes_without_repetition = 0;
    while (types.count > 0 && stocks.count > 0)
    {
        // Positions and quantities may have changed in the previous pass, so no pattern is carried
        // over.
        FreePatternList(patterns);
        for (int32_t i = 0; i < types.count; ++i)
        {
            TRectCuttingPattern* pattern = new TRectCuttingPattern(types.count);
            BuildHomogeneousPattern(types.types[i], i, stocks.types, stocks.count, sizes, *pattern);
            // A type without a usable pattern stays out of the LP: a row no
            // column covers would leave the whole LP infeasible.
            if (IsUsablePattern(*pattern))
                AppendPattern(patterns, pattern);
            else
                delete pattern;
        }
        if (patterns.count == 0)
            break;
        // The status is not needed: a failed solve leaves all repetitions at 0, so nothing is cut
        // and the loop ends below.
        SolvePatternLP(patterns, types.types, types.count, stocks.types, stocks.count);

        int32_t cut_in_pass = 0;
        bool still_repeated = false;
        for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        {
            TRectCuttingPattern& pattern = *PatternOf(node);
            // Kept: the LP value is compared as it is, so 0.9999999 cuts nothing.
            if (!(pattern.repetitions >= 1.0))
                continue;
            // Recomputed for each pattern, since patterns earlier in the list may have used up
            // sheets of the same stock type.
            const int32_t k = SheetsToCut(pattern, types.types, stocks.types[pattern.stock_index]);
            for (int32_t sheet = 0; sheet < k; ++sheet)
                CutSheet(plan, pattern);
            if (k > 0)
            {
                cut_in_pass += k;
                // The unmet part stays: 2.5 repetitions with 2 sheets cut leave 0.5, while 3.7
                // limited to 2 sheets leave 1.7 and count as still repeated.
                pattern.repetitions -= k;
            }
        }
        for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
            still_repeated = still_repeated || PatternOf(node)->repetitions >= 1.0;
        // Without this exit the next pass would see the same tables and repeat without end.
        if (cut_in_pass == 0)
            break;
        // A further pass can help because patterns are capped by the remaining demand: of 10
        // pieces at 4 per sheet, 2.5 repetitions cut 8, and the next pattern holds just the last 2
        // and can reach one whole repetition.
        if (!still_repeated)
        {
            FreePatternList(patterns);
            if (++passes_without_repetition == k_passes_without_repetition)
                break;
        }
        RemoveUsedUp(types.types, types.count);
        RemoveUsedUp(stocks.types, stocks.count);
    }
    FreePatternList(patterns);
    // Must run before the type tables are released. After an early break they may still hold types
    // with quantity 0, which add no records.
    BuildLeftovers(demand, types, stock, stocks, leftover_demand, leftover_stock);
    types.Release();
    stocks.Release();
}
