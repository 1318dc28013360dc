#ifndef ZARN_BAR_KNAPSACK_MEMORY_H
#define ZARN_BAR_KNAPSACK_MEMORY_H

#include <cstdint>

// The exact pricing's knapsack needs three arrays of (bar length + 1) cells,
// about 16 bytes per length unit; at the longest bars the controller allows
// that is several gigabytes. They are allocated without throwing, and a
// pricing that cannot have them finds no pattern for that bar instead of
// ending the program.
//
// Tests replace the gate to make the allocation fail: it is asked with the
// number of cells before every allocation and refuses by returning false.
// The default gate always agrees. Set it only while no engine runs.
using TKnapsackMemoryGate = bool (*)(int64_t cells);
void SetKnapsackMemoryGate(TKnapsackMemoryGate gate); // null restores the default
bool KnapsackMemoryAllowed(int64_t cells);

#endif
