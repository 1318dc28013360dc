/*
 * Copies, compares and stores one sheet material, as an XML node or as a file of its own in a
 * library folder. The two library methods add only the document, the path and the "data" wrapper
 * and leave the fields to write_xml and read_xml, which the material list uses too. Materials
 * match by name without case, but the check after loading a library file counts case.
 */
#include "project/job/material.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <cstring>

namespace
{
constexpr const char* k_library_file_name = "sheet_bar.xml";
} // namespace

t_material::t_material() {}

t_material::t_material(const t_string& name) : name(name) {}

t_material::t_material(const char* name) : name(name) {}

// spare is left to its default here, and assignment leaves the target's own spare in place.
t_material::t_material(const t_material& other)
    : name(other.name), label(other.label), thickness(other.thickness)
{
}

t_material& t_material::operator=(const t_material& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    label = other.label;
    thickness = other.thickness;
    return *this;
}

t_material::~t_material() {}

bool t_material::operator==(const t_material& other) const
{
    return name.equals_nocase(other.name);
}

bool t_material::operator!=(const t_material& other) const
{
    return !(*this == other);
}

int32_t t_material::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "name", name);
    append_measure_child(node, "thickness", thickness);
    append_string_child(node, "label", label);
    append_text_child(node, "default_image_file_name", "");
    return 1;
}

int32_t t_material::read_xml(pugi::xml_node node)
{
    read_string_or(node, "name", name, "");
    read_measure_or(node, "thickness", thickness, t_measure(0));
    read_string_or(node, "label", label, "");
    return 1;
}

int32_t t_material::save_library_file(const char* folder) const
{
    // Must be in force before write_xml turns the thickness into text.
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("sheet_bar"));
    const t_string path(folder, k_library_file_name);
    return save_xml_document(doc, path.text) ? 1 : 0;
}

int32_t t_material::load_library_file(const char* folder, const char* expected_name)
{
    t_c_numeric_scope c_numbers;
    const t_string path(folder, k_library_file_name);
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path.text))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // The fields are replaced before the name is compared, so a mismatch, such as "MDF" read and
    // "mdf" expected, returns 0 with the file's values already in the material.
    read_xml(data.child("sheet_bar"));
    return expected_name != nullptr && std::strcmp(name.text, expected_name) == 0 ? 1 : 0;
}
