#include "controller/bar_summary_merge.h"

#include "project/job/parts_list.h"
#include "project/job/stock_list.h"

t_bar_summary_merge::t_bar_summary_merge(t_parts_list& parts, t_stock_list& stock,
                                         const std::atomic<uint8_t>& stop)
    : parts(&parts), stock(&stock), stop(&stop), stop_asked_before(stop.load() != 0), search_whole(true),
      part_buckets(k_part_tolerance), stock_buckets(k_stock_tolerance)
{
    for (int32_t i = 0; i < parts.count; ++i)
        part_buckets.add(parts.items[i].length.to_double(), parts.items[i].width.to_double(), i);
    for (int32_t i = 0; i < stock.count; ++i)
        stock_buckets.add(stock.items[i].length.to_double(), stock.items[i].width.to_double(), i);
}

int32_t t_bar_summary_merge::search_limit()
{
    if (search_whole && !stop_asked_before && stop->load() != 0)
        search_whole = false;
    return search_whole ? -1 : k_candidates_after_stop;
}

void t_bar_summary_merge::add_part(const t_part& part, int32_t quantity)
{
    const double length = part.length.to_double();
    const double width = part.width.to_double();
    const t_parts_list& listed = *parts;
    const int32_t equal = part_buckets.first(
        length, width, [&listed, &part](int32_t i) { return listed.items[i].same_except_quantity(part); },
        search_limit());
    const int32_t index = parts->merge_at(equal, part, quantity);
    if (equal < 0)
        part_buckets.add(length, width, index);
}

void t_bar_summary_merge::add_stock_item(const t_stock_item& item, int32_t quantity)
{
    const double length = item.length.to_double();
    const double width = item.width.to_double();
    const t_stock_list& listed = *stock;
    const int32_t equal = stock_buckets.first(
        length, width, [&listed, &item](int32_t i) { return listed.items[i].same_except_quantity(item); },
        search_limit());
    if (equal < 0)
        stock_buckets.add(length, width, stock->count);
    stock->merge_at(equal, item, quantity);
}
