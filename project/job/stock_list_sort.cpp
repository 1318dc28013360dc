/*
 * Sorts a stock list in place by one chosen key. sort_by hands bubble_sort_records a comparison
 * built on ascending_order, which reads the key's field from both items and picks the order
 * function for its type, and on a sign that turns the order round. The saved flag is cleared only
 * when a record moved.
 */
#include "project/job/stock_list.h"

namespace
{
// Negative when a belongs after b in the ascending order of key.
int32_t ascending_order(t_stock_sort_key key, const t_stock_item& a, const t_stock_item& b)
{
    switch (key)
    {
    case t_stock_sort_key::length:
        return order_reals(a.length.to_double(), b.length.to_double());
    case t_stock_sort_key::width:
        return order_reals(a.width.to_double(), b.width.to_double());
    case t_stock_sort_key::top_trim:
        return order_reals(a.trim.top.to_double(), b.trim.top.to_double());
    case t_stock_sort_key::left_trim:
        return order_reals(a.trim.left.to_double(), b.trim.left.to_double());
    case t_stock_sort_key::bottom_trim:
        return order_reals(a.trim.bottom.to_double(), b.trim.bottom.to_double());
    case t_stock_sort_key::right_trim:
        return order_reals(a.trim.right.to_double(), b.trim.right.to_double());
    case t_stock_sort_key::priority:
        return order_integers(a.priority, b.priority);
    case t_stock_sort_key::quantity:
        return order_integers(a.quantity, b.quantity);
    case t_stock_sort_key::material:
        return order_texts(a.material.text, b.material.text);
    case t_stock_sort_key::label:
        return order_texts(a.label.text, b.label.text);
    case t_stock_sort_key::price:
        return order_reals(a.price, b.price);
    case t_stock_sort_key::area:
        // A 20 by 30 sheet (key 600) comes after an item of length 500 and width 0 (key 500).
        return order_reals(area_key(a.length, a.width), area_key(b.length, b.width));
    case t_stock_sort_key::grain:
        return order_integers(a.grain, b.grain);
    }
    // A key that is none of the enumerators makes all items equal, so nothing moves.
    return 0;
}
} // namespace

int32_t t_stock_list::sort_by(t_stock_sort_key key, t_sort_direction direction)
{
    // Quantities 3 and 7 give 1 and stay; times -1 they are exchanged. Ties give 0 either way and
    // keep their order.
    const int32_t sign = direction == t_sort_direction::ascending ? 1 : -1;
    const int32_t moved = bubble_sort_records(items, count,
                                              [key, sign](const t_stock_item& a, const t_stock_item& b)
                                              { return sign * ascending_order(key, a, b); });
    if (moved != 0)
        saved = 0;
    return moved;
}
