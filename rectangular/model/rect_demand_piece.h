#ifndef ZARN_RECTANGULAR_RECT_DEMAND_PIECE_H
#define ZARN_RECTANGULAR_RECT_DEMAND_PIECE_H

#include <cstdint>

#include <pugixml.hpp>

// One piece to cut, in engine units: length along the sheet's x, width along y.
struct TRectDemandPiece
{
    int32_t length;
    int32_t width;
    uint8_t allow_rotation; // nonzero: may be turned by 90 degrees; k_rect_rotation_not_given after Init
    uint8_t pre_rotated;    // 1 when offered turned (length and width already swapped)
    int32_t index;          // own index in the demand table
    uint64_t id;            // the caller's identifier
    int32_t fit_count;      // number of stock sheets the piece fits
    int8_t grain;           // k_rect_no_grain none, 1 and 2 the two directions

    TRectDemandPiece() { Init(); }
    // Sizes, index, id and fit count 0; allow_rotation k_rect_rotation_not_given;
    // pre_rotated 0; grain k_rect_no_grain.
    void Init();

    // Equal in length, width, allow_rotation and grain; index, id, fit count and
    // pre_rotated do not take part.
    bool operator==(const TRectDemandPiece& other) const;
    bool operator!=(const TRectDemandPiece& other) const { return !(*this == other); }
};

// The demand table: owns its array (new[]).
struct TRectDemandTable
{
    TRectDemandPiece* pieces;
    int32_t count;

    // Empty: null and 0 (does not free).
    void Init();
    // delete[] of the array, pointer null, count 0.
    void Release();
};

// destination[i] := source[i] with length and width exchanged and grain 1 and 2
// exchanged. destination holds n records and does not overlap source.
void TurnDemandTable(const TRectDemandPiece* source, int32_t n, TRectDemandPiece* destination);

// Appends one "row" per piece (length, width, grain, allow_rotation, id); true.
bool WriteDemandRowsXml(const TRectDemandTable& table, pugi::xml_node element);
// Appends one "row" for piece to element; true.
bool WriteDemandRowXml(const TRectDemandPiece& piece, pugi::xml_node element);
// Fills piece from the children of one "row" (missing ones keep their values; the
// id is the written value sign-extended); true.
bool ReadDemandRowXml(TRectDemandPiece& piece, pugi::xml_node row);
// Replaces the table's records by one per "row" child of element, each filled
// from its row (fields missing in a row keep their init values); true.
bool ReadDemandRowsXml(TRectDemandTable& table, pugi::xml_node element);

#endif
