#include "geometry/code_point.h"
#include "geometry/windows_1252.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

// The character the C library's converter gives for one Windows-1252 byte,
// or k_no_code_point when it takes the byte for no character.
uint32_t converted(iconv_t to_ucs4, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t in_left = 1;
    size_t out_left = sizeof out;
    iconv(to_ucs4, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to_ucs4, &from, &in_left, &to, &out_left) == static_cast<size_t>(-1))
        return k_no_code_point;
    return uint32_t(out[0]) << 24 | uint32_t(out[1]) << 16 | uint32_t(out[2]) << 8 | out[3];
}

} // namespace

// The code page's table against the C library's own: every byte the same
// character, the five undefined bytes no character.
TEST(Windows1252, EveryByteIsTheCharacterTheSystemConverterGives)
{
    const iconv_t to_ucs4 = iconv_open("UCS-4BE", "WINDOWS-1252");
    // glibc's converters come with the C library itself (libc6 on Debian).
    ASSERT_NE(to_ucs4, reinterpret_cast<iconv_t>(-1)) << "the C library has no Windows-1252 converter";
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(windows_1252_code_point(static_cast<unsigned char>(byte)),
                  converted(to_ucs4, static_cast<unsigned char>(byte)))
            << "byte " << byte;
    iconv_close(to_ucs4);
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(windows_1252_code_point(undefined), k_no_code_point);
}

namespace
{

struct t_file_text_case
{
    const char* why;
    std::string bytes;
    std::string utf8;
};

// The text iconv makes of bytes read as Windows-1252, or "" when it refuses them.
std::string converted_text(const std::string& bytes)
{
    const iconv_t to_utf8 = iconv_open("UTF-8", "WINDOWS-1252");
    if (to_utf8 == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in = bytes;
    std::string out(4 * bytes.size() + 4, '\0');
    char* from = &in[0];
    char* to = &out[0];
    size_t in_left = in.size();
    size_t out_left = out.size();
    const size_t done = iconv(to_utf8, &from, &in_left, &to, &out_left);
    iconv_close(to_utf8);
    if (done == static_cast<size_t>(-1))
        return std::string();
    out.resize(out.size() - out_left);
    return out;
}

} // namespace

// A text in UTF-8 is itself, byte for byte; any other text, whatever makes it
// malformed, is read whole as Windows-1252, so that no text comes back empty
// and the characters of a spreadsheet's or an older editor's file are the
// ones it meant.
TEST(Windows1252, FileTextsStayUtf8OrAreReadWholeAsWindows1252)
{
    const std::vector<t_file_text_case> cases = {
        {"plain text", "Door 2", "Door 2"},
        {"the empty text", "", ""},
        {"UTF-8 accents", "T\xC3\xBCr", "T\xC3\xBCr"},
        {"the last character there is, U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"U+FFFD and a C1 control written in UTF-8", "\xEF\xBF\xBD\xC2\x81", "\xEF\xBF\xBD\xC2\x81"},
        {"a Latin-1 umlaut", "T\xFCr", "T\xC3\xBCr"},
        {"a character of the code page's own range", "\x80 5", "\xE2\x82\xAC 5"},
        {"bytes past U+10FFFF", "\xF4\x90\x80\x81", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81"},
        {"a lead byte no character starts", "\xF5\x80", "\xC3\xB5\xE2\x82\xAC"},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"an overlong two-byte form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", "\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xC2\xAF"},
        {"a sequence cut short at the end", "ab\xE4\xB8", "ab\xC3\xA4\xC2\xB8"},
        {"a sequence cut short by a letter", "\xE4\xB8z", "\xC3\xA4\xC2\xB8z"},
        {"a stray continuation byte", "\xBF", "\xC2\xBF"},
        {"the five bytes the code page leaves undefined", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"a UTF-8 character beside a stray byte: the whole text is one encoding", "\xC3\xA9\xE9",
         "\xC3\x83\xC2\xA9\xC3\xA9"},
    };
    for (const t_file_text_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(file_text_as_utf8(c.bytes.c_str()), c.utf8);
        EXPECT_EQ(is_utf8_text(c.bytes.c_str()), c.bytes == c.utf8);
        EXPECT_TRUE(is_utf8_text(c.utf8.c_str()));
        EXPECT_EQ(file_text_as_utf8(c.utf8.c_str()), c.utf8) << "a text read once reads the same again";
    }
    EXPECT_TRUE(is_utf8_text(nullptr));
    EXPECT_EQ(file_text_as_utf8(nullptr), "");
}

// Every byte of a text that is not UTF-8 is the character the C library's
// converter gives it; the five it refuses keep a character of their own.
TEST(Windows1252, EveryByteOfAWholeTextIsTheCharacterTheSystemConverterGives)
{
    for (unsigned byte = 0x80; byte < 0x100; ++byte)
    {
        SCOPED_TRACE(byte);
        const std::string text = std::string("x") + static_cast<char>(byte) + "y";
        const std::string expected = converted_text(text);
        if (windows_1252_code_point(static_cast<unsigned char>(byte)) == k_no_code_point)
        {
            EXPECT_EQ(expected, "") << "the converter refuses an undefined byte";
            EXPECT_EQ(file_text_as_utf8(text.c_str()),
                      std::string("x") + static_cast<char>(0xC2) + static_cast<char>(byte) + "y");
        }
        else
        {
            ASSERT_NE(expected, "");
            EXPECT_EQ(file_text_as_utf8(text.c_str()), expected);
        }
    }
}

// U+FFFD for every byte that is not UTF-8 would read "Bl\xE4ch" and
// "Bl\xF6ch" as one text, and with it two materials as one. Texts that differ
// in their files read differently, and every reading is UTF-8.
TEST(Windows1252, TwoTextsThatDifferReadDifferently)
{
    EXPECT_NE(file_text_as_utf8("Bl\xE4"
                                "ch"),
              file_text_as_utf8("Bl\xF6"
                                "ch"));
    std::mt19937 random(131);
    std::uniform_int_distribution<int> length(1, 8);
    std::uniform_int_distribution<int> byte(1, 255);
    std::map<std::string, std::string> read_from;
    int not_utf8 = 0;
    for (int k = 0; k < 20000; ++k)
    {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += static_cast<char>(byte(random));
        if (is_utf8_text(text.c_str()))
            continue;
        ++not_utf8;
        const std::string utf8 = file_text_as_utf8(text.c_str());
        ASSERT_TRUE(is_utf8_text(utf8.c_str())) << text;
        const auto known = read_from.emplace(utf8, text);
        EXPECT_EQ(known.first->second, text) << "two texts read as one";
    }
    EXPECT_GT(not_utf8, 10000) << "the sample holds texts that are not UTF-8";
}
