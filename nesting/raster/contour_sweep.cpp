/*
 * Keeps the set of contours that the current scan line can meet. Reset copies the line ranges and
 * sorts the contours by first line; each Advance then drops the finished ones and moves
 * next_to_take forward through that order, so lines must not go back without a new Reset.
 */
#include "nesting/raster/contour_sweep.h"

#include <algorithm>

TContourSweep::TContourSweep() : next_to_take(0) {}

void TContourSweep::Reset(int32_t count, const int32_t* first_line, const int32_t* last_line,
                          const int32_t* rank)
{
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    first.assign(first_line, first_line + n);
    last.assign(last_line, last_line + n);
    if (rank != nullptr)
        ranks.assign(rank, rank + n);
    else
        ranks.assign(n, 0);
    by_first_line.resize(n);
    for (size_t c = 0; c < n; c++)
        by_first_line[c] = static_cast<int32_t>(c);
    std::sort(by_first_line.begin(), by_first_line.end(),
              [this](int32_t a, int32_t b) { return first[a] != first[b] ? first[a] < first[b] : a < b; });
    active.clear();
    active.reserve(n);
    next_to_take = 0;
}

bool TContourSweep::KeyBefore(int32_t a, int32_t b) const
{
    return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : a < b;
}

void TContourSweep::Advance(int32_t line)
{
    // remove_if keeps the order of those that stay, which the binary search below relies on.
    active.erase(
        std::remove_if(active.begin(), active.end(), [this, line](int32_t c) { return last[c] < line; }),
        active.end());
    const int32_t n = static_cast<int32_t>(by_first_line.size());
    for (; next_to_take < n && first[by_first_line[next_to_take]] <= line; next_to_take++)
    {
        const int32_t c = by_first_line[next_to_take];
        // Passed over for good: a contour with an empty range, such as first 5 and last 4, never
        // becomes active.
        if (last[c] < line)
            continue;
        active.insert(std::upper_bound(active.begin(), active.end(), c,
                                       [this](int32_t a, int32_t b) { return KeyBefore(a, b); }),
                      c);
    }
}
