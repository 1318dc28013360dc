/*
 * Keeps the list of pieces to cut: resets and compares records, turns a whole list by 90 degrees,
 * and writes or reads it as XML rows. The table is a plain pointer and count without a destructor,
 * so its user pairs Init with Release. Reading first drops the old array, then allocates one
 * record per row, whose constructor supplies the values that a row may leave out.
 */
#include "rectangular/model/rect_demand_piece.h"

#include "geometry/xml_text.h"
#include "rectangular/model/grain_rule.h"
#include "rectangular/model/rect_xml.h"

#include <cstdlib>

void TRectDemandPiece::Init()
{
    length = 0;
    width = 0;
    allow_rotation = k_rect_rotation_not_given;
    pre_rotated = 0;
    index = 0;
    id = 0;
    fit_count = 0;
    grain = k_rect_no_grain;
}

bool TRectDemandPiece::operator==(const TRectDemandPiece& other) const
{
    return length == other.length && width == other.width && allow_rotation == other.allow_rotation &&
           grain == other.grain;
}

// Needed before the first Release or ReadDemandRowsXml, since both delete the pointer the table
// holds.
void TRectDemandTable::Init()
{
    pieces = nullptr;
    count = 0;
}

void TRectDemandTable::Release()
{
    delete[] pieces;
    pieces = nullptr;
    count = 0;
}

void TurnDemandTable(const TRectDemandPiece* source, int32_t n, TRectDemandPiece* destination)
{
    for (int32_t i = 0; i < n; ++i)
    {
        // Copies the whole record first, so that id, index and any grain other than 1 or 2 carry
        // over unchanged.
        destination[i] = source[i];
        // Both sizes come from source, so no temporary is needed; with destination equal to source
        // the first assignment would overwrite the length still to be read.
        destination[i].length = source[i].width;
        destination[i].width = source[i].length;
        if (source[i].grain == 1)
            destination[i].grain = 2;
        else if (source[i].grain == 2)
            destination[i].grain = 1;
    }
}

bool WriteDemandRowXml(const TRectDemandPiece& piece, pugi::xml_node element)
{
    pugi::xml_node row = element.append_child("row");
    append_int_child(row, "length", piece.length);
    append_int_child(row, "width", piece.width);
    append_int_child(row, "grain", piece.grain);
    append_int_child(row, "allow_rotation", static_cast<int8_t>(piece.allow_rotation));
    append_int_child(row, "id", IdLow32(piece.id));
    return true;
}

bool WriteDemandRowsXml(const TRectDemandTable& table, pugi::xml_node element)
{
    for (int32_t i = 0; i < table.count; ++i)
        WriteDemandRowXml(table.pieces[i], element);
    return true;
}

bool ReadDemandRowXml(TRectDemandPiece& piece, pugi::xml_node row)
{
    piece.length = read_int_or(row, "length", piece.length);
    piece.width = read_int_or(row, "width", piece.width);
    piece.grain = static_cast<int8_t>(read_int_or(row, "grain", piece.grain));
    // The signed cast matches the writer: a stored 255 is written as -1, and -1 turns back into
    // 255 here.
    piece.allow_rotation =
        static_cast<uint8_t>(read_int_or(row, "allow_rotation", static_cast<int8_t>(piece.allow_rotation)));
    // The id was written as its low 32 bits read as signed; read back sign-extended.
    if (row.child("id"))
        piece.id = static_cast<uint64_t>(static_cast<int64_t>(read_int_or(row, "id", 0)));
    return true;
}

bool ReadDemandRowsXml(TRectDemandTable& table, pugi::xml_node element)
{
    table.Release();
    int32_t rows = 0;
    // Rows are counted first because the array is allocated once at its exact size.
    for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"))
        ++rows;
    if (rows == 0)
        return true;
    table.pieces = new TRectDemandPiece[rows];
    table.count = rows;
    int32_t i = 0;
    for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"), ++i)
    {
        ReadDemandRowXml(table.pieces[i], row);
        // The index is not in the file; it follows the row order, starting at 0.
        table.pieces[i].index = i;
    }
    return true;
}
