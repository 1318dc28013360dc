#ifndef ZARN_TESTS_ZARN2_APP_BATCH_BATCH_MESSAGES_H
#define ZARN_TESTS_ZARN2_APP_BATCH_BATCH_MESSAGES_H

#include <string>

// The English texts batch mode writes on standard error, word for word.

// A run that left some pieces unplaced.
inline const std::string k_not_all_placed =
    "Not all pieces have been optimized. Possible causes: There are not enough pieces in the Stock. "
    "Pieces are not enabled. Material of the pieces and Stock are different. Other parameters have "
    "been incorrectly set.";

// Why a part row was left over (after "PIECES row # n: "): the nesting
// cannot cut its outlines as drawn.
inline const std::string k_not_cut_as_drawn =
    "The outlines of this part cannot be cut as drawn: an outline crosses itself or another one, reaches "
    "out of the outer contour or encloses no area";

#endif
