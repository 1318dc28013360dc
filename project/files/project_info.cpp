/*
 * Copies a project-information record and moves it to and from XML. Writing and reading work
 * directly on the node they are given, usually "data", and use the same element names, so a
 * written record can be read back. Reading assigns every field, which means nothing of the
 * record's former content survives a file that lacks some keys.
 */
#include "project/files/project_info.h"

#include "project/xml_fields.h"

#include <pugixml.hpp>

t_project_info::t_project_info() {}

t_project_info::t_project_info(const t_project_info& other)
    : demand_file_name(other.demand_file_name), inventory_file_name(other.inventory_file_name),
      version(other.version), working_dir(other.working_dir), settings_dir(other.settings_dir),
      creation_time(other.creation_time), comments(other.comments)
{
}

t_project_info& t_project_info::operator=(const t_project_info& other)
{
    if (this == &other)
        return *this;
    demand_file_name = other.demand_file_name;
    inventory_file_name = other.inventory_file_name;
    version = other.version;
    working_dir = other.working_dir;
    settings_dir = other.settings_dir;
    creation_time = other.creation_time;
    comments = other.comments;
    return *this;
}

t_project_info::~t_project_info() {}

int32_t t_project_info::write_xml(pugi::xml_node node) const
{
    append_string_child(node, "demand_file_name", demand_file_name);
    append_string_child(node, "inventory_file_name", inventory_file_name);
    append_string_child(node, "version", version);
    append_string_child(node, "working_dir", working_dir);
    append_string_child(node, "settings_dir", settings_dir);
    // The time is the one field with child elements of its own, so it gets a node instead of text.
    creation_time.write_xml(node.append_child("creation_time"));
    append_string_child(node, "comments", comments);
    return 1;
}

int32_t t_project_info::read_xml(pugi::xml_node node)
{
    read_string_or(node, "demand_file_name", demand_file_name, "");
    read_string_or(node, "inventory_file_name", inventory_file_name, "");
    // The existence of "program_version" decides, not its content: when both elements are there,
    // "version" is ignored. write_xml produces only "version".
    read_string_or(node, node.child("program_version") ? "program_version" : "version", version, "");
    read_string_or(node, "working_dir", working_dir, "");
    read_string_or(node, "settings_dir", settings_dir, "");
    pugi::xml_node time = node.child("creation_time");
    // Without the clear, a reused record would keep its previous time.
    if (time)
        creation_time.read_xml(time);
    else
        creation_time.clear();
    read_string_or(node, "comments", comments, "");
    return 1;
}
