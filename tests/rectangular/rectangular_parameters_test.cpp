/*
 * Checks how TRectangularParameters writes itself to an XML element and reads itself back. The
 * tests work on pugixml documents in memory and use no files. Writing and reading are not exact
 * mirrors: the writer stores the raw field values, while the reader raises, cuts or clamps them
 * and has its own defaults for absent elements. The tests fix both sides, including the cases
 * where a value changes on the way.
 */
#include "rectangular/model/rectangular_parameters.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace
{

// For a missing child pugixml gives an empty string, so an absent field shows up as a failed
// comparison.
std::string ChildText(pugi::xml_node element, const char* name)
{
    return element.child(name).child_value();
}

TEST(RectangularParameters, WritesEveryFieldInOrder)
{
    TRectangularParameters p;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rectangular");
    EXPECT_TRUE(p.WriteXml(element));
    // The order of the elements is part of the format, so a new field needs its place in this list
    // as well.
    const char* expected[] = {"random_seed",
                              "cutter_thickness",
                              "minimal_break_width",
                              "minimal_break_length_2d",
                              "size_tolerance",
                              "maximal_cut_length",
                              "minimal_useful_size",
                              "optimization_level",
                              "cut_all_strips_first",
                              "first_direction_multi_stages",
                              "number_of_stages",
                              "only_pieces_of_the_same_size_in_a_strip",
                              "single_piece_strips",
                              "waste_type",
                              "which_optimization_engine"};
    pugi::xml_node child = element.first_child();
    for (const char* name : expected)
    {
        // Stops at the first missing element, as the following steps would only repeat the failure
        // on a null node.
        ASSERT_TRUE(child) << name;
        EXPECT_STREQ(child.name(), name);
        child = child.next_sibling();
    }
    // The list must be complete too: an element beyond the last name fails here.
    EXPECT_FALSE(child);
    EXPECT_EQ(ChildText(element, "optimization_level"), "100");
    EXPECT_EQ(ChildText(element, "maximal_cut_length"), "7000");
    EXPECT_EQ(ChildText(element, "number_of_stages"), "0");
}

TEST(RectangularParameters, OnlyTheLastThreeBytesAreSigned)
{
    TRectangularParameters p;
    p.cut_all_strips_first = 255;
    p.first_direction_multi_stages = 255;
    p.only_pieces_of_the_same_size_in_a_strip = 255;
    p.single_piece_strips = 255;
    p.waste_type = 255;
    // In a signed byte 200 becomes 200 - 256 = -56, and likewise 255 becomes -1. Changing the
    // signedness of a field would change the files it writes.
    p.which_optimization_engine = 200;
    p.minimal_break_width = -1;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rectangular");
    p.WriteXml(element);
    EXPECT_EQ(ChildText(element, "cut_all_strips_first"), "255");
    EXPECT_EQ(ChildText(element, "first_direction_multi_stages"), "255");
    EXPECT_EQ(ChildText(element, "only_pieces_of_the_same_size_in_a_strip"), "255");
    EXPECT_EQ(ChildText(element, "single_piece_strips"), "-1");
    EXPECT_EQ(ChildText(element, "waste_type"), "-1");
    EXPECT_EQ(ChildText(element, "which_optimization_engine"), "-56");
    EXPECT_EQ(ChildText(element, "minimal_break_width"), "-1");
}

TEST(RectangularParameters, DefaultRecordRoundTripRaisesStagesToOne)
{
    // A new record holds 0 stages and writes that 0 unchanged. The reader then raises it to 1, so
    // even an untouched record does not come back the same.
    TRectangularParameters written;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rectangular");
    written.WriteXml(element);
    TRectangularParameters read;
    // The 42 shows that ReadXml replaces the old value and does not merely leave it standing.
    read.number_of_stages = 42;
    EXPECT_TRUE(read.ReadXml(element));
    EXPECT_EQ(read.optimization_level, 100);
    EXPECT_EQ(read.maximal_cut_length, 7000);
    EXPECT_EQ(read.number_of_stages, 1);
}

TEST(RectangularParameters, RoundTripOfEveryField)
{
    TRectangularParameters p;
    // The values are ones the reader returns unchanged: flags of 0 or 1, single digits for the
    // type bytes and at least one stage. An engine of 12, for example, would come back as 1.
    p.cutter_thickness = 4;
    p.minimal_break_width = 30;
    p.minimal_break_length_2d = 50;
    p.optimization_level = 7;
    p.cut_all_strips_first = 1;
    p.first_direction_multi_stages = 2;
    p.size_tolerance = 3;
    p.maximal_cut_length = 2500;
    p.minimal_useful_size = 120;
    p.number_of_stages = 4;
    p.only_pieces_of_the_same_size_in_a_strip = 1;
    p.single_piece_strips = 1;
    p.waste_type = 1;
    p.which_optimization_engine = 2;
    p.random_seed = -17;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rectangular");
    p.WriteXml(element);
    TRectangularParameters r;
    r.ReadXml(element);
    EXPECT_EQ(r.cutter_thickness, 4);
    EXPECT_EQ(r.minimal_break_width, 30);
    EXPECT_EQ(r.minimal_break_length_2d, 50);
    EXPECT_EQ(r.optimization_level, 7);
    EXPECT_EQ(r.cut_all_strips_first, 1);
    EXPECT_EQ(r.first_direction_multi_stages, 2);
    EXPECT_EQ(r.size_tolerance, 3);
    EXPECT_EQ(r.maximal_cut_length, 2500);
    EXPECT_EQ(r.minimal_useful_size, 120);
    EXPECT_EQ(r.number_of_stages, 4);
    EXPECT_EQ(r.only_pieces_of_the_same_size_in_a_strip, 1);
    EXPECT_EQ(r.single_piece_strips, 1);
    EXPECT_EQ(r.waste_type, 1);
    EXPECT_EQ(r.which_optimization_engine, 2);
    EXPECT_EQ(r.random_seed, -17);
}

TEST(RectangularParameters, EmptyElementGivesReadingDefaults)
{
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rectangular");
    TRectangularParameters r;
    // These values must not survive: ReadXml sets fields whose element is absent, so a reused
    // record carries nothing over from before.
    r.cutter_thickness = 9;
    r.waste_type = 1;
    r.ReadXml(element);
    EXPECT_EQ(r.optimization_level, 1);
    EXPECT_EQ(r.maximal_cut_length, 7000);
    // The number of stages has three starting points: 0 in a new record, 3 when the element is
    // absent, and 1 when the element holds 0.
    EXPECT_EQ(r.number_of_stages, 3);
    EXPECT_EQ(r.cutter_thickness, 0);
    EXPECT_EQ(r.minimal_break_width, 0);
    EXPECT_EQ(r.waste_type, 0);
    EXPECT_EQ(r.random_seed, 0);
}

struct ReadCase
{
    const char* why;
    // Serves both as the element name to write and as the key with which FieldOf finds the result.
    const char* child;
    const char* text;
    int32_t expected;
};

// Widens byte and integer fields to one type, so a single table can hold the expected values. A
// field used in a new case has to be added here.
int32_t FieldOf(const TRectangularParameters& p, const std::string& name)
{
    if (name == "number_of_stages")
        return p.number_of_stages;
    if (name == "which_optimization_engine")
        return p.which_optimization_engine;
    if (name == "cut_all_strips_first")
        return p.cut_all_strips_first;
    if (name == "waste_type")
        return p.waste_type;
    if (name == "first_direction_multi_stages")
        return p.first_direction_multi_stages;
    if (name == "cutter_thickness")
        return p.cutter_thickness;
    // No case expects -999, so a name without a branch above makes its case fail.
    return -999;
}

TEST(RectangularParameters, ReadingQuirksTable)
{
    // For "-1" in a byte field, plain digit arithmetic would give '-' minus '0' = 45 - 48 = -3,
    // which wraps to 253, so the reader has to test for a digit first. The integer case
    // 99999999999 exceeds 2147483647 and stops at that limit.
    const ReadCase cases[] = {
        {"stages are raised to at least one", "number_of_stages", "-4", 1},
        {"type bytes take only the first digit", "which_optimization_engine", "12", 1},
        {"flags are 1 for any positive value", "cut_all_strips_first", "5", 1},
        {"flags are 0 for a negative value", "cut_all_strips_first", "-3", 0},
        {"an empty text gives digit 0", "waste_type", "", 0},
        {"a text not starting with a digit gives 0, not a wrapped byte", "first_direction_multi_stages", "-1",
         0},
        {"integers are read like atoi, stopping at garbage", "cutter_thickness", "12abc", 12},
        {"integers beyond the i32 range are clamped", "cutter_thickness", "99999999999", 2147483647},
        {"non-numeric integers read 0", "cutter_thickness", "abc", 0},
    };
    for (const ReadCase& c : cases)
    {
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("rectangular");
        // Only this one element is present, so the other fields take their reading defaults and
        // cannot affect the result.
        element.append_child(c.child).text().set(c.text);
        TRectangularParameters r;
        r.ReadXml(element);
        EXPECT_EQ(FieldOf(r, c.child), c.expected) << c.why;
    }
}

} // namespace
