/*
 * Owns the geometry of one part, compares parts and searches their rotations. The initial outline
 * and holes give the areas and the comparison; a rotation slot holds the normalised and offset
 * shapes and the angle of one rotation, and index_grid maps an orientation (rotation plus
 * mirroring) to its slot. Counts must be set before the arrays sized by them are allocated:
 * num_holes before the slot holes, and num_rotations, allow_mirror and num_positions_2x before the
 * orientation tables.
 */
#include "nesting/nest_part.h"

#include "geometry/hole_nesting.h"
#include "geometry/tolerance.h"
#include "geometry/xml_text.h"
#include "nesting/nest_outline_areas.h"
#include "nesting/owned_copies.h"

#include <cmath>
#include <string>

namespace
{

// Compares index by index, so the same holes listed in another order count as different. With n =
// 0 the answer is true whatever the pointers; otherwise a null array makes it false.
bool HolesEqual(const t_item_shape* a, const t_item_shape* b, int32_t n, double tol)
{
    for (int32_t h = 0; h < n; h++)
    {
        if (!a || !b || !a[h].equals(b[h], tol))
            return false;
    }
    return true;
}

} // namespace

TNestPart::TNestPart()
    : type(k_outline_unset), holes(nullptr), oriented_holes(nullptr), num_holes(0), hole_parents(nullptr),
      normalised_holes(nullptr), offset_holes(nullptr), initial_polygon(nullptr), oriented_polygon(nullptr),
      normalised_polygons(nullptr), offset_polygons(nullptr), initial_circle(nullptr),
      oriented_circle(nullptr), normalised_circle(nullptr), offset_circle(nullptr), index_grid(nullptr),
      pair_table(nullptr), allow_mirror(0), UserDefinedData(-1), num_rotations(0), num_positions_1x(0),
      num_positions_2x(1), index(-1), absolute_angles(nullptr), requested_angles(nullptr), area(0.0),
      area_without_holes(0.0), rotation_step(0.0), perimeter(0.0), rot_center_x(0.0), rot_center_y(0.0),
      num_rotation_slots(0), num_requested_angles(0), num_index_grid(0)
{
}

// Runs the default constructor first: CopyFrom reaches FreeRotationSlots, which deletes what the
// slot pointers hold, so they must be null by then.
TNestPart::TNestPart(const TNestPart& other) : TNestPart()
{
    CopyFrom(other);
}

TNestPart& TNestPart::operator=(const TNestPart& other)
{
    if (this != &other)
    {
        // CopyFrom overwrites most owned pointers without freeing them, so the old data has to go
        // first. Without the self-assignment test, Clear would empty the source.
        Clear();
        CopyFrom(other);
    }
    return *this;
}

TNestPart::~TNestPart()
{
    Clear();
}

void TNestPart::FreeRotationSlots()
{
    // The hole arrays are reached only through the outer arrays, so they are freed before those.
    for (int32_t k = 0; k < num_rotation_slots; k++)
        FreeSlotHoles(k);
    delete[] normalised_holes;
    delete[] offset_holes;
    delete[] normalised_polygons;
    delete[] offset_polygons;
    delete[] absolute_angles;
    normalised_holes = nullptr;
    offset_holes = nullptr;
    normalised_polygons = nullptr;
    offset_polygons = nullptr;
    absolute_angles = nullptr;
    num_rotation_slots = 0;
}

// Leaves null pointers behind, so it may run more than once. num_positions_1x, num_positions_2x
// and the rotation centre keep their values.
void TNestPart::Clear()
{
    FreeRotationSlots();
    delete[] holes;
    delete[] oriented_holes;
    delete[] hole_parents;
    holes = nullptr;
    oriented_holes = nullptr;
    hole_parents = nullptr;
    delete initial_polygon;
    delete oriented_polygon;
    delete initial_circle;
    delete oriented_circle;
    delete normalised_circle;
    delete offset_circle;
    initial_polygon = nullptr;
    oriented_polygon = nullptr;
    initial_circle = nullptr;
    oriented_circle = nullptr;
    normalised_circle = nullptr;
    offset_circle = nullptr;
    delete[] index_grid;
    delete[] pair_table;
    delete[] requested_angles;
    index_grid = nullptr;
    pair_table = nullptr;
    requested_angles = nullptr;
    num_index_grid = 0;
    num_requested_angles = 0;
    type = k_outline_unset;
    UserDefinedData = -1;
    num_holes = 0;
    index = -1;
    num_rotations = 0;
    allow_mirror = 0;
    area = 0.0;
    area_without_holes = 0.0;
    rotation_step = 0.0;
    perimeter = 0.0;
}

// Deep copy into a part that is new or just cleared. num_holes is set near the top because the
// slot hole arrays further down are copied with that length.
void TNestPart::CopyFrom(const TNestPart& other)
{
    type = other.type;
    num_holes = other.num_holes;
    holes = CopyOwnedArray(other.holes, other.num_holes);
    oriented_holes = CopyOwnedArray(other.oriented_holes, other.num_holes);
    hole_parents = CopyOwnedArray(other.hole_parents, other.num_holes);
    initial_polygon = CopyOwned(other.initial_polygon);
    oriented_polygon = CopyOwned(other.oriented_polygon);
    initial_circle = CopyOwned(other.initial_circle);
    oriented_circle = CopyOwned(other.oriented_circle);
    normalised_circle = CopyOwned(other.normalised_circle);
    offset_circle = CopyOwned(other.offset_circle);

    AllocateRotationSlots(other.num_rotation_slots);
    for (int32_t k = 0; k < num_rotation_slots; k++)
    {
        if (other.normalised_polygons)
            normalised_polygons[k] = other.normalised_polygons[k];
        if (other.offset_polygons)
            offset_polygons[k] = other.offset_polygons[k];
        if (other.absolute_angles)
            absolute_angles[k] = other.absolute_angles[k];
        if (other.normalised_holes)
            normalised_holes[k] = CopyOwnedArray(other.normalised_holes[k], num_holes);
        if (other.offset_holes)
            offset_holes[k] = CopyOwnedArray(other.offset_holes[k], num_holes);
    }

    // The count becomes 0 when the source has no table, so it never promises entries that are not
    // there.
    num_index_grid = other.index_grid ? other.num_index_grid : 0;
    index_grid = CopyOwnedArray(other.index_grid, num_index_grid);
    pair_table = CopyOwnedArray(other.pair_table, other.num_positions_2x);
    num_requested_angles = other.requested_angles ? other.num_requested_angles : 0;
    requested_angles = CopyOwnedArray(other.requested_angles, num_requested_angles);

    allow_mirror = other.allow_mirror;
    UserDefinedData = other.UserDefinedData;
    num_rotations = other.num_rotations;
    num_positions_1x = other.num_positions_1x;
    num_positions_2x = other.num_positions_2x;
    index = other.index;
    area = other.area;
    area_without_holes = other.area_without_holes;
    rotation_step = other.rotation_step;
    perimeter = other.perimeter;
    rot_center_x = other.rot_center_x;
    rot_center_y = other.rot_center_y;
}

void TNestPart::AllocateRequestedAngles(int32_t n)
{
    delete[] requested_angles;
    requested_angles = nullptr;
    num_requested_angles = 0;
    if (n < 1)
        return;
    requested_angles = new double[n]();
    num_requested_angles = n;
}

// Drops the existing slots with their shapes before making n new ones. The empty parentheses zero
// the hole pointers, so FreeSlotHoles can delete them in a slot that never got holes.
void TNestPart::AllocateRotationSlots(int32_t n)
{
    FreeRotationSlots();
    if (n < 1)
        return;
    normalised_polygons = new t_polygon[n];
    offset_polygons = new TNestPolygon[n];
    normalised_holes = new t_item_shape*[n]();
    offset_holes = new t_item_shape*[n]();
    absolute_angles = new double[n]();
    num_rotation_slots = n;
}

void TNestPart::AllocateSlotHoles(int32_t k)
{
    if (k < 0 || k >= num_rotation_slots)
        return;
    FreeSlotHoles(k);
    if (num_holes < 1)
        return;
    normalised_holes[k] = new t_item_shape[num_holes];
    offset_holes[k] = new t_item_shape[num_holes];
}

void TNestPart::FreeSlotHoles(int32_t k)
{
    if (k < 0 || k >= num_rotation_slots)
        return;
    delete[] normalised_holes[k];
    delete[] offset_holes[k];
    normalised_holes[k] = nullptr;
    offset_holes[k] = nullptr;
}

// Measures the initial outline, then subtracts every hole, islands included. TakeHoleParents
// corrects that and has to run afterwards, as it reads the areas computed here. area_without_holes
// keeps the sign of the polygon's area, while area starts from the absolute value: -100 with one
// hole of 4 gives 96.
void TNestPart::ComputeAreas(double tol)
{
    if (initial_circle)
    {
        initial_circle->update_bounding_box();
        initial_circle->update_area();
        area_without_holes = initial_circle->area;
        perimeter = initial_circle->radius * 6.283185307179586;
    }
    else if (initial_polygon)
    {
        // The arcs come first, since the box, area and perimeter depend on them.
        RepairArcEdges(*initial_polygon, tol);
        initial_polygon->update_bounding_box();
        initial_polygon->update_area();
        initial_polygon->update_perimeter();
        area_without_holes = initial_polygon->area;
        perimeter = initial_polygon->perimeter;
    }
    area = std::fabs(area_without_holes);
    for (int32_t h = 0; holes && h < num_holes; h++)
        area -= RepairedHoleArea(holes[h], tol);
}

// Recomputes the area, adding islands and subtracting the other holes: an outline of 100 with a
// hole of 30 and an island of 10 inside it gives 100 - 30 + 10 = 80, where ComputeAreas gives 60.
// With null parents or no holes the old table is dropped and area stays as it was.
void TNestPart::TakeHoleParents(const int32_t* parents)
{
    delete[] hole_parents;
    hole_parents = nullptr;
    if (parents == nullptr || holes == nullptr || num_holes < 1)
        return;
    hole_parents = CopyOwnedArray(parents, num_holes);
    area = std::fabs(area_without_holes);
    for (int32_t h = 0; h < num_holes; h++)
    {
        const t_shape& shape = holes[h].shape;
        const double hole_area =
            shape.polygon ? std::fabs(shape.polygon->area) : (shape.circle ? shape.circle->area : 0.0);
        area += is_island(hole_parents, num_holes, h) ? hole_area : -hole_area;
    }
}

// Assigns each hole to the solid it belongs to: 0 for the outer outline, 1 + i for island i. With
// hole 1 an island in hole 0, and hole 2 cut into that island, the groups are 0, 2, 2. Without a
// parent table the list is left empty.
void TNestPart::RasterGroups(std::vector<int32_t>& groups) const
{
    groups.clear();
    if (hole_parents == nullptr)
        return;
    groups.resize(static_cast<size_t>(num_holes), 0);
    for (int32_t h = 0; h < num_holes; h++)
    {
        int32_t at = h;
        // Climbs until it meets an island, which may be h itself, or a negative parent. The step
        // limit ends the climb if the parents form a loop.
        for (int32_t steps = 0; at >= 0 && steps <= num_holes && !is_island(hole_parents, num_holes, at);
             steps++)
            at = hole_parents[at];
        groups[h] = at >= 0 ? 1 + at : 0;
    }
}

// index, UserDefinedData and the prepared slots play no part in the comparison. A field added here
// also has to go into AppendEqualsKey, or parts that differ in it would share a key.
bool TNestPart::Equals(const TNestPart& other, int32_t ignore_centre, double tol) const
{
    if (type != other.type || num_holes != other.num_holes)
        return false;
    // Equal parts share one orientation table, sized by the mirroring and the
    // rotations: a circle that may be mirrored took over its table from an
    // equal one that may not and was scanned past the end of its own. A
    // circle without holes looks the same in every rotation and keeps one,
    // whatever its step.
    if (allow_mirror != other.allow_mirror)
        return false;
    if (type == k_outline_polygon || num_holes > 0)
    {
        if (!is_equal(rotation_step, other.rotation_step, tol) || num_rotations != other.num_rotations)
            return false;
        for (int32_t i = 0; i < num_rotations; i++)
        {
            // A rotation without a requested angle counts as angle 0, so a missing table equals
            // one filled with zeros.
            const double a = i < num_requested_angles ? requested_angles[i] : 0.0;
            const double b = i < other.num_requested_angles ? other.requested_angles[i] : 0.0;
            if (!is_equal(a, b, tol))
                return false;
        }
    }
    if (ignore_centre == 0 && (!is_equal(rot_center_x, other.rot_center_x, tol) ||
                               !is_equal(rot_center_y, other.rot_center_y, tol)))
        return false;
    if (type == k_outline_polygon &&
        (!initial_polygon || !other.initial_polygon || !initial_polygon->equals(*other.initial_polygon, tol)))
        return false;
    if (type == k_outline_circle &&
        (!initial_circle || !other.initial_circle || !initial_circle->equals(*other.initial_circle, tol)))
        return false;
    return num_holes < 1 || HolesEqual(holes, other.holes, num_holes, tol);
}

namespace
{

// Appends raw bytes, so 0.0 and -0.0 give different keys although they compare equal. Callers pass
// single fields, because padding inside a whole struct could differ between equal values.
template <typename T> void AppendBits(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Every value t_polygon::equals reads.
void AppendPolygonBits(std::string& key, const t_polygon& polygon)
{
    AppendBits(key, polygon.count);
    AppendBits(key, polygon.area);
    for (int32_t i = 0; i < polygon.count; i++)
    {
        AppendBits(key, polygon.vertices[i].x);
        AppendBits(key, polygon.vertices[i].y);
        AppendBits(key, polygon.arcs[i].is_arc);
        if (polygon.arcs[i].is_arc != 0)
        {
            AppendBits(key, polygon.arcs[i].centre.x);
            AppendBits(key, polygon.arcs[i].centre.y);
        }
    }
}

void AppendCircleBits(std::string& key, const t_circle& circle)
{
    AppendBits(key, circle.radius);
    AppendBits(key, circle.centre.x);
    AppendBits(key, circle.centre.y);
}

} // namespace

// Writes the fields that Equals looks at, under the same conditions. No tolerance applies: parts
// whose values differ by less than tol can be equal to Equals and still get different keys, so
// different keys do not prove that parts differ.
void TNestPart::AppendEqualsKey(std::string& key, int32_t ignore_centre) const
{
    AppendBits(key, type);
    AppendBits(key, num_holes);
    AppendBits(key, allow_mirror);
    if (type == k_outline_polygon || num_holes > 0)
    {
        AppendBits(key, rotation_step);
        AppendBits(key, num_rotations);
        for (int32_t i = 0; i < num_rotations; i++)
            AppendBits(key, i < num_requested_angles ? requested_angles[i] : 0.0);
    }
    if (ignore_centre == 0)
    {
        AppendBits(key, rot_center_x);
        AppendBits(key, rot_center_y);
    }
    if (type == k_outline_polygon)
    {
        AppendBits(key, static_cast<uint8_t>(initial_polygon != nullptr));
        if (initial_polygon)
            AppendPolygonBits(key, *initial_polygon);
    }
    if (type == k_outline_circle)
    {
        AppendBits(key, static_cast<uint8_t>(initial_circle != nullptr));
        if (initial_circle)
            AppendCircleBits(key, *initial_circle);
    }
    if (num_holes < 1)
        return;
    AppendBits(key, static_cast<uint8_t>(holes != nullptr));
    for (int32_t h = 0; holes && h < num_holes; h++)
    {
        const t_item_shape& hole = holes[h];
        // A polygon takes precedence: when one is set, the circle is neither flagged nor written.
        AppendBits(key, static_cast<uint8_t>(hole.shape.polygon != nullptr));
        AppendBits(key, hole.AllowFillHole);
        if (hole.shape.polygon)
        {
            AppendPolygonBits(key, *hole.shape.polygon);
            continue;
        }
        AppendBits(key, static_cast<uint8_t>(hole.shape.circle != nullptr));
        if (hole.shape.circle)
            AppendCircleBits(key, *hole.shape.circle);
    }
}

// Coarser than AppendEqualsKey: it holds only integers that must match exactly. Values compared
// within tol stay out, since steps of 90 and 90.0000001 could otherwise put equal parts into
// different buckets.
void TNestPart::AppendEqualsBucket(std::string& key) const
{
    AppendBits(key, type);
    AppendBits(key, num_holes);
    AppendBits(key, allow_mirror);
    if (type == k_outline_polygon || num_holes > 0)
        AppendBits(key, num_rotations);
    if (type == k_outline_polygon)
        AppendBits(key, initial_polygon ? initial_polygon->count : -1);
}

// Looks only at earlier slots, so the first of several equal rotations is not a duplicate and the
// later ones are. Rotation 0 and indices outside the slots give false.
bool TNestPart::IsDuplicateRotation(int32_t r, double tol) const
{
    if (r < 1 || r >= num_rotation_slots)
        return false;
    for (int32_t q = 0; q < r; q++)
    {
        if (normalised_polygons[q].equals(normalised_polygons[r], tol) &&
            HolesEqual(normalised_holes[q], normalised_holes[r], num_holes, tol))
            return true;
    }
    return false;
}

// Ignores the outline. Without holes HolesEqual is true at once, so every slot from 1 up counts as
// a duplicate.
bool TNestPart::HasDuplicateHoles(int32_t r, double tol) const
{
    if (r < 1 || r >= num_rotation_slots)
        return false;
    for (int32_t q = 0; q < r; q++)
    {
        if (HolesEqual(normalised_holes[q], normalised_holes[r], num_holes, tol))
            return true;
    }
    return false;
}

namespace
{

// The first orientation among the first count, starting at first, that uses
// rotation; the rotation itself when none does.
int32_t OrientationOf(const TNestOrientation* table, int32_t first, int32_t count, int32_t rotation)
{
    for (int32_t j = first; table && j < count; j++)
    {
        if (table[j].relative_rotation_index == rotation)
            return j;
    }
    return rotation;
}

} // namespace

// Picks the rotation whose normalised box has the smallest W (by_height) or L. A later rotation
// must be smaller by more than tol to win, so ties stay with the lower index: W of 50, 30 and 30
// gives rotation 1. Circles, and polygons with one rotation, give 0.
int32_t TNestPart::SmallestBoxRotation(bool by_height, double tol) const
{
    int32_t best = 0;
    if (type != k_outline_polygon || num_rotations < 2 || !normalised_polygons)
        return best;
    for (int32_t r = 1; r < num_rotations && r < num_rotation_slots; r++)
    {
        const t_bounding_box& box = normalised_polygons[r].box;
        const t_bounding_box& best_box = normalised_polygons[best].box;
        if (compare_with_tolerance(by_height ? box.W : box.L, by_height ? best_box.W : best_box.L, tol) < 0)
            best = r;
    }
    return best;
}

// Returns an index into index_grid; only when no orientation there uses the rotation is the
// rotation number itself returned.
int32_t TNestPart::FindLowestRotation(double tol) const
{
    const int32_t best = SmallestBoxRotation(true, tol);
    // The smaller count keeps the search inside the table even if num_positions_1x is larger.
    const int32_t count = num_positions_1x < num_index_grid ? num_positions_1x : num_index_grid;
    return OrientationOf(index_grid, 0, count, best);
}

int32_t TNestPart::FindNarrowestRotation(double tol) const
{
    const int32_t best = SmallestBoxRotation(false, tol);
    if (num_positions_1x < 2)
        return best;
    const int32_t count = num_positions_1x < num_index_grid ? num_positions_1x : num_index_grid;
    // The search begins at orientation 1. When rotation 0 is the narrowest and only orientation 0
    // uses it, the fallback still returns 0.
    return OrientationOf(index_grid, 1, count, best);
}

// Finds a later orientation turned by step against orientation g, or -1. With angles 0, 90, 180,
// 270 and a step of 90, g = 1 looks for 180 and returns 2; g = 3 looks for 360 and returns -1, as
// angles are not wrapped.
int32_t TNestPart::FindRotationByStep(int32_t g, double step, double tol) const
{
    const int32_t count = num_positions_1x < num_index_grid ? num_positions_1x : num_index_grid;
    const auto angle_of = [&](int32_t j, double& angle)
    {
        const int32_t r = index_grid[j].relative_rotation_index;
        if (r < 0 || r >= num_rotation_slots)
            return false;
        angle = absolute_angles[r];
        return true;
    };
    double target = 0.0;
    if (g < 0 || g >= count || !angle_of(g, target))
        return -1;
    target += step;
    for (int32_t j = g + 1; j < count; j++)
    {
        double angle = 0.0;
        if (!angle_of(j, angle))
            continue;
        if (is_equal(target, angle, tol))
            return j;
        // Relies on angles ascending along the table: with quarter turns, a step of 45 from 0 ends
        // here at 90.
        if (target < angle - tol)
            return -1;
    }
    return -1;
}

// Finds the unmirrored orientation that lies 180 degrees before the given rotation. With angles 0,
// 90, 180, 270 a rotation at 270 finds orientation 1 (90 + 180), while one at 90 gives -1 because
// the first entry already reaches 180.
int32_t TNestPart::FindHalfTurn(int32_t rotation, int32_t count) const
{
    const double angle_tol = 1e-6;
    if (rotation < 0 || rotation >= num_rotation_slots || !index_grid)
        return -1;
    const double target = absolute_angles[rotation];
    for (int32_t j = 0; j < count && j < num_index_grid; j++)
    {
        const int32_t r = index_grid[j].relative_rotation_index;
        if (r < 0 || r >= num_rotation_slots)
            continue;
        const double turned = absolute_angles[r] + 180.0;
        // Mirrored entries can end the search too, so the angles must ascend over all entries
        // searched.
        if (compare_with_tolerance(turned, target, angle_tol) > 0)
            return -1;
        if (!index_grid[j].mirrored && is_equal(turned, target, angle_tol))
            return j;
    }
    return -1;
}

// Compares L with size[0] and W with size[1] without tolerance and without trying the box turned;
// an exact fit counts. Circles ignore rotation, and a missing outline or slot gives false.
bool TNestPart::FitsInBox(const double size[2], int32_t rotation, int32_t offset) const
{
    const t_bounding_box* box = nullptr;
    if (type == k_outline_circle)
        box = offset ? (offset_circle ? &offset_circle->box : nullptr)
                     : (normalised_circle ? &normalised_circle->box : nullptr);
    else if (rotation >= 0 && rotation < num_rotation_slots)
        box = offset ? &offset_polygons[rotation].box : &normalised_polygons[rotation].box;
    return box && box->L <= size[0] && box->W <= size[1];
}

// Rebuilds both tables from the current counts: 4 rotations with allow_mirror 1 give 8
// orientations. pair_table has no count of its own; CopyFrom and Dump take num_positions_2x as its
// length, so that must not change while the table lives.
void TNestPart::AllocateOrientationTables()
{
    delete[] index_grid;
    delete[] pair_table;
    index_grid = nullptr;
    pair_table = nullptr;
    num_index_grid = (allow_mirror + 1) * (num_rotations > 0 ? num_rotations : 0);
    if (num_index_grid > 0)
        index_grid = new TNestOrientation[num_index_grid];
    if (num_positions_2x > 0)
        pair_table = new TNestPairOrientation[num_positions_2x];
    if (type == k_outline_circle)
    {
        for (int32_t j = 0; j < num_positions_1x && j < num_index_grid; j++)
            index_grid[j].grid_index = -1;
    }
    else
    {
        // FindRotationByStep and FindHalfTurn pass over entries whose rotation index is -1.
        for (int32_t j = 0; j < num_rotations && j < num_index_grid; j++)
            index_grid[j].relative_rotation_index = -1;
    }
}

// Writes the initial outline and the unturned holes, not the prepared shapes. Without an outline
// main_shape stays empty. color and use_it are fixed values rather than data of the part, and the
// result is always true.
bool TNestPart::WriteXmlRow(pugi::xml_node element, int32_t quantity) const
{
    pugi::xml_node shape = element.append_child("shape");
    pugi::xml_node main_shape = shape.append_child("main_shape");
    if (initial_polygon)
        initial_polygon->write_xml(main_shape.append_child("polygon"));
    else if (initial_circle)
        initial_circle->write_xml(main_shape.append_child("circle"));
    if (holes && num_holes > 0)
    {
        pugi::xml_node holes_node = shape.append_child("holes");
        for (int32_t h = 0; h < num_holes; h++)
            holes[h].shape.write_xml(holes_node.append_child("hole"));
    }
    append_int_child(element, "quantity", quantity);
    append_int_child(element, "allow_mirror", allow_mirror);
    append_real_child(element, "rotation_step", rotation_step);
    pugi::xml_node centre = element.append_child("rotation_center");
    append_real_child(centre, "x", rot_center_x);
    append_real_child(centre, "y", rot_center_y);
    append_int_child(element, "color", 16777215);
    append_int_child(element, "use_it", 1);
    return true;
}

// Leaves out the oriented shapes, the hole parents and the prepared circles.
void TNestPart::Dump(FILE* out) const
{
    static const char* const k_rule = "----------------------------------------------------";
    std::fprintf(out, "type=%d\n", type);
    if (initial_polygon)
    {
        std::fprintf(out, "INITIAL POLYGON=\n");
        initial_polygon->dump(out);
    }
    else if (initial_circle)
    {
        std::fprintf(out, "INITIAL CIRCLE=\n");
        initial_circle->dump(out);
    }
    std::fprintf(out, "num_holes=%d\n", num_holes);
    for (int32_t h = 0; holes && h < num_holes; h++)
    {
        std::fprintf(out, "HOLE #%d\n", h);
        holes[h].dump(out);
    }
    std::fprintf(out, "num_rotations=%d\n", num_rotations);
    std::fprintf(out, "num_positions_1x=%d\n", num_positions_1x);
    std::fprintf(out, "num_positions_2x=%d\n", num_positions_2x);
    // The smaller count bounds the loops, since num_rotations may exceed the slots allocated.
    const int32_t rotations = num_rotations < num_rotation_slots ? num_rotations : num_rotation_slots;
    for (int32_t r = 0; r < rotations; r++)
    {
        normalised_polygons[r].dump(out);
        for (int32_t h = 0; normalised_holes[r] && h < num_holes; h++)
            normalised_holes[r][h].dump(out);
        // Printed after the shapes, so this line closes the block of rotation r.
        std::fprintf(out, "%s\nnormalized rotation %d\n", k_rule, r);
    }
    for (int32_t r = 0; r < rotations; r++)
    {
        offset_polygons[r].dump(out);
        for (int32_t h = 0; offset_holes[r] && h < num_holes; h++)
            offset_holes[r][h].dump(out);
        std::fprintf(out, "%s\noffset rotation %d\n", k_rule, r);
    }
    std::fprintf(out, "allow_mirror=%d\n", allow_mirror);
    std::fprintf(out, "UserDefinedData=%lld\n", static_cast<long long>(UserDefinedData));
    std::fprintf(out, "absolute_rotation_index=\n");
    for (int32_t r = 0; r < rotations; r++)
        std::fprintf(out, "%lf\n", absolute_angles[r]);
    for (int32_t j = 0; index_grid && j < num_index_grid; j++)
        std::fprintf(out, "relative_rotation_index=%d grid_index=%d mirrored=%d\n",
                     index_grid[j].relative_rotation_index, index_grid[j].grid_index, index_grid[j].mirrored);
    for (int32_t j = 0; pair_table && j < num_positions_2x; j++)
        std::fprintf(out,
                     "grid_index=%d relative_rotation_index1=%d mirrored1=%d relative_rotation_index2=%d "
                     "mirrored2=%d\n",
                     pair_table[j].grid_index, pair_table[j].relative_rotation_index1,
                     pair_table[j].mirrored1, pair_table[j].relative_rotation_index2,
                     pair_table[j].mirrored2);
    std::fprintf(out,
                 "area=%lf\narea_without_holes=%lf\nrotation_step=%lf\nperimeter=%lf\nrot_center_x=%lf\nrot_"
                 "center_y=%lf\n",
                 area, area_without_holes, rotation_step, perimeter, rot_center_x, rot_center_y);
}
