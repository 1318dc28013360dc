/*
 * Runs t_shape_importer over DXF fixtures and checks what an import reports: its status, the gap
 * of an open contour, the parts in each layer's group, their holes, the block that was refused and
 * the outlines left out. import_file does one import and returns the results as an ImportCapture;
 * where a test needs the importer itself, it passes a lambda that runs while the results can still
 * be asked for. Outlines are compared as text, so the first vertex and the order matter. The last
 * tests cover the importer's own rules: calls made from its callback, settings, and getters asked
 * for something that is not there.
 */
#include "dxf/dxf_block_nesting.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

// One import with its settings and everything it should report. All results must match exactly
// except the gap, which allows for rounding.
struct ImportCase
{
    const char* why;
    const char* file;
    // Ends within this distance of each other are joined: the corners 0.005 apart close at
    // k_default_linking and stay open at 0.001.
    double linking_distance;
    uint32_t allow_mix_layers;
    int32_t status;
    // Reported with an open contour and 0 in the other rows. Where the contour is a single line,
    // the gap between its ends is the line's own length, such as 9.99 or 10.
    double gap;
    // The layer groups in order, as name:parts. A group without parts is still listed, and a file
    // that cannot be read gives an empty text.
    const char* groups;
    // Outlines separated by bars, each part followed by its holes. A vertex whose edge is an arc
    // adds the centre, radius, start, end and sweep angles in degrees, and the direction, 0 for
    // counter-clockwise and 1 for clockwise.
    const char* items;
};

TEST(ShapeImporter, LinksContoursFindsHolesAndFilesPartsByLayer)
{
    // The arcs can be checked by hand. In the row of outlines inside each other, the first has
    // centre (0, 1), radius 1.41421 and start 315, which gives (0 + 1, 1 - 1) = (1, 0), its own
    // vertex. The end at 225 gives (-1, 0), the next vertex, and going counter-clockwise from 315
    // through 0 to 225 sweeps 270.
    const std::vector<ImportCase> cases = {
        {"corners 0.005 apart close within 0.01 into four vertices; the joined vertex keeps its place",
         "square_lines_gap.dxf", k_default_linking, 1, k_import_done, 0.0, "0:1 | Defpoints:0",
         "polygon [(0,9.995) (0,0) (10,0) (10,10)]"},
        {"within 0.001 no line joins: every line stays open, the gap is the last line's length, no part",
         "square_lines_gap.dxf", 0.001, 1, k_import_contour_open, 9.99, "0:0 | Defpoints:0", ""},
        {"bulge 1 from (0, 0) to (2, 0) is a half circle about (1, 0), counter-clockwise from 180 to 0",
         "bulge_square_ccw.dxf", k_default_linking, 1, k_import_done, 0.0, "0:1 | Defpoints:0",
         "polygon [(0,0)a{c(1,0) r1 s180 e0 w180 d0} (2,0) (2,2) (0,2)]"},
        {"bulge -1 is the same half circle run clockwise", "bulge_square_cw.dxf", k_default_linking, 1,
         k_import_done, 0.0, "0:1 | Defpoints:0",
         "polygon [(0,0)a{c(1,0) r1 s180 e0 w180 d1} (2,0) (2,2) (0,2)]"},
        {"an open bulged polyline gets no closing edge", "open_bulged.dxf", k_default_linking, 1,
         k_import_contour_open, 2.8284271, "0:0 | Defpoints:0", ""},
        {"closed polylines without bulges are contours vertex for vertex, a repeated closing vertex kept",
         "closed_polylines.dxf", k_default_linking, 1, k_import_done, 0.0, "0:2 | Defpoints:0",
         "polygon [(0,0) (4,0) (4,3) (0,3)] | polygon [(10,0) (14,0) (14,3) (10,3) (10,0)]"},
        {"concentric circles: one part with one hole", "concentric_circles.dxf", k_default_linking, 1,
         k_import_done, 0.0, "0:1 | Defpoints:0", "circle c(0,0) r5 | circle c(0,0) r2"},
        {"an island in a hole is a part of its own, without holes", "island.dxf", k_default_linking, 1,
         k_import_done, 0.0, "0:2 | Defpoints:0",
         "polygon [(0,0) (20,0) (20,20) (0,20)] | circle c(10,10) r6 | polygon [(8,8) (12,8) (12,12) "
         "(8,12)]"},
        {"layers kept apart: lines on A never join the contour seeded on B", "mixed_layers.dxf",
         k_default_linking, 0, k_import_contour_open, 10.0, "0:0 | Defpoints:0 | A:0 | B:0", ""},
        {"layers mixed: the lines join, the part goes to the seed's layer", "mixed_layers.dxf",
         k_default_linking, 1, k_import_done, 0.0, "0:0 | Defpoints:0 | A:0 | B:1",
         "polygon [(0,10) (0,0) (10,0) (10,10)]"},
        {"only circles, in inches: one part per outermost circle, numbers as in the file",
         "circles_inches.dxf", k_default_linking, 1, k_import_done, 0.0, "0:2 | Defpoints:0",
         "circle c(0,0) r10 | circle c(0,0) r3 | circle c(50,0) r1.5"},
        {"open_contour_before_a_closed_one_fails_the_import: no part loses a hole unseen",
         "open_then_closed.dxf", k_default_linking, 1, k_import_contour_open, 10.0, "0:0 | Defpoints:0", ""},
        {"part_on_a_layer_the_table_lacks_gets_a_group", "ghost_layer.dxf", k_default_linking, 1,
         k_import_done, 0.0, "0:0 | Defpoints:0 | GHOST:1", "polygon [(0,0) (3,0) (3,3)]"},
        {"outlines_inside_each_other_end_the_passes: each becomes a part once", "mutual_inside.dxf",
         k_default_linking, 1, k_import_done, 0.0, "0:2 | Defpoints:0",
         "polygon [(1,0)a{c(0,1) r1.41421 s315 e225 w270 d0} (-1,0)a{c(0,-1) r1.41421 s135 e45 w270 d0}] | "
         "polygon [(0,1)a{c(-1,0) r1.41421 s45 e315 w270 d0} (0,-1)a{c(1,0) r1.41421 s225 e135 w270 d0}]"},
        {"a missing file cannot be read: no group, no part", "no_such_file.dxf", k_default_linking, 1,
         k_import_unreadable, 0.0, "", ""},
        {"layer_the_table_names_twice_lists_its_parts_once: two groups of the name, whose count (asked by "
         "name) is the first's, and every part listed once",
         "duplicate_layer.dxf", k_default_linking, 0, k_import_done, 0.0,
         "0:0 | Defpoints:0 | PARTS:2 | PARTS:2",
         "polygon [(0,0) (10,0) (10,10) (0,10)] | circle c(5,5) r2 | circle c(20,5) r3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ImportCapture result =
            import_file(fixture_path(c.file), c.linking_distance, c.allow_mix_layers);
        EXPECT_EQ(result.calls, 1) << "the completion callback runs once, whatever the status";
        EXPECT_EQ(result.status, c.status);
        // The table writes 2 * sqrt(2) = 2.82842712... as 2.8284271, so the comparison needs a
        // tolerance wider than that rounding.
        EXPECT_NEAR(result.gap, c.gap, 1e-6);
        EXPECT_EQ(result.groups, c.groups);
        EXPECT_EQ(result.items, c.items);
    }
}

// One drawing that places the plate block. Linking distance and layer setting are the same for all
// rows, so the test passes them itself.
struct InsertCase
{
    const char* why;
    const char* file;
    int32_t status;
    // Empty when the load succeeds, otherwise the name of the block whose insert was refused.
    const char* refused_block;
    const char* groups;
    const char* items;
};

// The block: a 4 x 2 plate whose right end is a half circle bulging out (a
// bulge of 1 from (4, 0) to (4, 2)) and a hole of radius 0.5 at (2, 1).
TEST(ShapeImporter, InsertsPlaceTheirBlockAtItsScaleOrRefuseTheLoad)
{
    // The half scale takes (4, 0) to (2, 0) and then to (12, 10), and the arc's centre (4, 1) to
    // (12, 10.5). The quarter turn takes (4, 0) to (0, 4) and then to (10, 4), and the hole (2, 1)
    // to (-1, 2) and then to (9, 2); the arc's start angle 270 becomes 360, written 0, and its end
    // 90 becomes 180. Moving before turning would give other points.
    const std::vector<InsertCase> cases = {
        {"scale 0.5 at (10, 10): sizes, the bulged end's radius and the hole's radius halve",
         "plate_half.dxf", k_import_done, "", "0:1 | Defpoints:0",
         "polygon [(12,10)a{c(12,10.5) r0.5 s270 e90 w180 d0} (12,11) (10,11) (10,10)] | circle c(11,10.5) "
         "r0.25"},
        {"scale 2: everything doubles", "plate_double.dxf", k_import_done, "", "0:1 | Defpoints:0",
         "polygon [(8,0)a{c(8,2) r2 s270 e90 w180 d0} (8,4) (0,4) (0,0)] | circle c(4,2) r1"},
        {"scale 1 turned 90 degrees at (10, 0): turned about the origin, then moved", "plate_turned.dxf",
         k_import_done, "", "0:1 | Defpoints:0",
         "polygon [(10,4)a{c(9,4) r1 s0 e180 w180 d0} (8,4) (8,0) (10,0)] | circle c(9,2) r0.5"},
        {"2 by 1 would stretch the round end and hole into ellipses: the load fails, naming the block",
         "plate_stretched.dxf", k_import_insert_scale_refused, "PLATE", "0:0 | Defpoints:0", ""},
        {"scale 0 would flatten the plate to a point: refused", "plate_flat.dxf",
         k_import_insert_scale_refused, "PLATE", "0:0 | Defpoints:0", ""},
        {"a negative scale mirrors: refused", "plate_mirrored.dxf", k_import_insert_scale_refused, "PLATE",
         "0:0 | Defpoints:0", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // An accepted load gives an empty name, so the string starts as something else: if the
        // callback did not run, the comparison would fail in those rows too.
        std::string refused = "unset";
        const ImportCapture result = import_file(fixture_path(c.file), k_default_linking, 0,
                                                 [&](t_shape_importer& importer)
                                                 {
                                                     // The importer writes the name into a buffer of the
                                                     // given size. It is copied to the string outside,
                                                     // because the buffer ends with the lambda.
                                                     char name[64];
                                                     importer.get_refused_block(name, sizeof name);
                                                     refused = name;
                                                 });
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(refused, c.refused_block);
        EXPECT_EQ(result.groups, c.groups);
        EXPECT_EQ(result.items, c.items);
    }
}

TEST(ShapeImporter, InsertsCopyingMoreThanAMillionEntitiesRefuseTheLoad)
{
    // 1000 lines inserted 1001 times: the last insert would pass the bound.
    std::string refused;
    // After 1000 inserts the copies number 1000 * 1000 = 1000000, which the bound still allows;
    // the last one would make 1001000. The load then fails as a whole instead of keeping the
    // inserts that fitted.
    const ImportCapture result = import_file(fixture_path("too_many_inserted.dxf"), k_default_linking, 0,
                                             [&](t_shape_importer& importer)
                                             {
                                                 char name[64];
                                                 importer.get_refused_block(name, sizeof name);
                                                 refused = name;
                                             });
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.status, k_import_too_many_entities);
    EXPECT_EQ(refused, "COMB");
    EXPECT_EQ(result.items, "") << "nothing is built from a file cut short";
}

// A plate block places its two slots as inserts of a slot block (one turned
// and doubled) beside its round hole; the drawing places the plate turned
// and halved, once or twice. An insert inside a block ended the block: the
// slots went loose and the plate lost them without a word. The plate now
// comes with its slots, as in the same drawing flattened by hand.
TEST(ShapeImporter, BlocksPlacedByABlockComeWithItAsTheDrawingFlattenedByHand)
{
    // A drawing with nested blocks and its flat counterpart. Two rows share one counterpart, since
    // the order in which the blocks are defined must not change the result.
    struct t_case
    {
        const char* why;
        const char* file;
        const char* by_hand;
        int32_t plates;
    };
    const std::vector<t_case> cases = {
        {"the plate inserted once", "plate_of_slots_once.dxf", "plate_of_slots_once_by_hand.dxf", 1},
        {"the slot block defined after the plate block that inserts it is found",
         "plate_of_slots_defined_before_them.dxf", "plate_of_slots_once_by_hand.dxf", 1},
        {"the plate inserted twice, turned differently", "plate_of_slots_twice.dxf",
         "plate_of_slots_twice_by_hand.dxf", 2},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Gathers the number of holes of each part in order, while the importer can still be
        // asked.
        std::vector<int32_t> holes;
        const ImportCapture nested =
            import_file(fixture_path(c.file), k_default_linking, 0,
                        [&](t_shape_importer& importer)
                        {
                            for (int32_t p = 0; p < importer.get_part_count("0"); ++p)
                            {
                                t_imported_outline part;
                                // Within the lambda a failed ASSERT leaves the lambda and not the
                                // test. The list of holes then stays short, and the comparison
                                // below fails as well.
                                ASSERT_TRUE(importer.get_part_info("0", p, part));
                                holes.push_back(part.hole_count);
                            }
                        });
        const ImportCapture by_hand = import_file(fixture_path(c.by_hand), k_default_linking, 0);
        EXPECT_EQ(nested.status, k_import_done);
        EXPECT_EQ(by_hand.status, k_import_done);
        // Builds as many threes as there are plates, so two plates must give {3, 3}. Both the
        // number of parts and the holes of each are checked at once.
        EXPECT_EQ(holes, std::vector<int32_t>(static_cast<size_t>(c.plates), 3))
            << "one part per plate, each with its round hole and two slots";
        // Equal text means equal vertices, arcs and order, so the turns and scales of both levels
        // must combine to what was drawn flat.
        EXPECT_EQ(nested.items, by_hand.items);
        EXPECT_EQ(nested.groups, by_hand.groups);
    }
}

// Dimensions are not read, and their blocks are never placed: ticks and
// arrows drawn as inserts of arrow blocks inside a dimension's block ended
// it, its other lines leaked into the drawing and the plate failed as not
// closed, while the same plate with SOLID arrows loaded.
TEST(ShapeImporter, ADimensionsArrowInsertsStayInItsBlock)
{
    // Both files hold the same plate and differ in how the arrows are drawn, so both must give the
    // same text.
    for (const char* file :
         {"plate_dimensioned_with_arrow_inserts.dxf", "plate_dimensioned_with_solid_arrows.dxf"})
    {
        SCOPED_TRACE(file);
        const ImportCapture result = import_file(fixture_path(file), k_default_linking, 0);
        EXPECT_EQ(result.status, k_import_done);
        EXPECT_EQ(result.items, "polygon [(0,0) (100,0) (100,50) (0,50)] | circle c(50,25) r10");
        // Dimensions do not count as outlines left out, so skipping them must not raise either
        // count.
        EXPECT_FALSE(result.left_out.any());
    }
}

TEST(ShapeImporter, NestedBlocksThatCannotBePlacedRefuseTheLoadNamingTheBlock)
{
    // A drawing whose blocks insert other blocks, and the answer expected when it is refused or
    // accepted.
    struct t_case
    {
        const char* why;
        const char* file;
        int32_t status;
        // Tells apart what the status does not: k_import_too_many_entities is reported both for
        // blocks nested too deep or in a circle and for too many copies. When the load succeeds it
        // is k_inserts_kept.
        int32_t refusal;
        const char* refused_block;
        const char* items;
    };
    // The rows with 16 and 17 levels pin the limit from both sides. In the last row the copies
    // would number 10^15, so the refusal has to come from multiplying the inserts level by level;
    // placing them first would not finish in any useful time.
    const std::vector<t_case> cases = {
        {"a block that inserts itself would be placed without end", "block_inserting_itself.dxf",
         k_import_too_many_entities, k_insert_nesting_refused, "LOOP", ""},
        {"two blocks inserting each other below a third: the one met again is named",
         "blocks_inserting_each_other.dxf", k_import_too_many_entities, k_insert_nesting_refused, "RING", ""},
        {"17 levels of blocks: the 17th is named", "blocks_nested_17_levels.dxf", k_import_too_many_entities,
         k_insert_nesting_refused, "L17", ""},
        {"16 levels of blocks load, each defined before the block it places", "blocks_nested_16_levels.dxf",
         k_import_done, k_inserts_kept, "", "polygon [(15,0) (16,0) (16,1) (15,1)]"},
        {"a slot stretched 2 by 1 inside the plate: refused as at the top, naming the slot",
         "plate_of_a_stretched_slot.dxf", k_import_insert_scale_refused, k_insert_scale_refused, "SLOT", ""},
        {"1000 lines placed 1001 times by a block inserted once pass the bound on copies",
         "too_many_nested.dxf", k_import_too_many_entities, k_inserts_too_many, "COMBS", ""},
        {"a line placed 10^15 times through 16 levels of ten inserts each is refused without being placed",
         "ten_fold_blocks_of_a_line.dxf", k_import_too_many_entities, k_inserts_too_many, "T1", ""},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Neither start value is an answer the table expects, so a callback that did not run
        // cannot pass for a good result.
        std::string refused = "unset";
        int32_t refusal = -1;
        const ImportCapture result = import_file(fixture_path(c.file), k_default_linking, 0,
                                                 [&](t_shape_importer& importer)
                                                 {
                                                     char name[64];
                                                     importer.get_refused_block(name, sizeof name);
                                                     refused = name;
                                                     refusal = importer.get_insert_refusal();
                                                 });
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(refused, c.refused_block);
        EXPECT_EQ(result.items, c.items);
    }
}

TEST(ShapeImporter, FindsEveryHoleOfAPerforatedPlate)
{
    // 50 x 40 square holes of side 2 on a pitch of 4, from (4, 4).
    std::set<std::string> expected;
    // The lower left corner of each hole as text. The last one is at 4 + 4 * 49 = 200 and 4 + 4 *
    // 39 = 160.
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 50; ++column)
            expected.insert(point_text(4 + 4 * column, 4 + 4 * row));
    // A set drops repeats, so it cannot show by itself that a hole was listed twice. The hole
    // count does that: 2000 holes read and 2000 different corners found means none was repeated.
    std::set<std::string> found;
    // Stays -1 if an ASSERT leaves the lambda before the count is read, which the check after the
    // import then catches.
    int32_t holes = -1;
    const ImportCapture result = import_file(fixture_path("perforated_plate.dxf"), k_default_linking, 0,
                                             [&](t_shape_importer& importer)
                                             {
                                                 ASSERT_EQ(importer.get_part_count("0"), 1);
                                                 t_imported_outline plate;
                                                 ASSERT_TRUE(importer.get_part_info("0", 0, plate));
                                                 holes = plate.hole_count;
                                                 for (int32_t h = 0; h < plate.hole_count; ++h)
                                                 {
                                                     t_bounding_box box;
                                                     ASSERT_TRUE(importer.get_hole_bounds("0", 0, h, box));
                                                     // The set compares just one corner, so the size of
                                                     // each hole is checked here.
                                                     EXPECT_NEAR(box.max.x - box.min.x, 2.0, 1e-9);
                                                     EXPECT_NEAR(box.max.y - box.min.y, 2.0, 1e-9);
                                                     found.insert(point_text(box.min.x, box.min.y));
                                                 }
                                             });
    EXPECT_EQ(result.status, k_import_done);
    EXPECT_EQ(holes, 2000);
    EXPECT_EQ(found, expected) << "every hole once, none missing";
}

// A circle of radius 0 at the middle of a contour (a closed polyline of a
// bulged edge and its chord) was taken as the contour's hole and made the
// contour's vertices NaN. A circle or arc of no radius is no outline.
TEST(ShapeImporter, ACircleOfNoRadiusIsNoOutlineOrHole)
{
    const ImportCapture result =
        import_file(seed_path("seed_zero_radius_circle_in_a_contour.dxf"), k_default_linking, 1);
    EXPECT_EQ(result.status, k_import_done);
    EXPECT_EQ(result.groups, "0:1");
    // The vertices are not listed in this test. It is enough that the text has no circle, as
    // outline or as hole, and no coordinate that is not a number.
    EXPECT_EQ(result.items.find("circle"), std::string::npos) << result.items;
    EXPECT_EQ(result.items.find("nan"), std::string::npos) << result.items;
}

// Ellipses and the splines the import does not take were left out without
// a word: a part lost its elliptical hole and the import said it was done.
// They are counted now; the parts stay as the import builds them.
TEST(ShapeImporter, CountsTheOutlinesItLeavesOut)
{
    // An import and the number of ellipses and splines it should report as left out.
    struct t_case
    {
        const char* why;
        const char* file;
        int32_t status;
        const char* items;
        // 64 bits wide, because inserts multiply the count: the 10^15 of one row is far beyond the
        // 2147483647 of a 32-bit integer.
        int64_t ellipses;
        int64_t splines;
    };
    // An outline counts once for each place where it would have been drawn: three ellipses in a
    // block inserted twice give 3 * 2 = 6, and a block without inserts gives 0. Leaving outlines
    // out does not change the status, so a drawing of one ellipse is done with no part. A failed
    // import still reports its count, unless the file could not be read.
    const std::vector<t_case> cases = {
        {"a plate whose hole is an ellipse loads without the hole", "elliptical_hole.dxf", k_import_done,
         "polygon [(0,0) (20,0) (20,10) (0,10)]", 1, 0},
        {"a drawing of one ellipse loads no part", "ellipse_alone.dxf", k_import_done, "", 1, 0},
        {"splines of flags 8 leave the bare rectangle", "rectangle_with_splines.dxf", k_import_done,
         "polygon [(0,10) (0,0) (10,0) (10,10)]", 0, 2},
        {"an ellipse in a block is left out once per insert; a block never inserted draws nothing",
         "ellipse_in_a_block_inserted_twice.dxf", k_import_done,
         "polygon [(0,0) (8,0) (8,4) (0,4)] | polygon [(20,0) (28,0) (28,4) (20,4)]", 2, 0},
        {"an ellipse placed three times by a block inserted twice is left out six times",
         "ellipses_in_nested_blocks.dxf", k_import_done,
         "polygon [(0,0) (10,0) (10,4) (0,4)] | polygon [(20,0) (30,0) (30,4) (20,4)]", 6, 0},
        {"an ellipse placed 10^15 times through 16 levels of ten inserts each is counted without a walk "
         "over the placements",
         "ten_fold_blocks_of_an_ellipse.dxf", k_import_done, "", 1000000000000000, 0},
        {"lines, arcs, circles, polylines and a spline it takes leave nothing out; texts, a dimension and "
         "a hatch are no outlines",
         "outlines_it_reads.dxf", k_import_done,
         "polygon [(40,0) (50,0) (50,10) (40,10)] | polygon [(60,0) (70,0) (70,10) (60,10)] | polygon "
         "[(80,0) "
         "(90,0) (90,10) (80,10)] | polygon [(0,10)a{c(0,5) r5 s90 e270 w180 d0} (0,0) (20,0)a{c(20,5) r5 "
         "s270 "
         "e90 w180 d0} (20,10)] | circle c(10,5) r2",
         0, 0},
        {"an open contour still fails the import, and the spline of flags 8 beside it is told too",
         "spline_chains.dxf", k_import_contour_open, "", 0, 1},
        {"a file that cannot be read reports nothing", "no_such_file.dxf", k_import_unreadable, "", 0, 0},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ImportCapture result = import_file(fixture_path(c.file), k_default_linking, 0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.items, c.items);
        EXPECT_EQ(result.left_out.ellipses, c.ellipses);
        EXPECT_EQ(result.left_out.splines, c.splines);
    }
}

// The callback runs while the import is still in progress. A second import started there would
// replace the results being read, so the importer ignores it, along with changes to its settings.
TEST(ShapeImporter, AnImportAskedForFromItsCallbackDoesNothing)
{
    int nested_calls = 0;
    const ImportCapture result = import_file(
        fixture_path("concentric_circles.dxf"), k_default_linking, 0,
        [&](t_shape_importer& importer)
        {
            importer.set_allow_mix_layers(1);
            EXPECT_EQ(importer.get_allow_mix_layers(), 0u) << "settings wait while an import runs";
            // A capture-less lambda converts to the plain function pointer the importer takes,
            // with the counter passed through the user pointer. Had the callback been replaced or
            // the import run, nested_calls would leave 0.
            importer.set_completion_callback([](void* user) { ++*static_cast<int*>(user); }, &nested_calls);
            importer.import_dxf(fixture_path("island.dxf").c_str());
            // Start values that a finished import does not report, so the status checked below
            // must come from get_status.
            int32_t status = -1;
            double gap = -1.0;
            importer.get_status(status, gap);
            EXPECT_EQ(status, k_import_done);
            // The running file has one part and island.dxf has two, so a count of 1 shows that the
            // results were not replaced.
            EXPECT_EQ(importer.get_part_count("0"), 1) << "the running import's parts stay";
        });
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(nested_calls, 0) << "the nested import reached its callback";
    EXPECT_EQ(result.items, "circle c(0,0) r5 | circle c(0,0) r2");
}

// The setting is 1 before 7 is tried, so the result 0 shows that a value out of range switches
// mixing off and does not just leave the old setting.
TEST(ShapeImporter, AcceptsOnlyZeroOrOneForMixingLayers)
{
    t_shape_importer importer;
    importer.set_allow_mix_layers(1);
    EXPECT_EQ(importer.get_allow_mix_layers(), 1u);
    importer.set_allow_mix_layers(7);
    EXPECT_EQ(importer.get_allow_mix_layers(), 0u);
}

// The drawing is a 20 by 20 square with a round hole of radius 6, and a small square inside that
// hole as a second part. The first checks read what exists; the table then asks for what does not.
TEST(ShapeImporter, GettersAnswerForExistingOutlinesOnlyAndLeaveOutputsOtherwise)
{
    import_file(fixture_path("island.dxf"), k_default_linking, 0,
                [](t_shape_importer& importer)
                {
                    t_imported_outline part;
                    ASSERT_TRUE(importer.get_part_info("0", 0, part));
                    EXPECT_EQ(part.type, k_imported_polygon);
                    EXPECT_EQ(part.vertex_count, 4);
                    EXPECT_EQ(part.hole_count, 1);
                    t_imported_outline hole;
                    ASSERT_TRUE(importer.get_hole_info("0", 0, 0, hole));
                    EXPECT_EQ(hole.type, k_imported_circle);
                    EXPECT_DOUBLE_EQ(hole.radius, 6.0);

                    // The box is used again for the hole, whose bounds follow from centre (10, 10)
                    // and radius 6: 10 - 6 = 4 and 10 + 6 = 16.
                    t_bounding_box box;
                    ASSERT_TRUE(importer.get_part_bounds("0", 0, box)) << "parts carry their computed boxes";
                    EXPECT_DOUBLE_EQ(box.min.x, 0.0);
                    EXPECT_DOUBLE_EQ(box.max.y, 20.0);
                    ASSERT_TRUE(importer.get_hole_bounds("0", 0, 0, box));
                    EXPECT_DOUBLE_EQ(box.min.x, 4.0);
                    EXPECT_DOUBLE_EQ(box.max.x, 16.0);

                    // Vertices count from 0 in drawing order (0,0), (20,0), (20,20), (0,20), so
                    // index 2 is the far corner.
                    t_imported_vertex vertex;
                    ASSERT_TRUE(importer.get_part_vertex("0", 0, 2, vertex));
                    EXPECT_DOUBLE_EQ(vertex.x, 20.0);
                    EXPECT_DOUBLE_EQ(vertex.y, 20.0);

                    // Selects the getter for a row of the table, so that four functions with
                    // different arguments share one loop.
                    enum Getter
                    {
                        k_part_info,
                        k_part_vertex,
                        k_hole_info,
                        k_hole_vertex
                    };
                    // A request that must fail. Indices the chosen getter does not take are 0 and
                    // have no effect.
                    struct Miss
                    {
                        const char* why;
                        Getter getter;
                        const char* group;
                        int32_t part;
                        int32_t hole;
                        int32_t vertex;
                    };
                    // The bounds follow from the drawing: two parts make part 2 the first one
                    // missing, four vertices make it vertex 4, and the single hole makes it hole
                    // 1.
                    const std::vector<Miss> misses = {
                        {"no such group", k_part_info, "nope", 0, 0, 0},
                        {"part index past the end", k_part_info, "0", 2, 0, 0},
                        {"negative part index", k_part_vertex, "0", -1, 0, 0},
                        {"vertex index past the end", k_part_vertex, "0", 0, 0, 4},
                        {"negative vertex index", k_part_vertex, "0", 0, 0, -1},
                        {"hole index past the end", k_hole_info, "0", 0, 1, 0},
                        {"a circle hole has no vertices", k_hole_vertex, "0", 0, 0, 0},
                        {"the small part has no holes", k_hole_info, "0", 1, 0, 0},
                    };
                    for (const auto& m : misses)
                    {
                        SCOPED_TRACE(m.why);
                        t_imported_outline info;
                        // Both outputs start at 99, so that a getter which clears or fills them
                        // before it finds the request wrong is caught.
                        info.vertex_count = 99;
                        t_imported_vertex v;
                        v.x = 99.0;
                        // Starts as true, so the check below passes only if the getter itself
                        // answered false.
                        bool found = true;
                        switch (m.getter)
                        {
                        case k_part_info:
                            found = importer.get_part_info(m.group, m.part, info);
                            break;
                        case k_part_vertex:
                            found = importer.get_part_vertex(m.group, m.part, m.vertex, v);
                            break;
                        case k_hole_info:
                            found = importer.get_hole_info(m.group, m.part, m.hole, info);
                            break;
                        case k_hole_vertex:
                            found = importer.get_hole_vertex(m.group, m.part, m.hole, m.vertex, v);
                            break;
                        }
                        EXPECT_FALSE(found);
                        EXPECT_EQ(info.vertex_count, 99);
                        EXPECT_EQ(v.x, 99.0);
                    }
                    EXPECT_EQ(importer.get_part_count("nope"), 0);
                    // For an index without a group the name becomes empty, unlike the getters
                    // above, which leave their output alone. The x in the buffer would show if
                    // nothing were written.
                    char name[8] = "x";
                    importer.get_group_name(5, name, sizeof name);
                    EXPECT_STREQ(name, "");
                    // Group 1 is Defpoints. Four bytes hold three letters and the closing null, so
                    // the name is cut to Def.
                    importer.get_group_name(1, name, 4);
                    EXPECT_STREQ(name, "Def") << "a name is cut to the buffer";
                });
}

// Reading a group's parts one after the other takes constant steps: the
// getters keep their place in each group. Any other order, the other group
// and the next import must still find the part asked for.
TEST(ShapeImporter, GettersFindThePartAskedForInAnyOrderAcrossGroupsAndImports)
{
    // One call to get_part_info: the group and the part's index in it.
    struct Read
    {
        const char* group;
        int32_t part;
    };
    // An order of reading. Each is chosen to move the importer's remembered place in a different
    // way.
    struct OrderCase
    {
        const char* why;
        std::vector<Read> reads;
    };
    // Each layer has six parts, so 5 is the last index and 6 and 7 are past the end. Reading past
    // the end must not spoil the place kept for the next read, which is why that row goes on to
    // ask for part 5.
    const std::vector<OrderCase> cases = {
        {"every part in turn, one group after the other",
         {{"0", 0},
          {"0", 1},
          {"0", 2},
          {"0", 3},
          {"0", 4},
          {"0", 5},
          {"A", 0},
          {"A", 1},
          {"A", 2},
          {"A", 3}}},
        {"backwards", {{"0", 5}, {"0", 4}, {"0", 3}, {"0", 0}, {"A", 5}, {"A", 2}}},
        {"the same part again, then a step back and forwards",
         {{"A", 3}, {"A", 3}, {"A", 1}, {"A", 2}, {"A", 4}}},
        {"the two groups in turn", {{"0", 1}, {"A", 1}, {"0", 2}, {"A", 2}, {"0", 3}, {"A", 0}}},
        {"past the end, then the last", {{"0", 6}, {"0", 5}, {"A", 7}, {"A", 5}}},
    };
    // A single importer serves all the orders, so a place remembered from one import is still
    // there to mislead the next if it were not reset.
    t_shape_importer importer;
    // Set before each import and read by the callback during it.
    const OrderCase* current = nullptr;
    int32_t calls = 0;
    // A lambda with captures cannot become a plain function pointer. It is kept in a std::function
    // whose address goes through the user pointer, so this variable must live as long as imports
    // run.
    std::function<void()> read_parts = [&]()
    {
        ++calls;
        for (const Read& r : current->reads)
        {
            SCOPED_TRACE(std::string(r.group) + " " + std::to_string(r.part));
            t_imported_outline part;
            const bool found = importer.get_part_info(r.group, r.part, part);
            // The expected answer follows from the index: parts 0 to 5 exist and must be found,
            // later ones must not.
            ASSERT_EQ(found, r.part < 6);
            if (!found)
                continue;
            // Part p of layer 0 is circle 2p of the drawing, of layer A circle 2p + 1.
            const int32_t circle = 2 * r.part + (std::string(r.group) == "A" ? 1 : 0);
            // The circle's number fixes its place and size, so a wrong part shows up at once. Part
            // 2 of layer A is circle 2 * 2 + 1 = 5: its centre is at x = 50 and its radius is 1 +
            // 5 % 3 = 3.
            EXPECT_EQ(part.type, k_imported_circle);
            EXPECT_DOUBLE_EQ(part.centre_x, 10.0 * circle);
            EXPECT_DOUBLE_EQ(part.radius, 1.0 + circle % 3);
        }
    };
    importer.set_completion_callback([](void* user) { (*static_cast<std::function<void()>*>(user))(); },
                                     &read_parts);
    importer.set_linking_distance(k_default_linking);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        current = &c;
        // Twice with one store: the second import must not read where the first left off.
        for (int32_t import = 0; import < 2; ++import)
            importer.import_dxf(fixture_path("circles_on_two_layers.dxf").c_str());
    }
    // Five orders imported twice make 10 calls. Without this check, an importer that skipped its
    // callback would pass with nothing read.
    EXPECT_EQ(calls, 2 * static_cast<int32_t>(cases.size()));
}

TEST(ShapeImporter, ShortVertexGettersGivePositionAndArcWithoutAngles)
{
    import_file(fixture_path("bulge_square_cw.dxf"), k_default_linking, 0,
                [](t_shape_importer& importer)
                {
                    // The same variable takes both vertices. After the arc of the first has filled
                    // it, the getter has to set the arc fields back to 0 for the straight edge.
                    t_imported_vertex_short v;
                    ASSERT_TRUE(importer.get_part_vertex_short("0", 0, 0, v));
                    EXPECT_EQ(point_text(v.x, v.y), "(0,0)");
                    EXPECT_EQ(v.is_arc, 1);
                    EXPECT_EQ(point_text(v.centre_x, v.centre_y), "(1,0)");
                    EXPECT_DOUBLE_EQ(v.radius, 1.0);
                    // The bulge of -1 runs clockwise, hence direction 1.
                    EXPECT_EQ(v.direction, 1);
                    ASSERT_TRUE(importer.get_part_vertex_short("0", 0, 1, v));
                    EXPECT_EQ(point_text(v.x, v.y), "(2,0)");
                    EXPECT_EQ(v.is_arc, 0) << "a straight edge clears the arc fields";
                    EXPECT_EQ(v.radius, 0.0);
                    EXPECT_EQ(v.direction, 0);
                });
    // The short getter for holes is checked against the full one, vertex by vertex, on a hole with
    // a single bulged edge.
    import_file(fixture_path("bulged_hole.dxf"), k_default_linking, 0,
                [](t_shape_importer& importer)
                {
                    t_imported_outline hole;
                    ASSERT_TRUE(importer.get_hole_info("0", 0, 0, hole));
                    ASSERT_EQ(hole.type, k_imported_polygon);
                    int arcs = 0;
                    for (int32_t i = 0; i < hole.vertex_count; ++i)
                    {
                        SCOPED_TRACE(i);
                        t_imported_vertex_short v;
                        t_imported_vertex full;
                        ASSERT_TRUE(importer.get_hole_vertex_short("0", 0, 0, i, v));
                        ASSERT_TRUE(importer.get_hole_vertex("0", 0, 0, i, full));
                        EXPECT_EQ(point_text(v.x, v.y), point_text(full.x, full.y));
                        EXPECT_EQ(v.is_arc, full.is_arc);
                        // A straight edge has no centre or radius to compare, so the loop goes on
                        // to the next vertex.
                        if (v.is_arc == 0)
                            continue;
                        ++arcs;
                        EXPECT_EQ(point_text(v.centre_x, v.centre_y), "(10,8)");
                        EXPECT_DOUBLE_EQ(v.radius, 2.0);
                        EXPECT_EQ(v.direction, full.direction);
                    }
                    // Ensures that the arc checks in the loop did run, and for one edge.
                    EXPECT_EQ(arcs, 1) << "the hole's one bulged edge";

                    // A hole vertex that does not exist, with one index out of range in each row.
                    struct Miss
                    {
                        const char* why;
                        int32_t part;
                        int32_t hole;
                        int32_t vertex;
                    };
                    // The first row takes its index from the hole read above: with vertices 0 to
                    // vertex_count - 1, the count itself is the first one missing.
                    const std::vector<Miss> misses = {
                        {"vertex past the end", 0, 0, hole.vertex_count},
                        {"negative vertex", 0, 0, -1},
                        {"no such hole", 0, 1, 0},
                        {"no such part", 1, 0, 0},
                    };
                    for (const auto& m : misses)
                    {
                        t_imported_vertex_short v;
                        // Set again for each row, so a write by an earlier call cannot hide behind
                        // a later one.
                        v.x = 99.0;
                        EXPECT_FALSE(importer.get_hole_vertex_short("0", m.part, m.hole, m.vertex, v))
                            << m.why;
                        EXPECT_EQ(v.x, 99.0) << m.why;
                    }
                    // The part getter follows the same rule for an unknown group and for a vertex
                    // past the end. One check after both calls is enough, since neither may write.
                    t_imported_vertex_short v;
                    v.x = 99.0;
                    EXPECT_FALSE(importer.get_part_vertex_short("nope", 0, 0, v));
                    EXPECT_FALSE(importer.get_part_vertex_short("0", 0, 4, v));
                    EXPECT_EQ(v.x, 99.0);
                });
}

} // namespace
