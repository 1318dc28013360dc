/*
 * Checks the sorting of code points into letter, number and other, and the UTF-8 decoder that
 * supplies them. The kinds are held twice, as sorted runs over the whole range and as blocks for
 * the basic plane, so the tests first prove the runs well formed, then use them as the reference
 * for the blocks. Tables of single cases then fix the choices that neither check can show, and the
 * decoder's answer to malformed bytes.
 */
#include "geometry/code_point.h"
#include "geometry/code_point_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The lookup is a binary search: it is right only on sorted runs that start
// at 0 and differ from their neighbours. The number readers take ASCII
// without the table, so the table must sort ASCII as they do.
TEST(CodePoint, TableRunsAreSortedAndAgreeWithTheAsciiRule)
{
    // This must stop the test on failure: the next line reads entry 0, and with an unsigned count
    // of 0 the later comparisons would have nothing to check.
    ASSERT_GT(k_code_point_run_count, 1u);
    EXPECT_EQ(k_code_point_runs[0].first, 0u);
    for (size_t i = 1; i < k_code_point_run_count; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LT(k_code_point_runs[i - 1].first, k_code_point_runs[i].first);
        EXPECT_NE(k_code_point_runs[i - 1].kind, k_code_point_runs[i].kind);
        EXPECT_LE(k_code_point_runs[i].first, 0x10FFFFu);
        // The runs store the kind as a plain integer, so the bound relies on number being the
        // greatest enumerator. A kind added after it needs a new bound here.
        EXPECT_LE(k_code_point_runs[i].kind, uint32_t(t_code_point_kind::number));
    }
    for (uint32_t c = 1; c < 0x80; ++c)
    {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const t_code_point_kind expected = digit    ? t_code_point_kind::number
                                           : letter ? t_code_point_kind::letter
                                                    : t_code_point_kind::other;
        EXPECT_EQ(code_point_kind(c), expected) << c;
    }
}

// The basic plane is looked up in its own blocks; they must say what the
// runs say for every code point.
TEST(CodePoint, BasicPlaneBlocksAgreeWithTheRuns)
{
    // 0x10000 code points over 256 entries makes 256 code points to a block. The check comes
    // before the lookups below, because a block number out of range would make them read past the
    // block table.
    for (uint32_t b = 0; b < 256; ++b)
        ASSERT_LT(k_bmp_block_of[b], k_bmp_block_count) << b;
    // The cursor finds the run without the binary search, so the reference does not depend on the
    // code under test. As c only rises, the cursor never has to go back.
    size_t run = 0;
    for (uint32_t c = 0; c < 0x10000; ++c)
    {
        // The bound is tested before the next run is read, so the last run stays in force to the
        // end. At c = 0x3A, just after the digits, the cursor steps from the number run to the one
        // that starts there.
        while (run + 1 < k_code_point_run_count && k_code_point_runs[run + 1].first <= c)
            ++run;
        ASSERT_EQ(uint32_t(code_point_kind(c)), k_code_point_runs[run].kind) << c;
    }
}

// The kinds are this code's own choice and not the Unicode categories: the ordinal indicators are
// letters in Unicode but other here, and the fraction slash counts as a number. Rows above 0xFFFF
// matter most, since the block comparison stops there. The last two rows are no code points at
// all, yet the lookup must still answer other for them, so a failed decode can be passed straight
// in.
TEST(CodePoint, KindTable)
{
    using k = t_code_point_kind;
    const struct
    {
        const char* why;
        uint32_t code_point;
        t_code_point_kind kind;
    } cases[] = {
        {"the first digit", 0x30, k::number},
        {"the last digit", 0x39, k::number},
        {"a blank", 0x20, k::other},
        {"a no-break space", 0xA0, k::other},
        {"a superscript two", 0xB2, k::number},
        {"a vulgar one half", 0xBD, k::number},
        {"the last of the Latin-1 vulgar fractions", 0xBE, k::number},
        {"a micro sign is a letter", 0xB5, k::letter},
        {"the feminine ordinal indicator stands as a mark", 0xAA, k::other},
        {"the masculine ordinal indicator stands as a mark", 0xBA, k::other},
        {"a middle dot", 0xB7, k::other},
        {"a modifier letter apostrophe is no letter of a word", 0x2BC, k::other},
        {"a modifier letter vertical line", 0x2C8, k::other},
        {"an Arabic-Indic digit", 0x660, k::number},
        {"the Arabic decimal mark", 0x66B, k::other},
        {"the Arabic thousands mark", 0x66C, k::other},
        {"a Devanagari digit", 0x967, k::number},
        {"an ogham space mark", 0x1680, k::other},
        {"a zero-width space", 0x200B, k::other},
        {"a prime", 0x2032, k::other},
        {"the fraction slash", 0x2044, k::number},
        {"a superscript zero", 0x2070, k::number},
        {"a subscript nine", 0x2089, k::number},
        {"the first vulgar fraction of the number forms", 0x2150, k::number},
        {"the fraction numerator one", 0x215F, k::number},
        {"a Roman numeral", 0x2160, k::number},
        {"an ideographic space", 0x3000, k::other},
        {"a Cyrillic letter", 0x43C, k::letter},
        {"a CJK ideograph", 0x4E00, k::letter},
        {"a zero-width no-break space", 0xFEFF, k::other},
        {"a fullwidth digit", 0xFF10, k::number},
        {"a fullwidth letter", 0xFF41, k::letter},
        {"a mathematical digit beyond the basic plane", 0x1D7CE, k::number},
        {"a Kawi digit, new in Unicode 15", 0x11F50, k::number},
        {"inside a CJK extension written as one range", 0x2A6DF, k::letter},
        {"an unassigned code point", 0x0378, k::other},
        {"the last code point", 0x10FFFF, k::other},
        {"beyond the last code point", 0x110000, k::other},
        {"a malformed sequence", k_no_code_point, k::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code_point_kind(c.code_point), c.kind) << c.why;
}

// The decoder returns the bytes used and writes the code point through its pointer. E2 80 AF gives
// (2 << 12) + (0 << 6) + 0x2F = 0x202F. A malformed sequence uses up one byte whatever its lead
// byte promised, so a caller can go on at the next byte and loses no good character: in E2 80
// followed by 5, the digit is still read.
TEST(CodePoint, DecodeUtf8Table)
{
    const struct
    {
        const char* why;
        // A digit after a hex escape needs a literal of its own, as in the row cut short by a
        // digit: "\x805" would be taken as one escape.
        std::string bytes; // a NUL ends each, as in a C text
        uint32_t code_point;
        size_t length;
    } cases[] = {
        {"ASCII", "A", 0x41, 1},
        {"two bytes", "\xC2\xA0", 0xA0, 2},
        {"three bytes", "\xE2\x80\xAF", 0x202F, 3},
        {"the last three-byte code point", "\xEF\xBF\xBF", 0xFFFF, 3},
        {"four bytes", "\xF0\x9D\x9F\x8E", 0x1D7CE, 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"a stray continuation byte", "\x80", k_no_code_point, 1},
        {"an overlong two-byte form", "\xC0\xAF", k_no_code_point, 1},
        {"an overlong three-byte form", "\xE0\x80\xAF", k_no_code_point, 1},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", k_no_code_point, 1},
        {"a surrogate", "\xED\xA0\x80", k_no_code_point, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", k_no_code_point, 1},
        {"a lead byte that starts no sequence", "\xF5\x80\x80\x80", k_no_code_point, 1},
        {"cut short by the text's end", "\xE2\x80", k_no_code_point, 1},
        {"cut short by a digit, which is read on its own",
         "\xE2\x80"
         "5",
         k_no_code_point, 1},
        {"a second byte out of range", "\xE2\x20", k_no_code_point, 1},
    };
    for (const auto& c : cases)
    {
        // No decoded row expects 7, so a decoder that left the output unwritten would show up.
        uint32_t code_point = 7;
        EXPECT_EQ(decode_utf8(c.bytes.c_str(), &code_point), c.length) << c.why;
        EXPECT_EQ(code_point, c.code_point) << c.why;
    }
}
