#include "geometry/code_point.h"

#include "geometry/code_point_table.h"

#include <algorithm>

namespace
{

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

t_code_point_kind code_point_kind(uint32_t code_point)
{
    if (code_point < 0x10000)
    {
        const uint8_t* const block = k_bmp_kinds[k_bmp_block_of[code_point >> 8]];
        const uint32_t bits = block[(code_point & 0xFF) >> 2] >> (2 * (code_point & 3));
        return static_cast<t_code_point_kind>(bits & 3);
    }
    if (code_point > 0x10FFFF)
        return t_code_point_kind::other;
    const t_code_point_run* const end = k_code_point_runs + k_code_point_run_count;
    const t_code_point_run* const after =
        std::upper_bound(k_code_point_runs, end, code_point,
                         [](uint32_t c, const t_code_point_run& run) { return c < run.first; });
    // The first run starts at 0, so every code point lies in the run before.
    return static_cast<t_code_point_kind>((after - 1)->kind);
}

size_t decode_utf8(const char* s, uint32_t* code_point)
{
    const unsigned char lead = static_cast<unsigned char>(s[0]);
    *code_point = k_no_code_point;
    if (lead < 0x80)
    {
        *code_point = lead;
        return 1;
    }
    // The lead byte sets the length and the range of the second byte, which
    // keeps out overlong forms, surrogates and code points beyond U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
        return 1;
    const unsigned char second = static_cast<unsigned char>(s[1]);
    if (second < low || second > high)
        return 1;
    value = (value << 6) | (second & 0x3F);
    // The text's NUL is no continuation byte, so reading stops at its end.
    for (size_t i = 2; i < length; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(s[i]);
        if (!is_continuation(next))
            return 1;
        value = (value << 6) | (next & 0x3F);
    }
    *code_point = value;
    return length;
}
