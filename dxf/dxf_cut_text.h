#ifndef ZARN_DXF_DXF_CUT_TEXT_H
#define ZARN_DXF_DXF_CUT_TEXT_H

#include <cstddef>

// Copies text (UTF-8; null reads as empty) into buffer, cut to fit size bytes
// with the terminator: a text that does not fit loses whole characters from
// its end, never part of one, so that what a caller shows stays UTF-8.
// Nothing happens for a null buffer or a size of 0.
void copy_cut_text(const char* text, char* buffer, size_t size);

#endif
