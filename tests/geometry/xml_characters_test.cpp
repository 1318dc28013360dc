/*
 * Tests which characters XML 1.0 text may hold and how a text with others in it is repaired. One
 * table drives is_xml_clean_text and xml_clean_text over whole byte strings and feeds each cleaned
 * text back to the first function, so the two have to agree. A second table asks is_xml_character
 * about single code points at the edges of the allowed ranges.
 */
#include "geometry/xml_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct t_clean_case
{
    const char* why;
    std::string text;
    bool clean;
    std::string cleaned;
};

} // namespace

// A text a file may hold passes as it is, byte for byte; a forbidden
// character is left out, and a text that is not UTF-8 is read as the
// Windows-1252 text it was written as.
TEST(XmlCharacters, TextsAreKeptOrCleanedOfWhatXmlForbids)
{
    // In "ab\xE4\xB8" the byte E4 opens a three-byte sequence that ends after two, so the whole
    // text is read as Windows-1252: E4 becomes C3 A4 and B8 becomes C2 B8. Some literals are split
    // in two because a hex escape takes in every hex digit after it: "\xBEb" would be one escape.
    const std::vector<t_clean_case> cases = {
        {"plain text", "Side panel 2", true, "Side panel 2"},
        {"empty", "", true, ""},
        {"tab, line feed and carriage return are allowed", "a\tb\nc\rd", true, "a\tb\nc\rd"},
        {"accents, CJK and a character beyond the basic plane", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x94\xA7", true,
         "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x94\xA7"},
        {"the last characters before each forbidden range", "\xED\x9F\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF", true,
         "\xED\x9F\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
        {"a bell between letters", "X\aY", false, "XY"},
        {"every C0 control but the three allowed", std::string("\x01\x02\x08\x0B\x0C\x0E\x1F|", 8), false,
         "|"},
        {"DEL and the C1 controls are allowed", "\x7F\xC2\x85", true, "\x7F\xC2\x85"},
        {"the two non-characters U+FFFE and U+FFFF",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         false, "ab"},
        {"a stray continuation byte: the text is read as Windows-1252", "a\x80z", false, "a\xE2\x82\xACz"},
        {"a Latin-1 byte read as the code page's character",
         "Stra\xDF"
         "e",
         false,
         "Stra\xC3\x9F"
         "e"},
        {"a sequence cut short at the end", "ab\xE4\xB8", false, "ab\xC3\xA4\xC2\xB8"},
        {"an encoded surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"a control of a Windows-1252 text is left out too", "T\xFCr\x01", false, "T\xC3\xBCr"},
    };
    for (const t_clean_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(is_xml_clean_text(c.text.c_str()), c.clean);
        EXPECT_EQ(xml_clean_text(c.text.c_str()), c.cleaned);
        EXPECT_TRUE(is_xml_clean_text(xml_clean_text(c.text.c_str()).c_str())) << "cleaning is complete";
    }
    // A null text counts as clean, and cleaning it gives the empty text.
    EXPECT_TRUE(is_xml_clean_text(nullptr));
    EXPECT_EQ(xml_clean_text(nullptr), "");
}

TEST(XmlCharacters, RangeBoundariesFollowXmlOne)
{
    const struct
    {
        uint32_t code_point;
        bool allowed;
    } cases[] = {{0x00, false},    {0x08, false},    {0x09, true},    {0x0A, true},    {0x0D, true},
                 {0x1F, false},    {0x20, true},     {0xD7FF, true},  {0xD800, false}, {0xDFFF, false},
                 {0xE000, true},   {0xFFFD, true},   {0xFFFE, false}, {0xFFFF, false}, {0x10000, true},
                 {0x10FFFF, true}, {0x110000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(is_xml_character(c.code_point), c.allowed) << std::hex << c.code_point;
}
