/*
 * Keeps one stock item's fields together through copy, swap and comparison, and sorts the item
 * into linear, rectangular or true shape. The class is worked out anew at each call from kind, the
 * two sizes and the shape, so it follows any change to them. No item is in two classes, because
 * is_true_shape is defined as a shape that fails both other tests. Ownership of the outline lies
 * with the t_shape_ref member, which leaves the destructor nothing to do.
 */
#include "project/job/stock_item.h"

#include "geometry/tolerance.h"
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/job/shape_with_holes.h"

#include <utility>

namespace
{
const uint8_t k_format_default = 2;

// A size has to exceed 0 by more than the tolerance of 1e-6. A sheet without shape and with a
// width of 0.0000005 is thus not rectangular, and since the width is not exactly 0 it is not
// linear either.
bool above_zero(const t_measure& size)
{
    return compare_with_tolerance(size.to_double(), 0.0, k_stock_tolerance) > 0;
}
} // namespace

t_stock_item::t_stock_item()
    : kind(k_item_sheet), quantity(1), grain(k_no_grain), id(-1), row_index(-1), price(0.0), priority(0),
      use_it(1), length_format(k_format_default), width_format(k_format_default)
{
}

// Delegating first gives each field a defined value, and the assignment then remains the one place
// that lists what a copy contains.
t_stock_item::t_stock_item(const t_stock_item& other) : t_stock_item()
{
    *this = other;
}

// A field added to the struct must be added here and in swap, and in same_except_quantity if it
// tells items apart; otherwise copies lose it without any error.
t_stock_item& t_stock_item::operator=(const t_stock_item& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    length = other.length;
    width = other.width;
    quantity = other.quantity;
    grain = other.grain;
    label = other.label;
    id = other.id;
    row_index = other.row_index;
    material = other.material;
    price = other.price;
    trim = other.trim;
    priority = other.priority;
    use_it = other.use_it;
    shape = other.shape;
    length_format = other.length_format;
    width_format = other.width_format;
    return *this;
}

t_stock_item::~t_stock_item() = default;

void t_stock_item::swap(t_stock_item& other)
{
    std::swap(kind, other.kind);
    std::swap(length, other.length);
    std::swap(width, other.width);
    std::swap(quantity, other.quantity);
    std::swap(grain, other.grain);
    std::swap(label.text, other.label.text);
    std::swap(id, other.id);
    std::swap(row_index, other.row_index);
    std::swap(material.text, other.material.text);
    std::swap(price, other.price);
    trim.swap(other.trim);
    std::swap(priority, other.priority);
    std::swap(use_it, other.use_it);
    shape.swap(other.shape);
    std::swap(length_format, other.length_format);
    std::swap(width_format, other.width_format);
}

// Equality within a tolerance does not carry over from pair to pair: lengths 0, 0.0000008 and
// 0.0000016 match their neighbours, but the first and last differ. Which item a search finds can
// therefore depend on the order of the list.
bool t_stock_item::same_except_quantity(const t_stock_item& other) const
{
    if (!length.equals(other.length, k_stock_tolerance) || !width.equals(other.width, k_stock_tolerance))
        return false;
    if (grain != other.grain || use_it != other.use_it)
        return false;
    if (!material.equals_nocase(other.material) || !label.equals_nocase(other.label))
        return false;
    if (!is_equal(price, other.price, k_stock_tolerance) || trim.differs(other.trim))
        return false;
    if (priority != other.priority || kind != other.kind || shape.differs(other.shape))
        return false;
    return length_format == other.length_format && width_format == other.width_format;
}

bool t_stock_item::is_linear() const
{
    if (kind == k_item_bar)
        return true;
    if (shape.shape != nullptr)
        return false;
    // kept: only an exact 0 makes a bar; a size within the tolerance of 0 stays a sheet.
    return length.to_double() == 0.0 || width.to_double() == 0.0;
}

bool t_stock_item::is_rectangular() const
{
    if (kind == k_item_bar)
        return false;
    // Stock has no rotation step, so no step condition.
    if (shape.shape == nullptr)
        return above_zero(length) && above_zero(width);
    return shape.shape->is_plain_rectangle(k_stock_tolerance);
}

bool t_stock_item::is_true_shape() const
{
    // Unlike a part, an item without shape is never a true shape.
    if (shape.shape == nullptr)
        return false;
    // A bar that holds a shape is still linear and so is excluded here.
    return !is_linear() && !is_rectangular();
}

bool t_stock_item::is_two_dimensional() const
{
    return is_true_shape() || is_rectangular();
}

bool t_stock_item::takes_part() const
{
    return use_it != 0 && quantity > 0;
}

// The || chain stops at the first value that changes, so one call alters at most one of the six.
// To round them all, call again until the result is false: with length and the top trim off, the
// first call changes length and the second the trim.
bool t_stock_item::round_to_denominator(int32_t n)
{
    // Stock sizes round down and trims up, the other way round from a part.
    return length.round_down_to_denominator(n) || width.round_down_to_denominator(n) ||
           trim.top.round_up_to_denominator(n) || trim.left.round_up_to_denominator(n) ||
           trim.bottom.round_up_to_denominator(n) || trim.right.round_up_to_denominator(n);
}
