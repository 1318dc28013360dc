#include "nesting/layout_check.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock.h"

#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

// A sheet of a job measured in large units (two million long): one raster x
// unit is 1e8-th of the longest stock, 0.02 here.
constexpr double k_length = 2e6;
constexpr double k_height = 1e6;
constexpr double k_x_unit = k_length / 1e8;
constexpr double k_precision = 1e-6;

void PlaceRectangle(TNestPlacedPiece& piece, double x0, double y0, double x1, double y1)
{
    piece.kind = 0;
    piece.polygon = new t_polygon(rectangle(x0, y0, x1, y1));
}

// A polygon sheet from (0, 0) to (length, height), its areas computed with
// the precision.
void MakeRectangleStock(TNestStock& stock, double length, double height, double precision)
{
    stock.type = 0;
    stock.initial_polygon = new t_polygon(rectangle(0, 0, length, height));
    stock.ComputeAreas(precision);
}

} // namespace

TEST(EngineLayoutCheck, OverlapsCountOnlyBeyondTheRastersRounding)
{
    TNestStock stock;
    MakeRectangleStock(stock, k_length, k_height, k_precision);

    struct Case
    {
        const char* reason;
        double second_left; // the second piece lies beside the first, which ends at 500000
        double second_right;
        double x_unit;
        std::vector<int32_t> invalid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"pieces that touch", 500000.0, 900000.0, k_x_unit, {}},
        {"a shared sliver below one x unit is the placement's rounding", 499999.99, 900000.0, k_x_unit, {}},
        {"an overlap of many x units is real", 499990.0, 900000.0, k_x_unit, {1}},
        {"past the sheet's end by less than one x unit", 1600000.0, k_length + 0.01, k_x_unit, {}},
        {"past the sheet's end by a whole length unit", 1600000.0, k_length + 1.0, k_x_unit, {1}},
        {"without a usable x unit the precision alone holds", 499999.99, 900000.0, nan, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TNestSheetResult sheet;
        sheet.AllocatePieces(2);
        PlaceRectangle(sheet.pieces[0], 0.0, 0.0, 500000.0, 400000.0);
        PlaceRectangle(sheet.pieces[1], c.second_left, 100000.0, c.second_right, 300000.0);
        EXPECT_EQ(FindInvalidPieces(sheet, stock, k_precision, 1e4, c.x_unit, 0.0, 0.0), c.invalid);
    }
}

// The precision is the engine's tolerance between pieces; it never lets a piece
// out of its sheet. A 60 x 40 sheet with precision 0.5 (as large as the cutter).
TEST(EngineLayoutCheck, StickOutOfTheSheetByThePrecisionIsInvalid)
{
    const double precision = 0.5;
    const double x_unit = 60.0 / 1e8;
    TNestStock stock;
    MakeRectangleStock(stock, 60, 40, precision);

    struct Case
    {
        const char* reason;
        double left, bottom, right, top; // the second piece; the first lies at (0, 0)-(10, 10)
        std::vector<int32_t> invalid;
    };
    const std::vector<Case> cases = {
        {"inside the sheet", 50.0, 30.0, 60.0, 40.0, {}},
        {"past the sheet's right edge by the precision", 50.5, 30.0, 60.5, 40.0, {1}},
        {"past the sheet's top edge by half the precision", 50.0, 30.25, 60.0, 40.25, {1}},
        {"below the sheet by the precision", 20.0, -0.5, 30.0, 9.5, {1}},
        {"past the right edge by less than one x unit", 50.0, 30.0, 60.0 + 0.5 * x_unit, 40.0, {}},
        {"sharing the precision with the first piece is still allowed", 9.6, 0.0, 19.6, 10.0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TNestSheetResult sheet;
        sheet.AllocatePieces(2);
        PlaceRectangle(sheet.pieces[0], 0.0, 0.0, 10.0, 10.0);
        PlaceRectangle(sheet.pieces[1], c.left, c.bottom, c.right, c.top);
        EXPECT_EQ(FindInvalidPieces(sheet, stock, precision, 1.0, x_unit, 0.0, 0.0), c.invalid);
    }
}

// Regression: a piece laid mirrored in a turned frame was written up to a
// raster row below its raster, 0.03 nearer its neighbour than the cutter
// distance of 5, or as a disc of radius 6.108947 over another by 0.0175, and
// the check let both pass: it measured no distances, and a disc's chords,
// which lie inside the circle, hid so shallow an overlap. It measures the
// cutter's distances (from a hole's edge for a piece in another's hole) and
// compares discs exactly. On a 300 x 200 sheet (x unit 3e-6); the second
// piece is the one taken off.
TEST(EngineLayoutCheck, PiecesNearerThanTheCutterAllowsOrDiscsOverlappingShallowlyAreInvalid)
{
    const double x_unit = 300.0 / 1e8;
    const double r = 6.108947;
    TNestStock stock;
    MakeRectangleStock(stock, 300, 200, k_precision);

    // A rectangle (x0, y0)-(x1, y1); with a hole inset by `frame` on every
    // side when that is above 0; a disc of radius r about (x0, y0) when x1 < 0.
    struct Piece
    {
        double x0, y0, x1, y1, frame;
    };
    struct Case
    {
        const char* reason;
        Piece first, second;
        double gap, hole_gap;
        std::vector<int32_t> invalid;
    };
    const double touch = 20.0 + 2.0 * r;
    const std::vector<Case> cases = {
        {"discs overlapping by 0.0175", {20, 20, -1, 0, 0}, {touch - 0.0175, 20, -1, 0, 0}, 0, 0, {1}},
        {"discs that touch", {20, 20, -1, 0, 0}, {touch, 20, -1, 0, 0}, 0, 0, {}},
        {"discs 4.97 apart at a cutter distance of 5",
         {20, 20, -1, 0, 0},
         {touch + 4.97, 20, -1, 0, 0},
         5,
         5,
         {1}},
        {"discs 5 apart", {20, 20, -1, 0, 0}, {touch + 5, 20, -1, 0, 0}, 5, 5, {}},
        {"rectangles 4.97 apart", {10, 10, 50, 40, 0}, {54.97, 10, 90, 40, 0}, 5, 5, {1}},
        {"rectangles 5 apart", {10, 10, 50, 40, 0}, {55, 10, 90, 40, 0}, 5, 5, {}},
        {"nearer by less than the rounding to two x units",
         {10, 10, 50, 40, 0},
         {55 - x_unit, 10, 90, 40, 0},
         5,
         5,
         {}},
        {"without a cutter nearness is not measured", {10, 10, 50, 40, 0}, {50.5, 10, 90, 40, 0}, 0, 0, {}},
        {"twice the cutter between outlines (cutter type 0)",
         {10, 10, 50, 40, 0},
         {55, 10, 90, 40, 0},
         10,
         5,
         {1}},
        {"a square in a frame's hole 5 from its edge, 8 from the frame's outline",
         {10, 10, 100, 100, 3},
         {18, 18, 50, 50, 0},
         10,
         5,
         {}},
        {"a square in a frame's hole 4.97 from its edge",
         {10, 10, 100, 100, 3},
         {17.97, 18, 50, 50, 0},
         10,
         5,
         {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TNestSheetResult sheet;
        sheet.AllocatePieces(2);
        const Piece* pieces[2] = {&c.first, &c.second};
        for (int32_t k = 0; k < 2; k++)
        {
            const Piece& p = *pieces[k];
            TNestPlacedPiece& placed = sheet.pieces[k];
            if (p.x1 < 0.0)
            {
                placed.kind = 1;
                placed.circle = new t_circle(p.x0, p.y0, r);
                continue;
            }
            PlaceRectangle(placed, p.x0, p.y0, p.x1, p.y1);
            if (p.frame <= 0.0)
                continue;
            placed.num_holes = 1;
            placed.holes = new t_item_shape[1];
            placed.holes[0].shape.polygon =
                new t_polygon(rectangle(p.x0 + p.frame, p.y0 + p.frame, p.x1 - p.frame, p.y1 - p.frame));
        }
        EXPECT_EQ(FindInvalidPieces(sheet, stock, k_precision, 1.0, x_unit, c.gap, c.hole_gap), c.invalid);
    }
}

// A plate whose cut-out holds an island (a hole inside its hole, material
// again), and a second piece beside it, in its cut-out, on its island or
// round it. The engine's check takes every outline the even-odd way: the
// island is material, and a piece in the cut-out keeps the hole's distance
// from the island's edge too.
TEST(EngineLayoutCheck, AnIslandInACutOutIsMaterialAndKeepsPiecesAtTheHolesDistance)
{
    const double x_unit = 300.0 / 1e8;
    TNestStock stock;
    MakeRectangleStock(stock, 300, 200, k_precision);

    struct Case
    {
        const char* reason;
        double x0, y0, x1, y1; // the second piece, a rectangle
        double frame;          // with a hole inset by this much when above 0
        double hole_gap;
        std::vector<int32_t> invalid;
    };
    // The plate: (10, 10)-(110, 110), its cut-out (20, 20)-(100, 100), the
    // island (40, 40)-(60, 60) in the cut-out.
    const std::vector<Case> cases = {
        {"a piece in the cut-out 5 from the island and 10 from the cut-out's edge", 65, 30, 90, 90, 0, 5, {}},
        {"the same 4.97 from the island", 64.97, 30, 90, 90, 0, 5, {1}},
        {"a piece on the island", 45, 45, 55, 55, 0, 0, {1}},
        {"a piece over the island and the cut-out round it", 30, 30, 70, 70, 0, 0, {1}},
        {"a frame round the island, its hole holding the island 5 off", 25, 25, 75, 75, 10, 5, {}},
        {"the same frame with its hole 4 off the island", 26, 26, 74, 74, 10, 5, {1}},
        {"a frame round the island whose hole is too small for it", 25, 25, 75, 75, 20, 0, {1}},
        {"a piece beside the plate", 120, 10, 150, 60, 0, 5, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TNestSheetResult sheet;
        sheet.AllocatePieces(2);
        TNestPlacedPiece& plate = sheet.pieces[0];
        PlaceRectangle(plate, 10, 10, 110, 110);
        plate.num_holes = 2;
        plate.holes = new t_item_shape[2];
        plate.holes[0].shape.polygon = new t_polygon(rectangle(40, 40, 60, 60));
        plate.holes[1].shape.polygon = new t_polygon(rectangle(20, 20, 100, 100));
        TNestPlacedPiece& other = sheet.pieces[1];
        PlaceRectangle(other, c.x0, c.y0, c.x1, c.y1);
        if (c.frame > 0.0)
        {
            other.num_holes = 1;
            other.holes = new t_item_shape[1];
            other.holes[0].shape.polygon =
                new t_polygon(rectangle(c.x0 + c.frame, c.y0 + c.frame, c.x1 - c.frame, c.y1 - c.frame));
        }
        EXPECT_EQ(FindInvalidPieces(sheet, stock, k_precision, 1.0, x_unit, 2.0 * c.hole_gap, c.hole_gap),
                  c.invalid);
    }
}
