#ifndef ZARN_TEXTS_UI_TEXT_ENGLISH_H
#define ZARN_TEXTS_UI_TEXT_ENGLISH_H

// The English text of every message as a compile-time constant, named like its
// buffer (ui_text_english::g_txt_about is "About"). Translation tables use them
// for rows that carry the English text; the buffers themselves are in
// texts/ui_text_table.h.
namespace ui_text_english
{

#define ZARN_UI_TEXT(name, capacity, english) inline constexpr char name[] = english;
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT

} // namespace ui_text_english

#endif
