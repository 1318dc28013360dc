#ifndef ZARN_BAR_KNAPSACK_WORK_H
#define ZARN_BAR_KNAPSACK_WORK_H

#include <atomic>
#include <cstdint>

// The exact pricing's work arrays, kept across the pricing calls of one
// column generation: a call then resets only the cells the previous one
// reached, instead of allocating and filling (bar length + 1) cells of each
// array every time. Owns three new[] arrays of `cells` entries (null when
// none): the best value per length (-1 unreached), the group that last
// reached it (-1 none) and the lengths reached, in the order reached.
struct TKnapsackWork
{
    double* best = nullptr;
    int32_t* from = nullptr;
    int32_t* reached = nullptr;
    int64_t cells = 0;         // entries allocated
    int64_t reached_count = 0; // entries of `reached` the last call filled
    // A stop byte the pricing polls between the groups it scans (null: none);
    // once set, the pricing finds no pattern. It belongs to the caller.
    const std::atomic<uint8_t>* stop = nullptr;

    TKnapsackWork() = default;
    ~TKnapsackWork();
    TKnapsackWork(const TKnapsackWork&) = delete;
    TKnapsackWork& operator=(const TKnapsackWork&) = delete;

    // Ready for a knapsack of `needed` cells: every cell unreached (best -1,
    // from -1) but cell 0, of value 0, and nothing listed as reached. Grows
    // the arrays when they are too short; false, with no arrays left, when
    // the memory cannot be had.
    bool Prepare(int64_t needed);
    void Free();
};

#endif
