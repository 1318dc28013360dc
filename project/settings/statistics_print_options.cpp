/*
 * Treats the statistics flags as one table of element names and member pointers, which resetting,
 * counting, writing and reading all walk. A flag added to the struct but not to the table would be
 * skipped by all four.
 */
#include "project/settings/statistics_print_options.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
// Ties an element name to the flag it stands for. The pointer to member names a field without an
// object; this->*e.flag applies it to the record at hand.
struct t_flag_element
{
    const char* name;
    uint8_t t_statistics_print_options::*flag;
};

// The order in which the flags are written.
constexpr t_flag_element k_flags[] = {
    {"utilized_parts", &t_statistics_print_options::utilized_parts},
    {"utilized_stock", &t_statistics_print_options::utilized_stock},
    {"garbage_waste", &t_statistics_print_options::garbage_waste},
    {"reused_waste", &t_statistics_print_options::reused_waste},
    {"materials", &t_statistics_print_options::materials},
    {"cuts", &t_statistics_print_options::cuts},
    {"misc", &t_statistics_print_options::misc},
    {"summary", &t_statistics_print_options::summary},
    {"title", &t_statistics_print_options::title},
    {"edge_bands", &t_statistics_print_options::edge_bands},
    {"extra_components", &t_statistics_print_options::extra_components},
    {"price", &t_statistics_print_options::price},
};
} // namespace

t_statistics_print_options::t_statistics_print_options()
{
    reset();
}

void t_statistics_print_options::reset()
{
    // The loop sets title along with the rest, so the exception below has to come after it.
    for (const t_flag_element& e : k_flags)
        this->*e.flag = 1;
    title = 0;
}

int32_t t_statistics_print_options::count_enabled() const
{
    int32_t count = 0;
    // Any nonzero flag adds exactly one, so a flag holding 5 does not count as five tables.
    for (const t_flag_element& e : k_flags)
        count += this->*e.flag != 0 ? 1 : 0;
    return count;
}

bool t_statistics_print_options::write_xml(pugi::xml_node node) const
{
    // The raw value is written, not a normalised 0 or 1.
    for (const t_flag_element& e : k_flags)
        append_int_child(node, e.name, this->*e.flag);
    return true;
}

bool t_statistics_print_options::read_xml(pugi::xml_node node)
{
    // kept: a missing table is printed, so an older file shows every table,
    // the title too, though a new record leaves the title out.
    for (const t_flag_element& e : k_flags)
        this->*e.flag = read_flag_or(node, e.name, 1);
    return true;
}
