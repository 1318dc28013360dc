/*
 * Lays out equal pieces in columns and loads such a layout into a search individual. The index
 * PiecesInColumns gives each piece is what HoldInSource uses to address the per-piece arrays, so
 * it must stay below the n passed there.
 */
#include "tests/support/rectangular/column_layouts.h"

#include <algorithm>

#include "rectangular/search/edge_individual.h"

std::vector<TPlacedPiece> PiecesInColumns(int32_t n, int32_t length, int32_t width, int32_t c,
                                          int32_t area_width, int32_t turn_every)
{
    std::vector<TPlacedPiece> pieces;
    int32_t x = 0, y = 0, column = 0;
    for (int32_t k = 0; k < n; ++k)
    {
        const bool turned = turn_every > 0 && k % turn_every == turn_every - 1;
        const int32_t along = turned ? width : length;
        const int32_t across = turned ? length : width;
        // A piece ending exactly at area_width still fits. With across 40, c 5 and area_width 100,
        // pieces start at y 0 and 45; a third would end at 130, so it opens the next column.
        if (y + across > area_width)
        {
            x += column + c;
            y = 0;
            column = 0;
        }
        TPlacedPiece p;
        p.index = k;
        p.x1 = x;
        p.y1 = y;
        p.x2 = x + along;
        p.y2 = y + across;
        p.length = along;
        p.width = across;
        p.rotated = turned ? 1 : 0;
        pieces.push_back(p);
        y += across + c;
        column = std::max(column, along);
    }
    return pieces;
}

void HoldInSource(TEdgeIndividual& source, const std::vector<TPlacedPiece>& placed, int32_t n, int32_t length,
                  int32_t width)
{
    source.layout.offered_count = n;
    source.layout.sheet_length = length;
    source.layout.sheet_width = width;
    source.capacity = n;
    source.AllocateWork();
    for (int32_t k = 0; k < n; ++k)
    {
        source.order[k] = static_cast<uint32_t>(k);
        // 255 marks a piece as not placed; the next loop sets 0 for those in placed.
        source.placed_flags[k] = 255;
    }
    for (const TPlacedPiece& p : placed)
    {
        source.layout.pieces[source.layout.num_pieces++] = p;
        source.placed_flags[p.index] = 0;
        source.rotation_genes[p.index] = p.rotated;
    }
}
