// Run control and result readers of the nesting component.
#include "nesting/true_shape_optimizer.h"

namespace
{

// The piece at index of a sheet; null when out of range.
const TNestPlacedPiece* PieceAt(const TNestSheetResult* sheet, int32_t piece)
{
    if (!sheet || !sheet->pieces || piece < 0 || piece >= sheet->count)
        return nullptr;
    return &sheet->pieces[piece];
}

void ReadEdge(const t_polygon& polygon, int32_t vertex, uint8_t& is_arc, double& x, double& y,
              double& centre_x, double& centre_y, uint8_t& direction)
{
    const t_arc& arc = polygon.arcs[vertex];
    is_arc = arc.is_arc;
    x = polygon.vertices[vertex].x;
    y = polygon.vertices[vertex].y;
    centre_x = arc.centre.x;
    centre_y = arc.centre.y;
    direction = arc.direction;
}

bool VertexInRange(const t_polygon* polygon, int32_t vertex)
{
    return polygon && vertex >= 0 && vertex < polygon->count;
}

} // namespace

void TTrueShapeOptimizer::get_NumberOfSheets(int32_t& count) const
{
    count = engine.results.sheets.count;
}

void TTrueShapeOptimizer::get_NumberOfPlacedParts(int32_t& count) const
{
    count = engine.results.placed_count;
}

void TTrueShapeOptimizer::get_PlacedArea(double& area) const
{
    area = engine.results.total_placed_area;
}

void TTrueShapeOptimizer::get_PreparationTime(double& seconds) const
{
    seconds = engine.preparation_seconds;
}

void TTrueShapeOptimizer::get_NestingTime(double& seconds) const
{
    if (IsIdle())
        seconds = engine.results.duration;
}

TNestSheetResult* TTrueShapeOptimizer::FindSheet(int32_t sheet)
{
    const t_list& sheets = engine.results.sheets;
    if (sheet < 0 || sheet >= sheets.count)
        return nullptr;
    t_list_node* node = nullptr;
    if (sheet == sheet_cursor_index && sheet_cursor_node)
        node = sheet_cursor_node;
    else if (sheet == sheet_cursor_index + 1 && sheet_cursor_node)
        node = sheet_cursor_node->next;
    else
        node = sheets.node_at(sheet);
    if (!node)
        return nullptr;
    sheet_cursor_index = sheet;
    sheet_cursor_node = node;
    return static_cast<TNestSheetResult*>(node->item);
}

void TTrueShapeOptimizer::GetSheetHandle(int32_t sheet, void*& handle) {}

void TTrueShapeOptimizer::GetSheetStock(int32_t sheet, int32_t& kind, int32_t& stock,
                                        uint64_t& stock_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestStock* record = result ? StockAt(result->stock_index) : nullptr;
    if (!record)
    {
        stock = engine.stocks.count;
        return;
    }
    kind = record->type;
    stock = result->stock_index;
    stock_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetSheetPieceCount(int32_t sheet, int32_t& count, int32_t& stock,
                                             uint64_t& stock_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestStock* record = result ? StockAt(result->stock_index) : nullptr;
    if (!record)
    {
        count = 0;
        return;
    }
    count = result->count;
    stock = result->stock_index;
    stock_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

// A stock whose area field is not positive gives 0.0 rather than a division by zero.
void TTrueShapeOptimizer::GetSheetUtilization(int32_t sheet, double& utilization, int32_t& stock,
                                              uint64_t& stock_user_value)
{
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestStock* record = result ? StockAt(result->stock_index) : nullptr;
    if (!record)
    {
        utilization = 0.0;
        return;
    }
    utilization = record->area > 0.0 ? result->placed_area / record->area : 0.0;
    stock = result->stock_index;
    stock_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPiece(int32_t sheet, int32_t piece, int32_t& kind, int32_t& vertex_count,
                                   double& centre_x, double& centre_y, double& radius, double& angle,
                                   uint8_t& mirrored, int32_t& hole_count, double& x, double& y,
                                   int32_t& stock, int32_t& part, uint64_t& stock_user_value,
                                   uint64_t& part_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || placed->rotation_index < 0 ||
        placed->rotation_index >= record->num_rotations || !record->absolute_angles)
        return;
    if (record->type == 0 && placed->polygon)
    {
        vertex_count = placed->polygon->count;
        centre_x = 0.0;
        centre_y = 0.0;
        radius = 0.0;
    }
    else if (placed->circle)
    {
        vertex_count = 0;
        centre_x = placed->circle->centre.x;
        centre_y = placed->circle->centre.y;
        radius = placed->circle->radius;
    }
    else
    {
        return;
    }
    kind = record->type;
    angle = record->absolute_angles[placed->rotation_index];
    mirrored = placed->mirrored;
    hole_count = record->num_holes;
    x = placed->offset_x;
    y = placed->offset_y;
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPieceVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc,
                                         double& x, double& y, double& centre_x, double& centre_y,
                                         uint8_t& direction, int32_t& stock, int32_t& part,
                                         uint64_t& stock_user_value, uint64_t& part_user_value,
                                         uint64_t& vertex_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || placed->kind != 0 || !VertexInRange(placed->polygon, vertex))
        return;
    ReadEdge(*placed->polygon, vertex, is_arc, x, y, centre_x, centre_y, direction);
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
    vertex_user_value = placed->polygon->vertices[vertex].user_data;
}

void TTrueShapeOptimizer::GetPieceHole(int32_t sheet, int32_t piece, int32_t hole, int32_t& kind,
                                       int32_t& vertex_count, double& centre_x, double& centre_y,
                                       double& radius, int32_t& stock, int32_t& part,
                                       uint64_t& stock_user_value, uint64_t& part_user_value,
                                       uint64_t& hole_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || !placed->holes || hole < 0 || hole >= placed->num_holes)
        return;
    const t_item_shape& item = placed->holes[hole];
    if (item.shape.polygon)
    {
        kind = 0;
        vertex_count = item.shape.polygon->count;
    }
    else
    {
        kind = 1;
        if (item.shape.circle)
        {
            centre_x = item.shape.circle->centre.x;
            centre_y = item.shape.circle->centre.y;
            radius = item.shape.circle->radius;
        }
    }
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
    hole_user_value = static_cast<uint64_t>(item.UserDefinedData);
}

void TTrueShapeOptimizer::GetPieceHoleVertex(int32_t sheet, int32_t piece, int32_t hole, int32_t vertex,
                                             uint8_t& is_arc, double& x, double& y, double& centre_x,
                                             double& centre_y, uint8_t& direction, int32_t& stock,
                                             int32_t& part, uint64_t& stock_user_value,
                                             uint64_t& part_user_value, uint64_t& hole_user_value,
                                             uint64_t& vertex_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || !placed->holes || hole < 0 || hole >= placed->num_holes ||
        !record->holes || hole >= record->num_holes)
        return;
    const t_polygon* outline = placed->holes[hole].shape.polygon;
    if (!VertexInRange(outline, vertex))
        return;
    ReadEdge(*outline, vertex, is_arc, x, y, centre_x, centre_y, direction);
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
    hole_user_value = static_cast<uint64_t>(record->holes[hole].UserDefinedData);
    vertex_user_value = outline->vertices[vertex].user_data;
}

void TTrueShapeOptimizer::GetPieceOffsetShape(int32_t sheet, int32_t piece, int32_t& kind,
                                              int32_t& vertex_count, double& centre_x, double& centre_y,
                                              double& radius, double& angle, uint8_t& mirrored,
                                              int32_t& hole_count, double& x, double& y, int32_t& stock,
                                              int32_t& part, uint64_t& stock_user_value,
                                              uint64_t& part_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || placed->rotation_index < 0 ||
        placed->rotation_index >= record->num_rotations || !record->absolute_angles)
        return;
    if (record->type == 0 && placed->second_polygon)
    {
        vertex_count = placed->second_polygon->count;
        centre_x = 0.0;
        centre_y = 0.0;
        radius = 0.0;
    }
    else if (record->type == 1 && placed->second_circle)
    {
        vertex_count = 0;
        centre_x = placed->second_circle->centre.x;
        centre_y = placed->second_circle->centre.y;
        radius = placed->second_circle->radius;
    }
    else
    {
        return;
    }
    kind = record->type;
    angle = record->absolute_angles[placed->rotation_index];
    mirrored = placed->mirrored;
    hole_count = record->num_holes;
    x = placed->position.x;
    y = placed->position.y;
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPieceOffsetVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc,
                                               double& x, double& y, double& centre_x, double& centre_y,
                                               uint8_t& direction, int32_t& stock, int32_t& part,
                                               uint64_t& stock_user_value, uint64_t& part_user_value)
{
    if (!IsIdle())
        return;
    const TNestSheetResult* result = FindSheet(sheet);
    const TNestPlacedPiece* placed = PieceAt(result, piece);
    const TNestPart* record = placed ? PartAt(placed->index) : nullptr;
    const TNestStock* stock_record = result ? StockAt(result->stock_index) : nullptr;
    if (!record || !stock_record || placed->kind != 0 || !VertexInRange(placed->second_polygon, vertex))
        return;
    ReadEdge(*placed->second_polygon, vertex, is_arc, x, y, centre_x, centre_y, direction);
    stock = result->stock_index;
    part = placed->index;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPartSheet(int32_t part, int32_t& kind, int32_t& sheet, int32_t& stock,
                                       uint64_t& part_user_value, uint64_t& stock_user_value)
{
    const TNestPart* record = PartAt(part);
    const TNestResultSet& results = engine.results;
    if (!IsIdle() || !record || !results.part_sheet || part >= results.num_parts)
        return;
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
    const int32_t on_stock = results.part_sheet[part];
    const TNestStock* stock_record = StockAt(on_stock);
    if (!stock_record || !results.stock_sheet)
    {
        sheet = engine.stocks.count;
        stock = engine.stocks.count;
        stock_user_value = 0;
        return;
    }
    kind = stock_record->type;
    sheet = results.stock_sheet[on_stock];
    stock = on_stock;
    stock_user_value = static_cast<uint64_t>(stock_record->UserDefinedData);
}

void TTrueShapeOptimizer::GetStockSheet(int32_t stock, int32_t& kind, int32_t& sheet, uint64_t& user_value)
{
    const TNestStock* record = StockAt(stock);
    const TNestResultSet& results = engine.results;
    if (!record)
    {
        sheet = engine.stocks.count;
        return;
    }
    kind = record->type;
    sheet =
        results.stock_sheet && stock < results.num_stocks ? results.stock_sheet[stock] : engine.stocks.count;
    user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPartOffsetShape(int32_t part, int32_t& kind, int32_t& vertex_count,
                                             double& centre_x, double& centre_y, double& radius,
                                             double& reference_x, double& reference_y,
                                             uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (!record)
        return;
    if (record->type == 0 && record->offset_polygons && record->num_rotation_slots >= 1)
    {
        const TNestPolygon& outline = record->offset_polygons[0];
        kind = 0;
        vertex_count = outline.count;
        reference_x = outline.inflated_min_x;
        reference_y = outline.inflated_min_y;
    }
    else if (record->type == 1 && record->offset_circle)
    {
        const TNestCircle& outline = *record->offset_circle;
        kind = 1;
        centre_x = outline.centre.x;
        centre_y = outline.centre.y;
        radius = outline.radius;
        reference_x = outline.inflated_min_x;
        reference_y = outline.inflated_min_y;
    }
    else
    {
        return;
    }
    user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPartOffsetVertex(int32_t part, int32_t vertex, uint8_t& is_arc, double& x,
                                              double& y, double& centre_x, double& centre_y,
                                              uint8_t& direction, uint64_t& part_user_value) const
{
    const TNestPart* record = PartAt(part);
    if (!record || record->type != 0 || !record->offset_polygons || record->num_rotation_slots < 1 ||
        !VertexInRange(&record->offset_polygons[0], vertex))
        return;
    ReadEdge(record->offset_polygons[0], vertex, is_arc, x, y, centre_x, centre_y, direction);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

namespace
{

// The offset outline of a kept rotation; null when the part or rotation has none.
const t_polygon* RotatedOffsetPolygon(const TNestPart* record, int32_t rotation)
{
    if (!record || record->type != 0 || !record->offset_polygons || rotation < 0 ||
        rotation >= record->num_rotations || rotation >= record->num_rotation_slots)
        return nullptr;
    return &record->offset_polygons[rotation];
}

} // namespace

void TTrueShapeOptimizer::GetPartRotatedOffsetShape(int32_t part, int32_t& kind, int32_t& vertex_count,
                                                    double& centre_x, double& centre_y, double& radius,
                                                    int32_t rotation, uint64_t& user_value) const
{
    const TNestPart* record = PartAt(part);
    if (!record || rotation < 0 || rotation >= record->num_rotations)
        return;
    if (const t_polygon* outline = RotatedOffsetPolygon(record, rotation))
    {
        kind = 0;
        vertex_count = outline->count;
    }
    else if (record->type == 1 && record->offset_circle)
    {
        kind = 1;
        centre_x = record->offset_circle->centre.x;
        centre_y = record->offset_circle->centre.y;
        radius = record->offset_circle->radius;
    }
    else
    {
        return;
    }
    user_value = static_cast<uint64_t>(record->UserDefinedData);
}

void TTrueShapeOptimizer::GetPartRotatedOffsetVertex(int32_t part, int32_t vertex, double& x, double& y,
                                                     int32_t rotation) const
{
    const t_polygon* outline = RotatedOffsetPolygon(PartAt(part), rotation);
    if (!VertexInRange(outline, vertex))
        return;
    x = outline->vertices[vertex].x;
    y = outline->vertices[vertex].y;
}

void TTrueShapeOptimizer::GetPartRotatedOffsetArc(int32_t part, int32_t vertex, uint8_t& is_arc,
                                                  double& centre_x, double& centre_y, uint8_t& direction,
                                                  int32_t rotation) const
{
    const t_polygon* outline = RotatedOffsetPolygon(PartAt(part), rotation);
    if (!VertexInRange(outline, vertex))
        return;
    is_arc = outline->arcs[vertex].is_arc;
    centre_x = outline->arcs[vertex].centre.x;
    centre_y = outline->arcs[vertex].centre.y;
    direction = outline->arcs[vertex].direction;
}
