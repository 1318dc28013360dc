/*
 * Checks how the print and export option records read themselves from XML and, for page margins,
 * how percentages turn into device units. The reading tests run on small in-memory elements
 * instead of files. They put values in the record that the reader should replace or keep, call
 * read_xml, and so tell apart a value taken from the element, an if-missing value and a value left
 * alone. An if-missing value is not always the constructor default, which is why some tests check
 * both.
 */
#include "project/settings/dxf_export_options.h"
#include "project/settings/labels_print_settings.h"
#include "project/settings/page_margins.h"
#include "project/settings/sheets_print_options.h"
#include "project/settings/statistics_print_options.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Eight different numbers, none equal to the reader's fallbacks 10 and 5, so an expected 11 or 13
// can only mean the field was kept, and a mixed-up side shows at once.
t_page_margins distinct_margins()
{
    t_page_margins m;
    m.top = 11;
    m.bottom = 12;
    m.left = 13;
    m.right = 14;
    m.top_percent = 21;
    m.bottom_percent = 22;
    m.left_percent = 23;
    m.right_percent = 24;
    return m;
}

TEST(PageMargins, ReaderTakesOlderSideNamesAsPercentages)
{
    struct Case
    {
        const char* why;
        const char* xml;
        int32_t top;
        int32_t top_percent;
        int32_t left;
        int32_t left_percent;
    };
    // Expected numbers that are not in the element come from two places: 11 and 13 are left over
    // from distinct_margins, while 10 and 5 are set by the reader. In the last row left is given
    // only as 8, so left_percent becomes 8 and left stays 13.
    const std::vector<Case> cases = {
        {"only the side's name: the older form held the percentage there", "<m><top>7</top></m>", 11, 7, 10,
         5},
        {"neither name: 5 percent and 10 absolute", "<m/>", 10, 5, 10, 5},
        {"percentage alone keeps the absolute value", "<m><top_percent>3</top_percent></m>", 11, 3, 10, 5},
        {"both names read both", "<m><top_percent>3</top_percent><top>4</top><left>8</left></m>", 4, 3, 13,
         8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_page_margins m = distinct_margins();
        pugi::xml_document doc;
        EXPECT_TRUE(m.read_xml(parse_element(doc, c.xml)));
        EXPECT_EQ(m.top, c.top);
        EXPECT_EQ(m.top_percent, c.top_percent);
        EXPECT_EQ(m.left, c.left);
        EXPECT_EQ(m.left_percent, c.left_percent);
    }
}

TEST(PageMargins, ToDeviceTruncatesAndDoesNotOverflowOnLargePages)
{
    t_page_margins m;
    m.left_percent = 50;
    m.right_percent = 7;
    m.top_percent = -7;
    m.bottom_percent = 99;
    // Left and right scale with the first argument, top and bottom with the second. For left, 50 *
    // 100000000 is 5000000000 before the division by 100; for bottom, 99 * 15 is 1485, cut to 14.
    m.to_device(100000000, 15);
    EXPECT_EQ(m.left, 50000000) << "percentage times a large width exceeds 32 bits before the division";
    EXPECT_EQ(m.right, 7000000);
    EXPECT_EQ(m.top, -1) << "-105 / 100 truncates toward zero";
    EXPECT_EQ(m.bottom, 14);
}

TEST(SheetsPrintOptions, EmptyElementGivesIfMissingValuesAndKeepsMargins)
{
    t_sheets_print_options o;
    o.sheets_per_page_horizontal = 3;
    o.sheets_per_page_vertical = 4;
    o.print_magnification = 55.5;
    o.print_only_usable_parts = 1;
    o.fill_wastes = 0;
    o.print_margins = distinct_margins();
    pugi::xml_document doc;
    o.read_xml(parse_element(doc, "<print_options/>"));
    EXPECT_EQ(o.sheets_per_page_horizontal, 1);
    EXPECT_EQ(o.sheets_per_page_vertical, 1);
    EXPECT_DOUBLE_EQ(o.print_magnification, 100.0);
    EXPECT_EQ(o.print_only_usable_parts, 0);
    EXPECT_EQ(o.fill_wastes, 1);
    EXPECT_EQ(o.print_margins.top, 11) << "margins are read only from a \"print_margins\" element";
    EXPECT_EQ(o.print_margins.right_percent, 24);
}

TEST(StatisticsPrintOptions, MissingFlagsReadOneTitleIncluded)
{
    t_statistics_print_options o;
    EXPECT_EQ(o.title, 0);
    EXPECT_EQ(o.count_enabled(), 11) << "a new record prints every table but the title";

    o.price = 0;
    o.cuts = 0;
    pugi::xml_document doc;
    // The two flags cleared above return to 1 together with title, which takes the count past its
    // default of 11.
    o.read_xml(parse_element(doc, "<print_statistics_options_2d/>"));
    EXPECT_EQ(o.title, 1) << "a missing title reads 1 although the default is 0";
    EXPECT_EQ(o.count_enabled(), 12);

    // Starts from a count of 12: misc and title drop to 0, price 5 is stored as 1, and the flags
    // missing here read 1 again, leaving 10.
    o.read_xml(parse_element(doc, "<s><misc>0</misc><title>0</title><price>5</price></s>"));
    EXPECT_EQ(o.misc, 0);
    EXPECT_EQ(o.title, 0);
    EXPECT_EQ(o.price, 1);
    EXPECT_EQ(o.count_enabled(), 10);
}

TEST(DxfExportOptions, MissingCustomerNameReadsOneAndLayersReadZero)
{
    t_dxf_export_options o;
    EXPECT_EQ(o.export_customer_name, 0);
    EXPECT_EQ(o.measurement_unit, k_dxf_unit_millimeters);
    EXPECT_EQ(k_dxf_unit_millimeters, 4) << "$INSUNITS code of millimetres";

    // None of these is a fallback, so the expectations below hold only if the reader overwrites
    // them.
    o.text_layer_name = "TEXT";
    o.parts_layer_name = "PARTS";
    o.measurement_unit = k_dxf_unit_inches;
    o.font_height = 3.5;
    o.export_sheet = 0;
    pugi::xml_document doc;
    o.read_xml(parse_element(
        doc, "<dxf_export_options><sheet_layer_name>S</sheet_layer_name></dxf_export_options>"));
    EXPECT_EQ(o.export_customer_name, 1) << "a missing element reads 1 although the default is 0";
    EXPECT_STREQ(o.text_layer_name.text, "0");
    EXPECT_STREQ(o.parts_layer_name.text, "0");
    EXPECT_STREQ(o.sheet_layer_name.text, "S");
    EXPECT_EQ(o.measurement_unit, k_dxf_unit_millimeters);
    EXPECT_DOUBLE_EQ(o.font_height, 50.0);
    EXPECT_EQ(o.export_sheet, 1);
}

TEST(LabelsPrintSettings, EmptyElementGivesItsOwnIfMissingValues)
{
    t_labels_print_settings l;
    l.text1 = "custom";
    // Arial at size 7 has to survive the read, while the text, row count and date flag set around
    // it have to be replaced.
    l.font = t_drawing_font("Arial", 7, false, false);
    l.num_rows = 2;
    l.show_date = 0;
    pugi::xml_document doc;
    l.read_xml(parse_element(doc, "<demand_labels/>"));
    EXPECT_EQ(l.print_2d, 0) << "missing print_2d reads 0 although the default is 1";
    EXPECT_EQ(l.distance_between_rows, 0) << "default 10";
    const double margins[] = {l.paper_top_margin_percent,   l.paper_left_margin_percent,
                              l.paper_right_margin_percent, l.paper_bottom_margin_percent,
                              l.label_margin_percent,       l.paper_top_margin,
                              l.paper_left_margin,          l.paper_right_margin,
                              l.paper_bottom_margin,        l.label_margin};
    for (double m : margins)
        EXPECT_EQ(m, 0.0) << "every missing margin reads 0.0";
    EXPECT_STREQ(l.text1.text, "") << "a missing custom text empties it";
    EXPECT_EQ(l.num_rows, 8);
    EXPECT_EQ(l.num_cols, 3);
    EXPECT_EQ(l.show_date, 1);
    EXPECT_EQ(l.print_all_parts, 1);
    EXPECT_STREQ(l.font.face, "Arial") << "the font is read only from a \"font\" element";
    EXPECT_EQ(l.font.size, 7);
}

} // namespace
