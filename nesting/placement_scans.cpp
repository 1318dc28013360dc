/*
 * Tries the variants of one part on the sheet grid and keeps the placement with the smallest
 * criterion. The public functions differ only in the selection and the top flag they give to scan,
 * which clears the outputs and passes control to the circle or the polygon loop. Both loops ask
 * FindLowestPosition for a place for each usable variant and compare it with the best so far. The
 * improved best stays inside the scan, while the hints written to the grids outlast it.
 */
#include "nesting/placement_scans.h"

#include "geometry/tolerance.h"

namespace
{

// Which variants a scan looks at.
struct t_selection
{
    const uint8_t* flags; // null: all
    int32_t pass;

    // Passes 0 and 1 split the variants between them: flags 1, 0, 2 give variants 0 and 2 in pass
    // 0 and variant 1 in pass 1.
    bool considers(int32_t v) const
    {
        if (flags == nullptr)
            return true;
        if (pass == 0)
            return flags[v] != 0;
        if (pass == 1)
            return flags[v] == 0;
        return false;
    }
};

bool scan_circle(const TRasterGrid& sheet, int32_t count, int32_t first, TNestGridList& grids,
                 t_selection select, double tol, int32_t& x, int32_t& y, int32_t& variant, double step,
                 double best)
{
    bool found = false;
    for (int32_t v = 0; v < count; ++v)
    {
        // The flag is read before the range check, so flags, when not null, needs an entry for
        // each of the count variants, even those outside the grid table.
        if (!select.considers(v) || first + v < 0 || first + v >= grids.count)
            continue;
        TRasterGrid& grid = grids.grids[first + v];
        int32_t row_limit = sheet.num_rows - grid.num_rows;
        int32_t fx = 0;
        int32_t fy = 0;
        if (!TRasterGrid::FindLowestPosition(sheet, grid, fx, fy, row_limit))
            continue;
        // A tie leaves the earlier variant in place, whatever its x.
        if (compare_with_tolerance(fy * step, best, tol) < 0)
        {
            x = fx;
            y = fy;
            variant = v;
            grid.LowerBoundX = fx;
            best = fy * step;
            found = true;
        }
    }
    return found;
}

bool scan_polygon(const TRasterGrid& sheet, int32_t count, int32_t first, TNestGridList& grids,
                  t_selection select, bool top, double tol, int32_t& x, int32_t& y, int32_t& variant,
                  double step, double best)
{
    bool found = false;
    // In a top scan bound limits the variant's top edge and starts at the sheet's height. In a
    // bottom scan it limits the bottom row, and the 0 is replaced before its first use because
    // found is still false.
    int32_t bound = top ? sheet.num_rows : 0;
    if (top)
        best += 1.0;
    for (int32_t v = 0; v < count; ++v)
    {
        if (!select.considers(v) || first + v < 0 || first + v >= grids.count)
            continue;
        TRasterGrid& grid = grids.grids[first + v];
        int32_t limit;
        if (top)
        {
            limit = bound - grid.num_rows;
            if (limit < 0)
                continue;
        }
        else
        {
            limit = sheet.num_rows - grid.num_rows;
            if (limit < 0)
                continue;
            if (!found)
                bound = limit;
        }
        // Once a variant is accepted, a bottom scan holds later ones to its bound: on 100 sheet
        // rows, after an accepted variant of 20 rows, one of 10 rows is searched up to row 80 at
        // most, not 90.
        int32_t row_limit = bound < limit ? bound : limit;
        int32_t fx = 0;
        int32_t fy = 0;
        if (!TRasterGrid::FindLowestPosition(sheet, grid, fx, fy, row_limit))
        {
            if (row_limit > grid.LowerBoundY)
                grid.LowerBoundY = row_limit;
            continue;
        }
        // A variant of 30 rows found at row 5 with step 2 counts as 70 in a top scan and as 10 in
        // a bottom scan.
        const double value = (top ? grid.num_rows + fy : fy) * step;
        const int32_t c = compare_with_tolerance(value, best, tol);
        // x is 0 until something is accepted, so a mere tie with the caller's best does not win at
        // an fx of 0 or more.
        if (c < 0 || (c == 0 && fx < x))
        {
            x = fx;
            y = fy;
            variant = v;
            grid.LowerBoundX = fx;
            best = value;
            found = true;
        }
        // Adds back the rows that a top scan took off, so that variants of different heights share
        // one bound.
        const int32_t reach = top ? grid.num_rows + row_limit : row_limit;
        if (reach < bound)
            bound = reach;
    }
    return found;
}

bool scan(const TRasterGrid& sheet, int32_t kind, int32_t count, int32_t first, TNestGridList& grids,
          t_selection select, bool top, const TNestingParameters& parameters, int32_t& x, int32_t& y,
          int32_t& variant, double step, double best)
{
    x = 0;
    y = 0;
    variant = 0;
    // top is not passed on: circles are compared by their bottom in both kinds of scan.
    if (kind == k_outline_circle)
        return scan_circle(sheet, count, first, grids, select, parameters.precision, x, y, variant, step,
                           best);
    return scan_polygon(sheet, count, first, grids, select, top, parameters.precision, x, y, variant, step,
                        best);
}

} // namespace

bool ScanLowestBottom(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                      TNestGridList& grids, const uint8_t* flags, int32_t pass,
                      const TNestingParameters& parameters, int32_t& x, int32_t& y, int32_t& variant,
                      double step, double best)
{
    const t_selection select = {flags, pass};
    return scan(sheet, kind, variant_count, first, grids, select, false, parameters, x, y, variant, step,
                best);
}

bool ScanLowestTop(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                   TNestGridList& grids, const uint8_t* flags, int32_t pass,
                   const TNestingParameters& parameters, int32_t& x, int32_t& y, int32_t& variant,
                   double step, double best)
{
    const t_selection select = {flags, pass};
    return scan(sheet, kind, variant_count, first, grids, select, true, parameters, x, y, variant, step,
                best);
}

bool ScanLowestBottomAll(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                         TNestGridList& grids, const TNestingParameters& parameters, int32_t& x, int32_t& y,
                         int32_t& variant, double step, double best)
{
    const t_selection select = {nullptr, 0};
    return scan(sheet, kind, variant_count, first, grids, select, false, parameters, x, y, variant, step,
                best);
}

bool ScanLowestTopAll(const TRasterGrid& sheet, int32_t kind, int32_t variant_count, int32_t first,
                      TNestGridList& grids, const TNestingParameters& parameters, int32_t& x, int32_t& y,
                      int32_t& variant, double step, double best)
{
    const t_selection select = {nullptr, 0};
    return scan(sheet, kind, variant_count, first, grids, select, true, parameters, x, y, variant, step,
                best);
}
