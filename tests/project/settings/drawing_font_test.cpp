/*
 * Checks how t_drawing_font fills in defaults, owns its face text, and goes to and from XML. The
 * copy tests change one font and look at the others, so a shared face buffer would show. The
 * reader tests start from a font with unusual values, which separates what is kept from what is
 * replaced: a missing name keeps the old face, whereas a missing size or flag gets a fixed value.
 */
#include "project/settings/drawing_font.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(DrawingFont, DefaultsAndNullFaceGiveTimesNewRoman12)
{
    t_drawing_font font;
    EXPECT_STREQ(font.face, "Times New Roman");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.italic, 0);
    EXPECT_EQ(font.bold, 0);

    // The arguments are face, size, italic, bold.
    t_drawing_font unnamed(nullptr, 9, true, false);
    EXPECT_STREQ(unnamed.face, "Times New Roman") << "a null face takes the default face";
    EXPECT_EQ(unnamed.size, 9);
    EXPECT_EQ(unnamed.italic, 1);
    EXPECT_EQ(unnamed.bold, 0);
}

TEST(DrawingFont, CopiesOwnTheirFaceAndSelfAssignmentKeepsIt)
{
    t_drawing_font original("Arial", 8, false, true);
    t_drawing_font copy(original);
    t_drawing_font assigned;
    assigned = original;
    // Both copies exist by now, so a face they shared with the original would change to "Courier"
    // or dangle.
    original.set_face("Courier");
    EXPECT_STREQ(copy.face, "Arial") << "the copy constructor must not share the face";
    EXPECT_STREQ(assigned.face, "Arial") << "assignment must not share the face";
    EXPECT_EQ(assigned.size, 8);
    EXPECT_EQ(assigned.bold, 1);

    t_drawing_font& alias = assigned;
    assigned = alias;
    EXPECT_STREQ(assigned.face, "Arial") << "assignment to itself must not free the face first";

    assigned.reset();
    EXPECT_STREQ(assigned.face, "Times New Roman");
    EXPECT_EQ(assigned.size, 12);
    EXPECT_EQ(assigned.bold, 0);
}

TEST(DrawingFont, WritesNameSizeBoldItalic)
{
    t_drawing_font font("Arial", 11, true, false);
    pugi::xml_document doc;
    font.write_xml(doc.append_child("font"));
    // The vectors compare in order, so the sequence of the elements counts too: bold comes before
    // italic, the reverse of the constructor's arguments.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Arial"}, {"size", "11"}, {"bold", "0"}, {"italic", "1"}};
    EXPECT_EQ(child_texts(doc.child("font")), expected);
}

TEST(DrawingFont, ReaderKeepsTheFaceWithoutNameAndReadsSizeTenWithoutSize)
{
    struct Case
    {
        const char* why;
        const char* xml;
        const char* face;
        int32_t size;
        uint8_t italic;
        uint8_t bold;
    };
    const std::vector<Case> cases = {
        {"a size without a name keeps the previous face", "<font><size>9</size></font>", "Arial", 9, 0, 0},
        {"a font without size reads 10, not the default 12", "<font><name>Verdana</name></font>", "Verdana",
         10, 0, 0},
        {"an empty name empties the face; the shell replaces it later", "<font><name/><size>12</size></font>",
         "", 12, 0, 0},
        {"flags are set by a number above 0", "<font><italic>2</italic><bold>-1</bold></font>", "Arial", 10,
         1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Size 20 and both flags set match no expected result, so the 10 and the zeros below must
        // come from the reader. "Arial" is what a kept face looks like.
        t_drawing_font font("Arial", 20, true, true);
        pugi::xml_document doc;
        EXPECT_TRUE(font.read_xml(parse_element(doc, c.xml)));
        EXPECT_STREQ(font.face, c.face);
        EXPECT_EQ(font.size, c.size);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.bold, c.bold);
    }
}

} // namespace
