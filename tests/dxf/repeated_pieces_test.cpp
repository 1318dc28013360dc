/*
 * Checks that a drawing with pieces or outlines drawn more than once imports as if each were drawn
 * once, and that pieces which merely share their ends are not merged. Each case imports a fixture
 * with import_file. In the first test a callback lets parts_summary turn the importer's parts into
 * a line of text to compare with the table; counts, area and holes are enough there, so an outline
 * may start at another corner or run the other way. The second test compares the status, the parts
 * per layer and the number of circles.
 */
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Every part of layer 0 in order: "<vertices>v <arc edges>a area <area> holes <holes>",
// a circle as "circle r<radius> holes <holes>"; " | " between parts. Areas
// with their arc segments, rounded as the case tables write numbers.
std::string parts_summary(t_shape_importer& importer)
{
    // The list holds each part's outline directly followed by its holes. The vector gives access
    // by index and points into the list, which stays alive until the text is finished.
    t_shape_list list;
    importer.build_items(list);
    std::vector<const t_shape*> entries;
    for (const t_list_node* node = list.entries.head; node != nullptr; node = node->next)
        entries.push_back(static_cast<const t_shape_list_entry*>(node->item)->shape);
    std::string text;
    size_t entry = 0;
    for (int32_t p = 0; p < importer.get_part_count("0"); ++p)
    {
        t_imported_outline part;
        // If the part cannot be read or the shapes run out before the parts do, the text says so,
        // and the comparison fails with a message that names the part.
        if (!importer.get_part_info("0", p, part) || entry >= entries.size())
            return text + " (unreadable part " + std::to_string(p) + ")";
        const t_shape& shape = *entries[entry];
        // Steps over the holes to the next outline: a part at entry 0 with one hole puts the next
        // part at entry 2.
        entry += 1 + static_cast<size_t>(part.hole_count);
        text += p == 0 ? "" : " | ";
        if (shape.circle != nullptr)
        {
            text += "circle r" + number_text(shape.circle->radius);
        }
        else
        {
            // The listed shape is const, so the area is computed on a copy.
            t_polygon polygon(*shape.polygon);
            polygon.update_area();
            int32_t arcs = 0;
            for (int32_t i = 0; i < polygon.count; ++i)
                arcs += polygon.arcs[i].is_arc != 0 ? 1 : 0;
            // The sign of the area depends on which way the outline runs, so it is dropped.
            // Rounding to three decimals turns 3926.9908 into 3926.991, as in the table.
            text += std::to_string(polygon.count) + "v " + std::to_string(arcs) + "a area " +
                    number_text(std::round(std::fabs(polygon.area) * 1000.0) / 1000.0);
        }
        text += " holes " + std::to_string(part.hole_count);
    }
    return text;
}

// A piece drawn over another (the same ends, in either direction; an arc or a
// bulge also on the same centre, radius and side) is one piece, and an outline
// or circle drawn over another is one outline: a doubled drawing loaded as a
// ring going round twice, or as an open contour, or as two outlines stacked.
// Pieces that only share their ends stay apart.
TEST(ShapeImporter, PiecesDrawnTwiceLoadOnce)
{
    struct t_case
    {
        const char* why;
        const char* file;
        std::string parts;
    };
    const double pi = 3.141592653589793;
    // The expected areas are rounded just as parts_summary rounds them, so the texts can match
    // exactly. This one is pi * 2500 / 2 = 3926.991.
    const std::string half_disc = number_text(std::round(pi * 50.0 * 50.0 / 2.0 * 1000.0) / 1000.0);
    // Two quarter-circle segments of squared radius 5000, each 5000 * pi / 4 less a triangle of
    // 2500: together 2853.982.
    const std::string lens = number_text(std::round((pi * 5000.0 / 2.0 - 5000.0) * 1000.0) / 1000.0);
    // A square of side 2 with a half disc of radius 1 added: 4 + 1.5708 = 5.571.
    const std::string round_square = number_text(std::round((4.0 + pi / 2.0) * 1000.0) / 1000.0);
    // The rows from the lens on guard against merging too much. The slit of a keyhole is two LINEs
    // between the same ends, which looks just like a line drawn twice, yet dropping one would
    // break the ring of 12 edges. The edge shared by the two squares is needed by both of them.
    const std::vector<t_case> cases = {
        {"doubled_rectangle_loaded_as_a_ring_twice_round: eight LINEs, the second four reversed",
         "doubled_rectangle.dxf", "4v 0a area 60000 holes 0"},
        {"doubled_l_loaded_as_a_ring_twice_round: twelve LINEs, each followed by its copy", "doubled_l.dxf",
         "6v 0a area 50000 holes 0"},
        {"one_line_drawn_twice_left_the_rectangle_open", "rectangle_one_line_twice.dxf",
         "4v 0a area 60000 holes 0"},
        {"doubled_lines_round_a_circle_left_the_circle_outside: the outline keeps its hole",
         "circle_in_doubled_rectangle.dxf", "4v 0a area 60000 holes 1"},
        {"polyline_under_its_lines_loaded_as_two_outlines", "polyline_under_its_lines.dxf",
         "4v 0a area 60000 holes 0"},
        {"a single LINE over a closed polyline's side adds nothing", "polyline_under_one_line.dxf",
         "4v 0a area 60000 holes 0"},
        {"a closed polyline drawn again from another corner, and a circle drawn twice: one outline, one "
         "hole",
         "polyline_and_circle_twice.dxf", "4v 0a area 60000 holes 1"},
        {"an ARC over a polyline's bulge is that one edge", "bulge_under_an_arc.dxf",
         "4v 1a area " + round_square + " holes 0"},
        {"an ARC drawn twice over its chord: one half disc", "half_disc_arc_twice.dxf",
         "2v 1a area " + half_disc + " holes 0"},
        {"two arcs of a lens share their ends and stay two", "lens_of_two_arcs.dxf",
         "2v 2a area " + lens + " holes 0"},
        {"an arc and the chord under it stay two", "arc_and_its_chord.dxf",
         "2v 1a area " + half_disc + " holes 0"},
        {"the two halves of a circle share their ends and centre, not their side",
         "two_halves_of_a_circle.dxf",
         "2v 2a area " + number_text(std::round(pi * 100.0 * 1000.0) / 1000.0) + " holes 0"},
        {"a keyhole of LINEs keeps both LINEs of its slit: one ring round its hole", "keyhole_of_lines.dxf",
         "12v 0a area 50000 holes 0"},
        {"the same keyhole listed from the slit's way out, each LINE reversed",
         "keyhole_of_lines_from_the_slit.dxf", "12v 0a area 50000 holes 0"},
        {"squares side by side, each drawn whole, both keep the edge they share",
         "squares_sharing_an_edge.dxf", "4v 0a area 10000 holes 0 | 4v 0a area 10000 holes 0"},
    };
    // The expected text is the same with layers apart and mixed, so each file runs both ways.
    for (const t_case& c : cases)
        for (uint32_t allow_mix_layers : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.why) + (allow_mix_layers == 1 ? ", layers mixed" : ""));
            std::string parts;
            const ImportCapture result =
                import_file(fixture_path(c.file), k_default_linking, allow_mix_layers,
                            [&](t_shape_importer& importer) { parts = parts_summary(importer); });
            EXPECT_EQ(result.status, k_import_done);
            EXPECT_EQ(parts, c.parts) << result.items;
        }
}

// What stays as it was: a drawing doubled but not closed still fails the load,
// and layers kept apart keep the outlines drawn on each.
TEST(ShapeImporter, PiecesDrawnTwiceStillFailOpenAndKeepTheirLayers)
{
    struct t_case
    {
        const char* why;
        const char* file;
        uint32_t allow_mix_layers;
        int32_t status;
        // Each layer's group as name:parts, in the importer's order.
        const char* groups;
        size_t circles;
    };
    // With layers apart, the repeated outline and hole give one part on A, one on B and two
    // circles. Mixed, the copies fold together: one part on A, none on B and one circle.
    const std::vector<t_case> cases = {
        {"three sides drawn twice are not closed", "doubled_open_path.dxf", 0, k_import_contour_open,
         "0:0 | Defpoints:0", 0},
        {"the same outline and hole on two layers kept apart: a part in each layer's group",
         "outline_on_two_layers.dxf", 0, k_import_done, "0:0 | Defpoints:0 | A:1 | B:1", 2},
        {"the same outline and hole on two layers mixed: one part", "outline_on_two_layers.dxf", 1,
         k_import_done, "0:0 | Defpoints:0 | A:1 | B:0", 1},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ImportCapture result = import_file(fixture_path(c.file), k_default_linking, c.allow_mix_layers);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.groups, c.groups);
        size_t circles = 0;
        // Each search starts one character past the last hit, so two circles in the text give 2,
        // and a text without circles skips the loop.
        for (size_t at = result.items.find("circle"); at != std::string::npos;
             at = result.items.find("circle", at + 1))
            ++circles;
        EXPECT_EQ(circles, c.circles) << result.items;
    }
}

} // namespace
