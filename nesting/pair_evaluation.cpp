// The layout evaluation that places copies of a part two at a time.
#include "nesting/evaluation_frame.h"
#include "nesting/layout_evaluation.h"
#include "nesting/placement_scans.h"

#include <vector>

namespace
{

// Scan of all variants first .. first + variant_count - 1 of grids with the
// layout's scan mode; false for a scan mode other than 0 or 1.
bool scan_all(const TEvaluationFrame& frame, const TNestPart& part, int32_t variant_count, int32_t first,
              TNestGridList& grids, int32_t& column, int32_t& row, int32_t& variant)
{
    // Both scans write column, row and variant through the references, so a caller may use them
    // only after a true result.
    if (frame.solution.scan_mode == 0)
        return ScanLowestBottomAll(frame.occupancy, part.type, variant_count, first, grids, frame.parameters,
                                   column, row, variant, frame.resolution, frame.height);
    if (frame.solution.scan_mode == 1)
        return ScanLowestTopAll(frame.occupancy, part.type, variant_count, first, grids, frame.parameters,
                                column, row, variant, frame.resolution, frame.height);
    return false;
}

// Places part and its copy `second` as one pair; false when the part has no
// pair grid or the pair finds no place on the sheet.
bool place_pair(TEvaluationFrame& frame, const TNestPart& part, const TNestPart& second)
{
    if (part.pair_table == nullptr || part.num_positions_2x < 1)
        return false;
    // Only the first entry of the pair table is tried; further entries play no part here.
    const TNestPairOrientation& pair = part.pair_table[0];
    if (pair.grid_index < 0 || pair.grid_index >= frame.scanned.pairs.count)
        return false;
    int32_t column = 0;
    int32_t row = 0;
    int32_t variant = 0;
    // With a variant count of 1 there is just the one pair grid to scan, so the variant that comes
    // back is not used.
    if (!scan_all(frame, part, 1, pair.grid_index, frame.scanned.pairs, column, row, variant))
        return false;
    // Both pieces are tested before either is recorded, so a refusal leaves the layout as it was
    // and the caller can still place the part alone. With row 40 and offset_y 12, rows 40 and 52
    // must both pass.
    if (!frame.RowOnSheet(row) || !frame.RowOnSheet(row + pair.offset_y))
        return false;
    TNestOrientation first_orientation;
    first_orientation.relative_rotation_index = pair.relative_rotation_index1;
    first_orientation.mirrored = pair.mirrored1;
    TNestOrientation second_orientation;
    second_orientation.relative_rotation_index = pair.relative_rotation_index2;
    second_orientation.mirrored = pair.mirrored2;
    frame.Record(part, first_orientation, column, row);
    frame.Record(second, second_orientation, column + pair.offset_x, row + pair.offset_y);
    // One stamp of the pair's grid serves both records. The scan read the scanned set and the
    // stamp takes the offset set, so grid_index must mean the same pair in both.
    frame.Stamp(frame.offset.pairs, pair.grid_index, column, row);
    return true;
}

// Places part alone in its best orientation; false when it finds no place.
bool place_single(TEvaluationFrame& frame, const TNestPart& part)
{
    if (part.index_grid == nullptr || part.num_positions_1x < 1)
        return false;
    int32_t column = 0;
    int32_t row = 0;
    int32_t j = 0;
    // The scan starts at the first orientation's grid, and j then indexes index_grid directly, so
    // it counts from that grid. This needs the part's orientations to have consecutive grid
    // indices in the order of index_grid.
    if (!scan_all(frame, part, part.num_positions_1x, part.index_grid[0].grid_index, frame.scanned.variants,
                  column, row, j))
        return false;
    if (!frame.RowOnSheet(row))
        return false;
    const TNestOrientation& orientation = part.index_grid[j];
    frame.Record(part, orientation, column, row);
    frame.Stamp(frame.offset.variants, orientation.grid_index, column, row);
    return true;
}

} // namespace

// Goes through the candidates in solution.order, trying each with its successor as a pair first
// and alone second. The order holds positions in candidates, not part indices: order[0] = 2 with
// candidates[2] = 7 places parts.parts[7].
void EvaluateSolutionWithPairs(TSheetSolution& solution, const TNestPartList& parts,
                               const int32_t* part_order, const TNestStock& stock, const int32_t* candidates,
                               int32_t count, const TNestingParameters& parameters, TNestGridSet& plain,
                               TNestGridSet& offset, TNestGridList& sheet_grids, TRasterGrid& occupancy,
                               double resolution, double scale)
{
    TEvaluationFrame frame(solution, parts, part_order, stock, parameters, plain, offset, sheet_grids,
                           occupancy, resolution, scale);
    // Indexed by place in the order, like i, and not by part index.
    std::vector<uint8_t> done(count > 0 ? count : 0, 0);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t part_index = candidates[solution.order[i]];
        const TNestPart& part = parts.parts[part_index];
        // Once a part finds no place, the rest of its run is passed over without a scan. The
        // skipped entry keeps done at 0, which carries the skip on: in A A A B with the first A
        // failing, both other A are skipped and B is tried.
        if (i > 0 && !done[i - 1] && frame.SameGroup(part_index, candidates[solution.order[i - 1]]))
            continue;
        if (i + 1 < count)
        {
            const int32_t next_index = candidates[solution.order[i + 1]];
            if (frame.SameGroup(part_index, next_index) && place_pair(frame, part, parts.parts[next_index]))
            {
                done[i] = 1;
                done[i + 1] = 1;
                // Together with the loop's own step this passes the partner: a pair at 0 and 1
                // continues at 2.
                ++i;
                continue;
            }
        }
        // Reached also when the pair found no place; the successor then gets its own turn and may
        // pair with the one after it.
        done[i] = place_single(frame, part) ? 1 : 0;
    }
}
