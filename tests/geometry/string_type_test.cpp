/*
 * Exercises t_string from construction through assignment, joining, comparison, editing, line
 * splitting and CSV quoting, mostly by reading its public text buffer. The tests run in a fixture
 * that switches LC_CTYPE to UTF-8 first, because strings made from wchar_t text are expected to
 * hold UTF-8 bytes. Two tests release a buffer and null it by hand, which gives them a string
 * without a text to use as a source. The line splitters hand out new arrays that the tests must
 * release themselves.
 */
#include "geometry/string_type.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace
{

// The program narrows wide texts to UTF-8 under a UTF-8 LC_CTYPE.
class StringTypeTest : public ::testing::Test
{
  protected:
    // setlocale returns null when the system lacks this locale. The fatal assertion then keeps the
    // test body from running, so the wide-text cases don't fail for an unrelated reason. Only
    // LC_CTYPE changes, so the decimal point of printed doubles is unaffected.
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(StringTypeTest, TextIsNeverNull)
{
    t_string empty;
    ASSERT_NE(empty.text, nullptr);
    EXPECT_STREQ(empty.text, "");
    EXPECT_TRUE(empty.is_empty());

    // The cast chooses the overload: a bare nullptr would fit both the char and the wchar_t
    // constructor.
    t_string from_null(static_cast<const char*>(nullptr));
    EXPECT_STREQ(from_null.text, "");
    t_string wide_null(static_cast<const wchar_t*>(nullptr));
    EXPECT_STREQ(wide_null.text, "");

    t_string hollow;
    // The buffer comes from new[], so it is released with delete[] before the pointer is
    // overwritten, which would otherwise leak it.
    delete[] hollow.text;
    hollow.text = nullptr;
    t_string copy(hollow);
    EXPECT_STREQ(copy.text, "") << "copying a text-less string gives the empty text";
    t_string assigned("x");
    assigned = hollow;
    EXPECT_STREQ(assigned.text, "");

    // Starts from a non-empty text, so that the null assignment has something to replace.
    assigned = "abc";
    assigned = static_cast<const char*>(nullptr);
    EXPECT_STREQ(assigned.text, "");
}

TEST_F(StringTypeTest, ConstructorsAndAssignments)
{
    // An int in front of a double is the number of decimals, while an int64_t after a text is a
    // byte count. 2 and 3 decimals are honoured, giving 3.14 and 3.142 for 3.14159, and 4 falls
    // back to the six of 3.141590.
    const struct
    {
        const char* why;
        t_string value;
        // The literal for the wide text is split before its last letter because a hex escape takes
        // every hex digit that follows: \x9f and e would merge into one escape.
        const char* expected;
    } cases[] = {
        {"int", t_string(42), "42"},
        {"long long", t_string(1LL << 40), "1099511627776"},
        {"char", t_string('x'), "x"},
        {"double prints six decimals", t_string(1.5), "1.500000"},
        {"two decimals", t_string(2, 3.14159), "3.14"},
        {"three decimals", t_string(3, 3.14159), "3.142"},
        {"other decimal counts print six", t_string(4, 3.14159), "3.141590"},
        {"first n bytes", t_string("abcdef", int64_t(3)), "abc"},
        {"n beyond the source", t_string("ab", int64_t(9)), "ab"},
        {"concatenation skips null pieces", t_string("a", nullptr, "b", "c"), "abc"},
        {"upper-case copy", t_string::upper_case_copy("Mixed 1x"), "MIXED 1X"},
        {"wide text becomes UTF-8", t_string(L"Gr\u00fc\u00dfe"),
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"a lone surrogate does not convert: empty", t_string(L"a\xD800z"), ""},
    };
    // Taken by reference, so the string checked is the one the constructor made and not a copy.
    for (const auto& c : cases)
        EXPECT_STREQ(c.value.text, c.expected) << c.why;

    t_string s;
    s = 7;
    EXPECT_STREQ(s.text, "7");
    // Above the 32-bit range: a value narrowed to 32 bits would print as 705032704.
    s = 5000000000LL;
    EXPECT_STREQ(s.text, "5000000000");
    s = 0.25;
    EXPECT_STREQ(s.text, "0.250000");
    s.assign_digit(9);
    EXPECT_STREQ(s.text, "9");
    s.assign(2, 1.0);
    EXPECT_STREQ(s.text, "1.00");
    s = L"\u20ac";
    EXPECT_STREQ(s.text, "\xe2\x82\xac");
    // Source and target share one buffer, so releasing it before copying would lose the text.
    s = s;
    EXPECT_STREQ(s.text, "\xe2\x82\xac") << "self-assignment keeps the text";
    s.clear();
    EXPECT_STREQ(s.text, "");

    // Texts of the old length are copied into the buffer, others get their own;
    // either way the copies stay apart.
    t_string a("abc");
    t_string b("xyz");
    a = b;
    // Were a still tied to b's buffer, this write would show up in a.text.
    b = "qrs";
    EXPECT_STREQ(a.text, "xyz");
    EXPECT_STREQ(b.text, "qrs");
    a = "longer";
    EXPECT_STREQ(a.text, "longer");
    a = "ab";
    EXPECT_STREQ(a.text, "ab");
    // The source pointer lies inside the buffer being replaced, so the text has to be read before
    // that buffer goes.
    a = a.text;
    EXPECT_STREQ(a.text, "ab") << "a text assigned from its own buffer";
    t_string empty;
    empty = "";
    empty = t_string();
    EXPECT_STREQ(empty.text, "");

    // Regression: "%lf" of the largest double does not fit a small buffer.
    t_string huge(1e300);
    // 1e300 has 301 digits before the point; the point and six decimals bring it to 308.
    EXPECT_EQ(huge.length(), 308);
}

TEST_F(StringTypeTest, ConcatenationAndComparison)
{
    t_string s("ab");
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.text, "ab") << "appending a null text changes nothing";
    t_string hollow;
    delete[] hollow.text;
    hollow.text = nullptr;
    s += hollow;
    EXPECT_STREQ(s.text, "ab");
    s += t_string("c");
    s += "d";
    s += L"\u00e9";
    EXPECT_STREQ(s.text, "abcd\xc3\xa9");
    // The temporary sum lives until the end of the full expression, so its text is still valid
    // during the comparison.
    EXPECT_STREQ((t_string("x") + "y").text, "xy");
    EXPECT_STREQ((t_string("x") + t_string("z")).text, "xz");
    EXPECT_STREQ((t_string("x") + L"w").text, "xw");
    EXPECT_STREQ(s.text, "abcd\xc3\xa9") << "two-operand forms leave the operand alone";

    EXPECT_TRUE(t_string("Steel").equals_nocase("STEEL"));
    EXPECT_TRUE(t_string("Steel").equals_nocase(t_string("steel")));
    EXPECT_FALSE(t_string("Steel").equals_nocase("Steels"));
    // An empty text equals only an empty one (a null text reads as one).
    EXPECT_TRUE(t_string().equals_nocase(""));
    EXPECT_TRUE(t_string().equals_nocase(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(t_string().equals_nocase("a"));
    EXPECT_FALSE(t_string("a").equals_nocase(t_string()));
    // Byte order would put "apple" after "BANANA", since 'a' is 97 and 'B' is 66; the negative
    // result shows that case is folded before ordering.
    EXPECT_LT(t_string("apple").compare_nocase("BANANA"), 0);
    EXPECT_GT(t_string("b").compare_nocase(t_string("A")), 0);
    EXPECT_GT(t_string("b").compare_nocase(static_cast<const char*>(nullptr)), 0);
}

TEST_F(StringTypeTest, Edits)
{
    t_string s("abc");
    EXPECT_EQ(t_string().find_char('a'), -1);
    EXPECT_EQ(s.find_char('c'), 2);
    EXPECT_TRUE(s.contains_char('b'));
    EXPECT_FALSE(s.contains_char('z'));
    // The first byte is 0xC3, or 195, which as a signed char is 195 - 256 = -61.
    EXPECT_EQ(t_string("\xc3\xa9").char_at(0), -61) << "bytes read as signed chars";
    EXPECT_EQ(s.char_at(5), 0);

    s.drop_last(0);
    EXPECT_STREQ(s.text, "abc");
    s.drop_last(1);
    EXPECT_STREQ(s.text, "ab");
    // Two characters are left, so a count of 5 is cut to the length instead of running past the
    // start.
    s.drop_last(5);
    EXPECT_STREQ(s.text, "");

    t_string e("abcdef");
    // The arguments are start and count: removing 2 characters from index 1 takes out "bc".
    e.erase(1, 2);
    EXPECT_STREQ(e.text, "adef");
    e.erase(2, 100);
    EXPECT_STREQ(e.text, "ad") << "fewer characters when the text ends first";
    // Index 2 is the end of "ad", so there is nothing to remove, and a count of 0 removes nothing
    // at any index.
    e.erase(2, 1);
    e.erase(0, 0);
    EXPECT_STREQ(e.text, "ad");

    t_string t(" \t name \n");
    t.trim();
    EXPECT_STREQ(t.text, "name");
    t_string blank("   ");
    blank.trim();
    EXPECT_STREQ(blank.text, "");
}

TEST_F(StringTypeTest, LinesSplitAtLineFeeds)
{
    // The count is the number of line feeds plus one, except that an empty text has no lines.
    EXPECT_EQ(t_string().line_count(), 0);
    EXPECT_EQ(t_string("a").line_count(), 1);
    EXPECT_EQ(t_string("a\n").line_count(), 2);

    char** lines = nullptr;
    EXPECT_EQ(t_string().split_lines(&lines), 0);
    EXPECT_EQ(lines, nullptr);

    // The string is a temporary that is gone after this statement, so the lines must be copies of
    // their own.
    const int32_t n = t_string("a\n").split_lines(&lines);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(lines[0], "a");
    EXPECT_STREQ(lines[1], "") << "a text ending in a line feed has an empty last line";
    for (int32_t i = 0; i < n; ++i)
        delete[] lines[i];
    // Each line is its own allocation, released in the loop before the array that points to it.
    delete[] lines;

    // The second argument is the first slot to fill. Three lines starting at slot 1 use slots 1 to
    // 3, so the caller's array needs four entries and slot 0 stays null.
    char* into[4] = {nullptr, nullptr, nullptr, nullptr};
    t_string("x\n\nyz").split_lines_into(into, 1);
    EXPECT_EQ(into[0], nullptr);
    EXPECT_STREQ(into[1], "x");
    EXPECT_STREQ(into[2], "");
    EXPECT_STREQ(into[3], "yz");
    for (char* line : into)
        delete[] line;
}

TEST_F(StringTypeTest, CsvQuoting)
{
    const struct
    {
        const char* why;
        const char* cell;
        const char* expected;
    } cases[] = {
        {"separator inside", "a;b", "\"a;b\""},
        {"quotes are doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"plain cell stays", "plain", "plain"},
        {"a cell starting with 0 stays", "0;5", "0;5"},
        {"line feed inside", "a\nb", "\"a\nb\""},
        {"carriage return inside", "a\rb", "\"a\rb\""},
        {"empty cell stays", "", ""},
        {"another separator is plain text", "a,b", "a,b"},
    };
    for (const auto& c : cases)
    {
        t_string cell(c.cell);
        cell.quote_csv_if_needed(';');
        EXPECT_STREQ(cell.text, c.expected) << c.why;
    }
    t_string empty;
    // quote_csv adds quotes unconditionally, whereas quote_csv_if_needed leaves an empty cell
    // alone.
    empty.quote_csv();
    EXPECT_STREQ(empty.text, "\"\"");
}

} // namespace
