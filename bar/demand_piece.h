#ifndef ZARN_BAR_DEMAND_PIECE_H
#define ZARN_BAR_DEMAND_PIECE_H

#include <cstdint>

// One physical piece to cut from a bar. Lengths are integers in the caller's
// units, angles degrees measured inside the piece from the same long edge (90
// is a square end). Plain value record; copies carry `index` along so that a
// sorted or filtered copy can be traced back to the engine's table.
struct TDemandPiece
{
    // Work mark of the fillers: 0 free, 1 taken during a fill, afterwards the
    // number of the bar that took the piece or -1. The table setters leave it.
    int32_t mark = 0;
    int32_t length = 0;
    int32_t group = 0;
    uint64_t user_data = 0;
    int32_t index = 0;
    double angle1 = 90.0; // start end
    double angle2 = 90.0; // far end
    double utility = 0.0; // >= 0

    // Same length, and angles and utility each within 1e-6; mark, group,
    // user_data and index are not compared.
    static bool Equals(const TDemandPiece& a, const TDemandPiece& b);
    // Turns the angles in place: Ox turns the piece over about the bar's axis,
    // Oy end for end with the long edges exchanged, Oz end for end on the same
    // long edge, applied in that order.
    void ApplyTurns(uint8_t ox, uint8_t oy, uint8_t oz);
};

// An owned array of demand records (new[]) and its count; empty: no array,
// count 0. The count may be cut below the allocated length (records behind it
// are dropped from the work but still freed with the array). Copy with
// CopyFrom.
struct TDemandTable
{
    TDemandPiece* records = nullptr;
    int32_t count = 0;

    TDemandTable() = default;
    ~TDemandTable();
    TDemandTable(const TDemandTable&) = delete;
    TDemandTable& operator=(const TDemandTable&) = delete;

    void Free();
    // Replaces the records by n default records; n < 1 leaves the table empty.
    void Allocate(int32_t n);
    // Replaces the records by copies of the first count records of other.
    void CopyFrom(const TDemandTable& other);
};

#endif
