// The nesting layout checker on small made-up layouts: a checker that passes a
// wrong layout would let a wrong engine (or a fast wrong one in the bench)
// look good.

#include "tests/support/nesting/layout_checks.h"
#include "tests/support/nesting/outline_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Tolerance given to every CheckLayout call here. The rounding case in OverlapCases takes its
// overlap from it (0.1 * k_tol = 1e-7), so that case stays inside the tolerance if the value
// changes.
const double k_tol = 1e-6;

// Corners run from (x1, y1) along the x side first, and the first point is not repeated at the
// end. Callers pass x1 < x2 and y1 < y2.
t_ring Rect(double x1, double y1, double x2, double y2)
{
    return {t_point(x1, y1), t_point(x2, y1), t_point(x2, y2), t_point(x1, y2)};
}

// One 100 x 50 sheet of stock 0 holding one piece per ring, piece i cut for
// part i; every count and area as a sound engine would report them.
TCheckLayout SheetWith(const std::vector<t_ring>& rings)
{
    TCheckLayout layout;
    layout.part_count = static_cast<int32_t>(rings.size());
    layout.stock_count = 1;
    layout.placed_parts = layout.part_count;
    // 100 x 50 = 5000. A test that swaps the sheet outline has to replace this and the utilization
    // too, or the checker would see figures that disagree.
    layout.stock_area = {5000.0};
    TCheckSheet sheet;
    sheet.stock = 0;
    sheet.piece_count = layout.part_count;
    sheet.outline = Rect(0, 0, 100, 50);
    double area = 0.0;
    for (size_t i = 0; i < rings.size(); ++i)
    {
        TCheckPiece piece;
        piece.part = static_cast<int32_t>(i);
        piece.outline = rings[i];
        sheet.pieces.push_back(piece);
        // fabs drops any sign the ring's direction gives the area. Holes are not known here, so a
        // test that adds holes must correct part_area, placed_area and utilization itself.
        layout.part_area.push_back(std::fabs(polyline_area(rings[i])));
        layout.part_sheet.push_back(0);
        layout.part_stock.push_back(0);
        area += layout.part_area.back();
    }
    // Two 10 x 10 squares give 200 / 5000 = 0.04.
    sheet.utilization = area / 5000.0;
    layout.placed_area = area;
    layout.sheets.push_back(sheet);
    return layout;
}

struct OverlapCase
{
    const char* why;
    std::vector<t_ring> rings;
    // Whether the word "overlap" must occur in the joined failures.
    bool overlap;
};

TEST(NestLayoutChecks, OverlapCases)
{
    // Each overlapping case defeats a simpler test. The crossed bars share only x 2 to 4, y 4 to
    // 6, while their edge middles, such as (10, 4) and (3, 0), lie outside the other bar. In the
    // plus sign, (10, 4) is an edge middle inside the upright bar. The square at the L enters its
    // upright arm by just x 9 to 10.
    const std::vector<OverlapCase> cases = {
        {"apart", {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10)}, false},
        {"touching along an edge is valid", {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)}, false},
        {"touching at a corner is valid", {Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)}, false},
        {"an overlap within the tolerance is rounding",
         {Rect(0, 0, 10, 10), Rect(10 - 0.1 * k_tol, 0, 20, 10)},
         false},
        {"one piece wholly inside another", {Rect(0, 0, 30, 30), Rect(10, 10, 20, 20)}, true},
        {"two copies on one place: no vertex lies inside the other",
         {Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)},
         true},
        {"a plus sign: only the edges cross", {Rect(0, 4, 20, 6), Rect(9, 0, 11, 20)}, true},
        {"bars crossed off their middles: no vertex, edge middle or inner point inside",
         {Rect(0, 4, 20, 6), Rect(2, 0, 4, 20)},
         true},
        {"a square poking into the bay of an L",
         {{t_point(0, 0), t_point(30, 0), t_point(30, 10), t_point(10, 10), t_point(10, 30), t_point(0, 30)},
          Rect(9, 11, 20, 20)},
         true},
    };
    for (const OverlapCase& c : cases)
    {
        // With a gap of 0 touching pieces are allowed, so the two touching cases test the overlap
        // rule alone.
        const std::string failures = JoinFailures(CheckLayout(SheetWith(c.rings), 0.0, k_tol));
        EXPECT_EQ(failures.find("overlap") != std::string::npos, c.overlap) << c.why << ": " << failures;
    }
}

TEST(NestLayoutChecks, PieceInItsHoleIsValidAcrossTheHoleIsNot)
{
    // Hole 10 to 20 and piece 12 to 18 leave 2 on every side. The areas are 30 * 30 - 10 * 10 =
    // 800 and 6 * 6 = 36, together 836.
    TCheckLayout layout = SheetWith({Rect(0, 0, 30, 30), Rect(12, 12, 18, 18)});
    layout.sheets[0].pieces[0].holes.push_back(Rect(10, 10, 20, 20));
    // The frame's area is its outline minus its hole.
    layout.part_area[0] = 800.0;
    layout.placed_area = 836.0;
    layout.sheets[0].utilization = 836.0 / 5000.0;
    EXPECT_EQ(JoinFailures(CheckLayout(layout, 0.0, k_tol)), "") << "a piece inside another's hole";

    // The hole ends at x = 20, so the part of this piece from x = 20 to 25 lies on the frame. Its
    // 10 x 6 = 60 is entered below as well, which keeps the figures consistent and leaves the
    // position as the thing at fault.
    layout.sheets[0].pieces[1].outline = Rect(15, 12, 25, 18);
    layout.part_area[1] = 60.0;
    layout.placed_area = 860.0;
    layout.sheets[0].utilization = 860.0 / 5000.0;
    EXPECT_NE(JoinFailures(CheckLayout(layout, 0.0, k_tol)).find("overlap"), std::string::npos)
        << "a piece across the hole's edge";
}

// A 60 x 60 plate with a 40 x 40 cut-out holding a 10 x 10 island: the
// island is material, its edge keeps pieces off as the cut-out's does.
TEST(NestLayoutChecks, AnIslandInACutOutIsMaterial)
{
    struct Case
    {
        const char* why;
        t_ring other;
        double gap;
        const char* failure; // "" for a valid layout
    };
    // The island ends at x = 30 and the cut-out at 50. A piece from x = 32 is 2 from the island
    // and 5 from the cut-out's edges, which passes a gap of 2; from x = 31 it is only 1 away and
    // fails.
    const std::vector<Case> cases = {
        {"a piece in the cut-out beside the island", Rect(32, 15, 45, 45), 0.0, ""},
        {"the same exactly the gap from the island and the cut-out's edge", Rect(32, 15, 45, 45), 2.0, ""},
        {"nearer the island than the gap", Rect(31, 15, 45, 45), 2.0, "closer than the cutter gap"},
        {"a piece lying on the island", Rect(22, 22, 28, 28), 0.0, "overlap"},
        {"a piece covering the island whole and more", Rect(15, 15, 35, 35), 0.0, "overlap"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TCheckLayout layout = SheetWith({Rect(0, 0, 60, 60), c.other});
        // The plate is 60 high and would stick out of the default 50, so the sheet grows to 100 x
        // 70 = 7000.
        layout.sheets[0].outline = Rect(0, 0, 100, 70);
        layout.stock_area = {7000.0};
        // The reference holds because no piece is added to the sheet after it is taken.
        TCheckPiece& plate = layout.sheets[0].pieces[0];
        plate.holes.push_back(Rect(10, 10, 50, 50));
        // The island goes into the same list as the cut-out; lying inside another hole is what
        // makes it material.
        plate.holes.push_back(Rect(20, 20, 30, 30));
        // The plate's area counts the island in.
        layout.part_area[0] = 3600.0 - 1600.0 + 100.0;
        layout.placed_area = layout.part_area[0] + layout.part_area[1];
        layout.sheets[0].utilization = layout.placed_area / 7000.0;
        const std::string failures = JoinFailures(CheckLayout(layout, c.gap, k_tol));
        if (*c.failure == '\0')
            EXPECT_EQ(failures, "");
        else
            EXPECT_NE(failures.find(c.failure), std::string::npos) << failures;
    }

    // A frame laid in the cut-out round the island, touching neither edge:
    // only the island's edge lies in its material.
    TCheckLayout layout = SheetWith({Rect(0, 0, 60, 60), Rect(14, 14, 36, 36)});
    layout.sheets[0].outline = Rect(0, 0, 100, 70);
    layout.stock_area = {7000.0};
    layout.sheets[0].pieces[0].holes = {Rect(10, 10, 50, 50), Rect(20, 20, 30, 30)};
    layout.sheets[0].pieces[1].holes = {Rect(16, 16, 34, 34)};
    // Plate 3600 - 1600 + 100 = 2100, frame 22 * 22 - 18 * 18 = 160, together 2260.
    layout.part_area = {2100.0, 484.0 - 324.0};
    layout.placed_area = 2260.0;
    layout.sheets[0].utilization = 2260.0 / 7000.0;
    EXPECT_EQ(JoinFailures(CheckLayout(layout, 0.0, k_tol)), "") << "the frame's hole holds the island";
    // The hole now lies wholly within the island (20 to 30), so the frame's material covers the
    // rest of the island. Its area becomes 484 - 4 = 480, and the sum 2100 + 480 = 2580.
    layout.sheets[0].pieces[1].holes = {Rect(24, 24, 26, 26)};
    layout.part_area[1] = 484.0 - 4.0;
    layout.placed_area = 2580.0;
    layout.sheets[0].utilization = 2580.0 / 7000.0;
    EXPECT_NE(JoinFailures(CheckLayout(layout, 0.0, k_tol)).find("overlap"), std::string::npos)
        << "a frame whose small hole lies on the island";
    // 3600 - 1600 = 2000 without the island. The total is lowered to 2480 to match, so the sums
    // agree and only the part's own area is off by 100.
    layout.part_area[0] = 2000.0;
    layout.placed_area = 2480.0;
    layout.sheets[0].utilization = 2480.0 / 7000.0;
    EXPECT_NE(JoinFailures(CheckLayout(layout, 0.0, k_tol)).find("area differs"), std::string::npos)
        << "a part's area that leaves the island out";
}

TEST(NestLayoutChecks, GapAndSheetEdges)
{
    // The pieces are 0.5 apart (10 to 10.5): valid at a gap of exactly 0.5, too close at 1.0.
    const TCheckLayout close = SheetWith({Rect(0, 0, 10, 10), Rect(10.5, 0, 20, 10)});
    EXPECT_EQ(JoinFailures(CheckLayout(close, 0.5, k_tol)), "") << "exactly the gap apart";
    EXPECT_NE(JoinFailures(CheckLayout(close, 1.0, k_tol)).find("closer than the cutter gap"),
              std::string::npos);

    EXPECT_NE(
        JoinFailures(CheckLayout(SheetWith({Rect(90, 0, 100.5, 10)}), 0.0, k_tol)).find("outside its sheet"),
        std::string::npos)
        << "beyond the far edge";
    EXPECT_NE(
        JoinFailures(CheckLayout(SheetWith({Rect(-1, 0, 10, 10)}), 0.0, k_tol)).find("outside its sheet"),
        std::string::npos)
        << "left of the sheet";
    // The area of such a ring is 0, so SheetWith still builds consistent figures and the checker
    // has to report the outline itself.
    EXPECT_NE(JoinFailures(CheckLayout(SheetWith({{t_point(0, 0), t_point(1, 0)}}), 0.0, k_tol))
                  .find("fewer than three points"),
              std::string::npos)
        << "an outline of two points";
}

TEST(NestLayoutChecks, CountsAddUp)
{
    const TCheckLayout sound = SheetWith({Rect(0, 0, 10, 10), Rect(20, 0, 30, 10)});
    EXPECT_EQ(JoinFailures(CheckLayout(sound, 0.0, k_tol)), "");

    struct Fault
    {
        const char* why;
        // A plain function pointer is enough since the lambdas capture nothing.
        void (*spoil)(TCheckLayout&);
        const char* expected;
    };
    // The sound layout has two parts of 100 each, a placed area of 200 and a utilization of 0.04;
    // each entry changes one figure away from that. The expected text is only searched for,
    // because one change may cause more than one failure: a piece renamed to part 7 also leaves
    // part 0 without a piece.
    const std::vector<Fault> faults = {
        {"the component reports a count the sheets do not hold", [](TCheckLayout& l) { l.placed_parts = 3; },
         "placed parts reported"},
        {"one part record in two places", [](TCheckLayout& l) { l.sheets[0].pieces[1].part = 0; },
         "placed 2 times"},
        {"a piece whose outline is not its part's", [](TCheckLayout& l) { l.part_area[1] = 200.0; },
         "area differs"},
        {"a part that reports another sheet", [](TCheckLayout& l) { l.part_sheet[1] = 1; }, "another sheet"},
        {"the placed area does not add up", [](TCheckLayout& l) { l.placed_area = 150.0; }, "placed area"},
        {"the utilisation does not add up", [](TCheckLayout& l) { l.sheets[0].utilization = 0.5; },
         "utilisation"},
        {"a piece that names no part", [](TCheckLayout& l) { l.sheets[0].pieces[0].part = 7; },
         "names no part"},
    };
    for (const Fault& f : faults)
    {
        // A new copy for each fault, so that one change cannot hide or cause the next failure.
        TCheckLayout layout = sound;
        f.spoil(layout);
        const std::string failures = JoinFailures(CheckLayout(layout, 0.0, k_tol));
        EXPECT_NE(failures.find(f.expected), std::string::npos) << f.why << ": " << failures;
    }
}

} // namespace
