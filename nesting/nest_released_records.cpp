/*
 * Frees or swaps the three record holders together by passing each call on.
 */
#include "nesting/nest_released_records.h"

void TNestReleasedRecords::Clear()
{
    parts.Clear();
    stocks.Clear();
    results.Clear();
}

void TNestReleasedRecords::SwapWith(TNestReleasedRecords& other)
{
    parts.SwapWith(other.parts);
    stocks.SwapWith(other.stocks);
    results.SwapWith(other.results);
}
