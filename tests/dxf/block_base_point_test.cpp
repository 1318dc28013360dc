#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A 200 x 120 plate of lines whose round hole is a block drawn about its
// base point (50, 20), inserted at (100, 60): the hole was placed as if the
// block were drawn about the origin, at (150, 80), and nested and cut there.
TEST(DxfBlockBasePoint, AHoleBlocksBasePointWasIgnoredAndTheHoleLandedOffItsPlace)
{
    for (const uint32_t mix : {0u, 1u})
    {
        SCOPED_TRACE(mix == 0 ? "layers kept apart" : "layers mixed");
        const ImportCapture result =
            import_file(seed_path("hole_drawn_as_a_block_with_a_base_point.dxf"), k_default_linking, mix);
        EXPECT_EQ(result.status, k_import_done);
        EXPECT_EQ(result.items, "polygon [(0,120) (0,0) (200,0) (200,120)] | circle c(100,60) r10");
        EXPECT_FALSE(result.left_out.any());
    }
}

// Blocks drawn about base points off the origin, placed turned, scaled,
// mirrored and by other blocks (some defined after the block that places
// them): each drawing must come in as ezdxf places it (recursive_decompose),
// written out plainly by the fixture step and checked there against the
// drawing through ezdxf.path.
TEST(DxfBlockBasePoint, BlocksWithBasePointsComeInAsEzdxfPlacesThem)
{
    struct t_case
    {
        const char* why;
        const char* drawing;
    };
    const std::vector<t_case> cases = {
        {"a plate block about its base point placing a hole block about another, the plate placed turned "
         "30 degrees and scaled 1.5, and again plainly",
         "blocks_with_base_points_nested"},
        {"the plate placed in a mirrored frame with its hole placed plainly, and placed plainly with its "
         "hole in a mirrored frame",
         "blocks_with_base_points_mirrored"},
        {"a plate polyline placing a slot of bulges and a lens of a line and an arc, defined after the "
         "plate, "
         "turned, scaled and mirrored",
         "blocks_with_base_points_defined_after_their_plate"},
    };
    for (const t_case& c : cases)
        for (const uint32_t mix : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.why) + (mix == 0 ? ", layers kept apart" : ", layers mixed"));
            const ImportCapture drawing =
                import_file(fixture_path(std::string(c.drawing) + ".dxf"), k_default_linking, mix);
            const ImportCapture as_ezdxf = import_file(
                fixture_path(std::string(c.drawing) + "_as_ezdxf_places_it.dxf"), k_default_linking, mix);
            EXPECT_EQ(drawing.status, k_import_done);
            EXPECT_EQ(as_ezdxf.status, k_import_done);
            EXPECT_NE(as_ezdxf.items, "");
            EXPECT_EQ(drawing.items, as_ezdxf.items);
            EXPECT_EQ(drawing.groups, as_ezdxf.groups);
        }
}

// One INSERT places every block of its name: each definition lands by its
// own base point, whatever the other one's.
TEST(DxfBlockBasePoint, EachDefinitionOfANameIsPlacedAboutItsOwnBasePoint)
{
    // A pin of radius 1 drawn at its base point (10, 0), and one of radius 2
    // drawn 3 right of its base point (0, 5), both placed at (50, 50) turned
    // 90 degrees: the first at (50, 50), the second 3 above it.
    const ImportCapture result =
        import_file(fixture_path("block_defined_twice_with_two_base_points.dxf"), k_default_linking, 0);
    EXPECT_EQ(result.status, k_import_done);
    EXPECT_EQ(result.items,
              "polygon [(40,60) (40,40) (60,40) (60,60)] | circle c(50,50) r1 | circle c(50,53) r2");
}

} // namespace
