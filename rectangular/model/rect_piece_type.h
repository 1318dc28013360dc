#ifndef ZARN_RECTANGULAR_RECT_PIECE_TYPE_H
#define ZARN_RECTANGULAR_RECT_PIECE_TYPE_H

#include <cstdint>
#include <cstdio>

#include "rectangular/model/rect_demand_piece.h"

// One distinct piece of the demand table: a run of equal records.
struct TRectPieceType
{
    int32_t length;
    int32_t width;
    int32_t quantity;
    int32_t first_position; // position in the demand table of the type's first record
    int32_t turn;           // -255 after Init; the strip patterns let the type turn when not 0

    TRectPieceType() { Init(); }
    // 0, 0, 1, 0, -255.
    void Init();
    // "width = %d height = %d quantity = %d\n" with length, width and quantity.
    void Dump(FILE* file) const;
};

// Owns its array (new[]).
struct TRectPieceTypeTable
{
    TRectPieceType* types;
    int32_t count;

    // delete[] of the array, pointer null, count 0.
    void Release();
};

// Groups the demand table into runs of records equal in length, width,
// allow_rotation and grain. Fills types (a new array, owned by the caller) and
// *index_map (a new array of m + 1 entries, m the largest own index: the type of
// the record with that own index, -1 for indices no record has). Returns
// types.types. An empty table gives no types and a null map. The caller frees
// both with delete[].
TRectPieceType* BuildPieceTypes(const TRectDemandTable& table, TRectPieceTypeTable& types,
                                int32_t** index_map);

// "num parts = %d\n", then one line per type.
void DumpPieceTypes(const TRectPieceTypeTable& types, FILE* file);

#endif
