/*
 * Carries technical parameters to and from an XML file through an in-memory document, leaving the
 * section's content to write_xml and read_xml.
 */
#include "project/files/technical_file.h"

#include "geometry/c_numeric_scope.h"
#include "project/settings/technical_parameters.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

bool write_technical_file(const t_technical_parameters& parameters, const char* path, bool linear_mode,
                          bool rectangular_mode, bool true_shape_mode)
{
    // Stays in force to the end of the function, so it covers write_xml's number formatting.
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    pugi::xml_node section = doc.append_child("data").append_child("technical_parameters");
    parameters.write_xml(section, linear_mode, rectangular_mode, true_shape_mode);
    return save_xml_document(doc, path);
}

bool read_technical_file(t_technical_parameters& parameters, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return false;
    pugi::xml_node data = doc.child("data");
    // A missing "data" is a null node without children, so this catches both absent and empty.
    if (!data.first_child())
        return false;
    pugi::xml_node section = data.child("technical_parameters");
    if (!section)
        return false;
    // Comes after every check, so a false return has changed nothing.
    parameters.read_xml(section);
    return true;
}
