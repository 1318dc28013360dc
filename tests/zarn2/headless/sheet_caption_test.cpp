/*
 * Checks the caption line of a sheet in two steps: first the text built from quantity, covered
 * area and label, then its place and style once it is added to a drawing. True-shape sheets carry
 * the covered area as a fraction of 1, rectangular ones as an absolute area divided by the board's
 * size. The words come from global text buffers, so a test loads a language before it asks for a
 * caption.
 */
#include "zarn2/drawing/sheet_caption.h"

#include "project/settings/drawing_font.h"
#include "texts/init_texts.h"
#include "zarn2/drawing/nest_sheet_drawing.h"
#include "zarn2/drawing/sheet_drawing.h"
#include "project/settings/interface_settings.h"

#include "zarn2/headless/result_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-9;

TEST(SheetCaptionTest, TrueShapeCaptionText)
{
    init_texts_english();
    struct Case
    {
        const char* why;
        double area_covered;
        int32_t quantity;
        const char* label;
        const char* expected;
    };
    // Cutting shows in the first case: 0.4567891 is 45.67891 %, which rounding would turn into
    // 45.679 and cutting leaves at 45.678.
    const std::vector<Case> cases = {
        {"cut to three decimals, never rounded up", 0.4567891, 2, "",
         "Quantity=2; Area of utilized parts=45.678%"},
        {"a fully covered sheet", 1.0, 1, "", "Quantity=1; Area of utilized parts=100.000%"},
        {"a label follows after two blanks", 0.5, 3, "Oak 18",
         "Quantity=3; Area of utilized parts=50.000%  Oak 18"},
        {"0.29 * 100000 is a hair below 29000 and is cut", 0.29, 1, "",
         "Quantity=1; Area of utilized parts=28.999%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet sheet;
        sheet.area_covered = c.area_covered;
        sheet.quantity = c.quantity;
        sheet.label = c.label;
        EXPECT_EQ(nest_sheet_caption(sheet), c.expected);
    }
}

TEST(SheetCaptionTest, RectangularCaptionIsAShareOfTheWholeSheet)
{
    init_texts_english();
    struct Case
    {
        const char* why;
        double area_covered;
        const char* expected;
    };
    // a sheet of 2000 x 1000
    const std::vector<Case> cases = {
        {"the whole sheet", 2000000, "Quantity=1; Area of utilized parts=100.000%"},
        {"cut, never rounded: 12.3456789 %", 246913.578, "Quantity=1; Area of utilized parts=12.345%"},
        {"nothing placed", 0, "Quantity=1; Area of utilized parts=0.000%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_sheet_result sheet;
        // The board must be set because the area is divided by it: 246913.578 / (2000 * 1000) =
        // 0.123456789, shown as 12.345.
        set_board(sheet, 2000, 1000);
        sheet.area_covered = measure_of(c.area_covered);
        EXPECT_EQ(sheet_caption(sheet), c.expected);
    }
}

TEST(SheetCaptionTest, CaptionFollowsTheMessageBuffers)
{
    init_texts_german();
    t_nest_sheet sheet;
    sheet.area_covered = 0.25;
    sheet.quantity = 1;
    // The text is kept in a std::string before English is loaded again, so the checks read what
    // the German buffers gave.
    const std::string caption = nest_sheet_caption(sheet);
    init_texts_english();
    EXPECT_EQ(caption.find("Quantity"), std::string::npos) << caption;
    EXPECT_NE(caption.find("=1; "), std::string::npos) << caption;
}

TEST(SheetCaptionTest, LabelLongerThanAnyBufferIsKeptWhole)
{
    init_texts_english();
    const std::string label(5000, 'L');
    t_nest_sheet nest;
    nest.quantity = 1;
    nest.label = label.c_str();
    t_sheet_result sheet;
    set_board(sheet, 10, 10);
    sheet.sheet.label = label.c_str();
    for (const std::string& caption : {nest_sheet_caption(nest), sheet_caption(sheet)})
    {
        // Asserted first, because the subtraction below is unsigned: a shorter caption would wrap
        // it round and substr would throw.
        ASSERT_GE(caption.size(), label.size() + 2);
        EXPECT_EQ(caption.substr(caption.size() - label.size() - 2), "  " + label);
        EXPECT_EQ(caption.substr(0, 9), "Quantity=");
    }
}

TEST(SheetCaptionTest, PlacedUnderASheetAtLeastAsLongAsWideElseTurnedAtItsRight)
{
    init_texts_english();
    struct Case
    {
        const char* why;
        double L;
        double H;
        t_placed_text expected; // text left empty: any
    };
    // 10 pixels per byte; the caption "Quantity=1; Area of utilized parts=50.000%" has 42 bytes.
    // The area fits the extent at scale 2 (W - 2m = 2 L or H - 2m = 2 H), zoom ratio 2: w = 420 / 2 / 2.
    const double w = 105;
    // The sheet lies at (10, 20). Under it, x is its middle less half the text, 10 + 50 - 52.5 =
    // 7.5, and y its far edge, 20 + 100. Turned, x is the right edge, 10 + 100, and y starts half
    // a text past the middle, 20 + 150 + 52.5.
    const std::vector<Case> cases = {
        {"exactly square: under the sheet", 100, 100, {"", 10 + 50 - w / 2, 120, 0}},
        {"longer than wide", 300, 100, {"", 10 + 150 - w / 2, 120, 0}},
        {"wider than long: turned along the right side", 100, 300, {"", 110, 20 + 150 + w / 2, 90}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet sheet;
        set_nest_layout(sheet, rectangle_shape(10, 20, c.L, c.H), {}, {});
        sheet.area_covered = 0.5;
        t_drawing drawing;
        t_interface_settings settings;
        build_nest_sheet_drawing(sheet, drawing, settings);
        t_fixed_measurer measurer(10, 8);
        const t_drawing_font font("DejaVu Sans", 9, false, true);
        add_sheet_caption(measurer, sheet, drawing, font, static_cast<int32_t>(2 * c.L + 40),
                          static_cast<int32_t>(2 * c.H + 40), 20, 2.0, 1.0);
        const auto texts = texts_of(drawing, 0);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Quantity=1; Area of utilized parts=50.000%");
        EXPECT_NEAR(texts[0].x, c.expected.x, k_tol);
        EXPECT_NEAR(texts[0].y, c.expected.y, k_tol);
        EXPECT_EQ(texts[0].angle, c.expected.angle);
        // Reading head relies on the check above that the layer holds exactly one text.
        const t_drawing_text* text =
            static_cast<const t_drawing_text*>(drawing.layer_at(0)->texts.head->item);
        EXPECT_STREQ(text->font.face, "DejaVu Sans");
        EXPECT_EQ(text->font.bold, 1);
        EXPECT_EQ(text->flag, 1);
        EXPECT_EQ(text->style.pen.colour, 0u);
        EXPECT_EQ(text->style.brush.colour, 0u);
        EXPECT_EQ(text->style.brush.fill_mode, 0);
        // On the square sheet the text runs from 7.5 to 112.5, past the sheet's 10 to 110, so
        // counting it would change the extent's L.
        EXPECT_EQ(drawing.extent.L, c.L) << "the caption does not count in the extent";
    }
}

} // namespace
