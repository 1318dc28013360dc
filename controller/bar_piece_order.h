#ifndef ZARN_CONTROLLER_BAR_PIECE_ORDER_H
#define ZARN_CONTROLLER_BAR_PIECE_ORDER_H

#include <cstdint>

struct t_bar_piece;

// How the bar phase lays out the pieces of one bar. Pure functions; any thread.

// The end angles (degrees) of a piece as it lies on the bar after the
// engine's turns: about x both are mirrored (180 - a), then about y they are
// mirrored and exchanged, then about z exchanged.
void turn_end_angles(uint8_t ox, uint8_t oy, uint8_t oz, double& a1, double& a2);

// Pieces of equal end angles (within 1e-6) come longest first: every pair
// i < j, in rising i and then rising j, is exchanged when the piece at i is
// shorter by more than 1e-6, or as long within 1e-6 while label and customer
// both differ (case ignored). Other pieces keep their places.
void order_bar_pieces(t_bar_piece* pieces, int32_t count);

#endif
