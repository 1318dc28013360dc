/*
 * Keeps a whole cutting result: a list of owned bars, two index arrays and running totals.
 * CopyCountsFrom supplies the sizes from which Reset allocates the arrays and fills them with -1;
 * Append then merges another solution, using -1 to recognise free entries. IsBetter ranks two
 * solutions by a fixed chain of criteria.
 */
#include "bar/bar_solution.h"

#include "bar/bar.h"
#include "geometry/tolerance.h"

namespace
{

// The caller owns the copy. A null source or a count below 1 gives null, not an empty array.
int32_t* copy_of(const int32_t* source, int32_t count)
{
    if (source == nullptr || count < 1)
        return nullptr;
    int32_t* copy = new int32_t[count];
    for (int32_t i = 0; i < count; ++i)
        copy[i] = source[i];
    return copy;
}

double largest_bar_waste(const TBarSolution& s)
{
    double largest = 0.0;
    for (const t_list_node* node = s.bars.head; node; node = node->next)
    {
        const TBar* bar = s.BarAt(node);
        if (bar->waste > largest)
            largest = bar->waste;
    }
    return largest;
}

} // namespace

TBarSolution::~TBarSolution()
{
    Clear();
}

TBarSolution::TBarSolution(const TBarSolution& other)
{
    *this = other;
}

TBarSolution& TBarSolution::operator=(const TBarSolution& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (const t_list_node* node = other.bars.head; node; node = node->next)
        bars.append(new TBar(*other.BarAt(node)));
    utilized_part_length = other.utilized_part_length;
    utilized_stock_length = other.utilized_stock_length;
    num_wastes = other.num_wastes;
    num_stock = other.num_stock;
    num_parts = other.num_parts;
    allocated_num_stock = other.allocated_num_stock;
    allocated_num_parts = other.allocated_num_parts;
    waste = other.waste;
    cost = other.cost;
    utility = other.utility;
    total_waste_without_blade = other.total_waste_without_blade;
    repository_index_where_a_demand_piece_is_placed =
        copy_of(other.repository_index_where_a_demand_piece_is_placed, other.allocated_num_parts);
    utilized_stocks = copy_of(other.utilized_stocks, other.allocated_num_stock);
    return *this;
}

void TBarSolution::DeleteBars()
{
    // The bars are deleted while the nodes leading to them still exist; only then is the list
    // emptied.
    for (t_list_node* node = bars.head; node; node = node->next)
        delete BarAt(node);
    bars.clear();
}

void TBarSolution::Clear()
{
    DeleteBars();
    delete[] repository_index_where_a_demand_piece_is_placed;
    repository_index_where_a_demand_piece_is_placed = nullptr;
    delete[] utilized_stocks;
    utilized_stocks = nullptr;
    utilized_part_length = 0;
    utilized_stock_length = 0;
    num_wastes = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    num_stock = 0;
    num_parts = 0;
    allocated_num_stock = 0;
    allocated_num_parts = 0;
}

void TBarSolution::Reset()
{
    DeleteBars();
    if (repository_index_where_a_demand_piece_is_placed == nullptr && allocated_num_parts > 0)
        repository_index_where_a_demand_piece_is_placed = new int32_t[allocated_num_parts];
    if (utilized_stocks == nullptr && allocated_num_stock > 0)
        utilized_stocks = new int32_t[allocated_num_stock];
    if (repository_index_where_a_demand_piece_is_placed)
        for (int32_t i = 0; i < allocated_num_parts; ++i)
            repository_index_where_a_demand_piece_is_placed[i] = -1;
    if (utilized_stocks)
        for (int32_t i = 0; i < allocated_num_stock; ++i)
            utilized_stocks[i] = -1;
    utilized_part_length = 0;
    utilized_stock_length = 0;
    num_wastes = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    total_waste_without_blade = 0.0;
}

// Changes the counts alone. Reset allocates by them when an array is null but refills an existing
// array up to them, so they must not exceed the size of an array already held.
void TBarSolution::CopyCountsFrom(const TBarSolution& other)
{
    num_stock = other.num_stock;
    num_parts = other.num_parts;
    allocated_num_stock = other.allocated_num_stock;
    allocated_num_parts = other.allocated_num_parts;
}

void TBarSolution::Append(TBarSolution& other)
{
    if (this == &other)
        return;
    // Taken before the lists are joined, because the utilized_stocks entries are shifted by the
    // bar count held until now.
    const int32_t n = bars.count;
    if (n > 0)
    {
        // Repeated bars share a number, so numbers continue from the last bar's, not from the
        // count. With bars numbered 0, 0, 1 here, the shift is 2 and other's 0, 1 become 2, 3,
        // while its utilized_stocks entry 0 becomes 3.
        const int32_t shift = static_cast<const TBar*>(bars.last_item())->bar_number + 1;
        for (t_list_node* node = other.bars.head; node; node = node->next)
            BarAt(node)->bar_number += shift;
    }
    bars.append_nodes(&other.bars);
    if (utilized_stocks && other.utilized_stocks)
        for (int32_t i = 0; i < allocated_num_stock && i < other.allocated_num_stock; ++i)
            if (utilized_stocks[i] == -1 && other.utilized_stocks[i] != -1)
                utilized_stocks[i] = other.utilized_stocks[i] + n;
    // An entry already set here wins; values taken from other are copied without a shift.
    if (repository_index_where_a_demand_piece_is_placed &&
        other.repository_index_where_a_demand_piece_is_placed)
        for (int32_t i = 0; i < allocated_num_parts && i < other.allocated_num_parts; ++i)
            if (repository_index_where_a_demand_piece_is_placed[i] == -1 &&
                other.repository_index_where_a_demand_piece_is_placed[i] != -1)
                repository_index_where_a_demand_piece_is_placed[i] =
                    other.repository_index_where_a_demand_piece_is_placed[i];
    utilized_part_length += other.utilized_part_length;
    utilized_stock_length += other.utilized_stock_length;
    num_wastes += other.num_wastes;
    waste += other.waste;
    cost += other.cost;
    utility += other.utility;
    total_waste_without_blade += other.total_waste_without_blade;
}

void TBarSolution::AppendCopies(t_list& target, const t_list& source)
{
    // Read once, since the loop lengthens target. The shift is the bar count, not the last number:
    // with 3 bars in target, a copy numbered 0 becomes 3.
    const int32_t shift = target.count;
    for (const t_list_node* node = source.head; node; node = node->next)
    {
        TBar* copy = new TBar(*static_cast<const TBar*>(t_list::item_of(node)));
        copy->bar_number += shift;
        target.append(copy);
    }
}

bool TBarSolution::IsBetter(const TBarSolution& a, const TBarSolution& b, int32_t type, double tolerance)
{
    // Tested first, so that of two empty solutions neither is better.
    if (a.bars.count == 0)
        return false;
    if (b.bars.count == 0)
        return true;
    // Placed length outranks the rest: 900 against 880 wins at whatever cost.
    if (a.utilized_part_length != b.utilized_part_length)
        return a.utilized_part_length > b.utilized_part_length;
    // Stays 0 for a type other than 1 or 2, which passes the decision on to stock length. The cost
    // comparison is negated so that a positive value favours a in both cases.
    int32_t objective = 0;
    if (type == 2)
        objective = compare_with_tolerance(a.utility, b.utility, tolerance);
    else if (type == 1)
        objective = -compare_with_tolerance(a.cost, b.cost, tolerance);
    if (objective != 0)
        return objective > 0;
    if (a.utilized_stock_length != b.utilized_stock_length)
        return a.utilized_stock_length < b.utilized_stock_length;
    const int32_t waste = compare_with_tolerance(a.waste, b.waste, tolerance);
    if (waste != 0)
        return waste > 0;
    if (a.num_wastes != b.num_wastes)
        return a.num_wastes < b.num_wastes;
    // A tie here gives false in both directions, so neither of two equal solutions beats the
    // other.
    return compare_with_tolerance(largest_bar_waste(a), largest_bar_waste(b), tolerance) > 0;
}
