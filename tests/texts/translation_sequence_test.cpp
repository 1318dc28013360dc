/*
 * Switches the shared text buffers from language to language and checks what is left in them. The
 * first test tries every ordered pair of languages and compares all bytes of all buffers with a
 * snapshot taken between the two calls. The second runs named sequences, its own and those the
 * languages supply, through run_sequence, which collects findings. The third feeds that same
 * function wrong expectations and requires findings. The fixture puts English back after each
 * test, because the buffers outlive it.
 */
#include "tests/support/texts/language_checks.h"
#include "tests/support/texts/translation_directory.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// The buffers are shared by the whole program: every case ends in English.
class TranslationSequences : public ::testing::Test
{
  protected:
    // GoogleTest calls this after a failed assertion too, so a test that stops early still ends in
    // English.
    void TearDown() override { set_language_by_name("English"); }
};

std::string joined(const t_findings& findings)
{
    std::string text;
    for (const std::string& finding : findings)
    {
        text += "\n  " + finding;
    }
    return text;
}

// For K then L, every ordered pair of languages: each buffer L has a row for
// holds L's text and keeps, past its NUL, the bytes K left there; every other
// buffer keeps all the bytes K left. K == L is the rule that a second call
// changes nothing.
TEST_F(TranslationSequences, ALanguageAfterAnyOtherWritesItsRowsAndLeavesEveryOtherByte)
{
    // The snapshot lies in one flat array: offsets[e] is where message e starts. Capacities of 20,
    // 30 and 50 would give the offsets 0, 20 and 50 and a total of 100.
    std::vector<std::size_t> offsets;
    std::size_t total = 0;
    for (std::size_t e = 0; e < g_ui_text_count; ++e)
    {
        offsets.push_back(total);
        total += g_ui_text_table[e].capacity;
    }
    // row_of[language][message]: the language's row for that message, or null.
    std::vector<std::vector<const t_translation_row*>> row_of(g_translation_language_count);
    for (std::size_t l = 0; l < g_translation_language_count; ++l)
    {
        for (std::size_t e = 0; e < g_ui_text_count; ++e)
        {
            // Looked up once per language here, as the loops below need the same rows again for
            // every pair. The null entries are kept, so that the second index matches
            // g_ui_text_table.
            row_of[l].push_back(find_row(*g_translation_languages[l].table, g_ui_text_table[e].text));
        }
    }

    std::vector<char> before(total);
    int failures = 0;
    // The limit of 20 is tested between pairs, not between messages: the pair in progress is still
    // compared to its end, so the count may pass 20. It keeps one general mistake from filling the
    // log for every pair.
    for (std::size_t k = 0; k < g_translation_language_count && failures < 20; ++k)
    {
        for (std::size_t l = 0; l < g_translation_language_count && failures < 20; ++l)
        {
            // Gives each pair the same starting bytes; without it, leftovers of the previous pair
            // would be part of what K leaves behind.
            fill_every_buffer_with_filler();
            set_language_by_name(g_translation_languages[k].name);
            for (std::size_t e = 0; e < g_ui_text_count; ++e)
            {
                // Copies the full capacity, not just the text, because the bytes past the NUL are
                // part of the rule under test.
                std::memcpy(&before[offsets[e]], g_ui_text_table[e].text, g_ui_text_table[e].capacity);
            }
            set_language_by_name(g_translation_languages[l].name);

            for (std::size_t e = 0; e < g_ui_text_count; ++e)
            {
                const t_ui_text_entry& entry = g_ui_text_table[e];
                const t_translation_row* row = row_of[l][e];
                // Splits the buffer in two. A row of 6 bytes in a 20-byte buffer has bytes 0 to 5
                // compared with the row and the other 14 with the snapshot; without a row, written
                // is 0 and all 20 must be unchanged. The subtraction below is unsigned, so a row
                // must not exceed its buffer.
                const std::size_t written = row != nullptr ? row->size : 0;
                const bool text_ok = row == nullptr || std::memcmp(entry.text, row->text, row->size) == 0;
                const bool rest_ok = std::memcmp(entry.text + written, &before[offsets[e] + written],
                                                 entry.capacity - written) == 0;
                if (!text_ok || !rest_ok)
                {
                    ++failures;
                    ADD_FAILURE() << g_translation_languages[k].name << " then "
                                  << g_translation_languages[l].name << ": " << entry.name
                                  << (text_ok ? " lost bytes past its text" : " has a wrong text");
                }
            }
        }
    }
}

// What the buffers hold after the sequences of languages that the texts'
// descriptions name; each language's own such sequences join from its checks.
TEST_F(TranslationSequences, TheStatedSequencesHold)
{
    // Not const, since the languages' own sequences are appended below. The cases that begin with
    // English stand for a program start, where a message the next language lacks reads in English;
    // beginning with another language shows that language's text surviving instead.
    std::vector<t_sequence_case> cases = {
        {"start-up in Estonian: Printing, which Estonian lacks, reads in English",
         {"English", "Estonian"},
         {reads(g_txt_printing, "Printing"), holds_every_row_of("Estonian")}},
        {"a switch from German to Estonian keeps the German Printing",
         {"German", "Estonian"},
         {holds(g_txt_printing, "German"), holds_every_row_of("Estonian")}},
        {"a further switch to English restores every message",
         {"German", "Estonian", "English"},
         {reads(g_txt_printing, "Printing"), holds_every_row_of("English")}},
        {"Romanian then Vietnamese: what only Romanian writes stays Romanian",
         {"English", "Romana", "Vietnamese"},
         {holds(g_txt_ignore, "Romana"), holds(g_txt_reused, "Romana"), reads(g_txt_product, "Product"),
          holds_every_row_of("Vietnamese")}},
        {"Russian then Latvian: Latvian lacks Printing and the three-vertex message",
         {"Russian", "Latvian"},
         {holds(g_txt_printing, "Russian"), holds(g_txt_polygon_must_have_at, "Russian"),
          holds_every_row_of("Latvian")}},
        {"start-up in Slovak: what Slovak lacks reads in English",
         {"English", "Slovak"},
         {reads(g_txt_printing, "Printing"), reads(g_txt_reused, "Reused"), reads(g_txt_ignore, "Ignore"),
          holds(g_txt_polygon_must_have_at, "English")}},
        {"Danish writes Printing, unlike Estonian and Finnish",
         {"Estonian", "Danish"},
         {holds(g_txt_printing, "Danish")}},
        {"a text shorter than the one before leaves its tail past the NUL",
         {"English", "Norwegian"},
         {holds(g_txt_about, "Norwegian"), keeps_tail(g_txt_about, "English")}},
        {"a text shorter than the one before leaves its tail past the NUL",
         {"English", "Slovenian"},
         {holds(g_txt_about, "Slovenian"), keeps_tail(g_txt_about, "English")}},
    };
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        const t_translation_language& language = g_translation_languages[i];
        if (language.checks != nullptr)
        {
            // Binding the loop's range to the sequences member keeps a temporary result of
            // checks() alive until the loop ends; push_back then copies each case.
            for (const t_sequence_case& stated : language.checks().sequences)
            {
                cases.push_back(stated);
            }
        }
    }

    for (const t_sequence_case& c : cases)
    {
        std::string steps;
        for (const char* language : c.languages)
        {
            // Builds a trace such as "German then Estonian then English", with the separator left
            // out before the first name.
            steps += std::string(steps.empty() ? "" : " then ") + language;
        }
        SCOPED_TRACE(steps + ": " + c.why);
        t_findings findings;
        run_sequence(c, findings);
        EXPECT_TRUE(findings.empty()) << joined(findings);
    }
}

// The sequence checks must fail on a wrong state, or a stated sequence could
// pass while the buffers hold anything.
TEST_F(TranslationSequences, TheChecksReportAWrongState)
{
    // Each case is wrong in one way. In "About\0x" the escape ends before the x, so the literal
    // holds a NUL followed by an x; an octal digit in that place would have become part of the
    // escape. The last case has no checks at all, so the finding must come from the unknown name
    // itself.
    const t_sequence_case cases[] = {
        {"a text the buffer does not hold", {"English", "Estonian"}, {reads(g_txt_printing, "Drucken")}},
        {"a language's text where that language never ran", {"Estonian"}, {holds(g_txt_printing, "German")}},
        {"a row the language does not have", {"English"}, {holds(g_txt_reused, "Estonian")}},
        {"bytes past the NUL that differ", {"English"}, {starts_with(g_txt_about, "About\0x")}},
        {"rows of a language that never ran", {}, {holds_every_row_of("German")}},
        {"a name no language has", {"Klingon"}, {}},
    };
    for (const t_sequence_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_findings findings;
        run_sequence(c, findings);
        // The wording of the finding is left open; a case fails when run_sequence reports nothing.
        EXPECT_FALSE(findings.empty());
    }
}

} // namespace
