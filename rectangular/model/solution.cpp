/*
 * Keeps the result of a cutting run: a list of owned sheets, totals over them, and two index
 * arrays in which -1 marks an entry not set. Reset prepares the arrays for num_parts and
 * num_stocks, and once the list holds its sheets ComputeTotals derives the totals.
 * IsBetterSolution reads only those stored totals, so they must be computed for both solutions
 * first. Assign copies another solution deeply, TakeFrom moves one and leaves it empty, and Merge
 * joins another's sheets to the end of this list.
 */
#include "rectangular/model/solution.h"

#include "geometry/tolerance.h"
#include "rectangular/model/rect_arrays.h"

#include <cstdio>
#include <cstdlib>

// Both counts start at 0, so they have to be set before Reset will allocate the index arrays.
TSolution::TSolution()
    : repository_index_where_a_demand_piece_is_placed(nullptr), sheet_index_of_a_repository_piece(nullptr),
      num_stocks(0), num_parts(0)
{
    ZeroTotals();
}

TSolution::~TSolution()
{
    Clear();
}

// Leaves num_parts and num_stocks alone: they are the sizes of the index arrays, not totals, and
// Reset must keep them.
void TSolution::ZeroTotals()
{
    waste = 0.0;
    surfmax1 = surfmax2 = surfmax3 = 0.0;
    num_wastes = num_pieces = num_cuts = 0;
    covered_area = 0.0;
    covered_percent = 0.0;
    total_sheet_area = 0.0;
    waste_plus_cuts_coverage = 0.0;
    last_sheet_last_x = last_sheet_last_y = last_sheet_Length = last_sheet_Width = 0;
}

void TSolution::DeleteSheets()
{
    // The list holds untyped items, so each is cast back to its real type for the destructor to
    // free the layout arrays. The loop still steps through the nodes, hence the list is cleared
    // only afterwards.
    for (t_list_node* node = sheets.head; node; node = node->next)
        delete static_cast<TRectSheetSolution*>(node->item);
    sheets.clear();
}

TRectSheetSolution* TSolution::SheetAt(int32_t i) const
{
    // A negative index gives null here and is not handed on to the list.
    if (i < 0)
        return nullptr;
    return static_cast<TRectSheetSolution*>(sheets.item_at(i));
}

// Goes further than Reset: the index arrays are freed and their counts drop to 0. The null
// pointers make a second Clear, or the destructor after one, harmless.
void TSolution::Clear()
{
    DeleteSheets();
    ZeroTotals();
    delete[] repository_index_where_a_demand_piece_is_placed;
    delete[] sheet_index_of_a_repository_piece;
    repository_index_where_a_demand_piece_is_placed = nullptr;
    sheet_index_of_a_repository_piece = nullptr;
    num_stocks = 0;
    num_parts = 0;
}

// Empties the solution for another run of the same problem size. An array already held is reused
// as it is, so num_parts and num_stocks must not exceed the sizes it was allocated with.
void TSolution::Reset()
{
    DeleteSheets();
    if (!repository_index_where_a_demand_piece_is_placed && num_parts > 0)
        repository_index_where_a_demand_piece_is_placed = new int32_t[num_parts];
    if (!sheet_index_of_a_repository_piece && num_stocks > 0)
        sheet_index_of_a_repository_piece = new int32_t[num_stocks];
    for (int32_t i = 0; i < num_parts && repository_index_where_a_demand_piece_is_placed; ++i)
        repository_index_where_a_demand_piece_is_placed[i] = -1;
    for (int32_t i = 0; i < num_stocks && sheet_index_of_a_repository_piece; ++i)
        sheet_index_of_a_repository_piece[i] = -1;
    ZeroTotals();
}

// Takes over num_parts and num_stocks with the totals but not the arrays they measure; Assign and
// TakeFrom bring those across themselves.
void TSolution::CopyTotals(const TSolution& other)
{
    waste = other.waste;
    surfmax1 = other.surfmax1;
    surfmax2 = other.surfmax2;
    surfmax3 = other.surfmax3;
    num_wastes = other.num_wastes;
    num_pieces = other.num_pieces;
    num_cuts = other.num_cuts;
    num_stocks = other.num_stocks;
    num_parts = other.num_parts;
    covered_area = other.covered_area;
    covered_percent = other.covered_percent;
    total_sheet_area = other.total_sheet_area;
    waste_plus_cuts_coverage = other.waste_plus_cuts_coverage;
    last_sheet_last_x = other.last_sheet_last_x;
    last_sheet_last_y = other.last_sheet_last_y;
    last_sheet_Length = other.last_sheet_Length;
    last_sheet_Width = other.last_sheet_Width;
}

void TSolution::Assign(const TSolution& other)
{
    // Without this test Clear would delete the very sheets that are about to be copied.
    if (&other == this)
        return;
    Clear();
    for (t_list_node* node = other.sheets.head; node; node = node->next)
        sheets.append(new TRectSheetSolution(*static_cast<const TRectSheetSolution*>(node->item)));
    CopyTotals(other);
    // An array that other lacks stays null here even though its count has been copied; a later
    // Reset allocates it.
    if (other.repository_index_where_a_demand_piece_is_placed)
        repository_index_where_a_demand_piece_is_placed =
            CopyRecords(other.repository_index_where_a_demand_piece_is_placed, other.num_parts);
    if (other.sheet_index_of_a_repository_piece)
        sheet_index_of_a_repository_piece =
            CopyRecords(other.sheet_index_of_a_repository_piece, other.num_stocks);
}

void TSolution::TakeFrom(TSolution& other)
{
    if (&other == this)
        return;
    Clear();
    // The nodes change lists together with their sheets, nothing being copied. The closing
    // other.Clear depends on this, as it deletes every sheet still in other's list.
    sheets.append_nodes(&other.sheets);
    repository_index_where_a_demand_piece_is_placed = other.repository_index_where_a_demand_piece_is_placed;
    sheet_index_of_a_repository_piece = other.sheet_index_of_a_repository_piece;
    // Both pointers are nulled before other.Clear, which would otherwise delete the arrays now
    // held here. CopyTotals also has to come before it, since Clear sets the totals and counts to
    // 0.
    other.repository_index_where_a_demand_piece_is_placed = nullptr;
    other.sheet_index_of_a_repository_piece = nullptr;
    CopyTotals(other);
    other.Clear();
}

// Walks the sheets once, writing the waste and cut figures back into each sheet and adding up the
// totals. The covered area and largest waste area of each sheet are inputs and must be stored
// beforehand. The sums restart at 0, so a repeated call does not count a sheet twice.
void TSolution::ComputeTotals(int32_t minimal_useful_size)
{
    num_wastes = num_pieces = num_cuts = 0;
    waste = 0.0;
    covered_area = 0.0;
    covered_percent = 0.0;
    total_sheet_area = 0.0;
    waste_plus_cuts_coverage = 0.0;

    for (t_list_node* node = sheets.head; node; node = node->next)
    {
        TRectSheetSolution& sheet = *static_cast<TRectSheetSolution*>(node->item);
        const TSheetLayout& layout = sheet.layout;
        num_wastes += layout.num_wastes;
        num_pieces += layout.num_pieces;
        num_cuts += layout.num_cuts;
        covered_area += sheet.covered_area_by_parts_full;
        // Widened before multiplying: 100000 x 50000 is 5000000000, beyond 32 bits.
        double sheet_area = static_cast<double>(layout.sheet_length) * layout.sheet_width;
        total_sheet_area += sheet_area;
        // Everything the pieces leave uncovered, so material lost to cuts counts here, whereas
        // waste adds up the free rectangles alone.
        waste_plus_cuts_coverage += sheet_area - sheet.covered_area_by_parts_full;
        if (sheet.area_max1 > surfmax1)
            surfmax1 = sheet.area_max1;

        sheet.garbage_waste = 0.0;
        sheet.waste_surface = 0.0;
        for (int32_t i = 0; i < layout.num_wastes; ++i)
        {
            const TWasteRect& w = layout.wastes[i];
            double area = static_cast<double>(w.length) * w.width;
            // One short side is enough to make a rectangle garbage, and garbage is part of
            // waste_surface too. With a minimal size of 100, 80 x 500 adds 40000 to both sums,
            // while 200 x 300 adds 60000 to waste_surface only.
            if (w.length < minimal_useful_size || w.width < minimal_useful_size)
                sheet.garbage_waste += area;
            sheet.waste_surface += area;
        }
        waste += sheet.waste_surface;

        // Lengths and products in 64 bits: a long cut at a fine unit scale times
        // its thickness passes the 32-bit range.
        sheet.cut_length = 0.0;
        sheet.cut_waste = 0.0;
        for (int32_t i = 0; i < layout.num_cuts; ++i)
        {
            const TCutLine& c = layout.cuts[i];
            // For a cut parallel to an axis one of the two differences is 0, so the sum is its
            // length in either direction. A cut from (100, 0) to (100, 2000) with thickness 4 has
            // length 2000 and waste 8000.
            int64_t length =
                std::llabs(static_cast<int64_t>(c.x2) - c.x1) + std::llabs(static_cast<int64_t>(c.y2) - c.y1);
            sheet.cut_length += static_cast<double>(length);
            sheet.cut_waste += static_cast<double>(length * c.thickness);
        }
    }
    // With no sheets the percentage stays at 0 and the division by zero is avoided.
    if (total_sheet_area > 0.0)
        covered_percent = covered_area / total_sheet_area * 100.0;
    const TRectSheetSolution* last = static_cast<const TRectSheetSolution*>(sheets.last_item());
    // An empty list leaves the last-sheet values as they were.
    if (last)
    {
        last_sheet_last_x = last->last_x;
        last_sheet_last_y = last->last_y;
        last_sheet_Length = last->layout.sheet_length;
        last_sheet_Width = last->layout.sheet_width;
    }
}

// Appends other's sheets behind those already here and combines the totals by addition, without
// going through the sheets again. Both sides therefore need their totals computed beforehand.
void TSolution::Merge(TSolution& other)
{
    // Read before the append, because the count is needed as the offset of other's first sheet in
    // the joined list.
    const int32_t former_sheets = sheets.count;
    sheets.append_nodes(&other.sheets);
    waste += other.waste;
    num_wastes += other.num_wastes;
    num_pieces += other.num_pieces;
    num_cuts += other.num_cuts;
    covered_area += other.covered_area;
    total_sheet_area += other.total_sheet_area;
    // Worked out again from the summed areas, since percentages of sheets of different size cannot
    // be averaged: 90 of 100 and 100 of 300 give 190 of 400, or 47.5.
    if (total_sheet_area > 0.0)
        covered_percent = covered_area / total_sheet_area * 100.0;
    waste_plus_cuts_coverage += other.waste_plus_cuts_coverage;

    // The smaller count bounds the loop so that neither array is read past its end. Entries
    // already set here are kept, and only those at -1 are filled from other.
    const int32_t parts = num_parts < other.num_parts ? num_parts : other.num_parts;
    if (repository_index_where_a_demand_piece_is_placed &&
        other.repository_index_where_a_demand_piece_is_placed)
        for (int32_t i = 0; i < parts; ++i)
            if (repository_index_where_a_demand_piece_is_placed[i] == -1)
                repository_index_where_a_demand_piece_is_placed[i] =
                    other.repository_index_where_a_demand_piece_is_placed[i];
    const int32_t stocks = num_stocks < other.num_stocks ? num_stocks : other.num_stocks;
    // Positions in other count from its own first sheet and are shifted by the sheets that stood
    // here before: with 3 of them, other's sheet 1 becomes 4. An unset -1 is skipped, as shifting
    // it would turn it into a valid-looking position.
    if (sheet_index_of_a_repository_piece && other.sheet_index_of_a_repository_piece)
        for (int32_t i = 0; i < stocks; ++i)
            if (sheet_index_of_a_repository_piece[i] == -1 &&
                other.sheet_index_of_a_repository_piece[i] != -1)
                sheet_index_of_a_repository_piece[i] =
                    other.sheet_index_of_a_repository_piece[i] + former_sheets;

    surfmax1 = other.surfmax1;
    surfmax2 = other.surfmax2;
    surfmax3 = other.surfmax3;
    last_sheet_last_x = other.last_sheet_last_x;
    last_sheet_last_y = other.last_sheet_last_y;
    last_sheet_Length = other.last_sheet_Length;
    last_sheet_Width = other.last_sheet_Width;
}

// -1 when a is smaller than b, 1 when larger, 0 when equal.
static int32_t CompareInt(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Tests the criteria in order of weight, the first clear difference deciding: covered area,
// uncovered area, end of material when waste_type is 1, the three largest waste areas, then the
// number of waste rectangles. Full equality gives false, so a is better only when it really wins.
bool TSolution::IsBetterSolution(const TSolution& a, const TSolution& b, bool type0, bool type1,
                                 uint8_t waste_type, uint8_t first_direction_multi_stages)
{
    // A solution without pieces loses to one that has some, and of two empty ones neither is
    // better.
    if (b.num_pieces == 0)
        return a.num_pieces != 0;
    if (a.num_pieces == 0)
        return false;

    int32_t c = compare_with_tolerance(a.covered_area, b.covered_area, 0.0001);
    if (c != 0)
        return c > 0;

    // Less uncovered area wins. A difference inside the margins counts as a tie and leaves the
    // decision to the next criteria.
    if (a.waste_plus_cuts_coverage < b.waste_plus_cuts_coverage - 0.001)
        return true;
    if (a.waste_plus_cuts_coverage > b.waste_plus_cuts_coverage + 0.01)
        return false;

    if (waste_type == 1)
    {
        if (type0 || type1)
        {
            // The material is used up along the longer side of a's last sheet, and the solution
            // that ends earlier there leaves the larger remainder.
            if (a.last_sheet_Length > a.last_sheet_Width)
                c = CompareInt(a.last_sheet_last_x, b.last_sheet_last_x);
            else if (a.last_sheet_Length < a.last_sheet_Width)
                c = CompareInt(a.last_sheet_last_y, b.last_sheet_last_y);
            else
            {
                // A square sheet has no longer side, so the smaller of the two ends counts: (300,
                // 500) against (400, 350) compares 300 with 350 and a wins. This case decides at
                // once, equal ends giving false.
                int32_t end_a =
                    a.last_sheet_last_x < a.last_sheet_last_y ? a.last_sheet_last_x : a.last_sheet_last_y;
                int32_t end_b =
                    b.last_sheet_last_x < b.last_sheet_last_y ? b.last_sheet_last_x : b.last_sheet_last_y;
                return end_a < end_b;
            }
        }
        else if (first_direction_multi_stages != 0)
            c = CompareInt(a.last_sheet_last_x, b.last_sheet_last_x);
        else
            c = CompareInt(a.last_sheet_last_y, b.last_sheet_last_y);
        if (c != 0)
            return c < 0;
    }

    // Larger is better from here on: with equal coverage, waste gathered in a few big rectangles
    // is preferred to the same area in scattered pieces.
    c = compare_with_tolerance(a.surfmax1, b.surfmax1, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_with_tolerance(a.surfmax2, b.surfmax2, 0.01);
    if (c != 0)
        return c > 0;
    c = compare_with_tolerance(a.surfmax3, b.surfmax3, 0.01);
    if (c != 0)
        return c > 0;
    return a.num_wastes < b.num_wastes;
}

// Replaces any existing file of that name and gives false when it cannot be opened or closed
// properly.
bool TSolution::Dump(const char* file_name) const
{
    FILE* file = std::fopen(file_name, "w");
    if (!file)
        return false;
    int32_t position = 0;
    for (t_list_node* node = sheets.head; node; node = node->next, ++position)
    {
        std::fprintf(file, "SHEET %d --------------\n", position);
        static_cast<const TRectSheetSolution*>(node->item)->Dump(file);
    }
    std::fprintf(file, "waste = %lf\n", waste);
    std::fprintf(file, "num_wastes = %d\n", num_wastes);
    std::fprintf(file, "num_cuts = %d\n", num_cuts);
    std::fprintf(file, "num_pieces = %d\n", num_pieces);
    std::fprintf(file, "num_parts = %d\n", num_parts);
    std::fprintf(file, "num_stocks = %d\n", num_stocks);
    std::fprintf(file, "repository_index_where_a_demand_piece_is_placed = \n");
    // The pointer is tested as well as the count because num_parts can be set before Reset has
    // allocated the array.
    for (int32_t i = 0; i < num_parts && repository_index_where_a_demand_piece_is_placed; ++i)
        std::fprintf(file, "(%d, %d),", i, repository_index_where_a_demand_piece_is_placed[i]);
    std::fprintf(file, "\n");
    std::fprintf(file, "sheet_index_of_a_repository_piece = \n");
    for (int32_t i = 0; i < num_stocks && sheet_index_of_a_repository_piece; ++i)
        std::fprintf(file, "(%d, %d),", i, sheet_index_of_a_repository_piece[i]);
    std::fprintf(file, "\n");
    std::fprintf(file, "surfmax1 = %lf\n", surfmax1);
    std::fprintf(file, "surfmax2 = %lf\n", surfmax2);
    std::fprintf(file, "surfmax3 = %lf\n", surfmax3);
    std::fprintf(file, "covered_area = %lf\n", covered_area);
    std::fprintf(file, "waste_plus_cuts_coverage = %lf\n", waste_plus_cuts_coverage);
    std::fprintf(file, "last_sheet_last_x = %d\n", last_sheet_last_x);
    std::fprintf(file, "last_sheet_last_y = %d\n", last_sheet_last_y);
    std::fprintf(file, "last_sheet_Length = %d\n", last_sheet_Length);
    std::fprintf(file, "last_sheet_Width = %d\n", last_sheet_Width);
    // Output is buffered, so a failed write may show up only when the file is closed.
    return std::fclose(file) == 0;
}
