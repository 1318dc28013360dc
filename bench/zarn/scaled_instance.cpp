/*
 * Scales an instance in place: nesting parts have their copy count multiplied, while rectangles
 * and bar pieces are repeated as entries of their vectors.
 */
#include "bench/zarn/scaled_instance.h"

#include <vector>

namespace
{

template <typename T> void repeat_each(std::vector<T>& items, int32_t scale)
{
    std::vector<T> out;
    out.reserve(items.size() * static_cast<size_t>(scale));
    for (const T& item : items)
        out.insert(out.end(), static_cast<size_t>(scale), item);
    items.swap(out);
}

} // namespace

void scale_nest_instance(t_nest_instance& instance, int32_t scale)
{
    for (t_bench_part& part : instance.parts)
        part.copies *= scale;
    // The copies must be multiplied before this, as the strip length is worked out from them.
    if (instance.is_strip())
        instance.sheet_length = instance.ample_strip_length();
    else
        instance.sheet_count *= scale;
}

void scale_rect_instance(t_rect_instance& instance, int32_t scale)
{
    repeat_each(instance.pieces, scale);
}

void scale_bar_instance(t_bar_instance& instance, int32_t scale)
{
    repeat_each(instance.lengths, scale);
}
