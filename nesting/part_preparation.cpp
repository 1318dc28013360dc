#include "nesting/part_preparation.h"

#include "nesting/nest_part.h"

#include "geometry/tolerance.h"
#include "nesting/cutter_offset.h"
#include "nesting/nest_circle.h"
#include "nesting/nest_outline_areas.h"
#include "nesting/nest_polygon.h"
#include "nesting/nest_stock_list.h"
#include "nesting/nesting_parameters.h"
#include "nesting/starting_corner.h"
#include "geometry/hole_nesting.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// The given hole h, turned into the engine frame, with its box and arc radii
// brought up to date, stored as oriented hole h.
void orient_hole(TNestPart& part, int32_t h, const TNestingParameters& parameters)
{
    t_item_shape& given = part.holes[h];
    if (given.shape.polygon != nullptr)
        given.shape.polygon->update_arc_radii(ArcAngleTolerance(parameters.precision));
    part.oriented_holes[h] = given;
    TurnToStartingCorner(part.oriented_holes[h], parameters.starting_corner, parameters.starting_direction);
}

// Copy of the oriented hole h, counter-clockwise when its polygon's area is negative.
void copy_oriented_hole(const TNestPart& part, int32_t h, t_item_shape& target, double tol)
{
    target = part.oriented_holes[h];
    const t_polygon* oriented = part.oriented_holes[h].shape.polygon;
    if (oriented != nullptr && oriented->area < 0.0)
        target.shape.polygon->make_counter_clockwise(tol);
}

bool Stopped(const TStopByte* stop)
{
    return stop != nullptr && stop->load(std::memory_order_relaxed) != 0;
}

// Moves the edge of a hole's outline by distance, outward (grow) or inward:
// a circle by its radius, a polygon after turning it counter-clockwise by its
// area with the arcs, which the vertices alone can misjudge. A hole that
// nothing is left of closes. Boxes are brought up to date; a distance not
// above the precision leaves the hole alone.
void offset_hole_edge(t_item_shape& hole, double distance, bool grow, const TNestingParameters& parameters)
{
    const double tol = parameters.precision;
    if (compare_with_tolerance(distance, 0.0, tol) < 1)
        return;
    if (t_circle* circle = hole.shape.circle)
    {
        if (grow)
            OffsetRadiusOutward(circle->radius, distance);
        else
            OffsetRadiusInward(circle->radius, distance);
        circle->update_bounding_box();
        hole.shape.update_bounding_box();
        return;
    }
    t_polygon* polygon = hole.shape.polygon;
    if (polygon == nullptr)
        return;
    if (grow)
    {
        TNestPolygon grown(*polygon);
        MakeCounterClockwiseWithArcs(grown, tol);
        grown.OffsetInPlace(nullptr, distance, tol, parameters.offset_parameter);
        *polygon = grown;
    }
    else
    {
        t_polygon turned(*polygon);
        MakeCounterClockwiseWithArcs(turned, tol);
        std::unique_ptr<TNestPolygon> shrunk(
            OffsetPolygonWithoutDumps(turned, distance, tol, parameters.offset_parameter));
        *polygon = *shrunk;
    }
    polygon->update_bounding_box();
    hole.shape.update_bounding_box();
}

// The holes of one rotation's grown outline. With cutter type 1
// (shrink_holes) the parts are scanned as they are and only the stamp of a
// placed part is grown, so the stamp's fillable holes shrink by the same
// distance: a part laid into the hole then keeps it from the hole's edge as
// it keeps it from the part's outline. An island (a hole inside a fillable
// hole, material again) grows in the grid a placed part stamps by the cutter
// distance, as the part's outline does: a part laid into the hole then keeps
// the distance from the island's edge as from the hole's, and so does the
// edge of a hole of another part laid round the island. A grown island may
// then reach over the edge of its hole: the raster takes each island apart
// from the outline and unites them (TNestPart::RasterGroups), so that is no
// harm.
void shape_grown_holes(TNestPart& part, t_item_shape* grown, double distance, bool shrink_holes,
                       const TNestingParameters& parameters)
{
    const int32_t n = part.num_holes;
    const int32_t* parents = part.hole_parents;
    for (int32_t h = 0; h < n; ++h)
    {
        if (!is_island(parents, n, h))
        {
            if (shrink_holes && grown[h].AllowFillHole)
                offset_hole_edge(grown[h], distance, false, parameters);
        }
        else if (grown[parents[h]].AllowFillHole)
        {
            offset_hole_edge(grown[h], distance, true, parameters);
        }
    }
}

void move_box_min_to_origin(t_bounding_box& box)
{
    box.max.x -= box.min.x;
    box.max.y -= box.min.y;
    box.min.x = 0.0;
    box.min.y = 0.0;
}

} // namespace

void TNestPart::PreparePolygonRotations(const TNestingParameters& parameters, uint8_t frame_mirrored,
                                        const char* dump_folder, const TStopByte* stop)
{
    const double tol = parameters.precision;
    const double d = parameters.cutter_diameter;
    const double grow = parameters.RoundedCutterDistance();
    const int32_t requested = num_rotations > 0 ? num_rotations : 0;
    const double sense = frame_mirrored ? -1.0 : 1.0;

    AllocateRotationSlots(requested);

    initial_polygon->update_bounding_box();
    *oriented_polygon = *initial_polygon;
    TurnToStartingCorner(*oriented_polygon, parameters.starting_corner, parameters.starting_direction);
    oriented_polygon->update_bounding_box();

    const t_point centre =
        initial_polygon->get_reference_point(parameters.rotation_center, t_point(rot_center_x, rot_center_y));
    rot_center_x = centre.x;
    rot_center_y = centre.y;

    if (requested == 0 || requested_angles == nullptr)
    {
        num_rotations = 0;
        return;
    }

    int32_t k = 0;
    for (int32_t i = 0; i < requested; ++i)
    {
        // Thousands of rotations take seconds (each is compared with the kept
        // ones): a stop is honoured between two of them.
        if (Stopped(stop))
            break;
        const double angle = requested_angles[i];
        AllocateSlotHoles(k);
        t_polygon& normal = normalised_polygons[k];
        normal = *oriented_polygon;
        // Grown outward next, the outline must run counter-clockwise with its
        // arcs counted: two vertices have no other area to go by, and a large
        // arc can turn an outline against its vertices.
        if (area_without_holes < 0.0 || frame_mirrored)
            MakeCounterClockwiseWithArcs(normal, tol);
        normal.rotate(centre, sense * angle);
        normal.update_bounding_box();
        const double tx = -normal.box.min.x;
        const double ty = -normal.box.min.y;
        normal.translate(tx, ty);

        for (int32_t h = 0; h < num_holes; ++h)
        {
            orient_hole(*this, h, parameters);
            t_item_shape& hole = normalised_holes[k][h];
            copy_oriented_hole(*this, h, hole, tol);
            holes[h].shape.update_bounding_box();
            hole.rotate(centre, sense * angle);
            hole.shape.update_bounding_box();
        }
        for (int32_t h = 0; h < num_holes; ++h)
            normalised_holes[k][h].shape.translate(tx, ty);

        if (IsDuplicateRotation(k, tol))
        {
            normal.clear();
            FreeSlotHoles(k);
            continue;
        }
        absolute_angles[k] = angle;
        ++k;
    }
    num_rotations = k;
    if (k == 0)
        return;

    for (int32_t r = 0; r < k; ++r)
    {
        if (Stopped(stop))
            return;
        TNestPolygon& grown = offset_polygons[r];
        const t_polygon& normal = normalised_polygons[r];
        if (r == 0)
            grown.assign(normal);
        else
            grown = offset_polygons[0];
        grown.inflated_min_x = normal.box.min.x;
        grown.inflated_min_y = normal.box.min.y;
        grown.inflated_max_x = normal.box.max.x;
        grown.inflated_max_y = normal.box.max.y;
        if (r == 0)
        {
            grown.OffsetInPlace(dump_folder, grow, tol, parameters.offset_parameter);
        }
        else
        {
            // Offset 0 already stands at the first kept angle: turn it by the
            // difference only, so that every rotation's grown outline matches
            // its normalised outline.
            grown.translate(d, d);
            const t_point about(centre.x - normal.box.min.x, centre.y - normal.box.min.y);
            grown.rotate(about, sense * (absolute_angles[r] - absolute_angles[0]));
        }
        grown.update_bounding_box();
        grown.translate(-grown.box.min.x, -grown.box.min.y);
        // The grown outline starts where the normalised one stands grown by
        // the distance it was grown by: the holes move with it by that much.
        for (int32_t h = 0; h < num_holes; ++h)
        {
            offset_holes[r][h] = normalised_holes[r][h];
            offset_holes[r][h].shape.translate(grow, grow);
        }
        if (parameters.cutter_type == 1 || hole_parents != nullptr)
            shape_grown_holes(*this, offset_holes[r], grow, parameters.cutter_type == 1, parameters);
        move_box_min_to_origin(normalised_polygons[r].box);
        move_box_min_to_origin(grown.box);
        grown.inflated_max_x += d;
        grown.inflated_max_y += d;
        grown.inflated_min_x -= d;
        grown.inflated_min_y -= d;
    }
}

void TNestPart::PrepareCircleRotations(const TNestingParameters& parameters, const TStopByte* stop)
{
    const double tol = parameters.precision;
    const double d = parameters.cutter_diameter;
    const int32_t requested = num_rotations > 0 ? num_rotations : 0;

    initial_circle->update_bounding_box();
    const t_point centre =
        initial_circle->get_reference_point(parameters.rotation_center, t_point(rot_center_x, rot_center_y));
    rot_center_x = centre.x;
    rot_center_y = centre.y;

    delete normalised_circle;
    delete offset_circle;
    normalised_circle = new t_circle();
    offset_circle = new TNestCircle();

    *oriented_circle = *initial_circle;
    TurnToStartingCorner(*oriented_circle, parameters.starting_corner, parameters.starting_direction);
    oriented_circle->update_bounding_box();
    *normalised_circle = *oriented_circle;
    const double tx = -oriented_circle->box.min.x;
    const double ty = -oriented_circle->box.min.y;
    normalised_circle->translate(tx, ty);

    AllocateRotationSlots(requested);

    int32_t k = 0;
    for (int32_t i = 0; i < requested && requested_angles != nullptr; ++i)
    {
        if (Stopped(stop))
            break;
        const double angle = requested_angles[i];
        AllocateSlotHoles(k);
        if (num_holes > 0)
        {
            for (int32_t h = 0; h < num_holes; ++h)
            {
                holes[h].shape.update_bounding_box();
                orient_hole(*this, h, parameters);
                t_item_shape& hole = normalised_holes[k][h];
                copy_oriented_hole(*this, h, hole, tol);
                hole.shape.translate(tx, ty);
                hole.rotate(normalised_circle->centre, angle);
                hole.shape.update_bounding_box();
            }
        }
        if (HasDuplicateHoles(k, tol))
        {
            FreeSlotHoles(k);
            continue;
        }
        absolute_angles[k] = angle;
        ++k;
    }
    num_rotations = k;

    offset_circle->assign(*normalised_circle);
    offset_circle->inflated_min_x = normalised_circle->box.min.x;
    offset_circle->inflated_max_x = normalised_circle->box.max.x;
    offset_circle->inflated_min_y = normalised_circle->box.min.y;
    offset_circle->inflated_max_y = normalised_circle->box.max.y;
    OffsetRadiusOutward(offset_circle->radius, parameters.RoundedCutterDistance());
    offset_circle->update_bounding_box();
    const double sx = -offset_circle->box.min.x;
    const double sy = -offset_circle->box.min.y;
    offset_circle->translate(sx, sy);
    for (int32_t r = 0; r < k; ++r)
    {
        for (int32_t h = 0; h < num_holes; ++h)
        {
            offset_holes[r][h] = normalised_holes[r][h];
            offset_holes[r][h].shape.translate(sx, sy);
        }
        if (num_holes > 0 && (parameters.cutter_type == 1 || hole_parents != nullptr))
            shape_grown_holes(*this, offset_holes[r], parameters.RoundedCutterDistance(),
                              parameters.cutter_type == 1, parameters);
    }
    move_box_min_to_origin(normalised_circle->box);
    move_box_min_to_origin(offset_circle->box);
    offset_circle->inflated_min_x -= d;
    offset_circle->inflated_min_y -= d;
    offset_circle->inflated_max_x += d;
    offset_circle->inflated_max_y += d;
}

void TNestPart::CopyPreparedShapes(const TNestPart& source)
{
    *initial_polygon = *source.initial_polygon;
    *oriented_polygon = *source.oriented_polygon;
    rot_center_x = source.rot_center_x;
    rot_center_y = source.rot_center_y;

    const int32_t kept = source.num_rotations;
    AllocateRotationSlots(kept);
    for (int32_t r = 0; r < kept; ++r)
    {
        normalised_polygons[r] = source.normalised_polygons[r];
        offset_polygons[r] = source.offset_polygons[r];
        absolute_angles[r] = source.absolute_angles[r];
    }
    num_rotations = kept;
    num_positions_1x = source.num_positions_1x;
    num_positions_2x = source.num_positions_2x;

    delete[] index_grid;
    num_index_grid = (allow_mirror + 1) * num_rotations;
    index_grid = new TNestOrientation[num_index_grid];
    for (int32_t g = 0; g < num_positions_1x && g < num_index_grid && g < source.num_index_grid; ++g)
        index_grid[g] = source.index_grid[g];
    delete[] pair_table;
    pair_table = nullptr;
    if (source.num_positions_2x != 0 && source.pair_table != nullptr)
    {
        pair_table = new TNestPairOrientation[source.num_positions_2x];
        for (int32_t g = 0; g < source.num_positions_2x; ++g)
            pair_table[g] = source.pair_table[g];
    }

    for (int32_t h = 0; h < num_holes; ++h)
    {
        holes[h].shape = source.holes[h].shape;
        oriented_holes[h].shape = source.oriented_holes[h].shape;
    }
    if (num_holes > 0)
        for (int32_t r = 0; r < kept; ++r)
        {
            AllocateSlotHoles(r);
            for (int32_t h = 0; h < num_holes; ++h)
            {
                normalised_holes[r][h] = source.normalised_holes[r][h];
                offset_holes[r][h] = source.offset_holes[r][h];
            }
        }
}

namespace
{

// The box of a hole's outline as its polygon or circle holds it (the shape's own
// copy of the box is only as fresh as its owner keeps it).
const t_bounding_box& hole_box(const t_item_shape& hole)
{
    if (hole.shape.polygon != nullptr)
        return hole.shape.polygon->box;
    if (hole.shape.circle != nullptr)
        return hole.shape.circle->box;
    return hole.shape.box;
}

// Whether some kept rotation of part fits in a box of the given size.
bool part_fits_in(const TNestPart& part, const t_bounding_box& box, double tol)
{
    if (part.num_rotations < 1)
        return false;
    if (part.type == k_outline_circle)
    {
        if (part.initial_circle == nullptr)
            return false;
        const double diameter = 2.0 * part.initial_circle->radius;
        return compare_with_tolerance(diameter, box.L, tol) <= 0 &&
               compare_with_tolerance(diameter, box.W, tol) <= 0;
    }
    if (part.offset_polygons == nullptr)
        return false;
    for (int32_t r = 0; r < part.num_rotations; ++r)
    {
        const t_bounding_box& grown = part.offset_polygons[r].box;
        if (compare_with_tolerance(grown.L, box.L, tol) <= 0 &&
            compare_with_tolerance(grown.W, box.W, tol) <= 0)
            return true;
    }
    return false;
}

bool stock_hole_fits_in(const TNestStockList& stocks, const t_bounding_box& box, double tol)
{
    for (int32_t s = 0; s < stocks.count; ++s)
        for (int32_t h = 0; h < stocks.stocks[s].num_holes; ++h)
        {
            const t_bounding_box& hole = hole_box(stocks.stocks[s].holes[h]);
            if (compare_with_tolerance(hole.L, box.L, tol) <= 0 &&
                compare_with_tolerance(hole.W, box.W, tol) <= 0)
                return true;
        }
    return false;
}

// Whether anything could go into the hole, by its box.
bool hole_fillable(const TNestPart* parts, int32_t part_count, const TNestStockList& stocks,
                   const t_item_shape& hole, double tol)
{
    const t_bounding_box& box = hole_box(hole);
    bool fillable = false;
    for (int32_t q = 0; q < part_count && !fillable; ++q)
        fillable = part_fits_in(parts[q], box, tol);
    if (!fillable)
        fillable = stock_hole_fits_in(stocks, box, tol);
    return fillable;
}

// Writes the verdict to hole h as given and to it in every kept rotation.
void set_hole_verdict(TNestPart& part, int32_t h, uint8_t verdict)
{
    part.holes[h]._AllowFillHole = verdict;
    for (int32_t r = 0; r < part.num_rotations; ++r)
    {
        if (part.normalised_holes != nullptr && part.normalised_holes[r] != nullptr)
            part.normalised_holes[r][h]._AllowFillHole = verdict;
        if (part.offset_holes != nullptr && part.offset_holes[r] != nullptr)
            part.offset_holes[r][h]._AllowFillHole = verdict;
    }
}

// The verdicts of a part whose holes lie in each other. A hole is free only
// where everything holding it is: an island follows the hole it stands in
// (else its material would read as free in a closed hole), a hole in an
// island needs its own verdict and that of the hole around the island.
// Holes are decided from the outline inwards.
void resolve_nested_hole_fill(TNestPart& part, const TNestPart* parts, int32_t part_count,
                              const TNestStockList& stocks, double tol)
{
    const int32_t n = part.num_holes;
    const int32_t* parents = part.hole_parents;
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::vector<int32_t> depth(static_cast<size_t>(n));
    for (int32_t h = 0; h < n; ++h)
    {
        order[h] = h;
        depth[h] = hole_depth(parents, n, h);
    }
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return depth[a] < depth[b]; });
    for (int32_t h : order)
    {
        const t_item_shape& given = part.holes[h];
        const int32_t parent = parents[h];
        const bool island = depth[h] % 2 == 0;
        const uint8_t own =
            island ? 1 : (given.AllowFillHole && hole_fillable(parts, part_count, stocks, given, tol));
        // the parent, shallower, is decided already, alike in every rotation
        set_hole_verdict(part, h, own && (parent < 0 || part.holes[parent]._AllowFillHole) ? 1 : 0);
    }
}

} // namespace

void ResolveHoleFill(TNestPart* parts, int32_t part_count, const TNestStockList& stocks, double tol)
{
    for (int32_t p = 0; p < part_count; ++p)
    {
        TNestPart& part = parts[p];
        if (part.num_rotations < 1)
            continue;
        if (part.hole_parents != nullptr)
        {
            resolve_nested_hole_fill(part, parts, part_count, stocks, tol);
            continue;
        }
        for (int32_t h = 0; h < part.num_holes; ++h)
        {
            if (!part.holes[h].AllowFillHole)
                continue;
            set_hole_verdict(part, h, hole_fillable(parts, part_count, stocks, part.holes[h], tol) ? 1 : 0);
        }
    }
}
