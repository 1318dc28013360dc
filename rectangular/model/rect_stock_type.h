#ifndef ZARN_RECTANGULAR_RECT_STOCK_TYPE_H
#define ZARN_RECTANGULAR_RECT_STOCK_TYPE_H

#include <cstdint>
#include <cstdio>

#include "rectangular/model/rect_repository_piece.h"

// One distinct sheet of the stock table: a run of equal sheets.
struct TRectStockType
{
    int32_t length;
    int32_t width;
    int8_t grain;
    TTrim trim;
    int32_t quantity;
    double price;
    int32_t first_position; // position in the stock table of the type's first sheet

    TRectStockType() { Init(); }
    // Sizes 0, grain -1, trims 0, quantity 1, price 0, first position 0.
    void Init();
    // "width = %d height = %d quantity = %d cost = %lf\n".
    void Dump(FILE* file) const;
};

// Owns its array (new[]).
struct TRectStockTypeTable
{
    TRectStockType* types;
    int32_t count;

    // delete[] of the array, pointer null, count 0.
    void Release();
};

// Groups the stock table into runs of equal sheets (sheet equality). Fills types
// (a new array) and *index_map (a new array of m + 1 entries, m the largest own
// index: the type of the sheet with that own index, -1 for indices no sheet has).
// An empty table gives no types and a null map. The caller frees both.
void BuildStockTypes(const TRectStockTable& table, TRectStockTypeTable& types, int32_t** index_map);

// "num stock = %d\n", then one line per type.
void DumpStockTypes(const TRectStockTypeTable& types, FILE* file);

#endif
