/*
 * Tests the conversions between numbers and the text of XML files, and the pugixml child readers
 * and writers built on them. The parameterised tests run the same tables under a decimal-point and
 * a decimal-comma locale, so a conversion that looks at the process locale fails in one of them. A
 * second fixture compares the formatters byte for byte with snprintf under the "C" locale. The
 * remaining tests write texts into documents, save and load these again, and cover buffers that
 * are too short. Both fixtures change the locale of the whole process and put it back after each
 * test.
 */
#include "geometry/xml_text.h"

#include "tests/support/xml/texts_for_xml.h"
#include "tests/support/xml/xml_file_checks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const double k_inf = std::numeric_limits<double>::infinity();

// "%lf" of the largest double: every file writer may produce it.
const char* const k_largest_fixed =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028"
    "538760589558632766878171540458953514382464234321326889464182768467546703537516"
    "986049910576551282076245490090389328944075868508455133942304583236903222948165"
    "808559332123348274797826204144723168738177180919299881250404026184124858368.000000";

// Every case runs once in the "C" locale and once in a decimal-comma locale
// (skipped when that locale is not installed): the module must not notice.
class XmlTextLocale : public ::testing::TestWithParam<const char*>
{
  protected:
    // A copy, because the string setlocale returns may be overwritten by the next call to it.
    std::string saved;
    void SetUp() override
    {
        saved = std::setlocale(LC_ALL, nullptr);
        // A failed setlocale returns null and leaves the locale as it was. The skip ends SetUp and
        // the test body does not run, but TearDown still does.
        if (std::setlocale(LC_ALL, GetParam()) == nullptr)
            GTEST_SKIP() << GetParam() << " is not installed";
        if (std::string(GetParam()) != "C")
        {
            // Without this check a locale that writes points would let the tests pass without
            // trying a comma at all.
            ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale must write decimal commas";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, saved.c_str()); }
};

struct RealCase
{
    const char* why;
    const char* text;
    double value;
    // Counts the leading blanks too: " \t\n1.5" gives 6. It stays above 0 for numbers out of
    // range, since their text is still a number.
    int consumed; // characters that make up the number; 0: no number
};

TEST_P(XmlTextLocale, TextToRealReadsWhatAtofReadsInTheCLocale)
{
    const std::vector<RealCase> cases = {
        {"plain decimal", "1.5", 1.5, 3},
        {"leading blanks are skipped", " \t\n1.5", 1.5, 6},
        {"an explicit plus sign", "+2", 2.0, 2},
        {"a negative value", "-2.25", -2.25, 5},
        {"an exponent", "1e3", 1000.0, 3},
        {"a negative exponent in capitals", "1E-2", 0.01, 4},
        {"an exponent without digits stops before the e", "1e", 1.0, 1},
        {"the number prefix of a longer text", "12abc", 12.0, 2},
        {"a comma ends the number, whatever the locale", "1,5", 1.0, 1},
        {"no point before the decimals", ".5", 0.5, 2},
        {"a trailing point", "5.", 5.0, 2},
        {"six decimals as the writers give them", "0.000001", 1e-6, 8},
        {"hexadecimal as atof reads it", "0x10", 16.0, 4},
        {"the empty text reads 0", "", 0.0, 0},
        {"a word reads 0", "abc", 0.0, 0},
        {"a lone sign reads 0", "-", 0.0, 0},
        {"infinity as the writers spell it", "inf", k_inf, 3},
        {"negative infinity in capitals", "-INF", -k_inf, 4},
        {"infinity spelt out", "infinity", k_inf, 8},
        {"the largest double in exponent form", "1.7976931348623157e308", DBL_MAX, 22},
        {"the largest double as the writers give it", k_largest_fixed, DBL_MAX, 316},
        {"beyond the largest double gives infinity", "1e400", k_inf, 5},
        {"below the smallest double gives 0", "1e-400", 0.0, 6},
        {"the smallest subnormal", "4.9406564584124654e-324", 4.9406564584124654e-324, 23},
    };
    for (const RealCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(text_to_real(c.text), c.value);
        // Starts at a value that is not in the table, so the comparison below also shows that the
        // function sets 0 where it finds no number.
        double value = -1.0;
        const char* end = nullptr;
        EXPECT_EQ(text_to_real_prefix(c.text, &value, &end), c.consumed > 0);
        EXPECT_EQ(value, c.value);
        // The end pointer stands just behind the number, or at the start of the text if there is
        // none: for "1e" it points at the e, because an exponent needs digits.
        EXPECT_EQ(end - c.text, c.consumed);
    }
}

TEST_P(XmlTextLocale, TextToRealOddForms)
{
    EXPECT_TRUE(std::isnan(text_to_real("nan"))) << "nan reads as a NaN";
    EXPECT_TRUE(std::signbit(text_to_real("-0"))) << "the sign of zero is kept";
    EXPECT_EQ(text_to_real(nullptr), 0.0) << "a null text reads 0";
    double value = -1.0;
    EXPECT_FALSE(text_to_real_prefix(nullptr, &value, nullptr)) << "a null text has no number";
    EXPECT_EQ(value, 0.0);
}

// Unlike text_to_real_prefix, which accepts "1e400" as infinity and "1e-400" as 0, this variant
// returns false for both. Text after the number, as in "0.5mm", is still accepted, and so is an
// infinity that is spelt out.
TEST_P(XmlTextLocale, TextToRealInRangeRefusesWhatOverflowsOrUnderflows)
{
    struct Case
    {
        const char* why;
        const char* text;
        bool in_range;
    };
    const std::vector<Case> cases = {
        {"a plain number", "0.5mm", true},
        {"the largest double", "1.7976931348623157e308", true},
        {"a spelt infinity is no range error", "inf", true},
        {"beyond the largest double", "1e400", false},
        {"below the smallest double", "1e-400", false},
        {"no number at all", "abc", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        double value = -1.0;
        EXPECT_EQ(text_to_real_prefix_in_range(c.text, &value, nullptr), c.in_range);
    }
}

struct IntCase
{
    const char* why;
    const char* text;
    int32_t value;
    // Differs from value only where the number leaves the int32 range: "99999999999" stops at
    // INT32_MAX in 32 bits but is kept whole in 64.
    int64_t value64;
};

// The integer readers stop at the first character that is no digit, so "3.9" gives 3 without
// rounding and "1e3" gives 1, where the real reader gives 1000. A number out of range becomes the
// nearest limit of the type.
TEST_P(XmlTextLocale, TextToIntReadsWhatAtoiReadsButClamps)
{
    const std::vector<IntCase> cases = {
        {"plain", "42", 42, 42},
        {"leading blanks and a plus sign", "  +7", 7, 7},
        {"negative", "-13", -13, -13},
        {"the digits before other text", "12abc", 12, 12},
        {"a decimal stops at the point", "3.9", 3, 3},
        {"an exponent is not read", "1e3", 1, 1},
        {"the empty text reads 0", "", 0, 0},
        {"a word reads 0", "abc", 0, 0},
        {"the int32 limits", "2147483647", INT32_MAX, INT32_MAX},
        {"above int32 clamps there", "99999999999", INT32_MAX, 99999999999LL},
        {"below int32 clamps there", "-99999999999", INT32_MIN, -99999999999LL},
        {"above int64 clamps at both widths", "99999999999999999999", INT32_MAX, INT64_MAX},
        {"below int64 clamps at both widths", "-99999999999999999999", INT32_MIN, INT64_MIN},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(text_to_int(c.text), c.value);
        EXPECT_EQ(text_to_int64(c.text), c.value64);
    }
    EXPECT_EQ(text_to_int(nullptr), 0) << "a null text reads 0";
}

struct FormatCase
{
    const char* why;
    double value;
    const char* fixed;
    // Six significant digits instead of six decimals, so 1e-7 keeps its value here while the fixed
    // form shows only zeros.
    const char* short_form;
};

TEST_P(XmlTextLocale, FormatsWithAPointWhateverTheLocale)
{
    const std::vector<FormatCase> cases = {
        {"six decimals", 12.5, "12.500000", "12.5"},
        {"below half a millionth is written as zero", 1e-7, "0.000000", "1e-07"},
        {"a small negative keeps its sign", -1e-7, "-0.000000", "-1e-07"},
        {"negative zero keeps its sign", -0.0, "-0.000000", "-0"},
        {"large values in full", 1e22, "10000000000000000000000.000000", "1e+22"},
        {"not-a-number as the files spell it", std::nan(""), "nan", "nan"},
        {"negative not-a-number spelled the same", -std::nan(""), "nan", "nan"},
        {"infinity", k_inf, "inf", "inf"},
        {"negative infinity", -k_inf, "-inf", "-inf"},
        {"the largest double", DBL_MAX, k_largest_fixed, "1.79769e+308"},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        char text[k_real_text_size];
        // The return value is the length without the terminator. The largest double takes 309
        // digits, a point and six decimals, 316 characters, so k_real_text_size must be at least
        // 317.
        EXPECT_EQ(format_real(text, sizeof text, c.value), static_cast<int>(std::string(c.fixed).size()));
        EXPECT_STREQ(text, c.fixed);
        format_real_short(text, sizeof text, c.value);
        EXPECT_STREQ(text, c.short_form);
    }
    char text[k_int_text_size];
    // The lowest int64 is the hard case: its magnitude has no positive int64, so negating it first
    // would overflow. With its sign it takes 20 characters, and the buffer needs one more for the
    // terminator.
    format_int(text, sizeof text, INT64_MIN);
    EXPECT_STREQ(text, "-9223372036854775808");
}

// Compares texts and not doubles, because six decimals may lose digits: 2.0 / 3.0 is written as
// 0.666667, which reads back as a slightly different double but is written as 0.666667 again.
// Saving a loaded value therefore does not change the file.
TEST_P(XmlTextLocale, WrittenRealsReadBackExactlyToSixDecimals)
{
    const double values[] = {0.1, 2.0 / 3.0, -1234.5678905, 1e15 + 0.25, 3.0000005};
    for (double v : values)
    {
        char text[k_real_text_size];
        format_real(text, sizeof text, v);
        char expected[k_real_text_size];
        format_real(expected, sizeof expected, text_to_real(text));
        EXPECT_STREQ(expected, text) << "a written value reads back to the same text";
    }
}

// One child in the forms the files hold; each reader keeps its own quirk for
// a missing or empty child and for text that is not a plain number.
struct ChildCase
{
    const char* why;
    const char* text; // null: the child is missing
    double real_or;   // read_real_or(.., 7.5)
    int32_t int_or;   // read_int_or(.., 7)
    // The number is reduced to 0 or 1: 12 gives 1, while -1 and a word give 0. The fallback is
    // used only for a missing child.
    uint8_t flag_or;  // read_flag_or(.., 1)
    uint8_t digit_or_zero;
    uint8_t digit_keep;     // starting from 9
    // The code of the first character less that of '0', whether or not it is a digit: '-' is 45
    // and '0' is 48, which gives -3.
    int8_t char_minus_zero; // read_char_minus_zero_keep starting from 9
};

// Runs every child reader on the same child. The "_or" readers return a fallback for a missing
// child, while the "_keep" readers leave the variable alone and return false. An empty child
// separates them further: the real and integer readers take it as 0, the digit and character
// keepers as nothing to read.
TEST_P(XmlTextLocale, ChildReadersKeepTheirQuirks)
{
    const std::vector<ChildCase> cases = {
        {"a missing child gives the fallback or keeps", nullptr, 7.5, 7, 1, 0, 9, 9},
        {"an empty child reads 0 or keeps", "", 0.0, 0, 0, 0, 9, 9},
        {"a single digit", "5", 5.0, 5, 1, 5, 5, 5},
        {"the digit readers take the first character only", "12", 12.0, 12, 1, 1, 1, 1},
        {"a minus sign is no digit, but its code is taken", "-1", -1.0, -1, 0, 0, 9, -3},
        {"a leading blank is no digit", " 3", 3.0, 3, 1, 0, 9, ' ' - '0'},
        {"a word", "x", 0.0, 0, 0, 0, 9, 'x' - '0'},
        {"a decimal", "2.7", 2.7, 2, 1, 2, 2, 2},
    };
    for (const ChildCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("row");
        // Only a null text leaves the child out. The empty text still makes a child, and several
        // readers treat the two differently.
        if (c.text)
            node.append_child("v").text().set(c.text);
        EXPECT_EQ(read_real_or(node, "v", 7.5), c.real_or);
        EXPECT_EQ(read_int_or(node, "v", 7), c.int_or);
        EXPECT_EQ(read_int64_or(node, "v", 7), c.int_or);
        EXPECT_EQ(read_flag_or(node, "v", 1), c.flag_or);
        EXPECT_EQ(read_digit_or_zero(node, "v"), c.digit_or_zero);
        uint8_t digit = 9;
        // The first character alone decides, so " 3" does not count although the number readers
        // skip the blank.
        const bool starts_with_digit = c.text && c.text[0] >= '0' && c.text[0] <= '9';
        EXPECT_EQ(read_digit_keep(node, "v", digit), starts_with_digit);
        EXPECT_EQ(digit, c.digit_keep);
        int8_t code = 9;
        EXPECT_EQ(read_char_minus_zero_keep(node, "v", code), c.text != nullptr && c.text[0] != '\0');
        EXPECT_EQ(code, c.char_minus_zero);
        // Both variables start at the fallbacks used above, so the same table columns hold the
        // expected results of the keeping readers.
        double real = 7.5;
        int32_t integer = 7;
        // True for each child that exists, even an empty one or a word; both of these then
        // overwrite the variable with 0.
        EXPECT_EQ(read_real_keep(node, "v", real), c.text != nullptr);
        EXPECT_EQ(read_int_keep(node, "v", integer), c.text != nullptr);
        EXPECT_EQ(real, c.real_or);
        EXPECT_EQ(integer, c.int_or);
        EXPECT_STREQ(read_text_or_empty(node, "v"), c.text ? c.text : "");
    }
}

// text_to_real passes an infinity or a NaN on, but the child readers do not let one into the data:
// the fallback or the old value stands, as if the child were missing. This covers numbers that
// overflow, such as "1e999", as well as the spelt forms. A word is different and reads as 0.
TEST_P(XmlTextLocale, NonFiniteRealsReadAsMissingChildren)
{
    const char* const texts[] = {"nan", "-nan", "inf", "-Infinity", "1e999", "-1e400"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("row");
        node.append_child("v").text().set(text);
        EXPECT_EQ(read_real_or(node, "v", 7.5), 7.5);
        double kept = 7.5;
        EXPECT_FALSE(read_real_keep(node, "v", kept));
        EXPECT_EQ(kept, 7.5);
    }
}

TEST_P(XmlTextLocale, AppendedChildrenHoldTheFormattedText)
{
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("row");
    append_real_child(node, "r", 1.5);
    append_int_child(node, "i", -42);
    append_text_child(node, "t", nullptr);
    EXPECT_STREQ(node.child("r").child_value(), "1.500000");
    EXPECT_STREQ(node.child("i").child_value(), "-42");
    EXPECT_TRUE(node.child("t")) << "a null text still makes the child";
    EXPECT_STREQ(node.child("t").child_value(), "");
}

// Every text of the data files goes through append_text_child. pugixml's
// reader, with the default options every data file is read with, dropped a
// text of blanks, tabs and line feeds alone: a label " " came back empty.
// Such a text is written in a CDATA section now and comes back whole; every
// other text is written as an element's text, as it always was.
TEST(XmlText, EveryAppendedTextReadsBackAsItWas)
{
    const struct
    {
        const char* why;
        const char* text;
        const char* written; // how the element is written
    } cases[] = {
        {"a blank", " ", "<t><![CDATA[ ]]></t>"},
        {"a tab", "\t", "<t><![CDATA[\t]]></t>"},
        {"a line feed", "\n", "<t><![CDATA[\n]]></t>"},
        {"blanks, a tab and a line feed", "  \t\n", "<t><![CDATA[  \t\n]]></t>"},
        {"nothing", "", "<t></t>"},
        {"a word", "door", "<t>door</t>"},
        {"a word between blanks", " door\n", "<t> door\n</t>"},
        {"a blank and a character that needs escaping", " <", "<t> &lt;</t>"},
        {"a blank and a text that closes a CDATA section", " ]]>", "<t> ]]&gt;</t>"},
        {"a no-break space is no blank to the reader", "\u00A0", "<t>\u00A0</t>"},
        {"a number", "1200", "<t>1200</t>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        append_text_child(doc.append_child("row"), "t", c.text);
        std::ostringstream written;
        doc.child("row").child("t").print(written, "", pugi::format_raw);
        EXPECT_EQ(written.str(), c.written);
        // Only a text with something besides blanks, tabs and line feeds is compared here, because
        // a text of blanks alone goes into a CDATA section and is meant to differ from plain
        // element text.
        if (c.text[0] != '\0' && std::string(c.text).find_first_not_of(" \t\n") != std::string::npos)
        {
            // The reference is built with pugixml calls alone, so it shows what a plain text node
            // gives without append_text_child.
            pugi::xml_document before;
            before.append_child("t").append_child(pugi::node_pcdata).set_value(c.text);
            std::ostringstream as_before;
            before.print(as_before, "", pugi::format_raw);
            EXPECT_EQ(written.str(), as_before.str()) << "written as before";
        }

        std::ostringstream file;
        // Saved with indentation, as opposed to the raw print above, so the round trip also shows
        // that the added line breaks and tabs do not get into the text.
        doc.save(file, "\t", pugi::format_default);
        pugi::xml_document read;
        ASSERT_TRUE(read.load_string(file.str().c_str()));
        EXPECT_STREQ(read_text_or_empty(read.child("row"), "t"), c.text);
    }
}

// A text may hold what no XML 1.0 file may: a control character pasted into
// a cell, U+FFFE, a byte of another encoding. pugixml wrote a control
// character as "&#07;" and the others as they were, and every standard
// reader refused the whole file. Such a character is left out where the
// text is written and a text that is not UTF-8 is written as the
// Windows-1252 text it stands for; every text a file may hold is written as
// before, a text of blanks in its CDATA section.
TEST(XmlText, TextsAreWrittenWithoutWhatXmlForbids)
{
    for (const t_xml_text_case& c : every_xml_text())
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        append_text_child(doc.append_child("row"), "t", c.text.c_str());
        std::ostringstream file;
        doc.save(file, "\t", pugi::format_default);
        // The check returns a description of the first problem, so the empty string means that
        // none was found.
        EXPECT_EQ(xml_character_fault(file.str()), "");
        // A text that reads back changed had to be cleaned, and one of blanks alone goes into a
        // CDATA section, so neither can match a plain text node.
        if (c.read_back == c.text && c.text.find_first_not_of(" \t\n") != std::string::npos)
        {
            pugi::xml_document before;
            before.append_child("row")
                .append_child("t")
                .append_child(pugi::node_pcdata)
                .set_value(c.text.c_str());
            std::ostringstream as_before;
            before.save(as_before, "\t", pugi::format_default);
            EXPECT_EQ(file.str(), as_before.str()) << "written byte for byte as before";
        }

        // A reader turns a line end written as it is into a line feed.
        std::string line_ends_read = c.read_back;
        // Each step removes the carriage return it found, so searching again from the same place
        // cannot loop for ever. "a\r\nb" loses the carriage return and "a\rb" gets a line feed in
        // its place; both end as "a\nb".
        for (size_t at = line_ends_read.find('\r'); at != std::string::npos;
             at = line_ends_read.find('\r', at))
        {
            if (at + 1 < line_ends_read.size() && line_ends_read[at + 1] == '\n')
                line_ends_read.erase(at, 1);
            else
                line_ends_read[at] = '\n';
        }
        pugi::xml_document read;
        ASSERT_TRUE(read.load_string(file.str().c_str()));
        EXPECT_EQ(std::string(read_text_or_empty(read.child("row"), "t")), line_ends_read);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, XmlTextLocale, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "de_DE.UTF-8" cannot be used as it is. Every value but "C" gets the
                             // name de_DE, and names must be unique, so a third locale needs a
                             // name of its own.
                             return std::string(info.param) == "C" ? std::string("C") : std::string("de_DE");
                         });

// The writers replaced "%lf" and "%lg" under a "C" locale: the bytes must not move.
class XmlTextAgainstPrintf : public ::testing::Test
{
  protected:
    std::string saved;
    void SetUp() override
    {
        saved = std::setlocale(LC_ALL, nullptr);
        // snprintf writes the decimal sign of the current locale, so the expected texts have a
        // point only under "C".
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { std::setlocale(LC_ALL, saved.c_str()); }
};

const double k_printf_values[] = {
    0.0,      -0.0,       1.0,       -1.0,      12.5,      0.1,       2.0 / 3.0, 1e-7,
    -1e-7,    5e-7,       4.9999e-7, 0.0078125, 0.0000125, 1.0000005, 2.5,       1234567.8901234,
    123456.7, 1234567.0,  999999.5,  999994.9,  9.999995,  0.0001,    0.00001,   0.000099999995,
    1e15,     1e16 + 2.0, 1e22,      1e100,     1e300,     DBL_MAX,   DBL_MIN,   4.9406564584124654e-324,
    -3.14159, 100000.0,   1000000.0, 0.1 + 0.2, -2.5e-5,   123.456,   7e-5,      65536.0,
};

TEST_F(XmlTextAgainstPrintf, FormatRealGivesTheBytesOfPercentLf)
{
    for (double v : k_printf_values)
    {
        char expected[k_real_text_size];
        std::snprintf(expected, sizeof expected, "%lf", v);
        char text[k_real_text_size];
        const int n = format_real(text, sizeof text, v);
        EXPECT_STREQ(text, expected) << "value " << v;
        EXPECT_EQ(n, static_cast<int>(std::string(expected).size())) << "value " << v;
    }
}

TEST_F(XmlTextAgainstPrintf, FormatRealShortGivesTheBytesOfPercentLg)
{
    for (double v : k_printf_values)
    {
        char expected[k_real_text_size];
        std::snprintf(expected, sizeof expected, "%lg", v);
        char text[k_real_text_size];
        const int n = format_real_short(text, sizeof text, v);
        EXPECT_STREQ(text, expected) << "value " << v;
        EXPECT_EQ(n, static_cast<int>(std::string(expected).size())) << "value " << v;
    }
}

// The size counts the terminator, and the result is the number of characters really written, not
// the full length that snprintf would report: 12345 in a buffer of 3 gives "12" and 2.
TEST(XmlText, ShortBuffersAreCutAndTerminated)
{
    // Filled with a letter so that a missing terminator would show.
    char text[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(format_real(text, sizeof text, 12.5), 4);
    EXPECT_STREQ(text, "12.5");
    EXPECT_EQ(format_int(text, 3, 12345), 2);
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(format_real_short(text, 1, 1.5), 0);
    EXPECT_STREQ(text, "");
    // With size 0 there is no room even for the terminator. The text is still empty from the call
    // above, and it must stay so.
    EXPECT_EQ(format_real(text, 0, 1.5), 0) << "no room: nothing written";
    EXPECT_STREQ(text, "") << "the buffer is untouched";
}

} // namespace
