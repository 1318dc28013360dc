#include "rectangular/search/decode_buffers.h"

bool TDecodeBuffers::Renew(TSheetLayout& best, int32_t wastes, int32_t pieces, int32_t cuts,
                           const TRunStop* stop)
{
    const bool both_held = best.wastes != nullptr && best.pieces != nullptr && best.cuts != nullptr &&
                           work.wastes != nullptr && work.pieces != nullptr && work.cuts != nullptr;
    if (!both_held || waste_room < wastes || piece_room < pieces || cut_room < cuts)
    {
        // Both sets anew with the same room.
        delete[] best.wastes;
        delete[] best.pieces;
        delete[] best.cuts;
        best.wastes = nullptr;
        best.pieces = nullptr;
        best.cuts = nullptr;
        waste_room = 0;
        piece_room = 0;
        cut_room = 0;
        work.Clear();
    }
    best.num_wastes = 0;
    best.num_pieces = 0;
    best.num_cuts = 0;
    // A stop leaves an array missing (the next Renew then makes both sets
    // anew) or kept with only some of its records new (the next Renew makes
    // them all new).
    int32_t best_rooms[3] = {waste_room, piece_room, cut_room};
    return RenewArray(best.wastes, best_rooms[0], wastes, stop) &&
           RenewArray(best.pieces, best_rooms[1], pieces, stop) &&
           RenewArray(best.cuts, best_rooms[2], cuts, stop) &&
           RenewArray(work.wastes, waste_room, wastes, stop) &&
           RenewArray(work.pieces, piece_room, pieces, stop) && RenewArray(work.cuts, cut_room, cuts, stop);
}
