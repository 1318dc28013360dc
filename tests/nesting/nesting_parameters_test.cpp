/*
 * Checks how nesting parameters are written to XML, read back and used to round the cutter
 * distance. Writing puts the stored fields in a fixed order with six decimals; reading treats a
 * missing child, an empty child and odd text each in its own way. The reader tests start from a
 * record full of values other than the defaults, so a field reset to its default can be told from
 * one left alone. One field, offset_parameter, takes no part in either direction.
 */
#include "nesting/nesting_parameters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{

// Names and texts of the children of element, in document order.
std::vector<std::pair<std::string, std::string>> Children(pugi::xml_node element)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        out.emplace_back(c.name(), c.text().get());
    return out;
}

TEST(NestingParameters, DefaultsAreWrittenInTableOrder)
{
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("true_shape");
    TNestingParameters p;
    EXPECT_TRUE(p.WriteXml(element));
    // Order counts here, because the vectors are compared element by element. A child added,
    // dropped or moved by the writer fails the test.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"optimization_level", "1"}, {"rotation_center", "1"},
        {"starting_corner", "0"},    {"starting_direction", "0"},
        {"cutter_type", "0"},        {"precision", "0.000001"},
        {"resolution", "1.000000"},  {"cutter_diameter", "0.000000"},
        {"random_seed", "0"},        {"allow_part_in_part", "1"},
        {"num_threads", "2"},
    };
    EXPECT_EQ(Children(element), expected) << "offset_parameter is never written";
}

TEST(NestingParameters, RoundTripKeepsEveryStoredField)
{
    // Every value differs from its default, so a field lost on the way would come back as the
    // default and be noticed. The decimals all fit into the six places that are written.
    TNestingParameters p;
    p.optimization_level = 7;
    p.precision = 0.0005;
    p.cutter_diameter = 2.5;
    p.rotation_center = 2;
    p.resolution = 0.25;
    p.starting_corner = 3;
    p.starting_direction = 1;
    p.cutter_type = 1;
    p.random_seed = -42;
    p.allow_part_in_part = 0;
    p.num_threads = 8;
    p.offset_parameter = 0.7;
    pugi::xml_document doc;
    p.WriteXml(doc.append_child("true_shape"));

    TNestingParameters q;
    q.ReadXml(doc.child("true_shape"));
    EXPECT_EQ(q.optimization_level, 7);
    EXPECT_DOUBLE_EQ(q.precision, 0.0005);
    EXPECT_DOUBLE_EQ(q.cutter_diameter, 2.5);
    EXPECT_EQ(q.rotation_center, 2);
    EXPECT_DOUBLE_EQ(q.resolution, 0.25);
    EXPECT_EQ(q.starting_corner, 3);
    EXPECT_EQ(q.starting_direction, 1);
    EXPECT_EQ(q.cutter_type, 1);
    EXPECT_EQ(q.random_seed, -42);
    EXPECT_EQ(q.allow_part_in_part, 0);
    EXPECT_EQ(q.num_threads, 8);
    EXPECT_DOUBLE_EQ(q.offset_parameter, 0.1) << "not stored, so the reader's default stays";
}

TEST(NestingParameters, TinyPrecisionIsWrittenAsZero)
{
    TNestingParameters p;
    // Six decimals round anything below half of 0.000001 down to zero, so the value cannot be
    // recovered on reading.
    p.precision = 4e-7;
    pugi::xml_document doc;
    p.WriteXml(doc.append_child("true_shape"));
    EXPECT_STREQ(doc.child("true_shape").child("precision").text().get(), "0.000000");
    TNestingParameters q;
    q.ReadXml(doc.child("true_shape"));
    EXPECT_EQ(q.precision, 0.0);
}

struct ReadCase
{
    const char* why;
    const char* xml;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*check)(const TNestingParameters&);
};

// A record holding a value other than the default in every stored field, as
// one read from an earlier file would.
TNestingParameters StaleRecord()
{
    TNestingParameters p;
    p.optimization_level = 9;
    p.resolution = 0.5;
    p.cutter_diameter = 3.0;
    p.precision = 0.01;
    p.starting_direction = 1;
    p.starting_corner = 2;
    p.rotation_center = 0;
    p.cutter_type = 1;
    p.random_seed = 77;
    p.allow_part_in_part = 0;
    p.num_threads = 6;
    p.offset_parameter = 0.3;
    return p;
}

TEST(NestingParameters, ReaderQuirks)
{
    // Three kinds of absence are told apart: a missing child gives the default, an empty
    // single-digit field keeps its old value, and an empty numeric field gives 0. Single-digit
    // fields take the first character's code less that of '0': "12" gives 1, and "-1" gives 45 -
    // 48 = -3.
    const std::vector<ReadCase> cases = {
        {"missing children give the defaults, not the values read before", "<true_shape/>",
         [](const TNestingParameters& p)
         {
             EXPECT_EQ(p.optimization_level, 1);
             EXPECT_DOUBLE_EQ(p.resolution, 1.0);
             EXPECT_DOUBLE_EQ(p.cutter_diameter, 0.0);
             EXPECT_DOUBLE_EQ(p.precision, 1e-6);
             EXPECT_EQ(p.starting_direction, 0);
             EXPECT_EQ(p.starting_corner, 0);
             EXPECT_EQ(p.rotation_center, 1);
             EXPECT_EQ(p.cutter_type, 0);
             EXPECT_EQ(p.random_seed, 0);
             EXPECT_EQ(p.allow_part_in_part, 1);
             EXPECT_EQ(p.num_threads, 2);
             // 0.3 comes from StaleRecord; the default would be 0.1.
             EXPECT_DOUBLE_EQ(p.offset_parameter, 0.3) << "not stored, so never read";
         }},
        {"single-digit fields read only their first character",
         "<true_shape><starting_corner>12</starting_corner></true_shape>",
         [](const TNestingParameters& p) { EXPECT_EQ(p.starting_corner, 1); }},
        {"a minus sign reads as its code distance to '0'",
         "<true_shape><starting_corner>-1</starting_corner></true_shape>",
         [](const TNestingParameters& p) { EXPECT_EQ(p.starting_corner, -3); }},
        {"allow_part_in_part is a positive test",
         "<true_shape><allow_part_in_part>5</allow_part_in_part></true_shape>",
         [](const TNestingParameters& p) { EXPECT_EQ(p.allow_part_in_part, 1); }},
        {"a negative allow_part_in_part reads as 0",
         "<true_shape><allow_part_in_part>-3</allow_part_in_part></true_shape>",
         [](const TNestingParameters& p) { EXPECT_EQ(p.allow_part_in_part, 0); }},
        {"empty single-digit fields keep the values they had",
         "<true_shape><cutter_type></cutter_type><starting_corner/><starting_direction/><rotation_center/>"
         "</true_shape>",
         [](const TNestingParameters& p)
         {
             // With no first character to convert, these fields stay as StaleRecord set them.
             EXPECT_EQ(p.cutter_type, 1);
             EXPECT_EQ(p.starting_corner, 2);
             EXPECT_EQ(p.starting_direction, 1);
             EXPECT_EQ(p.rotation_center, 0);
         }},
        {"empty numeric fields read as 0, the level as the lowest the settings offer",
         "<true_shape><optimization_level/><resolution/><precision/><random_seed/><allow_part_in_part/>"
         "<num_threads/></true_shape>",
         [](const TNestingParameters& p)
         {
             // The level is the exception among the empty numeric fields: it ends at 1, not 0.
             EXPECT_EQ(p.optimization_level, 1);
             EXPECT_EQ(p.resolution, 0.0);
             EXPECT_EQ(p.precision, 0.0);
             EXPECT_EQ(p.random_seed, 0);
             EXPECT_EQ(p.allow_part_in_part, 0);
             EXPECT_EQ(p.num_threads, 0);
         }},
        {"text that is no number reads as 0",
         "<true_shape><cutter_diameter>abc</cutter_diameter></true_shape>",
         [](const TNestingParameters& p) { EXPECT_EQ(p.cutter_diameter, 0.0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        // Stops the test on malformed XML, which would otherwise look like a record with missing
        // children.
        ASSERT_TRUE(doc.load_string(c.xml));
        // A new stale record for each case, so no case sees what an earlier one read.
        TNestingParameters p = StaleRecord();
        // Reading reports success in every case, also for text that is no number; the caller
        // learns nothing about replaced values.
        EXPECT_TRUE(p.ReadXml(doc.child("true_shape")));
        c.check(p);
    }
}

TEST(NestingParameters, NegativeCornerIsWrittenBack)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<true_shape><starting_corner>-1</starting_corner></true_shape>"));
    TNestingParameters p;
    p.ReadXml(doc.child("true_shape"));
    pugi::xml_document out;
    p.WriteXml(out.append_child("true_shape"));
    // The corner is written as a whole number, not as one digit. Reading "-3" again sees only the
    // minus sign and gives -3 once more, so the value is stable from then on.
    EXPECT_STREQ(out.child("true_shape").child("starting_corner").text().get(), "-3");
}

TEST(NestingParameters, DecimalPointUnderAnyLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string saved = old ? old : "C";
    // A failed setlocale returns null and changes nothing, so the skip has no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    TNestingParameters p;
    p.resolution = 1.5;
    pugi::xml_document doc;
    p.WriteXml(doc.append_child("true_shape"));
    TNestingParameters q;
    q.ReadXml(doc.child("true_shape"));
    // The old locale is put back before the checks, so tests that run later are not affected. The
    // text is checked as well as the value, because a writer and a reader that both used a comma
    // would still agree with each other.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(doc.child("true_shape").child("resolution").text().get(), "1.500000");
    EXPECT_DOUBLE_EQ(q.resolution, 1.5);
}

// One row of the table below; expected is the distance for the given type, diameter and
// resolution.
struct CutterCase
{
    const char* why;
    int8_t cutter_type;
    double cutter, resolution;
    double expected;
};

TEST(NestingParameters, RoundedCutterDistance)
{
    // For type 1 the diameter is divided by the resolution and rounded up to whole rows: 0.1 /
    // 0.25 is 0.4, so one row of 0.25. With 2.0000000001 / 0.5 the quotient is just above 4, and
    // plain rounding up would give 5 rows or 2.5; the precision keeps it at 4.
    const std::vector<CutterCase> cases = {
        {"type 0 keeps the diameter", 0, 2.3, 1.0, 2.3},
        {"type 1 rounds up to whole rows", 1, 2.3, 1.0, 3.0},
        {"an exact multiple stays", 1, 2.0, 0.5, 2.0},
        {"a multiple within precision stays", 1, 2.0000000001, 0.5, 2.0},
        {"below one row gives one row", 1, 0.1, 0.25, 0.25},
        {"zero cutter stays zero", 1, 0.0, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        TNestingParameters p;
        p.cutter_type = c.cutter_type;
        p.cutter_diameter = c.cutter;
        p.resolution = c.resolution;
        // The tolerance is finer than the 1e-10 excess in the fourth case, so the result there has
        // to be the whole multiple 2.0 and not the diameter passed through.
        EXPECT_NEAR(p.RoundedCutterDistance(), c.expected, 1e-12) << c.why;
    }
}

} // namespace
