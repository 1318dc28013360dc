/*
 * Keeps the choices for printing cutting diagrams and moves them to and from XML. The plain fields
 * are handled here, while the margins reset, write and read themselves as a nested record. Reading
 * treats the two differently: a plain field that is absent falls back to its default, but absent
 * margins are left alone.
 */
#include "project/settings/sheets_print_options.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
constexpr int32_t k_sheets_per_page = 1;
constexpr double k_magnification = 100.0;
} // namespace

t_sheets_print_options::t_sheets_print_options()
{
    reset();
}

void t_sheets_print_options::reset()
{
    sheets_per_page_horizontal = k_sheets_per_page;
    sheets_per_page_vertical = k_sheets_per_page;
    print_magnification = k_magnification;
    print_only_usable_parts = 0;
    fill_wastes = 1;
    print_margins.reset();
}

bool t_sheets_print_options::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "sheets_per_page_horizontal", sheets_per_page_horizontal);
    append_int_child(node, "sheets_per_page_vertical", sheets_per_page_vertical);
    append_int_child(node, "print_only_usable_parts", print_only_usable_parts);
    append_int_child(node, "fill_wastes", fill_wastes);
    append_real_child(node, "print_magnification", print_magnification);
    // The margins get an element of their own, whose presence the reader tests before it touches
    // them.
    print_margins.write_xml(node.append_child("print_margins"));
    return true;
}

bool t_sheets_print_options::read_xml(pugi::xml_node node)
{
    sheets_per_page_horizontal = read_int_or(node, "sheets_per_page_horizontal", k_sheets_per_page);
    sheets_per_page_vertical = read_int_or(node, "sheets_per_page_vertical", k_sheets_per_page);
    print_only_usable_parts = read_flag_or(node, "print_only_usable_parts", 0);
    fill_wastes = read_flag_or(node, "fill_wastes", 1);
    print_magnification = read_real_or(node, "print_magnification", k_magnification);
    // child returns an empty node, false in a condition, when there is no such element. The
    // margins then keep what the record held before the call: the defaults in a new record, the
    // earlier values in a reused one.
    pugi::xml_node margins = node.child("print_margins");
    if (margins)
        print_margins.read_xml(margins);
    return true;
}
