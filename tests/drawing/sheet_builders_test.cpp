/*
 * Checks the builders that turn sheet results, nest sheets, single shapes and shape lists into a
 * t_drawing of named layers. Each test fills a model object, runs a builder and reads back the
 * layers, the entities on them, their styles and the extent. In the colour view of a nest sheet
 * the layer index carries the nesting depth, with parts and holes alternating between the sheet
 * outline and the sheet holes. The order of layers and of entities within a list is part of what
 * is checked, since later layers cover earlier ones.
 */
#include "drawing/nest_sheet_drawing.h"
#include "drawing/shape_drawing.h"
#include "drawing/sheet_drawing.h"

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "project/job/shape_with_holes.h"
#include "drawing/drawing_circle.h"
#include "drawing/drawing_line.h"
#include "drawing/drawing_polygon.h"
#include "drawing/drawing_rectangle.h"

#include "drawing/result_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Colours keep red in the lowest byte and blue in the highest of the three, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr uint32_t k_black = 0x000000;
constexpr uint32_t k_white = 0xFFFFFF;
constexpr uint32_t k_green = 0x00FF00;
constexpr uint32_t k_red = 0x0000FF;
constexpr uint32_t k_blue = 0xFF0000;
constexpr uint32_t k_light_grey = 0xE0E0E0;
constexpr int32_t k_solid = 0;
constexpr int32_t k_hatched = 1;
constexpr int32_t k_none = 2;
// Differs from all the fixed colours above, so a piece painted in it cannot be mistaken for one
// with a default style.
constexpr int32_t k_piece_colour = 0x3080C0;

// Changes only the flag that chooses between plain and colour view; the other settings keep their
// defaults.
t_interface_settings settings_with_colours(bool colour_view)
{
    t_interface_settings settings;
    settings.show_info_2d.show_color_pieces_2d = colour_view ? 1 : 0;
    return settings;
}

// Names come in list order, so the position in the result is the index that layer_at takes.
std::vector<std::string> layer_names(const t_drawing& drawing)
{
    std::vector<std::string> names;
    for (const t_list_node* n = drawing.layers.head; n != nullptr; n = n->next)
    {
        const char* name = static_cast<const t_drawing_layer*>(n->item)->name;
        // Building a std::string from a null pointer is undefined, so an unnamed layer gets a
        // visible marker instead.
        names.push_back(name != nullptr ? name : "(null)");
    }
    return names;
}

// The cast is unchecked: T must be the type that the given list really holds. The returned
// pointers refer to the list's own items and are valid only as long as the drawing keeps them.
template <typename T> std::vector<const T*> entities(const t_list& list)
{
    std::vector<const T*> out;
    for (const t_list_node* n = list.head; n != nullptr; n = n->next)
        out.push_back(static_cast<const T*>(n->item));
    return out;
}

// The style of an entity as one comparable value.
struct Style
{
    uint32_t pen;
    uint32_t fill;
    int32_t mode;
    bool operator==(const Style& o) const { return pen == o.pen && fill == o.fill && mode == o.mode; }
};

// Also expects a pen width of 1, so every style comparison in these tests checks the width too.
// The brush colour is compared even when the fill mode is k_none.
Style style_of(const t_drawing_style& s)
{
    EXPECT_EQ(s.pen.width, 1);
    return {s.pen.colour, s.brush.colour, s.brush.fill_mode};
}

std::ostream& operator<<(std::ostream& out, const Style& s)
{
    return out << std::hex << "{pen " << s.pen << ", fill " << s.fill << ", mode " << s.mode << "}";
}

TEST(SheetDrawingTest, EmptySheetIsTheSheetRectangleAlone)
{
    t_sheet_result sheet;
    set_board(sheet, 2440, 1220);
    // With no pieces on the sheet the view setting must make no difference, so both views share
    // one set of expectations.
    for (bool colour_view : {false, true})
    {
        SCOPED_TRACE(colour_view ? "colour view" : "plain view");
        t_drawing drawing;
        build_sheet_drawing(sheet, drawing, settings_with_colours(colour_view));
        ASSERT_EQ(layer_names(drawing), std::vector<std::string>{"draw"});
        const t_drawing_layer* layer = drawing.layer_at(0);
        const auto rectangles = entities<t_drawing_rectangle>(layer->rectangles);
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0]->x, 0.0);
        EXPECT_EQ(rectangles[0]->y, 0.0);
        EXPECT_EQ(rectangles[0]->width, 2440.0);
        EXPECT_EQ(rectangles[0]->height, 1220.0);
        EXPECT_EQ(style_of(rectangles[0]->style), (Style{k_black, k_white, k_none}));
        // Counts are not negative, so a sum of 0 means that each of these lists is empty.
        EXPECT_EQ(layer->lines.count + layer->circles.count + layer->polygons.count + layer->texts.count, 0);
        EXPECT_EQ(drawing.extent.L, 2440.0) << "the extent is brought up to date";
        EXPECT_EQ(drawing.extent.W, 1220.0);
    }
}

TEST(SheetDrawingTest, CutsPiecesAndWastesInBothViews)
{
    struct Case
    {
        const char* why;
        bool colour_view;
        Style piece;
        Style waste;
    };
    const std::vector<Case> cases = {
        {"plain view: pieces white, wastes hatched black",
         false,
         {k_black, k_white, k_solid},
         {k_black, k_black, k_hatched}},
        {"colour view: pieces in their colour, wastes solid light grey",
         true,
         {k_black, static_cast<uint32_t>(k_piece_colour), k_solid},
         {k_black, k_light_grey, k_solid}},
    };
    t_sheet_result sheet;
    set_board(sheet, 1000, 500);
    t_placed_piece piece = piece_at(0, 0, 600, 300);
    piece.color = k_piece_colour;
    // Cuts are given by their two end points, wastes by corner and size. Piece and wastes fill the
    // board without overlap: 600 * 300 + 400 * 500 + 600 * 200 = 500000 = 1000 * 500.
    set_layout(sheet, {piece}, {cut_of(600, 0, 600, 500), cut_of(0, 300, 600, 300)},
               {waste_at(600, 0, 400, 500), waste_at(0, 300, 600, 200)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        // The same sheet is built once for each view, so a difference between the two drawings can
        // come only from the setting.
        build_sheet_drawing(sheet, drawing, settings_with_colours(c.colour_view));
        ASSERT_EQ(drawing.layers.count, 1);
        const t_drawing_layer* layer = drawing.layer_at(0);
        const auto lines = entities<t_drawing_line>(layer->lines);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->x1, 600.0);
        EXPECT_EQ(lines[0]->y2, 500.0);
        EXPECT_EQ(lines[1]->y1, 300.0);
        // Cuts are green in both views, which is why the case table has no column for them.
        for (const t_drawing_line* line : lines)
            EXPECT_EQ(line->pen.colour, k_green);
        // sheet, the piece, then the wastes in order
        const auto rectangles = entities<t_drawing_rectangle>(layer->rectangles);
        ASSERT_EQ(rectangles.size(), 4u);
        EXPECT_EQ(style_of(rectangles[1]->style), c.piece);
        EXPECT_EQ(rectangles[1]->width, 600.0);
        EXPECT_EQ(rectangles[1]->height, 300.0);
        EXPECT_EQ(style_of(rectangles[2]->style), c.waste);
        EXPECT_EQ(rectangles[2]->x, 600.0);
        EXPECT_EQ(rectangles[2]->width, 400.0);
        EXPECT_EQ(style_of(rectangles[3]->style), c.waste);
        EXPECT_EQ(rectangles[3]->y, 300.0);
        EXPECT_EQ(rectangles[3]->height, 200.0);
    }
}

TEST(SheetDrawingTest, FractionalSizesAreExactDifferencesOfTheCorners)
{
    // 1 2/3 - 1/3 as doubles is 1.3333333333333335; the measures give 4/3 exactly
    t_sheet_result sheet;
    set_board(sheet, 10, 10);
    t_placed_piece piece;
    // A measure is made of numerator, denominator and whole part, so the corners lie at x = 1/3
    // and x = 1 + 2/3.
    piece.top = t_measure_point(t_measure(int32_t{1}, int32_t{3}, 0.0), t_measure(0));
    piece.bottom = t_measure_point(t_measure(int32_t{2}, int32_t{3}, 1.0), t_measure(1));
    set_layout(sheet, {piece}, {}, {});
    t_drawing drawing;
    build_sheet_drawing(sheet, drawing, settings_with_colours(false));
    const auto rectangles = entities<t_drawing_rectangle>(drawing.layer_at(0)->rectangles);
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[1]->x, 1.0 / 3.0);
    // Compared with EXPECT_EQ because EXPECT_DOUBLE_EQ allows a few units in the last place and
    // would also accept the result of subtracting the rounded doubles.
    EXPECT_EQ(rectangles[1]->width, 4.0 / 3.0);
}

TEST(NestSheetDrawingTest, LayersOfTheColourView)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> depths;
        std::vector<std::string> layers;
    };
    // With D as the greatest depth drawn there are 2 * D + 4 layers: the sheet, a p and an h layer
    // for each depth from 0 to D, and the sheet holes. D = 2 gives 8, even though the parts are
    // not listed in order of depth. Depths are held within 0 to 1000, so a damaged value cannot
    // ask for billions of layers.
    const std::vector<Case> cases = {
        {"no parts", {}, {"sheet", "p#0", "h#0", "sheet_holes"}},
        {"parts all on the open sheet", {0, 0}, {"sheet", "p#0", "h#0", "sheet_holes"}},
        {"a part two holes deep",
         {0, 2, 1},
         {"sheet", "p#0", "h#0", "p#1", "h#1", "p#2", "h#2", "sheet_holes"}},
        {"a stored depth deeper than any sheet nests (a damaged file) is drawn at depth 1000",
         {0, 2000000000},
         {}},
        {"a negative stored depth is drawn on the open sheet", {-7}, {"sheet", "p#0", "h#0", "sheet_holes"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<t_nest_part> parts;
        for (int32_t depth : c.depths)
            parts.push_back(nest_part_of(rectangle_shape(10, 10, 20, 20), {}, depth, k_piece_colour));
        t_nest_sheet sheet;
        set_nest_layout(sheet, rectangle_shape(0, 0, 100, 50), parts, {rectangle_shape(60, 10, 5, 5)});
        t_drawing drawing;
        build_nest_sheet_drawing(sheet, drawing, settings_with_colours(true));
        // An empty list of names marks the case whose 2004 layers are only counted.
        if (!c.layers.empty())
            EXPECT_EQ(layer_names(drawing), c.layers);
        else
            EXPECT_EQ(drawing.layers.count, 2 * 1000 + 4) << "p#0 .. h#1000 between sheet and sheet_holes";
        // These two checks hold for every depth because the outline is always first and the sheet
        // holes are always last.
        EXPECT_EQ(drawing.layer_at(0)->polygons.count, 1) << "the sheet outline alone on layer 0";
        EXPECT_EQ(drawing.layer_at(drawing.layers.count - 1)->polygons.count, 1) << "the sheet hole";
    }
}

TEST(NestSheetDrawingTest, ColourViewPutsPartsAndHolesOnTheLayersOfTheirDepth)
{
    t_nest_sheet sheet;
    // The second part lies in the first one's hole but is stored with depth 2, which leaves depth
    // 1 without parts. A part at depth d goes to index 2 * d + 1 and its holes to 2 * d + 2.
    set_nest_layout(
        sheet, rectangle_shape(0, 0, 300, 200),
        {nest_part_of(rectangle_shape(0, 0, 100, 100), {rectangle_shape(10, 10, 80, 80)}, 0, 0x0000AA),
         nest_part_of(rectangle_shape(20, 20, 60, 60), {circle_shape(50, 50, 10)}, 2, 0x00BB00)},
        {circle_shape(250, 100, 20)});
    t_drawing drawing;
    build_nest_sheet_drawing(sheet, drawing, settings_with_colours(true));
    ASSERT_EQ(drawing.layers.count, 8);

    const auto outer = entities<t_drawing_polygon>(drawing.layer_at(1)->polygons);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(style_of(outer[0]->style), (Style{k_black, 0x0000AA, k_solid}));
    const auto outer_hole = entities<t_drawing_polygon>(drawing.layer_at(2)->polygons);
    ASSERT_EQ(outer_hole.size(), 1u);
    EXPECT_EQ(style_of(outer_hole[0]->style), (Style{k_blue, k_white, k_solid}));

    const auto deep = entities<t_drawing_polygon>(drawing.layer_at(5)->polygons);
    ASSERT_EQ(deep.size(), 1u) << "depth 2: p#2 at index 5";
    EXPECT_EQ(style_of(deep[0]->style), (Style{k_black, 0x00BB00, k_solid}));
    const auto deep_hole = entities<t_drawing_circle>(drawing.layer_at(6)->circles);
    ASSERT_EQ(deep_hole.size(), 1u) << "its holes on h#2 at index 6";
    EXPECT_EQ(deep_hole[0]->radius, 10.0);

    const auto sheet_hole = entities<t_drawing_circle>(drawing.layer_at(7)->circles);
    ASSERT_EQ(sheet_hole.size(), 1u) << "with D = 2 the sheet holes at index 7";
    EXPECT_EQ(style_of(sheet_hole[0]->style), (Style{k_red, k_white, k_solid}));
    // Layers 3 and 4 belong to depth 1; they exist but stay empty, so that the indexes of deeper
    // layers still follow from the depth.
    EXPECT_EQ(drawing.layer_at(3)->polygons.count + drawing.layer_at(4)->polygons.count, 0);
    EXPECT_EQ(drawing.extent.L, 300.0);
    EXPECT_EQ(drawing.extent.W, 200.0);
}

// Regression: the disc of a plate drawn inside its cut-out (a hole inside
// a hole) was painted as a hole on the plate's holes layer, under the white
// of the cut-out, and did not show. An island is material: painted in the
// part's colour one level up, with the parts laid in that hole, and a hole
// in the island on that level's holes layer; a part laid in the cut-out
// stays on its own level.
TEST(NestSheetDrawingTest, ColourViewPaintsAnIslandInItsPartsColourOverItsHole)
{
    t_nest_sheet sheet;
    // The holes are listed with the disc before the cut-out around it, so their nesting cannot be
    // read from the order of the list. By position, the radius 4 circle lies in the disc and the
    // disc lies in the cut-out.
    set_nest_layout(
        sheet, rectangle_shape(0, 0, 300, 200),
        {nest_part_of(rectangle_shape(0, 0, 100, 100),
                      {circle_shape(30, 50, 10), rectangle_shape(10, 10, 80, 80), circle_shape(30, 50, 4)}, 0,
                      0x0000AA),
         nest_part_of(rectangle_shape(50, 20, 30, 60), {}, 1, 0x00BB00)},
        {});
    t_drawing drawing;
    build_nest_sheet_drawing(sheet, drawing, settings_with_colours(true));
    ASSERT_EQ(layer_names(drawing),
              (std::vector<std::string>{"sheet", "p#0", "h#0", "p#1", "h#1", "sheet_holes"}));

    const auto cut_out = entities<t_drawing_polygon>(drawing.layer_at(2)->polygons);
    ASSERT_EQ(cut_out.size(), 1u) << "the cut-out on h#0";
    EXPECT_EQ(style_of(cut_out[0]->style), (Style{k_blue, k_white, k_solid}));
    // Neither the disc nor its own hole may remain on this layer, where the white of the cut-out
    // is painted.
    EXPECT_EQ(drawing.layer_at(2)->circles.count, 0);

    const auto island = entities<t_drawing_circle>(drawing.layer_at(3)->circles);
    ASSERT_EQ(island.size(), 1u) << "the disc on p#1";
    EXPECT_EQ(island[0]->radius, 10.0);
    // The fill is the plate's, but the pen stays blue as for a hole contour; the part beside it
    // has a black pen.
    EXPECT_EQ(style_of(island[0]->style), (Style{k_blue, 0x0000AA, k_solid})) << "in the plate's colour";
    // This part covers x 50 to 80 and the disc x 20 to 40. They do not overlap, so both can share
    // p#1.
    const auto laid_in = entities<t_drawing_polygon>(drawing.layer_at(3)->polygons);
    ASSERT_EQ(laid_in.size(), 1u) << "the part laid in the cut-out beside it";
    EXPECT_EQ(style_of(laid_in[0]->style), (Style{k_black, 0x00BB00, k_solid}));

    const auto hole_in_island = entities<t_drawing_circle>(drawing.layer_at(4)->circles);
    ASSERT_EQ(hole_in_island.size(), 1u) << "the disc's own hole on h#1";
    EXPECT_EQ(hole_in_island[0]->radius, 4.0);
    EXPECT_EQ(style_of(hole_in_island[0]->style), (Style{k_blue, k_white, k_solid}));

    // A ring laid in the cut-out round the disc: the disc stands above the
    // white of the ring's hole too.
    t_nest_sheet ringed;
    // The ring's hole spans x 18 to 42 and y 38 to 62, and the disc spans x 20 to 40 and y 40 to
    // 60, so the disc lies wholly inside that hole.
    set_nest_layout(
        ringed, rectangle_shape(0, 0, 300, 200),
        {nest_part_of(rectangle_shape(0, 0, 100, 100),
                      {circle_shape(30, 50, 10), rectangle_shape(10, 10, 80, 80), circle_shape(30, 50, 4)}, 0,
                      0x0000AA),
         nest_part_of(rectangle_shape(15, 35, 30, 30), {rectangle_shape(18, 38, 24, 24)}, 1, 0x00BB00)},
        {});
    t_drawing ring_drawing;
    build_nest_sheet_drawing(ringed, ring_drawing, settings_with_colours(true));
    // No part here has a depth above 1. The levels p#2 and h#2 are there for the island, so the
    // number of layers depends on islands as well as on stored depths.
    ASSERT_EQ(layer_names(ring_drawing),
              (std::vector<std::string>{"sheet", "p#0", "h#0", "p#1", "h#1", "p#2", "h#2", "sheet_holes"}));
    EXPECT_EQ(ring_drawing.layer_at(3)->polygons.count, 1) << "the ring on p#1";
    EXPECT_EQ(ring_drawing.layer_at(4)->polygons.count, 1) << "its hole on h#1";
    // On p#1 the disc would be covered by the ring's white hole on h#1, so it moves up one more
    // level and its own hole moves with it.
    const auto ringed_island = entities<t_drawing_circle>(ring_drawing.layer_at(5)->circles);
    ASSERT_EQ(ringed_island.size(), 1u) << "the disc on p#2, over the ring's hole";
    EXPECT_EQ(ringed_island[0]->radius, 10.0);
    EXPECT_EQ(ring_drawing.layer_at(6)->circles.count, 1) << "the disc's hole on h#2";
}

TEST(NestSheetDrawingTest, PlainViewHasOneLayer)
{
    t_nest_sheet sheet;
    t_shape empty_outline;
    // The first part has depth 1, yet the plain view must not make a layer for it. The second part
    // has an outline without any geometry.
    set_nest_layout(
        sheet, circle_shape(100, 100, 100),
        {nest_part_of(rectangle_shape(20, 20, 60, 60), {rectangle_shape(30, 30, 10, 10)}, 1, 0x0000AA),
         nest_part_of(empty_outline, {}, 0, 0x0000AA)},
        {rectangle_shape(150, 90, 20, 20)});
    t_drawing drawing;
    build_nest_sheet_drawing(sheet, drawing, settings_with_colours(false));
    ASSERT_EQ(layer_names(drawing), std::vector<std::string>{"sheet"});
    const t_drawing_layer* layer = drawing.layer_at(0);
    const auto circles = entities<t_drawing_circle>(layer->circles);
    ASSERT_EQ(circles.size(), 1u) << "the circular sheet";
    EXPECT_EQ(style_of(circles[0]->style), (Style{k_black, k_white, k_none}));
    // the part, its hole, the sheet hole; the part without outline adds nothing
    const auto polygons = entities<t_drawing_polygon>(layer->polygons);
    // Asserted rather than expected, since the checks below index the polygons in the order in
    // which they were added.
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(style_of(polygons[0]->style), (Style{k_black, k_white, k_none}));
    EXPECT_EQ(style_of(polygons[1]->style), (Style{k_blue, k_white, k_none})) << "part holes are not filled";
    EXPECT_EQ(style_of(polygons[2]->style), (Style{k_red, k_white, k_solid}))
        << "sheet holes are filled white";
    // The sheet is a circle of radius 100 about x = 100, so its extent runs from 0 to 200: the
    // full circle counts, not just its centre.
    EXPECT_EQ(drawing.extent.min.x, 0.0);
    EXPECT_EQ(drawing.extent.max.x, 200.0);
}

TEST(ShapeDrawingTest, PreviewOfAShapeWithHoles)
{
    // One drawing serves both refused inputs, since neither call may add a layer to it.
    t_drawing none;
    build_shape_drawing(nullptr, none);
    EXPECT_EQ(none.layers.count, 0) << "no shape";

    t_shape_with_holes without_outline;
    // The object comes with a main shape already allocated. It is deleted before the pointer is
    // cleared, as clearing alone would leak it, and the null keeps the deleted shape from being
    // used again.
    delete without_outline.main_shape;
    without_outline.main_shape = nullptr;
    build_shape_drawing(&without_outline, none);
    EXPECT_EQ(none.layers.count, 0) << "no main outline";

    t_shape_with_holes shape;
    *shape.main_shape = rectangle_shape(0, 0, 100, 50);
    shape.holes->append(new t_shape(circle_shape(20, 20, 5)));
    shape.holes->append(new t_shape(rectangle_shape(50, 10, 10, 10)));
    t_drawing drawing;
    build_shape_drawing(&shape, drawing);
    ASSERT_EQ(layer_names(drawing), std::vector<std::string>{"first layer"});
    const t_drawing_layer* layer = drawing.layer_at(0);
    // The main outline and the rectangular hole are polygons, while the round hole is stored as a
    // circle. All of them share one layer, and the polygons are left unfilled.
    EXPECT_EQ(layer->polygons.count, 2);
    EXPECT_EQ(layer->circles.count, 1);
    for (const t_drawing_polygon* p : entities<t_drawing_polygon>(layer->polygons))
        EXPECT_EQ(style_of(p->style), (Style{k_black, k_white, k_none}));
    EXPECT_EQ(drawing.extent.L, 100.0);
}

TEST(ShapeDrawingTest, ShapeListColoursFollowMouseAndSelection)
{
    t_shape_list list;
    t_drawing empty;
    build_shape_list_drawing(list, empty);
    EXPECT_EQ(empty.layers.count, 0) << "an empty list draws nothing";

    // Keeps the pointers that were appended to the list, so the test can select entries by index.
    // The polygons come out in the same order, which ties polygons[i] to entries[i].
    std::vector<t_shape_list_entry*> entries;
    for (int i = 0; i < 4; ++i)
    {
        t_shape_list_entry* entry = new t_shape_list_entry();
        entry->shape = new t_shape(rectangle_shape(i * 20.0, 0, 10, 10));
        list.entries.append(entry);
        entries.push_back(entry);
    }
    list.toggle_selection(entries[1]);
    list.toggle_selection(entries[2]);
    // Entry 2 is both selected and highlighted, so its colour shows which state takes precedence.
    // Entry 1 is only selected, and entries 0 and 3 are neither.
    list.highlighted = entries[2];
    t_drawing drawing;
    build_shape_list_drawing(list, drawing);
    const auto polygons = entities<t_drawing_polygon>(drawing.layer_at(0)->polygons);
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[0]->style.pen.colour, k_black);
    EXPECT_EQ(polygons[1]->style.pen.colour, k_green) << "selected";
    EXPECT_EQ(polygons[2]->style.pen.colour, k_red) << "under the mouse wins over selected";
    EXPECT_EQ(polygons[3]->style.pen.colour, k_black);
    // Selection and highlight change the pen alone; the shapes stay unfilled in every state.
    for (const t_drawing_polygon* p : polygons)
        EXPECT_EQ(p->style.brush.fill_mode, k_none);
}

} // namespace
