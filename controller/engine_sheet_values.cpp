/*
 * Keeps a run of mixed values as untyped 64-bit words with one read cursor. The words do not
 * record their kind, so the takes must follow the puts in kind as well as in order.
 */
#include "controller/engine_sheet_values.h"

#include "geometry/double_bits.h"

#include <cstring>

void t_engine_sheet_values::clear()
{
    words.clear();
    next = 0;
}

void t_engine_sheet_values::put_real(double value)
{
    words.push_back(double_bits(value));
}

void t_engine_sheet_values::put_int(int32_t value)
{
    // Widened with its sign: -1 becomes 64 one bits, which take_int narrows back to -1.
    words.push_back(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

void t_engine_sheet_values::put_byte(uint8_t value)
{
    words.push_back(value);
}

void t_engine_sheet_values::put_user(uint64_t value)
{
    words.push_back(value);
}

uint64_t t_engine_sheet_values::take()
{
    // The cursor stays put on an overrun, so a later put is still read.
    return next < words.size() ? words[next++] : 0;
}

double t_engine_sheet_values::take_real()
{
    const uint64_t bits = take();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t t_engine_sheet_values::take_int()
{
    return static_cast<int32_t>(static_cast<int64_t>(take()));
}

uint8_t t_engine_sheet_values::take_byte()
{
    return static_cast<uint8_t>(take());
}

uint64_t t_engine_sheet_values::take_user()
{
    return take();
}

bool t_engine_sheet_values::same_as(const t_engine_sheet_values& other) const
{
    return words == other.words;
}
