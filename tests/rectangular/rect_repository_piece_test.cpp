/*
 * Checks the stock sheet records: comparing and storing trims, comparing sheets, grouping
 * neighbouring equal sheets into types, and writing the stock as XML rows. Sheet equality is what
 * the grouping rests on, so the equality table also tells which differences start a new type. The
 * table tests call Init, fill in the count and the sheets, run the function, and call Release
 * last.
 */
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rect_stock_type.h"
#include "rectangular/layout_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

// Trim, grain and priority keep their constructed values. The price 12.5 is exact in binary, so it
// can be compared and printed without rounding noise.
TRectRepositoryPiece Sheet(int32_t length, int32_t width, int32_t index, uint64_t id = 0)
{
    TRectRepositoryPiece s;
    s.length = length;
    s.width = width;
    s.index = index;
    s.id = id;
    s.price = 12.5;
    return s;
}

TEST(Trim, ConstructorsAndEquality)
{
    TTrim zero;
    EXPECT_EQ(zero.top + zero.left + zero.bottom + zero.right, 0);
    TTrim five(5);
    EXPECT_TRUE(five == TTrim(5, 5, 5, 5));
    EXPECT_TRUE(five != TTrim(5, 5, 5, 6));
    TTrim copy = five;
    // Self-assignment has to leave the four values as they were.
    copy = copy;
    EXPECT_TRUE(copy == five);
}

TEST(Trim, XmlRoundTripAndMissingChildren)
{
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("trim");
    TTrim(1, 2, 3, 4).WriteXml(element);
    EXPECT_STREQ(element.first_child().name(), "top_thick");
    EXPECT_STREQ(element.child_value("right_thick"), "4");
    // Starting from 9 on all sides shows that reading replaces old values. The later read from an
    // empty element still succeeds and sets the sides to 0 instead of keeping 1, 2, 3, 4.
    TTrim read(9);
    EXPECT_TRUE(read.ReadXml(element));
    EXPECT_TRUE(read == TTrim(1, 2, 3, 4));
    EXPECT_TRUE(read.ReadXml(doc.append_child("empty")));
    EXPECT_TRUE(read == TTrim());
}

TEST(RectRepositoryPiece, EqualityTable)
{
    struct Case
    {
        const char* why;
        void (*change)(TRectRepositoryPiece&);
        bool equal;
    };
    const Case cases[] = {
        {"id and index do not take part",
         [](TRectRepositoryPiece& s)
         {
             s.id = 99;
             s.index = 7;
         },
         true},
        {"price within 1e-6", [](TRectRepositoryPiece& s) { s.price += 0.0000005; }, true},
        {"price beyond 1e-6", [](TRectRepositoryPiece& s) { s.price += 0.00001; }, false},
        {"trim", [](TRectRepositoryPiece& s) { s.trim.left = 1; }, false},
        {"priority", [](TRectRepositoryPiece& s) { s.priority = 2; }, false},
        {"grain", [](TRectRepositoryPiece& s) { s.grain = 1; }, false},
        {"width", [](TRectRepositoryPiece& s) { s.width = 1; }, false},
    };
    for (const Case& c : cases)
    {
        TRectRepositoryPiece a = Sheet(2000, 1000, 0);
        // b starts as an exact copy, so the row's single change alone decides the result.
        TRectRepositoryPiece b = a;
        c.change(b);
        EXPECT_EQ(a == b, c.equal) << c.why;
        EXPECT_EQ(a != b, !c.equal) << c.why;
    }
}

TEST(BuildStockTypes, RunsOfEqualSheets)
{
    TRectStockTable table;
    table.Init();
    table.count = 4;
    table.sheets = new TRectRepositoryPiece[4];
    // Own indices 2, 0, 1, 4 differ from the positions 0 to 3, so a mix-up of the two shows in the
    // map.
    table.sheets[0] = Sheet(2000, 1000, 2, 5);
    table.sheets[1] = Sheet(2000, 1000, 0, 6);
    table.sheets[2] = Sheet(3000, 1500, 1);
    table.sheets[2].trim = TTrim(10);
    table.sheets[2].grain = 1;
    table.sheets[2].priority = 3;
    table.sheets[3] = Sheet(3000, 1500, 4);
    table.sheets[3].trim = TTrim(10);
    table.sheets[3].grain = 1;
    table.sheets[3].priority = 3;
    // The price differs by 0.0000004, within the 1e-6 tolerance, so this sheet joins the run
    // before it. The type keeps the price of its first sheet, 12.5.
    table.sheets[3].price = 12.5000004;

    TRectStockTypeTable types;
    int32_t* map = nullptr;
    BuildStockTypes(table, types, &map);
    ASSERT_EQ(types.count, 2);
    EXPECT_EQ(types.types[0].quantity, 2);
    EXPECT_EQ(types.types[0].first_position, 0);
    EXPECT_EQ(types.types[1].quantity, 2);
    EXPECT_EQ(types.types[1].first_position, 2);
    EXPECT_TRUE(types.types[1].trim == TTrim(10));
    EXPECT_EQ(types.types[1].grain, 1);
    EXPECT_DOUBLE_EQ(types.types[1].price, 12.5);
    // The map goes from a sheet's own index to its type: index 2 is the sheet at position 0, hence
    // type 0. No sheet has index 3, which gives -1. The largest index, 4, calls for five entries
    // although there are four sheets.
    const int32_t expected_map[] = {0, 1, 0, -1, 1};
    for (int32_t i = 0; i <= 4; ++i)
        EXPECT_EQ(map[i], expected_map[i]) << "own index " << i;

    // The dump prints a sheet's length after "width" and its width after "height".
    EXPECT_EQ(CaptureDump([&](FILE* file) { DumpStockTypes(types, file); }),
              "num stock = 2\n"
              "width = 2000 height = 1000 quantity = 2 cost = 12.500000\n"
              "width = 3000 height = 1500 quantity = 2 cost = 12.500000\n");

    types.Release();
    // The map belongs to the caller and needs delete[], apart from the type table's Release.
    delete[] map;
    table.Release();
}

TEST(StockRowsXml, DefaultSheetRow)
{
    TRectStockTable table;
    table.Init();
    table.count = 2;
    // Sheet 0 stays as constructed, so the first row shows the defaults, with grain -1.
    table.sheets = new TRectRepositoryPiece[2];
    // Read as a signed number this id is -2147483648, the text expected in the row.
    table.sheets[1] = Sheet(2440, 1220, 1, 0xFFFFFFFF80000000ull);
    table.sheets[1].trim = TTrim(1, 2, 3, 4);
    table.sheets[1].priority = 2;
    pugi::xml_document doc;
    pugi::xml_node stock = doc.append_child("stock");
    EXPECT_TRUE(WriteStockRowsXml(table, stock));

    pugi::xml_node row = stock.child("row");
    const char* order[] = {"length", "width", "grain", "trim", "price", "priority", "id"};
    pugi::xml_node child = row.first_child();
    for (const char* name : order)
    {
        // A missing child stops the test here, before its name is compared.
        ASSERT_TRUE(child);
        EXPECT_STREQ(child.name(), name);
        child = child.next_sibling();
    }
    EXPECT_STREQ(row.child_value("grain"), "-1");
    EXPECT_STREQ(row.child_value("price"), "0.000000");
    EXPECT_STREQ(row.child("trim").child_value("top_thick"), "0");
    EXPECT_STREQ(row.child("trim").child_value("right_thick"), "0");

    row = row.next_sibling("row");
    EXPECT_STREQ(row.child_value("length"), "2440");
    EXPECT_STREQ(row.child_value("price"), "12.500000");
    EXPECT_STREQ(row.child_value("priority"), "2");
    EXPECT_STREQ(row.child_value("id"), "-2147483648");
    EXPECT_STREQ(row.child("trim").child_value("bottom_thick"), "3");
    table.Release();
}

} // namespace
