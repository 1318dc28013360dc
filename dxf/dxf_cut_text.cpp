#include "dxf/dxf_cut_text.h"

void copy_cut_text(const char* text, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    if (text == nullptr)
        text = "";
    size_t i = 0;
    for (; i + 1 < size && text[i] != '\0'; ++i)
        buffer[i] = text[i];
    // A cut before a continuation byte would leave the start of a character.
    if (text[i] != '\0')
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            --i;
    buffer[i] = '\0';
}
