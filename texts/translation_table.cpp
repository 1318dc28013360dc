#include "texts/translation_table.h"

#include <cstring>

void apply_translation(const t_translation_table& table)
{
    for (std::size_t i = 0; i < table.count; ++i)
    {
        const t_translation_row& row = table.rows[i];
        // The whole text and its NUL, nothing after: a reader stops at the NUL.
        std::memcpy(row.buffer, row.text, row.size);
    }
}
