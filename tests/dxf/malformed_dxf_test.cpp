/*
 * Imports damaged and odd DXF files and checks which are refused and which still load. For the
 * tables of files, check_dxf_line_pairs is asked for its exact verdict and import_file then runs
 * the whole import on the same path, so the early check and the outcome of the import are held
 * against each other. Refused files must leave no groups and no items, while odd but readable
 * values must give the outline written in their row. Each row imports with an importer of its own,
 * so no row depends on the one before it.
 */
#include "dxf/dxf_line_pairs.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct MalformedCase
{
    const char* why;
    std::string path;
    // The verdict expected of the check. k_dxf_pairs_ok marks a control row, which has to load
    // instead of being refused.
    t_dxf_line_pair_fault fault;
};

// A refused file ends the import with status 1 and builds nothing; the check
// must refuse it for the reason given, not by chance.
void expect_refused(const std::vector<MalformedCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The import reports the same status for every kind of refusal, so only this direct call
        // can tell one fault from another.
        EXPECT_EQ(check_dxf_line_pairs(c.path.c_str()), c.fault) << c.path;
        const ImportCapture result = import_file(c.path, 0.01, 1);
        // A refused file also reports through the callback, and exactly once.
        EXPECT_EQ(result.calls, 1);
        // The control row shows that the importer can build a part from an intact file. Without
        // it, an importer that refused everything would pass all the rows below on status alone.
        if (c.fault == k_dxf_pairs_ok)
        {
            EXPECT_EQ(result.status, k_import_done);
            EXPECT_NE(result.items, "") << "the untouched file builds its part";
            continue;
        }
        EXPECT_EQ(result.status, k_import_unreadable);
        EXPECT_EQ(result.groups, "");
        EXPECT_EQ(result.items, "");
    }
}

// The first row is the control. The others go through the order of groups, counts, code lines,
// line length, the end of the file, real values and raw bytes, and finish with paths that cannot
// be read as a file. Several causes share one fault: the five oversized counts all expect
// k_dxf_pairs_count_too_large.
TEST(MalformedDxf, EditsOfAWrittenFileAreRefusedBeforeTheReaderSeesThem)
{
    const std::vector<MalformedCase> cases = {
        {"the file the edits start from reads", fixture_path("faulty_base.dxf"), k_dxf_pairs_ok},
        {"a bulge before the polyline's first vertex would be written before dxflib's vertex array",
         fixture_path("bulge_before_vertex.dxf"), k_dxf_pairs_bulge_before_vertex},
        {"a vertex before the vertex count lands in the previous polyline's array",
         fixture_path("count_after_vertex.dxf"), k_dxf_pairs_vertex_before_count},
        {"vertices without a count", fixture_path("no_vertex_count.dxf"), k_dxf_pairs_vertex_before_count},
        {"an LWPOLYLINE without groups would repeat the previous one's vertices",
         fixture_path("bare_lwpolyline.dxf"), k_dxf_pairs_vertex_before_count},
        {"a vertex count of 2^31 - 1 overflows dxflib's allocation", fixture_path("huge_vertex_count.dxf"),
         k_dxf_pairs_count_too_large},
        {"a knot count beyond the file", fixture_path("huge_count_72.dxf"), k_dxf_pairs_count_too_large},
        {"a control point count beyond the file", fixture_path("huge_count_73.dxf"),
         k_dxf_pairs_count_too_large},
        {"a fit point count beyond the file", fixture_path("huge_count_74.dxf"), k_dxf_pairs_count_too_large},
        {"a leader vertex count beyond the file", fixture_path("huge_count_76.dxf"),
         k_dxf_pairs_count_too_large},
        {"a code line with a letter", fixture_path("letter_in_code.dxf"), k_dxf_pairs_code_not_integer},
        {"a byte-order mark before a first code other than 0, which dxflib would read as 0",
         fixture_path("byte_order_mark_before_a_comment.dxf"), k_dxf_pairs_code_not_integer},
        {"a 2000-character layer name would split into misaligned pairs", fixture_path("long_layer_name.dxf"),
         k_dxf_pairs_line_too_long},
        {"without its final 0 / EOF the last entity would be lost", fixture_path("no_eof.dxf"),
         k_dxf_pairs_no_end},
        {"the final pair lacks its value", fixture_path("odd_line_count.dxf"), k_dxf_pairs_no_end},
        {"cut inside an entity", fixture_path("cut_inside_entity.dxf"), k_dxf_pairs_no_end},
        {"an empty vertex y would be read as a number dxflib never set", fixture_path("empty_vertex_y.dxf"),
         k_dxf_pairs_real_value_blank},
        {"a bulge of blanks and a tab", fixture_path("blank_bulge.dxf"), k_dxf_pairs_real_value_blank},
        {"a knot of a form feed, which the number conversion skips like a blank",
         fixture_path("form_feed_knot.dxf"), k_dxf_pairs_real_value_blank},
        {"an empty real in extended data", fixture_path("empty_xdata_real.dxf"),
         k_dxf_pairs_real_value_blank},
        {"an x of 1e999 would be read as the largest double", fixture_path("x_beyond_a_double.dxf"),
         k_dxf_pairs_real_value_overflows},
        {"a y of -1e999 below the lowest double", fixture_path("y_beyond_a_double_below.dxf"),
         k_dxf_pairs_real_value_overflows},
        {"4,0e999: the comma read as a point, the number is still beyond a double",
         fixture_path("x_beyond_a_double_with_a_comma.dxf"), k_dxf_pairs_real_value_overflows},
        {"309 nines without a point or an exponent are beyond a double",
         fixture_path("whole_number_of_309_nines_in_extended_data.dxf"), k_dxf_pairs_real_value_overflows},
        {"a NUL byte would let dxflib reuse the previous value", fixture_path("nul_in_value.dxf"),
         k_dxf_pairs_not_text},
        {"a PNG picture renamed .dxf", fixture_path("png_renamed.dxf"), k_dxf_pairs_not_text},
        {"an empty file", fixture_path("empty.dxf"), k_dxf_pairs_no_end},
        {"a folder: dxflib would wait forever for its end", std::string(DXF_FIXTURE_DIR),
         k_dxf_pairs_unreadable},
        {"no such file", fixture_path("no_such_file.dxf"), k_dxf_pairs_unreadable},
    };
    expect_refused(cases);
}

// Runs the same expectations on files from the seed folder, again with one control row that has to
// load.
TEST(MalformedDxf, HandMadeSeedFilesAreJudgedLikeWrittenOnes)
{
    const std::vector<MalformedCase> cases = {
        {"a minimal file without header or tables reads", seed_path("seed_square_with_hole.dxf"),
         k_dxf_pairs_ok},
        {"a bulge first", seed_path("seed_bulge_before_vertex.dxf"), k_dxf_pairs_bulge_before_vertex},
        {"polylines without counts", seed_path("seed_polylines_without_count.dxf"),
         k_dxf_pairs_vertex_before_count},
        {"spline counts of two thousand million", seed_path("seed_huge_spline_counts.dxf"),
         k_dxf_pairs_count_too_large},
        {"a file cut inside its last LINE", seed_path("seed_truncated.dxf"), k_dxf_pairs_no_end},
        {"a letter in a code", seed_path("seed_letter_in_code.dxf"), k_dxf_pairs_code_not_integer},
        {"a long layer name", seed_path("seed_long_line.dxf"), k_dxf_pairs_line_too_long},
        {"a blank y in a polyline after four lines: dxflib left the number unset and the import took "
         "whatever its stack held for the vertex",
         seed_path("seed_blank_y_in_a_polyline_after_lines.dxf"), k_dxf_pairs_real_value_blank},
        {"a circle of radius 1e999 around a plate would hold the plate as its hole",
         seed_path("seed_circle_beyond_a_double_around_a_plate.dxf"), k_dxf_pairs_real_value_overflows},
    };
    expect_refused(cases);
}

// The spellings next to a blank real, or a number beyond a double, that
// dxflib reads as numbers load as they always did.
TEST(MalformedDxf, ValuesNextToABlankRealStillLoad)
{
    const std::string square = "polygon [(0,0) (4,0) (4,3) (0,3)]";
    // The square with the x of its second vertex read as 0: (4,0) becomes (0,0), the same place as
    // the first vertex. Both vertices stay in the outline, so the text still lists four points.
    const std::string zero_x = "polygon [(0,0) (0,0) (4,3) (0,3)]";
    struct t_case
    {
        const char* why;
        const char* file;
        int32_t status;
        // Expected text of the items; empty when the contour stays open, since no part is built
        // then.
        std::string items;
    };
    // The largest double is about 1.8e308, so the number of digits alone does not decide. 308
    // nines are just under 1e308 and fit; -1 with 308 zeros has 309 digits and is -1e308, which
    // fits too; 309 nines are nearly 1e309 and do not. These rows sit just inside that limit, so a
    // check that merely counted digits would fail one of them.
    const std::vector<t_case> cases = {
        {"the file the edits start from; its HEADER holds 1e+20 and -1e+20", "real_values_base.dxf",
         k_import_done, square},
        {"1e308, within a double, in extended data", "largest_power_of_ten_in_extended_data.dxf",
         k_import_done, square},
        {"308 nines and a half, within a double", "whole_number_of_308_nines_in_extended_data.dxf",
         k_import_done, square},
        {"-1 and 308 zeros, 309 digits within a double", "whole_number_of_309_digits_in_extended_data.dxf",
         k_import_done, square},
        {"-0", "minus_zero.dxf", k_import_done, square},
        {"a y of 1.5e-320, a subnormal", "subnormal_y.dxf", k_import_done, square},
        {"an x of inf reads 0, as the conversion reads it", "x_inf.dxf", k_import_done, zero_x},
        {"an x of nan reads 0, as the conversion reads it", "x_nan.dxf", k_import_done, zero_x},
        {"an x of letters reads 0, as the conversion reads it", "x_letters.dxf", k_import_done, zero_x},
        {"blanks and tabs around a value", "blanks_around_a_value.dxf", k_import_done, square},
        {"0 without a decimal point", "zero_without_a_point.dxf", k_import_done, square},
        {"a decimal comma reads as a point", "decimal_comma.dxf", k_import_done,
         "polygon [(0,0) (4.5,0) (4,3) (0,3)]"},
        {"an empty colour, an integer code, reads 0", "empty_colour.dxf", k_import_done, square},
        {"empty flags read 0: the polyline is open and its ends stay 3 apart", "empty_flags.dxf",
         k_import_contour_open, ""},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = fixture_path(c.file);
        // The check must let the file through before the outline says anything about how its
        // values were read.
        EXPECT_EQ(check_dxf_line_pairs(path.c_str()), k_dxf_pairs_ok);
        const ImportCapture result = import_file(path, 0.01, 0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.items, c.items);
        if (c.status == k_import_contour_open)
        {
            // Without the closed flag the outline runs from (0,0) round to (0,3), and its missing
            // side is 3 long. That is far beyond the linking distance of 0.01, so the ends are not
            // joined and the import reports the distance between them.
            EXPECT_NEAR(result.gap, 3.0, 1e-9);
        }
    }
}

TEST(MalformedDxf, AFileWithoutLayerTableFilesItsPartsUnderTheirLayers)
{
    const ImportCapture result = import_file(seed_path("seed_square_with_hole.dxf"), 0.01, 0);
    // One part is counted although two items are listed, as the circle is the hole of the polygon
    // and no part of its own. The arc can be worked out by hand: from the centre (2,1.5) to (0,0)
    // is the root of 2 * 2 + 1.5 * 1.5, which is 2.5, and the sweep is 323.13 - 216.87 = 106.26
    // degrees.
    EXPECT_EQ(result.status, k_import_done);
    EXPECT_EQ(result.groups, "0:1");
    EXPECT_EQ(result.items, "polygon [(0,0)a{c(2,1.5) r2.5 s216.87 e323.13 w106.26 d0} (4,0) (4,3) (0,3)] | "
                            "circle c(2,1.5) r0.5");
}

} // namespace
