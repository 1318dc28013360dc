/*
 * Collects the g_txt_ names mentioned in the window, drawing and DXF sources, finds their buffers
 * in g_ui_text_table and checks that no translation leaves them in English without a stated
 * reason. The English texts are copied first; then each translation is applied over a fresh
 * English pass and its buffers are compared with those copies. Exceptions come from
 * k_english_allowed, and the ones that were needed are noted so that the last loop can report the
 * rest. The buffers are global, so the order of the language switches matters and the fixture puts
 * English back at the end.
 */
#include "tests/support/texts/translation_directory.h"
#include "texts/set_language_by_name.h"
#include "texts/translation_table.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A message a language may leave in English, and why it may.
struct t_english_allowed
{
    // The buffer's name as text, since it is compared with the names found by the scan and not
    // with an address.
    const char* message;
    const char* language; // null: every language
    const char* why;
};

// A row without a language is justified as soon as one translation needs it. Printing has a row
// for each of its six languages instead, so when one of them gains a translation, that row alone
// is reported as no longer needed.
const t_english_allowed k_english_allowed[] = {
    {"g_txt_error_loading_file", nullptr,
     "the message came to be shown after the tables were written; no language has it, so it shows in "
     "English as any message a language lacks"},
    {"g_txt_some_invalid_values_have", nullptr,
     "only Romanian has the message; a paste that removes characters no file may hold says it, in English "
     "where the language lacks it"},
    {"g_txt_pasted_cell_took_lines", nullptr,
     "newer than every translation; a paste whose quoted cell took line ends names it, in English where the "
     "language lacks it"},
    {"g_txt_printing", "Estonian", "the language has no row for it and keeps the English text"},
    {"g_txt_printing", "Finnish", "the language has no row for it and keeps the English text"},
    {"g_txt_printing", "Latvian", "the language has no row for it and keeps the English text"},
    {"g_txt_printing", "Norwegian", "the language has no row for it and keeps the English text"},
    {"g_txt_printing", "Slovak", "the language has no row for it and keeps the English text"},
    {"g_txt_printing", "Slovenian", "the language has no row for it and keeps the English text"},
};

// Every g_txt_ name that a source or header under `folder` mentions.
std::set<std::string> message_names_read_under(const std::filesystem::path& folder)
{
    // An underscore is a word character, so the leading \b keeps a longer identifier that merely
    // contains g_txt_ from matching. The text is not parsed: a name in a comment or a string
    // counts as a mention too.
    const std::regex name_pattern("\\bg_txt_[a-z0-9_]+\\b");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string extension = entry.path().extension().string();
        // Both conditions are needed, as a directory may also have a name that ends in .h.
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
        {
            continue;
        }
        std::ifstream file(entry.path());
        // The extra parentheses around the first argument stop the line from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A default-constructed iterator marks the end. The matches point into text, which
        // therefore has to outlive the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), name_pattern), end; it != end; ++it)
        {
            names.insert(it->str());
        }
    }
    return names;
}

const t_ui_text_entry* find_entry(const std::string& name)
{
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        if (name == g_ui_text_table[i].name)
        {
            return &g_ui_text_table[i];
        }
    }
    // Null tells the caller that the name matched the pattern but belongs to no message buffer.
    return nullptr;
}

bool english_allowed(const std::string& message, const std::string& language)
{
    for (const t_english_allowed& allowed : k_english_allowed)
    {
        // The message and the language must both fit. "g_txt_printing" is allowed for "Finnish"
        // but not for "German", while a row with a null language fits whichever language is asked
        // about.
        if (message == allowed.message && (allowed.language == nullptr || language == allowed.language))
        {
            return true;
        }
    }
    return false;
}

class ReadMessagesTranslated : public ::testing::Test
{
  protected:
    // Runs after a failed ASSERT too, so the last language applied does not leak into later tests
    // of the same program.
    void TearDown() override { set_language_by_name("English"); }
};

// Every message the windows read is in the language once it is applied after
// English, as at start-up; only the allowed ones may still read in English.
// A language's own word that is spelt as the English one ("Material" in
// Spanish) is its translation: its profile states those words.
TEST_F(ReadMessagesTranslated, NoMessageTheWindowsReadStaysEnglish)
{
    // The windows and the drawings and DXF files they show and write.
    std::set<std::string> names;
    // A folder that does not exist makes the directory iterator throw, so renaming one fails the
    // test instead of quietly narrowing the scan.
    for (const char* folder : {"zarn2", "drawing", "dxf"})
    {
        const std::set<std::string> read_there =
            message_names_read_under(std::filesystem::path(ZARN_SOURCE_DIR) / folder);
        names.insert(read_there.begin(), read_there.end());
    }
    // With few names found, the loops below would have little to compare and could pass without
    // proving much. Exactly 100 names is already a failure.
    ASSERT_GT(names.size(), 100u) << "the scan of zarn2/ found too few messages to be the program's";

    std::vector<const t_ui_text_entry*> read;
    for (const std::string& name : names)
    {
        const t_ui_text_entry* entry = find_entry(name);
        // An EXPECT, so that one run reports every unknown name; the null check below then keeps
        // those out of the list.
        EXPECT_NE(entry, nullptr) << name << " is read under zarn2/ but is no message buffer";
        if (entry != nullptr)
        {
            read.push_back(entry);
        }
    }

    set_language_by_name("English");
    std::map<std::string, std::string> english;
    for (const t_ui_text_entry* entry : read)
    {
        // Stored as a std::string because entry->text points at the live buffer, which the next
        // language overwrites.
        english[entry->name] = entry->text;
    }

    std::set<std::string> allowances_used;
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        const t_translation_language& translation = g_translation_languages[i];
        const char* language = translation.name;
        if (translation.set == t_language_set::english)
        {
            continue;
        }
        // The English pass clears out the previous language. Without it a message that this
        // language lacks would still show, say, the Danish text, differ from English and be taken
        // for translated.
        set_language_by_name("English");
        set_language_by_name(language);
        for (const t_ui_text_entry* entry : read)
        {
            // The row is looked up by the address of the buffer. A translated row counts as the
            // language's own text even when it is spelt as in English; a row of the other form
            // does not, and the comparison of the texts decides.
            const t_translation_row* row = find_row(*translation.table, entry->text);
            const bool own_text = row != nullptr && row->form == t_row_form::translated;
            if (own_text || english[entry->name] != entry->text)
            {
                continue;
            }
            if (english_allowed(entry->name, language))
            {
                // The pair is noted as message, slash, language, for example
                // "g_txt_printing/Finnish", the form the last loop takes apart.
                allowances_used.insert(std::string(entry->name) + "/" + language);
                continue;
            }
            ADD_FAILURE() << language << " shows " << entry->name << " in English: \"" << entry->text << "\"";
        }
    }

    // An allowance that nothing needs any more hides the next fault; drop it.
    for (const t_english_allowed& allowed : k_english_allowed)
    {
        bool used = false;
        for (const std::string& pair : allowances_used)
        {
            // The slash ends the name, so an allowance cannot be satisfied by a longer message
            // name that begins the same way. For a row without a language the prefix alone is
            // enough; otherwise the whole pair must be equal, so "g_txt_printing/Finnish"
            // justifies the Finnish row and not the Estonian one.
            const std::string prefix = std::string(allowed.message) + "/";
            used = used || (pair.compare(0, prefix.size(), prefix) == 0 &&
                            (allowed.language == nullptr || pair == prefix + allowed.language));
        }
        EXPECT_TRUE(used) << allowed.message << " in "
                          << (allowed.language ? allowed.language : "every language")
                          << " is allowed in English but is translated or no longer read";
    }
}

} // namespace
