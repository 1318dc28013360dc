/*
 * Reads DXF fixtures into a t_dxf_parser and compares what the parser holds, or what it reports,
 * with expected texts. The helpers turn a record into one short string and join the strings of a
 * list, so a single comparison checks the count, the order and the values of that list. One test
 * walks a table of files and looks at the parser's lists after end_of_file. The other hands the
 * parser callbacks that count into a shared log. The fixtures must already lie in the fixture
 * folder, since a failed read ends the test.
 */
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"
#include "dxf_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string layer_text(const char* layer)
{
    return layer == nullptr ? std::string("<none>") : std::string(layer);
}

// The list stores untyped items, so the caller names T. The cast is unchecked: T must be the type
// that was really put into this list.
template <typename T, typename F> std::string join(const t_list& list, F describe)
{
    std::string text;
    // The separator goes in front of an item once there is text before it, so an empty list gives
    // an empty text and one item stands without a bar.
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        text += (text.empty() ? "" : " | ") + describe(*static_cast<const T*>(node->item));
    return text;
}

std::string line_text(const t_dxf_line& line)
{
    return point_text(line.x1, line.y1) + "-" + point_text(line.x2, line.y2) + " " + layer_text(line.layer);
}

// The sweep and both end points are printed beside the angles, so a case also catches derived
// values that disagree with them. For centre (5, 5), radius 1 and 350 to 10 degrees, the start is
// (5 + cos 350, 5 + sin 350) = (5.98481, 4.82635) and the sweep is 20.
std::string arc_text(const t_dxf_arc& record)
{
    const t_arc& a = record.arc;
    return "c" + point_text(a.centre.x, a.centre.y) + " r" + number_text(a.radius) + " s" +
           number_text(a.start_angle) + " e" + number_text(a.end_angle) + " w" + number_text(a.sweep_angle) +
           " d" + std::to_string(a.direction) + " from" + point_text(a.start.x, a.start.y) + " to" +
           point_text(a.end.x, a.end.y) + " " + layer_text(record.layer);
}

std::string circle_text(const t_dxf_circle& record)
{
    return "c" + point_text(record.circle.centre.x, record.circle.centre.y) + " r" +
           number_text(record.circle.radius) + " " + layer_text(record.layer);
}

std::string chain_text(const t_dxf_chain& chain)
{
    std::string text = "flags" + std::to_string(chain.flags) + " " + layer_text(chain.layer) + " [";
    // The count ends this walk, not a null next as in join, so it must agree with the nodes
    // linked. With a count of 0 the head is not touched.
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count; ++i, node = node->next)
    {
        const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(node->item);
        text += (i == 0 ? "" : " ") + point_text(v.x, v.y);
        // A bulge is printed only when it is not zero, so straight segments stay short and an
        // unexpected bulge still changes the text.
        if (v.bulge != 0.0)
            text += "b" + number_text(v.bulge);
    }
    return text + "]";
}

// The counts stand in the order lines, arcs, circles, chains, inserts: OUTER:2/0/0/0/1 is a block
// with two lines and one insert. The block's lists are reached through pointers, which must all be
// set.
std::string block_text(const t_dxf_block& block)
{
    return layer_text(block.name) + ":" + std::to_string(block.lines->count) + "/" +
           std::to_string(block.arcs->count) + "/" + std::to_string(block.circles->count) + "/" +
           std::to_string(block.chains->count) + "/" + std::to_string(block.inserts->count);
}

std::string layer_names_text(const t_list& names)
{
    // The items are C strings, so T is char and the reference names the first character. Its
    // address gives the whole string back; a lambda taking the char by value would lose it.
    return join<char>(names, [](const char& name) { return std::string(&name); });
}

// What the parser holds after reading a file to its end: an empty text for an
// empty list. Blocks are listed only when a case names them.
struct ParserCase
{
    const char* why;
    const char* file;
    const char* layers;
    const char* lines;
    const char* arcs;
    const char* circles;
    const char* chains;
    const char* blocks; // null: not checked
};

TEST(DxfParser, CollectsThePlaneGeometryOfEachEntity)
{
    // The insert cases can be traced by hand. A block point (1, 0) turned by 90 degrees becomes
    // (0, 1) and, moved by (10, 0), lands on (10, 1); with scale 2 it is (2, 0) first and lands on
    // (10, 2). Moving before turning would give (0, 11) instead. An arc's angles grow by the same
    // 90 degrees, while its sweep stays as it was.
    const std::vector<ParserCase> cases = {
        {"an ARC with equal angles is a full turn whose ends coincide; 350 to 10 turns 20 degrees through 0",
         "arc_angles.dxf", "0 | Defpoints", "",
         "c(0,0) r2 s30 e30 w360 d0 from(1.73205,1) to(1.73205,1) 0 | "
         "c(5,5) r1 s350 e10 w20 d0 from(5.98481,4.82635) to(5.98481,5.17365) 0",
         "", "", nullptr},
        {"two LWPOLYLINEs stay two chains; a POLYLINE without vertices leaves none", "two_lwpolylines.dxf",
         "0 | Defpoints", "", "", "", "flags0 0 [(0,0) (1,0) (1,1)] | flags0 0 [(5,0) (6,0)]", nullptr},
        {"a SPLINE below flags 1024 adds nothing to the open chain; one with 1032 becomes a closed chain of "
         "its "
         "control points, then its fit points",
         "spline_chains.dxf", "0 | Defpoints", "", "", "",
         "flags0 P [(0,0) (1,0) (2,1)] | flags1 S [(0,0) (2,2) (4,0) (6,2) (0,0) (6,2)]", nullptr},
        {"an INSERT turned 90 degrees at (10, 0) turns the block about the origin, then moves it; the copies "
         "take the insert's layer",
         "insert_rotated.dxf", "0 | Defpoints", "(10,0)-(10,1) INS",
         "c(10,0) r1 s90 e180 w90 d0 from(10,1) to(9,0) INS", "", "", nullptr},
        {"an insert's uniform scale 2 doubles the block about its origin, radius included, before it turns",
         "insert_scaled.dxf", "0 | Defpoints", "(10,0)-(10,2) INS",
         "c(10,0) r2 s90 e180 w90 d0 from(10,2) to(8,0) INS", "", "", nullptr},
        {"an INSERT inside a block definition belongs to the block, which keeps the lines after it; placed "
         "with its block, its own block comes after the block's lines, on the outer insert's layer",
         "nested_insert.dxf", "0 | Defpoints", "(10,0)-(9,0) INS | (8,2)-(7,3) INS | (5,5)-(5,6) INS", "", "",
         "", "*Model_Space:0/0/0/0/0 | *Paper_Space:0/0/0/0/0 | INNER:1/0/0/0/0 | OUTER:2/0/0/0/1"},
        {"one INSERT places every block of its name", "duplicate_blocks.dxf", "0 | Defpoints",
         "(0,0)-(1,0) 0 | (0,0)-(0,1) 0", "", "", "", nullptr},
        {"records keep their entities' layers, whatever the LAYER table's order", "layer_order.dxf",
         "0 | Defpoints | ZETA | ALPHA", "(0,0)-(1,0) ALPHA",
         "c(0,0) r1 s0 e90 w90 d0 from(1,0) to(0,1) ALPHA", "c(0,0) r1 ZETA", "flags0 ZETA [(0,0) (1,1)]",
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_dxf_parser parser;
        // A file that can't be read ends the whole test here, so the cases after it don't run; the
        // expectations below let the loop go on.
        ASSERT_TRUE(read_dxf_file(fixture_path(c.file).c_str(), parser)) << c.file;
        // The lists are compared only after the parser has been told that the input is over. By
        // then no chain may be open any more, which the last check of the loop confirms.
        parser.end_of_file();
        EXPECT_EQ(layer_names_text(parser.layer_names), c.layers);
        EXPECT_EQ(join<t_dxf_line>(parser.lines, line_text), c.lines);
        EXPECT_EQ(join<t_dxf_arc>(parser.arcs, arc_text), c.arcs);
        EXPECT_EQ(join<t_dxf_circle>(parser.circles, circle_text), c.circles);
        EXPECT_EQ(join<t_dxf_chain>(parser.chains, chain_text), c.chains);
        // Null and an empty text differ here: null skips the check, while an empty text would
        // demand that the parser holds no blocks.
        if (c.blocks != nullptr)
        {
            EXPECT_EQ(join<t_dxf_block>(parser.blocks, block_text), c.blocks);
        }
        EXPECT_EQ(parser.open_chain, nullptr) << "a chain was left open at the end";
    }
}

// Counts each callback; the texts of the last calls.
struct CallbackLog
{
    int layers = 0;
    int lines = 0;
    int arcs = 0;
    int polylines = 0;
    int vertices = 0;
    int inserts = 0;
    // These are copies, so they stay valid after the callback has returned, whatever becomes of
    // the pointer it was given.
    std::wstring last_layer;
    std::wstring insert_name;
};

TEST(DxfParser, ReportsKeptEntitiesToItsCallbacks)
{
    // The lambdas capture nothing and find the log through their user pointer, so each callback
    // needs its user field set beside it. The log is declared before both parsers and therefore
    // outlives them.
    CallbackLog log;
    t_dxf_entity_callbacks callbacks;
    callbacks.layer = [](void* user, const wchar_t* name)
    {
        static_cast<CallbackLog*>(user)->layers++;
        static_cast<CallbackLog*>(user)->last_layer = name;
    };
    callbacks.layer_user = &log;
    callbacks.line = [](void* user, const wchar_t*, double, double, double, double, double, double)
    { static_cast<CallbackLog*>(user)->lines++; };
    callbacks.line_user = &log;
    callbacks.arc = [](void* user, const wchar_t*, double, double, double, double, double, double, double,
                       double) { static_cast<CallbackLog*>(user)->arcs++; };
    callbacks.arc_user = &log;
    callbacks.polyline = [](void* user, int32_t, int32_t, const wchar_t*)
    { static_cast<CallbackLog*>(user)->polylines++; };
    callbacks.polyline_user = &log;
    callbacks.vertex = [](void* user, double, double, double, double)
    { static_cast<CallbackLog*>(user)->vertices++; };
    callbacks.vertex_user = &log;
    callbacks.insert = [](void* user, const wchar_t* name, const wchar_t*, double, double, double, double,
                          double, double, double)
    {
        static_cast<CallbackLog*>(user)->inserts++;
        static_cast<CallbackLog*>(user)->insert_name = name;
    };
    callbacks.insert_user = &log;

    t_dxf_parser parser(callbacks);
    ASSERT_TRUE(read_dxf_file(fixture_path("insert_rotated.dxf").c_str(), parser));
    EXPECT_EQ(log.layers, 2);
    EXPECT_EQ(log.last_layer, L"Defpoints");
    // The block's line and arc are each reported once, and the insert as an insert. Reporting the
    // placed copies too would make these counts 2.
    EXPECT_EQ(log.lines, 1) << "the block's line";
    EXPECT_EQ(log.arcs, 1) << "the block's arc";
    EXPECT_EQ(log.inserts, 1);
    EXPECT_EQ(log.insert_name, L"PIECE");

    // The second parser goes on counting in the same log, so the totals below cover both files.
    // They hold only because the first file reports no polyline and no vertex.
    t_dxf_parser spline_parser(callbacks);
    ASSERT_TRUE(read_dxf_file(fixture_path("spline_chains.dxf").c_str(), spline_parser));
    EXPECT_EQ(log.polylines, 2) << "the LWPOLYLINE and the kept SPLINE; the other SPLINE is not reported";
    EXPECT_EQ(log.vertices, 3 + 6) << "the polyline's vertices, the kept spline's control and fit points";
}

} // namespace
