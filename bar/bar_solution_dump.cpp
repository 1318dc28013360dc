// Text dumps of result bars and solutions, for looking at a run by hand.

#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "geometry/xml_text.h"

#include <cstdio>

namespace
{

// The value is taken as 64-bit so that 32-bit counts and 64-bit length totals share one path; an
// int32_t argument widens without loss. `name` is written as given, so the caller puts the '=' in
// it.
void put_int_line(FILE* file, const char* name, int64_t value)
{
    char text[k_int_text_size];
    format_int(text, sizeof text, value);
    std::fputs(name, file);
    std::fputs(text, file);
    std::fputc('\n', file);
}

void put_real_line(FILE* file, const char* name, double value)
{
    char text[k_real_text_size];
    format_real(text, sizeof text, value);
    std::fputs(name, file);
    std::fputs(text, file);
    std::fputc('\n', file);
}

// "position, entry" per line.
void put_index_array(FILE* file, const char* name, const int32_t* values, int32_t count)
{
    std::fputs(name, file);
    std::fputc('\n', file);
    // The heading is already out, so an array that was never allocated shows as a name with no
    // entries under it.
    if (values == nullptr)
        return;
    char position[k_int_text_size];
    char entry[k_int_text_size];
    for (int32_t i = 0; i < count; ++i)
    {
        format_int(position, sizeof position, i);
        format_int(entry, sizeof entry, values[i]);
        std::fputs(position, file);
        std::fputs(", ", file);
        std::fputs(entry, file);
        std::fputc('\n', file);
    }
}

} // namespace

// Writes into a file the caller opened and leaves it open, since TBarSolution::Dump sends bar
// after bar into the same one.
void TBar::Dump(FILE* file) const
{
    put_int_line(file, "num_utilized=", num_utilized);
    char text[k_int_text_size];
    // Each index is followed by a comma, the last one too: pieces 4 and 9 give "4,9," and a bar
    // without pieces gives an empty line.
    for (int32_t i = 0; i < num_utilized; ++i)
    {
        format_int(text, sizeof text, pieces[i].demand_index);
        std::fputs(text, file);
        std::fputc(',', file);
    }
    std::fputc('\n', file);
    put_int_line(file, "stock_index=", stock_index);
    put_int_line(file, "length=", length);
    put_int_line(file, "utilized_part_length=", utilized_part_length);
    put_real_line(file, "waste=", waste);
    put_real_line(file, "cost=", cost);
    put_real_line(file, "utility=", utility);
    put_real_line(file, "last_blade_thick=", last_blade_thick);
    put_real_line(file, "waste_without_blade=", waste_without_blade);
}

void TBarSolution::Dump(const char* path) const
{
    // A null path does not reach fopen and ends like a file that cannot be opened. Mode "w" drops
    // what the file held before.
    FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (file == nullptr)
        return;
    put_int_line(file, "utilized_part_length=", utilized_part_length);
    put_int_line(file, "utilized_stock_length=", utilized_stock_length);
    put_int_line(file, "num_wastes=", num_wastes);
    put_int_line(file, "num_stock=", num_stock);
    put_int_line(file, "num_parts=", num_parts);
    put_int_line(file, "allocated_num_stock=", allocated_num_stock);
    put_int_line(file, "allocated_num_parts=", allocated_num_parts);
    put_real_line(file, "waste=", waste);
    put_real_line(file, "cost=", cost);
    put_real_line(file, "utility=", utility);
    put_real_line(file, "total_waste_without_blade=", total_waste_without_blade);
    // The allocated sizes bound both arrays; num_parts and num_stock count what takes part in the
    // search and may differ from them.
    put_index_array(file, "repository_index_where_a_demand_piece_is_placed=",
                    repository_index_where_a_demand_piece_is_placed, allocated_num_parts);
    put_index_array(file, "utilized_stocks=", utilized_stocks, allocated_num_stock);
    char number[k_int_text_size];
    int32_t k = 0;
    // k is the place in the list, the numbering that utilized_stocks holds, and not bar_number,
    // which can have gaps after a first-fit fill.
    for (const t_list_node* node = bars.head; node; node = node->next, ++k)
    {
        format_int(number, sizeof number, k);
        std::fputs("---------------Bar ", file);
        std::fputs(number, file);
        std::fputs("-------------------------\n", file);
        BarAt(node)->Dump(file);
    }
    std::fclose(file);
}
