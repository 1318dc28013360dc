/*
 * Prices patterns for the linear programme by solving two knapsacks in a row: first along each
 * possible strip, then across the sheet with the filled strips as items. Candidates lists the
 * usable piece orientations, and GenerateStripPattern works in the strips' own frame, so one body
 * serves both directions. Sizes keep their cutter allowance through both knapsacks and lose it
 * only when the strips are handed to BuildStripLayout. The same pattern object is reused for every
 * attempt, each one clearing it first.
 */
#include "rectangular/plan/strip_patterns.h"

#include "geometry/tolerance.h"
#include "rectangular/model/rect_piece_type.h"
#include "rectangular/model/rect_stock_type.h"
#include "rectangular/plan/plan_knapsack.h"
#include "rectangular/plan/rect_cutting_pattern.h"
#include "rectangular/plan/strip_layout.h"

#include <vector>

namespace
{

constexpr double k_improvement_tolerance = 1e-6;
// Passed for both band arguments, as the rooms handed to the knapsack are already reduced.
constexpr int32_t k_no_band = 0;

// A piece type in one orientation, sized in the strips' frame with the cutter:
// along the strips and across them.
struct TCandidate
{
    // Position in the types array, which also indexes the duals and the pattern's quantities; both
    // orientations of a type share it.
    int32_t type;
    int32_t along;
    int32_t across;
    uint8_t turned;
};

// One proposed strip: its width across (with the cutter), its value and the
// copies of each candidate along it.
struct TStripFill
{
    int32_t across;
    double value;
    std::vector<int32_t> copies;
};

std::vector<TCandidate> Candidates(const TRectPieceType* types, int32_t type_count, int32_t cutter,
                                   bool along_x, int64_t room_along, int64_t room_across)
{
    std::vector<TCandidate> out;
    for (int32_t i = 0; i < type_count; ++i)
    {
        const TRectPieceType& type = types[i];
        // Sizes include the cutter, so a type whose real length or width is below 1 is left out.
        if (type.length - cutter < 1 || type.width - cutter < 1)
            continue;
        // Unturned, a piece's length lies along x.
        const int32_t along = along_x ? type.length : type.width;
        const int32_t across = along_x ? type.width : type.length;
        if (along <= room_along && across <= room_across)
            out.push_back({i, along, across, 0});
        // A piece with equal sides would only repeat the same candidate when turned. With room 100
        // along and 50 across, a 43 x 23 type gives 43 along by 23 across and, if it may turn, 23
        // along by 43 across.
        const bool may_turn = type.turn != 0 && along != across;
        if (may_turn && across <= room_along && along <= room_across)
            out.push_back({i, across, along, 1});
    }
    return out;
}

bool GenerateStripPattern(const TRectPieceType* types, int32_t type_count, const double* duals,
                          const TRectStockType& stock, int32_t stock_number, const TPlanSizes& sizes,
                          bool along_x, TRectCuttingPattern& pattern)
{
    // Clearing before the checks means an early false leaves no quantities or layout from the
    // previous attempt.
    pattern.Clear();
    const int64_t room_along = along_x ? RoomAlongX(stock, sizes) : RoomAlongY(stock, sizes);
    const int64_t room_across = along_x ? RoomAlongY(stock, sizes) : RoomAlongX(stock, sizes);
    // The pattern must have been made with at least type_count quantities, because they are
    // indexed by type further down.
    if (room_along < 1 || room_across < 1 || type_count > pattern.count)
        return false;
    const int32_t c = sizes.cutter_thickness;
    const std::vector<TCandidate> candidates =
        Candidates(types, type_count, c, along_x, room_along, room_across);
    const int32_t n = static_cast<int32_t>(candidates.size());
    if (n == 0)
        return false;

    // One strip per distinct width, in the order the candidates propose them.
    std::vector<TStripFill> strips;
    std::vector<double> values(candidates.size());
    std::vector<int32_t> lengths(candidates.size());
    TCuttingPattern fill(n);
    for (const TCandidate& proposer : candidates)
    {
        // Two candidates of equal width would offer the knapsack the same choices, so one strip
        // per width is enough.
        bool known = false;
        for (const TStripFill& strip : strips)
            known = known || strip.across == proposer.across;
        if (known)
            continue;
        for (int32_t k = 0; k < n; ++k)
        {
            // A candidate too wide for the strip keeps its slot with value 0 instead of being
            // removed, so that position k means the same candidate in values, lengths and copies.
            values[k] = candidates[k].across <= proposer.across ? duals[candidates[k].type] : 0.0;
            lengths[k] = candidates[k].along;
        }
        if (!FillPatternExact(values.data(), lengths.data(), n, static_cast<int32_t>(room_along), k_no_band,
                              k_no_band, fill))
            continue;
        // The quantities are copied out because fill is overwritten by the next proposer.
        strips.push_back({proposer.across, fill.shadow_cost,
                          std::vector<int32_t>(fill.parts_quantity, fill.parts_quantity + n)});
    }
    if (strips.empty())
        return false;

    const int32_t strip_count = static_cast<int32_t>(strips.size());
    std::vector<double> strip_values(strips.size());
    std::vector<int32_t> strip_widths(strips.size());
    for (int32_t s = 0; s < strip_count; ++s)
    {
        strip_values[s] = strips[s].value;
        strip_widths[s] = strips[s].across;
    }
    // Each strip kind may be stacked several times. With room 50, a strip 23 wide worth 7 and one
    // 15 wide worth 4, two of the first (46, worth 14) beat three of the second (45, worth 12) and
    // one of each (38, worth 11).
    TCuttingPattern stack(strip_count);
    if (!FillPatternExact(strip_values.data(), strip_widths.data(), strip_count,
                          static_cast<int32_t>(room_across), k_no_band, k_no_band, stack))
        return false;

    pattern.stock_index = stock_number;
    pattern.shadow_cost = stack.shadow_cost;
    std::vector<TStrip> layout_strips;
    double covered = 0.0;
    for (int32_t s = 0; s < strip_count; ++s)
        for (int32_t r = 0; r < stack.parts_quantity[s]; ++r)
        {
            TStrip strip;
            // The layout builder adds the cutter between strips and pieces itself, so it must get
            // net sizes: 23 with a cutter of 3 goes in as 20.
            strip.width = strips[s].across - c;
            for (int32_t k = 0; k < n; ++k)
            {
                const TCandidate& candidate = candidates[k];
                for (int32_t copy = 0; copy < strips[s].copies[k]; ++copy)
                {
                    strip.pieces.push_back(
                        {candidate.along - c, candidate.across - c, candidate.type, candidate.turned});
                    // Turned and unturned copies add to the same quantity, since demand is counted
                    // per type.
                    ++pattern.parts_quantity[candidate.type];
                    covered += static_cast<double>(candidate.along - c) * (candidate.across - c);
                }
            }
            layout_strips.push_back(strip);
        }
    const int32_t sheet_length = stock.length - c;
    const int32_t sheet_width = stock.width - c;
    pattern.utilized_part_length = covered;
    // Trims and cutter losses count as waste here, whereas LayoutsToPatterns takes the layout's
    // waste_surface, the area of its free rectangles alone.
    pattern.leftover = static_cast<double>(sheet_length) * sheet_width - covered;
    if (covered > 0.0)
        pattern.layout = BuildStripLayout(sheet_length, sheet_width, stock.trim, c, along_x, layout_strips);
    // The pattern stays filled when the answer is false, so a caller must go by the result and not
    // by the contents.
    return compare_with_tolerance(pattern.shadow_cost, stock.price, k_improvement_tolerance) > 0;
}

} // namespace

bool GenerateStripPatternAlongX(const TRectPieceType* types, int32_t type_count, const double* duals,
                                const TRectStockType& stock, int32_t stock_number, const TPlanSizes& sizes,
                                TRectCuttingPattern& pattern)
{
    return GenerateStripPattern(types, type_count, duals, stock, stock_number, sizes, true, pattern);
}

bool GenerateStripPatternAlongY(const TRectPieceType* types, int32_t type_count, const double* duals,
                                const TRectStockType& stock, int32_t stock_number, const TPlanSizes& sizes,
                                TRectCuttingPattern& pattern)
{
    return GenerateStripPattern(types, type_count, duals, stock, stock_number, sizes, false, pattern);
}

int32_t GenerateImprovingStripPattern(const TRectPieceType* types, int32_t type_count, const double* duals,
                                      const TRectStockType* stocks, int32_t stock_count,
                                      const TPlanSizes& sizes, TRectCuttingPattern& pattern)
{
    // The search ends at the first pattern that beats its price, not at the best one over all
    // stock types, so the order of the stocks influences which pattern is found.
    for (int32_t s = stock_count - 1; s >= 0; --s)
    {
        if (StripsAlongXAllowed(stocks[s], sizes) &&
            GenerateStripPatternAlongX(types, type_count, duals, stocks[s], s, sizes, pattern))
            return s;
        if (StripsAlongYAllowed(stocks[s], sizes) &&
            GenerateStripPatternAlongY(types, type_count, duals, stocks[s], s, sizes, pattern))
            return s;
    }
    // The last failed attempt may have left a pattern that does not pay, layout included.
    pattern.Clear();
    return -1;
}
