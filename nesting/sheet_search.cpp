// The per-sheet search: candidate selection, rotation strategies, the
// population of candidate layouts and its generations.
#include "nesting/sheet_search.h"

#include "geometry/tolerance.h"

#include <cstdlib>
#include <utility>

// A part whose area no longer fits does not end its group, since a smaller one later may still be
// taken. Groups are not weighed against each other, so all candidates together can exceed the
// sheet. With a sheet area of 100 and equal parts of 30, the sums 30, 60 and 90 pass and 120 does
// not, so three become candidates.
void SelectSheetCandidates(const TNestResultSet& results, const TNestPartList& parts,
                           const TNestStockList& stocks, const int32_t* part_order,
                           const int32_t* stock_order, int32_t sheet_position, int32_t* candidates,
                           int32_t& count, uint8_t& all_circles, uint8_t& no_multi_rotation, double tol,
                           const uint8_t* refused)
{
    all_circles = 1;
    no_multi_rotation = 1;
    count = 0;
    // part_sheet holds a stock index for a placed part; the number of stocks, one past the last
    // index, marks a part as unplaced.
    const int32_t unplaced = results.num_stocks;
    const double sheet_area = stocks.stocks[stock_order[sheet_position]].area;
    double group_sum = 0.0;
    bool group_started = false;
    for (int32_t k = 0; k < parts.count; k++)
    {
        // group_numbers goes by position in the part order, while part_sheet and refused go by
        // part index.
        if (k == 0 || parts.group_numbers[k] != parts.group_numbers[k - 1])
        {
            group_sum = 0.0;
            group_started = false;
        }
        const TNestPart& part = parts.parts[part_order[k]];
        if (results.part_sheet[part.index] != unplaced || (refused && refused[part.index]))
            continue;
        if (!group_started)
        {
            // The first part still available speaks for its group in both flags, even when its own
            // area then keeps it off the sheet. Groups with nothing left do not touch the flags.
            group_started = true;
            if (part.type == k_outline_polygon)
            {
                all_circles = 0;
                if (part.num_rotations >= 2)
                    no_multi_rotation = 0;
            }
        }
        if (group_sum + part.area_without_holes <= sheet_area + tol)
        {
            group_sum += part.area_without_holes;
            candidates[count++] = part.index;
        }
    }
}

namespace
{

// The twin of orientation g: the next entry when it is the mirror image of
// the same rotation; -1 when none.
int32_t TwinOf(const TNestPart& part, int32_t g)
{
    const int32_t next = g + 1;
    if (g < 0 || next >= part.num_positions_1x || !part.index_grid)
        return -1;
    const TNestOrientation& a = part.index_grid[g];
    const TNestOrientation& b = part.index_grid[next];
    return b.relative_rotation_index == a.relative_rotation_index && b.mirrored ? next : -1;
}

void SetGene(uint8_t* genes, int32_t gene_count, const TNestPart& part, int32_t g, bool with_twin)
{
    if (g < 0 || g >= gene_count)
        return;
    genes[g] = 1;
    if (!with_twin)
        return;
    const int32_t twin = TwinOf(part, g);
    if (twin >= 0 && twin < gene_count)
        genes[twin] = 1;
}

void ApplyStrategyToPart(const TNestPart& part, int32_t strategy, uint8_t* genes, int32_t gene_count,
                         double tol)
{
    const int32_t positions = part.num_positions_1x < gene_count ? part.num_positions_1x : gene_count;
    for (int32_t g = 0; g < positions; g++)
        genes[g] = 0;
    // Up to 11, each odd strategy is the even one before it plus mirrored twins: 6 takes the
    // narrowest rotation and its half turn, 7 also their mirror images. 12 takes the unmirrored
    // orientations and 13 takes them all.
    const bool twins = strategy <= 11 && strategy % 2 == 1;
    switch (strategy)
    {
    case 0:
    case 1:
        SetGene(genes, positions, part, part.FindLowestRotation(tol), twins);
        break;
    case 2:
    case 3:
        SetGene(genes, positions, part, part.FindNarrowestRotation(tol), twins);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    {
        const int32_t g = strategy <= 5 ? part.FindLowestRotation(tol) : part.FindNarrowestRotation(tol);
        SetGene(genes, positions, part, g, twins);
        if (g >= 0)
            SetGene(genes, positions, part, part.FindRotationByStep(g, 180.0, tol), twins);
        break;
    }
    case 8:
    case 9:
    case 10:
    case 11:
    {
        int32_t g = strategy <= 9 ? part.FindLowestRotation(tol) : part.FindNarrowestRotation(tol);
        SetGene(genes, positions, part, g, twins);
        // Each quarter turn is looked up from the one found last, so a missing one ends the chain:
        // if the first turn by 90 degrees is not there, 180 and 270 are not tried.
        for (int32_t turn = 0; turn < 3 && g >= 0; turn++)
        {
            g = part.FindRotationByStep(g, 90.0, tol);
            SetGene(genes, positions, part, g, twins);
        }
        break;
    }
    case 12:
        for (int32_t g = 0; g < positions; g++)
            genes[g] = part.index_grid && part.index_grid[g].mirrored == 0 ? 1 : 0;
        break;
    case 13:
        for (int32_t g = 0; g < positions; g++)
            genes[g] = 1;
        break;
    default:
        for (int32_t g = 0; g < positions; g++)
            genes[g] = static_cast<uint8_t>(rand() % 2);
        break;
    }
}

} // namespace

void ApplyRotationStrategy(const TNestPart* parts, const int32_t* candidates, int32_t count, int32_t strategy,
                           uint8_t** genes, const int32_t* gene_counts, double tol)
{
    // % keeps the sign in C++, so 15 is added to bring negative numbers into 0 to 14: -1 becomes
    // 14.
    const int32_t s = ((strategy % 15) + 15) % 15;
    for (int32_t i = 0; i < count; i++)
        ApplyStrategyToPart(parts[candidates[i]], s, genes[i], gene_counts[i], tol);
}

void ShuffleOrder(int32_t* order, int32_t n)
{
    for (int32_t m = n; m >= 2; m--)
    {
        const int32_t j = rand() % m;
        std::swap(order[j], order[m - 1]);
    }
}

// Members 0 to 26 are fixed starting points with the candidates in their given order: 0 to 13 use
// strategies 0 to 13 with scan mode 0, and 14 to 26 use 0 to 12 with scan mode 1, so member 20
// gets strategy 6 and mode 1. From 27 on, order, genes and scan mode are random.
void TSheetSolution::InitMember(int32_t k, const TNestPart* parts, const int32_t* candidates, double tol)
{
    for (int32_t i = 0; i < count; i++)
        order[i] = i;
    if (k >= 27)
    {
        ShuffleOrder(order, count);
        ApplyRotationStrategy(parts, candidates, count, 14, genes, gene_counts, tol);
        scan_mode = static_cast<uint8_t>(rand() % 2);
        return;
    }
    ApplyRotationStrategy(parts, candidates, count, k % 14, genes, gene_counts, tol);
    scan_mode = k > 13 ? 1 : 0;
}

void TSheetSolution::Mutate(int32_t k, uint8_t all_circles, uint8_t no_multi_rotation)
{
    const int32_t n = count;
    // Below 27 the order and genes stay, and just the scan mode can change. The step count is cut
    // to a whole number, so 7 candidates give 2 steps and fewer than 4 give none.
    if (k >= 27 && n > 0)
    {
        const int32_t m = static_cast<int32_t>(n * 0.3);
        for (int32_t step = 0; step < m; step++)
        {
            const int32_t a = rand() % n;
            const int32_t b = rand() % n;
            std::swap(order[a], order[b]);
            const int32_t c = rand() % n;
            // Every candidate has at least one orientation (the run gives one
            // to parts without), so the gene draw never divides by zero.
            if (gene_counts[c] > 0)
            {
                const int32_t g = rand() % gene_counts[c];
                genes[c][g] = static_cast<uint8_t>(1 - genes[c][g]);
            }
        }
    }
    if (all_circles || no_multi_rotation)
        return;
    const int r = rand();
    if (r / 2147483647.0 < 0.001)
        scan_mode = static_cast<uint8_t>(1 - scan_mode);
}

namespace
{

// Three-way rank of x against the pivot's values: -1 before, 1 after, 0 equal.
struct TRankKey
{
    int32_t placed;
    double placed_area;
    double min_y;
    double max_y;
};

// The pivot is kept as values because partitioning may swap its member into another slot while
// others still have to be compared with it.
TRankKey KeyOf(const TSheetSolution& s)
{
    return TRankKey{s.placed, s.placed_area, s.extent.min.y, s.extent.max.y};
}

// Layouts with nothing placed go last, and two of them are equal. These cases are settled first so
// that the areas and extents of empty layouts are never compared.
int32_t Rank(const TSheetSolution& x, const TRankKey& p, double tol)
{
    if (p.placed == 0)
        return x.placed > 0 ? -1 : 0;
    if (x.placed == 0)
        return 1;
    const int32_t c = compare_with_tolerance(x.placed_area, p.placed_area, tol);
    if (c > 0)
        return -1;
    if (c < 0)
        return 1;
    if (is_equal(x.extent.min.y, k_empty_box_extent, tol))
        return -1;
    // On equal areas a layout goes before the pivot when its top is lower by more than tol: with
    // tol 0.01 and a pivot top of 50, 49.98 goes before it and 49.995 does not.
    if (x.extent.max.y < p.max_y - tol)
        return -1;
    return 0;
}

} // namespace

void TSheetSolution::SwapWith(TSheetSolution& other)
{
    // Sorting moves members through here, so each field that describes a layout has to be
    // exchanged; one left out would stay behind and mix with the other member's layout.
    std::swap(scan_mode, other.scan_mode);
    std::swap(count, other.count);
    std::swap(order, other.order);
    std::swap(pieces, other.pieces);
    std::swap(placed, other.placed);
    std::swap(genes, other.genes);
    std::swap(gene_counts, other.gene_counts);
    std::swap(placed_area, other.placed_area);
    std::swap(extent, other.extent);
}

void SortSolutions(TSheetSolution* members, int32_t lo, int32_t hi, const TNestingParameters& parameters)
{
    if (lo >= hi)
        return;
    const double tol = parameters.precision;
    const TRankKey pivot = KeyOf(members[lo + (hi - lo) / 2]);
    int32_t i = lo;
    int32_t j = hi;
    while (i <= j)
    {
        while (i <= hi && Rank(members[i], pivot, tol) < 0)
            i++;
        while (j >= lo && Rank(members[j], pivot, tol) > 0)
            j--;
        if (i <= j)
        {
            if (i != j)
                members[i].SwapWith(members[j]);
            // Both indices step even when the entries equal the pivot, so the loop always ends,
            // with j below i. A slot left between them is already in place and needs no further
            // sorting.
            i++;
            j--;
        }
    }
    if (lo < j)
        SortSolutions(members, lo, j, parameters);
    if (i < hi)
        SortSolutions(members, i, hi, parameters);
}
