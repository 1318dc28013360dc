#ifndef ZARN_TEXTS_TRANSLATION_TABLE_H
#define ZARN_TEXTS_TRANSLATION_TABLE_H

#include "texts/ui_text_english.h"
#include "texts/ui_text_table.h"

#include <cstddef>

// How a row came by its text: a translation, or the English text carried on
// purpose (a message that has no translation yet, or that no window shows).
enum class t_row_form : unsigned char
{
    translated,
    english,
};

// One row of a language's translation table: the message buffer it writes and
// the UTF-8 text it writes there, `size` bytes including the NUL. The text is a
// literal that lives for the whole run; nothing is owned.
struct t_translation_row
{
    char* buffer;
    const char* text;
    std::size_t size;
    t_row_form form;
};

// A language's translation table: one row per message the language writes, at
// most one row per buffer. A buffer without a row keeps whatever it holds.
struct t_translation_table
{
    const t_translation_row* rows;
    std::size_t count;
};

// Builds a row. A text that does not fit its buffer with its NUL fails to
// compile, so no table can overflow or truncate a buffer at run time.
template <std::size_t Capacity, std::size_t Size>
constexpr t_translation_row make_translation_row(char (&buffer)[Capacity], const char (&text)[Size],
                                                 t_row_form form)
{
    static_assert(Size <= Capacity, "the text with its NUL does not fit its message buffer");
    return t_translation_row{buffer, text, Size, form};
}

// The two row forms of the tables:
//   ZARN_TEXT(g_txt_about, "Om")   the language's text of the message;
//   ZARN_ENGLISH(g_txt_reused)     the English text, on purpose.
#define ZARN_TEXT(buffer, text) make_translation_row(buffer, text, t_row_form::translated)
#define ZARN_ENGLISH(buffer) make_translation_row(buffer, ui_text_english::buffer, t_row_form::english)

// Copies every row's text and its NUL to the start of its buffer; the bytes
// after the NUL stay as they were (they may hold the tail of a longer earlier
// text, which no reader reaches). Main thread only.
void apply_translation(const t_translation_table& table);

// The tables of the language initialisers (texts/init_texts.h), one per file in
// texts/translations.
extern const t_translation_table g_translation_afrikaans;
extern const t_translation_table g_translation_albanian;
extern const t_translation_table g_translation_arabic;
extern const t_translation_table g_translation_bulgarian;
extern const t_translation_table g_translation_czech;
extern const t_translation_table g_translation_chinese;
extern const t_translation_table g_translation_korean;
extern const t_translation_table g_translation_croatian;
extern const t_translation_table g_translation_danish;
extern const t_translation_table g_translation_estonian;
extern const t_translation_table g_translation_finnish;
extern const t_translation_table g_translation_french;
extern const t_translation_table g_translation_german;
extern const t_translation_table g_translation_greek;
extern const t_translation_table g_translation_hindi;
extern const t_translation_table g_translation_indonesian;
extern const t_translation_table g_translation_italian;

extern const t_translation_table g_translation_latvian;
extern const t_translation_table g_translation_lithuanian;
extern const t_translation_table g_translation_hungarian;
extern const t_translation_table g_translation_malaysian;
extern const t_translation_table g_translation_dutch;
extern const t_translation_table g_translation_norwegian;
extern const t_translation_table g_translation_polish;
extern const t_translation_table g_translation_portuguese;
extern const t_translation_table g_translation_romana;
extern const t_translation_table g_translation_russian;
extern const t_translation_table g_translation_slovak;
extern const t_translation_table g_translation_slovenian;
extern const t_translation_table g_translation_spanish;
extern const t_translation_table g_translation_swedish;
extern const t_translation_table g_translation_thai;
extern const t_translation_table g_translation_turkish;
extern const t_translation_table g_translation_ukrainian;
extern const t_translation_table g_translation_vietnamese;

#endif
