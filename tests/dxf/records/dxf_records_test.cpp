/*
 * Builds the records of a DXF drawing by hand (vertices, chains, blocks, texts, groups, string
 * lists) and checks who frees what, how names are looked up, and how a chain turns into a bounding
 * box or a polygon. Strings come from text_buffer::new_copy and records from new, and each test
 * releases them through the destructor or list function it is about, so a mistake in ownership
 * shows as a leak or a double free under AddressSanitizer. A chain does not own its vertices:
 * tests free them with delete_dxf_chain_with_vertices or leave them to the block that holds the
 * chain.
 */
#include "geometry/polygon.h"
#include "geometry/text_buffer.h"
#include "nesting/nest_part.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_chain_geometry.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_lists.h"
#include "dxf/records/dxf_text.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/records/shape_group.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One vertex of a chain to build. The arc flag belongs to the edge that leaves the vertex, so {10,
// 0, true} followed by {-10, 0, false} is a half circle from the first to the second.
struct VertexValues
{
    double x, y;
    bool arc;
};

// A new chain owning new vertices; arc vertices run counter-clockwise about
// the origin with radius 10 from angle 0 to 180.
t_dxf_chain* new_chain(const std::vector<VertexValues>& wanted, const char* layer = nullptr)
{
    t_dxf_chain* chain = new t_dxf_chain();
    for (const VertexValues& s : wanted)
    {
        t_dxf_vertex* v = new t_dxf_vertex();
        v->x = s.x;
        v->y = s.y;
        // The radius and angles are fixed, so an arc vertex fits its neighbours only at (10, 0)
        // with the next vertex at (-10, 0), the points at 0 and 180 degrees. The centre stays as
        // the constructor set it.
        if (s.arc)
        {
            v->is_arc = 1;
            v->radius = 10.0;
            v->start_angle = 0.0;
            v->end_angle = 180.0;
            v->sweep = 180.0;
        }
        chain->vertices.append(v);
    }
    // Without a name the layer stays as the constructor left it. A given name is copied, because
    // the chain frees its layer and the callers pass literals.
    if (layer != nullptr)
        chain->layer = text_buffer::new_copy(layer);
    return chain;
}

// Deleting a block must free everything it holds: AddressSanitizer reports
// whatever stays behind.
TEST(DxfRecords, DeletingABlockReleasesEverything)
{
    // The named records carry strings of their own, so a list freed without its items, or an item
    // without its string, would leave something behind.
    t_dxf_block* block = new t_dxf_block();
    block->name = text_buffer::new_copy("BLOCK1");
    block->chains->append(new_chain({{0, 0, false}, {1, 0, false}, {1, 1, false}}, "contour"));
    t_dxf_line* line = new t_dxf_line();
    line->layer = text_buffer::new_copy("lines");
    block->lines->append(line);
    t_dxf_arc* arc = new t_dxf_arc();
    arc->layer = text_buffer::new_copy("arcs");
    block->arcs->append(arc);
    t_dxf_circle* circle = new t_dxf_circle();
    circle->layer = text_buffer::new_copy("circles");
    block->circles->append(circle);
    t_dxf_insert* insert = new t_dxf_insert();
    insert->name = text_buffer::new_copy("HOLE");
    block->inserts->append(insert);

    // The pointers become null as their targets are freed. The destructor relies on that when it
    // goes over the same members again.
    block->clear();
    EXPECT_EQ(block->name, nullptr);
    EXPECT_EQ(block->lines, nullptr);
    EXPECT_EQ(block->arcs, nullptr);
    EXPECT_EQ(block->circles, nullptr);
    EXPECT_EQ(block->chains, nullptr);
    EXPECT_EQ(block->inserts, nullptr);
    delete block; // clearing again is harmless
}

TEST(DxfRecords, AChainDestructorLeavesTheVertices)
{
    // A vertex on the stack: deleting it would be reported at once.
    t_dxf_vertex kept;
    t_dxf_chain* chain = new t_dxf_chain();
    chain->layer = text_buffer::new_copy("0");
    chain->vertices.append(&kept);
    delete chain;

    // The closed ring has no null link at its end to stop on, so the helper has to delete the
    // three vertices once each and then stop. It also has to accept a null chain.
    t_dxf_chain* ring = new_chain({{0, 0, false}, {2, 0, false}, {2, 2, false}});
    ring->vertices.close_ring();
    delete_dxf_chain_with_vertices(ring);
    delete_dxf_chain_with_vertices(nullptr);
}

TEST(DxfRecords, TextOwnsItsStrings)
{
    // The destructor frees both strings, so they must be heap copies and not literals.
    t_dxf_text* text = new t_dxf_text();
    EXPECT_EQ(text->text, nullptr);
    EXPECT_EQ(text->height, 0.0);
    text->layer = text_buffer::new_copy("labels");
    text->text = text_buffer::new_copy("Door 1");
    delete text;
}

TEST(DxfRecords, FindBlockIsCaseSensitive)
{
    t_list groups;
    // The group without a name stands first, so the search has to step over a null name before it
    // reaches the others.
    t_shape_group* unnamed = new t_shape_group();
    t_shape_group* upper = new t_shape_group("Parts");
    t_shape_group* lower = new t_shape_group("parts");
    groups.append(unnamed);
    groups.append(upper);
    groups.append(lower);

    struct Case
    {
        const char* why;
        const char* name;
        const t_shape_group* expected;
    };
    const std::vector<Case> cases = {
        {"the exact name", "parts", lower},
        {"the other case", "Parts", upper},
        {"no group of that name", "PARTS", nullptr},
        {"no name asked", nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_dxf_block<t_shape_group>(groups, c.name), c.expected) << c.why;
    EXPECT_EQ(find_dxf_block<t_shape_group>(t_list(), "parts"), nullptr) << "an empty list";

    // The same template searches blocks. The block is deleted by hand, since the list does not
    // free its items when it goes out of scope.
    t_list blocks;
    t_dxf_block* block = new t_dxf_block();
    block->name = text_buffer::new_copy("Hinge");
    blocks.append(block);
    EXPECT_EQ(find_dxf_block<t_dxf_block>(blocks, "Hinge"), block);
    delete block;
    clear_shape_group_list(groups);
}

TEST(DxfRecords, ClearingAGroupListDeletesPartsAndGroups)
{
    // The list itself is on the heap because delete_shape_group_list frees it along with its
    // contents, whereas clear_shape_group_list leaves an empty list to use again.
    t_list* groups = new t_list();
    for (const char* name : {"A", "B"})
    {
        t_shape_group* group = new t_shape_group(name);
        group->parts.append(new TNestPart());
        group->parts.append(new TNestPart());
        groups->append(group);
    }
    clear_shape_group_list(*groups);
    EXPECT_EQ(groups->count, 0);
    EXPECT_EQ(groups->head, nullptr);

    groups->append(new t_shape_group("again"));
    EXPECT_NE(find_dxf_block<t_shape_group>(*groups, "again"), nullptr) << "the list can be filled again";
    delete_shape_group_list(groups);
    delete_shape_group_list(nullptr);
}

TEST(DxfRecords, StringLists)
{
    // The list's strings are heap copies, freed by clear_string_list and, together with the list,
    // by delete_string_list.
    t_list* names = new t_list();
    names->append(text_buffer::new_copy("Layer1"));
    names->append(text_buffer::new_copy("layer2"));
    EXPECT_TRUE(string_list_contains(*names, "layer2"));
    EXPECT_FALSE(string_list_contains(*names, "Layer2"));
    EXPECT_FALSE(string_list_contains(*names, nullptr));
    clear_string_list(*names);
    EXPECT_EQ(names->count, 0);
    EXPECT_FALSE(string_list_contains(*names, "Layer1"));
    names->append(text_buffer::new_copy("x"));
    delete_string_list(names);
}

TEST(DxfChainGeometry, BoundingBox)
{
    struct Case
    {
        const char* why;
        std::vector<VertexValues> vertices;
        bool ring;
        double min_x, min_y, max_x, max_y;
    };
    // The half circle from (10, 0) to (-10, 0) has both ends at y = 0 but its top at (0, 10), so
    // max_y must be 10; vertices alone would give 0.
    const std::vector<Case> cases = {
        {"an empty chain keeps the start values", {}, false, 1.7e308, 1.7e308, -1.7e308, -1.7e308},
        {"straight edges: the vertices", {{0, 0, false}, {4, -1, false}, {3, 5, false}}, false, 0, -1, 4, 5},
        {"a half circle reaches above its ends", {{10, 0, true}, {-10, 0, false}}, false, -10, 0, 10, 10},
        {"a closed ring is walked once", {{10, 0, true}, {-10, 0, false}}, true, -10, 0, 10, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_dxf_chain* chain = new_chain(c.vertices);
        if (c.ring)
            chain->vertices.close_ring();
        // Starting from 0 shows that the function sets its outputs itself: an empty chain has to
        // give a minimum above its maximum, not these zeros.
        double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
        chain_bounding_box(*chain, min_x, min_y, max_x, max_y);
        EXPECT_NEAR(min_x, c.min_x, 1e-9);
        EXPECT_NEAR(min_y, c.min_y, 1e-9);
        EXPECT_NEAR(max_x, c.max_x, 1e-9);
        EXPECT_NEAR(max_y, c.max_y, 1e-9);
        delete_dxf_chain_with_vertices(chain);
    }
}

TEST(DxfChainGeometry, ToPolygon)
{
    t_dxf_chain* chain = new_chain({{10, 0, true}, {-10, 0, false}, {-10, -5, false}, {10, -5, false}});
    chain->vertices.close_ring();
    t_polygon polygon(7, 1.0, 0.0);
    chain_to_polygon(polygon, *chain);
    // The chain goes before the polygon is read, so the polygon must hold values of its own.
    delete_dxf_chain_with_vertices(chain);

    ASSERT_EQ(polygon.count, 4);
    EXPECT_EQ(polygon.vertices[1].x, -10.0);
    EXPECT_EQ(polygon.vertices[3].y, -5.0);
    EXPECT_EQ(polygon.vertices[0].user_data, 0u);
    // arcs[i] describes the edge from vertex i to the next one. arcs[3] is the closing edge from
    // (10, -5) back to (10, 0), which is straight.
    const t_arc& arc = polygon.arcs[0];
    EXPECT_EQ(arc.is_arc, 1);
    EXPECT_EQ(arc.direction, 0);
    EXPECT_EQ(arc.radius, 10.0);
    EXPECT_EQ(arc.sweep_angle, 180.0);
    EXPECT_EQ(arc.end_angle, 180.0);
    EXPECT_EQ(arc.start.x, 10.0);
    EXPECT_EQ(arc.end.x, -10.0) << "the arc runs to the next vertex";
    EXPECT_EQ(polygon.arcs[3].is_arc, 0);

    // Converting an empty chain into a polygon already filled must drop the four vertices from
    // before.
    t_dxf_chain empty;
    chain_to_polygon(polygon, empty);
    EXPECT_EQ(polygon.count, 0);
    EXPECT_EQ(polygon.vertices, nullptr);
}

} // namespace
