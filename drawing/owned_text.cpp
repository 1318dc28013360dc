/*
 * Duplicates a C string by measuring it once and copying its terminator along.
 */
#include "drawing/owned_text.h"

#include <cstring>

char* copy_text_or_null(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
