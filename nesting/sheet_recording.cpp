#include "nesting/sheet_recording.h"

namespace
{

// Where the normalised frame of the stock starts in the oriented frame. A
// circle stock is normalised after shrinking by its trim margin, so its
// usable circle starts TrimMargin inside the oriented circle's box; taking the
// untrimmed box min would shift every piece by -TrimMargin and let pieces
// stick out of the stock.
t_point SheetOrigin(const TNestStock& stock)
{
    if (stock.type == k_outline_circle && stock.oriented_circle)
        return t_point(stock.oriented_circle->box.min.x + stock.TrimMargin,
                       stock.oriented_circle->box.min.y + stock.TrimMargin);
    if (stock.oriented_polygon)
        return stock.oriented_polygon->box.min;
    return t_point(0.0, 0.0);
}

// Drops a piece's outlines and holes; its placement fields stay.
void DiscardOutlines(TNestPlacedPiece& piece)
{
    delete piece.polygon;
    delete piece.circle;
    delete[] piece.holes;
    piece.polygon = nullptr;
    piece.circle = nullptr;
    piece.holes = nullptr;
    piece.num_holes = 0;
}

void MirrorShape(t_shape& shape, uint8_t frame_turned)
{
    if (frame_turned)
        shape.mirror_y();
    else
        shape.mirror_x();
}

// The piece's holes: the part's oriented holes turned like the outline.
void PlaceHoles(TNestPlacedPiece& piece, const TNestPart& part, const t_point& centre, double hole_angle,
                uint8_t frame_turned, double dx, double dy)
{
    delete[] piece.holes;
    piece.holes = part.num_holes > 0 ? new t_item_shape[part.num_holes] : nullptr;
    piece.num_holes = part.num_holes > 0 ? part.num_holes : 0;
    for (int32_t h = 0; h < piece.num_holes && part.oriented_holes; h++)
    {
        const t_item_shape& source = part.oriented_holes[h];
        t_item_shape& hole = piece.holes[h];
        hole.UserDefinedData = source.UserDefinedData;
        hole.shape.clear();
        if (source.shape.polygon)
            hole.shape.polygon = new t_polygon(*source.shape.polygon);
        else if (source.shape.circle)
            hole.shape.circle = new t_circle(*source.shape.circle);
        hole.shape.rotate(centre, hole_angle);
        if (piece.mirrored)
            MirrorShape(hole.shape, frame_turned);
        hole.shape.translate(dx, dy);
        hole.shape.update_bounding_box();
    }
}

// The top line of the raster the piece was laid with, above the raster's
// origin; -1 when the grid is not at hand.
double ScannedGridTop(const TNestPart& part, const TNestPlacedPiece& piece, const TNestGridList* scanned)
{
    if (!scanned || !part.index_grid)
        return -1.0;
    for (int32_t j = 0; j < part.num_positions_1x && j < part.num_index_grid; j++)
    {
        const TNestOrientation& orientation = part.index_grid[j];
        if (orientation.relative_rotation_index != piece.rotation_index ||
            orientation.mirrored != piece.mirrored)
            continue;
        if (orientation.grid_index < 0 || orientation.grid_index >= scanned->count)
            return -1.0;
        const TRasterGrid& grid = scanned->grids[orientation.grid_index];
        return grid.num_rows * grid.step;
    }
    return -1.0;
}

// How far to raise a piece laid mirrored in a turned frame from where the
// unmirrored convention puts it (margin above the raster's origin, height
// high). Its raster is the unmirrored one with the bands reversed
// (TRasterGrid::MirrorY): the outline ends margin below the raster's top
// line, which lies higher whenever the height is no whole number of bands.
double FlippedRise(const TNestPart& part, const TNestPlacedPiece& piece, const TNestGridList* scanned,
                   double margin, double height)
{
    const double top = ScannedGridTop(part, piece, scanned);
    return top < 0.0 ? 0.0 : top - height - 2.0 * margin;
}

} // namespace

void BuildSheetResult(const TSheetSolution& solution, TNestResultSet& results, const TNestPart* parts,
                      const TNestStock* stocks, TNestSheetResult& sheet, int32_t stock_index,
                      const TNestingParameters& parameters, uint8_t frame_mirrored, uint8_t frame_turned,
                      const TNestGridList* scanned)
{
    if (solution.placed == 0)
    {
        sheet.placed_area = solution.placed_area;
        sheet.count = 0;
        return;
    }
    const t_point origin = SheetOrigin(stocks[stock_index]);
    for (int32_t k = 0; k < solution.placed; k++)
    {
        const TNestPlacedPiece& source = solution.pieces[k];
        const TNestPart& part = parts[source.index];
        TNestPlacedPiece& piece = sheet.pieces[k];
        piece = source;
        results.part_sheet[source.index] = stock_index;
        DiscardOutlines(piece);
        piece.UserDefinedData = part.UserDefinedData;

        double dx = origin.x + source.position.x;
        double dy = origin.y + source.position.y;
        const double raster_y = dy;
        if (parameters.cutter_type != 0)
        {
            dx -= parameters.cutter_diameter;
            dy -= parameters.cutter_diameter;
        }
        const double angle = part.absolute_angles[source.rotation_index];
        if (part.type == k_outline_circle)
        {
            // Circle parts: the preparation turns their holes by the angle
            // itself in every frame, so the holes here are turned the same way.
            const t_point centre = part.initial_circle->centre;
            t_circle* circle = new t_circle(*part.oriented_circle);
            circle->rotate(centre, angle);
            circle->update_bounding_box();
            dx -= circle->box.min.x + part.offset_circle->inflated_min_x;
            dy -= circle->box.min.y + part.offset_circle->inflated_min_y;
            if (piece.mirrored && frame_turned)
                dy += FlippedRise(part, source, scanned, circle->box.min.y + dy - raster_y,
                                  circle->box.max.y - circle->box.min.y);
            circle->translate(dx, dy);
            piece.circle = circle;
            piece.offset_x = dx;
            piece.offset_y = dy;
            PlaceHoles(piece, part, centre, angle, frame_turned, dx, dy);
            continue;
        }
        const t_point centre(part.rot_center_x, part.rot_center_y);
        const double turned = frame_mirrored ? -angle : angle;
        t_polygon* polygon = new t_polygon(*part.oriented_polygon);
        polygon->rotate(centre, turned);
        if (piece.mirrored)
        {
            if (frame_turned)
                polygon->mirror_y();
            else
                polygon->mirror_x();
        }
        polygon->update_bounding_box();
        const TNestPolygon& offset = part.offset_polygons[source.rotation_index];
        dx -= polygon->box.min.x + offset.inflated_min_x;
        dy -= polygon->box.min.y + offset.inflated_min_y;
        if (piece.mirrored && frame_turned)
            dy += FlippedRise(part, source, scanned, polygon->box.min.y + dy - raster_y, polygon->box.W);
        polygon->translate(dx, dy);
        piece.polygon = polygon;
        piece.offset_x = dx;
        piece.offset_y = dy;
        PlaceHoles(piece, part, centre, turned, frame_turned, dx, dy);
    }
    sheet.placed_area = solution.placed_area;
    sheet.count = solution.placed;
}

int32_t RepeatSheetOnIdenticalStocks(const TNestSheetResult& sheet, const TNestPart* parts,
                                     int32_t part_count, int32_t unplaced, TNestResultSet& results, int32_t n,
                                     int32_t first, const TNestingParameters& parameters,
                                     const int32_t* stock_order)
{
    TEqualPartFinder finder;
    return RepeatSheetOnIdenticalStocks(sheet, parts, part_count, unplaced, results, n, first, parameters,
                                        stock_order, finder);
}

int32_t RepeatSheetOnIdenticalStocks(const TNestSheetResult& sheet, const TNestPart* parts,
                                     int32_t part_count, int32_t unplaced, TNestResultSet& results, int32_t n,
                                     int32_t first, const TNestingParameters& parameters,
                                     const int32_t* stock_order, TEqualPartFinder& finder)
{
    if (n <= 1)
        return 1;
    const double tol = parameters.precision;
    if (!finder.Built())
        finder.Build(parts, part_count, parameters.rotation_center);
    // Since the last repetition parts may have been placed and a copy's parts
    // given back.
    finder.StartRound();
    int32_t covered = 1;
    for (int32_t j = 1; j < n; j++)
    {
        const int32_t stock = stock_order[first + j];
        TNestSheetResult* copy = new TNestSheetResult();
        *copy = sheet;
        bool complete = true;
        for (int32_t k = 0; k < copy->count && complete; k++)
        {
            TNestPlacedPiece& piece = copy->pieces[k];
            const int32_t found =
                finder.FirstUnplacedEqual(sheet.pieces[k].index, results.part_sheet, unplaced, tol);
            if (found < 0)
            {
                complete = false;
                break;
            }
            const TNestPart& part = parts[found];
            piece.index = part.index;
            piece.UserDefinedData = part.UserDefinedData;
            for (int32_t h = 0; h < piece.num_holes && h < part.num_holes && part.holes; h++)
                piece.holes[h].UserDefinedData = part.holes[h].UserDefinedData;
            results.part_sheet[found] = stock;
        }
        if (!complete)
        {
            for (int32_t q = 0; q < part_count; q++)
            {
                if (results.part_sheet[q] == stock)
                    results.part_sheet[q] = unplaced;
            }
            delete copy;
            break;
        }
        copy->stock_index = stock;
        results.stock_sheet[stock] = results.sheets.count;
        results.total_placed_area += copy->placed_area;
        results.placed_count += copy->count;
        results.AppendSheet(copy);
        covered++;
    }
    return covered;
}
