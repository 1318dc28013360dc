/*
 * Manages the piece array and the figures of one result bar. Assignment goes through Clear and
 * then builds a fresh array, the copy constructor reuses assignment, and AppendPiece reallocates
 * for each new entry, so num_utilized is both the piece count and the array's size.
 */
#include "bar/bar.h"

TBar::~TBar()
{
    Clear();
}

TBar::TBar(const TBar& other)
{
    *this = other;
}

TBar& TBar::operator=(const TBar& other)
{
    if (this == &other)
        return *this;
    Clear();
    num_utilized = other.num_utilized;
    if (num_utilized > 0)
    {
        pieces = new TBarPiece[num_utilized];
        for (int32_t i = 0; i < num_utilized; ++i)
            pieces[i] = other.pieces[i];
    }
    else
        num_utilized = 0;
    stock_index = other.stock_index;
    length = other.length;
    utilized_part_length = other.utilized_part_length;
    waste = other.waste;
    cost = other.cost;
    utility = other.utility;
    last_blade_thick = other.last_blade_thick;
    waste_without_blade = other.waste_without_blade;
    bar_number = other.bar_number;
    return *this;
}

void TBar::Clear()
{
    delete[] pieces;
    pieces = nullptr;
    num_utilized = 0;
    stock_index = 0;
    length = 0;
    utilized_part_length = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    last_blade_thick = 0.0;
    waste_without_blade = 0.0;
    bar_number = -1;
}

void TBar::AppendPiece(const TBarPiece& piece)
{
    TBarPiece* grown = new TBarPiece[num_utilized + 1];
    for (int32_t i = 0; i < num_utilized; ++i)
        grown[i] = pieces[i];
    grown[num_utilized] = piece;
    // The old array goes only after piece is copied, so piece may refer to an entry of this same
    // bar.
    delete[] pieces;
    pieces = grown;
    ++num_utilized;
}
