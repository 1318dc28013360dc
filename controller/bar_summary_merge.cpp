/*
 * Folds the pieces and stock bars of a bar summary into two lists, raising the quantity of an
 * equal record or appending a new one. Size buckets hold list positions, so a search by length and
 * width yields the index that merge_at needs. add_piece first tries the record its row index last
 * went to and falls back on add_part. Those positions hold only while records are neither moved
 * nor removed.
 */
#include "controller/bar_summary_merge.h"

#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/bar_result.h"

#include <cstring>

namespace
{

bool same_measure(const t_measure& a, const t_measure& b)
{
    // Compares the stored form, not the value: 1/2 and 2/4 differ here. Such a miss only costs
    // add_piece a search.
    return a.numerator == b.numerator && a.denominator == b.denominator && a.whole == b.whole;
}

bool same_text(const t_string& a, const t_string& b)
{
    // Case counts here, unlike in the grouping of the bar phase.
    return std::strcmp(a.text, b.text) == 0;
}

// Everything of the produced parts of two pieces that to_part, the bar's
// width and its material set, compared exactly.
bool same_produced_part(const t_bar_result& bar_a, const t_bar_piece& a, const t_bar_result& bar_b,
                        const t_bar_piece& b)
{
    return same_measure(a.length, b.length) && a.original_a1 == b.original_a1 &&
           a.original_a2 == b.original_a2 && a.row_index == b.row_index &&
           same_measure(bar_a.width, bar_b.width) && same_text(a.label, b.label) &&
           same_text(a.customer, b.customer) && same_text(bar_a.material, bar_b.material);
}

} // namespace

t_bar_summary_merge::t_bar_summary_merge(t_parts_list& parts, t_stock_list& stock,
                                         const std::atomic<uint8_t>& stop)
    : parts(&parts), stock(&stock), search(stop), part_buckets(k_part_tolerance),
      stock_buckets(k_stock_tolerance)
{
    for (int32_t i = 0; i < parts.count; ++i)
        part_buckets.add(parts.items[i].length.to_double(), parts.items[i].width.to_double(), i);
    for (int32_t i = 0; i < stock.count; ++i)
        stock_buckets.add(stock.items[i].length.to_double(), stock.items[i].width.to_double(), i);
}

int32_t t_bar_summary_merge::add_part(const t_part& part, int32_t quantity)
{
    const double length = part.length.to_double();
    const double width = part.width.to_double();
    const t_parts_list& listed = *parts;
    const int32_t equal = part_buckets.first(
        length, width, [&listed, &part](int32_t i) { return listed.items[i].same_except_quantity(part); },
        search.limit());
    const int32_t index = parts->merge_at(equal, part, quantity);
    // A merged record is already in its bucket; only an appended one needs an entry.
    if (equal < 0)
        part_buckets.add(length, width, index);
    return index;
}

void t_bar_summary_merge::add_piece(const t_bar_result& bar, int32_t k, t_part& part)
{
    const t_bar_piece& piece = bar.pieces[k];
    const auto last = last_piece_of_row.find(piece.row_index);
    if (last != last_piece_of_row.end() &&
        same_produced_part(*last->second.bar, last->second.bar->pieces[last->second.piece], bar, piece))
    {
        // part is not filled on this path and still holds what an earlier call left, so a caller
        // must not read it as this piece.
        parts->merge_at(last->second.record, part, bar.quantity);
        return;
    }
    part.material = bar.material;
    piece.to_part(part);
    part.width = bar.width;
    const int32_t record = add_part(part, bar.quantity);
    // Only the latest piece of a row is remembered: if one row comes with widths 10, 20, 10, the
    // third piece is searched for again.
    last_piece_of_row[piece.row_index] = t_piece_record{&bar, k, record};
}

void t_bar_summary_merge::add_stock_item(const t_stock_item& item, int32_t quantity)
{
    const double length = item.length.to_double();
    const double width = item.width.to_double();
    const t_stock_list& listed = *stock;
    const int32_t equal = stock_buckets.first(
        length, width, [&listed, &item](int32_t i) { return listed.items[i].same_except_quantity(item); },
        search.limit());
    // The count is read before merge_at appends: with 5 records listed, the new one gets position
    // 5. After the append it would be one too high.
    if (equal < 0)
        stock_buckets.add(length, width, stock->count);
    stock->merge_at(equal, item, quantity);
}
