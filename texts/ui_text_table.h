#ifndef ZARN_TEXTS_UI_TEXT_TABLE_H
#define ZARN_TEXTS_UI_TEXT_TABLE_H

#include <cstddef>
#include <cstring>

// The message buffers (t_ui_text_table): one global char array per
// user-interface message, holding its NUL-terminated UTF-8 text in the current
// language. Zero-filled at start-up, so every message is "" until an initialiser
// has run. Only the language initialisers write them; everyone else reads them,
// from their first byte, on the main thread, at the moment of use.
#define ZARN_UI_TEXT(name, capacity, english) extern char name[capacity];
#include "texts/ui_text_table.def"
#undef ZARN_UI_TEXT

// Copies a literal with its NUL into a message buffer. A text that does not fit
// the buffer fails to compile, so no initialiser can overflow or truncate.
template <std::size_t Capacity, std::size_t Size>
inline void copy_ui_text(char (&buffer)[Capacity], const char (&text)[Size])
{
    static_assert(Size <= Capacity, "the text with its NUL does not fit its message buffer");
    std::memcpy(buffer, text, Size);
}

// One row of the buffer directory: the buffer's name, its first byte and its
// capacity in bytes. Read-only; the buffers themselves stay the globals above.
struct t_ui_text_entry
{
    const char* name;
    const char* text;
    std::size_t capacity;
};

// Every message buffer, in declaration order.
extern const t_ui_text_entry g_ui_text_table[];
extern const std::size_t g_ui_text_count;

#endif
