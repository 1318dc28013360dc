/*
 * Fills the optimizer's parts and stock with built-in example jobs: shaped outlines, plain
 * rectangles, bars, and rectangles mixed with bars. Each loader builds its records in local arrays
 * through the small helpers and ends in replace_lists, which drops the job loaded before. Outlines
 * are built from the inside out, polygon or circle first, then the shape with its hole, then the
 * part or sheet, because each record takes its sizes from the finished outline's box.
 */
#include "controller/optimizer.h"

#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/part.h"
#include "project/job/shape_with_holes.h"

#include <cstddef>

namespace
{

// Arc directions of an edge record.
constexpr uint8_t k_counter_clockwise = 0;
constexpr uint8_t k_clockwise = 1;

// Rotation step of the true-shape sample's parts, degrees.
constexpr double k_sample_rotation_step = 90.0;

// Grain codes and the rotation flag of the plain samples.
constexpr int8_t k_grain_none = 0;
constexpr int8_t k_grain_along = 1;
constexpr int8_t k_grain_across = 2;
constexpr int8_t k_rotation_allowed = 1;

struct t_xy
{
    double x;
    double y;
};

// The arc of edge 0 of a sample outline, if it has one.
struct t_sample_arc
{
    bool present;
    uint8_t direction;
    t_xy centre;
    double radius;
    double start_angle;
    double end_angle;
    double sweep_angle;
};

// Passed for outlines with straight edges only; sample_polygon reads nothing but present from it.
constexpr t_sample_arc k_no_arc = {false, 0, {0.0, 0.0}, 0.0, 0.0, 0.0, 0.0};

// A polygon through the points, all edges straight but edge 0 when arc is
// present; its box updated. New; the caller owns it.
template <size_t N> t_polygon* sample_polygon(const t_xy (&points)[N], const t_sample_arc& arc)
{
    // N is deduced from the array, so the vertex count always matches the points given.
    t_polygon* polygon = new t_polygon(static_cast<int32_t>(N));
    for (size_t i = 0; i < N; ++i)
    {
        polygon->vertices[i].x = points[i].x;
        polygon->vertices[i].y = points[i].y;
    }
    if (arc.present)
    {
        t_arc& edge = polygon->arcs[0];
        edge.is_arc = 1;
        edge.direction = arc.direction;
        // The arc data is taken as given, not checked against the vertices: centre, radius and
        // angles must put the arc's ends on vertices 0 and 1.
        edge.centre = t_point(arc.centre.x, arc.centre.y);
        edge.radius = arc.radius;
        edge.start_angle = arc.start_angle;
        edge.end_angle = arc.end_angle;
        edge.sweep_angle = arc.sweep_angle;
        // The ends are copied from the vertices, so the loop above has to run first. The remainder
        // keeps the index valid even for a single point.
        edge.start = polygon->vertices[0].to_point();
        edge.end = polygon->vertices[1 % N].to_point();
    }
    // Comes last, once the vertices and the arc are in place.
    polygon->update_bounding_box();
    return polygon;
}

// A new circle with its box updated; the caller owns it.
t_circle* sample_circle(double cx, double cy, double radius)
{
    t_circle* circle = new t_circle(cx, cy, radius);
    circle->update_bounding_box();
    return circle;
}

// A shape of that main outline and, when given, that one hole, with every
// box updated. New; the caller owns it.
t_shape_with_holes* sample_shape(t_shape* main, t_shape* hole)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    // The constructor has already made a main outline; it is freed here, or replacing the pointer
    // would leak it.
    delete shape->main_shape;
    shape->main_shape = main;
    if (hole != nullptr)
        shape->holes->append(hole);
    // Needed before the shape is handed on: sample_shaped_part and sample_shaped_sheet read the
    // main outline's box for their sizes.
    shape->update_bounding_boxes();
    return shape;
}

// A part of the true-shape sample; its sizes are its outline's box.
t_part sample_shaped_part(t_shape_with_holes* shape, int32_t quantity, int32_t color)
{
    t_part part;
    // The pointer is stored as it is; no copy of the shape is made here.
    part.shape.shape = shape;
    part.quantity = quantity;
    part.rotation_step = k_sample_rotation_step;
    part.label = "";
    part.material = "metal";
    part.color = color;
    part.length = shape->main_shape->box.L;
    part.width = shape->main_shape->box.W;
    return part;
}

// The stock counterpart of sample_shaped_part: its sizes also come from the main outline's box, so
// a hole does not reduce them.
t_stock_item sample_shaped_sheet(t_shape_with_holes* shape, int32_t quantity)
{
    t_stock_item item;
    item.shape.shape = shape;
    item.quantity = quantity;
    item.label = "";
    item.material = "metal";
    item.length = shape->main_shape->box.L;
    item.width = shape->main_shape->box.W;
    return item;
}

// A plain part or sheet of the other samples.
t_part sample_part(double length, double width, int32_t quantity, int8_t grain, int8_t allow_rotation,
                   const char* label, const char* material)
{
    // Fields not set here, such as the shape and the colour, keep what the constructor gives them.
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    part.grain = grain;
    part.allow_rotation = allow_rotation;
    part.label = label;
    part.material = material;
    return part;
}

// A width of 0 describes a bar, as in the mixed and bar samples.
t_stock_item sample_sheet(double length, double width, int32_t quantity, int8_t grain, const char* label,
                          const char* material)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    item.quantity = quantity;
    item.grain = grain;
    item.label = label;
    item.material = material;
    return item;
}

// Parts and stock replaced by the sample's records, neither list saved.
void replace_lists(t_parts_list& parts, t_stock_list& stock, const t_part* new_parts, size_t part_count,
                   const t_stock_item* new_stock, size_t stock_count)
{
    parts.clear();
    for (size_t i = 0; i < part_count; ++i)
        parts.append(new_parts[i]);
    // Reset after the appends, so the list ends up unsaved whatever they do to the flag.
    parts.saved = 0;
    stock.clear();
    for (size_t i = 0; i < stock_count; ++i)
        stock.append(new_stock[i]);
    stock.saved = 0;
}

} // namespace

void t_optimizer::load_sample_true_shape_project()
{
    const t_xy frame[] = {{0, 0}, {120, 0}, {120, 80}, {0, 80}};
    // Leaves a rim 20 wide on all four sides of the 120 by 80 frame.
    const t_xy frame_hole[] = {{20, 20}, {100, 20}, {100, 60}, {20, 60}};
    // The list starts at (0, 20) because sample_polygon can bend only edge 0, here the one from
    // (0, 20) to (80, 20).
    const t_xy arch[] = {{0, 20}, {80, 20}, {60, 20}, {60, 0}, {20, 0}, {20, 20}};
    // Angle 180 at radius 40 around (40, 20) is (0, 20) and angle 0 is (80, 20). Clockwise between
    // them passes 90 degrees, (40, 60), so the half disc bulges away from the stem below.
    const t_sample_arc arch_arc = {true, k_clockwise, {40, 20}, 40, 180, 0, 180};
    const t_xy bracket[] = {{100, 80}, {80, 100}, {40, 100}, {40, 120}, {0, 120}, {0, 0}, {60, 0}, {100, 0}};
    // A rounded corner between (100, 80) and (80, 100): the arc runs through
    // both of its vertices, so the nested and the drawn outline agree.
    const t_sample_arc bracket_arc = {true, k_counter_clockwise, {80, 80}, 20, 0, 90, 90};
    // Lies away from the origin, spanning x from 100 to 180 and y from 0 to 40.
    const t_xy wedge[] = {{100, 0}, {100, 20}, {130, 26}, {140, 40}, {180, 40}, {180, 12}};
    // An L: a 30 by 10 foot with a 14 by 10 block on its left end.
    const t_xy step[] = {{14, 10}, {14, 20}, {0, 20}, {0, 0}, {30, 0}, {30, 10}};

    const t_part sample_parts[] = {
        sample_shaped_part(sample_shape(new t_shape(sample_polygon(frame, k_no_arc)),
                                        new t_shape(sample_polygon(frame_hole, k_no_arc))),
                           10, 0x0000FF),
        sample_shaped_part(sample_shape(new t_shape(sample_polygon(arch, arch_arc)), nullptr), 25, 0x000080),
        sample_shaped_part(sample_shape(new t_shape(sample_polygon(bracket, bracket_arc)), nullptr), 10,
                           0x0080FF),
        sample_shaped_part(sample_shape(new t_shape(sample_polygon(wedge, k_no_arc)), nullptr), 11, 0x404000),
        sample_shaped_part(sample_shape(new t_shape(sample_circle(10, 10, 8)), nullptr), 50, 0x00FF00),
        sample_shaped_part(sample_shape(new t_shape(sample_polygon(step, k_no_arc)), nullptr), 49, 0xFF0000),
    };

    // A four-sided sheet without parallel sides, within a box of 500 by 320.
    const t_xy slanted[] = {{0, 320}, {0, 0}, {500, 0}, {480, 180}};
    const t_xy slot[] = {{100, 40}, {160, 40}, {160, 80}, {100, 80}};
    // Runs from (100, 40) to (160, 40) counter-clockwise through 270 degrees, (130, 10). The arc
    // thus bulges out of the slot, which reaches from y = 10 to 80.
    const t_sample_arc slot_arc = {true, k_counter_clockwise, {130, 40}, 30, 180, 0, 180};
    // The left side is 400 high and the right one 360, so the top edge slopes.
    const t_xy tapered[] = {{0, 0}, {0, 400}, {440, 360}, {440, 0}};

    // The last sheet is a disc around the origin, so its outline also covers negative coordinates,
    // from -200 to 200.
    const t_stock_item sample_stock[] = {
        sample_shaped_sheet(sample_shape(new t_shape(sample_polygon(slanted, k_no_arc)),
                                         new t_shape(sample_polygon(slot, slot_arc))),
                            2),
        sample_shaped_sheet(sample_shape(new t_shape(sample_polygon(tapered, k_no_arc)),
                                         new t_shape(sample_circle(70, 60, 20))),
                            7),
        sample_shaped_sheet(sample_shape(new t_shape(sample_circle(0, 0, 200)), nullptr), 6),
    };

    // The sizeof quotients count records only because the arrays are declared in this function; on
    // a pointer they would give a wrong number.
    replace_lists(*parts, *stock, sample_parts, sizeof(sample_parts) / sizeof(sample_parts[0]), sample_stock,
                  sizeof(sample_stock) / sizeof(sample_stock[0]));
}

// Parts and sheets all share one material. The parts differ in grain, while both sheet sizes have
// theirs across.
void t_optimizer::load_sample_rectangular_project()
{
    const t_part sample_parts[] = {
        sample_part(500, 800, 10, k_grain_along, k_rotation_by_grain, "Anna", "wood"),
        sample_part(300, 700, 5, k_grain_along, k_rotation_by_grain, "Bruno", "wood"),
        sample_part(800, 700, 2, k_grain_none, k_rotation_by_grain, "Clara", "wood"),
    };
    const t_stock_item sample_stock[] = {
        sample_sheet(1000, 2000, 10, k_grain_across, "window", "wood"),
        sample_sheet(2000, 1500, 7, k_grain_across, "window", "wood"),
    };
    replace_lists(*parts, *stock, sample_parts, sizeof(sample_parts) / sizeof(sample_parts[0]), sample_stock,
                  sizeof(sample_stock) / sizeof(sample_stock[0]));
}

// One job for two kinds of cutting: the wood records have two sizes, the pipe records a width of
// 0. The wood parts cover 9,250,200 square units against 6,000,000 on a sheet, so at least two
// sheets are needed.
void t_optimizer::load_sample_mixed_project()
{
    t_part sample_parts[] = {
        sample_part(620, 570, 3, k_grain_along, k_rotation_by_grain, "Anna", "wood"),
        sample_part(600, 500, 5, k_grain_across, k_rotation_allowed, "Bruno", "wood"),
        sample_part(650, 540, 7, k_grain_along, k_rotation_allowed, "Clara", "wood"),
        sample_part(890, 510, 6, k_grain_across, k_rotation_allowed, "David", "wood"),
        sample_part(740, 680, 3, k_grain_across, k_rotation_allowed, "Elena", "wood"),
        sample_part(457, 0, 30, -1, k_rotation_allowed, "1D", "pipe"),
    };
    // This sample numbers its rows itself, from 0 in list order, which is why its arrays are not
    // const.
    for (size_t i = 0; i < sizeof(sample_parts) / sizeof(sample_parts[0]); ++i)
        sample_parts[i].row_index = static_cast<int32_t>(i);
    t_stock_item sample_stock[] = {
        sample_sheet(3000, 2000, 10, k_grain_across, "2D", "wood"),
        sample_sheet(2800, 0, 100, k_grain_none, "1D", "pipe"),
    };
    for (size_t i = 0; i < sizeof(sample_stock) / sizeof(sample_stock[0]); ++i)
    {
        // Within this sample a stock item's id and its row are the same number.
        sample_stock[i].id = static_cast<int32_t>(i);
        sample_stock[i].row_index = static_cast<int32_t>(i);
    }
    replace_lists(*parts, *stock, sample_parts, sizeof(sample_parts) / sizeof(sample_parts[0]), sample_stock,
                  sizeof(sample_stock) / sizeof(sample_stock[0]));
}

// All widths are 0 and all records share one material. The parts add up to 30,680 in length while
// the ten bars of 3000 give 30,000, so a full solution also has to use bars of 2800.
void t_optimizer::load_sample_bar_project()
{
    const t_part sample_parts[] = {
        sample_part(620, 0, 3, -1, k_rotation_allowed, "Anna", "pipe"),
        sample_part(600, 0, 5, k_grain_none, k_rotation_by_grain, "Bruno", "pipe"),
        sample_part(650, 0, 7, k_grain_along, k_rotation_by_grain, "Clara", "pipe"),
        sample_part(890, 0, 6, k_grain_along, k_rotation_by_grain, "David", "pipe"),
        sample_part(740, 0, 3, k_grain_along, k_rotation_by_grain, "Elena", "pipe"),
        sample_part(457, 0, 30, k_grain_along, k_rotation_by_grain, "1D", "pipe"),
    };
    const t_stock_item sample_stock[] = {
        sample_sheet(3000, 0, 10, k_grain_none, "", "pipe"),
        sample_sheet(2800, 0, 100, k_grain_none, "", "pipe"),
    };
    replace_lists(*parts, *stock, sample_parts, sizeof(sample_parts) / sizeof(sample_parts[0]), sample_stock,
                  sizeof(sample_stock) / sizeof(sample_stock[0]));
}
