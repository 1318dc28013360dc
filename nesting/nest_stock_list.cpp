/*
 * Owns the array of stocks for a run and sorts them into groups of equal sheets and of equal
 * priority. Allocate sets up the array; the grouping methods then walk the stocks through an order
 * array supplied by the caller and compare only neighbours in it. Equal stocks, or stocks of one
 * priority, must therefore stand next to each other in that order to share a group, and the
 * resulting tables are indexed by position in the order, not by stock index.
 */
#include "nesting/nest_stock_list.h"

#include <utility>

TNestStockList::TNestStockList()
    : count(0), stocks(nullptr), group_ids(nullptr), num_distinct(0), num_priority_groups(0),
      priority_group_last(nullptr), priority_group_of(nullptr)
{
}

TNestStockList::~TNestStockList()
{
    Clear();
}

void TNestStockList::Reset()
{
    Clear();
}

void TNestStockList::Clear()
{
    delete[] stocks;
    delete[] group_ids;
    stocks = nullptr;
    group_ids = nullptr;
    count = 0;
    num_distinct = 0;
    // The priority tables refer to positions among the stocks just freed, so they go as well.
    FreePriorityGroups();
}

void TNestStockList::SwapWith(TNestStockList& other)
{
    std::swap(count, other.count);
    std::swap(stocks, other.stocks);
    std::swap(group_ids, other.group_ids);
    std::swap(num_distinct, other.num_distinct);
    std::swap(num_priority_groups, other.num_priority_groups);
    std::swap(priority_group_last, other.priority_group_last);
    std::swap(priority_group_of, other.priority_group_of);
}

void TNestStockList::Allocate(int32_t n)
{
    Clear();
    if (n < 1)
        return;
    stocks = new TNestStock[n];
    // Each stock carries its own array position, so it can still be identified when reached
    // through an order array.
    for (int32_t i = 0; i < n; i++)
        stocks[i].index = i;
    group_ids = new int32_t[n]();
    count = n;
}

TNestStock* TNestStockList::Stock(int32_t i)
{
    return i >= 0 && i < count ? &stocks[i] : nullptr;
}

const TNestStock* TNestStockList::Stock(int32_t i) const
{
    return i >= 0 && i < count ? &stocks[i] : nullptr;
}

void TNestStockList::Dump(FILE* out) const
{
    std::fprintf(out, "STOCK COUNT = %d\n", count);
    for (int32_t i = 0; i < count; i++)
    {
        std::fprintf(out, "STOCK #%d\n", i);
        stocks[i].Dump(out);
    }
}

void TNestStockList::FillIdentityOrder(int32_t* order) const
{
    // order must have room for count entries.
    for (int32_t i = 0; i < count; i++)
        order[i] = i;
}

bool TNestStockList::AllRectangles(double tol) const
{
    for (int32_t i = 0; i < count; i++)
    {
        if (!stocks[i].IsRectangle(tol))
            return false;
    }
    // An empty list also ends here and counts as all rectangles.
    return true;
}

void TNestStockList::AssignGroupIds(const int32_t* order, double tol)
{
    if (count < 1)
        return;
    if (!group_ids)
        group_ids = new int32_t[count]();
    group_ids[0] = 0;
    int32_t largest = 0;
    for (int32_t i = 0; i + 1 < count; i++)
    {
        // With order {2, 0, 1}, where stocks 2 and 0 are equal and 1 differs, the ids become 0, 0,
        // 1 for positions 0 to 2.
        if (stocks[order[i + 1]].Equals(stocks[order[i]], tol))
        {
            group_ids[i + 1] = group_ids[i];
        }
        else
        {
            largest++;
            group_ids[i + 1] = largest;
        }
    }
}

void TNestStockList::CountDistinct(const int32_t* order, int32_t& distinct, double tol)
{
    // Makes the same walk as AssignGroupIds, so for the same order and tol the result is the
    // largest id plus 1.
    distinct = count > 0 ? 1 : 0;
    for (int32_t i = 0; i + 1 < count; i++)
    {
        if (!stocks[order[i + 1]].Equals(stocks[order[i]], tol))
            distinct++;
    }
    num_distinct = distinct;
}

void TNestStockList::FreePriorityGroups()
{
    delete[] priority_group_last;
    delete[] priority_group_of;
    priority_group_last = nullptr;
    priority_group_of = nullptr;
    num_priority_groups = 0;
}

void TNestStockList::BuildPriorityGroups(const int32_t* order)
{
    FreePriorityGroups();
    if (count < 1)
        return;
    // There can be as many groups as stocks, so both tables get count entries; in
    // priority_group_last only the first num_priority_groups are filled.
    priority_group_last = new int32_t[count];
    priority_group_of = new int32_t[count];
    int32_t group = 0;
    for (int32_t i = 0; i < count; i++)
    {
        if (i > 0 && stocks[order[i]].priority != stocks[order[i - 1]].priority)
            group++;
        priority_group_of[i] = group;
        // Overwritten by each member, so the group's last position remains. Priorities 5, 5, 3 in
        // order give groups 0, 0, 1, last positions 1 and 2, and a group count of 2.
        priority_group_last[group] = i;
    }
    num_priority_groups = group + 1;
}

double TNestStockList::MaxLength() const
{
    double length = 0.0;
    for (int32_t i = 0; i < count; i++)
    {
        // Stocks not yet normalised report 0 and so do not affect the maximum.
        if (stocks[i].NormalisedLength() > length)
            length = stocks[i].NormalisedLength();
    }
    return length;
}

double TNestStockList::MinHeightStep() const
{
    double smallest = 0.0;
    bool any = false;
    for (int32_t i = 0; i < count; i++)
    {
        const t_bounding_box box = stocks[i].InitialBoundingBox();
        // A stock without an outline has no size to contribute.
        if (!stocks[i].initial_polygon && !stocks[i].initial_circle)
            continue;
        // The flag lets the first outline replace the starting 0, which no width could otherwise
        // undercut.
        if (!any || box.W < smallest)
            smallest = box.W;
        any = true;
    }
    // Widths of 1000 and 1500 give a step of 2; without any outline the step is 0.
    return smallest / 500.0;
}

bool TNestStockList::WriteXmlRows(pugi::xml_node element) const
{
    for (int32_t i = 0; i < count; i++)
        stocks[i].WriteXmlRow(element.append_child("row"));
    return true;
}
