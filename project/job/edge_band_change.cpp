/*
 * Keeps one change of a band's stock as a value that can be copied, compared by name and filled
 * from a library file. load_library_entry opens and checks the document, then hands the band's
 * element to read_xml, which takes over name, price, thickness and quantity and does not touch
 * written.
 */
#include "project/job/edge_band_change.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/job/edge_band.h"
#include "project/xml_document_load.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <cstring>

t_edge_band_change::t_edge_band_change() : price(0.0), written(1) {}

t_edge_band_change::t_edge_band_change(const t_edge_band_change& other)
    : name(other.name), quantity(other.quantity), thickness(other.thickness), price(other.price),
      written(other.written)
{
}

t_edge_band_change& t_edge_band_change::operator=(const t_edge_band_change& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    quantity = other.quantity;
    thickness = other.thickness;
    price = other.price;
    // Copied as it stands, unlike the defined flag of t_edge_band, so an unwritten change stays
    // unwritten when it moves to another block.
    written = other.written;
    return *this;
}

t_edge_band_change::~t_edge_band_change() {}

bool t_edge_band_change::operator==(const t_edge_band_change& other) const
{
    return name.equals_nocase(other.name);
}

bool t_edge_band_change::operator!=(const t_edge_band_change& other) const
{
    return !(*this == other);
}

int32_t t_edge_band_change::read_xml(pugi::xml_node node)
{
    read_string_keep(node, "name", name);
    price = read_real_or(node, "price", 0.0);
    read_measure_or(node, "thickness", thickness, t_measure(0));
    read_measure_or(node, "quantity", quantity, t_measure(0));
    return 1;
}

int32_t t_edge_band_change::load_library_entry(const char* folder, const char* expected_name)
{
    t_c_numeric_scope c_numbers;
    const t_string path(folder, k_edge_band_library_file);
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path.text))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // Fills the entry before the name check, so a mismatch returns 0 with the values read already
    // taken over and written unchanged.
    read_xml(data.child("edge_band"));
    if (expected_name == nullptr || std::strcmp(name.text, expected_name) != 0)
        return 0;
    written = 1;
    return 1;
}
