/*
 * Checks how polygons, circles and shapes are written as XML elements and read back, in memory and
 * through files. Numbers are written with six decimals and a decimal point whatever the locale,
 * and readers return 1 on success and 0 on failure. What a failure leaves behind differs: an
 * element reader may keep the values it had already taken, while a failed file load leaves the
 * polygon as it was. Reading a polygon element sets stored fields only, so the caller has to
 * refresh the arc points and then the area.
 */
#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "geometry/tolerance.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

const double k_tol = 1e-6;

std::string to_text(const pugi::xml_document& doc)
{
    std::ostringstream out;
    // Leaving out the declaration lets the expected strings begin with the element itself.
    doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration);
    return out.str();
}

pugi::xml_node parse(pugi::xml_document& doc, const char* text)
{
    // A parse failure is reported, but the test goes on. The node returned belongs to doc, which
    // must therefore outlive it.
    EXPECT_TRUE(doc.load_string(text)) << text;
    return doc.first_child();
}

// A file name in the temporary folder, removed when the test ends.
struct TempFile
{
    std::string path;
    explicit TempFile(const char* name)
        : path(std::string(::testing::TempDir()) + name + std::to_string(getpid()))
    {
    }
    // Removing a file that was never created just fails, so a test may end before writing it.
    ~TempFile() { std::remove(path.c_str()); }
};

TEST(GeometryXml, PolygonWithArcWritesTheFixedElements)
{
    t_polygon p = make_half_disc(0);
    // Moves the vertex away from the arc. The expected text still has radius 1 and the old angles,
    // so the writer copies the stored values and does not derive them from the vertices.
    p.vertices[0].x = 12.5;
    pugi::xml_document doc;
    EXPECT_EQ(p.write_xml(doc.append_child("polygon")), 1);
    // The second vertex leaves a straight edge and gets neither an is_arc nor an arc element; the
    // reader takes their absence as straight.
    const std::string expected = "<polygon>\n"
                                 "\t<num_vertices>2</num_vertices>\n"
                                 "\t<vertex>\n"
                                 "\t\t<x>12.500000</x>\n"
                                 "\t\t<y>0.000000</y>\n"
                                 "\t\t<is_arc>1</is_arc>\n"
                                 "\t\t<arc>\n"
                                 "\t\t\t<direction>0</direction>\n"
                                 "\t\t\t<center_x>0.000000</center_x>\n"
                                 "\t\t\t<center_y>0.000000</center_y>\n"
                                 "\t\t\t<radius>1.000000</radius>\n"
                                 "\t\t\t<start_angle>0.000000</start_angle>\n"
                                 "\t\t\t<end_angle>180.000000</end_angle>\n"
                                 "\t\t\t<sweep_angle>180.000000</sweep_angle>\n"
                                 "\t\t</arc>\n"
                                 "\t</vertex>\n"
                                 "\t<vertex>\n"
                                 "\t\t<x>-1.000000</x>\n"
                                 "\t\t<y>0.000000</y>\n"
                                 "\t</vertex>\n"
                                 "</polygon>\n";
    EXPECT_EQ(to_text(doc), expected);
}

TEST(GeometryXml, PolygonRoundTripLeavesDerivedValuesToTheCaller)
{
    t_polygon source = make_half_disc(1);
    // Too small for six decimals, so the value is lost on the way through the text.
    source.vertices[1].y = 1e-7;
    pugi::xml_document doc;
    source.write_xml(doc.append_child("polygon"));

    t_polygon read;
    // Marker values, by which the test can see that the reader does not touch area or perimeter.
    read.area = 42;
    read.perimeter = 43;
    ASSERT_EQ(read.read_xml(doc.child("polygon")), 1);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.vertices[1].y, 0.0) << "1e-7 is written as 0.000000";
    EXPECT_EQ(read.arcs[0].is_arc, 1);
    EXPECT_EQ(read.arcs[0].direction, 1);
    EXPECT_DOUBLE_EQ(read.arcs[0].sweep_angle, 180.0);
    EXPECT_EQ(read.arcs[1].is_arc, 0);
    EXPECT_TRUE(read.arcs[0].end.equals(0, 0, 0.0)) << "arc points are not set by the reader";
    EXPECT_EQ(read.area, 42) << "area untouched";
    EXPECT_EQ(read.perimeter, 43);
    // The order matters: the reader leaves the arcs' end points unset, and the area is computed
    // once they have been taken from the vertices. The clockwise half disc of radius 1 then gives
    // -pi / 2, negative because of its direction.
    read.update_arcs_from_vertices(k_tol);
    read.update_area();
    EXPECT_NEAR(read.area, -k_pi / 2, 1e-12);
}

// One row of the reader table. result is the return value and count the number of vertices held
// afterwards; the two are independent, as a failed read can still leave a vertex behind.
struct ReadCase
{
    const char* why;
    const char* xml;
    int32_t result;
    int32_t count;
    double last_x; // x of the last vertex read, when count > 0
};

TEST(GeometryXml, PolygonReaderTable)
{
    // Two kinds of failure differ in what they leave. Fewer vertices than announced gives an empty
    // polygon, as with 5 announced and 4 present. A value missing inside a vertex also returns 0
    // but keeps that vertex with what was read before, so x = 4 survives when y is absent. Text
    // that is no number is not a failure and reads as 0.
    const ReadCase cases[] = {
        {"three straight vertices",
         "<p><num_vertices>3</num_vertices><vertex><x>0</x><y>0</y></vertex>"
         "<vertex><x>1</x><y>0</y></vertex><vertex><x>0</x><y>1</y></vertex></p>",
         1, 3, 0},
        {"num_vertices missing: empty polygon, success", "<p><vertex><x>0</x><y>0</y></vertex></p>", 1, 0, 0},
        {"num_vertices 0", "<p><num_vertices>0</num_vertices></p>", 1, 0, 0},
        {"a negative count gives an empty polygon and succeeds",
         "<p><num_vertices>-3</num_vertices><vertex><x>0</x><y>0</y></vertex></p>", 1, 0, 0},
        {"count above the vertices present fails and leaves the polygon empty, not padded at the origin",
         "<p><num_vertices>5</num_vertices><vertex><x>0</x><y>0</y></vertex><vertex><x>2</x><y>0</y></vertex>"
         "<vertex><x>2</x><y>2</y></vertex><vertex><x>0</x><y>2</y></vertex></p>",
         0, 0, 0},
        {"absurd count fails without allocating", "<p><num_vertices>2000000000</num_vertices></p>", 0, 0, 0},
        {"count below the vertices present reads that many",
         "<p><num_vertices>2</num_vertices><vertex><x>5</x><y>0</y></vertex><vertex><x>6</x><y>0</y></vertex>"
         "<vertex><x>7</x><y>1</y></vertex></p>",
         1, 2, 6},
        {"vertex without y", "<p><num_vertices>1</num_vertices><vertex><x>4</x></vertex></p>", 0, 1, 4},
        {"not a number reads as 0", "<p><num_vertices>1</num_vertices><vertex><x>abc</x><y></y></vertex></p>",
         1, 1, 0},
        {"a nan coordinate reads as a missing one",
         "<p><num_vertices>1</num_vertices><vertex><x>nan</x><y>1</y></vertex></p>", 0, 1, 0},
        {"an infinite arc radius reads as a missing one",
         "<p><num_vertices>1</num_vertices><vertex><x>3</x><y>1</y><is_arc>1</is_arc><arc><direction>0</"
         "direction>"
         "<center_x>0</center_x><center_y>0</center_y><radius>inf</radius><start_angle>0</start_angle>"
         "<end_angle>1</end_angle><sweep_angle>1</sweep_angle></arc></vertex></p>",
         0, 1, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        // The polygon starts with two vertices, so rows that expect count 0 also prove that the
        // old outline is dropped, even by a failed read.
        t_polygon p = make_straight_polygon({{9, 9}, {8, 8}});
        EXPECT_EQ(p.read_xml(parse(doc, c.xml)), c.result);
        EXPECT_EQ(p.count, c.count);
        // An empty polygon must have a null vertex array, and one with vertices must not.
        EXPECT_EQ(p.vertices == nullptr, c.count == 0);
        // The expectations above do not stop the test, so the pointer is checked again before it
        // is used.
        if (c.count > 0 && p.vertices != nullptr)
        {
            EXPECT_EQ(p.vertices[c.count - 1].x, c.last_x);
        }
    }
}

TEST(GeometryXml, PolygonReaderArcFlags)
{
    pugi::xml_document doc;
    t_polygon p;
    // Left open on purpose: sweep_angle and the closing arc tag are added per vertex below, which
    // lets the third one omit sweep_angle.
    const char* arc =
        "<arc><direction>1</direction><center_x>1</center_x><center_y>2</center_y><radius>3</radius>"
        "<start_angle>4</start_angle><end_angle>5</end_angle>";
    // The vertices carry the same arc values and differ in the flag: 0, absent and 1. Only the
    // last is read as an arc, so only there does the missing sweep_angle matter.
    const std::string flags = std::string("<p><num_vertices>3</num_vertices>") +
                              "<vertex><x>0</x><y>0</y><is_arc>0</is_arc>" + arc +
                              "<sweep_angle>6</sweep_angle></arc></vertex>" + "<vertex><x>1</x><y>0</y>" +
                              arc + "<sweep_angle>6</sweep_angle></arc></vertex>" +
                              "<vertex><x>2</x><y>0</y><is_arc>1</is_arc>" + arc + "</arc></vertex></p>";
    EXPECT_EQ(p.read_xml(parse(doc, flags.c_str())), 0) << "third vertex lacks sweep_angle";
    EXPECT_EQ(p.arcs[0].is_arc, 0) << "is_arc 0 with an arc child stays straight";
    EXPECT_EQ(p.arcs[1].is_arc, 0) << "no is_arc with an arc child stays straight";
    EXPECT_EQ(p.vertices[2].x, 2.0) << "the failing vertex itself is set";
    EXPECT_EQ(p.arcs[2].radius, 3.0) << "its other arc values are set";
    EXPECT_EQ(p.arcs[2].end_angle, 5.0);
}

TEST(GeometryXml, CircleElement)
{
    const t_circle c(1.5, -2, 3);
    pugi::xml_document doc;
    c.write_xml(doc.append_child("circle"));
    EXPECT_EQ(to_text(doc), "<circle>\n\t<center_x>1.500000</center_x>\n\t<center_y>-2.000000</center_y>\n"
                            "\t<radius>3.000000</radius>\n</circle>\n");
    t_circle read;
    EXPECT_EQ(read.read_xml(doc.child("circle")), 1);
    EXPECT_TRUE(read.equals(c, 0.0));
    EXPECT_EQ(read.area, 0.0) << "area not set by the reader";

    pugi::xml_document partial;
    t_circle half;
    // Fields are read in the order centre x, centre y, radius, and reading stops at the first one
    // missing. The radius 2 is present in the text but comes after the gap, so it stays 0.
    EXPECT_EQ(half.read_xml(parse(partial, "<c><center_x>7</center_x><radius>2</radius></c>")), 0);
    EXPECT_EQ(half.centre.x, 7.0) << "fields before the missing one are kept";
    EXPECT_EQ(half.radius, 0.0);

    pugi::xml_document hostile;
    // Starts with known non-zero values, so that a centre y of 2 afterwards can only be the old
    // one.
    t_circle kept(1, 2, 3);
    EXPECT_EQ(kept.read_xml(
                  parse(hostile, "<c><center_x>7</center_x><center_y>-inf</center_y><radius>2</radius></c>")),
              0)
        << "a non-finite value reads as a missing element";
    EXPECT_EQ(kept.centre.y, 2.0) << "and leaves the field as it was";
}

TEST(GeometryXml, ShapeElement)
{
    t_shape square(new t_polygon(make_straight_polygon({{0, 0}, {2, 0}, {2, 1}})));
    pugi::xml_document doc;
    square.write_xml(doc.append_child("shape"));
    // Holds a circle at first, so the read has to remove one kind of outline before it sets the
    // other.
    t_shape read(new t_circle(5, 5, 5));
    EXPECT_EQ(read.read_xml(doc.child("shape")), 1);
    EXPECT_EQ(read.circle, nullptr) << "old outline replaced";
    ASSERT_NE(read.polygon, nullptr);
    // The vertices span x from 0 to 2, hence a length of 2. Unlike the polygon reader with its
    // area, the shape reader refreshes this derived value itself.
    EXPECT_DOUBLE_EQ(read.box.L, 2.0) << "the reader updates the box";

    pugi::xml_document both;
    t_shape mixed;
    // An element with both outlines is read without choosing between them.
    mixed.read_xml(parse(both,
                         "<s><circle><center_x>0</center_x><center_y>0</center_y><radius>9</radius></circle>"
                         "<polygon><num_vertices>3</num_vertices><vertex><x>0</x><y>0</y></vertex>"
                         "<vertex><x>1</x><y>0</y></vertex><vertex><x>0</x><y>1</y></vertex></polygon></s>"));
    EXPECT_NE(mixed.circle, nullptr) << "both outlines kept";
    EXPECT_NE(mixed.polygon, nullptr);
    // The circle of radius 9 would give 18; the polygon spans x from 0 to 1.
    EXPECT_DOUBLE_EQ(mixed.box.L, 1.0) << "box of the polygon";
    const t_shape copy(mixed);
    EXPECT_NE(copy.polygon, nullptr);
    EXPECT_EQ(copy.circle, nullptr) << "a copy treats it as a polygon shape";
}

TEST(GeometryXml, PolygonFile)
{
    const TempFile file("polygon_file");
    t_polygon source = make_half_disc(0);
    ASSERT_TRUE(source.save_xml_file(file.path.c_str()));
    FILE* f = std::fopen(file.path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    // Zero-filled and read one byte short of its size, so the text is terminated wherever reading
    // stops.
    char head[200] = {};
    EXPECT_GT(std::fread(head, 1, sizeof head - 1, f), 0u);
    std::fclose(f);
    // A starts-with test, as the buffer may cut the document short. A file does get the XML
    // declaration, and the polygon sits inside a data root.
    EXPECT_EQ(std::string(head).rfind("<?xml version=\"1.0\"?>\n<data>\n\t<polygon>\n\t\t<num_vertices>2", 0),
              0u)
        << head;

    t_polygon loaded;
    EXPECT_EQ(loaded.load_xml_file(file.path.c_str()), 1);
    // Both areas are computed the same way before the comparison, because loading is not relied on
    // to set that of loaded.
    loaded.update_area();
    source.update_area();
    EXPECT_TRUE(loaded.equals(source, k_tol));

    EXPECT_FALSE(source.save_xml_file("/nonexistent-folder/x.xml"));
}

TEST(GeometryXml, PolygonFileFailuresLeaveThePolygonAlone)
{
    struct Case
    {
        const char* why;
        const char* content;
    };
    // These fail at different stages: a wrong root, a missing child, a document that does not
    // parse, and a file without any content.
    const Case cases[] = {
        {"root is not data", "<other><polygon><num_vertices>0</num_vertices></polygon></other>"},
        {"data without polygon", "<data><circle/></data>"},
        {"malformed document", "<data><polygon>"},
        {"empty file", ""},
    };
    const TempFile file("bad_polygon_file");
    for (const auto& c : cases)
    {
        // Mode "w" empties the file, so nothing of the previous case remains in it.
        FILE* f = std::fopen(file.path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.content, f);
        // Closing flushes the text to the file; it has to happen before the load opens the file by
        // name.
        std::fclose(f);
        t_polygon p = make_straight_polygon({{1, 1}, {2, 2}, {3, 1}});
        EXPECT_EQ(p.load_xml_file(file.path.c_str()), 0) << c.why;
        EXPECT_EQ(p.count, 3) << c.why;
    }
    t_polygon p;
    EXPECT_EQ(p.load_xml_file("/nonexistent-folder/none.xml"), 0);
}

TEST(GeometryXml, DecimalPointUnderACommaLocale)
{
    // Locale names and installed sets differ between systems, so several spellings are tried and
    // the first that works is used.
    const char* comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* used = nullptr;
    for (const char* name : comma_locales)
    {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
        {
            used = name;
            break;
        }
    }
    if (used == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    char probe[16];
    // Proves that the locale really changes number formatting. Without a comma here, the checks
    // below would pass without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_EQ(std::string(probe), "1,5") << used;

    const TempFile file("comma_locale");
    t_polygon source = make_half_disc(0);
    // 1.5 is exact in binary and needs its fraction: a reader that followed the locale would stop
    // at the point and get 1.
    source.vertices[0].x = 1.5;
    const bool saved = source.save_xml_file(file.path.c_str());
    t_polygon loaded;
    const int32_t result = loaded.load_xml_file(file.path.c_str());
    t_circle c(2.25, 0, 1);
    pugi::xml_document doc;
    c.write_xml(doc.append_child("circle"));
    const std::string circle_text = doc.child("circle").child("center_x").child_value();
    t_circle back;
    back.read_xml(doc.child("circle"));
    // The locale applies to the whole process, so it is put back before the expectations below;
    // until then the results are just held in variables.
    std::setlocale(LC_NUMERIC, previous.c_str());

    EXPECT_TRUE(saved);
    EXPECT_EQ(result, 1);
    // Stops here on a wrong count, since the next line reads vertex 0.
    ASSERT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.vertices[0].x, 1.5) << "read back with a decimal point";
    EXPECT_EQ(circle_text, "2.250000");
    EXPECT_EQ(back.centre.x, 2.25);
}

} // namespace
