/*
 * Builds by hand the jobs and result records that controller tests run or compare, so that a test
 * needs no engine to get a layout. The new_ builders allocate a record and its arrays, keep each
 * array's count beside it and leave the pointer null when the count is zero. A part's row_index is
 * the thread between job and result: number_rows sets it, and new_layout and new_bar copy it onto
 * the pieces. check_layout goes the other way, turning a sheet record into whole-number corners.
 */
#include "controller_fixtures.h"

#include "controller/optimizer.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "tests/support/rectangular/layout_checks.h"

#include <cmath>

t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

t_measure mixed(double whole, int32_t numerator, int32_t denominator)
{
    // The constructor takes the fraction first and the whole last, so mixed(96, 1, 2) becomes
    // t_measure(1, 2, 96).
    return t_measure(numerator, denominator, whole);
}

t_part make_part(double length, double width, int32_t quantity, const char* material)
{
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    part.material = material;
    return part;
}

t_stock_item make_stock(double length, double width, int32_t quantity, const char* material)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    item.quantity = quantity;
    item.material = material;
    return item;
}

void number_rows(t_optimizer& optimizer)
{
    // Numbers follow the present list order, so call this after the last append. Parts and stock
    // are counted separately, both from 0.
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        optimizer.parts->items[i].row_index = i;
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
        optimizer.stock->items[i].row_index = i;
}

t_run_outcome run_as_the_program(t_optimizer& optimizer, t_progress_function progress)
{
    // Progress functions take no argument and find the running optimizer through this global.
    // Saving the old pointer, not assuming null, lets calls nest.
    t_optimizer* previous = g_optimizer;
    g_optimizer = &optimizer;
    const t_run_outcome outcome = optimizer.run(progress);
    g_optimizer = previous;
    return outcome;
}

namespace
{

// bottom is the corner with the larger x and y: a 310 x 170 rectangle at (100, 50) gets top (100,
// 50) and bottom (410, 220).
void set_corners(t_measure_point& top, t_measure_point& bottom, double x, double y, double length,
                 double width)
{
    top.x = x;
    top.y = y;
    bottom.x = x + length;
    bottom.y = y + width;
}

} // namespace

t_sheet_result* new_layout(int32_t stock_index, double length, double width, const char* material,
                           int32_t quantity, const t_part& part, const std::vector<t_rect>& pieces,
                           const std::vector<t_rect>& wastes)
{
    t_sheet_result* layout = new t_sheet_result();
    layout->sheet.length = length;
    layout->sheet.width = width;
    layout->sheet.material = material;
    layout->sheet.stock_index = stock_index;
    layout->quantity = quantity;
    layout->num_pieces = static_cast<int32_t>(pieces.size());
    layout->pieces = pieces.empty() ? nullptr : new t_placed_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        t_placed_piece& piece = layout->pieces[i];
        piece.length = part.length;
        piece.width = part.width;
        piece.grain = part.grain;
        piece.label = part.label;
        piece.customer = part.customer;
        piece.edge_band = part.edge_band;
        piece.grinding = part.grinding;
        piece.color = part.color;
        piece.row_index = part.row_index;
        // Only x and y of the rectangle count here; the size comes from part, so the rectangle's
        // own length and width are ignored. Wastes below do use theirs.
        set_corners(piece.top, piece.bottom, pieces[i].x, pieces[i].y, part.length.to_double(),
                    part.width.to_double());
    }
    layout->num_wastes = static_cast<int32_t>(wastes.size());
    layout->wastes = wastes.empty() ? nullptr : new t_waste[wastes.size()];
    for (size_t i = 0; i < wastes.size(); ++i)
    {
        t_waste& waste = layout->wastes[i];
        waste.length = wastes[i].length;
        waste.width = wastes[i].width;
        set_corners(waste.top, waste.bottom, wastes[i].x, wastes[i].y, wastes[i].length, wastes[i].width);
    }
    return layout;
}

int32_t nearest_whole(const t_measure& value)
{
    // lround takes halves away from zero: 2.5 gives 3, and 309.9999996 gives 310.
    return static_cast<int32_t>(std::lround(value.to_double()));
}

layout_checks::TCheckLayout check_layout(const t_sheet_result& sheet)
{
    layout_checks::TCheckLayout layout;
    layout.length = nearest_whole(sheet.sheet.length);
    layout.width = nearest_whole(sheet.sheet.width);
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& p = sheet.pieces[i];
        // Corners are rounded one by one, not the size: a piece from 0.4 to 10.6 is read as 0 to
        // 11.
        layout.pieces.push_back({nearest_whole(p.top.x), nearest_whole(p.top.y), nearest_whole(p.bottom.x),
                                 nearest_whole(p.bottom.y), p.rotated, p.row_index,
                                 static_cast<uint64_t>(i)});
    }
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& w = sheet.wastes[i];
        layout.wastes.push_back({nearest_whole(w.top.x), nearest_whole(w.top.y), nearest_whole(w.bottom.x),
                                 nearest_whole(w.bottom.y)});
    }
    return layout;
}

t_bar_result* new_bar(int32_t stock_index, double length, double width, const char* material,
                      int32_t quantity, const std::vector<t_part>& pieces, double leftover)
{
    t_bar_result* bar = new t_bar_result();
    bar->stock_index = stock_index;
    bar->length = length;
    bar->width = width;
    bar->material = material;
    bar->quantity = quantity;
    // Stored as given, never worked out from the bar's length and its pieces.
    bar->waste = leftover;
    bar->num_pieces = static_cast<int32_t>(pieces.size());
    bar->pieces = pieces.empty() ? nullptr : new t_bar_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        t_bar_piece& piece = bar->pieces[i];
        piece.length = pieces[i].length;
        piece.label = pieces[i].label;
        piece.customer = pieces[i].customer;
        // A part's end angles go into the original_ fields. Its width and material are not copied,
        // as the bar holds one of each for all its pieces.
        piece.original_a1 = pieces[i].angle_1;
        piece.original_a2 = pieces[i].angle_2;
        piece.color = pieces[i].color;
        piece.row_index = pieces[i].row_index;
    }
    return bar;
}

t_nest_sheet* new_nest_layout(int32_t stock_index, const char* material, int32_t quantity,
                              const std::vector<int32_t>& part_indexes)
{
    t_nest_sheet* layout = new t_nest_sheet();
    layout->index = stock_index;
    layout->material = material;
    layout->quantity = quantity;
    layout->num_pieces = static_cast<int32_t>(part_indexes.size());
    layout->pieces = part_indexes.empty() ? nullptr : new t_nest_part[part_indexes.size()];
    // Only the part's index is set; position and the rest stay as t_nest_part's constructor leaves
    // them.
    for (size_t i = 0; i < part_indexes.size(); ++i)
        layout->pieces[i].index = part_indexes[i];
    return layout;
}
