/*
 * Manages the heap array behind a piece order. Allocating fills it with -1 end marks, clearing
 * frees it, and copying writes into storage the target already has.
 */
#include "bar/piece_sequence.h"

TPieceSequence::~TPieceSequence()
{
    Clear();
}

void TPieceSequence::Allocate(int32_t n)
{
    delete[] order;
    // Null before the new[], so neither the early return nor a throwing allocation leaves a
    // pointer that the destructor would delete a second time.
    order = nullptr;
    if (n < 1)
        return;
    order = new int32_t[n];
    for (int32_t i = 0; i < n; ++i)
        order[i] = -1;
}

void TPieceSequence::Clear()
{
    delete[] order;
    order = nullptr;
    placed_length = 0;
    flip_first = 0;
    net_length = 0.0;
    occupied_length = 0.0;
}

void CopySequence(const TPieceSequence& source, TPieceSequence& target, int32_t n)
{
    if (&source == &target)
        return;
    target.placed_length = source.placed_length;
    target.flip_first = source.flip_first;
    target.net_length = source.net_length;
    target.occupied_length = source.occupied_length;
    if (source.order && target.order)
        for (int32_t i = 0; i < n; ++i)
            target.order[i] = source.order[i];
}
