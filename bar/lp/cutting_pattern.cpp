/*
 * Manages the life of a pattern record and the quantity array it owns. Construction, copying and
 * freeing keep count in step with the array, and the loops here rely on count alone for their
 * bounds. Clearing resets the values but keeps the array, freeing does both, and the destructor
 * goes through freeing.
 */
#include "bar/lp/cutting_pattern.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/tolerance.h"

namespace
{
constexpr double k_shadow_cost_tolerance = 1e-6;
}

TCuttingPattern::TCuttingPattern()
    : stock_index(-1), parts_quantity(nullptr), count(0), repetitions(0.0), leftover(0.0), reserved1(0.0),
      reserved2(0.0), utilized_part_length(0.0), reserved3(0.0), shadow_cost(0.0)
{
}

TCuttingPattern::TCuttingPattern(int32_t n) : TCuttingPattern()
{
    // The delegated constructor has already set a null array and count 0, so returning here leaves
    // a complete empty pattern.
    if (n < 1)
        return;
    parts_quantity = new int32_t[n]();
    count = n;
}

TCuttingPattern::TCuttingPattern(const TCuttingPattern& other)
    : stock_index(other.stock_index), parts_quantity(nullptr), count(other.count),
      repetitions(other.repetitions), leftover(other.leftover), reserved1(other.reserved1),
      reserved2(other.reserved2), utilized_part_length(other.utilized_part_length),
      reserved3(other.reserved3), shadow_cost(other.shadow_cost)
{
    if (count > 0)
    {
        parts_quantity = new int32_t[count];
        for (int32_t i = 0; i < count; ++i)
            parts_quantity[i] = other.parts_quantity[i];
    }
    else
    {
        // A negative count is stored as 0, to match the null array.
        count = 0;
    }
}

TCuttingPattern& TCuttingPattern::operator=(const TCuttingPattern& other)
{
    if (&other == this)
        return *this;
    stock_index = other.stock_index;
    // Going from 3 entries to 5 replaces the array; 5 to 5 overwrites it in place, so the pointer
    // stays the same.
    if (count != other.count)
    {
        delete[] parts_quantity;
        parts_quantity = nullptr;
        count = other.count > 0 ? other.count : 0;
        if (count > 0)
            parts_quantity = new int32_t[count];
    }
    for (int32_t i = 0; i < count; ++i)
        parts_quantity[i] = other.parts_quantity[i];
    repetitions = other.repetitions;
    leftover = other.leftover;
    reserved1 = other.reserved1;
    reserved2 = other.reserved2;
    utilized_part_length = other.utilized_part_length;
    reserved3 = other.reserved3;
    shadow_cost = other.shadow_cost;
    return *this;
}

TCuttingPattern::~TCuttingPattern()
{
    Free();
}

void TCuttingPattern::Free()
{
    // Must come before the delete, because it writes zeros through the array.
    Clear();
    delete[] parts_quantity;
    parts_quantity = nullptr;
    // With a null pointer and count 0, a second call finds nothing to delete.
    count = 0;
}

void TCuttingPattern::Clear()
{
    stock_index = -1;
    repetitions = 0.0;
    leftover = 0.0;
    reserved1 = 0.0;
    reserved2 = 0.0;
    utilized_part_length = 0.0;
    reserved3 = 0.0;
    shadow_cost = 0.0;
    for (int32_t i = 0; i < count; ++i)
        parts_quantity[i] = 0;
}

bool TCuttingPattern::IsEqual(const TCuttingPattern& other) const
{
    // Repetitions, leftover and used length are not compared, so two patterns that differ only in
    // how often they are cut count as equal. Comparing count here also keeps the loop below within
    // both arrays.
    if (stock_index != other.stock_index || count != other.count ||
        !is_equal(shadow_cost, other.shadow_cost, k_shadow_cost_tolerance))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (parts_quantity[i] != other.parts_quantity[i])
            return false;
    return true;
}

void TCuttingPattern::Print(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    // Set up before the first real is printed, so the %lf lines below do not follow the program's
    // locale.
    t_c_numeric_scope c_numbers;
    std::fprintf(stream, "%s\n", title != nullptr ? title : "");
    std::fprintf(stream, "merged stock index = %d\n", stock_index);
    std::fprintf(stream, "repetitions = %lf\n", repetitions);
    std::fprintf(stream, "shadow cost = %lf\n", shadow_cost);
    std::fprintf(stream, "utilized_part_length = %lf\n", utilized_part_length);
    std::fputs("parts_quantity = ", stream);
    for (int32_t i = 0; i < count; ++i)
        std::fprintf(stream, "%d, ", parts_quantity[i]);
    std::fputs("\n", stream);
}
