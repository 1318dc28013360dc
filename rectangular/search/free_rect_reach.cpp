#include "rectangular/search/free_rect_reach.h"

#include <algorithm>

void TFreeRectReach::Build(const TWasteRect* rects, int32_t count)
{
    frontier.clear();
    for (int32_t k = 0; k < count; ++k)
        frontier.emplace_back(rects[k].length, rects[k].width);
    // Longest first, and of equal lengths the widest: a rectangle is kept
    // when it is wider than every longer one.
    std::sort(frontier.begin(), frontier.end(),
              [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b)
              { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    size_t kept = 0;
    for (size_t k = 0; k < frontier.size(); ++k)
        if (kept == 0 || frontier[k].second > frontier[kept - 1].second)
            frontier[kept++] = frontier[k];
    frontier.resize(kept);
    valid = true;
}

bool TFreeRectReach::Holds(int64_t length, int64_t width) const
{
    // The widest of the rectangles at least this long is the last of them.
    const auto beyond =
        std::partition_point(frontier.begin(), frontier.end(),
                             [length](const std::pair<int32_t, int32_t>& r) { return r.first >= length; });
    return beyond != frontier.begin() && (beyond - 1)->second >= width;
}
