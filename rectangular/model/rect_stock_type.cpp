/*
 * Condenses the stock table into its distinct sheet types. BuildStockTypes has NumberRuns give
 * every table position a type number, then walks the table once: the first sheet of a run fills
 * the type, later ones only raise its quantity.
 */
#include "rectangular/model/rect_stock_type.h"

#include "rectangular/model/grain_rule.h"
#include "rectangular/model/type_runs.h"

void TRectStockType::Init()
{
    length = 0;
    width = 0;
    grain = k_rect_no_grain;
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
    // Whatever types held before is overwritten without being freed, so a table in use needs
    // Release first.
    types.types = nullptr;
    types.count = 0;
    *index_map = nullptr;
    if (table.count <= 0)
        return;

    int32_t* type_of = new int32_t[table.count];
    int32_t count = NumberRuns(table.sheets, table.count, type_of, index_map);
    types.types = new TRectStockType[count];
    types.count = count;
    for (int32_t k = 0; k < table.count; ++k)
    {
        TRectStockType& type = types.types[type_of[k]];
        // Init has already set quantity to 1 for the first sheet. Type numbers 0, 0, 1 thus give
        // quantities 2 and 1, with first positions 0 and 2.
        if (k > 0 && type_of[k] == type_of[k - 1])
        {
            ++type.quantity;
            continue;
        }
        const TRectRepositoryPiece& sheet = table.sheets[k];
        type.length = sheet.length;
        type.width = sheet.width;
        type.grain = sheet.grain;
        type.trim = sheet.trim;
        type.price = sheet.price;
        type.first_position = k;
    }
    delete[] type_of;
}

void DumpStockTypes(const TRectStockTypeTable& types, FILE* file)
{
    std::fprintf(file, "num stock = %d\n", types.count);
    for (int32_t i = 0; i < types.count; ++i)
        types.types[i].Dump(file);
}
