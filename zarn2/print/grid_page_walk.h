#ifndef ZARN_ZARN2_PRINT_GRID_PAGE_WALK_H
#define ZARN_ZARN2_PRINT_GRID_PAGE_WALK_H

#include <cstdint>
#include <vector>

// How the rows of a printed grid fall onto pages: every page starts with the
// column-label band (header device pixels) and takes rows while they fit in
// available; a row that does not fit opens the next page, and a row higher
// than a page stands alone on one. row_heights are device pixels, row 0 first.
// The first row of every page; one page (row 0) when there are no rows.
std::vector<int32_t> grid_page_first_rows(const std::vector<int32_t>& row_heights, int32_t header,
                                          double available);

#endif
