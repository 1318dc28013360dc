#ifndef ZARN_BAR_PIECE_SEQUENCE_H
#define ZARN_BAR_PIECE_SEQUENCE_H

#include <cstdint>

// An order of candidate pieces with the totals of its fit into one bar. Owns
// `order` (new[], sized by its user, null when empty); an entry -1 ends the
// sequence early. The totals are written by the fits; copying is explicit
// (CopySequence).
struct TPieceSequence
{
    int32_t* order = nullptr;
    int32_t placed_length = 0;    // nominal lengths of the placed pieces
    uint8_t flip_first = 0;       // turn the first piece (single-rotation fits)
    double net_length = 0.0;      // nominal lengths less mitre overlaps
    double occupied_length = 0.0; // from the bar's start to the far end of the last piece

    TPieceSequence() = default;
    ~TPieceSequence();
    TPieceSequence(const TPieceSequence&) = delete;
    TPieceSequence& operator=(const TPieceSequence&) = delete;

    // A new order of n entries, all -1 (none for n < 1); the totals stay.
    void Allocate(int32_t n);
    // Frees the order and zeroes the rest.
    void Clear();
};

// Copies the totals, the flag and the first n order entries of source into
// target, whose order must hold n entries.
void CopySequence(const TPieceSequence& source, TPieceSequence& target, int32_t n);

#endif
