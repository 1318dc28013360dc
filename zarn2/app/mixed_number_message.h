#ifndef ZARN_ZARN2_APP_MIXED_NUMBER_MESSAGE_H
#define ZARN_ZARN2_APP_MIXED_NUMBER_MESSAGE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

// The text that reports a run refused for mixing decimal and fractional
// values (outcome 10), in the current language. The two indices count the
// parts rows first (0 .. parts_count - 1), then the stock rows, then any
// optimisation parameter; -14 .. -1 name particular parameters (see
// controller/run_outcome.h) and lower values name nothing. The decimal value
// is written with six decimals and a point whatever the locale, the
// fractional one as its measure text. The text ends with a blank. Reads the
// message buffers: main thread only.
t_string mixed_number_kinds_message(int decimal_index, int fractional_index,
                                    const t_measure& fractional_value, int parts_count, int stock_count,
                                    double decimal_value);

#endif
