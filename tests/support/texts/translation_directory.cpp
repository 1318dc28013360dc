/*
 * Puts each language's name, set, table and check function in one array, with two linear searches:
 * by name for a language, and by buffer address for a row of a table. English becomes an ordinary
 * entry through a table built at compile time from the message list, so callers can treat it like
 * the translations, except that its checks pointer is null and must be tested before a call.
 * Pointers found by name stay valid for the whole run.
 */
#include "tests/support/texts/translation_directory.h"

#include "tests/support/texts/language_checks_list.h"

#include <cstring>

namespace
{

// English as a table: every message with its English text, like init_texts_english.
constexpr t_translation_row k_english_rows[] = {
#define ZARN_UI_TEXT(name, capacity, english) ZARN_ENGLISH(name),
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT
};

// The count comes from the array, so a message added to ui_text_table.def reaches the English
// table without a change here.
const t_translation_table k_english = {k_english_rows, sizeof(k_english_rows) / sizeof(k_english_rows[0])};

} // namespace

// The seventeen languages of the first set come before the eighteen of the second, which with
// English makes 36 entries. The header's extern declaration gives this const array external
// linkage; without it the name would be local to this file. A new language needs its table, its
// check function and a row here.
const t_translation_language g_translation_languages[] = {
    {"English", t_language_set::english, &k_english, nullptr},
    {"Afrikaans", t_language_set::first_seventeen, &g_translation_afrikaans, afrikaans_checks},
    {"Albanian", t_language_set::first_seventeen, &g_translation_albanian, albanian_checks},
    {"Arabic", t_language_set::first_seventeen, &g_translation_arabic, arabic_checks},
    {"Bulgarian", t_language_set::first_seventeen, &g_translation_bulgarian, bulgarian_checks},
    {"Czech", t_language_set::first_seventeen, &g_translation_czech, czech_checks},
    {"Chinese", t_language_set::first_seventeen, &g_translation_chinese, chinese_checks},
    {"Korean", t_language_set::first_seventeen, &g_translation_korean, korean_checks},
    {"Croatian", t_language_set::first_seventeen, &g_translation_croatian, croatian_checks},
    {"Danish", t_language_set::first_seventeen, &g_translation_danish, danish_checks},
    {"Estonian", t_language_set::first_seventeen, &g_translation_estonian, estonian_checks},
    {"Finnish", t_language_set::first_seventeen, &g_translation_finnish, finnish_checks},
    {"French", t_language_set::first_seventeen, &g_translation_french, french_checks},
    {"German", t_language_set::first_seventeen, &g_translation_german, german_checks},
    {"Greek", t_language_set::first_seventeen, &g_translation_greek, greek_checks},
    {"Hindi", t_language_set::first_seventeen, &g_translation_hindi, hindi_checks},
    {"Indonesian", t_language_set::first_seventeen, &g_translation_indonesian, indonesian_checks},
    {"Italian", t_language_set::first_seventeen, &g_translation_italian, italian_checks},
    {"Latvian", t_language_set::second_eighteen, &g_translation_latvian, latvian_checks},
    {"Lithuanian", t_language_set::second_eighteen, &g_translation_lithuanian, lithuanian_checks},
    {"Hungarian", t_language_set::second_eighteen, &g_translation_hungarian, hungarian_checks},
    {"Malaysian", t_language_set::second_eighteen, &g_translation_malaysian, malaysian_checks},
    {"Dutch", t_language_set::second_eighteen, &g_translation_dutch, dutch_checks},
    {"Norwegian", t_language_set::second_eighteen, &g_translation_norwegian, norwegian_checks},
    {"Polish", t_language_set::second_eighteen, &g_translation_polish, polish_checks},
    {"Portuguese", t_language_set::second_eighteen, &g_translation_portuguese, portuguese_checks},
    {"Romana", t_language_set::second_eighteen, &g_translation_romana, romana_checks},
    {"Russian", t_language_set::second_eighteen, &g_translation_russian, russian_checks},
    {"Slovak", t_language_set::second_eighteen, &g_translation_slovak, slovak_checks},
    {"Slovenian", t_language_set::second_eighteen, &g_translation_slovenian, slovenian_checks},
    {"Spanish", t_language_set::second_eighteen, &g_translation_spanish, spanish_checks},
    {"Swedish", t_language_set::second_eighteen, &g_translation_swedish, swedish_checks},
    {"Thai", t_language_set::second_eighteen, &g_translation_thai, thai_checks},
    {"Turkish", t_language_set::second_eighteen, &g_translation_turkish, turkish_checks},
    {"Ukrainian", t_language_set::second_eighteen, &g_translation_ukrainian, ukrainian_checks},
    {"Vietnamese", t_language_set::second_eighteen, &g_translation_vietnamese, vietnamese_checks},
};

// Must follow the array's definition, since the header declares the array without a size and
// sizeof needs the complete type.
const std::size_t g_translation_language_count =
    sizeof(g_translation_languages) / sizeof(g_translation_languages[0]);

const t_translation_language* find_translation_language(const char* name)
{
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        // The comparison is exact and case-sensitive: "Romana" is found, while "romana" or
        // "Romanian" matches no entry and gives null. The name itself must not be null.
        if (std::strcmp(g_translation_languages[i].name, name) == 0)
        {
            return &g_translation_languages[i];
        }
    }
    return nullptr;
}

const t_translation_row* find_row(const t_translation_table& table, const char* buffer)
{
    for (std::size_t i = 0; i < table.count; ++i)
    {
        // Buffers are compared by address, not content, so the result does not depend on the text
        // a buffer holds at the time.
        if (table.rows[i].buffer == buffer)
        {
            return &table.rows[i];
        }
    }
    return nullptr;
}
