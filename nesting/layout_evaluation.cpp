/*
 * Turns an order of candidate parts into placements on one sheet. An evaluation frame first
 * empties the solution and brings the occupancy raster back to the bare sheet; then each part in
 * turn is scanned for a spot, recorded as a piece and stamped into the raster, so that later scans
 * see it. A record of stamped rows, kept by the caller between evaluations, lets the next one on
 * the same sheet restore only what was touched. Identical circles on a rectangle without holes
 * bypass the raster: two row patterns are computed directly and the better one is kept.
 */
#include "nesting/layout_evaluation.h"

#include "nesting/evaluation_frame.h"

#include "geometry/tolerance.h"
#include "nesting/part_order.h"
#include "nesting/placement_scans.h"

#include <cmath>
#include <vector>

namespace
{

// The raster is filled differently in each evaluation, so bounds left from an earlier one must not
// carry over.
void reset_hints(TNestGridList& list)
{
    for (int32_t g = 0; g < list.count; ++g)
    {
        list.grids[g].LowerBoundX = 0;
        list.grids[g].LowerBoundY = -1;
    }
}

// Direction code of extend_by_placed_item that takes an item's size as it
// lies: the layouts are measured in the engine's frame, where every size is.
const int32_t k_sides_as_given = 0;

// Whole raster rows of the rounded cutter distance.
int32_t cutter_cells(const TNestingParameters& parameters)
{
    // Rounded to the nearest row: a distance of 5.2 on rows of 2.0 gives 2.6, hence 3 rows.
    return static_cast<int32_t>(std::lround(parameters.RoundedCutterDistance() / parameters.resolution));
}

// occupancy := sheet: only the stamped rows when the record tracks this
// sheet, else a full copy that the record tracks from now on.
void restore_sheet(TRasterGrid& occupancy, const TRasterGrid& sheet, TStampedRows* stamped)
{
    // The record knows its sheet by address, backed by the row count. This holds only while the
    // sheet raster stays unchanged and each stamp since the last restore was entered in the
    // record, as Stamp does.
    if (stamped != nullptr && stamped->source == &sheet && occupancy.num_rows == sheet.num_rows)
    {
        for (const int32_t t : stamped->rows)
        {
            occupancy.rows[t] = sheet.rows[t];
            // The mark must go together with the list entry; left set, Stamp would take the row
            // for listed already and the next restore would miss it.
            stamped->marked[t] = 0;
        }
        stamped->rows.clear();
        return;
    }
    occupancy = sheet;
    if (stamped == nullptr)
        return;
    stamped->source = &sheet;
    stamped->marked.assign(occupancy.num_rows > 0 ? occupancy.num_rows : 0, 0);
    stamped->rows.clear();
}

// The pieces themselves stay in their array; with placed at 0 they no longer count and are
// overwritten from the front.
void clear_placements(TSheetSolution& solution)
{
    solution.placed = 0;
    solution.placed_area = 0.0;
    solution.extent.reset();
}

} // namespace

// Column is in x units and scale is units per length, so column 150 at scale 10 lies at x = 15.0;
// y arrives as a length already. The extent grows by the box of the offset outline in the chosen
// rotation, or by a zero size if the part has no such outline.
void RecordPlacement(const TNestPart& part, int32_t rotation_index, uint8_t mirrored, TNestPlacedPiece& piece,
                     int32_t column, const TNestingParameters& parameters, t_bounding_box& extent, double y,
                     double scale)
{
    piece.index = part.index;
    piece.UserDefinedData = part.UserDefinedData;
    piece.rotation_index = rotation_index;
    piece.mirrored = mirrored;
    piece.kind = part.type;
    piece.position.x = column / scale;
    piece.position.y = y;
    double size[2] = {0.0, 0.0};
    if (part.type == k_outline_circle && part.offset_circle != nullptr)
    {
        size[0] = part.offset_circle->box.L;
        size[1] = part.offset_circle->box.W;
    }
    else if (part.offset_polygons != nullptr && rotation_index >= 0 && rotation_index < part.num_rotations)
    {
        size[0] = part.offset_polygons[rotation_index].box.L;
        size[1] = part.offset_polygons[rotation_index].box.W;
    }
    // The prepared outlines are already turned to the starting corner: their
    // boxes lie in the engine's frame, like the position, so the sides are
    // taken as they are (direction 0), never exchanged a second time.
    extent.extend_by_placed_item(size, parameters.starting_corner, k_sides_as_given, piece.position.x, y,
                                 parameters.precision);
}

// Scans run on the plain or the offset outlines as the parameters ask. The frame keeps references,
// so all the objects passed in must outlive it.
TEvaluationFrame::TEvaluationFrame(TSheetSolution& solution_, const TNestPartList& parts_,
                                   const int32_t* part_order, const TNestStock& stock,
                                   const TNestingParameters& parameters_, TNestGridSet& plain,
                                   TNestGridSet& offset_, TNestGridList& sheet_grids, TRasterGrid& occupancy_,
                                   double resolution_, double scale_, TStampedRows* stamped_)
    : solution(solution_), parts(parts_), parameters(parameters_),
      scanned(parameters_.ScansPlainOutlines() ? plain : offset_), offset(offset_), occupancy(occupancy_),
      height(0.0), resolution(resolution_), scale(scale_),
      cells(parameters_.cutter_type == 1 ? cutter_cells(parameters_) : 0), group_of(parts_.count, -1),
      stamped(stamped_)
{
    // With neither outline the height stays 0, and RowOnSheet then refuses every row from 0 up.
    if (stock.type == k_outline_circle && stock.initial_circle != nullptr)
        height = 2.0 * stock.initial_circle->radius;
    else if (stock.normalised_polygon != nullptr)
        height = stock.normalised_polygon->box.W;

    clear_placements(solution);
    // Without a raster for this stock the occupancy stays as passed in. The record then drops its
    // source, so Stamp logs nothing and the next restore makes a full copy.
    if (stock.index_grid >= 0 && stock.index_grid < sheet_grids.count)
        restore_sheet(occupancy, sheet_grids.grids[stock.index_grid], stamped);
    else if (stamped != nullptr)
        stamped->source = nullptr;
    reset_hints(scanned.variants);
    reset_hints(scanned.pairs);
    // Group numbers run parallel to part_order, not to the parts, and are turned round here: order
    // 2, 0, 1 with groups 5, 5, 7 gives parts 0, 1, 2 the groups 5, 7, 5.
    for (int32_t k = 0; part_order != nullptr && parts.group_numbers != nullptr && k < parts.count; ++k)
        group_of[part_order[k]] = parts.group_numbers[k];
}

bool TEvaluationFrame::SameGroup(int32_t a, int32_t b) const
{
    // A negative number means no group, so two ungrouped parts are not taken as belonging
    // together.
    return group_of[a] >= 0 && group_of[a] == group_of[b];
}

bool TEvaluationFrame::RowOnSheet(int32_t row) const
{
    // Plainly below the sheet height, without the precision: the scan only
    // offers rows of the sheet raster, and a row exactly at the height is off it.
    return row * resolution < height;
}

// Writes to the first free slot and then advances placed, so the solution needs room for one more
// piece at each call.
void TEvaluationFrame::Record(const TNestPart& part, const TNestOrientation& orientation, int32_t column,
                              int32_t row)
{
    RecordPlacement(part, orientation.relative_rotation_index, orientation.mirrored,
                    solution.pieces[solution.placed], column, parameters, solution.extent, row * resolution,
                    scale);
    ++solution.placed;
    solution.placed_area += part.area;
}

void TEvaluationFrame::Stamp(const TNestGridList& grids, int32_t grid_index, int32_t column, int32_t row)
{
    // The stamp is moved back by the cutter distance along both axes, the columns cut to whole
    // units: 3 cells at resolution 0.5 and scale 10 shift it by 3 rows and 15 columns.
    if (parameters.cutter_type == 1)
    {
        row -= cells;
        column -= static_cast<int32_t>(std::trunc(resolution * cells * scale));
    }
    if (grid_index < 0 || grid_index >= grids.count)
        return;
    const TRasterGrid& grid = grids.grids[grid_index];
    TRasterGrid::StampAt(occupancy, grid, column, row);
    if (stamped == nullptr || stamped->source == nullptr)
        return;
    // The shift above can make row negative, so the range is clipped to the raster: a grid of 10
    // rows stamped at row -3 lists rows 0 to 6.
    for (int32_t t = row > 0 ? row : 0; t < row + grid.num_rows && t < occupancy.num_rows; t++)
    {
        // A row is listed once, however many parts are stamped across it.
        if (stamped->marked[t])
            continue;
        stamped->marked[t] = 1;
        stamped->rows.push_back(t);
    }
}

// Without a record, the sheet raster is copied in full for each evaluation.
void EvaluateSolution(TSheetSolution& solution, const TNestPartList& parts, const int32_t* part_order,
                      const TNestStock& stock, const int32_t* candidates, int32_t count,
                      const TNestingParameters& parameters, TNestGridSet& plain, TNestGridSet& offset,
                      TNestGridList& sheet_grids, TRasterGrid& occupancy, double resolution, double scale)
{
    EvaluateSolutionTracked(solution, parts, part_order, stock, candidates, count, parameters, plain, offset,
                            sheet_grids, occupancy, resolution, scale, nullptr);
}

void EvaluateSolutionTracked(TSheetSolution& solution, const TNestPartList& parts, const int32_t* part_order,
                             const TNestStock& stock, const int32_t* candidates, int32_t count,
                             const TNestingParameters& parameters, TNestGridSet& plain, TNestGridSet& offset,
                             TNestGridList& sheet_grids, TRasterGrid& occupancy, double resolution,
                             double scale, TStampedRows* stamped)
{
    // Must come before the loop: building the frame sets solution.placed to 0, which the loop
    // condition reads, and restores the raster.
    TEvaluationFrame frame(solution, parts, part_order, stock, parameters, plain, offset, sheet_grids,
                           occupancy, resolution, scale, stamped);
    std::vector<uint8_t> done(count > 0 ? count : 0, 0);
    // Parts left over from the first pass get a second try, with the pass number handed to the
    // scan. Parts already placed are not moved.
    for (int32_t pass = 0; pass < 2 && solution.placed < count; ++pass)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (done[i])
                continue;
            // Two steps of indexing: order gives a position, and that position selects both the
            // candidate and its gene, while done follows the place in the order.
            const int32_t position = solution.order[i];
            const int32_t part_index = candidates[position];
            const TNestPart& part = parts.parts[part_index];
            // If the part just before in the order is of the same group and still unplaced, this
            // one is not scanned either. It stays undone itself, so one failure passes over the
            // rest of that group's unbroken run in this pass.
            if (i > 0 && !done[i - 1] && frame.SameGroup(part_index, candidates[solution.order[i - 1]]))
                continue;
            if (part.index_grid == nullptr || part.num_positions_1x < 1)
                continue;
            const int32_t first = part.index_grid[0].grid_index;
            int32_t column = 0;
            int32_t row = 0;
            int32_t j = 0;
            bool found = false;
            if (solution.scan_mode == 0)
                found = ScanLowestBottom(occupancy, part.type, part.num_positions_1x, first,
                                         frame.scanned.variants, solution.genes[position], pass, parameters,
                                         column, row, j, resolution, frame.height);
            else if (solution.scan_mode == 1)
                found = ScanLowestTop(occupancy, part.type, part.num_positions_1x, first,
                                      frame.scanned.variants, solution.genes[position], pass, parameters,
                                      column, row, j, resolution, frame.height);
            else
                continue;
            if (!found || !frame.RowOnSheet(row))
                continue;
            const TNestOrientation& orientation = part.index_grid[j];
            frame.Record(part, orientation, column, row);
            // Stamped from the offset set even when the scan ran on plain outlines.
            frame.Stamp(offset.variants, orientation.grid_index, column, row);
            done[i] = 1;
        }
    }
}

// Lays the candidates row by row from the origin until they run out or the sheet is full, so fewer
// than count may be placed. Size, area and kind are read from the first candidate for all of them,
// which therefore must be identical circles.
void FillPattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                 const int32_t* candidates, int32_t count, bool staggered,
                 const TNestingParameters& parameters)
{
    clear_placements(solution);
    if (count < 1 || stock.initial_polygon == nullptr)
        return;
    const TNestPart& first = parts.parts[candidates[0]];
    if (first.initial_circle == nullptr)
        return;
    const double tol = parameters.precision;
    const double r = first.initial_circle->radius;
    const double d = parameters.cutter_diameter;
    double length = stock.initial_polygon->box.L;
    double height = stock.initial_polygon->box.W;
    if (parameters.starting_direction != 0)
    {
        length = stock.initial_polygon->box.W;
        height = stock.initial_polygon->box.L;
    }
    double pitch = 0.0; // distance of neighbouring centres in a row
    double row_step = 0.0;
    double shift = 0.0;
    if (parameters.cutter_type == 0)
    {
        // With r = 10 and d = 2, s is 12, the pitch 24 and the staggered row step 20.78 (s times
        // the root of 3). Shifted by 12, a circle is again 24 from its neighbours in the next row.
        const double s = r + d;
        pitch = 2.0 * s;
        row_step = staggered ? s + s * 0.7320508075688772 : 2.0 * s;
        shift = s;
    }
    else if (parameters.cutter_type == 1)
    {
        // Here the cutter width counts once between two circles: r = 10 and d = 2 give a pitch of
        // 22, a staggered row step of 19.05 and a shift of 11.
        pitch = 2.0 * r + d;
        row_step = staggered ? (2.0 * r + d) * 1.7320508075688772 * 0.5 : 2.0 * r + d;
        // Rows sqrt(3)/2 pitches apart keep a whole pitch between the centres
        // of neighbouring rows only when every second row is shifted by half
        // a pitch; a shift of r alone brings them closer than the cutter.
        shift = 0.5 * pitch;
    }
    else
    {
        return;
    }
    const double size[2] = {first.initial_circle->box.L, first.initial_circle->box.W};
    double x = 0.0;
    double y = 0.0;
    int32_t alternate = 0;
    int32_t k = 0;
    // Rows repeat every second one (staggered rows start at 0 and at the
    // shift), so two rows in a row that take no circle mean that none will:
    // on a sheet too narrow for one circle the rows would otherwise be walked
    // up the whole height, for ever on a sheet of 1e259.
    int32_t empty_rows = 0;
    int32_t placed_in_row = 0;
    while (k < count)
    {
        // A circle needs a whole pitch of room both ways. At pitch 24 on a length of 100, a row
        // from 0 takes four circles (72 + 24 = 96) and a row shifted by 12 takes three.
        if (compare_with_tolerance(x + pitch, length, tol) <= 0 &&
            compare_with_tolerance(y + pitch, height, tol) <= 0)
        {
            const TNestPart& part = parts.parts[candidates[k]];
            TNestPlacedPiece& piece = solution.pieces[solution.placed];
            piece.position.x = x;
            piece.position.y = y;
            piece.index = part.index;
            piece.UserDefinedData = part.UserDefinedData;
            piece.rotation_index = 0;
            piece.mirrored = 0;
            piece.kind = first.type;
            solution.extent.extend_by_placed_item(size, parameters.starting_corner, k_sides_as_given, x, y,
                                                  tol);
            ++solution.placed;
            solution.placed_area += first.area;
            x += pitch;
            ++k;
            ++placed_in_row;
            continue;
        }
        // A single empty row proves nothing: at pitch 24 on a length of 30, the row shifted by 12
        // is empty while the next one, from 0, holds a circle.
        empty_rows = placed_in_row == 0 ? empty_rows + 1 : 0;
        if (empty_rows == 2)
            break;
        placed_in_row = 0;
        y += row_step;
        if (compare_with_tolerance(y + pitch, height, tol) > 0)
            break;
        x = alternate == 0 && staggered ? shift : 0.0;
        alternate = 1 - alternate;
    }
}

// False means that the pattern does not apply and leaves the solution empty. True means only that
// it was tried, not that every candidate found a place.
bool FillCirclePattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                       const int32_t* candidates, int32_t count, const TNestingParameters& parameters)
{
    clear_placements(solution);
    const double tol = parameters.precision;
    if (count < 1 || !AllPartsIdentical(parts, candidates, count, parameters.rotation_center, tol))
        return false;
    // FillPattern looks at nothing but the sides of the stock's box, so other shapes and stocks
    // with holes must be turned away here.
    if (stock.initial_polygon == nullptr || !stock.initial_polygon->is_axis_aligned_rectangle(tol) ||
        stock.num_holes > 0)
        return false;
    if (parts.parts[candidates[0]].initial_circle == nullptr)
        return false;
    FillPattern(solution, parts, stock, candidates, count, true, parameters);
    TSheetSolution square;
    square.Allocate(parts.parts, candidates, count);
    FillPattern(square, parts, stock, candidates, count, false, parameters);
    // Staggering does not always win: at pitch 24 on a 48 by 48 sheet, square rows take 2 + 2
    // circles and staggered ones 2 + 1.
    if (IsBetterSolution(square, solution, parameters))
        solution.CopyFrom(square);
    return true;
}
