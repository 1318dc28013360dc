/*
 * Checks how the import treats entities whose extrusion direction differs from the drawing's own.
 * The first test sorts directions into three frames: the drawing's, mirrored and tilted. The next
 * one composes the transforms of nested inserts and compares the result with applying them one
 * after the other. The remaining tests import whole files through import_file and compare the text
 * of their items: mirrored entities must come in where a plain drawing has them, and tilted ones
 * must be missing from the items and counted in left_out.
 */
#include "geometry/arc.h"
#include "dxf/dxf_insert_transform.h"
#include "dxf/dxf_object_frame.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

// The sign of dz picks up or down, and the lean picks tilted. The lean is measured against the
// length along the axis, not as an absolute number: (0, 1e300, 1e308) leans by only 1e-8 and
// remains the drawing's frame, though 1e300 is huge.
TEST(DxfObjectFrame, ExtrusionsAlongTheDrawingsAxisAreItsFrameUpOrMirroredDownAndTheRestTilted)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct t_case
    {
        const char* why;
        double dx;
        double dy;
        double dz;
        t_dxf_frame frame;
    };
    // The limit lies between the rows of 1e-6, still taken as rounding, and 2e-6, already tilted.
    // The huge and tiny rows rule out a plain sum of squares: 1e308 squared overflows to infinity
    // and 1e-310 squared becomes 0. Directions without a usable length, whether zero, infinite or
    // not a number, must come out as tilted and never as one of the flat frames.
    const std::vector<t_case> cases = {
        {"the default direction", 0, 0, 1, t_dxf_frame::drawing},
        {"any length up", 0, 0, 7.5, t_dxf_frame::drawing},
        {"down, as after a mirror", 0, 0, -1, t_dxf_frame::mirrored},
        {"down at any length", 0, 0, -2.5, t_dxf_frame::mirrored},
        {"down with the rounding of a half turn", 1.2246467991473532e-16, 0, -1, t_dxf_frame::mirrored},
        {"a lean of 1e-7 is rounding", 1e-7, 0, 1, t_dxf_frame::drawing},
        {"a lean of 1e-6 still is", 0, -1e-6, -1, t_dxf_frame::mirrored},
        {"a lean of 2e-6 stands across the plane", 2e-6, 0, 1, t_dxf_frame::tilted},
        {"a frame turned about y", 0.6, 0, 0.8, t_dxf_frame::tilted},
        {"a frame standing upright", 0, 1, 0, t_dxf_frame::tilted},
        {"huge numbers: no overflow", 0, 1e300, 1e308, t_dxf_frame::drawing},
        {"huge numbers leaning", 1e308, 0, 1e308, t_dxf_frame::tilted},
        {"tiny numbers: no underflow", 0, 0, -1e-310, t_dxf_frame::mirrored},
        {"no direction at all", 0, 0, 0, t_dxf_frame::tilted},
        {"a number that is not one", 0, 0, nan, t_dxf_frame::tilted},
        {"an infinite one", 0, 0, inf, t_dxf_frame::tilted},
        {"an infinite one across", inf, 0, 1, t_dxf_frame::tilted},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(dxf_frame_of(c.dx, c.dy, c.dz), c.frame);
    }
}

// Writes an arc so that two equal arcs give equal text even when their angles differ by whole
// turns or by rounding. The angles are raised by 1e-9 before angle_in_turn and lowered again after
// it: 359.9999999999 then wraps round to about 0 just as 0 itself does, instead of being written
// as 360.
std::string arc_text(const t_arc& a)
{
    return "c" + point_text(a.centre.x, a.centre.y) + " r" + number_text(a.radius) + " s" +
           number_text(angle_in_turn(a.start_angle + 1e-9) - 1e-9) + " e" +
           number_text(angle_in_turn(a.end_angle + 1e-9) - 1e-9) + " w" + number_text(a.sweep_angle) +
           " from" + point_text(a.start.x, a.start.y) + " to" + point_text(a.end.x, a.end.y);
}

// An insert placed by an insert inside a block: the two transforms composed
// must place every point, arc and bulge as the two do in turn, whichever of
// them is mirrored, each block taken from its own base point.
TEST(DxfObjectFrame, InsertsInsideBlocksPlaceAsTheTwoInsertsInTurnWhicheverIsMirrored)
{
    t_arc quarter;
    quarter.radius = 2.0;
    quarter.centre = t_point(3.0, 1.0);
    quarter.start_angle = 10.0;
    quarter.end_angle = 100.0;
    quarter.sweep_angle = 90.0;
    // The end points come last, because they are worked out from the centre and radius set above.
    // The sweep has to agree with the angles: 100 - 10 = 90.
    quarter.start = quarter.point_at_angle(10.0);
    quarter.end = quarter.point_at_angle(100.0);
    for (const bool outer_mirrored : {false, true})
        for (const bool inner_mirrored : {false, true})
            for (const bool base_points : {false, true})
            {
                SCOPED_TRACE(std::string("outer ") + (outer_mirrored ? "mirrored" : "plain") + ", inner " +
                             (inner_mirrored ? "mirrored" : "plain") +
                             (base_points ? ", blocks with base points" : ", blocks about the origin"));
                const double outer_base_x = base_points ? 7.0 : 0.0;
                const double outer_base_y = base_points ? -2.5 : 0.0;
                const double inner_base_x = base_points ? -1.0 : 0.0;
                const double inner_base_y = base_points ? 4.0 : 0.0;
                // The values go by position: the insertion point (10, -5) is followed by the
                // mirror flag and then by the block's base point.
                const t_insert_transform outer = {2.0,          30.0,        10.0, -5.0, outer_mirrored,
                                                  outer_base_x, outer_base_y};
                const t_insert_transform inner = {1.5,          75.0,        -4.0, 6.0, inner_mirrored,
                                                  inner_base_x, inner_base_y};
                // then_inner takes the inner insert's values without its base point, which
                // from_base adds afterwards. The outer base point is already part of outer.
                // Leaving out from_base would go unnoticed with blocks about the origin and shift
                // everything in the others.
                const t_insert_transform both = outer.then_inner(1.5, 75.0, -4.0, 6.0, inner_mirrored)
                                                    .from_base(inner_base_x, inner_base_y);
                // Three points that are not on one line settle a map made of turning, scaling,
                // mirroring and shifting, so agreement here means agreement everywhere.
                for (const t_point& p : {t_point(0, 0), t_point(1, 0), t_point(-3, 7)})
                {
                    const t_point step = inner.apply(p.x, p.y);
                    const t_point in_turn = outer.apply(step.x, step.y);
                    const t_point composed = both.apply(p.x, p.y);
                    EXPECT_NEAR(composed.x, in_turn.x, 1e-9);
                    EXPECT_NEAR(composed.y, in_turn.y, 1e-9);
                }
                const t_point base = inner.apply(inner_base_x, inner_base_y);
                EXPECT_EQ(point_text(base.x, base.y), "(-4,6)")
                    << "the base point lands on the insertion point";
                // Compared as text, since the composed transform may reach the same angle a whole
                // turn or a rounding away from the two steps.
                EXPECT_EQ(arc_text(both.place_arc(quarter)),
                          arc_text(outer.place_arc(inner.place_arc(quarter))));
                // Exact equality is right here: scale and turn leave a bulge alone and a mirror
                // only changes its sign, so no rounding comes in.
                EXPECT_EQ(both.place_bulge(0.5), outer.place_bulge(inner.place_bulge(0.5)));
                EXPECT_EQ(both.place_bulge(0.5), outer_mirrored != inner_mirrored ? -0.5 : 0.5)
                    << "one mirror turns a bulge, two cancel";
            }
}

// Circles, arcs and polylines drawn in a mirrored frame (extrusion (0, 0, -1),
// as CAD writes them after a mirror) were read as if their frame were the
// drawing's: a hole came in at the mirror of its place, an outline came in
// mirrored, and an arc left its outline of lines open. Each drawing is
// written by ezdxf twice, once plainly and once with those entities in a
// mirrored frame; both must give the same parts.
TEST(DxfObjectFrame, EntitiesDrawnInAMirroredFrameComeInAsTheSameDrawingWrittenPlainly)
{
    struct t_case
    {
        const char* why;
        const char* plain;
        const char* in_frame;
    };
    // Each row names the plain drawing first. circle_hole_plain.dxf serves three rows, as the
    // length of the extrusion and a rounding in it must make no difference.
    const std::vector<t_case> cases = {
        {"a round hole of a plate", "circle_hole_plain.dxf", "circle_hole_mirrored.dxf"},
        {"an arc closing an outline of lines", "arc_in_lines_plain.dxf", "arc_in_lines_mirrored.dxf"},
        {"LWPOLYLINEs with bulges, outline and slot, and a circle", "bulged_lwpolyline_plain.dxf",
         "bulged_lwpolyline_mirrored.dxf"},
        {"old-style POLYLINEs with bulges: their VERTEX entities carry no frame of their own",
         "old_style_polyline_plain.dxf", "old_style_polyline_mirrored.dxf"},
        {"an outline of nothing but an open polyline, arcs and a circle in the frame",
         "outline_wholly_in_frame_plain.dxf", "outline_wholly_in_frame_mirrored.dxf"},
        {"a 3D polyline holds the drawing's points whatever its extrusion", "polyline3d_plain.dxf",
         "polyline3d_mirrored.dxf"},
        {"a frame down with the rounding of a half turn", "circle_hole_plain.dxf",
         "circle_hole_nearly_down.dxf"},
        {"a frame down of length 2.5", "circle_hole_plain.dxf", "circle_hole_long_down.dxf"},
        {"plates inserted in a mirrored frame and plainly, each with a slot inserted the other way, turned "
         "and scaled, against the same drawing worked out by hand",
         "plates_inserted_mirrored_by_hand.dxf", "plates_inserted_mirrored.dxf"},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Both settings for mixing layers are tried, as the parts have to match under either.
        for (const uint32_t mix : {0u, 1u})
        {
            const ImportCapture plain = import_file(fixture_path(c.plain), k_default_linking, mix);
            const ImportCapture in_frame = import_file(fixture_path(c.in_frame), k_default_linking, mix);
            EXPECT_EQ(plain.status, k_import_done);
            EXPECT_EQ(in_frame.status, k_import_done);
            // Two imports that both built nothing would compare equal below, so the plain one must
            // have items.
            EXPECT_NE(plain.items, "");
            EXPECT_EQ(in_frame.items, plain.items);
            EXPECT_EQ(in_frame.groups, plain.groups);
            // Matching items are not enough: a mirrored entity must be placed, not counted as left
            // out.
            EXPECT_FALSE(in_frame.left_out.any());
        }
    }
}

TEST(DxfObjectFrame, AHoleDrawnInAMirroredFrameCameInAtTheMirrorOfItsPlace)
{
    // A 200 x 120 plate about the origin; its hole at (50, 20) is written in
    // a mirrored frame, the one at (-60, -30) plainly.
    const ImportCapture result =
        import_file(seed_path("hole_drawn_in_a_mirrored_frame.dxf"), k_default_linking, 0);
    EXPECT_EQ(result.status, k_import_done);
    // In a frame facing down x runs the other way, so the hole at x 50 has x -50 in its own frame.
    // Reading "c(-50,20)" here would mean the frame was ignored. The plainly written hole at
    // (-60,-30) shows that only entities in such a frame are turned over.
    EXPECT_EQ(result.items, "polygon [(-100,-60) (100,-60) (100,60) (-100,60)] | circle c(50,20) r10 | "
                            "circle c(-60,-30) r8");
    EXPECT_FALSE(result.left_out.any());
}

// A frame that stands across the drawing's plane cannot be laid flat: the
// entity is left out and counted by kind, as ellipses are, and the rest of
// the drawing loads.
TEST(DxfObjectFrame, EntitiesInAFrameTiltedToTheDrawingAreLeftOutAndCounted)
{
    struct t_case
    {
        const char* why;
        const char* file;
        const char* items;
        // The counts go by placed copy, not by entity in the file. In the first row the 3 circles
        // are the loose one and the block's tilted circle, once for each of the two inserts. The
        // tilted insert adds 1 to the inserts and nothing for what its block holds.
        int64_t circles;
        int64_t arcs;
        int64_t polylines;
        int64_t inserts;
    };
    // A lean of a thousandth is 1e-3, far above the 1e-6 still taken as rounding, so that circle
    // goes while the one beside it stays.
    const std::vector<t_case> cases = {
        {"a circle, an arc, polylines of both kinds and an insert across the plane; a block holding such a "
         "circle beside a plain one, inserted twice, leaves it out twice and its tilted insert places "
         "nothing",
         "entities_in_tilted_frames.dxf",
         "polygon [(-100,-60) (100,-60) (100,60) (-100,60)] | circle c(-60,-30) r5 | circle c(60,-30) r5", 3,
         1, 2, 1},
        {"a lean of a thousandth is left out, one below the rounding read", "circles_leaning_a_little.dxf",
         "polygon [(-100,-60) (100,-60) (100,60) (-100,60)] | circle c(-50,20) r10", 1, 0, 0, 0},
        {"extrusions of no length and not a number give no frame", "circles_of_no_direction.dxf",
         "polygon [(-100,-60) (100,-60) (100,60) (-100,60)]", 2, 0, 0, 0},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ImportCapture result = import_file(fixture_path(c.file), k_default_linking, 0);
        EXPECT_EQ(result.status, k_import_done);
        // The items must match in full, so an entity that is counted but also placed fails here.
        EXPECT_EQ(result.items, c.items);
        EXPECT_EQ(result.left_out.tilted_circles, c.circles);
        EXPECT_EQ(result.left_out.tilted_arcs, c.arcs);
        EXPECT_EQ(result.left_out.tilted_polylines, c.polylines);
        EXPECT_EQ(result.left_out.tilted_inserts, c.inserts);
        // Tilted entities have counters of their own and must not show up among the ellipses or
        // splines.
        EXPECT_EQ(result.left_out.ellipses, 0);
        EXPECT_EQ(result.left_out.splines, 0);
    }
}

} // namespace
