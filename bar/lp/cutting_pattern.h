#ifndef ZARN_BAR_CUTTING_PATTERN_H
#define ZARN_BAR_CUTTING_PATTERN_H

#include <cstdint>
#include <cstdio>

// How many pieces of each part group one stock item yields, and how often the
// plan cuts it. Shared by the bar engine's pattern generation and the
// rectangular engine's LP plan. Owns parts_quantity (new[], count entries,
// null when count is 0). Lengths include one blade width per piece and per
// stock item where the pattern drivers say so; for rectangles they are areas.
struct TCuttingPattern
{
    int32_t stock_index;     // the stock group cut; -1 unset
    int32_t* parts_quantity; // pieces of each part group in one stock item
    int32_t count;           // entries of parts_quantity
    double repetitions;      // how many stock items are cut this way (fractional after an LP)
    double leftover;         // stock length less utilized_part_length
    double reserved1;        // unused, always 0
    double reserved2;        // unused, always 0
    double utilized_part_length;
    double reserved3;   // unused, always 0
    double shadow_cost; // sum of dual_i x parts_quantity_i at the last pricing

    // Stock index -1, no quantities, every real 0.
    TCuttingPattern();
    // The same with n zeroed quantities (none when n is below 1).
    explicit TCuttingPattern(int32_t n);
    TCuttingPattern(const TCuttingPattern& other);
    // Deep copy; the array is kept when the counts agree.
    TCuttingPattern& operator=(const TCuttingPattern& other);
    ~TCuttingPattern();

    // Stock index -1, every real 0, every quantity 0; array and count stay.
    void Clear();
    // As Clear, and the array is deleted (count 0). The destructor does this.
    void Free();
    // Same stock index, same quantities and shadow costs within 1e-6.
    bool IsEqual(const TCuttingPattern& other) const;
    bool IsDifferent(const TCuttingPattern& other) const { return !IsEqual(other); }
    // Debug dump of the title, stock index, repetitions, shadow cost, used
    // length and quantities; numbers always use a point.
    void Print(FILE* stream, const char* title) const;
};

#endif
