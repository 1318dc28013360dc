/*
 * Checks how UTF-8 text becomes a DXF value: one line of code page 1250 bytes, with \U+XXXX
 * escapes for what the page lacks. A table compares exact bytes, and further tests cover the
 * length limit and layer names, which go through the same cleaning but are never empty.
 */
#include "dxf/dxf_text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(DxfTextEncoding, ValuesAreOneLineOfCodePage1250)
{
    struct EncodingCase
    {
        const char* why;
        const char* utf8;
        std::string value;
    };
    // Some literals are split before a letter such as d or b, since it is a hex digit and would be
    // read as part of the \x escape. Of the malformed input, each stray byte gives its own
    // \U+FFFD: two for C0 8A, three for ED A0 80.
    const std::vector<EncodingCase> cases = {
        {"plain text stays", "Sheet A1", "Sheet A1"},
        {"Polish letters are bytes of the code page", "Łódź",
         "\xA3\xF3"
         "d\x9F"},
        {"the euro sign is byte 0x80", "€", "\x80"},
        {"a letter the code page lacks is escaped", "ñ", "\\U+00F1"},
        {"so is one of another script", "ж", "\\U+0436"},
        {"line feeds, carriage returns and tabs become blanks", "a\nb\rc\td", "a b c d"},
        {"every control character below 0x20 does", "\x01\x1F", "  "},
        {"a character beyond U+FFFF has no four digits", "x\xF0\x9F\x98\x80y", "x\\U+FFFDy"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a\\U+FFFDb"},
        {"a sequence cut by the end", "a\xC3", "a\\U+FFFD"},
        {"an overlong form of a line feed stays no line feed",
         "a\xC0\x8A"
         "b",
         "a\\U+FFFD\\U+FFFDb"},
        {"a surrogate", "\xED\xA0\x80", "\\U+FFFD\\U+FFFD\\U+FFFD"},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(dxf_text_value(c.utf8), c.value) << c.why;
    EXPECT_EQ(dxf_text_value(nullptr), "");
}

TEST(DxfTextEncoding, LongValuesAreCutAtAWholeCharacter)
{
    EXPECT_EQ(dxf_text_value(std::string(300, 'a').c_str()), std::string(k_dxf_value_size, 'a'));
    // 253 letters leave no room for a seven-byte escape.
    const std::string tail = std::string(253, 'a') + "ñ";
    // The escape would take bytes 254 to 260. Half of it would read as plain text, so it is
    // dropped whole.
    EXPECT_EQ(dxf_text_value(tail.c_str()), std::string(253, 'a'));
}

TEST(DxfTextEncoding, AnEmptyLayerNameIsLayerZero)
{
    EXPECT_EQ(dxf_layer_name(nullptr), "0");
    EXPECT_EQ(dxf_layer_name(""), "0");
    EXPECT_EQ(dxf_layer_name("Parts\n"), "Parts ");
    EXPECT_EQ(dxf_layer_name("Łódź"), "\xA3\xF3"
                                      "d\x9F");
}

} // namespace
