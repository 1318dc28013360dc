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

// A placed piece with the part and stock it belongs to.
struct TTrueShapeOptimizer::PieceRef
{
    const TNestSheetResult* sheet = nullptr;
    const TNestPlacedPiece* piece = nullptr;
    const TNestPart* part = nullptr;
    const TNestStock* stock = nullptr;
};

bool TTrueShapeOptimizer::FindPiece(int32_t sheet, int32_t piece, PieceRef& ref)
{
    if (!IsIdle())
        return false;
    ref.sheet = FindSheet(sheet);
    ref.piece = PieceAt(ref.sheet, piece);
    ref.part = ref.piece ? PartAt(ref.piece->index) : nullptr;
    ref.stock = ref.sheet ? StockAt(ref.sheet->stock_index) : nullptr;
    return ref.part && ref.stock;
}

namespace
{

// The owners' indices and user values that every piece reader returns.
void ReadOwners(const TNestSheetResult& sheet, const TNestPlacedPiece& piece, const TNestPart& part,
                const TNestStock& stock, int32_t& stock_index, int32_t& part_index,
                uint64_t& stock_user_value, uint64_t& part_user_value)
{
    stock_index = sheet.stock_index;
    part_index = piece.index;
    stock_user_value = static_cast<uint64_t>(stock.UserDefinedData);
    part_user_value = static_cast<uint64_t>(part.UserDefinedData);
}

// Kind, outline summary, angle, mirror flag and hole count of a piece, from the
// given outline (polygon for a polygon part, circle otherwise); false, nothing
// written, when that outline or the piece's rotation is missing.
bool ReadPieceSummary(const TNestPlacedPiece& piece, const TNestPart& part, const t_polygon* polygon,
                      const t_circle* circle, int32_t& kind, int32_t& vertex_count, double& centre_x,
                      double& centre_y, double& radius, double& angle, uint8_t& mirrored, int32_t& hole_count)
{
    if (piece.rotation_index < 0 || piece.rotation_index >= part.num_rotations || !part.absolute_angles)
        return false;
    if (part.type == k_outline_polygon && polygon)
    {
        vertex_count = polygon->count;
        centre_x = 0.0;
        centre_y = 0.0;
        radius = 0.0;
    }
    else if (part.type == k_outline_circle && circle)
    {
        vertex_count = 0;
        centre_x = circle->centre.x;
        centre_y = circle->centre.y;
        radius = circle->radius;
    }
    else
    {
        return false;
    }
    kind = part.type;
    angle = part.absolute_angles[piece.rotation_index];
    mirrored = piece.mirrored;
    hole_count = part.num_holes;
    return true;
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

void TTrueShapeOptimizer::GetSheetHandle(int32_t /* sheet */, void*& /* handle */) {}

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
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) ||
        !ReadPieceSummary(*ref.piece, *ref.part, ref.piece->polygon, ref.piece->circle, kind, vertex_count,
                          centre_x, centre_y, radius, angle, mirrored, hole_count))
        return;
    x = ref.piece->offset_x;
    y = ref.piece->offset_y;
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
}

void TTrueShapeOptimizer::GetPieceVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc,
                                         double& x, double& y, double& centre_x, double& centre_y,
                                         uint8_t& direction, int32_t& stock, int32_t& part,
                                         uint64_t& stock_user_value, uint64_t& part_user_value,
                                         uint64_t& vertex_user_value)
{
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) || ref.piece->kind != k_outline_polygon ||
        !VertexInRange(ref.piece->polygon, vertex))
        return;
    ReadEdge(*ref.piece->polygon, vertex, is_arc, x, y, centre_x, centre_y, direction);
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
    vertex_user_value = ref.piece->polygon->vertices[vertex].user_data;
}

void TTrueShapeOptimizer::GetPieceHole(int32_t sheet, int32_t piece, int32_t hole, int32_t& kind,
                                       int32_t& vertex_count, double& centre_x, double& centre_y,
                                       double& radius, int32_t& stock, int32_t& part,
                                       uint64_t& stock_user_value, uint64_t& part_user_value,
                                       uint64_t& hole_user_value)
{
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) || !ref.piece->holes || hole < 0 || hole >= ref.piece->num_holes)
        return;
    const t_item_shape& item = ref.piece->holes[hole];
    if (item.shape.polygon)
    {
        kind = k_outline_polygon;
        vertex_count = item.shape.polygon->count;
    }
    else
    {
        kind = k_outline_circle;
        if (item.shape.circle)
        {
            centre_x = item.shape.circle->centre.x;
            centre_y = item.shape.circle->centre.y;
            radius = item.shape.circle->radius;
        }
    }
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
    hole_user_value = static_cast<uint64_t>(item.UserDefinedData);
}

void TTrueShapeOptimizer::GetPieceHoleVertex(int32_t sheet, int32_t piece, int32_t hole, int32_t vertex,
                                             uint8_t& is_arc, double& x, double& y, double& centre_x,
                                             double& centre_y, uint8_t& direction, int32_t& stock,
                                             int32_t& part, uint64_t& stock_user_value,
                                             uint64_t& part_user_value, uint64_t& hole_user_value,
                                             uint64_t& vertex_user_value)
{
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) || !ref.piece->holes || hole < 0 || hole >= ref.piece->num_holes ||
        !ref.part->holes || hole >= ref.part->num_holes)
        return;
    const t_polygon* outline = ref.piece->holes[hole].shape.polygon;
    if (!VertexInRange(outline, vertex))
        return;
    ReadEdge(*outline, vertex, is_arc, x, y, centre_x, centre_y, direction);
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
    hole_user_value = static_cast<uint64_t>(ref.part->holes[hole].UserDefinedData);
    vertex_user_value = outline->vertices[vertex].user_data;
}

void TTrueShapeOptimizer::GetPieceOffsetShape(int32_t sheet, int32_t piece, int32_t& kind,
                                              int32_t& vertex_count, double& centre_x, double& centre_y,
                                              double& radius, double& angle, uint8_t& mirrored,
                                              int32_t& hole_count, double& x, double& y, int32_t& stock,
                                              int32_t& part, uint64_t& stock_user_value,
                                              uint64_t& part_user_value)
{
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) ||
        !ReadPieceSummary(*ref.piece, *ref.part, ref.piece->second_polygon, ref.piece->second_circle, kind,
                          vertex_count, centre_x, centre_y, radius, angle, mirrored, hole_count))
        return;
    x = ref.piece->position.x;
    y = ref.piece->position.y;
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
}

void TTrueShapeOptimizer::GetPieceOffsetVertex(int32_t sheet, int32_t piece, int32_t vertex, uint8_t& is_arc,
                                               double& x, double& y, double& centre_x, double& centre_y,
                                               uint8_t& direction, int32_t& stock, int32_t& part,
                                               uint64_t& stock_user_value, uint64_t& part_user_value)
{
    PieceRef ref;
    if (!FindPiece(sheet, piece, ref) || ref.piece->kind != k_outline_polygon ||
        !VertexInRange(ref.piece->second_polygon, vertex))
        return;
    ReadEdge(*ref.piece->second_polygon, vertex, is_arc, x, y, centre_x, centre_y, direction);
    ReadOwners(*ref.sheet, *ref.piece, *ref.part, *ref.stock, stock, part, stock_user_value, part_user_value);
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

void TTrueShapeOptimizer::GetPartLeftOutReason(int32_t part, uint8_t& reason)
{
    if (!IsIdle() || !PartAt(part) || !engine.refused_parts)
        return;
    reason = engine.refused_parts[part];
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
    if (record->type == k_outline_polygon && record->offset_polygons && record->num_rotation_slots >= 1)
    {
        const TNestPolygon& outline = record->offset_polygons[0];
        kind = k_outline_polygon;
        vertex_count = outline.count;
        reference_x = outline.inflated_min_x;
        reference_y = outline.inflated_min_y;
    }
    else if (record->type == k_outline_circle && record->offset_circle)
    {
        const TNestCircle& outline = *record->offset_circle;
        kind = k_outline_circle;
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
    if (!record || record->type != k_outline_polygon || !record->offset_polygons ||
        record->num_rotation_slots < 1 || !VertexInRange(&record->offset_polygons[0], vertex))
        return;
    ReadEdge(record->offset_polygons[0], vertex, is_arc, x, y, centre_x, centre_y, direction);
    part_user_value = static_cast<uint64_t>(record->UserDefinedData);
}

namespace
{

// The offset outline of a kept rotation; null when the part or rotation has none.
const t_polygon* RotatedOffsetPolygon(const TNestPart* record, int32_t rotation)
{
    if (!record || record->type != k_outline_polygon || !record->offset_polygons || rotation < 0 ||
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
        kind = k_outline_polygon;
        vertex_count = outline->count;
    }
    else if (record->type == k_outline_circle && record->offset_circle)
    {
        kind = k_outline_circle;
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
