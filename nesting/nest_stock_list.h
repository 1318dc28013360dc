#ifndef ZARN_NESTING_NEST_STOCK_LIST_H
#define ZARN_NESTING_NEST_STOCK_LIST_H

#include "nesting/nest_stock.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>

// The engine's stock sheets with the groups the sheet loop walks: groups of
// equal stocks and runs of equal priority, both over a sorted order of the
// stocks (an array of stock indices). Owns the stocks and every table.
struct TNestStockList
{
    int32_t count;
    TNestStock* stocks;   // [count]
    int32_t* group_ids;   // [count], per sorted position
    int32_t num_distinct; // number of distinct stocks
    int32_t num_priority_groups;
    int32_t* priority_group_last; // [num_priority_groups], last sorted position of each group
    int32_t* priority_group_of;   // [count], group of each sorted position

    TNestStockList();
    ~TNestStockList();
    TNestStockList(const TNestStockList&) = delete;
    TNestStockList& operator=(const TNestStockList&) = delete;

    // Back to the empty list (frees everything, like Clear).
    void Reset();
    // Count 0; every stock destroyed, the groups freed.
    void Clear();
    // Exchanges the whole list with other's, in constant time.
    void SwapWith(TNestStockList& other);
    // n new stocks (n < 1: none), each with its own index.
    void Allocate(int32_t n);
    // The i-th stock; null outside 0 .. count - 1.
    TNestStock* Stock(int32_t i);
    const TNestStock* Stock(int32_t i) const;

    void Dump(FILE* out) const;
    // order[i] := i for every stock.
    void FillIdentityOrder(int32_t* order) const;
    // True when every stock is an axis-parallel rectangle, or there is none.
    bool AllRectangles(double tol) const;
    // Position 0 gets id 0; each next position the id of the previous one when
    // the two stocks are equal (within tol), else one more than the largest so far.
    void AssignGroupIds(const int32_t* order, double tol);
    // 1 plus the number of adjacent positions whose stocks differ; stored and returned.
    void CountDistinct(const int32_t* order, int32_t& distinct, double tol);
    // A new group starts wherever the priority changes along the order.
    void BuildPriorityGroups(const int32_t* order);
    void FreePriorityGroups();
    // The largest NormalisedLength; 0 with no stocks. The engine scales x to
    // 1e8 / this value.
    double MaxLength() const;
    // The smallest height of the initial outlines divided by 500.
    double MinHeightStep() const;
    // One "row" per stock below element. Always true.
    bool WriteXmlRows(pugi::xml_node element) const;
};

#endif
