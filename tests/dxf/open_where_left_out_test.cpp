/*
 * Checks how the import decides that an outline is open because an entity was left out, and not
 * because of a gap. The first test sends whole drawings through import_file and asks the importer
 * for its verdict in a callback, next to the status the import returns. The second test skips
 * files and hands open_ends_bridged_by_left_out loose ends, left-out pieces and a distance
 * directly, so its tolerance and its bad inputs can be set exactly.
 */
#include "dxf/open_ends_bridged_by_left_out.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

// A plate of lines whose corner is drawn by an entity the import leaves out
// stays open where that entity was: the Load must name the entity rather
// than advise a longer linking distance, which would close the corner with a
// straight edge at best. A real gap keeps the advice, also beside such an
// entity elsewhere.
TEST(DxfOpenWhereLeftOut, AnOutlineLeftOpenByALeftOutEntityIsToldApartFromAGap)
{
    struct t_case
    {
        const char* why;
        const char* file;
        double linking;
        int32_t status;
        bool open_where_left_out;
    };
    // A false verdict is expected for three different reasons: a real gap is present, alone or
    // beside a left-out entity; nothing is open at all; or nothing was left out. One real gap is
    // enough to turn the verdict, as the two plates show.
    const std::vector<t_case> cases = {
        {"an arc standing across the plane, its ends on the corner seen from above",
         "corner_arc_standing_across_the_plane.dxf", k_default_linking, k_import_contour_open, true},
        {"the corner arc drawn flat but written in a frame across the plane: it ends there read flat",
         "corner_arc_written_in_a_wrong_frame.dxf", k_default_linking, k_import_contour_open, true},
        {"an elliptical arc", "corner_elliptical_arc.dxf", k_default_linking, k_import_contour_open, true},
        {"an open spline the import does not take", "corner_spline.dxf", k_default_linking,
         k_import_contour_open, true},
        {"an open polyline standing across the plane", "corner_polyline_standing_across_the_plane.dxf",
         k_default_linking, k_import_contour_open, true},
        {"the plate a block about a base point, placed turned, scaled and mirrored, with its arc across the "
         "plane",
         "corner_arc_standing_across_the_plane_in_a_block.dxf", k_default_linking, k_import_contour_open,
         true},
        {"a gap of 0.05 at the corner, an arc across the plane elsewhere: the linking distance may help",
         "corner_gap_beside_an_arc_standing_across_the_plane.dxf", k_default_linking, k_import_contour_open,
         false},
        {"one plate open by such an arc, another by a gap",
         "plates_open_by_an_arc_standing_across_the_plane_and_by_a_gap.dxf", k_default_linking,
         k_import_contour_open, false},
        {"the plate closed beside such an arc: nothing open",
         "plate_closed_beside_an_arc_standing_across_the_plane.dxf", k_default_linking, k_import_done, false},
        {"a square of lines whose corners miss by more than the distance, nothing left out",
         "square_lines_gap.dxf", 0.001, k_import_contour_open, false},
    };
    // The verdict and the status are expected to be the same whether layers are kept apart or
    // mixed.
    for (const t_case& c : cases)
        for (const uint32_t mix : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.why) + (mix == 0 ? ", layers kept apart" : ", layers mixed"));
            // Starts as the opposite of the expected answer, so a callback that is not run fails
            // the check whichever answer the case expects.
            bool open_where_left_out = !c.open_where_left_out;
            const ImportCapture result = import_file(
                fixture_path(c.file), c.linking, mix,
                [&](t_shape_importer& importer) { open_where_left_out = importer.is_open_where_left_out(); });
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(open_where_left_out, c.open_where_left_out);
        }
}

// The gaps are bridged only when every loose end meets a piece left out and
// every piece so met meets something at both its ends: a piece that dangles
// leaves a gap that the linking distance may close.
TEST(DxfOpenWhereLeftOut, LeftOutPiecesBridgeTheGapsOnlyWhenNoEndDangles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only the two ends of a piece count here; the path between them has no place in the decision.
    struct t_piece
    {
        t_point a;
        t_point b;
    };
    struct t_case
    {
        const char* why;
        std::vector<t_piece> pieces;
        // The ends of open contours that the pieces must meet, given in no particular order.
        std::vector<t_point> loose;
        double distance;
        bool bridged;
    };
    // The two sides of a gap 10 wide, shared by nearly all the cases.
    const t_point p10(10, 0);
    const t_point p20(20, 0);
    // With a distance of 0.01, ends 0.005 and 0.009 away from the piece still meet it, while an
    // end at 20.02 is 0.02 away and does not. The piece hanging at (5, 5) spoils a gap that
    // another piece bridges in full. Empty lists on either side give false, and so does a NaN, be
    // it in a point or as the distance.
    const std::vector<t_case> cases = {
        {"one piece from end to end", {{p10, p20}}, {p10, p20}, 0.01, true},
        {"within the distance", {{p10, p20}}, {t_point(10.005, 0), t_point(20, 0.009)}, 0.01, true},
        {"two pieces in a row", {{p10, t_point(15, 5)}, {t_point(15, 5), p20}}, {p10, p20}, 0.01, true},
        {"two open contours joined by two pieces",
         {{t_point(0, 10), p10}, {p20, t_point(30, 10)}},
         {p10, p20, t_point(30, 10), t_point(0, 10)},
         0.01,
         true},
        {"a distance of 0 still takes the rounding of a frame's turn",
         {{p10, p20}},
         {t_point(10 + 1e-12, 0), p20},
         0.0,
         true},
        {"one end beyond the distance", {{p10, p20}}, {p10, t_point(20.02, 0)}, 0.01, false},
        {"a piece from one loose end that ends nowhere", {{p10, t_point(15, 5)}}, {p10, p20}, 0.01, false},
        {"a piece hanging from a bridged end", {{p10, p20}, {p10, t_point(5, 5)}}, {p10, p20}, 0.01, false},
        {"pieces elsewhere", {{t_point(50, 50), t_point(60, 50)}}, {p10, p20}, 0.01, false},
        {"nothing left out", {}, {p10, p20}, 0.01, false},
        {"no loose end", {{p10, p20}}, {}, 0.01, false},
        {"a loose end that is no point", {{p10, p20}}, {p10, t_point(nan, 0)}, 0.01, false},
        {"a distance that is no number", {{p10, p20}}, {p10, p20}, nan, false},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Made anew for each case, so that pieces of one case cannot bridge the gaps of the next.
        t_dxf_left_out_ends left_out;
        for (const t_piece& piece : c.pieces)
            left_out.add_piece(piece.a, piece.b);
        EXPECT_EQ(open_ends_bridged_by_left_out(c.loose, left_out, c.distance), c.bridged);
    }
}

} // namespace
