#ifndef ZARN_RECTANGULAR_PLAN_SIZES_H
#define ZARN_RECTANGULAR_PLAN_SIZES_H

#include <cstdint>

struct TRectStockType;

// The settings the rectangular plan's patterns depend on, in engine units:
// breaks already normalised (not given = 0), maximal cut length 0 = no limit.
struct TPlanSizes
{
    int32_t cutter_thickness;
    int32_t minimal_break_length; // along x
    int32_t minimal_break_width;  // along y
    int32_t maximal_cut_length;
};

// The patterns count in sizes with one cutter thickness added to both sides
// of every piece type and stock type: n pieces fit into a room when n x (piece
// + cutter) is at most the room. The rooms of a stock type so enlarged: its
// length less the left trim and the larger of the right trim and the minimal
// break length, and its width less the top trim and the larger of the bottom
// trim and the minimal break width. Negative when the trims leave no room.
int64_t RoomAlongX(const TRectStockType& stock, const TPlanSizes& sizes);
int64_t RoomAlongY(const TRectStockType& stock, const TPlanSizes& sizes);

// Strips along x are freed by cuts across the whole sheet length: allowed when
// the maximal cut length is 0 or not below the (enlarged) sheet length. Strips
// along y likewise with the sheet width.
bool StripsAlongXAllowed(const TRectStockType& stock, const TPlanSizes& sizes);
bool StripsAlongYAllowed(const TRectStockType& stock, const TPlanSizes& sizes);

#endif
