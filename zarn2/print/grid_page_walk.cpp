/*
 * Splits grid rows over pages in one pass, noting the row that opens each page.
 */
#include "zarn2/print/grid_page_walk.h"

#include <cstddef>

std::vector<int32_t> grid_page_first_rows(const std::vector<int32_t>& row_heights, int32_t header,
                                          double available)
{
    std::vector<int32_t> first_rows(1, 0);
    int64_t y = header;
    for (std::size_t r = 0; r < row_heights.size(); ++r)
    {
        // Header 20, available 100, heights 50, 40, 30: 70 fits, 110 does not, so row 1 opens a
        // page at 60; 90 fits, giving 0, 1.
        const int64_t below = y + row_heights[r];
        // a page with no row yet takes the row whatever its height
        if (y != header && below > available)
        {
            first_rows.push_back(static_cast<int32_t>(r));
            y = header + row_heights[r];
        }
        else
            y = below;
    }
    return first_rows;
}
