/*
 * Records the amount of one named component, with a flag that tells a blank record from a filled
 * one. Entries match by name alone, so equal entries can hold different quantities.
 */
#include "project/job/named_quantity.h"

#include "project/xml_fields.h"

#include <pugixml.hpp>

t_named_quantity::t_named_quantity() : defined(0) {}

// The flag is set, not copied: even a copy of a blank entry counts as defined.
t_named_quantity::t_named_quantity(const t_named_quantity& other)
    : defined(1), name(other.name), quantity(other.quantity)
{
}

t_named_quantity& t_named_quantity::operator=(const t_named_quantity& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    quantity = other.quantity;
    defined = 1;
    return *this;
}

t_named_quantity::~t_named_quantity() {}

bool t_named_quantity::operator==(const t_named_quantity& other) const
{
    return name.equals_nocase(other.name);
}

bool t_named_quantity::operator!=(const t_named_quantity& other) const
{
    return !(*this == other);
}

int32_t t_named_quantity::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "name", name);
    append_measure_child(node, "quantity", quantity);
    return 1;
}

int32_t t_named_quantity::read_xml(pugi::xml_node node)
{
    read_string_keep(node, "name", name);
    // The fallback replaces the held value: an entry holding 5 becomes 1 when the child is
    // missing.
    read_measure_or(node, "quantity", quantity, t_measure(1));
    defined = 1;
    return 1;
}

bool t_named_quantity::round_quantity_up(int64_t n)
{
    return quantity.round_up_to_denominator(n);
}
