#include "project/files/text_field.h"

#include <cstring>

int32_t next_text_field(const char* position, char separator, char* field, size_t field_size, int32_t& length)
{
    if (position == nullptr || field == nullptr || field_size == 0)
        return 0;
    size_t n = 0;
    for (;; ++n)
    {
        // The line reader ends every line in a line feed, so the NUL comes
        // right after it and closes no field of its own: a line "a;b\n"
        // holds two fields, not a third empty one. The NUL is tested first:
        // it never counts as a separator.
        if (position[n] == '\0')
            return 0;
        if (position[n] == separator || position[n] == '\n')
            break;
    }
    const size_t copied = n < field_size - 1 ? n : field_size - 1;
    std::memcpy(field, position, copied);
    field[copied] = '\0';
    length = static_cast<int32_t>(n);
    return 1;
}
