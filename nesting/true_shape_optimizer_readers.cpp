// Readers of the part and stock definition of the nesting component.
#include "nesting/true_shape_optimizer.h"

namespace
{

// Bounds check behind all hole getters: with num_holes 3, the indices 0 to 2 are accepted. The
// null test is needed because SetPart and SetStock allocate no array for a hole count of 0.
const t_item_shape* HoleAt(const t_item_shape* holes, int32_t num_holes, int32_t hole)
{
    if (!holes || hole < 0 || hole >= num_holes)
        return nullptr;
    return &holes[hole];
}

// Null means either that there is no such hole or that the hole has no polygon, as with a circle.
// The vertex and arc readers below accept null and return false, so the getters pass the result on
// without a test.
const t_polygon* HolePolygon(const t_item_shape* holes, int32_t num_holes, int32_t hole)
{
    const t_item_shape* item = HoleAt(holes, num_holes, hole);
    return item ? item->shape.polygon : nullptr;
}

// On a false result the outputs are untouched. The getters ignore the result, so a caller
// recognises a refused index only by its own preset values still being there.
bool ReadOutlineVertex(const t_polygon* polygon, int32_t vertex, double& x, double& y, uint64_t& user_value)
{
    if (!polygon || vertex < 0 || vertex >= polygon->count)
        return false;
    x = polygon->vertices[vertex].x;
    y = polygon->vertices[vertex].y;
    user_value = polygon->vertices[vertex].user_data;
    return true;
}

// True means that the vertex exists, not that its edge is curved, so is_arc has to be looked at
// first. SetOutlineVertex clears only is_arc, so a straight edge can still report the centre,
// direction and user value of an arc set earlier at that vertex.
bool ReadOutlineArc(const t_polygon* polygon, int32_t vertex, uint8_t& is_arc, double& centre_x,
                    double& centre_y, uint8_t& direction, uint64_t& user_value)
{
    if (!polygon || vertex < 0 || vertex >= polygon->count)
        return false;
    const t_arc& arc = polygon->arcs[vertex];
    is_arc = arc.is_arc;
    centre_x = arc.centre.x;
    centre_y = arc.centre.y;
    direction = arc.direction;
    user_value = arc.user_data;
    return true;
}

// Kind, vertex count or circle of a hole: a hole without polygon is a circle.
void ReadHoleShape(const t_item_shape& hole, int32_t& kind, int32_t& vertex_count, double& centre_x,
                   double& centre_y, double& radius)
{
    // For a polygon the centre and radius are left as the caller passed them, and for a circle the
    // vertex count is. ReadOutline differs here, as it zeroes the values that do not apply.
    if (hole.shape.polygon)
    {
        kind = k_outline_polygon;
        vertex_count = hole.shape.polygon->count;
        return;
    }
    kind = k_outline_circle;
    // A hole with neither outline still reports the circle kind, but its centre and radius outputs
    // stay unchanged.
    if (hole.shape.circle)
    {
        centre_x = hole.shape.circle->centre.x;
        centre_y = hole.shape.circle->centre.y;
        radius = hole.shape.circle->radius;
    }
}

// Outline summary: vertex count (0 for a circle) and circle (0 for a polygon).
bool ReadOutline(const t_polygon* polygon, const t_circle* circle, int32_t& vertex_count, double& centre_x,
                 double& centre_y, double& radius)
{
    // The polygon is tested first and wins if both pointers are set. With neither set, the
    // function returns false and writes nothing, which the part and stock getters rely on to leave
    // every output alone.
    if (polygon)
    {
        vertex_count = polygon->count;
        centre_x = 0.0;
        centre_y = 0.0;
        radius = 0.0;
        return true;
    }
    if (circle)
    {
        vertex_count = 0;
        centre_x = circle->centre.x;
        centre_y = circle->centre.y;
        radius = circle->radius;
        return true;
    }
    return false;
}

// Copies the box stored with the outline and computes nothing. SetOutlineVertex does not update
// that box, so moving a vertex does not by itself change what is returned here.
bool ReadBox(const t_polygon* polygon, const t_circle* circle, double& min_x, double& min_y, double& max_x,
             double& max_y)
{
    const t_bounding_box* box = polygon ? &polygon->box : (circle ? &circle->box : nullptr);
    if (!box)
        return false;
    min_x = box->min.x;
    min_y = box->min.y;
    max_x = box->max.x;
    max_y = box->max.y;
    return true;
}

} // namespace

// Reads back what SetPart or SetPart2 stored. An index out of range or a record without an outline
// leaves all outputs unchanged.
void TTrueShapeOptimizer::GetPart(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x,
                                  double& centre_y, double& radius, int32_t& hole_count,
                                  double& rotation_step, double& rotation_centre_x, double& rotation_centre_y,
                                  uint8_t& allow_mirror, int32_t& reserved, uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (!record || !ReadOutline(record->initial_polygon, record->initial_circle, vertex_count, centre_x,
                                centre_y, radius))
        return;
    kind = record->type;
    hole_count = record->num_holes;
    // This is the step as given to SetPart, with 0 for a non-finite one. SetStepRotations may work
    // with a coarser step, but it changes only its own copy. Parts defined by SetPart2 report 0.
    rotation_step = record->rotation_step;
    rotation_centre_x = record->rot_center_x;
    rotation_centre_y = record->rot_center_y;
    allow_mirror = record->allow_mirror;
    reserved = 0;
    // The setter stored the unsigned value as signed; casting back restores it, so the largest
    // uint64_t, held as -1, comes back as the largest uint64_t.
    user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPart2(int32_t part, int32_t& kind, int32_t& vertex_count, double& centre_x,
                                   double& centre_y, double& radius, int32_t& hole_count,
                                   int32_t& rotation_count, double& rotation_centre_x,
                                   double& rotation_centre_y, uint8_t& allow_mirror, int32_t& reserved,
                                   uint64_t& user_value) const
{
    // Receives the rotation step that GetPart delivers and is then dropped, since this form
    // reports a count instead.
    double step = 0.0;
    const TNestPart* record = PartAt(part);
    // GetPart returns nothing, so its refusal conditions are tested here first. Otherwise
    // rotation_count could be written while the other outputs were not.
    if (!record || (!record->initial_polygon && !record->initial_circle))
        return;
    GetPart(part, kind, vertex_count, centre_x, centre_y, radius, hole_count, step, rotation_centre_x,
            rotation_centre_y, allow_mirror, reserved, user_value);
    // For a part defined by step this is the truncated quotient: a step of 90 gives 4, although
    // the angle table has 5 entries.
    rotation_count = record->num_rotations;
}

// Returns the vertex of the initial outline as the caller set it, not of the oriented copy. There
// is no idle condition here, unlike in GetPartArc.
void TTrueShapeOptimizer::GetPartVertex(int32_t part, int32_t vertex, double& x, double& y,
                                        uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (record)
        ReadOutlineVertex(record->initial_polygon, vertex, x, y, user_value);
}

// Answers only while the optimizer is idle; otherwise the outputs keep the caller's values. The
// arc belongs to the edge that starts at the given vertex.
void TTrueShapeOptimizer::GetPartArc(int32_t part, int32_t vertex, uint8_t& is_arc, double& centre_x,
                                     double& centre_y, uint8_t& direction, uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        ReadOutlineArc(record->initial_polygon, vertex, is_arc, centre_x, centre_y, direction, user_value);
}

// Which of the shape outputs are written depends on the hole's kind, so kind has to be read before
// the vertex count or the circle values.
void TTrueShapeOptimizer::GetPartHole(int32_t part, int32_t hole, int32_t& kind, int32_t& vertex_count,
                                      double& centre_x, double& centre_y, double& radius, uint8_t& allow_fill,
                                      uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    const t_item_shape* item = record ? HoleAt(record->holes, record->num_holes, hole) : nullptr;
    if (!IsIdle() || !item)
        return;
    ReadHoleShape(*item, kind, vertex_count, centre_x, centre_y, radius);
    // SetPartHole stores the caller's flag in both AllowFillHole and _AllowFillHole; this getter
    // reports the first.
    allow_fill = item->AllowFillHole;
    user_value = static_cast<uint64_t>(item->UserDefinedData);
}

// A circular hole has no vertices, so the outputs stay unchanged for it just as for an index out
// of range.
void TTrueShapeOptimizer::GetPartHoleVertex(int32_t part, int32_t hole, int32_t vertex, double& x, double& y,
                                            uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        ReadOutlineVertex(HolePolygon(record->holes, record->num_holes, hole), vertex, x, y, user_value);
}

void TTrueShapeOptimizer::GetPartHoleArc(int32_t part, int32_t hole, int32_t vertex, uint8_t& is_arc,
                                         double& centre_x, double& centre_y, uint8_t& direction,
                                         uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (IsIdle() && record)
        ReadOutlineArc(HolePolygon(record->holes, record->num_holes, hole), vertex, is_arc, centre_x,
                       centre_y, direction, user_value);
}

// The stock counterpart of GetPart, with the same all-or-nothing outputs: ReadOutline runs first,
// and the remaining fields are written only when it succeeds.
void TTrueShapeOptimizer::GetStock(int32_t stock, int32_t& kind, int32_t& vertex_count, double& centre_x,
                                   double& centre_y, double& radius, int32_t& hole_count, double& trim_margin,
                                   int32_t& priority, uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    if (!record || !ReadOutline(record->initial_polygon, record->initial_circle, vertex_count, centre_x,
                                centre_y, radius))
        return;
    kind = record->type;
    hole_count = record->num_holes;
    trim_margin = record->TrimMargin;
    priority = record->priority;
    user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetStockVertex(int32_t stock, int32_t vertex, double& x, double& y,
                                         uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    if (record)
        ReadOutlineVertex(record->initial_polygon, vertex, x, y, user_value);
}

// Idle-only like GetPartArc, and is_arc decides in the same way whether the other outputs describe
// a current arc.
void TTrueShapeOptimizer::GetStockArc(int32_t stock, int32_t vertex, uint8_t& is_arc, double& centre_x,
                                      double& centre_y, uint8_t& direction, uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        ReadOutlineArc(record->initial_polygon, vertex, is_arc, centre_x, centre_y, direction, user_value);
}

// There is no fill flag among the outputs because SetStockHole always stores 0 for it; the hole's
// own trim is returned in its place.
void TTrueShapeOptimizer::GetStockHole(int32_t stock, int32_t hole, int32_t& kind, int32_t& vertex_count,
                                       double& centre_x, double& centre_y, double& radius, double& trim,
                                       uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    const t_item_shape* item = record ? HoleAt(record->holes, record->num_holes, hole) : nullptr;
    if (!IsIdle() || !item)
        return;
    ReadHoleShape(*item, kind, vertex_count, centre_x, centre_y, radius);
    trim = item->trim;
    user_value = static_cast<uint64_t>(item->UserDefinedData);
}

void TTrueShapeOptimizer::GetStockHoleVertex(int32_t stock, int32_t hole, int32_t vertex, double& x,
                                             double& y, uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        ReadOutlineVertex(HolePolygon(record->holes, record->num_holes, hole), vertex, x, y, user_value);
}

// Silent for a circular hole, since HolePolygon then yields null and ReadOutlineArc writes
// nothing.
void TTrueShapeOptimizer::GetStockHoleArc(int32_t stock, int32_t hole, int32_t vertex, uint8_t& is_arc,
                                          double& centre_x, double& centre_y, uint8_t& direction,
                                          uint64_t& user_value) const
{
    const TNestStock* record = StockAt(stock);
    if (IsIdle() && record)
        ReadOutlineArc(HolePolygon(record->holes, record->num_holes, hole), vertex, is_arc, centre_x,
                       centre_y, direction, user_value);
}

// Unlike the getters above, this one always writes its output: an unknown part gives 0. The stored
// area is returned without being recalculated.
void TTrueShapeOptimizer::GetPartArea(int32_t part, double& area) const
{
    const TNestPart* record = PartAt(part);
    area = record ? record->area : 0.0;
}

void TTrueShapeOptimizer::GetStockArea(int32_t stock, double& area) const
{
    const TNestStock* record = StockAt(stock);
    area = record ? record->area : 0.0;
}

// The box is that of the initial outline, not of the oriented one. For an unknown part the four
// outputs are left unchanged, so they cannot be told from a result unless preset.
void TTrueShapeOptimizer::GetPartBoundingBox(int32_t part, double& min_x, double& min_y, double& max_x,
                                             double& max_y) const
{
    const TNestPart* record = PartAt(part);
    if (record)
        ReadBox(record->initial_polygon, record->initial_circle, min_x, min_y, max_x, max_y);
}

void TTrueShapeOptimizer::GetStockBoundingBox(int32_t stock, double& min_x, double& min_y, double& max_x,
                                              double& max_y) const
{
    const TNestStock* record = StockAt(stock);
    if (record)
        ReadBox(record->initial_polygon, record->initial_circle, min_x, min_y, max_x, max_y);
}
