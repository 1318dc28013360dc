#include "bar/demand_piece.h"
#include "bar/mitre_geometry.h"
#include "bar/squared_pieces.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

TEST(MitreGeometry, SharpestEndAngleIsTheSmallerFoldedEnd)
{
    struct Case
    {
        const char* why;
        double angle1, angle2;
        double sharpest;
    };
    const Case cases[] = {
        {"an obtuse start folds to 60", 120.0, 80.0, 60.0},
        {"an obtuse far end folds to 10", 80.0, 170.0, 10.0},
        {"square ends", 90.0, 90.0, 90.0},
        {"an acute start", 30.0, 90.0, 30.0},
    };
    for (const Case& c : cases)
    {
        TDemandPiece p;
        p.angle1 = c.angle1;
        p.angle2 = c.angle2;
        EXPECT_DOUBLE_EQ(c.sharpest, SharpestEndAngle(p, 1e-5)) << c.why;
    }
}

TEST(MitreGeometry, SquareTestUsesAFixedBoundOf1e5)
{
    struct Case
    {
        const char* why;
        std::vector<double> angles; // pairs
        uint8_t square;
    };
    const Case cases[] = {
        {"an empty table is square", {}, 1},
        {"90.000005 counts as square", {90.0, 90.000005}, 1},
        {"90.0001 does not", {90.0, 90.0001}, 0},
        {"one mitred piece among square ones", {90.0, 90.0, 45.0, 90.0}, 0},
    };
    for (const Case& c : cases)
    {
        TDemandTable table;
        table.Allocate(static_cast<int32_t>(c.angles.size() / 2));
        for (int32_t i = 0; i < table.count; ++i)
        {
            table.records[i].angle1 = c.angles[static_cast<size_t>(2 * i)];
            table.records[i].angle2 = c.angles[static_cast<size_t>(2 * i + 1)];
        }
        EXPECT_EQ(c.square, AllDemandPiecesSquare(table)) << c.why;
    }
}

TEST(SquaredCopy, SubstitutesGainTheExtraKerfOfTheirSharpestEnd)
{
    struct Case
    {
        const char* why;
        int32_t length;
        double angle1, angle2;
        int32_t blade;
        double space;
        int32_t squared_length;
    };
    const Case cases[] = {
        {"a 45 degree end: 4 / cos 45 = 5.66 rounds up to 6, 2 more than the blade", 1000, 45.0, 90.0, 4, 0.0,
         1002},
        {"the space between cuts is added truncated", 1000, 45.0, 90.0, 4, 3.9, 1005},
        {"without a blade only the space counts", 1000, 45.0, 90.0, 0, 2.7, 1002},
        {"a square piece gains only the space", 500, 90.0, 90.0, 4, 1.5, 501},
        {"the sharper end decides: 10 / cos 60 = 20", 800, 150.0, 80.0, 10, 0.0, 810},
        {"a length past the 32-bit range is held at its end", std::numeric_limits<int32_t>::max() - 1, 90.0,
         90.0, 0, 1e12, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
    {
        TDemandTable pieces;
        pieces.Allocate(1);
        pieces.records[0].length = c.length;
        pieces.records[0].angle1 = c.angle1;
        pieces.records[0].angle2 = c.angle2;
        pieces.records[0].index = 6;
        pieces.records[0].user_data = 42;
        TDemandTable squared;
        BuildSquaredCopy(pieces, squared, c.blade, c.space, 1e-5);
        ASSERT_EQ(1, squared.count);
        EXPECT_EQ(c.squared_length, squared.records[0].length) << c.why;
        EXPECT_EQ(90.0, squared.records[0].angle1) << c.why;
        EXPECT_EQ(90.0, squared.records[0].angle2) << c.why;
        EXPECT_EQ(6, squared.records[0].index) << "the substitute traces back to its piece";
        EXPECT_EQ(c.angle1, pieces.records[0].angle1) << "the pieces themselves stay";
    }
}

} // namespace
