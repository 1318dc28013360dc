#ifndef ZARN_TESTS_SUPPORT_TEXTS_TRANSLATION_DIRECTORY_H
#define ZARN_TESTS_SUPPORT_TEXTS_TRANSLATION_DIRECTORY_H

#include "tests/support/texts/language_checks.h"
#include "texts/translation_table.h"

#include <cstddef>

// Which limits a language's texts share with others: the seventeen languages
// of the first translation set, the eighteen of the second, or English.
enum class t_language_set
{
    english,
    first_seventeen,
    second_eighteen,
};

// One language as the tests see it: the name that selects it, its table and
// its checks (tests/texts/languages). English has a table made from the
// message list and no checks.
struct t_translation_language
{
    const char* name;
    t_language_set set;
    const t_translation_table* table;
    t_language_checks (*checks)();
};

// English first, then the 35 translations.
extern const t_translation_language g_translation_languages[];
extern const std::size_t g_translation_language_count;

// Null for a name that is not in the directory.
const t_translation_language* find_translation_language(const char* name);

// The row `language` writes into `buffer`; null when it writes none there.
const t_translation_row* find_row(const t_translation_table& table, const char* buffer);

#endif
