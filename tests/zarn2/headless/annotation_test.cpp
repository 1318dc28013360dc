/*
 * Checks where texts land on a sheet drawing, first for the placement functions alone and then for
 * a whole annotated sheet. A placement function gets a piece, texts with their measured widths, a
 * character width m and a line height h, and uses the first arrangement that fits. Expected
 * positions are exact numbers, which is possible because widths are given by hand or come from a
 * fixed measurer instead of a real font. The sheet tests build the drawing first and annotate it
 * second, then read the texts back from layer 0 in the order they were added.
 */
#include "zarn2/drawing/annotation_cascades.h"
#include "zarn2/drawing/sheet_annotation.h"

#include "project/settings/drawing_font.h"
#include "project/settings/interface_settings.h"
#include "texts/init_texts.h"
#include "zarn2/drawing/sheet_drawing.h"

#include "zarn2/headless/result_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-9;
// Angle of a text that reads upward. Its y is the lower end, where the text starts, so a text of
// width 30 at y 535 covers 505 to 535.
constexpr double k_up = 90;

// Compares in order, so a test also fixes the sequence in which texts are added. The fatal size
// check keeps the loop from indexing past the end of actual; it leaves this helper alone, and the
// caller goes on with its next row.
void expect_texts(const std::vector<t_placed_text>& actual, const std::vector<t_placed_text>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("text " + std::to_string(i) + " \"" + expected[i].text + "\"");
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_NEAR(actual[i].x, expected[i].x, k_tol);
        EXPECT_NEAR(actual[i].y, expected[i].y, k_tol);
        // Compared without a tolerance, since the expected angles are the constants 0 and 90 and
        // not computed values.
        EXPECT_EQ(actual[i].angle, expected[i].angle);
    }
}

// A drawing with the one layer every sheet text goes to.
struct Canvas
{
    t_drawing drawing;
    t_drawing_font font;
    // The layer has to exist before anything is placed: the tests read the texts back from layer
    // 0, which is this one.
    Canvas() { drawing.add_layer("draw"); }
};

// Shared by several tests below: x0 and y0 are the piece's corner, L its size along x and H its
// size along y. An empty expected list means that no text may be added.
struct SizesCase
{
    const char* why;
    double x0, y0, L, H;
    std::vector<t_placed_text> expected;
};

TEST(AnnotationCascadeTest, SizesTakeTheFirstArrangementThatFits)
{
    // a = b = 30, m = 10, h = 8
    const t_measured_text ls = {"600", 30};
    const t_measured_text ws = {"300", 30};
    // Centring gives the numbers. Row 1: x = 1000 + (100 - 30) / 2 = 1035, and the turned text
    // starts at y = 500 + 40 / 2 + 30 / 2 = 535. In row 2, L = 35 is less than a + m = 40, so the
    // length text moves to the right end, 1000 + 35 - 30 = 1005. The joined text counts its "x" as
    // m, so it is 30 + 10 + 30 = 70 wide and starts at 1000 + (100 - 70) / 2 = 1015.
    const std::vector<SizesCase> cases = {
        {"1: length along the top, width turned along the left",
         1000,
         500,
         100,
         40,
         {{"600", 1035, 500, 0}, {"300", 1000, 535, k_up}}},
        {"1 with the rooms equal to the needs (L = a + m, H = b)",
         0,
         0,
         40,
         30,
         {{"600", 5, 0, 0}, {"300", 0, 30, k_up}}},
        {"2: too short for the gap, length at the right end",
         1000,
         500,
         35,
         40,
         {{"600", 1005, 500, 0}, {"300", 1000, 535, k_up}}},
        {"3: the piece's worked example, both stacked",
         0,
         0,
         100,
         20,
         {{"600", 35, 0, 0}, {"300", 35, 8, 0}}},
        {"4: both turned in two columns",
         1000,
         500,
         20,
         100,
         {{"600", 1000, 565, k_up}, {"300", 1008, 565, k_up}}},
        {"5: joined across", 1000, 500, 100, 10, {{"600x300", 1015, 500, 0}}},
        {"6: joined upward", 1000, 500, 10, 100, {{"600x300", 1000, 585, k_up}}},
        {"nothing fits", 1000, 500, 5, 5, {}},
    };
    for (const SizesCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        Canvas canvas;
        place_sizes(canvas.drawing, canvas.font, piece_at(c.x0, c.y0, c.L, c.H), ls, ws, 10, 8);
        expect_texts(texts_of(canvas.drawing, 0), c.expected);
    }
}

TEST(AnnotationCascadeTest, WasteLengthRunsAlongXAndItsTextComesFirst)
{
    // 100 along x (its length), 40 along y (its width): placed like a piece of L = 100, H = 40
    const t_waste waste = waste_at(200, 300, 100, 40);
    // The unequal widths 30 and 20 show which text went where: the length starts at 200 + (100 -
    // 30) / 2 = 235, the turned width at 300 + 40 / 2 + 20 / 2 = 330. Swapped texts would give
    // other numbers.
    Canvas canvas;
    place_waste_sizes(canvas.drawing, canvas.font, waste, {"100", 30}, {"40", 20}, 10, 8);
    expect_texts(texts_of(canvas.drawing, 0), {{"100", 235, 300, 0}, {"40", 200, 330, k_up}});

    // With H = 10 the turned width text of 20 no longer fits, nor do two lines of 8, so the sizes
    // are joined: 30 + 10 + 20 = 60 wide, starting at (100 - 60) / 2 = 20.
    Canvas joined;
    place_waste_sizes(joined.drawing, joined.font, waste_at(0, 0, 100, 10), {"100", 30}, {"40", 20}, 10, 8);
    expect_texts(texts_of(joined.drawing, 0), {{"100x40", 20, 0, 0}});
}

// One row serves two functions that take the same arguments. Their expectations differ in two
// rows: the first, and the one with a tight width text.
struct TextCase
{
    const char* why;
    double L, H;
    double t;
    std::vector<t_placed_text> label;    // with the label as T
    std::vector<t_placed_text> customer; // with the customer name as T
};

TEST(AnnotationCascadeTest, SizesWithALabelOrACustomerName)
{
    // a = b = 40, m = 10, h = 12; every piece at (0, 0)
    const t_measured_text ls = {"SL", 40};
    const t_measured_text ws = {"SW", 40};
    // Where the width text stands at the left, T is centred in the rest and so sits m / 2 = 5
    // further right: (200 - 60) / 2 + 5 = 75. Its y in row 1 is 50 - 12 = 38 for a label and (50 +
    // 12) / 2 = 31 for a customer. The single line of row 6 counts "x" and the space as m each: 40
    // + 10 + 40 + 10 + 60 = 160, so it starts at (200 - 160) / 2 = 20.
    const std::vector<TextCase> cases = {
        {"1 (H = b + m exactly): T at the bottom for a label, in the middle for a customer",
         200,
         50,
         60,
         {{"SL", 80, 0, 0}, {"SW", 0, 45, k_up}, {"T", 75, 38, 0}},
         {{"SL", 80, 0, 0}, {"SW", 0, 45, k_up}, {"T", 75, 31, 0}}},
        {"2: no room for T and a gap",
         65,
         60,
         60,
         {{"SL", 17.5, 0, 0}, {"SW", 0, 50, k_up}, {"T", 7.5, 36, 0}},
         {{"SL", 17.5, 0, 0}, {"SW", 0, 50, k_up}, {"T", 7.5, 36, 0}}},
        {"5: sizes joined on top, T at the bottom",
         100,
         30,
         60,
         {{"SLxSW", 5, 0, 0}, {"T", 20, 18, 0}},
         {{"SLxSW", 5, 0, 0}, {"T", 20, 18, 0}}},
        {"6: one line of sizes and T", 200, 20, 60, {{"SLxSW T", 20, 0, 0}}, {{"SLxSW T", 20, 0, 0}}},
        {"7: three lines",
         70,
         38,
         60,
         {{"SL", 15, 0, 0}, {"SW", 15, 26, 0}, {"T", 5, 14, 0}},
         {{"SL", 15, 0, 0}, {"SW", 15, 26, 0}, {"T", 5, 14, 0}}},
        {"8: T turned in the middle",
         55,
         100,
         60,
         {{"SL", 7.5, 0, 0}, {"SW", 0, 70, k_up}, {"T", 33.5, 85, k_up}},
         {{"SL", 7.5, 0, 0}, {"SW", 0, 70, k_up}, {"T", 33.5, 85, k_up}}},
        {"9: sizes joined and T, both turned",
         30,
         100,
         60,
         {{"SLxSW", 0, 95, k_up}, {"T", 12, 85, k_up}},
         {{"SLxSW", 0, 95, k_up}, {"T", 12, 85, k_up}}},
        {"10: three turned columns",
         38,
         80,
         60,
         {{"SL", 0, 60, k_up}, {"SW", 12, 60, k_up}, {"T", 24, 70, k_up}},
         {{"SL", 0, 60, k_up}, {"SW", 12, 60, k_up}, {"T", 24, 70, k_up}}},
        {"11: one turned line", 20, 200, 60, {{"SLxSW T", 0, 180, k_up}}, {{"SLxSW T", 0, 180, k_up}}},
        {"no room for T, tight width text: the label's fallback moves the length text m/2 right",
         100,
         45,
         500,
         {{"SL", 35, 0, 0}, {"SW", 0, 42.5, k_up}},
         {{"SL", 30, 0, 0}, {"SW", 0, 42.5, k_up}}},
        {"no room for T, a gap beside the width text: both fall back alike",
         100,
         60,
         500,
         {{"SL", 30, 0, 0}, {"SW", 0, 50, k_up}},
         {{"SL", 30, 0, 0}, {"SW", 0, 50, k_up}}},
        {"nothing fits", 10, 10, 60, {}, {}},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_placed_piece piece = piece_at(0, 0, c.L, c.H);
        // The rows with a width of 500 force the fallback: such a T fits in no arrangement, so the
        // sizes stay and T is dropped.
        const t_measured_text T = {"T", c.t};
        Canvas with_label;
        place_sizes_and_label(with_label.drawing, with_label.font, piece, ls, ws, T, 10, 12);
        {
            SCOPED_TRACE("label");
            expect_texts(texts_of(with_label.drawing, 0), c.label);
        }
        // A fresh canvas, because the placement functions add to the drawing; on the first one the
        // label's texts would be counted as well.
        Canvas with_customer;
        place_sizes_and_customer(with_customer.drawing, with_customer.font, piece, ls, ws, T, 10, 12);
        {
            SCOPED_TRACE("customer");
            expect_texts(texts_of(with_customer.drawing, 0), c.customer);
        }
    }
}

TEST(AnnotationCascadeTest, SizesLabelAndCustomerKeepTheSizesAsThreeTexts)
{
    // a = b = 40, label 60, customer 50, m = 10, h = 12; every piece at (0, 0)
    const t_measured_text ls = {"SL", 40};
    const t_measured_text ws = {"SW", 40};
    const t_measured_text label = {"LB", 60};
    const t_measured_text customer = {"CU", 50};
    // Here the joined sizes remain three separate texts, yet they are centred as one of 40 + 10 +
    // 40 = 90. In row 2 they start at (200 - 90) / 2 = 55, and the next two follow at 55 + 40 = 95
    // and 95 + 10 = 105. Turned, the same steps run towards smaller y: 100 + 45 = 145, then 105,
    // then 95. In the fallback row H = 20 has no room for three lines of 12, so label and customer
    // are both dropped.
    const std::vector<SizesCase> cases = {
        {"1: sizes at the edges, label over customer in the middle",
         0,
         0,
         200,
         60,
         {{"SL", 80, 0, 0}, {"SW", 0, 50, k_up}, {"LB", 75, 42, 0}, {"CU", 80, 30, 0}}},
        {"2: sizes across the top as three texts, then label and customer",
         0,
         0,
         200,
         40,
         {{"SL", 55, 0, 0}, {"x", 95, 0, 0}, {"SW", 105, 0, 0}, {"LB", 70, 12, 0}, {"CU", 75, 24, 0}}},
        {"3: all turned",
         0,
         0,
         40,
         200,
         {{"SL", 0, 145, k_up},
          {"x", 0, 105, k_up},
          {"SW", 0, 95, k_up},
          {"LB", 12, 135, k_up},
          {"CU", 24, 130, k_up}}},
        {"fallback to the sizes, joined as three texts",
         0,
         0,
         200,
         20,
         {{"SL", 55, 0, 0}, {"x", 95, 0, 0}, {"SW", 105, 0, 0}}},
    };
    for (const SizesCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        Canvas canvas;
        place_sizes_label_and_customer(canvas.drawing, canvas.font, piece_at(c.x0, c.y0, c.L, c.H), ls, ws,
                                       label, customer, 10, 12);
        expect_texts(texts_of(canvas.drawing, 0), c.expected);
    }
}

TEST(AnnotationCascadeTest, LabelAndCustomerWithoutSizes)
{
    // label 60, customer 50, h = 12
    const t_measured_text label = {"LB", 60};
    const t_measured_text customer = {"CU", 50};
    // The limits are inclusive: a width of 60 holds the label of 60, and a height of 24 holds two
    // lines of 12. One unit less in either direction places nothing, not even the customer name
    // that would still fit by itself.
    const std::vector<SizesCase> cases = {
        {"both fit, with two lines exactly", 10, 20, 60, 24, {{"LB", 10, 44, 0}, {"CU", 15, 32, 0}}},
        {"the label does not fit across", 10, 20, 59, 100, {}},
        {"two lines do not fit", 10, 20, 100, 23, {}},
    };
    for (const SizesCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        Canvas canvas;
        place_label_and_customer(canvas.drawing, canvas.font, piece_at(c.x0, c.y0, c.L, c.H), label, customer,
                                 12);
        expect_texts(texts_of(canvas.drawing, 0), c.expected);
    }
}

TEST(AnnotationCascadeTest, LabelOrCustomerAloneIsAlwaysPlaced)
{
    const t_measured_text long_text = {"LONG", 500};
    // There is no fitting test here, so a start outside the piece is expected: (100 - 500) / 2 =
    // -200. Turned, the text starts at 100 / 2 + 500 / 2 = 300 and its column at (40 - 12) / 2 =
    // 14. The nearly square row has to carry 26.00000005, because the extra 0.00000005 is larger
    // than k_tol.
    const std::vector<SizesCase> cases = {
        {"longer than the piece, still placed, horizontal on a wide piece",
         0,
         0,
         100,
         40,
         {{"LONG", -200, 26, 0}}},
        {"a square piece gets it horizontal", 0, 0, 40, 40, {{"LONG", -230, 26, 0}}},
        {"within 1e-6 of square counts as square", 0, 0, 40, 40.0000001, {{"LONG", -230, 26.00000005, 0}}},
        {"a taller piece gets it turned", 0, 0, 40, 100, {{"LONG", 14, 300, k_up}}},
    };
    for (const SizesCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        Canvas label;
        place_label(label.drawing, label.font, piece_at(c.x0, c.y0, c.L, c.H), long_text, 12);
        expect_texts(texts_of(label.drawing, 0), c.expected);
        Canvas customer;
        place_customer(customer.drawing, customer.font, piece_at(c.x0, c.y0, c.L, c.H), long_text, 12);
        expect_texts(texts_of(customer.drawing, 0), c.expected);
    }
}

// The sheet of the annotation tests: 1000 x 500, fitted at scale 1 into
// 1020 x 520 with margin 10; 10 pixels per byte and lines 8 high, so with
// zoom ratio 1 m = 10 and h = 8 model units.
struct AnnotatedSheet
{
    t_sheet_result sheet;
    t_drawing drawing;
    t_interface_settings settings;
    t_drawing_font font;

    // Switches the four kinds of piece and waste texts off, so a new sheet yields just its own
    // three texts: two sizes and the caption. Tests turn on what they need before they call
    // annotate. The English texts have to be loaded because the caption is compared word for word.
    AnnotatedSheet(double L, double H)
    {
        init_texts_english();
        set_board(sheet, L, H);
        settings.show_info_2d.show_part_size_2d = 0;
        settings.show_info_2d.show_part_label_2d = 0;
        settings.show_info_2d.show_customer_name_2d = 0;
        settings.show_info_2d.show_waste_size_2d = 0;
    }
    std::vector<t_placed_text> annotate(double zoom_ratio)
    {
        drawing.clear();
        build_sheet_drawing(sheet, drawing, settings);
        t_fixed_measurer measurer(10, 8);
        annotate_sheet_drawing(measurer, sheet, drawing, settings, font, 1020, 520, 10, zoom_ratio, 1.0);
        return texts_of(drawing, 0);
    }
};

// The sizes stand one line height outside the sheet, hence -8, and are centred by width: "1000" is
// 4 * 10 = 40 wide, so x = 500 - 20 = 480. The caption starts at (1000 - 420) / 2 = 290, or turned
// at y = 500 + 420 / 2 = 710. A square sheet is treated like a long one.
TEST(SheetAnnotationTest, SheetSizesAndCaptionAroundTheUsableArea)
{
    struct Case
    {
        const char* why;
        double L, H;
        std::vector<t_placed_text> expected;
    };
    // captions of 42 bytes: w = 420
    const std::vector<Case> cases = {
        {"a long sheet: caption under the usable area",
         1000,
         500,
         {{"1000", 480, -8, 0},
          {"500", -8, 265, k_up},
          {"Quantity=1; Area of utilized parts=50.000%", 290, 500, 0}}},
        {"a square sheet: caption under it",
         500,
         500,
         {{"500", 235, -8, 0},
          {"500", -8, 265, k_up},
          {"Quantity=1; Area of utilized parts=50.000%", 40, 500, 0}}},
        {"a wider sheet: caption turned along the right of the usable area",
         500,
         1000,
         {{"500", 235, -8, 0},
          {"1000", -8, 520, k_up},
          {"Quantity=1; Area of utilized parts=50.000%", 500, 710, k_up}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        AnnotatedSheet s(c.L, c.H);
        // Half of the sheet's area, which makes the caption say 50.000% in every row, so its width
        // stays 420.
        s.sheet.area_covered = measure_of(c.L * c.H / 2);
        // a zoom ratio of 1 / the fit scale keeps a model unit per pixel
        const double fit = std::min(1000 / c.L, 500 / c.H);
        expect_texts(s.annotate(1.0 / fit), c.expected);
    }
}

TEST(SheetAnnotationTest, SettingsChooseTheCascadeOfEveryPiece)
{
    struct Case
    {
        const char* why;
        // Copied into the settings as they are, where 0 hides a kind of text and 1 shows it.
        uint8_t sizes, label, customer, waste;
        const char* piece_label;
        double zoom_ratio;
        std::vector<t_placed_text> expected; // after the sheet's three texts
    };
    // a piece 200 x 60 at (100, 100): cx = 200, cy = 130; a waste 100 x 40 at (600, 0)
    const std::vector<Case> cases = {
        {"all off: the sheet's texts alone", 0, 0, 0, 0, "Door", 1, {}},
        {"sizes", 1, 0, 0, 0, "Door", 1, {{"200", 185, 100, 0}, {"60", 100, 140, k_up}}},
        {"sizes and label",
         1,
         1,
         0,
         0,
         "Door",
         1,
         {{"200", 185, 100, 0}, {"60", 100, 140, k_up}, {"Door", 185, 152, 0}}},
        {"an empty label counts as not shown: sizes and customer",
         1,
         1,
         1,
         0,
         "",
         1,
         {{"200", 185, 100, 0}, {"60", 100, 140, k_up}, {"Acme", 185, 134, 0}}},
        {"all three",
         1,
         1,
         1,
         0,
         "Door",
         1,
         {{"200", 185, 100, 0}, {"60", 100, 140, k_up}, {"Door", 185, 138, 0}, {"Acme", 185, 130, 0}}},
        {"label and customer without sizes",
         0,
         1,
         1,
         0,
         "Door",
         1,
         {{"Door", 180, 138, 0}, {"Acme", 180, 130, 0}}},
        {"the label alone", 0, 1, 0, 0, "Door", 1, {{"Door", 180, 134, 0}}},
        {"the customer alone", 0, 0, 1, 0, "Door", 1, {{"Acme", 180, 134, 0}}},
        {"waste sizes only: pieces stay bare",
         0,
         0,
         0,
         1,
         "Door",
         1,
         {{"100", 635, 0, 0}, {"40", 600, 30, k_up}}},
        {"a label too long for the piece at the fitted zoom",
         1,
         1,
         0,
         0,
         "A very long door label",
         1,
         {{"200", 185, 100, 0}, {"60", 100, 140, k_up}}},
        {"zoomed in 4 times the long label fits too",
         1,
         1,
         0,
         0,
         "A very long door label",
         4,
         {{"200", 196.25, 100, 0}, {"60", 100, 132.5, k_up}, {"A very long door label", 173.75, 158, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        AnnotatedSheet s(1000, 500);
        t_placed_piece piece = piece_at(100, 100, 200, 60);
        piece.label = c.piece_label;
        piece.customer = "Acme";
        set_layout(s.sheet, {piece}, {}, {waste_at(600, 0, 100, 40)});
        s.settings.show_info_2d.show_part_size_2d = c.sizes;
        s.settings.show_info_2d.show_part_label_2d = c.label;
        s.settings.show_info_2d.show_customer_name_2d = c.customer;
        s.settings.show_info_2d.show_waste_size_2d = c.waste;
        const std::vector<t_placed_text> texts = s.annotate(c.zoom_ratio);
        // Has to be fatal: with fewer than three texts, begin() + 3 below would run past the end.
        ASSERT_GE(texts.size(), 3u);
        expect_texts(std::vector<t_placed_text>(texts.begin() + 3, texts.end()), c.expected);
    }
}

// Mirrors a change of zoom: the shapes stay, the texts are removed and placed again at ratio 2.
// The number of texts is compared and not their positions, since these depend on the ratio.
// Without clear_texts the second pass would add to the first.
TEST(SheetAnnotationTest, ReannotatingAfterClearingTextsLeavesOneSet)
{
    AnnotatedSheet s(1000, 500);
    s.settings.show_info_2d.show_part_size_2d = 1;
    set_layout(s.sheet, {piece_at(0, 0, 300, 200)}, {}, {});
    const size_t once = s.annotate(1).size();
    t_fixed_measurer measurer(10, 8);
    s.drawing.clear_texts();
    annotate_sheet_drawing(measurer, s.sheet, s.drawing, s.settings, s.font, 1020, 520, 10, 2.0, 1.0);
    EXPECT_EQ(texts_of(s.drawing, 0).size(), once);
}

} // namespace
