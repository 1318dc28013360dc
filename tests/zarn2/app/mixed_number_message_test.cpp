/*
 * Checks the text mixed_number_kinds_message builds when a decimal and a fractional value meet in
 * one job. Each test sets the language, calls the function with an index for either side, the row
 * counts and the two values, and compares the returned text. The language and the numeric locale
 * belong to the whole process, so a test that moves either away from English or "C" puts it back
 * before its checks.
 */
#include "zarn2/app/mixed_number_message.h"

#include "texts/set_language_by_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The report of a run refused for mixing decimal and fractional values, with
// 3 parts rows and 2 stock rows, the decimal value 2.5 and the fractional ½.
TEST(MixedNumberKindsMessage, NamesTheRowOrParameterOfEachValue)
{
    set_language_by_name("English");
    const t_measure half(int64_t{1}, int64_t{2}, 0.0);
    // The caller owns the array to_text returns. Taking the expected fraction from it keeps the
    // cases independent of how a fraction is written.
    const std::unique_ptr<char[]> half_text(half.to_text());
    const std::string m = half_text.get();
    const std::string lead = "You cannot mix fractional values with real values! ";
    constexpr int P = 3;
    constexpr int S = 2;
    // Lies below -14, the lowest index with a name, so that side adds nothing to the message.
    constexpr int none = -100;

    struct Case
    {
        const char* why;
        int decimal_index;
        int fractional_index;
        std::string expected;
    };
    // Indices count through the parts first, then the stock, then the parameters. With P = 3 and S
    // = 2, index 2 is parts row 3, index 3 is stock row 3 - 3 + 1 = 1, and 5 is past both lists.
    // The decimal side is written first, and its wording can differ from the fractional side's for
    // the same index.
    const std::vector<Case> cases = {
        {"parts row 3 and stock row 1", 2, 3, lead + "PIECES row # 3=2.500000 STOCK row # 1=" + m + " "},
        {"the decimal side writes STOCK=row", 4, none, lead + "STOCK=row # 2=2.500000 "},
        {"the fractional side writes STOCK row", none, 4, lead + "STOCK row # 2=" + m + " "},
        {"past the rows: an optimisation parameter", 5, 7,
         lead +
             "An optimization parameter is a real number.=2.500000 "
             "An optimization parameter is a fractional number.=" +
             m + " "},
        {"a named parameter", -2, -1, lead + "Maximal cut length=2.500000 Cut thickness=" + m + " "},
        {"tolerance for height closes with ] ! on the decimal side", -5, -5,
         lead + "Tolerance for height=2.500000] ! Tolerance for height=" + m + " "},
        {"minimal useful size -4 closes the same way, -12 does not", -4, -12,
         lead + "Minimal useful size=2.500000] ! Minimal useful size=" + m + " "},
        {"-12 on the decimal side ends with a blank", -12, none, lead + "Minimal useful size=2.500000 "},
        {"the waste range and the band tolerance", -14, -6,
         lead + "The range for waste=2.500000 Tolerance for edge bands=" + m + " "},
        {"-13, -3 and -11", -13, -3, lead + "The range for waste=2.500000 Minimal break size=" + m + " "},
        {"-11 names the cut thickness", -11, none, lead + "Cut thickness=2.500000 "},
        {"-10 to -7 add nothing", -8, -10, lead},
        {"-7 adds nothing either", -7, -9, lead},
        {"below -14 nothing", -15, -20, lead},
        {"parts row 1 on both sides", 0, 0, lead + "PIECES row # 1=2.500000 PIECES row # 1=" + m + " "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_string text =
            mixed_number_kinds_message(c.decimal_index, c.fractional_index, half, P, S, 2.5);
        EXPECT_EQ(std::string(text.text), c.expected);
    }
}

// Without parts or stock every index from 0 up names a parameter.
TEST(MixedNumberKindsMessage, EmptyListsNameParameters)
{
    set_language_by_name("English");
    const t_measure half(int64_t{1}, int64_t{2}, 0.0);
    const std::unique_ptr<char[]> half_text(half.to_text());
    // With both counts 0, index 0 is already past the rows, so neither side may name a row.
    const t_string text = mixed_number_kinds_message(0, 0, half, 0, 0, 2.5);
    EXPECT_EQ(std::string(text.text), std::string("You cannot mix fractional values with real values! "
                                                  "An optimization parameter is a real number.=2.500000 "
                                                  "An optimization parameter is a fractional number.=") +
                                          half_text.get() + " ");
}

// A user locale with decimal commas does not reach the decimal value.
TEST(MixedNumberKindsMessage, TheDecimalValueKeepsItsPointUnderAGermanLocale)
{
    set_language_by_name("English");
    // A null result leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    const t_string text = mixed_number_kinds_message(0, -100, t_measure(), 1, 0, 2.5);
    // The text is already built here, so restoring the locale cannot change what is checked.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(std::string(text.text),
              "You cannot mix fractional values with real values! PIECES row # 1=2.500000 ");
}

// The texts follow the language at the moment of use.
TEST(MixedNumberKindsMessage, ReadsTheCurrentLanguage)
{
    set_language_by_name("English");
    set_language_by_name("German");
    const t_string german = mixed_number_kinds_message(0, -100, t_measure(), 1, 0, 2.5);
    set_language_by_name("English");
    // Only the missing English lead and the row number with its value are checked, which leaves
    // the German wording free to change.
    EXPECT_EQ(std::string(german.text).find("You cannot mix"), std::string::npos);
    EXPECT_NE(std::string(german.text).find("# 1=2.500000 "), std::string::npos);
}

} // namespace
