#include "zarn2/dialogs/version_number.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int k_version_field_count = 4;

// One field as "%d" reads it (blanks, sign, digits), but a number outside the
// int range fails instead of overflowing: the text comes from a server.
bool read_version_field(const char* field, int* value)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(field, &end, 10);
    if (end == field || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

bool parse_version(const char* text, int* a, int* b, int* c, int* d)
{
    if (text == nullptr)
        return false;
    int fields[k_version_field_count] = {0, 0, 0, 0};
    int count = 0;
    const size_t n = std::strlen(text);
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // A dot that opens a field does not end one; the field then reads as
        // no number at the next dot or at the end.
        if (text[i] != '.' || i <= start)
            continue;
        if (!read_version_field(text + start, &fields[count]))
            return false;
        ++count;
        if (count == k_version_field_count)
        {
            *a = fields[0];
            *b = fields[1];
            *c = fields[2];
            *d = fields[3];
            return true;
        }
        start = i + 1;
    }
    if (n == 0 || !read_version_field(text + start, &fields[count]))
        return false;
    ++count;
    if (count != k_version_field_count)
        return false;
    *a = fields[0];
    *b = fields[1];
    *c = fields[2];
    *d = fields[3];
    return true;
}

bool is_newer_version(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4)
{
    if (a1 != b1)
        return a1 > b1;
    if (a2 != b2)
        return a2 > b2;
    if (a3 != b3)
        return a3 > b3;
    return a4 > b4;
}
