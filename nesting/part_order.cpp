/*
 * Ranks nesting parts by box area, then walks that ranking to number and count runs of equal
 * parts. The ranking holds positions in the part list, so the records stay where they are, and it
 * must be filled before the grouping functions read it. Those compare neighbours only, so equal
 * parts standing apart fall into separate groups. The remaining functions measure grown outlines,
 * write or recreate part rows in XML, and print debug text.
 */
#include "nesting/part_order.h"

#include "nesting/nest_key_sorts.h"

#include <cstdio>

namespace
{

// Box area of the part's initial outline.
double box_area(const TNestPart& part)
{
    // The circle goes first only for circle parts; otherwise a polygon wins over a circle, and a
    // part with neither outline counts as area 0.
    if (part.type == k_outline_circle && part.initial_circle != nullptr)
        return part.initial_circle->box.L * part.initial_circle->box.W;
    if (part.initial_polygon != nullptr)
        return part.initial_polygon->box.L * part.initial_polygon->box.W;
    if (part.initial_circle != nullptr)
        return part.initial_circle->box.L * part.initial_circle->box.W;
    return 0.0;
}

int32_t variants_of(const TNestPart& part)
{
    // A negative rotation count is taken as zero. With allow_mirror 1 and 4 rotations this gives 2
    // x 4 = 8.
    return (part.allow_mirror + 1) * (part.num_rotations > 0 ? part.num_rotations : 0);
}

} // namespace

void OrderPartsBySize(const TNestPartList& parts, int32_t* order, double tol)
{
    if (parts.count < 1)
        return;
    TClassValueKey* keys = new TClassValueKey[parts.count];
    for (int32_t k = 0; k < parts.count; ++k)
    {
        order[k] = k;
        keys[k].index = parts.parts[k].index;
        // With one class shared by all keys, the box area is the first thing that can tell two
        // parts apart.
        keys[k].class_id = 0;
        keys[k].value = box_area(parts.parts[k]);
    }
    // The range is inclusive, hence count - 1 as its end.
    SortKeysByClassValueIndex(keys, order, nullptr, 0, parts.count - 1, tol);
    delete[] keys;
}

void NumberIdenticalPartGroups(TNestPartList& parts, const int32_t* order, double tol)
{
    if (parts.count < 1 || parts.group_numbers == nullptr)
        return;
    int32_t next = 1;
    parts.group_numbers[0] = 0;
    for (int32_t k = 0; k + 1 < parts.count; ++k)
    {
        const TNestPart& a = parts.parts[order[k]];
        const TNestPart& b = parts.parts[order[k + 1]];
        // Parts A A B B C along the order get 0 0 1 1 2.
        parts.group_numbers[k + 1] = b.Equals(a, 0, tol) ? parts.group_numbers[k] : next++;
    }
}

int32_t CountPartGridVariants(TNestPartList& parts, const int32_t* order, int32_t ignore_centre,
                              int32_t& variants, double tol)
{
    variants = 0;
    // Cleared before the early return, so an empty list leaves zeros and not the counts of an
    // earlier call.
    parts.group_count = 0;
    parts.pair_group_count = 0;
    if (parts.count < 1)
        return 0;
    parts.group_count = 1;
    variants = variants_of(parts.parts[order[0]]);
    for (int32_t k = 0; k + 1 < parts.count; ++k)
    {
        const TNestPart& here = parts.parts[order[k]];
        const TNestPart& next = parts.parts[order[k + 1]];
        if (next.Equals(here, ignore_centre, tol))
        {
            // Counts a run of equals once, at its second member: A A A B B gives two pair groups,
            // as the third A also equals the part two places back.
            if (k == 0 || !next.Equals(parts.parts[order[k - 1]], ignore_centre, tol))
                ++parts.pair_group_count;
        }
        else
        {
            ++parts.group_count;
            // Only the first part of a group adds its variants.
            variants += variants_of(next);
        }
    }
    return variants;
}

bool AllPartsIdentical(const TNestPartList& parts, const int32_t* order, int32_t n, int32_t ignore_centre,
                       double tol)
{
    // An n beyond the list is cut to the parts there are.
    for (int32_t k = 0; k + 1 < n && k + 1 < parts.count; ++k)
    {
        if (!parts.parts[order[k + 1]].Equals(parts.parts[order[k]], ignore_centre, tol))
            return false;
    }
    return true;
}

double MaxOffsetOutlineExtent(const TNestPartList& parts)
{
    double extent = 0.0;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const TNestPart& part = parts.parts[i];
        if (part.type == k_outline_circle)
        {
            // Preparation moves grown boxes to start at the origin, so max x is the full length.
            if (part.offset_circle != nullptr && part.offset_circle->box.max.x > extent)
                extent = part.offset_circle->box.max.x;
            continue;
        }
        for (int32_t r = 0; part.offset_polygons != nullptr && r < part.num_rotations; ++r)
        {
            if (part.offset_polygons[r].box.max.x > extent)
                extent = part.offset_polygons[r].box.max.x;
        }
    }
    return extent;
}

bool WritePartRows(const TNestPartList& parts, pugi::xml_node element, int32_t ignore_centre, double tol)
{
    int32_t i = 0;
    while (i < parts.count)
    {
        int32_t j = i + 1;
        // Runs follow the list itself, not the size ranking: A A B A gives rows with quantities 2,
        // 1 and 1.
        while (j < parts.count && parts.parts[j].Equals(parts.parts[i], ignore_centre, tol))
            ++j;
        parts.parts[i].WriteXmlRow(element.append_child("row"), j - i);
        i = j;
    }
    return true;
}

bool ReadPartRows(TNestPartList& parts, pugi::xml_node element)
{
    parts.Clear();
    int32_t rows = 0;
    // The rows are counted first because the records are allocated in one go.
    for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"))
        ++rows;
    parts.Allocate(rows);
    for (int32_t i = 0; i < parts.count; ++i)
    {
        parts.parts[i].type = k_outline_unset;
        parts.parts[i].index = -1;
    }
    return true;
}

void DumpPartsText(const TNestPartList& parts, FILE* out)
{
    std::fprintf(out, " PARTS COUNT = % d \n ", parts.count);
    for (int32_t k = 0; k < parts.count; ++k)
    {
        std::fprintf(out, " PART # % d \n ", k);
        std::fprintf(
            out, "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --done print "
                 "part \n ");
        parts.parts[k].Dump(out);
    }
}

char* FormatCommentLine(const char* text, char* destination, size_t size)
{
    // A null text still yields the comment marks and line end; a null destination or zero size
    // writes nothing.
    if (destination != nullptr && size > 0)
        std::snprintf(destination, size, "// %s\n", text != nullptr ? text : "");
    return destination;
}
