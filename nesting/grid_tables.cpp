/*
 * Prepares the raster grids a nesting run works with and the index tables that lead from a stock,
 * a part orientation or a pair pattern to its grid. The builders walk the records in the given
 * order and compare each one, or its group number, with its direct predecessor, so equal records
 * share grids only where they stand side by side. The part builders write variant numbers into the
 * parts' own tables; BuildPairGrids reads those tables and the rasters behind them, so it has to
 * run after the builder that filled its source list. The builders return nothing, so after a stop
 * the caller learns from the stop byte alone that later records still hold their earlier indices.
 */
#include "nesting/grid_tables.h"

#include "nesting/nest_part_list.h"
#include "nesting/nest_stock_list.h"

#include <vector>

TNestGridList::TNestGridList() : grids(nullptr), count(0) {}

TNestGridList::~TNestGridList()
{
    Release();
}

// Drops the pointer without freeing it, so a list that still holds an array would leak it; Release
// is the call for that case.
void TNestGridList::Init()
{
    grids = nullptr;
    count = 0;
}

// Overwrites the pointer without a Release, so the list must be empty beforehand; Reset does both
// steps. A negative n is stored as count 0, which keeps the loops and range checks on count valid.
void TNestGridList::Create(int32_t n)
{
    count = n > 0 ? n : 0;
    grids = count > 0 ? new TRasterGrid[count] : nullptr;
}

// Ends in the same state as a new list, so a repeated call does nothing. The destructors rely on
// this, since a list may already have been released by hand.
void TNestGridList::Release()
{
    for (int32_t i = 0; i < count && grids != nullptr; ++i)
        grids[i].Clear();
    delete[] grids;
    grids = nullptr;
    count = 0;
}

void TNestGridList::Reset(int32_t n)
{
    Release();
    Create(n);
}

TNestGridSet::TNestGridSet() : num_lists(2) {}

TNestGridSet::~TNestGridSet()
{
    Destroy();
}

// Unlike the Init of a single list this one frees what the lists hold, so it can also be used to
// empty a set for another run.
void TNestGridSet::Init()
{
    variants.Release();
    pairs.Release();
    num_lists = 2;
}

// May be called before the destructor, which runs it again: the second pass finds both lists
// empty.
void TNestGridSet::Destroy()
{
    num_lists = 0;
    pairs.Release();
    variants.Release();
}

namespace
{

bool stopped(const TStopByte* stop)
{
    // Relaxed order is enough because the byte is only a signal; no other data is read on the
    // strength of it.
    return stop != nullptr && stop->load(std::memory_order_relaxed) != 0;
}

void report(TNestProgressFunction progress)
{
    if (progress != nullptr)
        progress();
}

void rasterize_stock(TRasterGrid& grid, const TNestStock& stock, double step, double tol, double scale,
                     const TRasterControl& control)
{
    grid.RasterizeShape(stock.normalised_polygon, stock.normalised_circle, stock.type, stock.normalised_holes,
                        stock.num_holes, 0, step, tol, scale, nullptr, &control);
}

// Takes over the orientation table of the equal part before.
void share_orientations(TNestPart& part, const TNestPart& before)
{
    part.num_positions_1x = before.num_positions_1x;
    for (int32_t j = 0; j < before.num_positions_1x && j < part.num_index_grid && j < before.num_index_grid;
         ++j)
        part.index_grid[j] = before.index_grid[j];
}

// When the table is full the variant is dropped silently. The caller still advances its grid
// number, so the numbers of later variants do not shift.
void append_orientation(TNestPart& part, int32_t grid, int32_t rotation, uint8_t mirrored)
{
    if (part.index_grid == nullptr || part.num_positions_1x >= part.num_index_grid)
        return;
    TNestOrientation& entry = part.index_grid[part.num_positions_1x++];
    entry.grid_index = grid;
    entry.relative_rotation_index = rotation;
    entry.mirrored = mirrored;
}

// Shared body of both part-grid builders; offset selects the grown outlines,
// rasterize whether grids are drawn at all.
void build_part_grids(TNestPartList& parts, const int32_t* order, int32_t ignore_centre, int32_t direction,
                      bool offset, bool rasterize, TNestGridList& list, TNestProgressFunction progress,
                      const TStopByte* stop, double step, double tol, double scale)
{
    // A part of thousands of holes and islands takes a while to rasterise:
    // each grid looks at the stop and reports as it goes.
    const TRasterControl control = {stop, progress};
    // Number of the next variant over all distinct parts. A first part with two rotations and
    // mirroring takes 0 (rotation 0), 1 (its mirror image), 2 and 3, and the next distinct part
    // starts at 4.
    int32_t g = 0;
    for (int32_t k = 0; k < parts.count; ++k)
    {
        TNestPart& part = parts.parts[order[k]];
        if (k > 0)
        {
            const TNestPart& before = parts.parts[order[k - 1]];
            // The part before may itself have taken its table from its own predecessor, so one
            // table travels down a whole run of equal parts and g stands still meanwhile.
            if (part.Equals(before, ignore_centre, tol))
            {
                share_orientations(part, before);
                continue;
            }
        }
        // Both part builders fill the same table, so it is restarted here; otherwise a second
        // build would append behind the entries of the first.
        part.num_positions_1x = 0;
        std::vector<int32_t> groups;
        part.RasterGroups(groups);
        for (int32_t r = 0; r < part.num_rotations; ++r)
        {
            report(progress);
            // Leaves the current part with the variants appended so far and the later parts with
            // their old tables.
            if (stopped(stop))
                return;
            if (rasterize && g < list.count)
            {
                const t_polygon* polygon = nullptr;
                const t_circle* circle = nullptr;
                const t_item_shape* holes = nullptr;
                if (offset)
                {
                    polygon = part.type == k_outline_polygon && part.offset_polygons
                                  ? &part.offset_polygons[r]
                                  : nullptr;
                    circle = part.type == k_outline_circle ? part.offset_circle : nullptr;
                    holes = part.offset_holes ? part.offset_holes[r] : nullptr;
                }
                else
                {
                    polygon = part.type == k_outline_polygon && part.normalised_polygons
                                  ? &part.normalised_polygons[r]
                                  : nullptr;
                    circle = part.type == k_outline_circle ? part.normalised_circle : nullptr;
                    holes = part.normalised_holes ? part.normalised_holes[r] : nullptr;
                }
                // The hole count has to drop to 0 together with a missing hole array, since
                // part.num_holes describes the part and not the array chosen above.
                list.grids[g].RasterizeShape(polygon, circle, part.type, holes, holes ? part.num_holes : 0, 1,
                                             step, tol, scale, groups.empty() ? nullptr : groups.data(),
                                             &control);
                list.grids[g].UpdateRightExtent();
            }
            // Done whether or not a grid was drawn. Plain and offset builds over the same order,
            // ignore_centre and tol therefore give a variant the same number, and one index_grid
            // entry serves both sets. The number can lie past the end of the list, so users have
            // to check it against count.
            append_orientation(part, g, r, 0);
            ++g;
            if (!part.allow_mirror)
                continue;
            // The mirror image is derived from grid g - 1, the same rotation filled just before,
            // which saves a second rasterisation of the outline.
            if (rasterize && g < list.count)
            {
                if (direction == 0)
                {
                    list.grids[g].MirrorX(list.grids[g - 1]);
                }
                else
                {
                    list.grids[g].MirrorY(list.grids[g - 1]);
                    list.grids[g].UpdateRightExtent();
                }
            }
            append_orientation(part, g, r, 1);
            ++g;
        }
    }
}

// Number of positions that start a group of two or more along the order.
int32_t count_pair_starts(const TNestPartList& parts)
{
    int32_t starts = 0;
    for (int32_t k = 0; k + 1 < parts.count; ++k)
    {
        const bool first = k == 0 || parts.group_numbers[k] != parts.group_numbers[k - 1];
        if (first && parts.group_numbers[k] == parts.group_numbers[k + 1])
            ++starts;
    }
    return starts;
}

// Only entry 0 is written, and a part whose table has no position keeps no record.
void set_pair_record(TNestPart& part, const TNestPairOrientation& record)
{
    if (part.pair_table != nullptr && part.num_positions_2x > 0)
        part.pair_table[0] = record;
}

int32_t variant_count(const TNestPart& part)
{
    return part.num_positions_1x < part.num_index_grid ? part.num_positions_1x : part.num_index_grid;
}

// The cheapest side-by-side pattern of two variants of one part.
struct t_pair_choice
{
    // The other fields mean something only when this is true.
    bool found = false;
    int32_t a = 0; // orientation entries of the two parts
    int32_t b = 0;
    // Shift of the second variant against the first: dx in raster x units, dy in raster rows.
    int32_t dx = 0;
    int32_t dy = 0;
};

// Cost of a pattern: width times height in drawing units; the first strict
// minimum in the order a, b, dy wins.
// A part turned through hundreds of orientations pairs them in a hundred
// thousand ways or more, a second's work: the stop byte is read before each
// pairing and progress is reported for each orientation of the first copy,
// so that a caller who checks for a stop only when it is called (batch
// mode's stop file) is heard within milliseconds too.
t_pair_choice cheapest_pair(const TNestPart& part, const TNestGridList& source, double step, double scale,
                            TNestProgressFunction progress, const TStopByte* stop)
{
    t_pair_choice choice;
    double best = 1.7976931348623157e308;
    const int32_t variants = variant_count(part);
    for (int32_t a = 0; a < variants; ++a)
    {
        if (a > 0)
            report(progress);
        // Both (a, b) and (b, a) are tried because dy is never negative: only the second variant
        // is raised, so the swapped pairing covers the patterns in which the first would stand
        // higher.
        for (int32_t b = 0; b < variants; ++b)
        {
            // The best pattern so far is returned, possibly with found set, so the caller has to
            // test the stop byte again before using it.
            if (stopped(stop))
                return choice;
            const int32_t ga_index = part.index_grid[a].grid_index;
            const int32_t gb_index = part.index_grid[b].grid_index;
            // Variant numbers may run past the list when it was created too small; such variants
            // take no part in the search.
            if (ga_index < 0 || ga_index >= source.count || gb_index < 0 || gb_index >= source.count)
                continue;
            const TRasterGrid& ga = source.grids[ga_index];
            const TRasterGrid& gb = source.grids[gb_index];
            // Stops at the last row of the first grid, so the two grids share at least one row of
            // height.
            for (int32_t dy = 0; dy < ga.num_rows; ++dy)
            {
                const int32_t dx = TRasterGrid::PairDistance(ga, gb, dy);
                const int32_t height = ga.num_rows > dy + gb.num_rows ? ga.num_rows : dy + gb.num_rows;
                // With 10 and 6 rows and dy 7 the height is 13 rows. For step 0.5, scale 10, right
                // extent 40 and dx 25 the cost is 65 x 6.5 / 10 = 42.25.
                const double cost = (gb.right_extent + dx) * (height * step) / scale;
                if (cost < best)
                {
                    best = cost;
                    choice.found = true;
                    choice.a = a;
                    choice.b = b;
                    choice.dx = dx;
                    choice.dy = dy;
                }
            }
        }
    }
    return choice;
}

} // namespace

void BuildStockGrids(TNestStockList& stocks, const int32_t* stock_order, TNestGridList& grids,
                     TNestProgressFunction progress, const TStopByte* stop, double step, double tol,
                     double scale)
{
    if (stocks.count < 1 || grids.count < 1)
        return;
    // An outline of thousands of holes takes a while: its rasterisation
    // looks at the stop and reports as it goes.
    const TRasterControl control = {stop, progress};
    // Number of the sheet grid drawn last. Stocks A A B along the order get the indices 0, 0 and
    // 1.
    int32_t g = 0;
    TNestStock& first = stocks.stocks[stock_order[0]];
    rasterize_stock(grids.grids[0], first, step, tol, scale, control);
    first.index_grid = 0;
    for (int32_t p = 1; p < stocks.count; ++p)
    {
        TNestStock& stock = stocks.stocks[stock_order[p]];
        const TNestStock& before = stocks.stocks[stock_order[p - 1]];
        if (stock.Equals(before, tol))
        {
            stock.index_grid = before.index_grid;
            continue;
        }
        report(progress);
        if (stopped(stop))
            return;
        // When the list is too short the remaining stocks keep their old index_grid.
        if (++g >= grids.count)
            return;
        rasterize_stock(grids.grids[g], stock, step, tol, scale, control);
        stock.index_grid = g;
    }
}

void BuildPlainPartGrids(TNestPartList& parts, const int32_t* part_order, int32_t ignore_centre,
                         int32_t starting_direction, int32_t cutter_type, TNestGridList& variants,
                         TNestProgressFunction progress, const TStopByte* stop, double step, double tol,
                         double scale)
{
    build_part_grids(parts, part_order, ignore_centre, starting_direction, false, cutter_type == 1, variants,
                     progress, stop, step, tol, scale);
}

void BuildOffsetPartGrids(TNestPartList& parts, const int32_t* part_order, int32_t ignore_centre,
                          int32_t starting_direction, TNestGridList& variants, TNestProgressFunction progress,
                          const TStopByte* stop, double step, double tol, double scale)
{
    build_part_grids(parts, part_order, ignore_centre, starting_direction, true, true, variants, progress,
                     stop, step, tol, scale);
}

void BuildPairGrids(TNestPartList& parts, const int32_t* part_order, TNestGridList& source,
                    TNestGridList& pairs, double step, double scale, TNestProgressFunction progress,
                    const TStopByte* stop)
{
    if (parts.count < 2 || parts.group_numbers == nullptr)
        return;
    const int32_t starts = count_pair_starts(parts);
    // Reset discards the grids held so far, so indices into the old pair list become void; a list
    // that is large enough is reused as it stands.
    if (pairs.count < starts)
        pairs.Reset(starts);
    const int32_t* group = parts.group_numbers;
    // Next free pair grid. It advances only when a pattern is built, so a group without one leaves
    // no gap.
    int32_t p = 0;
    for (int32_t k = 0; k < parts.count; ++k)
    {
        TNestPart& part = parts.parts[part_order[k]];
        // The first part of the run has already been given its record, which is handed on from
        // neighbour to neighbour. For groups 4 4 4 9 one search serves the first three parts.
        if (k > 0 && group[k] == group[k - 1])
        {
            const TNestPart& before = parts.parts[part_order[k - 1]];
            part.num_positions_2x = before.num_positions_2x;
            for (int32_t j = 0; j < before.num_positions_2x && part.pair_table && before.pair_table; ++j)
                part.pair_table[j] = before.pair_table[j];
            continue;
        }
        // Stays at its default values for a part without an equal neighbour and for a group whose
        // search found nothing, and is written all the same, replacing a record from an earlier
        // build.
        TNestPairOrientation record;
        if (k + 1 < parts.count && group[k] == group[k + 1])
        {
            report(progress);
            if (stopped(stop))
                return;
            const t_pair_choice choice = cheapest_pair(part, source, step, scale, progress, stop);
            // A search cut short by a stop is no pattern to build.
            if (stopped(stop))
                return;
            if (choice.found && p < pairs.count)
            {
                const TNestOrientation& oa = part.index_grid[choice.a];
                const TNestOrientation& ob = part.index_grid[choice.b];
                // Both grid numbers can be used unchecked here because cheapest_pair chooses only
                // variants whose grids lie inside source.
                TRasterGrid::BuildPair(pairs.grids[p], source.grids[oa.grid_index],
                                       source.grids[ob.grid_index], choice.dx, choice.dy);
                record.grid_index = p;
                record.relative_rotation_index1 = oa.relative_rotation_index;
                record.relative_rotation_index2 = ob.relative_rotation_index;
                record.mirrored1 = oa.mirrored;
                record.mirrored2 = ob.mirrored;
                record.offset_x = choice.dx;
                record.offset_y = choice.dy;
                ++p;
            }
        }
        set_pair_record(part, record);
    }
}
