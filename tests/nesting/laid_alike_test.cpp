/*
 * Checks the two comparisons that decide whether sheets are laid alike and whether stocks are cut
 * alike. Each case builds two equal objects with the same builder, changes one of them through a
 * function and compares the pair in both directions. Numbers that shape the cut must match
 * exactly, while part names, list positions and callers' values must not matter.
 */
#include "nesting/laid_alike.h"

#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock.h"

#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

// Two pieces: a square with a round hole, and a disc; each names its part.
TNestSheetResult make_sheet()
{
    TNestSheetResult sheet;
    sheet.AllocatePieces(2);
    TNestPlacedPiece& square = sheet.pieces[0];
    // Kind 0 goes with the polygon pointer and kind 1 with the circle; the cases below change the
    // kind alone and expect a difference.
    square.kind = 0;
    square.polygon = new t_polygon(rectangle(0, 0, 10, 10));
    square.num_holes = 1;
    square.holes = new t_item_shape[1];
    square.holes[0].shape.circle = new t_circle(5, 5, 2);
    square.holes[0].UserDefinedData = 0;
    square.index = 0;
    square.UserDefinedData = 100;
    TNestPlacedPiece& disc = sheet.pieces[1];
    disc.kind = 1;
    disc.circle = new t_circle(20, 5, 4);
    disc.index = 1;
    disc.UserDefinedData = 101;
    sheet.stock_index = 0;
    return sheet;
}

void make_stock(TNestStock& stock)
{
    stock.type = 0;
    stock.initial_polygon = new t_polygon(rectangle(0, 0, 100, 50));
    stock.num_holes = 1;
    stock.holes = new t_item_shape[1];
    stock.holes[0].shape.circle = new t_circle(50, 25, 3);
    stock.holes[0].trim = 1;
    stock.UserDefinedData = 7;
    stock.priority = 1;
    stock.TrimMargin = 2;
    // Comes last, once the outline and the hole are in place.
    stock.ComputeAreas(1e-6);
}

} // namespace

// The copies of a layout on equal sheets name other parts, stand on another
// stock and carry other caller's values: they are laid alike. Any number of
// an outline that differs, however little, or a hole's request, is not.
TEST(LaidAlike, SheetsDifferingInTheirPartsAloneAreLaidAlike)
{
    struct Case
    {
        const char* why;
        std::function<void(TNestSheetResult&)> change;
        // The expected answer. Setting offset_x to 3 keeps it true because the outline's own
        // coordinates stay put, while std::nextafter(10.0, 11.0), a single double step above 10,
        // makes it false: there is no tolerance.
        bool alike;
    };
    const std::vector<Case> cases = {
        {"a copy", [](TNestSheetResult&) {}, true},
        {"other parts, other values, another stock, another area",
         [](TNestSheetResult& s)
         {
             // All these fields change at once, so the case fails if even one of them takes part
             // in the comparison.
             s.pieces[0].index = 5;
             s.pieces[0].UserDefinedData = 200;
             s.pieces[0].holes[0].UserDefinedData = 9;
             s.pieces[1].index = 6;
             s.stock_index = 3;
             s.placed_area = 1;
         },
         true},
        {"placed otherwise but laid the same", [](TNestSheetResult& s) { s.pieces[1].offset_x = 3; }, true},
        {"a vertex moved by a hair",
         [](TNestSheetResult& s) { s.pieces[0].polygon->vertices[2].x = std::nextafter(10.0, 11.0); }, false},
        {"a disc grown", [](TNestSheetResult& s) { s.pieces[1].circle->radius = 4.5; }, false},
        {"a hole moved", [](TNestSheetResult& s) { s.pieces[0].holes[0].shape.circle->centre.x = 6; }, false},
        {"a hole that takes parts", [](TNestSheetResult& s) { s.pieces[0].holes[0].AllowFillHole = 1; },
         false},
        {"a piece of the other kind", [](TNestSheetResult& s) { s.pieces[1].kind = 0; }, false},
        {"one piece fewer", [](TNestSheetResult& s) { s.count = 1; }, false},
        {"the pieces in the other order", [](TNestSheetResult& s) { std::swap(s.pieces[0], s.pieces[1]); },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fresh pair for each case, as the changes write into the outlines and would otherwise
        // pile up.
        const TNestSheetResult a = make_sheet();
        TNestSheetResult b = make_sheet();
        c.change(b);
        EXPECT_EQ(c.alike, SheetsLaidAlike(a, b));
        // The answer must not depend on the order. With one piece against two, walking only the
        // shorter sheet's pieces would find no difference, so the counts have to be compared as
        // well.
        EXPECT_EQ(c.alike, SheetsLaidAlike(b, a));
    }
    // Without pieces there is nothing that could differ, so two empty sheets are alike.
    const TNestSheetResult empty;
    EXPECT_TRUE(SheetsLaidAlike(empty, TNestSheetResult())) << "two sheets without pieces";
}

TEST(LaidAlike, StocksDifferingInTheirCallersValuesAloneAreCutAlike)
{
    struct Case
    {
        const char* why;
        std::function<void(TNestStock&)> change;
        // The corner at 100.000000001 is off by only 1e-9, less than the 1e-6 given to
        // ComputeAreas, and still has to count as different.
        bool alike;
    };
    const std::vector<Case> cases = {
        {"a copy", [](TNestStock&) {}, true},
        {"another value, priority and place in the list",
         [](TNestStock& s)
         {
             // None of these values alters what is cut: they name the stock and its defect for the
             // caller or order it among others.
             s.UserDefinedData = 8;
             s.priority = 4;
             s.index = 9;
             s.holes[0].UserDefinedData = 3;
         },
         true},
        {"a corner moved by a hair", [](TNestStock& s) { s.initial_polygon->vertices[1].x = 100.000000001; },
         false},
        {"another trim margin", [](TNestStock& s) { s.TrimMargin = 3; }, false},
        {"a defect's margin", [](TNestStock& s) { s.holes[0].trim = 0; }, false},
        {"a defect moved", [](TNestStock& s) { s.holes[0].shape.circle->centre.y = 26; }, false},
        {"no defect", [](TNestStock& s) { s.num_holes = 0; }, false},
        {"a circle stock", [](TNestStock& s) { s.type = 1; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TNestStock a;
        make_stock(a);
        TNestStock b;
        make_stock(b);
        // The areas were computed in make_stock and are not refreshed after the change, so a moved
        // corner or defect has to be found in the outline's own numbers. Likewise num_holes = 0
        // and type = 1 leave the old hole and polygon in place: the count and the type themselves
        // must be compared.
        c.change(b);
        EXPECT_EQ(c.alike, StocksCutAlike(a, b));
        EXPECT_EQ(c.alike, StocksCutAlike(b, a));
    }
}
