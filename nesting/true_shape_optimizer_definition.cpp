// Part and stock definition of the nesting component.
#include "nesting/true_shape_optimizer.h"

#include "geometry/tolerance.h"
#include "nesting/input_limits.h"

#include <cmath>

namespace
{

t_polygon* HolePolygon(t_item_shape* holes, int32_t num_holes, int32_t hole)
{
    if (!holes || hole < 0 || hole >= num_holes)
        return nullptr;
    return holes[hole].shape.polygon;
}

// Vertex setter of an outline set by the caller: position and user value, and
// the edge that starts at the vertex made straight. A position that is no
// coordinate the engine takes (AllCoordinates) is refused.
void SetOutlineVertex(t_polygon* polygon, int32_t vertex, uint64_t user_value, double x, double y)
{
    if (!polygon || vertex < 0 || vertex >= polygon->count || !AllCoordinates(x, y))
        return;
    polygon->vertices[vertex] = t_vertex(x, y, user_value);
    polygon->arcs[vertex].is_arc = 0;
}

// Makes the edge that starts at the vertex an arc; radius and angles are
// completed by the run's preparation.
void SetOutlineArc(t_polygon* polygon, int32_t vertex, uint8_t direction, uint64_t user_value,
                   double centre_x, double centre_y)
{
    if (!polygon || vertex < 0 || vertex >= polygon->count || !AllCoordinates(centre_x, centre_y))
        return;
    t_arc& arc = polygon->arcs[vertex];
    arc.is_arc = 1;
    arc.centre = t_point(centre_x, centre_y);
    arc.direction = direction;
    arc.user_data = user_value;
}

// Replaces the outline of a hole: kind nonzero a circle, 0 a polygon of
// vertex_count zeroed vertices.
void SetHoleShape(t_item_shape& hole, int32_t kind, int32_t vertex_count, uint64_t user_value,
                  double centre_x, double centre_y, double radius)
{
    hole.shape.clear();
    if (kind != k_outline_polygon)
    {
        t_circle* circle = new t_circle();
        circle->centre = t_point(centre_x, centre_y);
        circle->radius = radius;
        hole.shape.circle = circle;
    }
    else
    {
        hole.shape.polygon = new t_polygon(vertex_count);
    }
    hole.UserDefinedData = static_cast<int64_t>(user_value);
}

// Whether a rotation step gives one orientation at 0 instead of 360 / step:
// a step not above 0 within tol, or a non-finite step.
bool StepGivesOneRotation(double step, double tol)
{
    return !std::isfinite(step) || compare_with_tolerance(step, 0.0, tol) <= 0;
}

// The requested angles of a rotation step: one angle 0 for a refused step,
// else trunc(360 / step) angles i * step (plus the one beyond). A step so
// fine that its orientations would pass the engine's bound is taken at the
// finest step the bound allows, so the part still turns.
void SetStepRotations(TNestPart& part, double step, double tol)
{
    if (StepGivesOneRotation(step, tol))
    {
        part.AllocateRequestedAngles(1);
        part.num_rotations = 1;
        return;
    }
    if (360.0 / step >= k_max_part_rotations + 1.0)
        step = 360.0 / k_max_part_rotations;
    const int32_t count = static_cast<int32_t>(360.0 / step);
    part.AllocateRequestedAngles(count + 1);
    for (int32_t i = 0; i <= count; i++)
        part.requested_angles[i] = i * step;
    part.num_rotations = count;
}

// A count below 1 gives one rotation; a list longer than the engine's bound
// keeps its first angles up to the bound (the caller's later angles fall
// outside the table and are not stored).
void SetListedRotations(TNestPart& part, int32_t count)
{
    part.num_rotations = count < 1 ? 1 : count > k_max_part_rotations ? k_max_part_rotations : count;
    part.AllocateRequestedAngles(part.num_rotations);
}

t_circle* NewCallerCircle(double centre_x, double centre_y, double radius)
{
    t_circle* circle = new t_circle();
    circle->centre = t_point(centre_x, centre_y);
    circle->radius = radius;
    return circle;
}

// Steps common to SetPart and SetPart2 once the rotations are set: outline
// records and hole arrays by kind.
void CreatePartOutline(TNestPart& record, int32_t kind, int32_t vertex_count, int32_t hole_count,
                       double centre_x, double centre_y, double radius)
{
    if (kind != k_outline_polygon && kind != k_outline_circle)
        return;
    if (hole_count >= 1)
    {
        record.holes = new t_item_shape[hole_count];
        record.oriented_holes = new t_item_shape[hole_count];
    }
    if (kind == k_outline_polygon)
    {
        record.initial_polygon = new t_polygon(vertex_count);
        record.oriented_polygon = new t_polygon(vertex_count);
        for (int32_t i = 0; i < vertex_count; i++)
            record.initial_polygon->arcs[i].is_arc = 0;
    }
    else
    {
        record.initial_circle = NewCallerCircle(centre_x, centre_y, radius);
        record.oriented_circle = new t_circle();
    }
}

void SetCommonPartFields(TNestPart& record, int32_t part, int32_t kind, int32_t hole_count,
                         uint8_t allow_mirror, uint64_t user_value, double step, double rotation_centre_x,
                         double rotation_centre_y)
{
    record.rotation_step = std::isfinite(step) ? step : 0.0;
    record.allow_mirror = allow_mirror;
    record.UserDefinedData = static_cast<int64_t>(user_value);
    record.index = part;
    record.type = static_cast<uint8_t>(kind);
    record.num_holes = hole_count;
    record.rot_center_x = rotation_centre_x;
    record.rot_center_y = rotation_centre_y;
}

} // namespace

TNestPart* TTrueShapeOptimizer::PartAt(int32_t part) const
{
    if (part < 0 || part >= engine.parts.count || !engine.parts.parts)
        return nullptr;
    return &engine.parts.parts[part];
}

TNestStock* TTrueShapeOptimizer::StockAt(int32_t stock) const
{
    if (stock < 0 || stock >= engine.stocks.count || !engine.stocks.stocks)
        return nullptr;
    return &engine.stocks.stocks[stock];
}

// A count beyond the engine's bound is refused like one below 1: no table.
void TTrueShapeOptimizer::set_NumberOfParts(int32_t n)
{
    if (!IsIdle())
        return;
    engine.parts.Allocate(n <= k_max_nest_records ? n : 0);
    for (int32_t i = 0; i < engine.parts.count; i++)
        engine.parts.parts[i].type = k_outline_polygon;
}

void TTrueShapeOptimizer::get_NumberOfParts(int32_t& n) const
{
    n = engine.parts.count;
}

namespace
{

// The counts, kind and numbers of a part or stock definition: a negative or
// oversized count sizes no array, a kind other than polygon (0) or circle (1)
// has no outline a run could use, and a non-finite number or a coordinate past
// the engine's bound would reach the raster's integer units. Such a definition
// is refused whole.
bool AcceptableDefinition(int32_t kind, int32_t vertex_count, int32_t hole_count, bool finite)
{
    return (kind == k_outline_polygon || kind == k_outline_circle) && vertex_count >= 0 &&
           vertex_count <= k_max_outline_vertices && hole_count >= 0 && hole_count <= k_max_outline_holes &&
           finite;
}

// A hole: a circle (kind nonzero) whose centre and radius are coordinates the
// engine takes, or a polygon whose vertex count is in range.
bool AcceptableHole(int32_t kind, int32_t vertex_count, double centre_x, double centre_y, double radius)
{
    if (kind != k_outline_polygon)
        return AllCoordinates(centre_x, centre_y, radius);
    return vertex_count >= 0 && vertex_count <= k_max_outline_vertices;
}

} // namespace

// A negative hole count is refused like a negative vertex count: the arrays
// are sized by it.
void TTrueShapeOptimizer::SetPart(int32_t part, int32_t kind, int32_t vertex_count, int32_t hole_count,
                                  uint8_t allow_mirror, int32_t /* reserved */, uint64_t user_value,
                                  double centre_x, double centre_y, double radius, double rotation_step,
                                  double rotation_centre_x, double rotation_centre_y)
{
    TNestPart* record = PartAt(part);
    if (!IsIdle() || !record ||
        !AcceptableDefinition(
            kind, vertex_count, hole_count,
            AllCoordinates(centre_x, centre_y, radius, rotation_centre_x, rotation_centre_y)))
        return;
    record->Clear();
    if (kind == k_outline_polygon || (kind == k_outline_circle && hole_count >= 1))
        SetStepRotations(*record, rotation_step, engine.parameters.precision);
    else if (kind == k_outline_circle)
        SetListedRotations(*record, 1);
    CreatePartOutline(*record, kind, vertex_count, hole_count, centre_x, centre_y, radius);
    SetCommonPartFields(*record, part, kind, hole_count, allow_mirror, user_value, rotation_step,
                        rotation_centre_x, rotation_centre_y);
}

void TTrueShapeOptimizer::SetPart2(int32_t part, int32_t kind, int32_t vertex_count, int32_t hole_count,
                                   int32_t rotation_count, uint8_t allow_mirror, int32_t /* reserved */,
                                   uint64_t user_value, double centre_x, double centre_y, double radius,
                                   double rotation_centre_x, double rotation_centre_y)
{
    TNestPart* record = PartAt(part);
    if (!IsIdle() || !record ||
        !AcceptableDefinition(
            kind, vertex_count, hole_count,
            AllCoordinates(centre_x, centre_y, radius, rotation_centre_x, rotation_centre_y)))
        return;
    record->Clear();
    if (kind == k_outline_polygon || (kind == k_outline_circle && hole_count >= 1))
        SetListedRotations(*record, rotation_count);
    else if (kind == k_outline_circle)
        SetListedRotations(*record, 1);
    CreatePartOutline(*record, kind, vertex_count, hole_count, centre_x, centre_y, radius);
    SetCommonPartFields(*record, part, kind, hole_count, allow_mirror, user_value, 0.0, rotation_centre_x,
                        rotation_centre_y);
}

void TTrueShapeOptimizer::SetPartRotation(int32_t part, int32_t index, double angle)
{
    TNestPart* record = PartAt(part);
    if (!record || !record->requested_angles || index < 0 || index >= record->num_rotations ||
        index >= record->num_requested_angles || !std::isfinite(angle))
        return;
    record->requested_angles[index] = angle;
}

void TTrueShapeOptimizer::GetPartRotation(int32_t part, int32_t index, double& angle) const
{
    const TNestPart* record = PartAt(part);
    if (!record || !record->requested_angles || index < 0 || index >= record->num_rotations ||
        index >= record->num_requested_angles)
    {
        angle = 0.0;
        return;
    }
    angle = record->requested_angles[index];
}

void TTrueShapeOptimizer::SetPartVertex(int32_t part, int32_t vertex, uint64_t user_value, double x, double y)
{
    TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        SetOutlineVertex(record->initial_polygon, vertex, user_value, x, y);
}

void TTrueShapeOptimizer::SetPartArc(int32_t part, int32_t vertex, uint8_t direction, uint64_t user_value,
                                     double centre_x, double centre_y)
{
    TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        SetOutlineArc(record->initial_polygon, vertex, direction, user_value, centre_x, centre_y);
}

void TTrueShapeOptimizer::SetPartHole(int32_t part, int32_t hole, int32_t kind, int32_t vertex_count,
                                      uint8_t allow_fill, uint64_t user_value, double centre_x,
                                      double centre_y, double radius)
{
    TNestPart* record = PartAt(part);
    if (!IsIdle() || !record || !record->holes || hole < 0 || hole >= record->num_holes ||
        !AcceptableHole(kind, vertex_count, centre_x, centre_y, radius))
        return;
    t_item_shape& item = record->holes[hole];
    SetHoleShape(item, kind, vertex_count, user_value, centre_x, centre_y, radius);
    item.AllowFillHole = allow_fill;
    item._AllowFillHole = allow_fill;
}

void TTrueShapeOptimizer::SetPartHoleVertex(int32_t part, int32_t hole, int32_t vertex, uint64_t user_value,
                                            double x, double y)
{
    TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        SetOutlineVertex(HolePolygon(record->holes, record->num_holes, hole), vertex, user_value, x, y);
}

void TTrueShapeOptimizer::SetPartHoleArc(int32_t part, int32_t hole, int32_t vertex, uint8_t direction,
                                         uint64_t user_value, double centre_x, double centre_y)
{
    TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        SetOutlineArc(HolePolygon(record->holes, record->num_holes, hole), vertex, direction, user_value,
                      centre_x, centre_y);
}

void TTrueShapeOptimizer::set_NumberOfStocks(int32_t n)
{
    if (!IsIdle())
        return;
    engine.stocks.Allocate(n <= k_max_nest_records ? n : 0);
    for (int32_t i = 0; i < engine.stocks.count; i++)
        engine.stocks.stocks[i].type = k_outline_polygon;
}

void TTrueShapeOptimizer::get_NumberOfStocks(int32_t& n) const
{
    n = engine.stocks.count;
}

void TTrueShapeOptimizer::SetStock(int32_t stock, int32_t kind, int32_t vertex_count, int32_t hole_count,
                                   int32_t priority, uint64_t user_value, double centre_x, double centre_y,
                                   double radius, double trim_margin)
{
    TNestStock* record = StockAt(stock);
    if (!IsIdle() || !record ||
        !AcceptableDefinition(kind, vertex_count, hole_count,
                              AllCoordinates(centre_x, centre_y, radius) && AllFinite(trim_margin)))
        return;
    record->Clear();
    if (kind == k_outline_polygon)
    {
        record->initial_polygon = new t_polygon(vertex_count);
        record->oriented_polygon = new t_polygon(vertex_count);
    }
    else if (kind == k_outline_circle)
    {
        record->initial_circle = NewCallerCircle(centre_x, centre_y, radius);
        record->oriented_circle = new t_circle();
    }
    if (hole_count >= 1)
    {
        record->holes = new t_item_shape[hole_count];
        record->oriented_holes = new t_item_shape[hole_count];
        record->normalised_holes = new t_item_shape[hole_count];
    }
    record->type = static_cast<uint8_t>(kind);
    record->UserDefinedData = static_cast<int64_t>(user_value);
    record->priority = priority;
    record->index = stock;
    record->num_holes = hole_count;
    record->TrimMargin = trim_margin;
}

void TTrueShapeOptimizer::SetStockVertex(int32_t stock, int32_t vertex, uint64_t user_value, double x,
                                         double y)
{
    TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        SetOutlineVertex(record->initial_polygon, vertex, user_value, x, y);
}

void TTrueShapeOptimizer::SetStockArc(int32_t stock, int32_t vertex, uint8_t direction, uint64_t user_value,
                                      double centre_x, double centre_y)
{
    TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        SetOutlineArc(record->initial_polygon, vertex, direction, user_value, centre_x, centre_y);
}

void TTrueShapeOptimizer::SetStockHole(int32_t stock, int32_t hole, int32_t kind, int32_t vertex_count,
                                       uint64_t user_value, double centre_x, double centre_y, double radius,
                                       double trim)
{
    TNestStock* record = StockAt(stock);
    if (!IsIdle() || !record || !record->holes || hole < 0 || hole >= record->num_holes ||
        !AcceptableHole(kind, vertex_count, centre_x, centre_y, radius) || !std::isfinite(trim))
        return;
    t_item_shape& item = record->holes[hole];
    SetHoleShape(item, kind, vertex_count, user_value, centre_x, centre_y, radius);
    item.AllowFillHole = 0;
    item.trim = trim;
}

void TTrueShapeOptimizer::SetStockHoleVertex(int32_t stock, int32_t hole, int32_t vertex, uint64_t user_value,
                                             double x, double y)
{
    TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        SetOutlineVertex(HolePolygon(record->holes, record->num_holes, hole), vertex, user_value, x, y);
}

void TTrueShapeOptimizer::SetStockHoleArc(int32_t stock, int32_t hole, int32_t vertex, uint8_t direction,
                                          uint64_t user_value, double centre_x, double centre_y)
{
    TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        SetOutlineArc(HolePolygon(record->holes, record->num_holes, hole), vertex, direction, user_value,
                      centre_x, centre_y);
}
