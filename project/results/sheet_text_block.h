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
// measures carry the decimal separator of the environment's numeric locale.
// Only the calling thread switches to that locale, and only during the call;
// the process's locale is left as it was. The caller opens and closes file.
void write_sheet_text_block(const t_sheet_result& layout, FILE* file, uint8_t with_pieces,
                            uint8_t with_wastes, uint8_t with_cuts);

#endif
