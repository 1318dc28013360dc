#ifndef ZARN_PROJECT_SHEET_TEXT_BLOCK_H
#define ZARN_PROJECT_SHEET_TEXT_BLOCK_H

#include <cstdint>
#include <cstdio>

struct t_sheet_result;

// One layout's block of the ";"-separated results text: a caption line and
// the sheet's length, width, quantity, label and priority, then, as asked,
// the tables of pieces, wastes and cuts, each with a count line, a caption
// line and an empty line after it. Captions come from the message buffers
// in the current language. The block is meant for the user's spreadsheet:
// it first sets LC_NUMERIC to the environment's locale, so that measures
// carry the user's decimal separator, and leaves it so. The caller opens and
// closes file.
void write_sheet_text_block(const t_sheet_result& layout, FILE* file, uint8_t with_pieces,
                            uint8_t with_wastes, uint8_t with_cuts);

#endif
