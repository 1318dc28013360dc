/*
 * Keeps a placed part's outline, holes and recorded angle together while the part is copied,
 * moved, turned, compared or rebuilt from edited entries. A hand placement runs through three
 * layers: place_by_hand works out the turn still needed, turn_by_hand records it and refreshes the
 * boxes, and rotate moves the geometry. A caller that uses rotate directly has to deal with the
 * angle and the boxes itself. The holes pointer and num_holes are changed as a pair, since each
 * loop here trusts the count.
 */
#include "project/results/nest_part.h"

#include "geometry/arc.h"
#include "geometry/tolerance.h"
#include "project/job/parts_list.h"
#include "project/record_block.h"
#include "project/job/shape_list.h"
#include "project/job/shape_with_holes.h"

#include <memory>

namespace
{
const int32_t k_color_white = 0xFFFFFF;
} // namespace

t_nest_part::t_nest_part()
    : rotated_angle(0.0), mirrored(1), rotation_step(0.0), color(k_color_white), inside_other_part(0),
      offset_x(0.0), offset_y(0.0), holes(nullptr), num_holes(0), index(-1)
{
}

// Default construction comes first because the assignment frees holes, which therefore has to be
// null and not indeterminate.
t_nest_part::t_nest_part(const t_nest_part& other) : t_nest_part()
{
    *this = other;
}

t_nest_part& t_nest_part::operator=(const t_nest_part& other)
{
    if (this == &other)
        return *this;
    main_shape = other.main_shape;
    rotated_angle = other.rotated_angle;
    mirrored = other.mirrored;
    label = other.label;
    customer = other.customer;
    rotation_step = other.rotation_step;
    color = other.color;
    inside_other_part = other.inside_other_part;
    offset_x = other.offset_x;
    offset_y = other.offset_y;
    // The copy is made before the old block is freed: if making it throws, holes still points to a
    // live block that matches num_holes.
    t_item_shape* copies = new_record_block(other.holes, other.num_holes, other.num_holes);
    delete[] holes;
    holes = copies;
    // The count follows the pointer, so a null copy leaves 0 holes and no loop reads through it.
    num_holes = copies != nullptr ? other.num_holes : 0;
    index = other.index;
    return *this;
}

t_nest_part::~t_nest_part()
{
    delete[] holes;
}

bool t_nest_part::equals(const t_nest_part& other, double tol) const
{
    // The hole counts are compared here so that the loop below can index both arrays with one
    // bound.
    if (!main_shape.equals(other.main_shape, tol) || num_holes != other.num_holes ||
        !customer.equals_nocase(other.customer) || !label.equals_nocase(other.label) ||
        color != other.color || !is_equal(rotated_angle, other.rotated_angle, tol) ||
        !is_equal(rotation_step, other.rotation_step, tol) || mirrored != other.mirrored)
        return false;
    for (int32_t i = 0; i < num_holes; ++i)
    {
        if (!holes[i].equals(other.holes[i], tol))
            return false;
    }
    return true;
}

void t_nest_part::translate(double dx, double dy)
{
    main_shape.translate(dx, dy);
    for (int32_t i = 0; i < num_holes; ++i)
        holes[i].shape.translate(dx, dy);
}

void t_nest_part::rotate(const t_point& centre, double angle)
{
    main_shape.rotate(centre, angle);
    for (int32_t i = 0; i < num_holes; ++i)
        holes[i].shape.rotate(centre, angle);
}

void t_nest_part::turn_by_hand(const t_point& centre, double angle)
{
    rotate(centre, angle);
    // With rotated_angle 350 and angle 20, the sum 370 is stored as 10.
    rotated_angle = angle_in_turn(rotated_angle + angle);
    // rotate leaves the boxes; the hit tests, the hole count and the
    // properties read them.
    main_shape.update_bounding_box();
    for (int32_t i = 0; i < num_holes; ++i)
        holes[i].shape.update_bounding_box();
}

void t_nest_part::place_by_hand(double min_x, double min_y, double rotation_angle)
{
    // Brought into one turn first, so that a request for 370 on a part lying at 10 counts as no
    // turn.
    const double target = angle_in_turn(rotation_angle);
    // The geometry already carries rotated_angle, so just the difference is turned: from 90 to 30
    // is a turn by -60. Without a turn the boxes are not refreshed, and the move below relies on
    // the stored one.
    if (target != rotated_angle)
        turn_by_hand(main_shape.get_reference_point(), target - rotated_angle);
    // Moved after the turn, so that the box lies where it was asked to.
    translate(min_x - main_shape.box.min.x, min_y - main_shape.box.min.y);
}

bool t_nest_part::get_part(const t_parts_list& parts, t_part& out) const
{
    // Turns away -1 as well as an index past the end of a list that has become shorter.
    if (index < 0 || index >= parts.count)
        return false;
    out = parts.items[index];
    return true;
}

bool t_nest_part::is_part(const t_part& part, const t_parts_list& parts) const
{
    if (index < 0 || index >= parts.count)
        return false;
    return parts.items[index].same_except_quantity(part);
}

int32_t t_nest_part::set_shape_from_list(const t_list& entries)
{
    t_shape_with_holes* made = nullptr;
    make_shape_with_holes(entries, &made);
    // Takes ownership at once, so that both early returns free the made shape; it stays empty when
    // nothing was made.
    const std::unique_ptr<t_shape_with_holes> shape(made);
    if (!shape)
        return 1;
    main_shape = *shape->main_shape;
    const int32_t hole_count = shape->hole_count();
    if (hole_count < 1)
        return 1;
    delete[] holes;
    holes = new t_item_shape[hole_count];
    num_holes = hole_count;
    // The block has hole_count slots while the walk runs to the end of the list, so the two have
    // to agree.
    int32_t i = 0;
    for (const t_list_node* node = shape->holes->head; node != nullptr; node = node->next, ++i)
        holes[i].shape = *static_cast<const t_shape*>(node->item);
    return 1;
}
