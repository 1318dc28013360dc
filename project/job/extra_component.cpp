/*
 * Keeps one counted part in memory and moves it to and from XML. write_xml and read_xml fill or
 * read a node the caller supplies, and the two library file methods wrap them in a document of
 * their own. Copying, assigning and reading mark a record as defined, reset unmarks it and the
 * presets leave the mark alone.
 */
#include "project/job/extra_component.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <cstring>

t_extra_component::t_extra_component() : defined(0), price(0.0) {}

// Sets defined instead of taking it from other, so even the copy of a blank record counts as
// defined; code that needs the source's flag has to put it back, as the list's add_or_merge does.
t_extra_component::t_extra_component(const t_extra_component& other)
    : defined(1), name(other.name), unit(other.unit), price(other.price), quantity(other.quantity),
      label(other.label)
{
}

t_extra_component& t_extra_component::operator=(const t_extra_component& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    unit = other.unit;
    price = other.price;
    quantity = other.quantity;
    label = other.label;
    defined = 1;
    return *this;
}

t_extra_component::~t_extra_component() {}

void t_extra_component::reset()
{
    defined = 0;
    name.clear();
    unit.clear();
    price = 0.0;
    quantity = t_measure();
    label.clear();
}

bool t_extra_component::operator==(const t_extra_component& other) const
{
    return name.equals_nocase(other.name);
}

bool t_extra_component::operator!=(const t_extra_component& other) const
{
    return !(*this == other);
}

int32_t t_extra_component::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "name", name);
    append_string_child(node, "unit", unit);
    append_real_child(node, "price", price);
    append_measure_child(node, "quantity", quantity);
    append_string_child(node, "label", label);
    return 1;
}

int32_t t_extra_component::read_xml(pugi::xml_node node)
{
    // Read over a record with unit "pcs" and price 2, a node holding just a name replaces the
    // name, keeps "pcs" and sets price and quantity to 0.
    read_string_keep(node, "name", name);
    read_string_keep(node, "unit", unit);
    price = read_real_or(node, "price", 0.0);
    read_measure_or(node, "quantity", quantity, t_measure(0));
    read_string_or(node, "label", label, "");
    defined = 1;
    return 1;
}

bool t_extra_component::round_quantity_down(int64_t n)
{
    return quantity.round_down_to_denominator(n);
}

int32_t t_extra_component::save_library_file(const char* folder) const
{
    // Must be in place before write_xml, which turns the price into text: under a comma locale 0.5
    // could otherwise be stored as "0,5".
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("extra_component"));
    // The two texts are joined as they are: "lib/nut/" gives "lib/nut/extra_component.xml", but
    // "lib/nut" would give "lib/nutextra_component.xml".
    const t_string path(folder, k_extra_component_library_file);
    return save_xml_document(doc, path.text) ? 1 : 0;
}

int32_t t_extra_component::load_library_file(const char* folder, const char* expected_name)
{
    t_c_numeric_scope c_numbers;
    const t_string path(folder, k_extra_component_library_file);
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path.text))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // The fields are overwritten before the name is compared, so after a mismatch this record
    // holds the file's values although the result is 0.
    read_xml(data.child("extra_component"));
    // Stricter than operator==: a file naming "Nut M4" is refused when "nut m4" is expected. The
    // null test comes first because strcmp needs two valid strings.
    if (expected_name == nullptr || std::strcmp(name.text, expected_name) != 0)
        return 0;
    defined = 1;
    return 1;
}

void t_extra_component::set_screw_m4()
{
    name = "screw m4";
    unit = "pcs";
    price = 1.0;
    quantity = t_measure(100);
}

void t_extra_component::set_nut_m4()
{
    name = "nut m4";
    unit = "pcs";
    price = 0.5;
    quantity = t_measure(20);
}
