/*
 * Checks a drawing as a container: entities go into layers found by index, are copied from their
 * sources, measured by bounding box and cleared again. A typical test calls add_layer, fills the
 * layer through the add calls, then reads the layer's lists or the extent directly. The add calls
 * tested for it return 0 whether the entity was stored or refused, so the list counts are what
 * tell the two apart. Layers must exist before entities are added, and the extent is compared only
 * after update_extent or clear has set it. The final test constructs texts on their own, without a
 * drawing.
 */
#include "zarn2/drawing/drawing.h"

#include "geometry/polygon.h"
#include "project/settings/drawing_font.h"
#include "zarn2/drawing/drawing_circle.h"
#include "zarn2/drawing/drawing_layer.h"
#include "zarn2/drawing/drawing_line.h"
#include "zarn2/drawing/drawing_polygon.h"
#include "zarn2/drawing/drawing_rectangle.h"
#include "zarn2/drawing/drawing_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// At the size of k_empty neighbouring doubles lie far more than 1e-9 apart, so there this
// tolerance amounts to exact equality.
constexpr double k_tol = 1e-9;
// Corner value of an empty box: min holds +k_empty and max holds -k_empty, so the box is inside
// out. Twice the value still fits in a double, which keeps the L and W of an empty box finite.
constexpr double k_empty = 1.79769e307;

// A square of side a at (x, y) with its box brought up to date.
t_polygon square(double x, double y, double a)
{
    t_polygon p(t_vertex(x, y, 0), t_vertex(x + a, y, 0), t_vertex(x + a, y + a, 0), t_vertex(x, y + a, 0));
    p.update_bounding_box();
    return p;
}

// Sums all five lists, so an entity that lands in the wrong list, or in two lists, shows up even
// when the expected list has the right count.
int32_t entities_in(const t_drawing_layer* layer)
{
    return layer->circles.count + layer->polygons.count + layer->lines.count + layer->texts.count +
           layer->rectangles.count;
}

struct AddForm
{
    const char* name;
    // Takes the drawing and the layer index; the remaining arguments are fixed inside each lambda.
    std::function<int32_t(t_drawing&, int32_t)> add;
    // the list of the layer the form fills
    t_list t_drawing_layer::*list;
};

std::vector<AddForm> add_forms()
{
    // Static, because the lambdas name these two without capturing them and run after this
    // function has returned.
    static const t_polygon outline = square(0, 0, 10);
    static const t_drawing_font font;
    return {
        {"line", [](t_drawing& d, int32_t i) { return d.add_line(i, 0, 0, 5, 5); }, &t_drawing_layer::lines},
        {"styled line", [](t_drawing& d, int32_t i) { return d.add_line(i, 2, 0xFF, 0, 0, 5, 5); },
         &t_drawing_layer::lines},
        {"rectangle", [](t_drawing& d, int32_t i) { return d.add_rectangle(i, 0, 0, 5, 5); },
         &t_drawing_layer::rectangles},
        {"styled rectangle",
         [](t_drawing& d, int32_t i) { return d.add_rectangle(i, 1, 0, 0xFF00, 1, 0, 0, 5, 5); },
         &t_drawing_layer::rectangles},
        {"circle", [](t_drawing& d, int32_t i) { return d.add_circle(i, 1, 0, 0xFF00, 0, 0, 0, 5); },
         &t_drawing_layer::circles},
        {"polygon", [](t_drawing& d, int32_t i) { return d.add_polygon(i, &outline, 1, 0, 0xFF, 2); },
         &t_drawing_layer::polygons},
        {"text with a font",
         [](t_drawing& d, int32_t i)
         { return d.add_text(i, "a", font, t_drawing_pen(), t_drawing_brush(), 1, 0, 0, 0); },
         &t_drawing_layer::texts},
        {"text with a face",
         [](t_drawing& d, int32_t i)
         { return d.add_text(i, "a", "Serif", 9, false, true, 1, 0, 0, 0, 1, 0, 0, 0); },
         &t_drawing_layer::texts},
    };
}

// Runs each add form against each index on a fresh two-layer drawing. Negative indices fall back
// to layer 0, while indices past the end are refused and not clamped to the last layer.
TEST(DrawingTest, AddFormsFindTheirLayerByIndex)
{
    struct Case
    {
        const char* why;
        int32_t index;
        int32_t receiving_layer; // -1: none
    };
    const std::vector<Case> cases = {
        {"index 0 is the first layer", 0, 0},
        {"index 1 is the second layer", 1, 1},
        {"a negative index finds the first layer", -1, 0},
        {"a far negative index finds the first layer too", -100, 0},
        {"one past the last layer adds nothing", 2, -1},
        {"index 3 of two layers adds nothing", 3, -1},
    };
    for (const AddForm& form : add_forms())
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(form.name) + ": " + c.why);
            t_drawing drawing;
            drawing.add_layer("first");
            drawing.add_layer("second");
            // The result is 0 for refused indices too, so it cannot replace the counts below.
            EXPECT_EQ(form.add(drawing, c.index), 0);
            for (int32_t layer = 0; layer < 2; ++layer)
            {
                const t_drawing_layer* l = drawing.layer_at(layer);
                // For index -100 the receiving layer is 0, so layer 0 expects 1 and layer 1
                // expects 0. For index 2 it is -1, which matches neither layer, so both expect 0.
                const int32_t expected = layer == c.receiving_layer ? 1 : 0;
                EXPECT_EQ((l->*form.list).count, expected) << "layer " << layer;
                EXPECT_EQ(entities_in(l), expected) << "layer " << layer;
            }
            // An index past the end must not create the layer it asks for.
            EXPECT_EQ(drawing.layers.count, 2);
        }
    }
}

// The fallback of negative indices to the first layer must also cope with there being no first
// layer.
TEST(DrawingTest, AddToADrawingWithoutLayersAddsNothing)
{
    for (const AddForm& form : add_forms())
    {
        SCOPED_TRACE(form.name);
        t_drawing drawing;
        EXPECT_EQ(form.add(drawing, 0), 0);
        EXPECT_EQ(form.add(drawing, -1), 0);
        EXPECT_EQ(drawing.layers.count, 0);
    }
}

TEST(DrawingTest, EntitiesKeepOrderOfAdditionAndTheirStyles)
{
    t_drawing drawing;
    drawing.add_layer(nullptr);
    // The arguments after the layer index are pen width, pen colour, brush colour, fill mode, then
    // x, y and the two sizes. The next call leaves out the four style values and gets the
    // defaults.
    drawing.add_rectangle(0, 3, 0x112233, 0x445566, 7, 1, 2, 3, 4);
    drawing.add_rectangle(0, 5, 6, 7, 8);
    drawing.add_line(0, 1, 2, 3, 4);

    const t_drawing_layer* layer = drawing.layer_at(0);
    EXPECT_EQ(layer->name, nullptr);
    // Fatal on failure, because the items at 0 and 1 are dereferenced below.
    ASSERT_EQ(layer->rectangle_count(), 2);
    // The cast is unchecked, so the type must be the one this list holds.
    const auto* first = static_cast<const t_drawing_rectangle*>(layer->rectangles.item_at(0));
    const auto* second = static_cast<const t_drawing_rectangle*>(layer->rectangles.item_at(1));
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->style.pen.width, 3);
    EXPECT_EQ(first->style.pen.colour, 0x112233u);
    EXPECT_EQ(first->style.brush.colour, 0x445566u);
    EXPECT_EQ(first->style.brush.fill_mode, 7) << "fill modes are stored as given";
    EXPECT_EQ(second->x, 5);
    EXPECT_EQ(second->style.pen.width, 1) << "default style: width 1, black, white, solid";
    EXPECT_EQ(second->style.pen.colour, 0u);
    EXPECT_EQ(second->style.brush.colour, 0xFFFFFFu);
    EXPECT_EQ(second->style.brush.fill_mode, 0);
    const auto* line = static_cast<const t_drawing_line*>(layer->lines.item_at(0));
    EXPECT_EQ(line->pen.width, 1);
    EXPECT_EQ(line->pen.colour, 0u);
}

struct ExtentCase
{
    const char* why;
    std::function<void(t_drawing&)> fill;
    // Expected box after update_extent, where L is max.x - min.x and W is max.y - min.y.
    double min_x, min_y, max_x, max_y, L, W;
};

TEST(DrawingTest, ExtentCountsRectanglesCirclesAndPolygonBoxes)
{
    const std::vector<ExtentCase> cases = {
        {"no layers: the empty box, with L and W computed from it", [](t_drawing&) {}, k_empty, k_empty,
         -k_empty, -k_empty, -2 * k_empty, -2 * k_empty},
        {"lines and texts do not count",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_layer("b");
             // Both the line and the text reach far beyond anything else, so counting either would
             // replace the empty corners.
             d.add_line(0, -50, -50, 500, 500);
             d.add_text(1, "far", t_drawing_font(), t_drawing_pen(), t_drawing_brush(), 1, 900, 900, 0);
         },
         k_empty, k_empty, -k_empty, -k_empty, -3.59538e307, -3.59538e307},
        {"a rectangle and a circle",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_rectangle(0, 10, 20, 100, 50);
             // The rectangle spans 10..110 by 20..70 and the circle -5..5 both ways. Together they
             // give -5..110 by -5..70, so L is 115 and W is 75.
             d.add_circle(0, 1, 0, 0, 0, 0, 0, 5);
         },
         -5, -5, 110, 70, 115, 75},
        {"entities of every layer count",
         [](t_drawing& d)
         {
             d.add_layer("a");
             d.add_layer("b");
             d.add_rectangle(0, 0, 0, 10, 10);
             // The circle spans 28..32 by 38..42, so it sets the maximum while the rectangle on
             // the other layer sets the minimum.
             d.add_circle(1, 1, 0, 0, 0, 30, 40, 2);
         },
         0, 0, 32, 42, 32, 42},
        {"a polygon counts with its stored box, even a stale one",
         [](t_drawing& d)
         {
             d.add_layer("a");
             t_polygon p = square(0, 0, 10);
             p.translate(1000, 1000); // moves the vertices and the box corners alike
             p.vertices[2].x = 5000;  // the box is not recomputed
             // The drawing must keep its own copy, since p is gone by the time update_extent runs.
             // Reading the vertices instead of the box would give a max.x of 5000, not 1010.
             d.add_polygon(0, &p, 1, 0, 0, 0);
         },
         1000, 1000, 1010, 1010, 10, 10},
    };
    for (const ExtentCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        c.fill(drawing);
        drawing.update_extent();
        EXPECT_NEAR(drawing.extent.min.x, c.min_x, k_tol);
        EXPECT_NEAR(drawing.extent.min.y, c.min_y, k_tol);
        EXPECT_NEAR(drawing.extent.max.x, c.max_x, k_tol);
        EXPECT_NEAR(drawing.extent.max.y, c.max_y, k_tol);
        // Compared relative to size, because the decimal literal for an empty box may differ in
        // its last bits from the computed difference.
        EXPECT_DOUBLE_EQ(drawing.extent.L, c.L);
        EXPECT_DOUBLE_EQ(drawing.extent.W, c.W);
    }
}

TEST(DrawingTest, ClearTextsKeepsEverythingElse)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_layer("b");
    drawing.add_rectangle(0, 10, 20, 100, 50);
    drawing.add_line(1, 0, 0, 1, 1);
    for (int32_t layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 3; ++i)
            drawing.add_text(layer, "label", "Serif", 10, false, false, 1, 0, 0, 0, 1, 0, 0, 0);
    drawing.update_extent();
    // A copy, so the later update_extent cannot change it. Only the rectangle counts, which gives
    // min.x 10, max.y 70 and L 100.
    const t_bounding_box before = drawing.extent;

    drawing.clear_texts();
    EXPECT_EQ(drawing.layer_at(0)->texts.count, 0);
    EXPECT_EQ(drawing.layer_at(1)->texts.count, 0);
    EXPECT_EQ(drawing.layer_at(0)->rectangle_count(), 1);
    EXPECT_EQ(drawing.layer_at(1)->line_count(), 1);
    EXPECT_EQ(drawing.extent.min.x, before.min.x) << "clear_texts leaves the extent";
    EXPECT_EQ(drawing.extent.L, before.L);
    // Recomputing without texts must give the same box, which shows that the texts had no part in
    // the first one.
    drawing.update_extent();
    EXPECT_EQ(drawing.extent.min.x, before.min.x) << "texts never counted";
    EXPECT_EQ(drawing.extent.max.y, before.max.y);

    drawing.add_text(1, "again", "Serif", 10, false, false, 1, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(drawing.layer_at(1)->texts.count, 1) << "texts can be added again after clearing";
}

TEST(DrawingTest, ClearStartsAgainFromLayerZero)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_layer("b");
    drawing.add_rectangle(1, 0, 0, 10, 10);
    drawing.update_extent();

    drawing.clear();
    EXPECT_EQ(drawing.layers.count, 0);
    EXPECT_EQ(drawing.layer_at(0), nullptr);
    // clear sets L and W to 0 although the corners are the empty ones. This differs from
    // update_extent on a drawing without layers, which computes -2 * k_empty for both.
    EXPECT_EQ(drawing.extent.L, 0);
    EXPECT_EQ(drawing.extent.W, 0);
    EXPECT_EQ(drawing.extent.min.x, k_empty);
    EXPECT_EQ(drawing.extent.max.y, -k_empty);

    // The first layer added after clear takes index 0 again.
    drawing.add_layer("fresh");
    drawing.add_circle(0, 1, 0, 0, 0, 0, 0, 1);
    ASSERT_NE(drawing.layer_at(0), nullptr);
    EXPECT_STREQ(drawing.layer_at(0)->name, "fresh");
    EXPECT_EQ(drawing.layer_at(0)->circle_count(), 1);
}

TEST(DrawingTest, EntitiesOwnCopiesOfWhatTheyWereGiven)
{
    // Writable arrays and not literals, so that the sources can be overwritten after the add
    // calls.
    char name[] = "parts";
    char text[] = "piece 1";
    // The two flags are italic, then bold.
    t_drawing_font font("Serif", 9, true, false);
    t_polygon outline = square(0, 0, 10);

    t_drawing drawing;
    drawing.add_layer(name);
    drawing.add_polygon(0, &outline, 1, 0, 0, 0);
    drawing.add_text(0, text, font, t_drawing_pen(4, 0xFF), t_drawing_brush(0xFF00, 1), 1, 7, 8, 45);
    drawing.add_text(0, nullptr, nullptr, 11, false, true, 1, 0, 0, 0, 1, 0, 0, 0);
    // From here on each source differs from what was passed in. A drawing that kept a pointer to
    // any of them would show the X, the Mono face or the 99 below.
    name[0] = 'X';
    text[0] = 'X';
    font.set_face("Mono");
    outline.vertices[0].x = 99;
    outline.box.min.x = 99;

    const t_drawing_layer* layer = drawing.layer_at(0);
    EXPECT_STREQ(layer->name, "parts");
    const auto* polygon = static_cast<const t_drawing_polygon*>(layer->polygons.item_at(0));
    EXPECT_EQ(polygon->outline->vertices[0].x, 0);
    EXPECT_EQ(polygon->outline->box.min.x, 0);
    EXPECT_EQ(polygon->outline->count, 4);

    const auto* copied = static_cast<const t_drawing_text*>(layer->texts.item_at(0));
    EXPECT_STREQ(copied->text, "piece 1");
    EXPECT_STREQ(copied->font.face, "Serif");
    EXPECT_EQ(copied->font.size, 9);
    EXPECT_EQ(copied->font.italic, 1);
    EXPECT_EQ(copied->style.pen.colour, 0xFFu);
    EXPECT_EQ(copied->style.brush.fill_mode, 1);
    EXPECT_EQ(copied->flag, 1);
    EXPECT_EQ(copied->angle, 45);

    // The stored null and the empty string from text_or_empty are separate results; code that
    // reads text directly has to handle null.
    const auto* unnamed = static_cast<const t_drawing_text*>(layer->texts.item_at(1));
    EXPECT_EQ(unnamed->text, nullptr) << "a null text is kept as null";
    EXPECT_STREQ(unnamed->text_or_empty(), "");
    EXPECT_STREQ(unnamed->font.face, "Times New Roman") << "a null face gives the default face";
    EXPECT_EQ(unnamed->font.size, 11);
    EXPECT_EQ(unnamed->font.bold, 1);
}

// A missing outline is refused even though the layer index is valid, and the result is again 0.
TEST(DrawingTest, AddPolygonWithoutOutlineAddsNothing)
{
    t_drawing drawing;
    drawing.add_layer("a");
    EXPECT_EQ(drawing.add_polygon(0, nullptr, 1, 0, 0, 0), 0);
    EXPECT_EQ(drawing.layer_at(0)->polygon_count(), 0);
}

// The flag depends on the constructor: 1 without arguments or with text and anchor, 0 with a font
// or with an angle.
TEST(DrawingTest, TextConstructorsSetAnchorAngleAndFlag)
{
    const t_drawing_font serif("Serif", 8, false, false);
    struct Case
    {
        const char* why;
        // Returns a new object that the loop below owns and deletes.
        std::function<t_drawing_text*()> make;
        const char* text;
        double x, y, angle;
        int32_t flag;
        const char* face;
    };
    const std::vector<Case> cases = {
        {"no arguments", [] { return new t_drawing_text(); }, nullptr, 0, 0, 0, 1, "Times New Roman"},
        {"text and font, made to be measured", [&] { return new t_drawing_text("m", serif); }, "m", 0, 0, 0,
         0, "Serif"},
        {"text and anchor", [] { return new t_drawing_text("a", 3, 4); }, "a", 3, 4, 0, 1, "Times New Roman"},
        {"text, anchor and angle", [] { return new t_drawing_text("b", 3, 4, 90); }, "b", 3, 4, 90, 0,
         "Times New Roman"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing_text* t = c.make();
        EXPECT_STREQ(t->text_or_empty(), c.text == nullptr ? "" : c.text);
        // Checked apart from the line above, where a null text and an empty one look the same.
        EXPECT_EQ(t->text == nullptr, c.text == nullptr);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, c.y);
        EXPECT_EQ(t->angle, c.angle);
        EXPECT_EQ(t->flag, c.flag);
        EXPECT_STREQ(t->font.face, c.face);
        EXPECT_EQ(t->style.brush.colour, 0xFFFFFFu);
        // Reached even when a check fails, because the EXPECT macros do not leave the test; an
        // ASSERT above would leak the text.
        delete t;
    }
}

} // namespace
