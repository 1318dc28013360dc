#ifndef ZARN_TEXTS_SET_LANGUAGE_BY_NAME_H
#define ZARN_TEXTS_SET_LANGUAGE_BY_NAME_H

typedef void (*t_language_initialiser)();

// The initialiser of the language called `name` (a NUL-terminated UTF-8 English
// language name, compared byte for byte, case-sensitive, untrimmed); the English
// one for any other name, the empty text and a null pointer.
t_language_initialiser find_language_initialiser(const char* name);

// Runs exactly that one initialiser. No English pass runs first: a message the
// language lacks keeps its current text, so callers that want English behind a
// language's gaps apply "English" first themselves. Main thread only.
void set_language_by_name(const char* name);

#endif
