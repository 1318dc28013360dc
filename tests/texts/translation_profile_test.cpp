/*
 * Runs check_profile over the tables of the real languages, and then over small sample tables that
 * prove the checker reports what it should. The parameterised suite takes the languages that
 * supply a checks function, skips those whose profile is off and expects no findings from the
 * rest. The table-driven test starts each case from one matching profile, alters it and looks for
 * the finding that must follow. The last test leaves profiles aside and holds the sizes of shown
 * rows to upper limits, one set of languages at a time.
 */
#include "tests/support/texts/language_checks.h"
#include "tests/support/texts/shown_messages.h"
#include "tests/support/texts/translation_directory.h"
#include "texts/translation_table.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Puts every finding on an indented line of its own below GoogleTest's message; an empty list
// gives an empty string.
std::string joined(const t_findings& findings)
{
    std::string text;
    for (const std::string& finding : findings)
    {
        text += "\n  " + finding;
    }
    return text;
}

// Each translation's shown texts against its profile, once the language has
// switched it on.
class LanguageProfile : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(LanguageProfile, ShownTextsMeetTheProfile)
{
    const t_translation_language& language = g_translation_languages[GetParam()];
    // The checks pointer may be null in the directory. translation_indices leaves such languages
    // out, which is what makes this unconditional call valid.
    const t_language_checks checks = language.checks();
    if (!checks.profile.on)
    {
        // GTEST_SKIP returns from the test body, so check_profile does not run for this language
        // and the report shows it as skipped, not as passed.
        GTEST_SKIP() << language.name << " texts are not written yet";
    }
    t_findings findings;
    check_profile(*language.table, checks.profile, findings);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// Returns places in g_translation_languages, not places among the languages kept: with checks at 0
// and 2 the result is {0, 2}, so GetParam can index the directory directly.
std::vector<std::size_t> translation_indices()
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        if (g_translation_languages[i].checks != nullptr)
        {
            indices.push_back(i);
        }
    }
    return indices;
}

// GoogleTest wants test name suffixes that are unique, not empty and made of ASCII letters, digits
// and underscores. A language name with a blank or a hyphen would break this instantiation.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageProfile, ::testing::ValuesIn(translation_indices()),
                         [](const ::testing::TestParamInfo<std::size_t>& info)
                         { return std::string(g_translation_languages[info.param].name); });

// A small table whose figures are known: "Som det er" fills 11 of the 50 bytes
// of g_txt_as_it, more of its buffer than any other shown text, and the notice
// takes the most bytes, 31.
constexpr t_translation_row k_sample_rows[] = {
    ZARN_TEXT(g_txt_about, "Om"),
    ZARN_TEXT(g_txt_print, "Skriv ut"),
    ZARN_TEXT(g_txt_color, "Color"),
    ZARN_TEXT(g_txt_as_it, "Som det er"),
    ZARN_TEXT(g_txt_not_all_pieces_have, "Ikke alle stykker er optimert."),
    ZARN_TEXT(g_txt_sheet, "Ark"),
    ZARN_ENGLISH(g_txt_cut), // no window shows it: outside the profile
};
const t_translation_table k_sample = {k_sample_rows, sizeof(k_sample_rows) / sizeof(k_sample_rows[0])};

constexpr t_translation_row k_sample_with_english_rows[] = {
    ZARN_TEXT(g_txt_about, "Om"),
    ZARN_ENGLISH(g_txt_sheet),
};
// The count is written by hand and has to change with the rows above; too large a count would let
// a reader run past the array.
const t_translation_table k_sample_with_english = {k_sample_with_english_rows, 2};

constexpr t_translation_row k_sample_with_umlaut_rows[] = {
    ZARN_TEXT(g_txt_about, "Über"),
};
const t_translation_table k_sample_with_umlaut = {k_sample_with_umlaut_rows, 1};

// Describes k_sample so closely that check_profile finds nothing, so a change to those rows must
// be repeated here. Sizes count the NUL: "Om" takes 3 bytes and "Skriv ut" takes 9. "Color" is
// listed because its translation is the same word as the English.
t_language_profile sample_profile()
{
    t_language_profile profile;
    profile.on = true;
    profile.letters = letters({k_printable_ascii});
    profile.equal_to_english = {g_txt_color};
    profile.sizes = {{g_txt_about, 3}, {g_txt_print, 9}};
    // Fullest goes by the share of the buffer, longest by bytes. The notice has 31 bytes in a
    // buffer of 1000, about 3 percent, while 11 of 50 is 22 percent, so the two records fall to
    // different messages.
    profile.fullest = {g_txt_as_it, 11};
    profile.longest = {g_txt_not_all_pieces_have, 31};
    return profile;
}

// Stands for a language rule that is satisfied, to show that setting more does not cause a finding
// by itself.
void finds_nothing_more(const t_shown_rows&, t_findings&) {}

// Gives three findings on k_sample, for "Skriv ut", "Som det er" and the notice; the case that
// uses it looks for the first of them by name.
void finds_a_space(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        if (std::string(row->text).find(' ') != std::string::npos)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " holds a space");
        }
    }
}

struct ProfileCase
{
    const char* why;
    const t_translation_table* table;
    // Called for every case without a null test, so a case that alters nothing still needs an
    // empty function. A lambda given here must capture nothing, or it will not convert to a plain
    // function pointer.
    void (*change)(t_language_profile&);
    const char* expected; // a part of the one finding; null for none
};

TEST(LanguageProfileCheck, ReportsEachFigureTheTableMisses)
{
    const ProfileCase cases[] = {
        {"the figures of the sample", &k_sample, [](t_language_profile&) {}, nullptr},
        {"a further rule that finds nothing", &k_sample,
         [](t_language_profile& p) { p.more = finds_nothing_more; }, nullptr},
        {"a letter outside the language's letters", &k_sample_with_umlaut,
         [](t_language_profile& p)
         {
             // This table has a single row, while the sample figures name messages it does not
             // hold. Clearing them leaves the letter as the thing to report.
             p.sizes.clear();
             p.equal_to_english.clear();
             p.fullest = {};
             p.longest = {};
         },
         "U+00DC is not among the language's letters"},
        {"the same letter once allowed", &k_sample_with_umlaut,
         [](t_language_profile& p)
         {
             // A new profile drops the sample figures at one stroke; the second argument of
             // letters then adds the one letter beyond ASCII that the row needs.
             p = t_language_profile();
             p.letters = letters({k_printable_ascii}, "Ü");
         },
         nullptr},
        {"lower-case letters not allowed", &k_sample,
         [](t_language_profile& p) {
             // The range stops at 0x60, just before 'a' at 0x61, so capitals, blanks and full
             // stops still pass while the "m" of "Om" does not.
             p.letters = letters({{0x20, 0x60}});
         },
         "not among the language's letters"},
        {"a text equal to English that is not listed", &k_sample,
         [](t_language_profile& p) { p.equal_to_english.clear(); }, "not listed as equal to English"},
        {"a listed text that differs from English", &k_sample,
         [](t_language_profile& p) { p.equal_to_english.push_back(g_txt_about); },
         "g_txt_about is listed as equal to English but reads \"Om\""},
        {"a listed message without a row", &k_sample,
         [](t_language_profile& p) { p.equal_to_english.push_back(g_txt_yes); }, "g_txt_yes is listed"},
        {"a wrong exact size", &k_sample,
         [](t_language_profile& p) {
             // Two is the length of "Om" without its NUL; the row's size is 3.
             p.sizes = {{g_txt_about, 2}};
         },
         "g_txt_about takes 3 bytes"},
        {"an exact size of a message without a row", &k_sample,
         [](t_language_profile& p) {
             p.sizes = {{g_txt_yes, 3}};
         },
         "g_txt_yes has no shown row"},
        {"a fullest buffer that another one outfills", &k_sample,
         [](t_language_profile& p) {
             p.fullest = {g_txt_print, 9};
         },
         "g_txt_as_it fills more"},
        {"the fullest buffer with a wrong size", &k_sample,
         [](t_language_profile& p) {
             p.fullest = {g_txt_as_it, 12};
         },
         "fullest buffer g_txt_as_it takes 11"},
        {"a longest text that another one outgrows", &k_sample,
         [](t_language_profile& p) {
             p.longest = {g_txt_print, 9};
         },
         "is longer than the longest text"},
        {"a shown row left in English", &k_sample_with_english,
         [](t_language_profile& p)
         {
             p = t_language_profile();
             p.letters = letters({k_printable_ascii});
             // Listing the message keeps the equal-to-English rule quiet. The finding must come
             // from the row itself, which is written with ZARN_ENGLISH although a window shows it.
             p.equal_to_english = {g_txt_sheet};
         },
         "g_txt_sheet is shown but still carries the English text"},
        {"a further rule of the language", &k_sample, [](t_language_profile& p) { p.more = finds_a_space; },
         "g_txt_print holds a space"},
    };
    for (const ProfileCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Built anew for each case, so that one case's change cannot reach the next.
        t_language_profile profile = sample_profile();
        c.change(profile);
        t_findings findings;
        check_profile(*c.table, profile, findings);
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(findings.empty()) << joined(findings);
            continue;
        }
        bool found = false;
        // One alteration may cause several findings, and their order does not matter: the case
        // passes if the expected part occurs in any of them.
        for (const std::string& finding : findings)
        {
            found = found || finding.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among:" << joined(findings);
    }
}

// The largest figures any language of a set reaches: no text of the set may
// pass them, whichever language holds the record.
struct LimitCase
{
    t_language_set set;
    char* buffer;          // null: every shown message
    std::size_t max_bytes; // with the NUL; 0: no limit in bytes
    std::size_t fill_numerator;
    std::size_t fill_denominator; // 0: no limit on the share of the buffer
    const char* why;
};

// Goes through the whole directory, including languages without a checks function. A case that
// names a buffer compares nothing for a language that has no shown row for it.
TEST(TranslationTables, NoShownTextPassesTheLimitsOfItsSet)
{
    const LimitCase cases[] = {
        {t_language_set::first_seventeen, nullptr, 0, 39, 50,
         "Hindi 'As it is' is the fullest buffer, 39 of 50"},
        {t_language_set::first_seventeen, nullptr, 521, 0, 0,
         "the Hindi notice of unplaced pieces is the largest text"},
        {t_language_set::second_eighteen, g_txt_as_it, 40, 0, 0, "Thai is the fullest 'As it is'"},
        {t_language_set::second_eighteen, g_txt_automatic, 29, 0, 0, "Russian is the fullest 'Automatic'"},
        {t_language_set::second_eighteen, g_txt_polygons_circles, 58, 0, 0, "Thai is the fullest"},
        {t_language_set::second_eighteen, g_txt_cannot_connect_internet_please, 216, 0, 0,
         "Thai is the fullest"},
        {t_language_set::second_eighteen, g_txt_not_all_pieces_have, 526, 0, 0, "Thai is the fullest"},
    };
    for (const LimitCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        for (std::size_t i = 0; i < g_translation_language_count; ++i)
        {
            const t_translation_language& language = g_translation_languages[i];
            if (language.set != c.set)
            {
                continue;
            }
            for (const t_translation_row* row : shown_rows(*language.table))
            {
                if (c.buffer != nullptr && row->buffer != c.buffer)
                {
                    continue;
                }
                if (c.max_bytes != 0)
                {
                    EXPECT_LE(row->size, c.max_bytes) << language.name << " " << message_name(row->buffer);
                }
                if (c.fill_denominator != 0)
                {
                    const std::size_t capacity = message_capacity(row->buffer);
                    // Multiplying both sides avoids the rounding of an integer division. With 39
                    // of 50 and a 20-byte buffer the right side is 780, so 15 bytes (750) pass and
                    // 16 bytes (800) fail.
                    EXPECT_LE(row->size * c.fill_denominator, c.fill_numerator * capacity)
                        << language.name << " " << message_name(row->buffer) << " takes " << row->size
                        << " of " << capacity;
                }
            }
        }
    }
}

} // namespace
