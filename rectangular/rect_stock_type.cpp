/*
 * Groups neighbouring equal sheets of a stock table into types that carry size, grain, trim, price
 * and a quantity. BuildStockTypes first numbers the groups and finds the largest sheet index, then
 * fills the types and a map from sheet index to type number. The caller frees the map with
 * delete[] and the types with Release.
 */
#include "rectangular/rect_stock_type.h"

void TRectStockType::Init()
{
    length = 0;
    width = 0;
    grain = -1;
    trim = TTrim();
    quantity = 1;
    price = 0.0;
    first_position = 0;
}

void TRectStockType::Dump(FILE* file) const
{
    std::fprintf(file, "width = %d height = %d quantity = %d cost = %lf\n", length, width, quantity, price);
}

void TRectStockTypeTable::Release()
{
    delete[] types;
    types = nullptr;
    count = 0;
}

void BuildStockTypes(const TRectStockTable& table, TRectStockTypeTable& types, int32_t** index_map)
{
    // Whatever types held before is overwritten without being freed, so a table in use must go
    // through Release first.
    types.types = nullptr;
    types.count = 0;
    *index_map = nullptr;
    if (table.count <= 0)
        return;

    int32_t* type_of = new int32_t[table.count];
    int32_t count = 0;
    int32_t largest_index = 0;
    for (int32_t k = 0; k < table.count; ++k)
    {
        if (k == 0 || table.sheets[k] != table.sheets[k - 1])
            ++count;
        type_of[k] = count - 1;
        if (table.sheets[k].index > largest_index)
            largest_index = table.sheets[k].index;
    }

    // Sized by the largest index, not by the sheet count: indexes 0 and 7 give eight entries, with
    // 1 to 6 left at -1.
    int32_t* map = new int32_t[largest_index + 1];
    for (int32_t i = 0; i <= largest_index; ++i)
        map[i] = -1;
    types.types = new TRectStockType[count];
    types.count = count;
    for (int32_t k = 0; k < table.count; ++k)
    {
        const TRectRepositoryPiece& sheet = table.sheets[k];
        if (sheet.index >= 0)
            map[sheet.index] = type_of[k];
        TRectStockType& type = types.types[type_of[k]];
        if (k == 0 || type_of[k] != type_of[k - 1])
        {
            type.length = sheet.length;
            type.width = sheet.width;
            type.grain = sheet.grain;
            type.trim = sheet.trim;
            type.price = sheet.price;
            type.quantity = 1;
            type.first_position = k;
        }
        else
            ++type.quantity;
    }
    delete[] type_of;
    *index_map = map;
}

void DumpStockTypes(const TRectStockTypeTable& types, FILE* file)
{
    std::fprintf(file, "num stock = %d\n", types.count);
    for (int32_t i = 0; i < types.count; ++i)
        types.types[i].Dump(file);
}
