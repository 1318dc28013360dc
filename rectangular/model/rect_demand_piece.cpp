#include "rectangular/model/rect_demand_piece.h"

#include "geometry/xml_text.h"
#include "rectangular/search/piece_groups.h"
#include "rectangular/model/rect_xml.h"
#include "rectangular/search/tausworthe_random.h"

#include <cstdlib>

void TRectDemandPiece::Init()
{
    length = 0;
    width = 0;
    allow_rotation = 255;
    pre_rotated = 0;
    index = 0;
    id = 0;
    fit_count = 0;
    grain = -1;
}

bool TRectDemandPiece::operator==(const TRectDemandPiece& other) const
{
    return length == other.length && width == other.width && allow_rotation == other.allow_rotation &&
           grain == other.grain;
}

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

void RandomGroupPermutation(const TRectDemandPiece* pieces, uint32_t* order, int32_t n,
                            TTauswortheRandom& rng)
{
    for (int32_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    if (n < 2)
        return;

    // Groups as (first position, count); at most n of them.
    int32_t* first = new int32_t[n];
    int32_t* count = new int32_t[n];
    int32_t groups = BuildPieceGroups(pieces, n, first, count, nullptr);
    if (groups >= 2)
    {
        // Exchanging two neighbouring blocks only exchanges which group
        // stands where: the exchanges run on the group array, and the order is
        // expanded from it once. The draws are those of the block exchanges.
        int32_t* slot = new int32_t[groups];
        for (int32_t j = 0; j < groups; ++j)
            slot[j] = j;
        int64_t exchanges = static_cast<int64_t>(groups) * (groups - 1) / 2;
        for (int64_t e = 0; e < exchanges; ++e)
        {
            int32_t j = rng.NextInt(0, groups - 2);
            int32_t moved = slot[j];
            slot[j] = slot[j + 1];
            slot[j + 1] = moved;
        }
        int32_t k = 0;
        for (int32_t j = 0; j < groups; ++j)
        {
            for (int32_t i = 0; i < count[slot[j]]; ++i)
                order[k++] = static_cast<uint32_t>(first[slot[j]] + i);
        }
        delete[] slot;
    }
    delete[] first;
    delete[] count;
}

void TurnDemandTable(const TRectDemandPiece* source, int32_t n, TRectDemandPiece* destination)
{
    for (int32_t i = 0; i < n; ++i)
    {
        destination[i] = source[i];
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
        table.pieces[i].index = i;
    }
    return true;
}
