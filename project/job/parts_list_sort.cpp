/*
 * Orders the parts in place by one column. sort_by turns column and direction into a comparison
 * for bubble_sort_records, which compares pairs of parts through ascending_order and reports
 * whether a part moved. That result is returned and decides whether the list still counts as
 * saved.
 */
#include "project/job/parts_list.h"

namespace
{
// Negative when a belongs after b in the ascending order of key.
int32_t ascending_order(t_part_sort_key key, const t_part& a, const t_part& b)
{
    switch (key)
    {
    case t_part_sort_key::length:
        return order_reals(a.length.to_double(), b.length.to_double());
    case t_part_sort_key::width:
        return order_reals(a.width.to_double(), b.width.to_double());
    case t_part_sort_key::quantity:
        return order_integers(a.quantity, b.quantity);
    case t_part_sort_key::material:
        return order_texts(a.material.text, b.material.text);
    case t_part_sort_key::label:
        return order_texts(a.label.text, b.label.text);
    case t_part_sort_key::customer:
        return order_texts(a.customer.text, b.customer.text);
    case t_part_sort_key::grain:
        return order_integers(a.grain, b.grain);
    case t_part_sort_key::allow_rotation:
        return order_integers(a.allow_rotation, b.allow_rotation);
    case t_part_sort_key::top_band:
        // Bands compare by name alone: two top bands of the same name tie even when their
        // thicknesses are 1 and 2.
        return order_texts(a.edge_band.top_name.text, b.edge_band.top_name.text);
    case t_part_sort_key::left_band:
        return order_texts(a.edge_band.left_name.text, b.edge_band.left_name.text);
    case t_part_sort_key::bottom_band:
        return order_texts(a.edge_band.bottom_name.text, b.edge_band.bottom_name.text);
    case t_part_sort_key::right_band:
        return order_texts(a.edge_band.right_name.text, b.edge_band.right_name.text);
    case t_part_sort_key::top_grinding:
        return order_reals(a.grinding.top.to_double(), b.grinding.top.to_double());
    case t_part_sort_key::left_grinding:
        return order_reals(a.grinding.left.to_double(), b.grinding.left.to_double());
    case t_part_sort_key::bottom_grinding:
        return order_reals(a.grinding.bottom.to_double(), b.grinding.bottom.to_double());
    case t_part_sort_key::right_grinding:
        return order_reals(a.grinding.right.to_double(), b.grinding.right.to_double());
    case t_part_sort_key::area:
        // The area is worked out from length and width anew at each comparison.
        return order_reals(area_key(a.length, a.width), area_key(b.length, b.width));
    }
    // Reached only by a key outside the enumerators; all parts then tie.
    return 0;
}
} // namespace

int32_t t_parts_list::sort_by(t_part_sort_key key, t_sort_direction direction)
{
    // The sign flips each comparison instead of reversing the finished list: a result of 1 becomes
    // -1 when descending while 0 stays 0, so equal parts keep their order in both directions.
    const int32_t sign = direction == t_sort_direction::ascending ? 1 : -1;
    const int32_t moved = bubble_sort_records(items, count,
                                              [key, sign](const t_part& a, const t_part& b)
                                              { return sign * ascending_order(key, a, b); });
    if (moved != 0)
        saved = 0;
    return moved;
}
