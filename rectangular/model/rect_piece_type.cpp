/*
 * Condenses the demand table into distinct pieces with quantities. BuildPieceTypes has NumberRuns
 * assign a type number to each position, then walks the table once to fill the types. Only
 * neighbouring records merge, so the order of the table decides how many types result.
 */
#include "rectangular/model/rect_piece_type.h"

#include "rectangular/model/type_runs.h"

void TRectPieceType::Init()
{
    length = 0;
    width = 0;
    quantity = 1;
    first_position = 0;
    turn = -255;
}

void TRectPieceType::Dump(FILE* file) const
{
    std::fprintf(file, "width = %d height = %d quantity = %d\n", length, width, quantity);
}

void TRectPieceTypeTable::Release()
{
    delete[] types;
    types = nullptr;
    count = 0;
}

TRectPieceType* BuildPieceTypes(const TRectDemandTable& table, TRectPieceTypeTable& types,
                                int32_t** index_map)
{
    // An array already held by types is not freed here; call Release first when reusing a table.
    types.types = nullptr;
    types.count = 0;
    *index_map = nullptr;
    if (table.count <= 0)
        return nullptr;

    int32_t* type_of = new int32_t[table.count];
    int32_t count = NumberRuns(table.pieces, table.count, type_of, index_map);
    types.types = new TRectPieceType[count];
    types.count = count;
    for (int32_t k = 0; k < table.count; ++k)
    {
        TRectPieceType& type = types.types[type_of[k]];
        // The first record of a run is already counted by the initial quantity of 1. With type
        // numbers 0, 0, 1 the quantities become 2 and 1.
        if (k > 0 && type_of[k] == type_of[k - 1])
        {
            ++type.quantity;
            continue;
        }
        type.length = table.pieces[k].length;
        type.width = table.pieces[k].width;
        type.first_position = k;
    }
    delete[] type_of;
    return types.types;
}

void DumpPieceTypes(const TRectPieceTypeTable& types, FILE* file)
{
    std::fprintf(file, "num parts = %d\n", types.count);
    for (int32_t i = 0; i < types.count; ++i)
        types.types[i].Dump(file);
}
