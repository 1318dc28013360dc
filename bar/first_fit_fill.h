#ifndef ZARN_BAR_FIRST_FIT_FILL_H
#define ZARN_BAR_FIRST_FIT_FILL_H

#include <atomic>
#include <cstdint>

struct TBarSolution;
struct TDemandTable;
struct TRepositoryTable;

// One-pass fills for square-ended pieces. Each opens one bar on every stock
// record of the table (in table order, bar_number = position), places the
// pieces one by one in demand-table order, then drops the bars that stayed
// empty, so bar numbers keep gaps. A piece takes its nominal length plus the
// blade, or only what is left of the bar when the full blade does not fit;
// angles, profile width and spacing play no part. Pieces that fit no bar stay
// unplaced. `work` must be reset with its counts.

// Each piece goes into the first open bar that holds it (with at most
// max_pieces_per_bar pieces when that is not 0). With a stop byte, a stop
// seen there ends the placing: the pieces placed so far keep their bars, the
// rest stay unplaced.
void FirstFitFill(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock,
                  int32_t max_pieces_per_bar, int32_t blade_width,
                  const std::atomic<uint8_t>* stop = nullptr);

// Each piece goes into the fitting bar with the least slack among the bars
// used so far and the next one (the first fitting bar while none is used;
// ties keep the earlier bar).
void BestFitFillWith(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock,
                     int32_t max_pieces_per_bar, int32_t blade_width);

#endif
