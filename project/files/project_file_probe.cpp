/*
 * Finds out which sections a project file holds without reading their records. Each probe clears
 * its flags, parses the whole file through load_data, then sets a flag to 1 for each element it
 * looks up below "data". The first probe answers for results as a whole and also fetches the
 * comments text; the rectangular one splits results by kind instead. A flag tells only that the
 * element exists, so an empty section counts as present.
 */
#include "project/files/project_file.h"

#include "geometry/string_type.h"
#include "project/xml_document_load.h"

#include <pugixml.hpp>

namespace
{

uint8_t has_child(pugi::xml_node node, const char* name)
{
    // In pugixml a lookup on a null node gives another null node, so a missing parent such as
    // "materials" yields 0 here without a check by the caller.
    return node.child(name) ? 1 : 0;
}

// The root "data" of the file at path; null when the file does not parse or
// has none.
pugi::xml_node load_data(pugi::xml_document& doc, const char* path)
{
    if (!load_xml_document(doc, path))
        return pugi::xml_node();
    return doc.child("data");
}

} // namespace

int32_t probe_project_file(const char* path, uint8_t& parts, uint8_t& stock, uint8_t& parameters,
                           uint8_t& results, uint8_t& rectangular_materials, uint8_t& linear_materials,
                           uint8_t& edge_bands, uint8_t& extra_components, uint8_t& products,
                           t_string& comments)
{
    // Cleared before the file is opened, so a return of 0 leaves every flag 0. The comments string
    // is not cleared and then keeps the caller's text.
    parts = stock = parameters = results = 0;
    rectangular_materials = linear_materials = edge_bands = extra_components = products = 0;
    pugi::xml_document doc;
    pugi::xml_node data = load_data(doc, path);
    if (!data)
        return 0;
    parts = has_child(data, "parts");
    stock = has_child(data, "stock");
    parameters = has_child(data, "technical_parameters");
    results = has_child(data, "results");
    pugi::xml_node materials = data.child("materials");
    rectangular_materials = has_child(materials, "rectangular");
    linear_materials = has_child(materials, "linear");
    edge_bands = has_child(materials, "edge_bands");
    extra_components = has_child(materials, "extra_components");
    products = has_child(data, "products");
    // child_value gives an empty string, not null, when there is no "comments" element.
    comments = data.child("comments").child_value();
    return 1;
}

int32_t probe_project_file_rectangular(const char* path, uint8_t& parts, uint8_t& stock, uint8_t& parameters,
                                       uint8_t& rectangular_materials, uint8_t& edge_bands,
                                       uint8_t& extra_components, uint8_t& products,
                                       uint8_t& rectangular_results, uint8_t& linear_results)
{
    parts = stock = parameters = rectangular_materials = edge_bands = extra_components = products = 0;
    rectangular_results = linear_results = 0;
    pugi::xml_document doc;
    pugi::xml_node data = load_data(doc, path);
    if (!data)
        return 0;
    parts = has_child(data, "parts");
    stock = has_child(data, "stock");
    parameters = has_child(data, "technical_parameters");
    pugi::xml_node materials = data.child("materials");
    rectangular_materials = has_child(materials, "rectangular");
    edge_bands = has_child(materials, "edge_bands");
    extra_components = has_child(materials, "extra_components");
    products = has_child(data, "products");
    // May be null; both lookups below then give 0.
    pugi::xml_node results = data.child("results");
    rectangular_results = has_child(results, "rectangular");
    linear_results = has_child(results, "linear");
    return 1;
}
