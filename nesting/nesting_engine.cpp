// The nesting run: preparation, the run itself and the release of its data.
#include "nesting/nesting_engine.h"

#include "geometry/hole_nesting.h"
#include "nesting/grid_tables.h"
#include "nesting/input_limits.h"
#include "nesting/outline_screening.h"
#include "nesting/part_order.h"
#include "nesting/part_preparation.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

// The preparation's first walks go over every part and stock at once, some
// tenths of a second for a hundred thousand of them: they report after this
// many records, so that a stop asked through the progress function (batch
// mode's stop file) reaches them, and look at the stop byte with every one.
constexpr int32_t k_records_per_report = 4096;

// x units across the longest stock: the run's scale maps its length to this
// (or the longest part's extent to it, see ScaleForParts).
constexpr double k_units_across_longest_stock = 1e8;

// Largest extent, in x units, that a part may take: twice it still fits an
// int32 with room for a sheet of 1e8 units beside it.
constexpr double k_max_part_extent_units = 1e9;

double ElapsedSeconds(clock_t since)
{
    return static_cast<double>(clock() - since) / 1000000.0;
}

// Largest box width or height over the prepared (offset) outlines of a part:
// the most x units any of its rasters may span.
double LargestOffsetExtent(const TNestPart& part)
{
    double extent = 0.0;
    if (part.type == k_outline_circle && part.offset_circle)
    {
        extent = part.offset_circle->box.L > part.offset_circle->box.W ? part.offset_circle->box.L
                                                                       : part.offset_circle->box.W;
        return extent;
    }
    if (!part.offset_polygons)
        return extent;
    for (int32_t r = 0; r < part.num_rotations && r < part.num_rotation_slots; r++)
    {
        const t_bounding_box& box = part.offset_polygons[r].box;
        if (box.L > extent)
            extent = box.L;
        if (box.W > extent)
            extent = box.W;
    }
    return extent;
}

// Largest box height over the prepared (offset) outlines of a part: the rows
// its tallest raster takes, whose length runs along the rows in x units. The
// outlines without offset (cutter type 1) are no taller.
double TallestOffsetHeight(const TNestPart& part)
{
    if (part.type == k_outline_circle)
        return part.offset_circle ? part.offset_circle->box.W : 0.0;
    double height = 0.0;
    for (int32_t r = 0; part.offset_polygons && r < part.num_rotations && r < part.num_rotation_slots; r++)
        if (part.offset_polygons[r].box.W > height)
            height = part.offset_polygons[r].box.W;
    return height;
}

// Whether a part's outline and holes can be prepared and rasterised (see
// outline_screening.h); a kind other than polygon or circle, or a part whose
// outline was never given, cannot. A part some of whose holes lie inside
// others keeps how they lie (TNestPart::hole_parents) and its area counts
// the islands as material.
bool IsNestablePart(TNestPart& part, double tol)
{
    if (part.type == k_outline_polygon)
    {
        if (!part.initial_polygon || !part.oriented_polygon || !IsNestablePolygon(*part.initial_polygon, tol))
            return false;
    }
    else if (part.type == k_outline_circle)
    {
        if (!part.initial_circle || !part.oriented_circle || !IsNestableCircle(*part.initial_circle, tol))
            return false;
    }
    else
    {
        return false;
    }
    for (int32_t h = 0; part.holes && h < part.num_holes; h++)
        if (!IsNestableHole(part.holes[h], tol))
            return false;
    if (part.holes && part.num_holes > 1)
    {
        std::vector<int32_t> parents(static_cast<size_t>(part.num_holes));
        if (find_hole_parents(part.holes, part.num_holes, tol, parents.data()))
            part.TakeHoleParents(parents.data());
    }
    if (!HolesLieInsideApart(part.type == k_outline_polygon ? part.initial_polygon : nullptr,
                             part.type == k_outline_circle ? part.initial_circle : nullptr, part.holes,
                             part.num_holes, part.hole_parents, tol))
        return false;
    // Holes let through by a coarse precision may still take all the part's
    // material (a round hole wider than its round part by less than the
    // precision): such a part has nothing to cut, and its area, taken as a
    // size from here on, would turn positive.
    return part.area > 0.0;
}

// The same for a stock; a refused stock keeps no outline, so its raster stays
// empty and no part is ever placed on it.
bool IsNestableStock(const TNestStock& stock, double tol)
{
    if (!std::isfinite(stock.TrimMargin))
        return false;
    if (stock.type == k_outline_polygon)
    {
        if (!stock.initial_polygon || !IsNestablePolygon(*stock.initial_polygon, tol))
            return false;
    }
    else if (stock.type == k_outline_circle)
    {
        if (!stock.initial_circle || !IsNestableCircle(*stock.initial_circle, tol))
            return false;
    }
    else
    {
        return false;
    }
    for (int32_t h = 0; stock.holes && h < stock.num_holes; h++)
        if (!IsNestableHole(stock.holes[h], tol))
            return false;
    return true;
}

} // namespace

TNestingEngine::TNestingEngine()
{
    offset_grids.Init();
    plain_grids.Init();
    stock_grids.Init();
    InitScalars();
}

TNestingEngine::~TNestingEngine()
{
    defer_release = 0;
    ReleaseWork();
    ReleaseOrders();
    offset_grids.Destroy();
    plain_grids.Destroy();
}

void TNestingEngine::InitScalars()
{
    stock_order = nullptr;
    part_order = nullptr;
    refused_parts = nullptr;
    scale = 1.0;
    preparation_seconds = 0.0;
    frame_mirrored = 0;
    frame_turned = 0;
    stop_byte = 1;
    preparation_byte = 1;
    defer_release = 0;
}

void TNestingEngine::RunNesting(TNestProgressFunction progress, TNestProgressFunction finish,
                                const TNestCallback& progress_slot, const TNestCallback& finish_slot,
                                const TNestCallback& preparation_time_slot)
{
    // The engine raises nothing itself, but an allocation may fail and the
    // caller's callbacks may throw: the exception leaves the run, and the
    // component must not stay busy, which would drop every later setter.
    try
    {
        RunNestingSteps(progress, finish, progress_slot, finish_slot, preparation_time_slot);
    }
    catch (...)
    {
        AbandonRun();
        throw;
    }
}

void TNestingEngine::RunNestingSteps(TNestProgressFunction progress, TNestProgressFunction finish,
                                     const TNestCallback& progress_slot, const TNestCallback& finish_slot,
                                     const TNestCallback& preparation_time_slot)
{
    preparation_seconds = 0.0;
    stop_byte = 0;
    preparation_byte = 0;
    srand(static_cast<unsigned>(parameters.random_seed));

    const clock_t preparation_start = clock();
    PrepareNesting(progress);
    preparation_seconds = ElapsedSeconds(preparation_start);

    preparation_time_slot.Call(preparation_seconds);
    CallProgress(progress);

    if (stocks.count == 0 || parts.count == 0)
    {
        // Nothing to nest: the component is idle again (the run would otherwise
        // stay busy and ignore every later definition).
        ReleaseOrders();
        ReleaseWork();
        stop_byte = 1;
        preparation_byte = 1;
        return;
    }

    // The result tables are set up even when a stop skips the sheet loop, so
    // that the finish slot reads every part as unplaced.
    results.ResetForRun(parts.count, stocks.count);
    if (stop_byte == 0 && preparation_byte == 0)
    {
        const clock_t nesting_start = clock();
        NestSheets(part_order, stock_order, progress, progress_slot);
        MapLayoutToStartingCorner();
        RemoveInvalidPieces();
        MarkPartsNoSheetTakes();
        results.duration = ElapsedSeconds(nesting_start);
    }

    stop_byte = 1;
    preparation_byte = 1;
    ReleaseOrders();
    finish_slot.Call();
    CallProgress(finish);
    ReleaseWork();
}

void TNestingEngine::AbandonRun()
{
    ReleaseOrders();
    ReleaseWork();
    work_grid.Clear();
    stop_byte = 1;
    preparation_byte = 1;
}

void TNestingEngine::EndPreparationEarly()
{
    ReleaseOrders();
    ReleaseWork();
    preparation_byte = 1;
}

bool TNestingEngine::StoppedDuringPreparation()
{
    if (stop_byte == 0)
        return false;
    EndPreparationEarly();
    return true;
}

// A part whose rotation step exceeds 360 has no requested orientation; it gets
// the single angle 0 so that the search always has one to choose.
static void GiveOrientationWhenNone(TNestPart& part)
{
    if ((part.type != k_outline_polygon && part.type != k_outline_circle) || part.num_rotations >= 1)
        return;
    if (part.type == k_outline_circle && part.num_holes < 1)
        return;
    if (part.num_requested_angles < 1)
        part.AllocateRequestedAngles(1);
    part.requested_angles[0] = 0.0;
    part.num_rotations = 1;
}

bool TNestingEngine::WalkStopped(TNestProgressFunction progress, int32_t& walked)
{
    if (++walked % k_records_per_report == 0)
        CallProgress(progress);
    return StoppedDuringPreparation();
}

void TNestingEngine::PrepareNesting(TNestProgressFunction progress)
{
    const double tol = parameters.precision;
    int32_t walked = 0;
    for (int32_t i = 0; i < parts.count; i++)
    {
        if (WalkStopped(progress, walked))
            return;
        GiveOrientationWhenNone(parts.parts[i]);
        parts.parts[i].ComputeAreas(tol);
    }
    for (int32_t i = 0; i < stocks.count; i++)
    {
        if (WalkStopped(progress, walked))
            return;
        stocks.stocks[i].ComputeAreas(tol);
    }

    ReleaseOrders();
    if (stocks.count > 0)
        stock_order = new int32_t[stocks.count];
    if (parts.count > 0)
    {
        part_order = new int32_t[parts.count];
        refused_parts = new uint8_t[parts.count]();
    }
    if (stock_order)
        stocks.FillIdentityOrder(stock_order);
    if (part_order)
        OrderPartsBySize(parts, part_order, tol);
    if (stocks.count == 0 || parts.count == 0)
    {
        EndPreparationEarly();
        return;
    }

    if (StoppedDuringPreparation())
        return;
    NumberIdenticalPartGroups(parts, part_order, tol);
    if (StoppedDuringPreparation())
        return;
    results.num_stocks = stocks.count;
    results.num_parts = parts.count;
    stocks.BuildPriorityGroups(stock_order);
    stocks.AssignGroupIds(stock_order, tol);
    SetOrientationFlags();
    if (!RefuseUnusableParts(progress, walked) || !RefuseUnusableStocks(progress, walked))
        return;

    PreparePartShapes(progress);
    if (preparation_byte)
        return;
    CallProgress(progress);
    PrepareStockShapes(progress);
    if (preparation_byte)
        return;
    CallProgress(progress);
    if (StoppedDuringPreparation())
        return;
    RefuseOverlongStocks();

    const double largest_length = stocks.MaxLength();
    ResolveHoleFill(parts.parts, parts.count, stocks, tol);
    for (int32_t i = 0; i < parts.count; i++)
    {
        parts.parts[i].area = std::abs(parts.parts[i].area);
        parts.parts[i].area_without_holes = std::abs(parts.parts[i].area_without_holes);
    }
    for (int32_t i = 0; i < stocks.count; i++)
    {
        stocks.stocks[i].area = std::abs(stocks.stocks[i].area);
        stocks.stocks[i].area_without_holes = std::abs(stocks.stocks[i].area_without_holes);
    }
    if (!(largest_length > tol))
    {
        // Every stock has zero length: there is nothing to scale to, so
        // nothing is rasterised and every part stays unplaced.
        scale = 1.0;
        RefuseAllParts();
        return;
    }
    const double by_stock = k_units_across_longest_stock / largest_length;
    RefuseTallParts();
    scale = ScaleForParts(by_stock);

    int32_t distinct_stocks = 0;
    stocks.CountDistinct(stock_order, distinct_stocks, tol);
    stock_grids.Create(distinct_stocks);
    BuildStockGrids(stocks, stock_order, stock_grids, progress, &stop_byte, parameters.resolution, tol,
                    scale);
    CallProgress(progress);
    if (StoppedDuringPreparation())
        return;

    const int32_t ignore_centre = parameters.rotation_center;
    int32_t variants = 0;
    CountPartGridVariants(parts, part_order, ignore_centre, variants, tol);
    if (parameters.cutter_type == 1)
        plain_grids.variants.Create(variants);
    offset_grids.variants.Create(variants);
    BuildPlainPartGrids(parts, part_order, ignore_centre, parameters.starting_direction,
                        parameters.cutter_type, plain_grids.variants, progress, &stop_byte,
                        parameters.resolution, tol, scale);
    CallProgress(progress);
    if (StoppedDuringPreparation())
        return;
    BuildOffsetPartGrids(parts, part_order, ignore_centre, parameters.starting_direction,
                         offset_grids.variants, progress, &stop_byte, parameters.resolution, tol, scale);
    CallProgress(progress);
    if (StoppedDuringPreparation())
        return;

    // The pair passes are the longest part of the preparation of parts with
    // many orientations; they report as they go (see BuildPairGrids).
    offset_grids.pairs.Create(parts.pair_group_count);
    BuildPairGrids(parts, part_order, offset_grids.variants, offset_grids.pairs, parameters.resolution, scale,
                   progress, &stop_byte);
    CallProgress(progress);
    if (StoppedDuringPreparation())
        return;
    plain_grids.pairs.Create(parts.pair_group_count);
    BuildPairGrids(parts, part_order, offset_grids.variants, plain_grids.pairs, parameters.resolution, scale,
                   progress, &stop_byte);
    CallProgress(progress);
    StoppedDuringPreparation();
}

// Parts whose outline the preparation cannot take are left out of the run
// before any of it is prepared; they stay unplaced.
bool TNestingEngine::RefuseUnusableParts(TNestProgressFunction progress, int32_t& walked)
{
    for (int32_t i = 0; i < parts.count; i++)
    {
        if (WalkStopped(progress, walked))
            return false;
        if (IsNestablePart(parts.parts[i], parameters.precision))
            continue;
        refused_parts[i] = k_part_outline_refused;
        parts.parts[i].num_rotations = 0;
    }
    return true;
}

// A stock that cannot be used loses its outline and holes: it rasterises to
// an empty grid, takes no part and is skipped like a stock no part fits.
bool TNestingEngine::RefuseUnusableStocks(TNestProgressFunction progress, int32_t& walked)
{
    sheet_sizes.Clear();
    for (int32_t i = 0; i < stocks.count; i++)
    {
        if (WalkStopped(progress, walked))
            return false;
        if (IsNestableStock(stocks.stocks[i], parameters.precision))
            continue;
        NoteStockSize(i, k_sheet_outline_refused);
        RefuseStock(i);
    }
    return true;
}

// The raster's x unit is the longest stock's length over 1e8. A stock longer
// than 1e8 times the resolution would make that unit coarser than a raster
// row: a 1e12 long sheet gave units of 1e4, parts of 10 fitted into one unit
// and were laid on top of each other, and the final check, which allows an x
// unit of rounding, kept them. Such a stock is left out like one too high for
// the raster's rows (which rasterises to the empty grid), and the scale
// follows the longest stock kept.
void TNestingEngine::RefuseOverlongStocks()
{
    for (int32_t i = 0; i < stocks.count; i++)
    {
        const TNestStock& stock = stocks.stocks[i];
        if (!stock.normalised_polygon && !stock.normalised_circle)
            continue; // left out before, its size noted then
        const bool overlong = stock.NormalisedLength() / parameters.resolution > k_units_across_longest_stock;
        const bool too_tall = !WithinRasterRows(stock.NormalisedWidth(), parameters.resolution);
        NoteStockSize(i, overlong || too_tall ? k_sheet_beyond_raster : k_sheet_usable);
        if (overlong)
            RefuseStock(i);
    }
    sheet_sizes.Finish();
}

void TNestingEngine::RefuseStock(int32_t i)
{
    TNestStock& stock = stocks.stocks[i];
    const int64_t user_value = stock.UserDefinedData;
    const int32_t priority = stock.priority;
    stock.Clear();
    stock.UserDefinedData = user_value;
    stock.priority = priority;
    stock.index = i;
    stock.area = 0.0;
    stock.area_without_holes = 0.0;
}

// No stock has a length to scale to: every one was left out, or the usable
// ones are no longer than the precision. Each part is left out with why, by
// the sheets its box fits; one that would fit such a line only counts as
// larger than every sheet.
void TNestingEngine::RefuseAllParts()
{
    for (int32_t i = 0; i < parts.count; i++)
    {
        if (!refused_parts[i])
        {
            const uint8_t why = WhyLeftOut(parts.parts[i]);
            refused_parts[i] = why != 0 ? why : k_part_fits_no_sheet;
        }
        parts.parts[i].num_rotations = 0;
    }
}

// A part one of whose kept rotations is taller than the raster's row bound
// would need a grid of that many rows: it is left out of the run and stays
// unplaced, as larger than every sheet when it is, else as beyond the raster
// (a coarser resolution takes it). Its length runs along the rows and is
// held by the scale.
void TNestingEngine::RefuseTallParts()
{
    for (int32_t i = 0; i < parts.count; i++)
    {
        TNestPart& part = parts.parts[i];
        if (refused_parts[i] || WithinRasterRows(TallestOffsetHeight(part), parameters.resolution))
            continue;
        refused_parts[i] =
            WhyLeftOut(part) == k_part_fits_no_sheet ? k_part_fits_no_sheet : k_part_beyond_raster;
        part.num_rotations = 0;
    }
}

// The longest stock spans k_units_across_longest_stock x units. A part whose
// prepared outlines would then span k_max_part_extent_units or more (about
// ten times the longest stock) would overflow the raster's integer
// coordinates. Such a part that no usable sheet takes is left out with why;
// when one that a sheet might take remains (a long bracket on a strip
// entered width first, its length running across the strip), the longest of
// them spans k_units_across_longest_stock units instead, and every stock
// fewer.
// kept: every other run keeps the longest stock's scale, and its layouts;
// and a part the raster's rounding might take keeps the scale it gives,
// though it may prove a hair too large once laid.
double TNestingEngine::ScaleForParts(double by_stock)
{
    double longest_kept = 0.0;
    for (int32_t i = 0; i < parts.count; i++)
    {
        TNestPart& part = parts.parts[i];
        const double extent = LargestOffsetExtent(part);
        if (refused_parts[i] || extent * by_stock < k_max_part_extent_units)
            continue;
        if (RasterMightTake(part, by_stock))
        {
            longest_kept = extent > longest_kept ? extent : longest_kept;
            continue;
        }
        refused_parts[i] = WhyLeftOut(part);
        part.num_rotations = 0;
    }
    return longest_kept > 0.0 ? k_units_across_longest_stock / longest_kept : by_stock;
}

void TNestingEngine::PreparePartShapes(TNestProgressFunction progress)
{
    for (int32_t i = 0; i < parts.count; i++)
    {
        TNestPart& part = parts.parts[i];
        if (refused_parts[i])
        {
            // Nothing to prepare; an equal part after it is refused too.
        }
        else if (part.type == k_outline_circle)
        {
            part.PrepareCircleRotations(parameters, &stop_byte);
            part.AllocateOrientationTables();
        }
        else if (i > 0 && !refused_parts[i - 1] &&
                 part.Equals(parts.parts[i - 1], parameters.rotation_center, parameters.precision))
        {
            part.CopyPreparedShapes(parts.parts[i - 1]);
        }
        else
        {
            part.PreparePolygonRotations(parameters, frame_mirrored, nullptr, &stop_byte);
            part.AllocateOrientationTables();
        }
        CallProgress(progress);
        if (StoppedDuringPreparation())
            return;
    }
}

void TNestingEngine::PrepareStockShapes(TNestProgressFunction progress)
{
    for (int32_t i = 0; i < stocks.count; i++)
    {
        stocks.stocks[i].index_grid = -1;
        stocks.stocks[i].Normalise(parameters);
        CallProgress(progress);
        if (StoppedDuringPreparation())
            return;
    }
}

void TNestingEngine::SetOrientationFlags()
{
    const int32_t corner = parameters.starting_corner;
    const int32_t direction = parameters.starting_direction;
    const bool odd_corner = corner == 1 || corner == 3;
    if (direction == 0)
    {
        frame_mirrored = odd_corner ? 1 : 0;
        frame_turned = 0;
    }
    else
    {
        frame_mirrored = odd_corner ? 0 : 1;
        frame_turned = 1;
    }
}

void TNestingEngine::PrepareOnly(const TNestCallback& offsets_ready_slot)
{
    // As for a run: an exception leaves the component idle, its data released.
    try
    {
        PrepareOnlySteps(offsets_ready_slot);
    }
    catch (...)
    {
        AbandonRun();
        throw;
    }
}

void TNestingEngine::PrepareOnlySteps(const TNestCallback& offsets_ready_slot)
{
    preparation_seconds = 0.0;
    stop_byte = 0;
    const double tol = parameters.precision;
    for (int32_t i = 0; i < parts.count; i++)
    {
        GiveOrientationWhenNone(parts.parts[i]);
        parts.parts[i].ComputeAreas(tol);
    }
    for (int32_t i = 0; i < stocks.count; i++)
        stocks.stocks[i].ComputeAreas(tol);
    if (stocks.count == 0 || parts.count == 0)
    {
        // As after an empty run: idle again.
        stop_byte = 1;
        return;
    }
    results.num_stocks = stocks.count;
    results.num_parts = parts.count;
    parameters.starting_corner = 0;
    parameters.starting_direction = 0;
    for (int32_t i = 0; i < parts.count; i++)
    {
        TNestPart& part = parts.parts[i];
        if (part.type == k_outline_circle)
            part.PrepareCircleRotations(parameters);
        else if (i > 0 && part.Equals(parts.parts[i - 1], parameters.rotation_center, tol))
            part.CopyPreparedShapes(parts.parts[i - 1]);
        else
            part.PreparePolygonRotations(parameters, frame_mirrored, nullptr);
    }
    for (int32_t i = 0; i < stocks.count; i++)
    {
        stocks.stocks[i].index_grid = -1;
        stocks.stocks[i].Normalise(parameters);
    }
    stop_byte = 1;
    offsets_ready_slot.Call();
    ReleaseWork();
}

void TNestingEngine::ReleaseOrders()
{
    delete[] stock_order;
    delete[] part_order;
    stock_order = nullptr;
    part_order = nullptr;
}

void TNestingEngine::ReleaseWork()
{
    // A run may release twice (a stop in the preparation, then its end):
    // only records still held replace the ones kept.
    if (defer_release != 0 && (parts.count > 0 || stocks.count > 0))
    {
        released.Clear();
        released.parts.SwapWith(parts);
        released.stocks.SwapWith(stocks);
        released.results.SwapWith(results);
    }
    parts.Clear();
    stocks.Clear();
    stocks.FreePriorityGroups();
    offset_grids.variants.Release();
    offset_grids.pairs.Release();
    plain_grids.variants.Release();
    plain_grids.pairs.Release();
    stock_grids.Release();
    results.Clear();
    sheet_sizes.Clear();
    delete[] refused_parts;
    refused_parts = nullptr;
}
