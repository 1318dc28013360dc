/*
 * Gives stock sheets their default state, equality and table handling, and writes them out as XML
 * rows. The table frees its array only through Release, and the XML goes one way: rows are written
 * but not loaded.
 */
#include "rectangular/model/rect_repository_piece.h"

#include "geometry/xml_text.h"

#include "geometry/tolerance.h"
#include "rectangular/model/grain_rule.h"
#include "rectangular/model/rect_xml.h"

TRectRepositoryPiece::TRectRepositoryPiece()
    : length(0), width(0), id(0), trim(), priority(0), index(0), grain(k_rect_no_grain), price(0.0)
{
}

bool TRectRepositoryPiece::operator==(const TRectRepositoryPiece& other) const
{
    return length == other.length && width == other.width && trim == other.trim &&
           priority == other.priority && grain == other.grain && is_equal(price, other.price, 1e-6);
}

// The table has no constructor, so this must run before the first Release, which would otherwise
// delete an indeterminate pointer.
void TRectStockTable::Init()
{
    sheets = nullptr;
    count = 0;
}

void TRectStockTable::Release()
{
    delete[] sheets;
    sheets = nullptr;
    count = 0;
}

bool WriteStockRowsXml(const TRectStockTable& table, pugi::xml_node element)
{
    for (int32_t i = 0; i < table.count; ++i)
    {
        const TRectRepositoryPiece& sheet = table.sheets[i];
        pugi::xml_node row = element.append_child("row");
        append_int_child(row, "length", sheet.length);
        append_int_child(row, "width", sheet.width);
        append_int_child(row, "grain", sheet.grain);
        sheet.trim.WriteXml(row.append_child("trim"));
        append_real_child(row, "price", sheet.price);
        append_int_child(row, "priority", sheet.priority);
        // Only the low 32 bits of the id reach the file, so ids that differ just in the upper half
        // look alike there.
        append_int_child(row, "id", IdLow32(sheet.id));
    }
    return true;
}

bool ReadStockRowsXml(TRectStockTable&, pugi::xml_node)
{
    return true;
}
