/*
 * Exercises t_part from the outside: reading it from an XML row, writing it back, comparing,
 * copying, classifying and rounding it. Most tests walk a table whose entries build or change one
 * part and list the answers expected from it, with a text naming the case when it fails.
 * filled_part() supplies the part that the comparison, copy and older-form tests start from, and
 * expect_same_stored_fields() judges both reloaded parts and copies. check_round_trip() runs once
 * in the current numeric locale and once under a comma-decimal one, and the second test has to put
 * the global locale back.
 */
#include "geometry/shape.h"
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/job/shape_with_holes.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Compares the three pieces and not the value, so 1/2 against 2/4 fails although both are 0.5. A
// reloaded size has to keep the fraction as it was entered.
void expect_same_measure(const t_measure& a, const t_measure& b, const char* what)
{
    EXPECT_EQ(a.whole, b.whole) << what;
    EXPECT_EQ(a.numerator, b.numerator) << what;
    EXPECT_EQ(a.denominator, b.denominator) << what;
}

// Every field a row form holds, compared one by one.
void expect_same_stored_fields(const t_part& a, const t_part& b)
{
    expect_same_measure(a.length, b.length, "length");
    expect_same_measure(a.width, b.width, "width");
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.grain, b.grain);
    EXPECT_EQ(a.allow_rotation, b.allow_rotation);
    EXPECT_STREQ(a.label.text, b.label.text);
    EXPECT_EQ(a.id, b.id);
    EXPECT_STREQ(a.material.text, b.material.text);
    EXPECT_EQ(a.use_it, b.use_it);
    EXPECT_STREQ(a.customer.text, b.customer.text);
    // The band texts are compared in one go through describe(); the thicknesses follow one by one,
    // since same_except_quantity() ignores them and could not show a lost one.
    EXPECT_STREQ(a.edge_band.describe('|').text, b.edge_band.describe('|').text);
    expect_same_measure(a.edge_band.top_thick, b.edge_band.top_thick, "top band");
    expect_same_measure(a.edge_band.left_thick, b.edge_band.left_thick, "left band");
    expect_same_measure(a.edge_band.bottom_thick, b.edge_band.bottom_thick, "bottom band");
    expect_same_measure(a.edge_band.right_thick, b.edge_band.right_thick, "right band");
    EXPECT_EQ(a.angle_1, b.angle_1);
    EXPECT_EQ(a.angle_2, b.angle_2);
    expect_same_measure(a.grinding.top, b.grinding.top, "top grinding");
    expect_same_measure(a.grinding.left, b.grinding.left, "left grinding");
    expect_same_measure(a.grinding.bottom, b.grinding.bottom, "bottom grinding");
    expect_same_measure(a.grinding.right, b.grinding.right, "right grinding");
    // Presence is checked on its own, so a shape missing on one side is reported as that and not
    // just as a difference in geometry.
    EXPECT_EQ(a.shape.shape != nullptr, b.shape.shape != nullptr);
    EXPECT_TRUE(a.shape.equals(b.shape));
    EXPECT_STREQ(a.shape.filename.text, b.shape.filename.text);
    EXPECT_EQ(a.rotation_step, b.rotation_step);
    // A fatal check, because the loop below indexes both tables by the count of the first. It
    // leaves only this function: the remaining fields of this pair go unchecked, but the caller
    // carries on.
    ASSERT_EQ(a.rotation_count, b.rotation_count);
    for (int32_t i = 0; i < a.rotation_count; ++i)
        EXPECT_EQ(a.rotation_table[i], b.rotation_table[i]);
    EXPECT_EQ(a.allow_mirror, b.allow_mirror);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.utilized_in_optimization, b.utilized_in_optimization);
}

// A part with every field away from its default.
t_part filled_part()
{
    t_part p;
    // kind, row_index and the two format bytes have no place in expect_same_stored_fields(). They
    // are set here so that CopiesAreDeep can tell a copied value from a default one.
    p.kind = k_item_bar;
    // The arguments are numerator, denominator, whole: this is 1200 3/16, or 1200.1875.
    p.length = t_measure(3, 16, 1200.0);
    p.width = 600.5;
    p.quantity = 7;
    p.grain = 2;
    // -1 is grain mode: the rotation follows the grain, and write_xml() stores a grain element in
    // place of allow_rotation.
    p.allow_rotation = -1;
    p.label = "Door";
    p.row_index = 4;
    p.id = 31;
    p.material = "MDF 19";
    p.use_it = 0;
    p.customer = "Workshop & Sons";
    p.edge_band = t_part_edge_bands("ABS", "", "PVC", "Oak");
    p.edge_band.top_thick = t_measure(1, 32, 0.0);
    p.edge_band.bottom_thick = 0.4;
    p.angle_1 = 45.0;
    p.angle_2 = 67.5;
    p.grinding.top = 0.5;
    p.grinding.right = t_measure(1, 8, 1.0);
    // The outline measures 1200 x 600 while length and width above say 1200 3/16 and 600.5. The
    // difference matters on reload, where the box of the shape wins over the stored sizes;
    // check_round_trip() evens it out first.
    p.shape.shape =
        new_shape_with_holes(new_rectangle_outline(0, 0, 1200, 600), {new_circle_outline(300, 300, 40)});
    p.shape.filename = "door.dxf";
    p.rotation_step = 22.5;
    const double table[] = {0, 90, 180, 270};
    // The array is local to this function, so the returned part depends on set_rotation_table()
    // taking over the values and not the pointer.
    p.set_rotation_table(table, 4);
    p.allow_mirror = 1;
    p.length_format = 0;
    p.width_format = 1;
    // Differs from 16777215 (0xFFFFFF), the colour a row without a color element gets, so a lost
    // element shows up.
    p.color = 0x00336699;
    p.utilized_in_optimization = 1;
    return p;
}

// One row text and what a fresh part must hold after reading it. The entries are filled by
// position, so the field order counts: the ending 1, -1, 1, 1, 0 means quantity 1, grain -1,
// allow_rotation 1, use_it 1 and rotation_count 0, which is what an empty row gives.
struct RowCase
{
    const char* why;
    std::string xml;
    double length;
    double width;
    int32_t quantity;
    int8_t grain;
    int8_t allow_rotation;
    uint8_t use_it;
    int32_t rotation_count;
};

// Fixes which element wins when a row holds several that speak about the same thing: a shape's box
// over length and width, height as the sign of the older form, grain over allow_rotation, use_it
// over useit. Changing the order of these decisions in the reader changes how existing rows load.
TEST(PartRow, ReaderEdgeCases)
{
    // Some values worked out: "12 3/16" is 12 + 0.1875 = 12.1875. The table "0 90 x 180 " keeps 0
    // and 90, so its count is 2 and the 180 after the bad piece is lost. A grain element turns
    // allow_rotation into -1, but together with rotation_step 90 it becomes 1.
    const std::vector<RowCase> cases = {
        {"an empty row keeps the defaults", "<row/>", 0, 0, 1, -1, 1, 1, 0},
        {"the older form: width holds the length, height the width",
         "<row><height>600</height><width>1200</width></row>", 1200, 600, 1, -1, 1, 1, 0},
        {"a height element decides even beside a length",
         "<row><length>5</length><height>600</height><width>1200</width></row>", 1200, 600, 1, -1, 1, 1, 0},
        {"the older form without width reads length 0", "<row><height>600</height></row>", 0, 600, 1, -1, 1,
         1, 0},
        {"a shape gives the sizes of its box",
         "<row>" + rectangle_shape_xml(300, 200) + "<length>5</length><width>6</width></row>", 300, 200, 1,
         -1, 1, 1, 0},
        {"a shape without main outline reads as a row without shape",
         "<row><filename>a.dxf</filename><shape><holes/></shape><length>40</length><width>30</width></row>",
         40, 30, 1, -1, 1, 1, 0},
        {"a grain element means grain mode, allow_rotation unread",
         "<row><grain>0</grain><allow_rotation>1</allow_rotation></row>", 0, 0, 1, 0, -1, 1, 0},
        {"an empty grain element is grain -1 in grain mode", "<row><grain></grain></row>", 0, 0, 1, -1, -1, 1,
         0},
        {"a quarter-turn step allows rotation in grain mode too",
         "<row><grain>3</grain><rotation_step>90</rotation_step></row>", 0, 0, 1, 3, 1, 1, 0},
        {"allow_rotation 0", "<row><allow_rotation>0</allow_rotation></row>", 0, 0, 1, -1, 0, 1, 0},
        {"an empty allow_rotation allows", "<row><allow_rotation/></row>", 0, 0, 1, -1, 1, 1, 0},
        {"useit stands in for a missing use_it", "<row><useit>0</useit></row>", 0, 0, 1, -1, 1, 0, 0},
        {"use_it wins over useit", "<row><use_it>1</use_it><useit>0</useit></row>", 0, 0, 1, -1, 1, 1, 0},
        {"an empty use_it uses", "<row><use_it/><useit>0</useit></row>", 0, 0, 1, -1, 1, 1, 0},
        {"quantity and fractional sizes",
         "<row><length>12 3/16</length><width>0.5</width><quantity>9</quantity></row>", 12.1875, 0.5, 9, -1,
         1, 1, 0},
        {"the rotation table stops at the first piece that is not a number",
         "<row><rotation_table>0 90 x 180 </rotation_table></row>", 0, 0, 1, -1, 1, 1, 2},
        {"blanks around the table values", "<row><rotation_table>  45   135</rotation_table></row>", 0, 0, 1,
         -1, 1, 1, 2},
        {"an empty rotation table", "<row><rotation_table/></row>", 0, 0, 1, -1, 1, 1, 0},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Document and part are new for each case, so a value left from the previous row cannot
        // pass for a default. The document also has to outlive the read, because a pugi node is
        // only a handle into it.
        pugi::xml_document doc;
        t_part p;
        EXPECT_EQ(p.read_xml(parse_element(doc, c.xml)), 1);
        EXPECT_DOUBLE_EQ(p.length.to_double(), c.length);
        EXPECT_DOUBLE_EQ(p.width.to_double(), c.width);
        EXPECT_EQ(p.quantity, c.quantity);
        EXPECT_EQ(p.grain, c.grain);
        EXPECT_EQ(p.allow_rotation, c.allow_rotation);
        EXPECT_EQ(p.use_it, c.use_it);
        EXPECT_EQ(p.rotation_count, c.rotation_count);
        // The pointer and the count go together: no values means a null table, also when the
        // element was present but empty.
        EXPECT_EQ(p.rotation_table != nullptr, c.rotation_count > 0);
        // The copy constructor and is_true_shape() both look into the shape, so they run here on
        // every row, including the one whose shape had no main outline.
        const t_part copy(p);
        EXPECT_EQ(copy.is_true_shape(), p.is_true_shape()) << "copies and classifies whatever the row held";
    }
}

// The shape element here is not empty: it holds a complete circular hole. Without a main outline
// the reader still gives a null shape pointer, and the part falls back on its length and width.
TEST(PartRow, ShapeWithoutMainOutlineIsDropped)
{
    pugi::xml_document doc;
    t_part p;
    p.read_xml(parse_element(doc,
                             "<row><shape><holes><hole><circle><radius>1</radius></circle></hole></holes>"
                             "</shape><length>40</length><width>30</width></row>"));
    EXPECT_EQ(p.shape.shape, nullptr);
    EXPECT_TRUE(p.is_rectangular()) << "a 40 x 30 rectangle like any row without shape";
}

// Texts and numbers treat a missing element differently. A text keeps what the part held before,
// while the numbers and flags checked here end at fixed defaults. Reading into a part that was
// used before can therefore carry old texts over.
TEST(PartRow, MissingElementsGiveTheReadersDefaults)
{
    pugi::xml_document doc;
    t_part p;
    // Set before the read, since on a fresh part a text that was kept and one that was cleared
    // would look the same.
    p.label = "kept";
    p.read_xml(parse_element(doc, "<row><customer></customer></row>"));
    EXPECT_STREQ(p.label.text, "kept") << "a missing text element leaves the text";
    EXPECT_STREQ(p.customer.text, "") << "an empty element gives an empty text";
    EXPECT_EQ(p.angle_1, 90.0);
    EXPECT_EQ(p.angle_2, 90.0);
    // 16777215 is 0xFFFFFF.
    EXPECT_EQ(p.color, 16777215);
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(p.rotation_step, 0.0);
    EXPECT_EQ(p.allow_mirror, 0);
    EXPECT_EQ(p.utilized_in_optimization, 0);
    EXPECT_EQ(p.shape.shape, nullptr);
    // The row says nothing about these three. kind and row_index are not written by write_xml()
    // either, so whoever loads a part has to set them if other values are needed.
    EXPECT_EQ(p.kind, k_item_sheet);
    EXPECT_EQ(p.row_index, -1);
    EXPECT_EQ(p.length_format, 2);
}

// Pins the exact text of the stored numbers. The step and the angles carry six decimals, while
// table values have six significant digits, so 1234567 is stored as 1.23457e+06 and would read
// back as 1234570.
TEST(PartRow, WrittenValueForms)
{
    t_part p;
    p.rotation_step = 22.5;
    const double table[] = {0, 90, 180, 270, 1234567};
    p.set_rotation_table(table, 5);
    // 0 and -1 are the two sides of one choice in the writer: 0 gives an allow_rotation element
    // and no grain, -1 further down gives grain and no allow_rotation.
    p.allow_rotation = 0;
    p.angle_1 = 45.0;
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    p.write_xml(row);
    EXPECT_STREQ(row.child_value("rotation_step"), "22.500000");
    EXPECT_STREQ(row.child_value("rotation_table"), "0 90 180 270 1.23457e+06 ")
        << "%lg, one blank after each";
    EXPECT_STREQ(row.child_value("angle_1"), "45.000000");
    EXPECT_STREQ(row.child_value("allow_rotation"), "0");
    // child() of a missing name gives a null node, which tests as false, so these lines check that
    // the element is absent and not merely empty.
    EXPECT_FALSE(row.child("grain")) << "no grain mode to store";
    EXPECT_FALSE(row.child("filename")) << "no shape";
    EXPECT_FALSE(row.child("kind"));
    EXPECT_FALSE(row.child("row_index"));

    p.allow_rotation = -1;
    // A second document, because child() finds the first element of a name and the row above still
    // holds the results of the first writing.
    pugi::xml_document grain_doc;
    pugi::xml_node grain_row = grain_doc.append_child("row");
    p.write_xml(grain_row);
    EXPECT_STREQ(grain_row.child_value("grain"), "-1") << "grain mode is stored as the signed value";
    EXPECT_FALSE(grain_row.child("allow_rotation"));
}

// Compares the full list of element names, so an extra, a missing or a moved element fails alike.
// The part has a shape, a step and a rotation table, yet neither form writes them; the linear form
// leaves out grain, bands and grinding as well.
TEST(PartRow, OlderFormsKeepTheirElementOrder)
{
    struct Case
    {
        const char* why;
        // A pointer to a const member function, so one loop can run both writers on the same part.
        int32_t (t_part::*write)(pugi::xml_node) const;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"rectangular form",
         &t_part::write_xml_rectangular,
         {"length", "width", "quantity", "grain", "allow_rotation", "label", "material", "customer",
          "edge_band", "grinding", "color", "id", "use_it", "utilized_in_optimization"}},
        {"linear form",
         &t_part::write_xml_linear,
         {"length", "width", "quantity", "label", "material", "customer", "angle_1", "angle_2", "color", "id",
          "use_it", "utilized_in_optimization"}},
    };
    const t_part p = filled_part();
    for (const Case& c : cases)
    {
        pugi::xml_document doc;
        pugi::xml_node row = doc.append_child("row");
        EXPECT_EQ((p.*c.write)(row), 1);
        std::vector<std::string> names;
        // next_sibling() after the last child gives a null node, which ends the loop.
        for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling())
            names.push_back(child.name());
        EXPECT_EQ(names, c.names) << c.why;
    }
}

// Every kind of part, written by the form the program saves and read back.
void check_round_trip()
{
    // make changes a default part in place, so a case names just the fields it is about.
    struct Case
    {
        const char* why;
        std::function<void(t_part&)> make;
    };
    // Three cases cover the values of allow_rotation while grain stays -1: the reader has to get
    // back -1 from a grain element, and 0 and 1 without one.
    const std::vector<Case> cases = {
        {"every field set, shape with a hole", [](t_part& p) { p = filled_part(); }},
        {"a plain default part", [](t_part&) {}},
        {"grain -1 with rotation left to the grain", [](t_part& p) { p.allow_rotation = -1; }},
        {"no grain, rotation forbidden", [](t_part& p) { p.allow_rotation = 0; }},
        {"no grain, rotation allowed", [](t_part& p) { p.allow_rotation = 1; }},
        {"a grain code with a quarter-turn step",
         [](t_part& p)
         {
             // allow_rotation must be 1 here to survive the trip: the reader turns a grain element
             // with a step of 90 into 1, so a source holding -1 would come back different.
             p.grain = 5;
             p.allow_rotation = 1;
             p.rotation_step = 90.0;
         }},
        {"a bar item with end angles, bands and grinding",
         [](t_part& p)
         {
             p.length = 2400.0;
             p.width = 0.0;
             p.angle_1 = 30.25;
             p.angle_2 = 135.0;
             p.edge_band = t_part_edge_bands("a", "b", "c", "d");
             p.edge_band.right_thick = 2.0;
             p.grinding.left = t_measure(3, 4, 0.0);
             p.allow_rotation = 0;
         }},
        {"a circle outline without holes and texts with markup characters",
         [](t_part& p)
         {
             // No sizes are set in this case; the loop below takes them from the box of the
             // circle.
             p.shape.shape = new_shape_with_holes(new_circle_outline(10, 10, 10));
             p.label = "<a&b>";
             p.customer = "\"quoted\"";
             p.allow_rotation = 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_part source;
        c.make(source);
        if (source.shape.shape != nullptr)
        {
            // On reading, the box of the shape replaces the stored length and width, so the source
            // gets those sizes before it is written. For filled_part() 1200 3/16 becomes 1200 and
            // 600.5 becomes 600; without this step the comparison would fail on both. main_shape
            // is followed unchecked, which holds as each shape in the table has a main outline.
            source.length = source.shape.shape->main_shape->box.L;
            source.width = source.shape.shape->main_shape->box.W;
        }
        pugi::xml_document doc;
        source.write_xml(doc.append_child("row"));
        // A fresh part, so a field the writer left out shows up as a default that differs from the
        // source.
        t_part back;
        back.read_xml(doc.child("row"));
        expect_same_stored_fields(source, back);
    }
}

TEST(PartRow, SaveAndReloadKeepEveryField)
{
    check_round_trip();
}

// Under a comma locale the C library's printf and strtod families use a comma as decimal sign.
// Rows have to keep the point both when written and when read, or a file would depend on the
// machine that saved it.
TEST(PartRow, SaveAndReloadUnderACommaLocale)
{
    // Copied into a string because a later setlocale() call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the name in different ways, so two are tried. A failed setlocale() changes
    // nothing, so the skip has no locale to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    check_round_trip();
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    // Written while the comma locale is still active; the checks come after the restore and only
    // look at text that already exists.
    filled_part().write_xml(row);
    // The locale belongs to the whole process, so it is restored before the last checks. A fatal
    // check inside check_round_trip() leaves only the comparing helper, so this line is still
    // reached.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_STREQ(row.child_value("width"), "600.5") << "a decimal point, whatever the user's locale";
    EXPECT_STREQ(row.child_value("angle_2"), "67.500000");
    EXPECT_STREQ(row.child("edge_band").child_value("bottom_thick"), "0.4");
}

// Spells out what makes two parts the same item apart from their number. A field listed here as
// not compared can be lost when parts are merged, because only one of the two records stays.
TEST(PartCompare, SameExceptQuantity)
{
    struct Case
    {
        const char* why;
        std::function<void(t_part&)> change;
        bool same;
    };
    // Each entry changes a copy of filled_part(). Lengths are compared by value: 1200.1875 + 5e-7
    // is a plain decimal and no longer 1200 3/16, yet it counts as the same, while adding 1e-3
    // goes past the tolerance of 1e-6.
    const std::vector<Case> cases = {
        {"quantity, id, row_index, kind and use count are not compared",
         [](t_part& p)
         {
             p.quantity = 1;
             p.id = 2;
             p.row_index = 9;
             p.kind = k_item_sheet;
             p.utilized_in_optimization = 0;
         },
         true},
        {"texts compare without case",
         [](t_part& p)
         {
             p.material = "mdf 19";
             p.label = "DOOR";
             p.customer = "WORKSHOP & SONS";
             p.edge_band.top_name = "abs";
         },
         true},
        {"band thicknesses are not compared", [](t_part& p) { p.edge_band.top_thick = 5.0; }, true},
        {"the shape's file name is not compared", [](t_part& p) { p.shape.filename = "other.dxf"; }, true},
        {"a length within 1e-6", [](t_part& p) { p.length = p.length.to_double() + 5e-7; }, true},
        {"a longer piece", [](t_part& p) { p.length = p.length.to_double() + 1e-3; }, false},
        {"another width", [](t_part& p) { p.width = 600.0; }, false},
        {"another grain", [](t_part& p) { p.grain = 1; }, false},
        {"another rotation rule", [](t_part& p) { p.allow_rotation = 1; }, false},
        {"left out of optimisation", [](t_part& p) { p.use_it = 1; }, false},
        {"another material", [](t_part& p) { p.material = "MDF 18"; }, false},
        {"another band", [](t_part& p) { p.edge_band.left_name = "ABS"; }, false},
        {"another grinding", [](t_part& p) { p.grinding.bottom = 0.1; }, false},
        {"mirroring", [](t_part& p) { p.allow_mirror = 0; }, false},
        {"a format byte", [](t_part& p) { p.width_format = 2; }, false},
        {"another step", [](t_part& p) { p.rotation_step = 45.0; }, false},
        {"another end angle", [](t_part& p) { p.angle_2 = 67.6; }, false},
        {"another colour", [](t_part& p) { p.color = 0; }, false},
        {"no shape", [](t_part& p) { p.shape.release_shape(); }, false},
        {"a rotation table value", [](t_part& p) { p.rotation_table[3] = 271.0; }, false},
        {"a shorter rotation table", [](t_part& p) { p.set_rotation_table(p.rotation_table, 3); }, false},
    };
    const t_part base = filled_part();
    for (const Case& c : cases)
    {
        // The copy has to be deep: one case writes 271 straight into rotation_table[3]. With a
        // table shared with base, both sides would change and still compare equal.
        t_part other = base;
        c.change(other);
        EXPECT_EQ(base.same_except_quantity(other), c.same) << c.why;
        // Asked both ways, because a missing shape or a table of 3 values against 4 puts the
        // shorter side first in one direction and second in the other.
        EXPECT_EQ(other.same_except_quantity(base), c.same) << c.why << " (reversed)";
    }
}

TEST(PartCompare, CopiesAreDeep)
{
    const t_part source = filled_part();
    t_part copy(source);
    t_part assigned;
    assigned = source;
    // Self-assignment must leave the part as it was. An operator that freed its own texts, table
    // or shape before copying would lose them here, and the comparison in the loop would show it.
    assigned = assigned;
    for (const t_part* p : {&copy, &assigned})
    {
        expect_same_stored_fields(source, *p);
        // These four are not covered by expect_same_stored_fields(), which looks only at what a
        // row stores.
        EXPECT_EQ(p->kind, source.kind);
        EXPECT_EQ(p->row_index, source.row_index);
        EXPECT_EQ(p->length_format, source.length_format);
        EXPECT_EQ(p->width_format, source.width_format);
        // Equal contents behind different pointers. With shared storage, a change to one part
        // would show in the other.
        EXPECT_NE(p->rotation_table, source.rotation_table);
        EXPECT_NE(p->shape.shape, source.shape.shape);
        EXPECT_NE(p->label.text, source.label.text);
        EXPECT_NE(p->edge_band.top_name.text, source.edge_band.top_name.text);
    }
}

// One bit for each query, since several can be true for one part: a 1200 x 600 part without shape
// at step 90 expects 2 + 4 + 16 = 22. The fixed unsigned type lets the combined value go straight
// into Case::kinds.
enum Kinds : unsigned
{
    linear = 1,
    rectangular = 2,
    outline = 4, // is_rectangular_outline
    true_shape = 8,
    two_dimensional = 16
};

// In this table each part is exactly one of linear, rectangular and true shape, and whatever is
// not linear is two-dimensional. A change to one query that breaks this split would send a part to
// two engines or to none.
TEST(PartClassification, EngineChoice)
{
    auto sized = [](double length, double width, double step)
    {
        // Captures by value, because the returned function runs long after the parameters of the
        // outer one are gone.
        return [=](t_part& p)
        {
            p.length = length;
            p.width = width;
            p.rotation_step = step;
        };
    };
    auto outlined = [](t_shape* main, std::vector<t_shape*> holes, double step)
    {
        // Holds the raw outline pointers and builds the shape when it runs. It must run once per
        // case: a second run would put the same outlines into two shapes.
        return [=](t_part& p)
        {
            p.shape.shape = new_shape_with_holes(main, holes);
            p.rotation_step = step;
        };
    };
    auto arc_square = []()
    {
        t_shape* s = new_rectangle_outline(0, 0, 10, 10);
        // The corners stay those of a 10 x 10 square; only the mark on one edge changes. The
        // corner positions alone therefore do not make a rectangle.
        s->polygon->arcs[1].is_arc = 1;
        return s;
    };
    auto vertical_first = []()
    {
        // An 8 x 5 rectangle whose first edge goes up from (0, 0) to (0, 5), so the check cannot
        // rely on the first edge being horizontal.
        return new t_shape(
            new t_polygon(t_vertex(0, 0, 0), t_vertex(0, 5, 0), t_vertex(8, 5, 0), t_vertex(8, 0, 0)));
    };
    auto skewed = []()
    {
        // The edge from (10, 0) to (11, 5) leans by 1, while the other three are parallel to the
        // axes.
        return new t_shape(
            new t_polygon(t_vertex(0, 0, 0), t_vertex(10, 0, 0), t_vertex(11, 5, 0), t_vertex(0, 5, 0)));
    };
    struct Case
    {
        const char* why;
        std::function<void(t_part&)> make;
        unsigned kinds;
    };
    // Steps count as quarter turns within a small tolerance: 359.9999995 passes for 360. A step of
    // 45 rules out is_rectangular() with and without a shape, but is_rectangular_outline() stays
    // true only for the part without one.
    const std::vector<Case> cases = {
        {"no shape, both sizes, step 90", sized(1200, 600, 90), rectangular | outline | two_dimensional},
        {"no shape, step 359.9999995", sized(1200, 600, 359.9999995),
         rectangular | outline | two_dimensional},
        {"no shape, step 45 goes to nesting", sized(1200, 600, 45), outline | true_shape | two_dimensional},
        {"width 0 is a bar item", sized(2400, 0, 0), linear},
        {"a size just above 0 is no bar but no rectangle either", sized(2400, 1e-9, 0),
         true_shape | two_dimensional},
        {"kind 1 is a bar item whatever its sizes",
         [sized](t_part& p)
         {
             // Sizes that would make a rectangle are set first, so only the kind can be what turns
             // this part into a bar item.
             sized(1200, 600, 0)(p);
             p.kind = k_item_bar;
         },
         linear},
        {"a shaped rectangle, step 180", outlined(new_rectangle_outline(5, 5, 30, 20), {}, 180),
         rectangular | outline | two_dimensional},
        {"a shaped rectangle starting with a vertical edge", outlined(vertical_first(), {}, 0),
         rectangular | outline | two_dimensional},
        {"a shaped rectangle with step 45 is a true shape",
         outlined(new_rectangle_outline(0, 0, 30, 20), {}, 45), true_shape | two_dimensional},
        {"four vertices with one arc edge", outlined(arc_square(), {}, 0), true_shape | two_dimensional},
        {"four straight edges, not axis-parallel", outlined(skewed(), {}, 0), true_shape | two_dimensional},
        {"a square with a hole",
         outlined(new_rectangle_outline(0, 0, 10, 10), {new_rectangle_outline(2, 2, 1, 1)}, 0),
         true_shape | two_dimensional},
        {"a circle", outlined(new_circle_outline(0, 0, 5), {}, 0), true_shape | two_dimensional},
        {"a shape without main outline neither crashes nor counts as a rectangle",
         [](t_part& p)
         {
             // Built by hand, since the reader drops a shape without main outline. The shape
             // pointer is set but leads to no outline, so each query has to test for one before
             // looking at it.
             p.shape.shape = new t_shape_with_holes();
             p.shape.shape->clear();
         },
         true_shape | two_dimensional},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_part p;
        c.make(p);
        const t_part copy(p);
        // The copy must classify like the original. The cast gives both pointers one type, which
        // the braced list needs to be deduced.
        for (const t_part* q : {static_cast<const t_part*>(&p), &copy})
        {
            EXPECT_EQ(q->is_linear(), (c.kinds & linear) != 0);
            EXPECT_EQ(q->is_rectangular(), (c.kinds & rectangular) != 0);
            EXPECT_EQ(q->is_rectangular_outline(), (c.kinds & outline) != 0);
            EXPECT_EQ(q->is_true_shape(), (c.kinds & true_shape) != 0);
            EXPECT_EQ(q->is_two_dimensional(), (c.kinds & two_dimensional) != 0);
        }
    }
}

// One call changes at most one measure and returns true, so rounding a whole part takes repeated
// calls until one returns false. The order seen here is length, width, then the grindings.
TEST(PartRounding, StopsAtTheFirstChange)
{
    struct Case
    {
        const char* why;
        std::function<void(t_part&)> make;
        bool changed;
        double length, width, grinding_top, grinding_right;
    };
    // With denominator 8, 1/3 is 2.67 eighths. Sizes go up to 3/8, so 10 1/3 becomes 10.375, and
    // grindings go down to 2/8 = 0.25. 10 1/8 is already on the grid and 10.3 has no fraction, so
    // neither counts as a change.
    const std::vector<Case> cases = {
        {"the length rounds up and nothing after it",
         [](t_part& p)
         {
             p.length = t_measure(1, 3, 10.0);
             p.width = t_measure(1, 3, 5.0);
         },
         true, 10.375, 5 + 1.0 / 3, 0, 0},
        {"a length on the grid passes on to the width",
         [](t_part& p)
         {
             p.length = t_measure(1, 8, 10.0);
             p.width = t_measure(1, 3, 5.0);
         },
         true, 10.125, 5.375, 0, 0},
        {"grindings round down",
         [](t_part& p)
         {
             p.length = 10.0;
             p.grinding.top = t_measure(1, 3, 0.0);
             p.grinding.right = t_measure(1, 3, 0.0);
         },
         true, 10, 0, 0.25, 1.0 / 3},
        {"decimal values stay", [](t_part& p) { p.length = 10.3; }, false, 10.3, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_part p;
        c.make(p);
        EXPECT_EQ(p.round_to_denominator(8), c.changed);
        EXPECT_DOUBLE_EQ(p.length.to_double(), c.length);
        EXPECT_DOUBLE_EQ(p.width.to_double(), c.width);
        EXPECT_DOUBLE_EQ(p.grinding.top.to_double(), c.grinding_top);
        EXPECT_DOUBLE_EQ(p.grinding.right.to_double(), c.grinding_right);
    }
}

} // namespace
