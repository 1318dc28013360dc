// Compiled by a test that expects the compiler to reject it: a table row whose
// text does not fit its 20-byte buffer with the NUL.
#include "texts/translation_table.h"

constexpr t_translation_row k_rows[] = {
    ZARN_TEXT(g_txt_reused, "Wiederverwendete Reste"),
};
