/*
 * Holds the demand records of the rectangular problem and the operations on whole tables of them:
 * a random reordering by size group, a turn of the axes, and XML reading and writing. A table owns
 * its array, so it must be initialised once before Release or ReadDemandRowsXml may touch it. The
 * XML carries only the fields that describe the demand; a record's index is rebuilt from its row
 * position on reading.
 */
#include "rectangular/rect_demand_piece.h"

#include "rectangular/rect_xml.h"
#include "rectangular/tausworthe_random.h"

#include <cstdlib>

void TRectDemandPiece::Init()
{
    length = 0;
    width = 0;
    // Written to XML through a signed byte, so 255 appears there as -1 and the cast on reading
    // turns it back into 255.
    allow_rotation = 255;
    pre_rotated = 0;
    index = 0;
    id = 0;
    fit_count = 0;
    grain = -1;
}

// Compares what makes two pieces interchangeable; id, index, pre_rotated and fit_count are
// ignored, so separate records can be equal.
bool TRectDemandPiece::operator==(const TRectDemandPiece& other) const
{
    return length == other.length && width == other.width && allow_rotation == other.allow_rotation &&
           grain == other.grain;
}

// Overwrites the pointer without freeing it, so it suits only a table that owns nothing yet;
// Release is for one in use.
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

// Shuffles whole groups of equal size by repeated exchanges of neighbours. Only adjacent records
// are compared, so equal sizes that lie apart form separate groups and can end up apart.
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
    int32_t groups = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        if (i > 0 && pieces[i].length == pieces[i - 1].length && pieces[i].width == pieces[i - 1].width)
        {
            ++count[groups - 1];
            continue;
        }
        first[groups] = i;
        count[groups] = 1;
        ++groups;
    }

    if (groups >= 2)
    {
        uint32_t* block = new uint32_t[n];
        // As many exchanges as there are pairs of groups, so 4 groups get 6. The 64-bit product
        // keeps large group counts from overflowing.
        int64_t exchanges = static_cast<int64_t>(groups) * (groups - 1) / 2;
        for (int64_t e = 0; e < exchanges; ++e)
        {
            // The upper bound is groups - 2 because group j + 1 must exist too.
            int32_t j = rng.NextInt(0, groups - 2);
            int32_t start = first[j];
            int32_t count_j = count[j];
            int32_t count_k = count[j + 1];
            // Group j + 1's block moves in front of group j's, both keeping their inner order.
            for (int32_t t = 0; t < count_j; ++t)
                block[t] = order[start + t];
            // Group j is saved first because this loop writes over it; copying forwards is right
            // as the target lies before the source. With order 0, 1, 2 and groups of 2 and 1, the
            // block holds 0, 1 and the order becomes 2, 0, 1.
            for (int32_t t = 0; t < count_k; ++t)
                order[start + t] = order[start + count_j + t];
            for (int32_t t = 0; t < count_j; ++t)
                order[start + count_k + t] = block[t];
            // first[j] stays as it is, and the two blocks together keep their length, so no other
            // group moves.
            count[j] = count_k;
            first[j + 1] = start + count_k;
            count[j + 1] = count_j;
        }
        delete[] block;
    }
    delete[] first;
    delete[] count;
}

// Expresses the demand for a sheet with its axes exchanged: grain 1 and 2 trade places, other
// values stay, and turning twice restores the record. The two arrays must be distinct, because the
// source is read again after the destination is written.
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
    AppendIntChild(row, "length", piece.length);
    AppendIntChild(row, "width", piece.width);
    AppendIntChild(row, "grain", piece.grain);
    AppendIntChild(row, "allow_rotation", static_cast<int8_t>(piece.allow_rotation));
    AppendIntChild(row, "id", IdLow32(piece.id));
    return true;
}

bool WriteDemandRowsXml(const TRectDemandTable& table, pugi::xml_node element)
{
    for (int32_t i = 0; i < table.count; ++i)
        WriteDemandRowXml(table.pieces[i], element);
    return true;
}

// A missing child leaves the field at its present value, so the record must hold sensible defaults
// beforehand.
bool ReadDemandRowXml(TRectDemandPiece& piece, pugi::xml_node row)
{
    piece.length = ReadIntChild(row, "length", piece.length);
    piece.width = ReadIntChild(row, "width", piece.width);
    piece.grain = static_cast<int8_t>(ReadIntChild(row, "grain", piece.grain));
    piece.allow_rotation =
        static_cast<uint8_t>(ReadIntChild(row, "allow_rotation", static_cast<int8_t>(piece.allow_rotation)));
    // The id was written as its low 32 bits read as signed; read back sign-extended.
    if (row.child("id"))
        piece.id = static_cast<uint64_t>(static_cast<int64_t>(ReadIntChild(row, "id", 0)));
    return true;
}

bool ReadDemandRowsXml(TRectDemandTable& table, pugi::xml_node element)
{
    table.Release();
    int32_t rows = 0;
    for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"))
        ++rows;
    // The old rows are already released, so an element without rows yields an empty table and
    // still counts as success.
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
