/*
 * Holds the data of one edge band and moves it to and from XML. write_xml and read_xml work on a
 * node handed in by the caller, be it an element of a list or of the band's own library file;
 * save_library_file and load_library_file wrap them with the document, the path and the number
 * format. Comparison looks at the name alone, so two equal bands may differ in thickness, price or
 * quantity.
 */
#include "project/job/edge_band.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <cstring>

t_edge_band::t_edge_band() : defined(0), price(0.0) {}

t_edge_band::t_edge_band(const t_string& name) : defined(1), name(name), price(0.0) {}

t_edge_band::t_edge_band(const char* name) : defined(1), name(name), price(0.0) {}

t_edge_band::t_edge_band(const t_edge_band& other)
    : defined(1), name(other.name), quantity(other.quantity), thickness(other.thickness), price(other.price),
      label(other.label), default_image_file_name(other.default_image_file_name)
{
}

t_edge_band& t_edge_band::operator=(const t_edge_band& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    default_image_file_name = other.default_image_file_name;
    price = other.price;
    thickness = other.thickness;
    quantity = other.quantity;
    label = other.label;
    // Set even when other is blank, so code that must keep a blank band's flag copies defined by
    // hand after the assignment, as copy_block in edge_band_list.cpp does.
    defined = 1;
    return *this;
}

t_edge_band::~t_edge_band() {}

bool t_edge_band::operator==(const t_edge_band& other) const
{
    return name.equals_nocase(other.name);
}

bool t_edge_band::operator!=(const t_edge_band& other) const
{
    return !(*this == other);
}

int32_t t_edge_band::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "name", name);
    append_string_child(node, "default_image_file_name", default_image_file_name);
    append_measure_child(node, "thickness", thickness);
    append_real_child(node, "price", price);
    append_measure_child(node, "quantity", quantity);
    append_string_child(node, "label", label);
    return 1;
}

int32_t t_edge_band::read_xml(pugi::xml_node node)
{
    read_string_keep(node, "name", name);
    read_string_keep(node, "default_image_file_name", default_image_file_name);
    price = read_real_or(node, "price", 0.0);
    read_measure_or(node, "thickness", thickness, t_measure(0));
    read_measure_or(node, "quantity", quantity, t_measure(0));
    read_string_or(node, "label", label, "");
    defined = 1;
    return 1;
}

bool t_edge_band::round_thickness_up(int64_t n)
{
    return thickness.round_up_to_denominator(n);
}

int32_t t_edge_band::save_library_file(const char* folder) const
{
    // Has to stay alive while write_xml turns the numbers into text.
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("edge_band"));
    const t_string path(folder, k_edge_band_library_file);
    return save_xml_document(doc, path.text) ? 1 : 0;
}

int32_t t_edge_band::load_library_file(const char* folder, const char* expected_name)
{
    t_c_numeric_scope c_numbers;
    const t_string path(folder, k_edge_band_library_file);
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path.text))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // Overwrites the band before its name is checked, so a 0 returned after this leaves the values
    // read in place; the earlier returns leave the band untouched.
    read_xml(data.child("edge_band"));
    // Case counts here, unlike in operator==: a file naming "abs" is refused when "ABS" is
    // expected.
    if (expected_name == nullptr || std::strcmp(name.text, expected_name) != 0)
        return 0;
    defined = 1;
    return 1;
}
