#include "nesting/nest_released_records.h"

void TNestReleasedRecords::Clear()
{
    parts.Clear();
    stocks.Clear();
}

void TNestReleasedRecords::SwapWith(TNestReleasedRecords& other)
{
    parts.SwapWith(other.parts);
    stocks.SwapWith(other.stocks);
}
