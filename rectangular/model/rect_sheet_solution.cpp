/*
 * Holds the result of cutting one stock sheet: the layout, the figures measured on it, and a
 * second cut list with relative positions. Arrays and counts are handled separately:
 * AllocateArrays sizes the arrays from counts already set, the slot methods make room without
 * raising a count, and DetachArrays drops pointers while the counts stay. BuildOrderedCuts derives
 * the second list from the layout's cuts. Both public comparisons go through CompareSheets, where
 * -1 means that a is the better sheet.
 */
#include "rectangular/model/rect_sheet_solution.h"

#include "geometry/tolerance.h"
#include "rectangular/model/rect_arrays.h"

// Used for percentages and absolute areas alike, so how strict it is depends on the unit of the
// values compared.
static const double k_area_tolerance = 0.01;

TRectSheetSolution::TRectSheetSolution()
    : last_x(0), last_y(0), covered_area_by_parts_full(0.0), covered_area_percent(0.0), area_max1(0.0),
      area_max2(0.0), area_max3(0.0), cut_waste(0.0), garbage_waste(0.0), waste_surface(0.0), cut_length(0.0),
      index_repository(-1), ordered_cuts(nullptr), num_ordered_cuts(0)
{
}

// The default constructor runs first so that ordered_cuts is null when the assignment deletes it.
TRectSheetSolution::TRectSheetSolution(const TRectSheetSolution& source) : TRectSheetSolution()
{
    *this = source;
}

TRectSheetSolution::~TRectSheetSolution()
{
    delete[] ordered_cuts;
    ordered_cuts = nullptr;
    num_ordered_cuts = 0;
}

TRectSheetSolution& TRectSheetSolution::operator=(const TRectSheetSolution& source)
{
    if (&source == this)
        return *this;
    // This leaves ordered_cuts alone, so the old array is still there to be freed and replaced
    // below.
    AssignExceptOrderedCuts(source);
    delete[] ordered_cuts;
    ordered_cuts = CopyRecords(source.ordered_cuts, source.num_ordered_cuts);
    num_ordered_cuts = source.num_ordered_cuts;
    return *this;
}

// The target keeps its own ordered_cuts and their count, which may then describe a different
// layout until BuildOrderedCuts runs again.
void TRectSheetSolution::AssignExceptOrderedCuts(const TRectSheetSolution& source)
{
    if (&source == this)
        return;
    // A member-wise copy would hand the layout's arrays to two owners.
    layout = source.layout;
    covered_area_by_parts_full = source.covered_area_by_parts_full;
    covered_area_percent = source.covered_area_percent;
    area_max1 = source.area_max1;
    area_max2 = source.area_max2;
    area_max3 = source.area_max3;
    cut_waste = source.cut_waste;
    garbage_waste = source.garbage_waste;
    waste_surface = source.waste_surface;
    cut_length = source.cut_length;
    index_repository = source.index_repository;
    last_x = source.last_x;
    last_y = source.last_y;
}

// Set the four counts before the call; a count of 0 or less gives a null pointer. The old records
// are freed, not carried over.
void TRectSheetSolution::AllocateArrays()
{
    delete[] layout.cuts;
    delete[] ordered_cuts;
    delete[] layout.wastes;
    delete[] layout.pieces;
    layout.cuts = layout.num_cuts > 0 ? new TCutLine[layout.num_cuts] : nullptr;
    ordered_cuts = num_ordered_cuts > 0 ? new TCutLine[num_ordered_cuts] : nullptr;
    layout.wastes = layout.num_wastes > 0 ? new TWasteRect[layout.num_wastes] : nullptr;
    layout.pieces = layout.num_pieces > 0 ? new TPlacedPiece[layout.num_pieces] : nullptr;
    // Just the covered areas and the three maxima restart at 0; the waste figures, cut_length,
    // last_x and last_y keep their values.
    covered_area_by_parts_full = 0.0;
    covered_area_percent = 0.0;
    area_max1 = 0.0;
    area_max2 = 0.0;
    area_max3 = 0.0;
}

// num_wastes stays as it is, and the caller raises it once the new record is filled. Pointers into
// the old array are invalid afterwards.
void TRectSheetSolution::GrowWasteArray(int32_t n)
{
    layout.wastes = GrowRecords(layout.wastes, layout.num_wastes, n);
}

// Frees nothing, so another owner must already hold the arrays. The counts stay, so neither copy
// this object nor grow its arrays before the counts or pointers are set again.
void TRectSheetSolution::DetachArrays()
{
    layout.cuts = nullptr;
    ordered_cuts = nullptr;
    layout.wastes = nullptr;
    layout.pieces = nullptr;
}

// Two calls without raising num_wastes in between still leave one free slot: with 4 wastes, both
// make an array of 5.
void TRectSheetSolution::AddWasteSlot()
{
    GrowWasteArray(1);
}

void TRectSheetSolution::AddCutSlot()
{
    layout.cuts = GrowRecords(layout.cuts, layout.num_cuts, 1);
}

// Smaller end of material is better: -1, 1, or 0 when equal (steps shared by
// both sheet comparisons).
static int32_t CompareEndOfMaterial(const TRectSheetSolution& a, const TRectSheetSolution& b, bool type0,
                                    bool type1, uint8_t first_direction_multi_stages)
{
    int32_t va, vb;
    // With either flag set, the longer side of a's sheet picks the axis: a sheet of 3000 x 1500 is
    // judged by last_x.
    if (type0 || type1)
    {
        if (a.layout.sheet_length > a.layout.sheet_width)
        {
            va = a.last_x;
            vb = b.last_x;
        }
        else if (a.layout.sheet_length < a.layout.sheet_width)
        {
            va = a.last_y;
            vb = b.last_y;
        }
        else
        {
            // On a square sheet each solution counts with its smaller end: (900, 400) gives 400
            // and beats (500, 600) with 500.
            va = a.last_x < a.last_y ? a.last_x : a.last_y;
            vb = b.last_x < b.last_y ? b.last_x : b.last_y;
        }
    }
    else if (first_direction_multi_stages != 0)
    {
        va = a.last_x;
        vb = b.last_x;
    }
    else
    {
        va = a.last_y;
        vb = b.last_y;
    }
    if (va < vb)
        return -1;
    if (va > vb)
        return 1;
    return 0;
}

// The sheet comparison; by_area selects the covered area over the percentage
// and the different-size rule.
static int32_t CompareSheets(const TRectSheetSolution& a, const TRectSheetSolution& b, bool type0, bool type1,
                             uint8_t waste_type, uint8_t first_direction_multi_stages, bool by_area)
{
    // An empty a loses before b is looked at, so two empty sheets give 1 rather than 0.
    if (a.layout.num_pieces == 0)
        return 1;
    if (b.layout.num_pieces == 0)
        return -1;
    // Placing everything on offer beats any better coverage: 12 of 12 pieces win against 11. With
    // 10 of 12 against 9 the coverage below decides.
    if (a.layout.num_pieces > b.layout.num_pieces && a.layout.num_pieces == a.layout.offered_count)
        return -1;

    int32_t c =
        by_area ? compare_with_tolerance(a.covered_area_by_parts_full, b.covered_area_by_parts_full,
                                         k_area_tolerance)
                : compare_with_tolerance(a.covered_area_percent, b.covered_area_percent, k_area_tolerance);
    // The sign is turned because more coverage is better, while -1 stands for a being ahead.
    if (c != 0)
        return -c;

    if (waste_type == 1)
    {
        // Not negated, unlike the area steps, since a smaller end is already reported as -1.
        c = CompareEndOfMaterial(a, b, type0, type1, first_direction_multi_stages);
        if (c != 0)
            return c;
    }

    // Sheets of different size that tie so far are not ranked by their remaining areas; a loses
    // and b stays ahead.
    if (by_area &&
        (a.layout.sheet_length != b.layout.sheet_length || a.layout.sheet_width != b.layout.sheet_width))
        return 1;

    c = compare_with_tolerance(a.area_max1, b.area_max1, k_area_tolerance);
    if (c != 0)
        return -c;
    c = compare_with_tolerance(a.area_max2, b.area_max2, k_area_tolerance);
    if (c != 0)
        return -c;

    // As the last resort fewer wastes win, so the same free area in fewer parts is preferred.
    if (a.layout.num_wastes < b.layout.num_wastes)
        return -1;
    if (a.layout.num_wastes > b.layout.num_wastes)
        return 1;
    return 0;
}

// Sheets of different size are compared right down to their wastes here, as the size rule applies
// only by area.
int32_t TRectSheetSolution::CompareByPercent(const TRectSheetSolution& a, const TRectSheetSolution& b,
                                             bool type0, bool type1, uint8_t waste_type,
                                             uint8_t first_direction_multi_stages)
{
    return CompareSheets(a, b, type0, type1, waste_type, first_direction_multi_stages, false);
}

// Unless the piece counts decide first, absolute area rules: 3.0 covered on a sheet of 6.0 beats
// 2.0 on a sheet of 2.5.
int32_t TRectSheetSolution::CompareByArea(const TRectSheetSolution& a, const TRectSheetSolution& b,
                                          bool type0, bool type1, uint8_t waste_type,
                                          uint8_t first_direction_multi_stages)
{
    return CompareSheets(a, b, type0, type1, waste_type, first_direction_multi_stages, true);
}

// Turns absolute cut positions into distances from the preceding parallel cut. Horizontal cuts of
// one stage at y 100, 250 and 400 become 100, 150 and 150. The layout's own cuts stay absolute,
// and without cuts an earlier ordered list is left in place.
void TRectSheetSolution::BuildOrderedCuts()
{
    int32_t n = layout.num_cuts;
    if (n <= 0)
        return;
    delete[] ordered_cuts;
    ordered_cuts = CopyRecords(layout.cuts, n);
    num_ordered_cuts = n;

    // Working copy of each cut's coordinate across its direction, reduced in step with
    // ordered_cuts so that the test below sees relative values.
    int32_t* position = new int32_t[n];
    for (int32_t i = 0; i < n; ++i)
        position[i] = layout.cuts[i].IsHorizontal() ? layout.cuts[i].y2 : layout.cuts[i].x2;

    for (int32_t a = 0; a < n; ++a)
    {
        const int32_t stage_a = layout.cuts[a].stage;
        const bool horizontal_a = layout.cuts[a].IsHorizontal();
        for (int32_t b = a + 1; b < n; ++b)
        {
            const int32_t stage_b = layout.cuts[b].stage;
            // The cuts that follow a are measured against it until one of a lower stage ends the
            // group.
            if (stage_b < stage_a)
                break;
            // An odd stage difference is taken as the other cutting direction. A cut not beyond a
            // in the reduced coordinates is not measured from it.
            if ((stage_b - stage_a) % 2 != 0 || position[b] <= position[a])
                continue;
            // position[a] is itself already reduced by earlier cuts, so the subtractions add up:
            // 400 loses 100 in the first pass and 150 in the second, leaving 150. Visiting a in
            // ascending order is what makes this work.
            position[b] -= position[a];
            TCutLine& cut_b = ordered_cuts[b];
            const TCutLine& cut_a = ordered_cuts[a];
            if (horizontal_a)
            {
                cut_b.y1 -= cut_a.y1;
                cut_b.y2 -= cut_a.y2;
            }
            else
            {
                cut_b.x1 -= cut_a.x1;
                cut_b.x2 -= cut_a.x2;
            }
        }
    }
    delete[] position;
}

// Prints the layout first, then the measured figures; the ordered cuts are left out.
void TRectSheetSolution::Dump(FILE* file) const
{
    layout.Dump(file);
    std::fprintf(file, "last_x = %d\n", last_x);
    std::fprintf(file, "last_y = %d\n", last_y);
    std::fprintf(file, "covered_area_by_parts_full  = %lf\n", covered_area_by_parts_full);
    std::fprintf(file, "covered_area_percent  = %lf\n", covered_area_percent);
    std::fprintf(file, "area_max1 = %lf\n", area_max1);
    std::fprintf(file, "area_max2 = %lf\n", area_max2);
    std::fprintf(file, "area_max3 = %lf\n", area_max3);
    std::fprintf(file, "cut_waste = %lf\n", cut_waste);
    std::fprintf(file, "garbage_waste = %lf\n", garbage_waste);
    std::fprintf(file, "waste_surface = %lf\n", waste_surface);
    std::fprintf(file, "cut_length = %lf\n", cut_length);
    std::fprintf(file, "index_repository = %d\n", index_repository);
}
