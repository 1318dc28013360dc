/*
 * Checks three records that hold one value per side of a part: edge bands, grindings and trims. A
 * quarter turn shifts the values around the sides, and the band and grinding records keep a
 * rotated flag beside them. The same call differs between the two: bands turn only when the flag
 * changes, whereas grindings turn whenever they are given 1. The remaining tests cover copying,
 * comparing, joining names, XML and the test for emptiness.
 */
#include "project/job/grinding.h"
#include "project/job/part_edge_bands.h"
#include "project/job/trim.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The order top, left, bottom, right matters, because expected values are given as plain braces:
// {4, 1, 2, 3} means 4 on top and 3 on the right.
struct t_sides
{
    double top, left, bottom, right;
};

// The sides are compared exactly, without the tolerance of the records' own equals, so a turn has
// to move values and not recompute them.
void expect_grinding(const t_grinding& g, const t_sides& s, uint8_t rotated)
{
    EXPECT_EQ(g.top.to_double(), s.top);
    EXPECT_EQ(g.left.to_double(), s.left);
    EXPECT_EQ(g.bottom.to_double(), s.bottom);
    EXPECT_EQ(g.right.to_double(), s.right);
    EXPECT_EQ(g.rotated, rotated);
}

t_grinding grinding_of(const t_sides& s)
{
    t_grinding g;
    g.top = s.top;
    g.left = s.left;
    g.bottom = s.bottom;
    g.right = s.right;
    return g;
}

// Names T, L, B, R with thicknesses 1, 2, 3, 4.
t_part_edge_bands sample_bands()
{
    t_part_edge_bands bands("T", "L", "B", "R");
    bands.top_thick = 1.0;
    bands.left_thick = 2.0;
    bands.bottom_thick = 3.0;
    bands.right_thick = 4.0;
    return bands;
}

// Names top to right, each followed by its thickness.
std::string sides_of(const t_part_edge_bands& b)
{
    // Thicknesses are cut to whole numbers to keep the text short: a 0.8 shows as 0. An empty name
    // leaves just its digit, so an unused record gives 0000.
    return std::string(b.top_name.text) + std::to_string(static_cast<int>(b.top_thick.to_double())) +
           b.left_name.text + std::to_string(static_cast<int>(b.left_thick.to_double())) +
           b.bottom_name.text + std::to_string(static_cast<int>(b.bottom_thick.to_double())) +
           b.right_name.text + std::to_string(static_cast<int>(b.right_thick.to_double()));
}

TEST(FourSideRecords, BandTurnsFollowTheFlag)
{
    struct Step
    {
        const char* why;
        // A pointer to member lets one table mix set_rotated and turn_back, which share a
        // signature.
        void (t_part_edge_bands::*call)(uint8_t);
        uint8_t flag;
        const char* sides;
        uint8_t rotated;
    };
    const std::vector<Step> steps = {
        {"the forward turn puts the old right on top", &t_part_edge_bands::set_rotated, 1, "R4T1L2B3", 1},
        {"the same flag again changes nothing", &t_part_edge_bands::set_rotated, 1, "R4T1L2B3", 1},
        {"clearing the flag turns back", &t_part_edge_bands::set_rotated, 0, "T1L2B3R4", 0},
        {"clear again changes nothing", &t_part_edge_bands::set_rotated, 0, "T1L2B3R4", 0},
        {"turn_back with 1 turns backward and marks rotated", &t_part_edge_bands::turn_back, 1, "L2B3R4T1",
         1},
        {"turn_back with 0 only clears the flag", &t_part_edge_bands::turn_back, 0, "L2B3R4T1", 0},
    };
    // One record goes through the whole table, so each expected state builds on the step before
    // and the order of the steps matters. A forward turn moves right to top, top to left, left to
    // bottom and bottom to right.
    t_part_edge_bands bands = sample_bands();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.why);
        (bands.*s.call)(s.flag);
        EXPECT_EQ(sides_of(bands), s.sides);
        EXPECT_EQ(bands.rotated, s.rotated);
    }
}

// Here the flag does not guard the turn. Two calls with 1 take {1, 2, 3, 4} to {4, 1, 2, 3} and
// then {3, 4, 1, 2}, and 0 does not bring the values back. A caller has to undo forward turns with
// as many calls of turn_back.
TEST(FourSideRecords, GrindingTurnsAtEveryCall)
{
    struct Step
    {
        const char* why;
        void (t_grinding::*call)(uint8_t);
        uint8_t flag;
        t_sides sides;
        uint8_t rotated;
    };
    const std::vector<Step> steps = {
        {"the forward turn puts the old right on top", &t_grinding::set_rotated, 1, {4, 1, 2, 3}, 1},
        {"a second call with 1 turns once more", &t_grinding::set_rotated, 1, {3, 4, 1, 2}, 1},
        {"0 only clears the flag", &t_grinding::set_rotated, 0, {3, 4, 1, 2}, 0},
        {"turn_back with 1 undoes one forward turn", &t_grinding::turn_back, 1, {4, 1, 2, 3}, 1},
        {"and again", &t_grinding::turn_back, 1, {1, 2, 3, 4}, 1},
        {"turn_back with 0 only clears the flag", &t_grinding::turn_back, 0, {1, 2, 3, 4}, 0},
    };
    t_grinding g = grinding_of({1, 2, 3, 4});
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.why);
        (g.*s.call)(s.flag);
        expect_grinding(g, s.sides, s.rotated);
    }
}

TEST(FourSideRecords, RotatedCopiesTurnForwardWhateverTheSourceFlag)
{
    t_part_edge_bands source = sample_bands();
    // The source is marked rotated to show that the copy ignores this. Asking for 1 turns the
    // sides from where they are, and asking for 0 copies them unturned and clears the flag instead
    // of turning back.
    source.rotated = 1;
    const t_part_edge_bands turned(source, 1);
    EXPECT_EQ(sides_of(turned), "R4T1L2B3");
    EXPECT_EQ(turned.rotated, 1);
    const t_part_edge_bands plain(source, 0);
    EXPECT_EQ(sides_of(plain), "T1L2B3R4");
    EXPECT_EQ(plain.rotated, 0);

    const t_grinding g = grinding_of({1, 2, 3, 4});
    expect_grinding(t_grinding(g, 1), {4, 1, 2, 3}, 1);
    expect_grinding(t_grinding(g, 0), {1, 2, 3, 4}, 0);
}

TEST(FourSideRecords, BandEqualityComparesNamesOnly)
{
    struct Case
    {
        const char* why;
        t_part_edge_bands other;
        bool equal;
    };
    const t_part_edge_bands mine("ABS", "PVC", "", "Oak");
    // This record differs from the first in letter case, in top thickness and in the rotated flag,
    // and it still counts as equal.
    t_part_edge_bands thicker("abs", "pvc", "", "OAK");
    thicker.top_thick = 2.0;
    thicker.rotated = 1;
    const std::vector<Case> cases = {
        {"the same names in other case, other thicknesses", thicker, true},
        {"a band on a side that has none", t_part_edge_bands("ABS", "PVC", "PVC", "Oak"), false},
        {"the same names on other sides", t_part_edge_bands("PVC", "ABS", "", "Oak"), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mine.equals(c.other), c.equal) << c.why;
        EXPECT_EQ(mine.differs(c.other), !c.equal) << c.why;
    }
}

TEST(FourSideRecords, MeasureSidesCompareWithinTheTolerance)
{
    t_trim a;
    a.set_all(t_measure(1, 2, 3.0));
    t_trim close = a;
    // The difference is 0.0000005, below the tolerance of 0.000001, while 3.51 is off by 0.01. The
    // stored forms differ too, a fraction against a decimal, so it is the values that are
    // compared.
    close.right = 3.5000005;
    t_trim far = a;
    far.bottom = 3.51;
    EXPECT_TRUE(a.equals(close)) << "3 1/2 and 3.5000005 are within 1e-6";
    EXPECT_TRUE(a.differs(far));

    t_grinding g = grinding_of({1, 2, 3, 4});
    t_grinding turned = g;
    turned.rotated = 1;
    EXPECT_TRUE(g.equals(turned)) << "the rotated flag is not compared";
    turned.left = 2.1;
    EXPECT_TRUE(g.differs(turned));
}

TEST(FourSideRecords, DescribeJoinsTheNames)
{
    EXPECT_STREQ(t_part_edge_bands("A", "B", "C", "D").describe(';').text, "A;B;C;D");
    // The separators are written even between empty names, so a reader can count on three of them
    // and tell the sides by position.
    EXPECT_STREQ(t_part_edge_bands().describe(';').text, ";;;");
}

TEST(FourSideRecords, XmlKeepsEverySideButNotTheFlags)
{
    t_part_edge_bands bands("ABS 2", "", "Oak", "PVC");
    // The values mix fractions, decimals and whole numbers, because each form has to survive as
    // text. A fraction below one is written with its zero whole part, as 0 3/16.
    bands.top_thick = t_measure(3, 16, 0.0);
    bands.bottom_thick = 0.8;
    bands.right_thick = 12.0;
    bands.rotated = 1;
    t_grinding g = grinding_of({0.5, 1, 1.25, 0});
    g.rotated = 1;
    t_trim trim(t_measure(1, 4, 10.0), t_measure(2), t_measure(0), t_measure(1, 2, 0.0));

    pugi::xml_document doc;
    bands.write_xml(doc.append_child("edge_band"));
    g.write_xml(doc.append_child("grinding"));
    trim.write_xml(doc.append_child("trim"));
    EXPECT_STREQ(doc.child("edge_band").first_child().name(), "top_name");
    EXPECT_STREQ(doc.child("edge_band").child_value("top_thick"), "0 3/16");
    EXPECT_STREQ(doc.child("trim").child_value("top_thick"), "10 1/4");

    // The targets are fresh records with a cleared flag, so a rotated value of 0 after reading
    // shows that the flag set before writing was not stored.
    t_part_edge_bands bands_back;
    t_grinding g_back;
    t_trim trim_back;
    bands_back.read_xml(doc.child("edge_band"));
    g_back.read_xml(doc.child("grinding"));
    trim_back.read_xml(doc.child("trim"));
    // The text reads as ABS 2 with 0, an empty name with 0, Oak with 0 and PVC with 12. The exact
    // thicknesses are checked separately below.
    EXPECT_EQ(sides_of(bands_back), "ABS 200Oak0PVC12") << "thicknesses shown cut to whole numbers";
    EXPECT_EQ(bands_back.top_thick.numerator, 3);
    EXPECT_EQ(bands_back.top_thick.denominator, 16);
    EXPECT_EQ(bands_back.bottom_thick.to_double(), 0.8);
    EXPECT_EQ(bands_back.rotated, 0);
    expect_grinding(g_back, {0.5, 1, 1.25, 0}, 0);
    EXPECT_TRUE(trim_back.equals(trim));
    EXPECT_EQ(trim_back.top.numerator, 1) << "a fraction reads back as a fraction";
}

TEST(FourSideRecords, MissingElements)
{
    pugi::xml_document doc;
    const pugi::xml_node trim_node =
        parse_element(doc, "<trim><top_thick>5</top_thick><left_thick>1 1/2</left_thick>"
                           "<right_thick>7</right_thick></trim>");
    t_trim trim;
    // The preset 9 shows that a side absent from the element is overwritten with 0 and not
    // skipped.
    trim.bottom = 9.0;
    trim.read_xml(trim_node);
    EXPECT_EQ(trim.top.to_double(), 5.0);
    EXPECT_EQ(trim.left.to_double(), 1.5);
    EXPECT_EQ(trim.bottom.to_double(), 0.0) << "a missing side reads 0";
    EXPECT_EQ(trim.right.to_double(), 7.0);

    // A second document is used because a node refers into the document it was parsed from, so
    // that document has to stay alive and unchanged while the node is read.
    pugi::xml_document band_doc;
    const pugi::xml_node band_node =
        parse_element(band_doc, "<edge_band><left_name></left_name><right_name>PVC</right_name></edge_band>");
    t_part_edge_bands bands = sample_bands();
    bands.read_xml(band_node);
    // An element that is present but empty counts as a name, so L is replaced by an empty text. T
    // and B have no element and stay, while the four thicknesses drop to 0 because none is given.
    EXPECT_EQ(sides_of(bands), "T00B0PVC0")
        << "names present replace, missing names stay, thicknesses go to 0";
    EXPECT_STREQ(bands.left_name.text, "");
    EXPECT_STREQ(bands.right_name.text, "PVC");
}

TEST(FourSideRecords, EmptinessIsExact)
{
    EXPECT_TRUE(t_trim().is_empty());
    t_trim tiny;
    // The value lies far below the 0.000001 that equals forgives. A trim can therefore compare
    // equal to an empty one and still not be empty.
    tiny.left = 1e-9;
    EXPECT_FALSE(tiny.is_empty()) << "no tolerance";
    EXPECT_TRUE(t_grinding().is_empty());
    EXPECT_FALSE(grinding_of({0, 0, 0, 0.001}).is_empty());
    EXPECT_TRUE(t_part_edge_bands().is_empty());
    EXPECT_FALSE(t_part_edge_bands("", "", "", "x").is_empty());
}

} // namespace
