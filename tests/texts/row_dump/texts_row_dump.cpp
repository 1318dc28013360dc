// Writes every row of every language's table to standard output, one line
// each, for the row lint (tests/texts/translation_row_lint.py):
//   language <TAB> buffer <TAB> form <TAB> capacity <TAB> size <TAB> bytes
// with form "text" or "english", size counting the NUL and bytes the row's
// `size` bytes in hexadecimal.
#include "tests/support/texts/language_checks.h"
#include "tests/support/texts/translation_directory.h"

#include <cstdio>

int main()
{
    for (std::size_t i = 0; i < g_translation_language_count; ++i)
    {
        const t_translation_language& language = g_translation_languages[i];
        for (std::size_t r = 0; r < language.table->count; ++r)
        {
            const t_translation_row& row = language.table->rows[r];
            const char* name = message_name(row.buffer);
            const std::size_t capacity = message_capacity(row.buffer);
            std::printf("%s\t%s\t%s\t%zu\t%zu\t", language.name, name != nullptr ? name : "?",
                        row.form == t_row_form::translated ? "text" : "english", capacity, row.size);
            for (std::size_t b = 0; b < row.size; ++b)
            {
                std::printf("%02x", static_cast<unsigned>(static_cast<unsigned char>(row.text[b])));
            }
            std::printf("\n");
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
