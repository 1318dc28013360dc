/*
 * Establishes which message buffers each translation writes by filling them all with filler,
 * applying that language alone and collecting the buffers that still hold nothing else. The result
 * is compared by name with a hand-written case for the language, which also states how many
 * messages are written, so the two figures check each other against the size of the table. The
 * lists of untouched buffers are built from small helpers that append the messages common to most
 * languages. A last comparison with g_translation_languages makes sure that a language added there
 * gets a case here.
 */
#include "tests/support/texts/language_checks.h"
#include "tests/support/texts/translation_directory.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// The messages added last, which only Romanian translates (all but
// g_txt_product).
const std::vector<char*> k_newest = {
    g_txt_ignore,
    g_txt_relative,
    g_txt_total,
    g_txt_paste_from_clipboard,
    g_txt_as_text,
    g_txt_product,
    g_txt_group,
    g_txt_move,
    g_txt_info,
    g_txt_fit,
    g_txt_allow_movement_pieces,
    g_txt_no_texture,
    g_txt_delete_all_data,
    g_txt_utilized_stock,
    g_txt_tabular,
    g_txt_column,
    g_txt_some_invalid_values_have,
    g_txt_bar,
    g_txt_additional,
};

// Messages newer than every translation: no language writes them yet. The
// message list names them in its last section.
const std::vector<char*> k_untranslated = {g_txt_pasted_cell_took_lines};

// Takes the list by value, so the append works on a copy of its own. Romanian calls it directly,
// because it writes the newest messages and they must not be listed as untouched.
std::vector<char*> untranslated_and(std::vector<char*> more)
{
    more.insert(more.end(), k_untranslated.begin(), k_untranslated.end());
    return more;
}

// Ends in untranslated_and, so a case names just what is particular to its language. For
// {g_txt_reused} the result is 1 + 19 + 1 = 21 buffers. A message that gains translations has to
// leave the shared list and go to the cases of the languages that still lack it.
std::vector<char*> newest_and(std::vector<char*> more)
{
    more.insert(more.end(), k_newest.begin(), k_newest.end());
    return untranslated_and(more);
}

// The untouched buffers and the written count describe the same fact from two sides, so a change
// in coverage means editing both.
struct CoverageCase
{
    const char* language;
    std::vector<char*> untouched; // the buffers the language does not write
    std::size_t written;          // the count of messages it writes, stated apart
    const char* why;
};

// Names make a failed comparison readable where addresses would not, and the set makes the order
// of the list irrelevant. Each pointer has to be a message buffer for its name to be found.
std::set<std::string> names_of(const std::vector<char*>& buffers)
{
    std::set<std::string> names;
    for (const char* buffer : buffers)
    {
        names.insert(message_name(buffer));
    }
    return names;
}

class TranslationCoverage : public ::testing::Test
{
  protected:
    // The test leaves filler and foreign texts in the global buffers, also when an ASSERT ends it
    // early, so English is written back here.
    void TearDown() override { set_language_by_name("English"); }
};

TEST_F(TranslationCoverage, EachLanguageWritesExactlyItsMessages)
{
    const CoverageCase cases[] = {
        {"Afrikaans", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Albanian", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Arabic", newest_and({g_txt_diagrams, g_txt_reused}), 601, "lacks Diagrams too"},
        {"Bulgarian", newest_and({}), 603, "writes Reused"},
        {"Czech", newest_and({}), 603, "writes Reused"},
        {"Chinese", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Korean", newest_and({g_txt_diagrams, g_txt_reused}), 601, "lacks Diagrams too"},
        {"Croatian", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Danish", newest_and({g_txt_polygon_must_have_at, g_txt_reused}), 601,
         "lacks the three-vertex polygon message but writes Printing (Trykning)"},
        {"Estonian", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "lacks Printing: it keeps the text of the language before"},
        {"Finnish", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "lacks Printing: it keeps the text of the language before"},
        {"French", newest_and({g_txt_polygon_must_have_at_2, g_txt_reused}), 601,
         "lacks the two-vertex polygon message, not the three-vertex one"},
        {"German", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Greek", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Hindi", newest_and({g_txt_reused}), 602, "reached only by a stored name, same coverage"},
        {"Indonesian", newest_and({g_txt_reused}), 602, "lacks the newest messages and Reused"},
        {"Italian", newest_and({}), 603, "writes Reused"},

        {"Latvian", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "second set, lacks Printing and the three-vertex polygon message"},
        {"Lithuanian", newest_and({g_txt_reused}), 602,
         "second set, every message but the newest and Reused"},
        {"Hungarian", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Malaysian", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Dutch", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Norwegian", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "second set, lacks Printing and the three-vertex polygon message"},
        {"Polish", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Portuguese", newest_and({g_txt_reused}), 602,
         "second set, every message but the newest and Reused"},
        {"Romana", untranslated_and({g_txt_product}), 621,
         "Romanian writes Reused and all newest messages but Product"},
        {"Russian", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Slovak", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "second set, lacks Printing and the three-vertex polygon message"},
        {"Slovenian", newest_and({g_txt_polygon_must_have_at, g_txt_printing, g_txt_reused}), 600,
         "second set, lacks Printing and the three-vertex polygon message"},
        {"Spanish", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Swedish", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Thai", newest_and({g_txt_reused}), 602, "second set, every message but the newest and Reused"},
        {"Turkish", newest_and({g_txt_reused}), 602, "writes the same messages as Ukrainian"},
        {"Ukrainian", newest_and({g_txt_reused}), 602, "writes the same messages as Turkish"},
        {"Vietnamese", newest_and({g_txt_reused}), 602,
         "second set, every message but the newest and Reused"},
    };

    std::set<std::string> languages_seen;
    for (const CoverageCase& c : cases)
    {
        // Adds the language and its reason to whatever fails in this pass, including the set
        // comparison, which names no language itself.
        SCOPED_TRACE(std::string(c.language) + ": " + c.why);
        languages_seen.insert(c.language);
        // Most cases add up as 21 + 602 = 623, Bulgarian as 20 + 603 and Romanian as 2 + 621. A
        // buffer listed twice in a case breaks the sum, though names_of would hide it. A new
        // message changes the total and so affects every case; the ASSERT stops at the first one
        // that does not fit.
        ASSERT_EQ(c.untouched.size() + c.written, g_ui_text_count) << "the case contradicts itself";

        // Must be repeated for each language and come before the switch: texts left from the
        // previous case would otherwise count as written by this one. No English pass is made
        // either, since it would replace the filler in the very messages the language lacks.
        fill_every_buffer_with_filler();
        set_language_by_name(c.language);

        std::vector<char*> untouched;
        for (std::size_t i = 0; i < g_ui_text_count; ++i)
        {
            // The buffer must hold nothing but filler to count as untouched; one that received a
            // short text counts as written.
            if (holds_only_filler(g_ui_text_table[i].text))
            {
                // The table gives a pointer to const while the lists hold char*, so the cast is
                // there to match the types. Nothing is written through it.
                untouched.push_back(const_cast<char*>(g_ui_text_table[i].text));
            }
        }
        // Fails in both directions: a listed buffer that the language does write, and an unlisted
        // one that it leaves alone. As an EXPECT it lets the remaining languages run.
        EXPECT_EQ(names_of(untouched), names_of(c.untouched));
    }
    // English is left out because it is the source text and has no case above.
    std::set<std::string> translations;
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        if (g_translation_languages[i].set != t_language_set::english)
        {
            translations.insert(g_translation_languages[i].name);
        }
    }
    // Catches a translation without a case, and also a case whose name is not in the directory,
    // such as a misspelt one.
    EXPECT_EQ(languages_seen, translations) << "every translation has exactly one case";
}

} // namespace
