#ifndef ZARN_TEXTS_INIT_TEXTS_H
#define ZARN_TEXTS_INIT_TEXTS_H

// The language initialisers. Each copies its language's text of every message
// it translates, with the NUL, into that message's buffer (texts/ui_text_table.h);
// a buffer of a message it does not translate keeps what it held. Running one
// again gives the same state. Main thread only.

// Writes the English text of every message.
void init_texts_english();

void init_texts_afrikaans();
void init_texts_albanian();
void init_texts_arabic();
void init_texts_bulgarian();
void init_texts_czech();
void init_texts_chinese();
void init_texts_korean();
void init_texts_croatian();
void init_texts_danish();
void init_texts_estonian();
void init_texts_finnish();
void init_texts_french();
void init_texts_german();
void init_texts_greek();
void init_texts_hindi();
void init_texts_indonesian();
void init_texts_italian();

void init_texts_latvian();
void init_texts_lithuanian();
void init_texts_hungarian();
void init_texts_malaysian();
void init_texts_dutch();
void init_texts_norwegian();
void init_texts_polish();
void init_texts_portuguese();
// Romanian.
void init_texts_romana();
void init_texts_russian();
void init_texts_slovak();
void init_texts_slovenian();
void init_texts_spanish();
void init_texts_swedish();
void init_texts_thai();
void init_texts_turkish();
void init_texts_ukrainian();
void init_texts_vietnamese();

#endif
