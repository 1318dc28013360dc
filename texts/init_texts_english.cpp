/*
 * Expands the message table into one size-checked copy per message, so a message added there is
 * initialised here without further edits.
 */
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

void init_texts_english()
{
#define ZARN_UI_TEXT(name, capacity, english)                                                                \
    static_assert(sizeof(english) <= (capacity), "English text of " #name " does not fit its buffer");       \
    copy_ui_text(name, english);
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT
}
