/*
 * Checks two free functions without opening a window: parse_version, which reads four ints from a
 * text, and is_newer_version, which compares two four-part versions. Both tests walk a table whose
 * rows carry the reason for the expected answer, and that reason is set as the trace, so a failing
 * row names itself.
 */
#include "zarn2/dialogs/version_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(VersionNumber, ReadsFourDottedNumbersFromTheStartOfTheText)
{
    struct Case
    {
        const char* why;
        const char* text;
        bool ok;
        int a, b, c, d;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const std::vector<Case> cases = {
        {"the program's own form", "2021.12.16.0", true, 2021, 12, 16, 0},
        {"a line break after the file's number", "2021.12.16.0\n", true, 2021, 12, 16, 0},
        {"a fifth field is ignored", "2021.12.16.0.7", true, 2021, 12, 16, 0},
        {"as is a suffix after the fourth dot", "2021.12.16.0.beta", true, 2021, 12, 16, 0},
        {"blanks before a number are skipped", " 2021.12.16.0", true, 2021, 12, 16, 0},
        {"reading a field stops at a letter", "2021a.12.16.0", true, 2021, 12, 16, 0},
        {"a sign is part of the number", "-1.+2.3.4", true, -1, 2, 3, 4},
        {"the int range's ends still read", "2147483647.0.0.-2147483648", true, 2147483647, 0, 0,
         -2147483647 - 1},
        {"three fields are too few", "2021.12.16", false, 0, 0, 0, 0},
        {"a dot at the end leaves the last field empty", "2021.12.16.", false, 0, 0, 0, 0},
        {"a blank last field holds no number", "2021.12.16. ", false, 0, 0, 0, 0},
        {"a last field without digits", "2021.12.16.x", false, 0, 0, 0, 0},
        {"a leading dot", ".2021.12.16.0", false, 0, 0, 0, 0},
        {"two dots in a row", "2021..12.16.0", false, 0, 0, 0, 0},
        {"the empty text", "", false, 0, 0, 0, 0},
        {"a word from a failed download", "<html>", false, 0, 0, 0, 0},
        {"a number past the int range fails instead of overflowing", "99999999999.1.1.1", false, 0, 0, 0, 0},
        {"so does one in the last field", "1.1.1.99999999999", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // No passing row expects a 7, so an output that was never written shows up in both
        // branches. The third output is named d3 because c is already the loop's row.
        int a = 7, b = 7, d3 = 7, d = 7;
        EXPECT_EQ(parse_version(c.text, &a, &b, &d3, &d), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
            EXPECT_EQ(d3, c.c);
            EXPECT_EQ(d, c.d);
        }
        else
        {
            EXPECT_EQ(a, 7) << "a failure leaves the outputs untouched";
            EXPECT_EQ(b, 7);
            EXPECT_EQ(d3, 7);
            EXPECT_EQ(d, 7);
        }
    }
    // A null text must fail the same way as an unreadable one, with the output keeping its start
    // value.
    int a = 7, b = 7, c = 7, d = 7;
    EXPECT_FALSE(parse_version(nullptr, &a, &b, &c, &d));
    EXPECT_EQ(a, 7);
}

TEST(VersionNumber, TheFirstDifferingPartDecidesWhichIsNewer)
{
    struct Case
    {
        const char* why;
        int a[4];
        int b[4];
        bool newer;
    };
    // Parts are compared from the left until two differ. For 2021.12.17.0 against 2021.12.16.5 the
    // third part decides, 17 over 16, and the 5 is not looked at.
    const std::vector<Case> cases = {
        {"a later day beats a higher build number", {2021, 12, 17, 0}, {2021, 12, 16, 5}, true},
        {"and the other way round it is older", {2021, 12, 16, 5}, {2021, 12, 17, 0}, false},
        {"a later year beats later months and days", {2022, 1, 1, 0}, {2021, 12, 31, 9}, true},
        {"equal versions are not newer", {2021, 12, 16, 0}, {2021, 12, 16, 0}, false},
        {"the fourth part decides when the first three agree", {2021, 12, 16, 1}, {2021, 12, 16, 0}, true},
        {"parts compare as signed numbers", {0, 0, 0, 0}, {-1, 9, 9, 9}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The candidate's four parts come first and the version it is measured against second;
        // swapping them turns the first row's answer into the second's.
        EXPECT_EQ(is_newer_version(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.newer);
    }
}

} // namespace
