#ifndef ZARN_BAR_BAR_PATTERN_H
#define ZARN_BAR_BAR_PATTERN_H

#include "bar/lp/cutting_pattern.h"

#include <cstdint>

struct TBar;

// A cutting pattern together with the result bar that realises it, which the
// pattern owns (null when it has none). Lists of bar patterns hold them as
// TCuttingPattern pointers, so that the LP reads them like any pattern; the
// owner casts them back before deleting them (the destructors are not
// virtual).
struct TBarPattern : public TCuttingPattern
{
    TBar* bar;

    // Stock index -1, no quantities, no bar.
    TBarPattern();
    // n zeroed quantities, no bar.
    explicit TBarPattern(int32_t n);
    // The pattern and an own copy of other's bar (none when other has none).
    TBarPattern(const TBarPattern& other);
    // The pattern part only: the target keeps its bar.
    TBarPattern& operator=(const TBarPattern& other);
    ~TBarPattern();

    // Clears the pattern part and deletes the bar.
    void Clear();
};

#endif
