#ifndef ZARN_ZARN2_PRINT_LABEL_LAYOUT_H
#define ZARN_ZARN2_PRINT_LABEL_LAYOUT_H

#include <cstdint>
#include <vector>

struct t_labels_print_settings;
struct t_parts_list;

// Where the labels go on a page of width x height device pixels: the paper
// margins and the inner margin (a share of the page width on both axes) in
// whole pixels, and the size of one label cell. Plain value.
struct t_label_page_layout
{
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t inner;
    int32_t column_width;
    int32_t row_height;
};

// False, *out untouched, when the settings hold no label row or column (such
// paper gives a document of no pages).
bool label_page_layout(const t_labels_print_settings& settings, int32_t width, int32_t height,
                       t_label_page_layout* out);

// Labels per page; 0 when rows or columns are not at least 1.
int32_t labels_per_page(const t_labels_print_settings& settings);
// One label per piece: the sum of the parts' quantities (a part below 0
// counts as none).
int32_t label_total(const t_parts_list& parts);
// The parts (indices into parts) of the labels of page (from 1), in order:
// the parts in list order, each repeated by its quantity, per_page a page.
std::vector<int32_t> label_parts_of_page(const t_parts_list& parts, int32_t per_page, int32_t page);

#endif
