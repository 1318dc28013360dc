#ifndef ZARN_DRAWING_OWNED_TEXT_H
#define ZARN_DRAWING_OWNED_TEXT_H

// A new[] copy of text of exactly its length plus one, or null for a null
// text. The caller owns it and frees it with delete[].
char* copy_text_or_null(const char* text);

#endif
