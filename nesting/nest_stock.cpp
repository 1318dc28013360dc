/*
 * Holds one stock sheet in several stages and derives the later ones from the outline and holes
 * the caller set. ComputeAreas repairs the initial shapes and records a signed area; Normalise
 * then turns copies of them to the starting corner, fixes their direction and shifts outline and
 * holes by the same amount. ComputeAreas has to come first for polygons, because Normalise reads
 * the sign of that area to tell which way the outline runs. The length and width queries read the
 * normalised box, while comparison, rectangle test and XML output work on the initial shapes.
 */
#include "nesting/nest_stock.h"

#include "geometry/xml_text.h"
#include "nesting/nest_outline_areas.h"
#include "nesting/owned_copies.h"
#include "nesting/starting_corner.h"

#include <cmath>

namespace
{

// heading serves as the printf format and must take exactly one int, the hole's number. A null
// array prints nothing, even when n is above 0.
void DumpHoles(FILE* out, const t_item_shape* holes, int32_t n, const char* heading)
{
    for (int32_t h = 0; holes && h < n; h++)
    {
        std::fprintf(out, heading, h);
        holes[h].dump(out);
    }
}

} // namespace

TNestStock::TNestStock()
    : type(k_outline_unset), initial_polygon(nullptr), oriented_polygon(nullptr), normalised_polygon(nullptr),
      offset_polygon(nullptr), initial_circle(nullptr), oriented_circle(nullptr), normalised_circle(nullptr),
      offset_circle(nullptr), UserDefinedData(-1), holes(nullptr), oriented_holes(nullptr), num_holes(0),
      normalised_holes(nullptr), index_grid(-1), priority(0), index(-1), TrimMargin(0.0), area(0.0),
      area_without_holes(0.0)
{
}

TNestStock::TNestStock(const TNestStock& other) : TNestStock()
{
    CopyFrom(other);
}

TNestStock& TNestStock::operator=(const TNestStock& other)
{
    // Assigning a stock to itself must be skipped, since Clear would free the very shapes about to
    // be copied.
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

TNestStock::~TNestStock()
{
    Clear();
}

void TNestStock::Clear()
{
    delete initial_polygon;
    delete oriented_polygon;
    delete normalised_polygon;
    delete offset_polygon;
    delete initial_circle;
    delete oriented_circle;
    delete normalised_circle;
    delete offset_circle;
    delete[] holes;
    delete[] oriented_holes;
    delete[] normalised_holes;
    // Null pointers make a second Clear harmless, as when the destructor runs on a stock that was
    // already cleared.
    initial_polygon = nullptr;
    oriented_polygon = nullptr;
    normalised_polygon = nullptr;
    offset_polygon = nullptr;
    initial_circle = nullptr;
    oriented_circle = nullptr;
    normalised_circle = nullptr;
    offset_circle = nullptr;
    holes = nullptr;
    oriented_holes = nullptr;
    normalised_holes = nullptr;
    type = k_outline_unset;
    num_holes = 0;
    UserDefinedData = -1;
    index_grid = -1;
    priority = 0;
    index = -1;
    TrimMargin = 0.0;
    area = 0.0;
    area_without_holes = 0.0;
}

// Overwrites the pointers without freeing what they held, so it may only run on a new or freshly
// cleared stock.
void TNestStock::CopyFrom(const TNestStock& other)
{
    type = other.type;
    initial_polygon = CopyOwned(other.initial_polygon);
    oriented_polygon = CopyOwned(other.oriented_polygon);
    normalised_polygon = CopyOwned(other.normalised_polygon);
    offset_polygon = CopyOwned(other.offset_polygon);
    initial_circle = CopyOwned(other.initial_circle);
    oriented_circle = CopyOwned(other.oriented_circle);
    normalised_circle = CopyOwned(other.normalised_circle);
    offset_circle = CopyOwned(other.offset_circle);
    UserDefinedData = other.UserDefinedData;
    // One count serves all three hole arrays, so it must not change while any of them is
    // allocated.
    num_holes = other.num_holes;
    holes = CopyOwnedArray(other.holes, other.num_holes);
    oriented_holes = CopyOwnedArray(other.oriented_holes, other.num_holes);
    normalised_holes = CopyOwnedArray(other.normalised_holes, other.num_holes);
    index_grid = other.index_grid;
    priority = other.priority;
    index = other.index;
    TrimMargin = other.TrimMargin;
    area = other.area;
    area_without_holes = other.area_without_holes;
}

// Derives both later hole sets from the caller's holes. Normalise passes the shift that brings the
// outline's box to the origin.
void TNestStock::NormaliseHoles(const TNestingParameters& parameters, double tx, double ty)
{
    if (!holes || num_holes < 1)
        return;
    // Arrays from an earlier call are reused, which relies on num_holes being the same as when
    // they were allocated.
    if (!oriented_holes)
        oriented_holes = new t_item_shape[num_holes];
    if (!normalised_holes)
        normalised_holes = new t_item_shape[num_holes];
    for (int32_t h = 0; h < num_holes; h++)
    {
        // Updates the caller's hole itself, before the copies are made, so that both derived sets
        // start from the same radii. A hole without a polygon has no edges to update.
        if (holes[h].shape.polygon)
            holes[h].shape.polygon->update_arc_radii(ArcAngleTolerance(parameters.precision));
        oriented_holes[h] = holes[h];
        TurnToStartingCorner(oriented_holes[h], parameters.starting_corner, parameters.starting_direction);
        normalised_holes[h] = oriented_holes[h];
        const t_polygon* oriented = oriented_holes[h].shape.polygon;
        // A negative stored area stands for a clockwise hole. Only the normalised copy is
        // reversed; the oriented one keeps its direction.
        if (oriented && oriented->area < 0.0)
            normalised_holes[h].shape.polygon->make_counter_clockwise(parameters.precision);
        // Uses the outline's shift, not one from the hole's own box, so the hole keeps its place
        // in the sheet. With an outline box starting at (10, 5) the shift is (-10, -5), and a hole
        // point at (30, 25) ends at (20, 20).
        normalised_holes[h].shape.translate(tx, ty);
    }
}

void TNestStock::Normalise(const TNestingParameters& parameters)
{
    const int32_t corner = parameters.starting_corner;
    const int32_t direction = parameters.starting_direction;
    if (type == k_outline_polygon && initial_polygon)
    {
        initial_polygon->update_bounding_box();
        // The normalised outline is built anew on each call, while the oriented one is kept and
        // overwritten, so Normalise can be repeated after a parameter change.
        delete normalised_polygon;
        normalised_polygon = new TNestPolygon();
        if (!oriented_polygon)
            oriented_polygon = new t_polygon();
        *oriented_polygon = *initial_polygon;
        TurnToStartingCorner(*oriented_polygon, corner, direction);
        oriented_polygon->update_bounding_box();
        normalised_polygon->assign(*oriented_polygon);
        // The sign comes from ComputeAreas. Before that has run the value is 0, and a clockwise
        // outline would not be noticed here.
        if (area_without_holes < 0.0)
            normalised_polygon->make_counter_clockwise(parameters.precision);
        // Taken as a copy, since the holes need the same shift after the outline has moved.
        const t_point t = normalised_polygon->box.min;
        normalised_polygon->translate(-t.x, -t.y);
        NormaliseHoles(parameters, -t.x, -t.y);
        // Pins the corner to exactly zero, whatever rounding left there, because the length and
        // width queries return the box maximum alone as the size.
        normalised_polygon->box.min.set(0.0, 0.0);
    }
    else if (type == k_outline_circle && initial_circle)
    {
        initial_circle->update_bounding_box();
        delete normalised_circle;
        normalised_circle = new TNestCircle();
        if (!oriented_circle)
            oriented_circle = new t_circle();
        *oriented_circle = *initial_circle;
        TurnToStartingCorner(*oriented_circle, corner, direction);
        oriented_circle->update_bounding_box();
        normalised_circle->assign(*oriented_circle);
        // A trim wider than the radius leaves a sheet that holds nothing.
        OffsetRadiusInward(normalised_circle->radius, TrimMargin);
        // The box must be refreshed after the radius shrinks, as the shift below is read from it.
        normalised_circle->update_bounding_box();
        // The shift includes the trim. A circle with centre (50, 50) and radius 50 after turning,
        // trimmed by 5, has radius 45 and a box from (5, 5) to (95, 95); the shift of -5 puts the
        // centre at (45, 45) and the box maximum at (90, 90).
        const t_point t = normalised_circle->box.min;
        normalised_circle->centre.set(normalised_circle->centre.x - t.x, normalised_circle->centre.y - t.y);
        normalised_circle->box.max.set(normalised_circle->box.max.x - t.x,
                                       normalised_circle->box.max.y - t.y);
        NormaliseHoles(parameters, -t.x, -t.y);
        normalised_circle->box.min.set(0.0, 0.0);
    }
}

void TNestStock::ComputeAreas(double tol)
{
    if (type == k_outline_circle && initial_circle)
    {
        initial_circle->update_area();
        initial_circle->update_bounding_box();
        area_without_holes = initial_circle->area;
    }
    else if (initial_polygon)
    {
        // Arcs are repaired before the box and area are computed, since both depend on the edges.
        RepairArcEdges(*initial_polygon, tol);
        initial_polygon->update_bounding_box();
        initial_polygon->update_area();
        area_without_holes = initial_polygon->area;
    }
    // The signed value is kept for Normalise and only its size is used here. A clockwise 100 by 50
    // sheet with one hole of area 200 gives area_without_holes -5000 and area 4800.
    area = std::fabs(area_without_holes);
    for (int32_t h = 0; holes && h < num_holes; h++)
        area -= RepairedHoleArea(holes[h], tol);
}

bool TNestStock::Equals(const TNestStock& other, double tol) const
{
    if (type != other.type)
        return false;
    if (type == k_outline_circle &&
        (!initial_circle || !other.initial_circle || !initial_circle->equals(*other.initial_circle, tol)))
        return false;
    // Every kind but circle is compared by its polygon, so a stock without an outline equals
    // nothing, not even itself.
    if (type != k_outline_circle &&
        (!initial_polygon || !other.initial_polygon || !initial_polygon->equals(*other.initial_polygon, tol)))
        return false;
    if (num_holes != other.num_holes)
        return false;
    // Holes are compared position by position; the same holes in another order count as different.
    for (int32_t h = 0; h < num_holes; h++)
    {
        if (!holes || !other.holes || !holes[h].equals(other.holes[h], tol))
            return false;
    }
    return true;
}

bool TNestStock::IsRectangle(double tol) const
{
    // Holes are not looked at, so a rectangle with defects passes too.
    return type == k_outline_polygon && initial_polygon && initial_polygon->is_axis_aligned_rectangle(tol);
}

t_bounding_box TNestStock::InitialBoundingBox() const
{
    // Returns the box as last stored; ComputeAreas and Normalise refresh it.
    if (initial_polygon)
        return initial_polygon->box;
    if (initial_circle)
        return initial_circle->box;
    return t_bounding_box();
}

double TNestStock::NormalisedLength() const
{
    // The maximum alone is the length because Normalise puts the box's minimum at 0. For a circle
    // the trim is already taken off.
    if (normalised_circle)
        return normalised_circle->box.max.x;
    if (normalised_polygon)
        return normalised_polygon->box.max.x;
    return 0.0;
}

double TNestStock::NormalisedWidth() const
{
    if (normalised_circle)
        return normalised_circle->box.max.y;
    if (normalised_polygon)
        return normalised_polygon->box.max.y;
    return 0.0;
}

bool TNestStock::WriteXmlRow(pugi::xml_node row) const
{
    pugi::xml_node shape = row.append_child("shape");
    pugi::xml_node main_shape = shape.append_child("main_shape");
    // Only the initial shapes are written, as the oriented and normalised ones can be derived from
    // them again.
    if (initial_polygon)
        initial_polygon->write_xml(main_shape.append_child("polygon"));
    if (initial_circle)
        initial_circle->write_xml(main_shape.append_child("circle"));
    if (holes && num_holes > 0)
    {
        pugi::xml_node holes_node = shape.append_child("holes");
        for (int32_t h = 0; h < num_holes; h++)
            holes[h].shape.write_xml(holes_node.append_child("hole"));
    }
    // A record stands for a single sheet, hence quantity 1. It holds no price, so 0 is written.
    append_int_child(row, "quantity", 1);
    append_real_child(row, "price", 0.0);
    append_int_child(row, "priority", priority);
    append_int_child(row, "use_it", 1);
    return true;
}

void TNestStock::Dump(FILE* out) const
{
    std::fprintf(out, "type=%d\n", type);
    if (type == k_outline_circle)
    {
        std::fprintf(out, "INITIAL CIRCLE=\n");
        if (initial_circle)
            initial_circle->dump(out);
        std::fprintf(out, "NORMALIZED CIRCLE=\n");
        if (normalised_circle)
            normalised_circle->dump(out);
        std::fprintf(out, "OFFSETTED CIRCLE=\n");
        if (offset_circle)
            offset_circle->dump(out);
    }
    else
    {
        std::fprintf(out, "INITIAL POLYGON=\n");
        if (initial_polygon)
            initial_polygon->dump(out);
        std::fprintf(out, "NORMALIZED POLYGON=\n");
        if (normalised_polygon)
            normalised_polygon->Dump(out);
        std::fprintf(out, "OFFSETTED POLYGON=\n");
        if (offset_polygon)
            offset_polygon->Dump(out);
    }
    std::fprintf(out, "num_holes=%d\n", num_holes);
    // This first block shows the oriented holes, though its heading does not say so; the caller's
    // holes and the normalised ones follow below.
    DumpHoles(out, oriented_holes, num_holes, "HOLE #%d\n");
    // The cast matches the format on platforms where int64_t is not long long.
    std::fprintf(out, "UserDefinedData=%lld\n", static_cast<long long>(UserDefinedData));
    std::fprintf(out, "initial holes=\n");
    std::fprintf(out, "num_holes=%d\n", num_holes);
    DumpHoles(out, holes, num_holes, "HOLE=#%d\n");
    std::fprintf(out, "parent normalized holes=\n");
    DumpHoles(out, normalised_holes, num_holes, "HOLE=#%d\n");
    std::fprintf(out, "index_grid=%d\n", index_grid);
    std::fprintf(out, "priority=%d\n", priority);
    std::fprintf(out, "TrimMargin=%lf\n", TrimMargin);
    std::fprintf(out, "area=%lf\n", area);
    std::fprintf(out, "area_without_holes=%lf\n", area_without_holes);
}
