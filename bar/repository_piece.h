#ifndef ZARN_BAR_REPOSITORY_PIECE_H
#define ZARN_BAR_REPOSITORY_PIECE_H

#include <cstdint>

// One physical stock bar. Bars of a lower group are used before those of a
// higher one. Plain value record; copies carry `index`, the record's position
// in the engine's table.
struct TRepositoryPiece
{
    int32_t length = 0; // usable length
    int32_t group = 0;
    uint64_t user_data = 0;
    int32_t index = 0;
    double cost = 1.0;

    // Same length and group, cost within 1e-6; user_data and index are not
    // compared.
    static bool Equals(const TRepositoryPiece& a, const TRepositoryPiece& b);
};

// An owned array of stock records (new[]) and its count; empty: no array,
// count 0. The count may be cut below the allocated length. Copy with
// CopyFrom or CopyRange.
struct TRepositoryTable
{
    TRepositoryPiece* records = nullptr;
    int32_t count = 0;

    TRepositoryTable() = default;
    ~TRepositoryTable();
    TRepositoryTable(const TRepositoryTable&) = delete;
    TRepositoryTable& operator=(const TRepositoryTable&) = delete;

    void Free();
    // Replaces the records by n default records; n < 1 leaves the table empty.
    void Allocate(int32_t n);
    // Replaces the records by copies of the first count records of other.
    void CopyFrom(const TRepositoryTable& other);
    // Replaces the records by copies of other's positions first..last
    // (inclusive, within other's count); an empty range gives an empty table.
    void CopyRange(const TRepositoryTable& other, int32_t first, int32_t last);
};

#endif
