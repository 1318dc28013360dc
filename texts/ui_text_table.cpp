/*
 * Expands one message list twice, so the buffers and their directory share order and sizes.
 */
#include "texts/ui_text_table.h"

#define ZARN_UI_TEXT(name, capacity, english) char name[capacity];
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT

const t_ui_text_entry g_ui_text_table[] = {
#define ZARN_UI_TEXT(name, capacity, english) {#name, name, sizeof(name)},
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT
};

// Derived from the array, so it follows the list.
const std::size_t g_ui_text_count = sizeof(g_ui_text_table) / sizeof(g_ui_text_table[0]);
