#ifndef ZARN_RECTANGULAR_RECT_REPOSITORY_PIECE_H
#define ZARN_RECTANGULAR_RECT_REPOSITORY_PIECE_H

#include <cstdint>

#include <pugixml.hpp>

#include "rectangular/model/trim.h"

// One stock sheet the engine may cut, in engine units.
struct TRectRepositoryPiece
{
    int32_t length; // along x
    int32_t width;  // along y
    uint64_t id;    // the caller's identifier
    TTrim trim;
    int32_t priority;
    int32_t index; // own index in the stock table
    int8_t grain;  // -1 none, 1 and 2 the two directions
    double price;

    // Sizes, id, trims, priority and index 0; grain -1; price 0.
    TRectRepositoryPiece();

    // Equal in length, width, trim, priority and grain, price within 1e-6; id and
    // index do not take part.
    bool operator==(const TRectRepositoryPiece& other) const;
    bool operator!=(const TRectRepositoryPiece& other) const { return !(*this == other); }
};

// The stock table: owns its array (new[]).
struct TRectStockTable
{
    TRectRepositoryPiece* sheets;
    int32_t count;

    // Empty: null and 0 (does not free).
    void Init();
    // delete[] of the array, pointer null, count 0.
    void Release();
};

// Appends one "row" per sheet (length, width, grain, trim, price, priority, id); true.
bool WriteStockRowsXml(const TRectStockTable& table, pugi::xml_node element);
// Stock rows are not read back from files: reads nothing, the table stays; true.
bool ReadStockRowsXml(TRectStockTable& table, pugi::xml_node element);

#endif
