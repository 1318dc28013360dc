/*
 * Runs the four measurement text checks against shared tables and compares their result code,
 * output text and messages. The fixture swaps the message sink for a recorder, so a refused input
 * adds an entry to g_shown instead of opening a dialog. Result 0 means accepted, 1 not a number
 * and 2 a value outside the permitted range. g_shown is shared by all tests here, so it is cleared
 * before each one and again before each table check.
 */
#include "geometry/wx/measurement_checks.h"

#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct t_shown_message
{
    wxString message;
    wxString caption;
};

// Global because record_message is a free function and has no object to store into.
std::vector<t_shown_message> g_shown;

void record_message(const wxString& message, const wxString& caption)
{
    g_shown.push_back({message, caption});
}

// Replaces the message box with a recorder and puts the English text into the
// message buffer, as the program's start-up does.
class MeasurementChecksTest : public ::testing::Test
{
  protected:
    // The sink that was active before the test, put back by TearDown so that tests outside this
    // fixture don't write to the recorder.
    t_measurement_message_sink previous = nullptr;

    void SetUp() override
    {
        copy_ui_text(g_txt_invalid_number, "Invalid number");
        previous = set_measurement_message_sink(record_message);
        g_shown.clear();
    }
    void TearDown() override { set_measurement_message_sink(previous); }
};

// The four checks share this signature, which lets one loop run them all.
typedef int (*t_check)(const wxString&, int, t_measure*, wxString*);

struct t_check_kind
{
    const char* name;
    t_check check;
    // Chooses which expected result applies: the positive checks refuse zero, the others accept
    // it.
    bool positive;
    bool shows_message;
};

const t_check_kind k_checks[] = {
    {"parse positive", parse_measurement_text_positive, true, false},
    {"validate positive", validate_measurement_text_positive, true, true},
    {"validate nonnegative", validate_measurement_text_nonnegative, false, true},
    {"parse nonnegative", parse_measurement_text_nonnegative, false, false},
};

TEST_F(MeasurementChecksTest, ResultsAndTextsAtSixteenths)
{
    // Precision index 3 stands for sixteenths, 2 to the power 3 + 1. 5 1/32 is 5 and half a
    // sixteenth, which goes up to 5 1/16.
    const struct
    {
        const char* why;
        const char* typed;
        int positive_result;
        int nonnegative_result;
        // Null only in rows where no check returns 0, since the comparison with it would otherwise
        // read a null pointer.
        const char* text_out; // on result 0
    } cases[] = {
        {"a 32nd rounds up to sixteenths", "5 1/32", 0, 0, "5 1/16"},
        {"an improper fraction is normalised", "3/2", 0, 0, "1 1/2"},
        {"trailing zeros go", "12.50", 0, 0, "12.5"},
        {"zero is refused by the positive checks only", "0", 2, 0, "0"},
        {"a negative value is refused by all", "-1", 2, 2, nullptr},
        {"a value within 1e-6 of zero counts as zero", "0.0000005", 2, 0, "0"},
        {"not a number", "abc", 1, 1, nullptr},
        {"a zero denominator is not a number", "3/0", 1, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        for (const auto& kind : k_checks)
        {
            g_shown.clear();
            t_measure value;
            wxString text_out = "unchanged";
            const int result = kind.check(wxString::FromUTF8(c.typed), 3, &value, &text_out);
            const int expected = kind.positive ? c.positive_result : c.nonnegative_result;
            EXPECT_EQ(result, expected) << c.why << " / " << kind.name;
            if (expected == 0)
            {
                EXPECT_EQ(text_out.utf8_string(), c.text_out) << c.why << " / " << kind.name;
                EXPECT_TRUE(g_shown.empty()) << c.why << " / " << kind.name;
                continue;
            }
            // A refused input must leave the caller's text as it was.
            EXPECT_EQ(text_out, "unchanged") << c.why << " / " << kind.name;
            if (!kind.shows_message)
            {
                EXPECT_TRUE(g_shown.empty()) << c.why << " / " << kind.name;
                continue;
            }
            // Fatal, because the next lines index the first entry.
            ASSERT_EQ(g_shown.size(), 1u) << c.why << " / " << kind.name;
            EXPECT_EQ(g_shown[0].message.utf8_string(), std::string("Invalid number: ") + c.typed);
            EXPECT_EQ(g_shown[0].caption, "Message");
        }
    }
}

TEST_F(MeasurementChecksTest, EmptyTextTestsTheValuePassedIn)
{
    // A default measure is zero, and blanks count as empty, so the positive check refuses the
    // value with 2 and not as a non-number with 1.
    t_measure zero;
    wxString text_out = "unchanged";
    EXPECT_EQ(parse_measurement_text_positive("  ", 3, &zero, &text_out), 2);
    EXPECT_EQ(text_out, "unchanged");

    t_measure five(5);
    EXPECT_EQ(parse_measurement_text_positive("", 3, &five, &text_out), 0);
    EXPECT_EQ(text_out, "5");
    // The accepted value is still the one passed in; empty input doesn't reset it.
    EXPECT_EQ(five.whole, 5.0);
}

TEST_F(MeasurementChecksTest, MessageFollowsTheCurrentLanguage)
{
    // Changes the buffer after SetUp filled it, so the check has to read it when it builds the
    // message. The next SetUp puts the English text back.
    copy_ui_text(g_txt_invalid_number, "Ung\xc3\xbcltige Zahl");
    t_measure value;
    wxString text_out;
    EXPECT_EQ(validate_measurement_text_positive(wxString::FromUTF8("x\xc3\xa9"), 3, &value, &text_out), 1);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].message.utf8_string(), "Ung\xc3\xbcltige Zahl: x\xc3\xa9");
}

TEST_F(MeasurementChecksTest, PrecisionIndexSetsTheDenominator)
{
    // The denominator is 2 to the power index + 1, and the fraction goes up to the next step: 1/3
    // is 1.33 quarters, so it becomes 2/4, shown as 1/2, and 2.67 eighths become 3/8. At index 31
    // the exponent 32 wraps to 0, the denominator is 1 and 1/3 goes up to 1.
    const struct
    {
        const char* why;
        int precision_index;
        const char* typed;
        const char* text_out;
    } cases[] = {
        {"index 0 rounds to halves", 0, "1/3", "0 1/2"},
        {"index 1 rounds to quarters", 1, "1/3", "0 1/2"},
        {"index 2 rounds to eighths", 2, "1/3", "0 3/8"},
        // Regression: 2^31 overflowed a 32-bit int and the search ran for billions of steps.
        {"index 30 rounds to 2^31ths", 30, "1/3", "0 715827883/2147483648"},
        {"the exponent wraps modulo 32", 31, "1/3", "1"},
    };
    for (const auto& c : cases)
    {
        t_measure value;
        wxString text_out;
        EXPECT_EQ(parse_measurement_text_nonnegative(c.typed, c.precision_index, &value, &text_out), 0)
            << c.why;
        EXPECT_EQ(text_out.utf8_string(), c.text_out) << c.why;
    }
}

} // namespace
