/*
 * Works out how adhesive labels fall onto pages: the margins and cell size, the number of labels,
 * and the part behind each label of a page. Sizes are whole pixels, and a quantity below 1 gives
 * no label.
 */
#include "zarn2/print/label_layout.h"

#include "project/settings/labels_print_settings.h"
#include "project/job/parts_list.h"

namespace
{

constexpr double k_percent = 100.0;

int32_t share_of(double percent, int32_t size)
{
    // Cuts the fraction off: 2.5 percent of 1190 is 29.75 and gives 29.
    return static_cast<int32_t>(percent * size / k_percent);
}

} // namespace

int32_t labels_per_page(const t_labels_print_settings& settings)
{
    if (settings.num_rows < 1 || settings.num_cols < 1)
        return 0;
    return settings.num_rows * settings.num_cols;
}

bool label_page_layout(const t_labels_print_settings& settings, int32_t width, int32_t height,
                       t_label_page_layout* out)
{
    // Also keeps the divisions below from dividing by zero.
    if (labels_per_page(settings) == 0)
        return false;
    t_label_page_layout layout;
    layout.top = share_of(settings.paper_top_margin_percent, height);
    layout.left = share_of(settings.paper_left_margin_percent, width);
    layout.bottom = share_of(settings.paper_bottom_margin_percent, height);
    layout.right = share_of(settings.paper_right_margin_percent, width);
    // kept: the inner margin is a share of the width on both axes
    layout.inner = share_of(settings.label_margin_percent, width);
    // The remainder stays unused: width 1000, side margins of 50 and 7 columns give 900 / 7 = 128,
    // leaving 4 pixels.
    layout.column_width = (width - layout.left - layout.right) / settings.num_cols;
    layout.row_height = (height - layout.top - layout.bottom) / settings.num_rows;
    *out = layout;
    return true;
}

int32_t label_total(const t_parts_list& parts)
{
    // Summed in 64 bits so that large quantities do not overflow before the cap at INT32_MAX.
    int64_t total = 0;
    for (int32_t i = 0; i < parts.count; ++i)
        if (parts.items[i].quantity > 0)
            total += parts.items[i].quantity;
    return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
}

std::vector<int32_t> label_parts_of_page(const t_parts_list& parts, int32_t per_page, int32_t page)
{
    std::vector<int32_t> found;
    if (per_page < 1 || page < 1)
        return found;
    // Labels count from 0 over all pages, and end is excluded: with 10 per page, page 2 covers 10
    // to 19.
    const int64_t first = static_cast<int64_t>(page - 1) * per_page;
    const int64_t end = first + per_page;
    int64_t label = 0;
    for (int32_t i = 0; i < parts.count && label < end; ++i)
    {
        const int64_t quantity = parts.items[i].quantity > 0 ? parts.items[i].quantity : 0;
        // Skips a part that ends before the page in one step. Quantities 8, 5, 20 on that page 2:
        // part 0 is skipped, part 1 gives its labels 10 to 12, part 2 the next seven.
        if (label + quantity <= first)
        {
            label += quantity;
            continue;
        }
        for (int64_t k = 0; k < quantity && label < end; ++k, ++label)
            if (label >= first)
                found.push_back(i);
    }
    return found;
}
