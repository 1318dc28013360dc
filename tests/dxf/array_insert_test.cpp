#include "dxf/dxf_block_nesting.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "entity_steps.h"
#include "import_capture.h"
#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{

// A 300 x 160 plate of lines whose round hole (radius 10) is a block
// inserted as 3 columns 80 apart and 2 rows 60 apart from (70, 50): only the
// first copy came in, and the part was nested and cut with one hole of six.
TEST(DxfArrayInsert, AnArrayInsertImportedOnlyItsFirstCopy)
{
    std::string holes;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            holes += " | circle c" + point_text(70 + 80 * column, 50 + 60 * row) + " r10";
    for (const uint32_t mix : {0u, 1u})
    {
        SCOPED_TRACE(mix == 0 ? "layers kept apart" : "layers mixed");
        const ImportCapture result =
            import_file(seed_path("holes_drawn_as_an_array_insert.dxf"), k_default_linking, mix);
        EXPECT_EQ(result.status, k_import_done);
        EXPECT_EQ(result.groups, "0:1 | Defpoints:0");
        EXPECT_EQ(result.items, "polygon [(0,160) (0,0) (300,0) (300,160)]" + holes);
        EXPECT_FALSE(result.left_out.any());
    }
}

// Arrays of a plate block and of a hole block, the plate placing the hole as
// arrays itself, turned, scaled, in mirrored frames and about base points:
// the drawing must come in as ezdxf places it (recursive_decompose, its
// arrays in blocks expanded where they stand), written out plainly by the
// fixture step and checked there against the drawing through ezdxf.path.
TEST(DxfArrayInsert, ArraysTurnedScaledMirroredAndNestedComeInAsEzdxfPlacesThem)
{
    const std::string drawing = "array_inserts_turned_scaled_mirrored_nested";
    for (const uint32_t mix : {0u, 1u})
    {
        SCOPED_TRACE(mix == 0 ? "layers kept apart" : "layers mixed");
        const ImportCapture placed = import_file(fixture_path(drawing + ".dxf"), k_default_linking, mix);
        const ImportCapture as_ezdxf =
            import_file(fixture_path(drawing + "_as_ezdxf_places_it.dxf"), k_default_linking, mix);
        EXPECT_EQ(placed.status, k_import_done);
        EXPECT_EQ(as_ezdxf.status, k_import_done);
        // 7 plates of 8 holes and 21 holes, each hole a circle and a slot
        EXPECT_EQ(placed.groups, "0:" + std::to_string(7 + 21 * 2) + " | Defpoints:0");
        EXPECT_EQ(placed.items, as_ezdxf.items);
        EXPECT_EQ(placed.groups, as_ezdxf.groups);
    }
}

// What the parser collects from a drawing given as steps (entity_steps.h).
struct t_collected
{
    std::string circles;
    int32_t refusal = k_inserts_kept;
    std::string refused_block;
    int64_t ellipses = 0;
};

t_collected collect(const std::string& steps, const std::string& path)
{
    {
        std::ofstream file(path, std::ios::binary);
        file << entities_text(steps);
    }
    t_collected collected;
    t_dxf_parser parser;
    EXPECT_TRUE(read_dxf_file(path.c_str(), parser));
    collected.circles = circles_text(parser.circles);
    collected.refusal = parser.insert_refusal;
    collected.refused_block = parser.refused_block == nullptr ? "" : parser.refused_block;
    collected.ellipses = parser.left_out.ellipses;
    return collected;
}

// Every copy of an array lands where CAD draws it: column c and row r moved
// from the insertion point by c column spacings along the insert's turned x
// axis and r row spacings along its y axis, unscaled by the insert's own
// scale but scaled with the block the array stands in. H is a circle of
// radius 1 at the origin unless a case draws it otherwise.
TEST(DxfArrayInsert, EveryCopyLandsWhereTheArrayPutsIt)
{
    struct t_case
    {
        const char* why;
        std::string steps;
        const char* circles;
    };
    const std::string h = "B H;C 0 0 1;E;";
    const std::vector<t_case> cases = {
        {"3 columns 10 apart, 2 rows 20 apart, row by row", h + "I H 100 0 cols=3 rows=2 cs=10 rs=20",
         "c(100,0) r1 | c(110,0) r1 | c(120,0) r1 | c(100,20) r1 | c(110,20) r1 | c(120,20) r1"},
        {"negative spacings run left and down", h + "I H 100 0 cols=2 rows=2 cs=-10 rs=-20",
         "c(100,0) r1 | c(90,0) r1 | c(100,-20) r1 | c(90,-20) r1"},
        {"turned 90 degrees: the columns run up, the rows to the left",
         h + "I H 100 0 a=90 cols=2 rows=2 cs=10 rs=20",
         "c(100,0) r1 | c(100,10) r1 | c(80,0) r1 | c(80,10) r1"},
        {"scaled 3: the circle grows, the spacing stays", h + "I H 100 0 3 3 cols=2 cs=10",
         "c(100,0) r3 | c(110,0) r3"},
        {"in a mirrored frame at the frame's x -100: the drawing's 100, the columns running to -x",
         h + "I H -100 0 m cols=2 cs=10", "c(100,0) r1 | c(90,0) r1"},
        {"in a mirrored frame turned 90 in it: the columns run up, the rows to +x",
         h + "I H -100 0 m a=90 cols=2 rows=2 cs=10 rs=20",
         "c(100,0) r1 | c(100,10) r1 | c(120,0) r1 | c(120,10) r1"},
        {"a block drawn about its base point (5, 5), its circle 1 right of it",
         "B H 5 5;C 6 5 1;E;I H 100 0 cols=2 cs=10", "c(101,0) r1 | c(111,0) r1"},
        {"a block holding an array of 2 columns 10 apart, inserted scaled 2, turned 90, in 2 rows 50 apart: "
         "its columns 20 apart up, its rows 50 to the left",
         h + "B G;I H 0 0 cols=2 cs=10;E;I G 100 0 2 2 a=90 rows=2 rs=50",
         "c(100,0) r2 | c(100,20) r2 | c(50,0) r2 | c(50,20) r2"},
        {"an array in a block defined again between two inserts: each copy places every block of its name",
         "B Q;C 0 0 1;E;B P;I Q 0 0 cols=2 cs=5;E;I P 0 0;B Q;C 0 0 2;E;I P 100 0",
         "c(0,0) r1 | c(5,0) r1 | c(100,0) r1 | c(100,0) r2 | c(105,0) r1 | c(105,0) r2"},
        {"one column and one row with spacings given: one copy", h + "I H 100 0 cols=1 rows=1 cs=10 rs=20",
         "c(100,0) r1"},
        {"3 columns 0 apart: one copy, the others would lie on it", h + "I H 100 0 cols=3 cs=0",
         "c(100,0) r1"},
        {"3 columns spaced, 4 rows 0 apart: one row", h + "I H 100 0 cols=3 rows=4 cs=10 rs=0",
         "c(100,0) r1 | c(110,0) r1 | c(120,0) r1"},
        {"counts of 0 and -2 are the default 1", h + "I H 100 0 cols=0 rows=-2 cs=10 rs=20", "c(100,0) r1"},
    };
    const std::string folder = written_dxf_folder();
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const t_case& c = cases[k];
        SCOPED_TRACE(c.why);
        const t_collected collected = collect(c.steps, folder + "/case_" + std::to_string(k) + ".dxf");
        EXPECT_EQ(collected.circles, c.circles);
        EXPECT_EQ(collected.refusal, k_inserts_kept);
    }
}

// An array's counts come from the file: a few bytes may ask for billions of
// copies. Every copy counts against the bound on copied entities, and the
// bound refuses the drawing, naming the block, before anything is copied; an
// array of a block that copies nothing costs nothing, what its copies leave
// out counted.
TEST(DxfArrayInsert, HugeArraysAreRefusedOrCountedWithoutCopyingEachCopy)
{
    struct t_case
    {
        const char* why;
        std::string steps;
        const char* circles;
        int32_t refusal;
        const char* refused_block;
        int64_t ellipses;
    };
    constexpr int64_t k_largest_count = 32767; // the largest count of a 16-bit group
    const std::string most = std::to_string(k_largest_count);
    const std::string int_max = std::to_string(std::numeric_limits<int32_t>::max());
    const std::vector<t_case> cases = {
        {"32767 x 32767 copies of a circle",
         "B H;C 0 0 1;E;I H 0 0 cols=" + most + " rows=" + most + " cs=1 rs=1", "", k_inserts_too_many, "H",
         0},
        {"1000 x 1001 copies of a circle: one past the bound",
         "B H;C 0 0 1;E;I H 0 0 cols=1000 rows=1001 cs=1 rs=1", "", k_inserts_too_many, "H", 0},
        {"a block holding 32767 x 32767 copies, inserted: refused naming the block inserted",
         "B H;C 0 0 1;E;B G;I H 0 0 cols=" + most + " rows=" + most + " cs=1 rs=1;E;I G 5 0", "",
         k_inserts_too_many, "G", 0},
        {"32767 x 32767 copies of an empty block",
         "B H;E;I H 0 0 cols=" + most + " rows=" + most + " cs=1 rs=1", "", k_inserts_kept, nullptr, 0},
        {"32767 x 32767 copies of a block of an ellipse: each copy leaves one out",
         "B O;O;E;I O 0 0 cols=" + most + " rows=" + most + " cs=1 rs=1", "", k_inserts_kept, nullptr,
         k_largest_count * k_largest_count},
        {"the largest int counts, an array of such arrays of an ellipse: the count is held at its largest",
         "B O;O;E;B G;I O 0 0 cols=" + int_max + " rows=" + int_max + " cs=1 rs=1;E;I G 0 0 cols=" + int_max +
             " rows=" + int_max + " cs=1 rs=1",
         "", k_inserts_kept, nullptr, std::numeric_limits<int64_t>::max()},
        {"3 x 2 copies of a block placing an ellipse twice",
         "B O;O;E;B G;I O 0 0 cols=2 cs=1;E;I G 0 0 cols=3 rows=2 cs=5 rs=5", "", k_inserts_kept, nullptr,
         12},
    };
    const std::string folder = written_dxf_folder();
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const t_case& c = cases[k];
        SCOPED_TRACE(c.why);
        const t_collected collected = collect(c.steps, folder + "/case_" + std::to_string(k) + ".dxf");
        EXPECT_EQ(collected.circles, c.circles);
        EXPECT_EQ(collected.refusal, c.refusal);
        EXPECT_EQ(collected.refused_block, c.refused_block == nullptr ? "" : c.refused_block);
        EXPECT_EQ(collected.ellipses, c.ellipses);
    }
}

// The bound counts copies times what each copy copies, held just past it so
// that no product overflows.
TEST(DxfArrayInsert, CopiesCountAgainstTheBoundOnCopiedEntities)
{
    struct t_case
    {
        const char* why;
        int64_t entities;
        int64_t copies;
        int64_t counted;
    };
    constexpr int64_t k_past = k_most_inserted_entities + 1;
    constexpr int64_t k_most_copies = int64_t{1} << 62;
    const std::vector<t_case> cases = {
        {"one copy", 7, 1, 7},
        {"1000 x 1000 copies of one entity: the bound itself", 1, 1000 * 1000, k_most_inserted_entities},
        {"one copy more", 1, 1000 * 1001, k_past},
        {"1000 entities 1000 times", 1000, 1000, k_most_inserted_entities},
        {"nothing copied, however often", 0, k_most_copies, 0},
        {"a count held at the bound, copied again", k_past, k_most_copies, k_past},
    };
    for (const t_case& c : cases)
        EXPECT_EQ(entities_of_copies(c.entities, c.copies), c.counted) << c.why;
}

} // namespace
