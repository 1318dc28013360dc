/*
 * Collapses a demand table into piece types, where a type is a run of neighbouring equal records,
 * and prints the result. BuildPieceTypes makes two passes: the first numbers the runs, the second
 * fills one type per run and a map from a record's own index to its type. Release frees the type
 * array, while the map belongs to the caller.
 */
#include "rectangular/rect_piece_type.h"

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
    types.types = nullptr;
    types.count = 0;
    *index_map = nullptr;
    if (table.count <= 0)
        return nullptr;

    // Type of each record by position, and the largest own index.
    int32_t* type_of = new int32_t[table.count];
    int32_t count = 0;
    int32_t largest_index = 0;
    for (int32_t k = 0; k < table.count; ++k)
    {
        // Only neighbours are compared, so equal records must stand together to share a type: A A
        // B A gives types 0, 0, 1, 2, the last with quantity 1 although it equals the first.
        if (k == 0 || table.pieces[k] != table.pieces[k - 1])
            ++count;
        type_of[k] = count - 1;
        if (table.pieces[k].index > largest_index)
            largest_index = table.pieces[k].index;
    }

    int32_t* map = new int32_t[largest_index + 1];
    // -1 marks indexes that no record carries.
    for (int32_t i = 0; i <= largest_index; ++i)
        map[i] = -1;
    types.types = new TRectPieceType[count];
    types.count = count;
    for (int32_t k = 0; k < table.count; ++k)
    {
        if (table.pieces[k].index >= 0)
            map[table.pieces[k].index] = type_of[k];
        TRectPieceType& type = types.types[type_of[k]];
        if (k == 0 || type_of[k] != type_of[k - 1])
        {
            type.length = table.pieces[k].length;
            type.width = table.pieces[k].width;
            type.quantity = 1;
            type.first_position = k;
        }
        else
            ++type.quantity;
    }
    delete[] type_of;
    *index_map = map;
    return types.types;
}

void DumpPieceTypes(const TRectPieceTypeTable& types, FILE* file)
{
    std::fprintf(file, "num parts = %d\n", types.count);
    for (int32_t i = 0; i < types.count; ++i)
        types.types[i].Dump(file);
}
