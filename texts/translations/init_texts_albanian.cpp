/*
 * Writes no message, so every buffer keeps what it held.
 */
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

void init_texts_albanian() {}
