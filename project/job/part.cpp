/*
 * Copies, compares and classifies one piece to be cut, and works out the size it is cut to. The
 * kind, the shape pointer, the two sizes and the rotation step decide the class: is_linear and
 * is_rectangular exclude each other, and is_true_shape is whatever neither accepts, so a part
 * falls into exactly one of the three. The rotation table is a raw array owned by the part, which
 * is why copying, swapping and destruction are written out by hand.
 */
#include "project/job/part.h"

#include "geometry/tolerance.h"
#include "project/job/item_kind.h"
#include "project/job/shape_with_holes.h"

#include <utility>

namespace
{
const uint8_t k_format_default = 2;
const int32_t k_color_white = 16777215;
const double k_square_cut = 90.0;

// The steps that keep a rectangle axis-parallel.
bool step_keeps_axes(double step)
{
    // The step is compared as it stands, without reduction to one turn: 270 passes, while 45, 450
    // and -90 do not.
    const double quarter_turns[] = {0.0, 90.0, 180.0, 270.0, 360.0};
    for (double turn : quarter_turns)
    {
        if (is_equal(step, turn, k_part_tolerance))
            return true;
    }
    return false;
}

bool above_zero(const t_measure& size)
{
    // The size must exceed 0 by more than the tolerance, so 0.0000005 does not count as above 0.
    return compare_with_tolerance(size.to_double(), 0.0, k_part_tolerance) > 0;
}
} // namespace

t_part::t_part()
    : kind(k_item_sheet), quantity(1), grain(k_no_grain), allow_rotation(k_rotation_by_grain), row_index(-1),
      id(-1), use_it(1), angle_1(k_square_cut), angle_2(k_square_cut), rotation_step(0.0),
      rotation_table(nullptr), rotation_count(0), allow_mirror(0), length_format(k_format_default),
      width_format(k_format_default), color(k_color_white), utilized_in_optimization(0)
{
}

// The default constructor runs first so that rotation_table is null when the assignment deletes
// the old table.
t_part::t_part(const t_part& other) : t_part()
{
    *this = other;
}

// A new field has to be added here and in swap, and in same_except_quantity if it helps to define
// the piece.
t_part& t_part::operator=(const t_part& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    length = other.length;
    width = other.width;
    quantity = other.quantity;
    grain = other.grain;
    allow_rotation = other.allow_rotation;
    label = other.label;
    row_index = other.row_index;
    id = other.id;
    material = other.material;
    use_it = other.use_it;
    customer = other.customer;
    edge_band = other.edge_band;
    angle_1 = other.angle_1;
    angle_2 = other.angle_2;
    grinding = other.grinding;
    shape = other.shape;
    rotation_step = other.rotation_step;
    // Copying the pointer instead would leave two parts deleting the same array.
    set_rotation_table(other.rotation_table, other.rotation_count);
    allow_mirror = other.allow_mirror;
    length_format = other.length_format;
    width_format = other.width_format;
    color = other.color;
    utilized_in_optimization = other.utilized_in_optimization;
    return *this;
}

t_part::~t_part()
{
    delete[] rotation_table;
}

void t_part::swap(t_part& other)
{
    std::swap(kind, other.kind);
    std::swap(length, other.length);
    std::swap(width, other.width);
    std::swap(quantity, other.quantity);
    std::swap(grain, other.grain);
    std::swap(allow_rotation, other.allow_rotation);
    // Exchanging the text pointers hands each buffer to the other part, so no string is allocated
    // or freed.
    std::swap(label.text, other.label.text);
    std::swap(row_index, other.row_index);
    std::swap(id, other.id);
    std::swap(material.text, other.material.text);
    std::swap(use_it, other.use_it);
    std::swap(customer.text, other.customer.text);
    edge_band.swap(other.edge_band);
    std::swap(angle_1, other.angle_1);
    std::swap(angle_2, other.angle_2);
    grinding.swap(other.grinding);
    shape.swap(other.shape);
    std::swap(rotation_step, other.rotation_step);
    std::swap(rotation_table, other.rotation_table);
    std::swap(rotation_count, other.rotation_count);
    std::swap(allow_mirror, other.allow_mirror);
    std::swap(length_format, other.length_format);
    std::swap(width_format, other.width_format);
    std::swap(color, other.color);
    std::swap(utilized_in_optimization, other.utilized_in_optimization);
}

void t_part::set_rotation_table(const double* values, int32_t count)
{
    // The new table is filled before the old one is deleted, so values may point into this part's
    // own table, for instance to shorten it.
    double* table = nullptr;
    if (values != nullptr && count >= 1)
    {
        table = new double[count];
        for (int32_t i = 0; i < count; ++i)
            table[i] = values[i];
    }
    else
    {
        // Null values with a positive count also end here, which keeps a null table and a count of
        // 0 together.
        count = 0;
    }
    delete[] rotation_table;
    rotation_table = table;
    rotation_count = count;
}

bool t_part::same_except_quantity(const t_part& other) const
{
    if (!length.equals(other.length, k_part_tolerance) || !width.equals(other.width, k_part_tolerance))
        return false;
    if (grain != other.grain || allow_rotation != other.allow_rotation || use_it != other.use_it)
        return false;
    if (!material.equals_nocase(other.material) || !label.equals_nocase(other.label) ||
        !customer.equals_nocase(other.customer))
        return false;
    // Bands are compared by name only: two parts whose bands differ just in thickness still count
    // as the same.
    if (edge_band.differs(other.edge_band) || grinding.differs(other.grinding))
        return false;
    if (allow_mirror != other.allow_mirror || length_format != other.length_format ||
        width_format != other.width_format)
        return false;
    if (!is_equal(rotation_step, other.rotation_step, k_part_tolerance) ||
        !is_equal(angle_1, other.angle_1, k_part_tolerance) ||
        !is_equal(angle_2, other.angle_2, k_part_tolerance))
        return false;
    if (color != other.color || shape.differs(other.shape))
        return false;
    // The loop below indexes both tables with one count, so the counts must match first. With 0 on
    // both sides the tables are null and are not touched.
    if (rotation_count != other.rotation_count)
        return false;
    for (int32_t i = 0; i < rotation_count; ++i)
    {
        if (!is_equal(rotation_table[i], other.rotation_table[i], k_part_tolerance))
            return false;
    }
    return true;
}

bool t_part::is_linear() const
{
    // The kind decides before the shape is looked at, so a bar item stays linear even with an
    // outline.
    if (kind == k_item_bar)
        return true;
    if (shape.shape != nullptr)
        return false;
    // kept: only an exact 0 makes a bar item; a size within the tolerance of 0 stays a sheet.
    return length.to_double() == 0.0 || width.to_double() == 0.0;
}

bool t_part::is_rectangular() const
{
    // With a shape, the outline test has already checked the step; the second check matters for a
    // part without one. A 100 by 50 sheet with step 45 has a rectangular outline but is not
    // rectangular.
    return is_rectangular_outline() && step_keeps_axes(rotation_step);
}

bool t_part::is_rectangular_outline() const
{
    if (kind == k_item_bar)
        return false;
    if (shape.shape == nullptr)
        return above_zero(length) && above_zero(width);
    return step_keeps_axes(rotation_step) && shape.shape->is_plain_rectangle(k_part_tolerance);
}

bool t_part::is_true_shape() const
{
    // Being the remainder, this also takes parts without a shape, such as that 100 by 50 sheet
    // with step 45, so a true result does not mean that shape.shape is set.
    return !is_linear() && !is_rectangular();
}

bool t_part::is_two_dimensional() const
{
    // Comes to the same as not is_linear, since no linear part passes is_rectangular.
    return is_true_shape() || is_rectangular();
}

bool t_part::takes_part() const
{
    return use_it != 0 && quantity > 0;
}

void t_part::cut_size(uint8_t subtract_bands, uint8_t add_grinding, t_measure& length_out,
                      t_measure& width_out) const
{
    length_out = length;
    width_out = width;
    // kept: each pair is summed before it is applied, so that the engine's
    // sizes stay those it was always given.
    if (subtract_bands != 0)
    {
        // Left and right bands lie at the ends of the length, so they shorten it. A length of 100
        // with bands of 2 at both ends and grindings of 1 becomes 96, then 98 with both flags set.
        length_out -= edge_band.left_thick + edge_band.right_thick;
        width_out -= edge_band.top_thick + edge_band.bottom_thick;
    }
    if (add_grinding != 0)
    {
        length_out += grinding.left + grinding.right;
        width_out += grinding.top + grinding.bottom;
    }
}

// The chain stops at the first value that changes, so one call alters at most one. With n 8, a
// length of 10 1/16 becomes 10 1/8 and the width waits for the next call; repeating until false
// brings all six onto the denominator.
bool t_part::round_to_denominator(int32_t n)
{
    // A part's sizes round up and its grindings down; stock rounds the other way.
    return length.round_up_to_denominator(n) || width.round_up_to_denominator(n) ||
           grinding.top.round_down_to_denominator(n) || grinding.left.round_down_to_denominator(n) ||
           grinding.bottom.round_down_to_denominator(n) || grinding.right.round_down_to_denominator(n);
}
