/*
 * Holds one process-wide gate function in an atomic pointer that is never null, so the query can
 * call it without a check.
 */
#include "bar/lp/knapsack_memory.h"

#include <atomic>

namespace
{
bool AlwaysAllowed(int64_t)
{
    return true;
}

std::atomic<TKnapsackMemoryGate> g_knapsack_memory_gate{&AlwaysAllowed};
} // namespace

void SetKnapsackMemoryGate(TKnapsackMemoryGate gate)
{
    g_knapsack_memory_gate.store(gate != nullptr ? gate : &AlwaysAllowed, std::memory_order_relaxed);
}

bool KnapsackMemoryAllowed(int64_t cells)
{
    return g_knapsack_memory_gate.load(std::memory_order_relaxed)(cells);
}
