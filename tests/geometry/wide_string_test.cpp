/*
 * Puts t_wide_string through construction, assignment, comparison, edits, line splitting and CSV
 * quoting, the wide counterpart of the narrow string's tests. Results are copied into std::wstring
 * for comparison. No locale is set, and the one upper-case conversion uses ASCII letters. A
 * t_measure also serves as an assignment source, which ties the string to the measure's own text
 * form.
 */
#include "geometry/measure.h"
#include "geometry/wide_string.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(WideString, ConstructorsAndAssignments)
{
    const struct
    {
        const char* why;
        t_wide_string value;
        const wchar_t* expected;
    } cases[] = {
        {"default is empty, not null", t_wide_string(), L""},
        {"null source", t_wide_string(static_cast<const wchar_t*>(nullptr)), L""},
        {"int", t_wide_string(42), L"42"},
        {"long long", t_wide_string(1LL << 40), L"1099511627776"},
        {"character", t_wide_string(L'\u00e9'), L"\u00e9"},
        {"double", t_wide_string(1.5), L"1.500000"},
        {"two decimals", t_wide_string(2, 3.14159), L"3.14"},
        {"three decimals", t_wide_string(3, 3.14159), L"3.142"},
        {"first n characters", t_wide_string(L"abcdef", int64_t(2)), L"ab"},
        {"concatenation skips null pieces", t_wide_string(L"a", nullptr, L"b", L"c"), L"abc"},
        {"upper-case copy", t_wide_string::upper_case_copy(L"abc"), L"ABC"},
    };
    for (const auto& c : cases)
    {
        // Fatal on purpose: building a std::wstring from a null pointer on the next line would be
        // undefined.
        ASSERT_NE(c.value.text, nullptr) << c.why;
        EXPECT_EQ(std::wstring(c.value.text), c.expected) << c.why;
    }

    t_wide_string s;
    s = 7;
    EXPECT_EQ(std::wstring(s.text), L"7");
    s = 0.5;
    EXPECT_EQ(std::wstring(s.text), L"0.500000");
    s.assign_digit(3);
    EXPECT_EQ(std::wstring(s.text), L"3");
    t_measure m;
    m.parse("2 3/16");
    s = m;
    EXPECT_EQ(std::wstring(s.text), L"2 3/16") << "a measure assigns its wide text form";
    // The string is its own source, so its text must survive until it has been copied.
    s = s;
    EXPECT_EQ(std::wstring(s.text), L"2 3/16");
    t_wide_string huge(1e300);
    EXPECT_EQ(huge.length(), 308) << "the largest texts fit";
}

TEST(WideString, ComparisonIsCaseSensitive)
{
    EXPECT_TRUE(t_wide_string(L"abc").equals(L"abc"));
    EXPECT_FALSE(t_wide_string(L"abc").equals(t_wide_string(L"ABC")));
    // Comparison goes by character value: 'a' is 97 and 'A' is 65, so lower case comes later.
    EXPECT_GT(t_wide_string(L"abc").compare(L"ABC"), 0);
    t_wide_string s(L"a");
    s += static_cast<const wchar_t*>(nullptr);
    s += t_wide_string(L"b");
    // s holds "ab" here, and the + forms leave it unchanged, which is why the next line yields
    // "abd" and not "abcd".
    EXPECT_EQ(std::wstring((s + L"c").text), L"abc");
    EXPECT_EQ(std::wstring((s + t_wide_string(L"d")).text), L"abd");
}

TEST(WideString, EditsLinesAndCsv)
{
    t_wide_string s(L"  abc\n");
    s.trim();
    EXPECT_EQ(std::wstring(s.text), L"abc");
    EXPECT_EQ(s.find_char(L'c'), 2);
    EXPECT_TRUE(s.contains_char(L'a'));
    EXPECT_EQ(s.char_at(1), L'b');
    // Index 3 equals the length, and reading there gives 0.
    EXPECT_EQ(s.char_at(3), 0);
    // "abc" loses its first character, then its last, which leaves "b".
    s.erase(0, 1);
    s.drop_last(1);
    EXPECT_EQ(std::wstring(s.text), L"b");
    s.drop_last(9);
    EXPECT_TRUE(s.is_empty());

    wchar_t** lines = nullptr;
    const int32_t n = t_wide_string(L"a\n").split_lines(&lines);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(std::wstring(lines[0]), L"a");
    EXPECT_EQ(std::wstring(lines[1]), L"");
    for (int32_t i = 0; i < n; ++i)
        delete[] lines[i];
    // The lines were released one by one above; the array holding them is a separate allocation.
    delete[] lines;

    // A quote inside a cell is doubled before the outer pair goes on, so the two characters q"
    // become six.
    const struct
    {
        const wchar_t* cell;
        const wchar_t* expected;
    } cells[] = {{L"a;b", L"\"a;b\""}, {L"0;5", L"0;5"}, {L"q\"", L"\"q\"\"\""}, {L"plain", L"plain"}};
    for (const auto& c : cells)
    {
        t_wide_string cell(c.cell);
        cell.quote_csv_if_needed(L';');
        EXPECT_EQ(std::wstring(cell.text), c.expected);
    }
}

} // namespace
