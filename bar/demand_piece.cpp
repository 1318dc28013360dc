/*
 * Compares and turns demand pieces and manages their owned array, where CopyFrom goes through
 * Allocate and Allocate through Free, so old records are gone before new ones come.
 */
#include "bar/demand_piece.h"

#include "geometry/tolerance.h"

#include <utility>

namespace
{

constexpr double k_record_tolerance = 1e-6;

} // namespace

bool TDemandPiece::Equals(const TDemandPiece& a, const TDemandPiece& b)
{
    return a.length == b.length && is_equal(a.angle1, b.angle1, k_record_tolerance) &&
           is_equal(a.angle2, b.angle2, k_record_tolerance) &&
           is_equal(a.utility, b.utility, k_record_tolerance);
}

void TDemandPiece::ApplyTurns(uint8_t ox, uint8_t oy, uint8_t oz)
{
    if (ox)
    {
        angle1 = 180.0 - angle1;
        angle2 = 180.0 - angle2;
    }
    if (oy)
    {
        // The new start is held aside because angle2 is overwritten next: 60 and 80 become 100 and
        // 120. With an Ox turn before it the result is 80 and 60, a plain swap.
        const double start = 180.0 - angle2;
        angle2 = 180.0 - angle1;
        angle1 = start;
    }
    if (oz)
        std::swap(angle1, angle2);
}

TDemandTable::~TDemandTable()
{
    Free();
}

void TDemandTable::Free()
{
    delete[] records;
    records = nullptr;
    count = 0;
}

void TDemandTable::Allocate(int32_t n)
{
    Free();
    if (n < 1)
        return;
    records = new TDemandPiece[n];
    count = n;
}

void TDemandTable::CopyFrom(const TDemandTable& other)
{
    // Copying from itself would free the records in Allocate before they were read.
    if (this == &other)
        return;
    Allocate(other.count);
    for (int32_t i = 0; i < count; ++i)
        records[i] = other.records[i];
}
