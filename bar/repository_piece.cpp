/*
 * Compares stock records and manages the array that owns them. Copies go through Allocate, which
 * frees the old array first, so pointers into a table do not survive it.
 */
#include "bar/repository_piece.h"

#include "geometry/tolerance.h"

namespace
{

constexpr double k_record_tolerance = 1e-6;

} // namespace

bool TRepositoryPiece::Equals(const TRepositoryPiece& a, const TRepositoryPiece& b)
{
    return a.length == b.length && a.group == b.group && is_equal(a.cost, b.cost, k_record_tolerance);
}

TRepositoryTable::~TRepositoryTable()
{
    Free();
}

void TRepositoryTable::Free()
{
    delete[] records;
    records = nullptr;
    count = 0;
}

void TRepositoryTable::Allocate(int32_t n)
{
    Free();
    if (n < 1)
        return;
    records = new TRepositoryPiece[n];
    count = n;
}

void TRepositoryTable::CopyFrom(const TRepositoryTable& other)
{
    if (this == &other)
        return;
    // An empty source gives last = -1, hence a range of no records.
    CopyRange(other, 0, other.count - 1);
}

void TRepositoryTable::CopyRange(const TRepositoryTable& other, int32_t first, int32_t last)
{
    // Allocating would free the very records to be copied, so a table given itself stays whole,
    // whatever the range.
    if (this == &other)
        return;
    if (first < 0)
        first = 0;
    if (last >= other.count)
        last = other.count - 1;
    Allocate(last - first + 1);
    for (int32_t i = 0; i < count; ++i)
        records[i] = other.records[first + i];
}
