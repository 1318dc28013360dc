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
    t_dxf_line_pair_fault fault;
};

// A refused file ends the import with status 1 and builds nothing; the check
// must refuse it for the reason given, not by chance.
void expect_refused(const std::vector<MalformedCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(check_dxf_line_pairs(c.path.c_str()), c.fault) << c.path;
        const ImportCapture result = import_file(c.path, 0.01, 1);
        EXPECT_EQ(result.calls, 1);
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
        {"a 2000-character layer name would split into misaligned pairs", fixture_path("long_layer_name.dxf"),
         k_dxf_pairs_line_too_long},
        {"without its final 0 / EOF the last entity would be lost", fixture_path("no_eof.dxf"),
         k_dxf_pairs_no_end},
        {"the final pair lacks its value", fixture_path("odd_line_count.dxf"), k_dxf_pairs_no_end},
        {"cut inside an entity", fixture_path("cut_inside_entity.dxf"), k_dxf_pairs_no_end},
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
    };
    expect_refused(cases);
}

TEST(MalformedDxf, AFileWithoutLayerTableFilesItsPartsUnderTheirLayers)
{
    const ImportCapture result = import_file(seed_path("seed_square_with_hole.dxf"), 0.01, 0);
    EXPECT_EQ(result.status, k_import_done);
    EXPECT_EQ(result.groups, "0:1");
    EXPECT_EQ(result.items, "polygon [(0,0)a{c(2,1.5) r2.5 s216.87 e323.13 w106.26 d0} (4,0) (4,3) (0,3)] | "
                            "circle c(2,1.5) r0.5");
}

} // namespace
