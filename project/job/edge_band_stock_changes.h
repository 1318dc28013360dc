#ifndef ZARN_PROJECT_EDGE_BAND_STOCK_CHANGES_H
#define ZARN_PROJECT_EDGE_BAND_STOCK_CHANGES_H

#include "project/job/edge_band_change.h"

#include <cstdint>

// The band lengths taken from stock by accepted results, waiting to be
// written into the band library. items is one new[] block of capacity
// constructed entries (null when capacity is 0), of which the first count
// are the changes; a full block grows by 10. pending is 1 while some change
// awaits writing: set when an entry is appended, copied by a copy or an
// assignment, 0 after construction, clear and a complete
// apply_to_library. Copies are deep. Main thread only.
struct t_edge_band_stock_changes
{
    t_edge_band_change* items;
    int32_t count;
    int32_t capacity;
    uint8_t pending;

    t_edge_band_stock_changes();
    // The same count, capacity and pending, in a block of its own.
    t_edge_band_stock_changes(const t_edge_band_stock_changes& other);
    t_edge_band_stock_changes& operator=(const t_edge_band_stock_changes& other);
    ~t_edge_band_stock_changes();

    // No block; count, capacity and pending 0.
    void clear();

    // The first entry with that name, without regard to case; -1 when none.
    int32_t index_of(const t_edge_band_change& entry) const;
    int32_t index_of(const char* name) const;

    // Takes length from the band's entry (exactly) and marks it unwritten;
    // pending stays. A band without entry gets a new one holding the negated
    // length as a decimal number, unwritten; pending 1.
    void subtract(const char* name, const t_measure& length);
    // A listed name gets entry's quantity added (exactly) and becomes
    // unwritten, pending staying; another is appended as an unwritten copy,
    // pending 1.
    void add_or_merge(const t_edge_band_change& entry);
    // Appends an unwritten copy; pending 1.
    void append(const t_edge_band_change& entry);

    // Writes every unwritten change into the band library below base (given
    // with its trailing separator): the band's library file in base + name
    // gets its stock length changed by the entry's amount, or, when it cannot
    // be read as that band, is replaced by a band of the entry's name,
    // thickness, price and amount. An entry becomes written when its file was
    // saved; an entry whose name cannot name a library folder is not
    // written. Makes no folder. Nothing when pending is 0. pending becomes 0
    // when every change has been written; returns 1 then, else 0.
    int32_t apply_to_library(const char* base);

  private:
    // Room for one more entry: a full block grows by 10.
    void make_room();
};

#endif
