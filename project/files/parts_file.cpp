#include "project/files/parts_file.h"

#include "geometry/c_numeric_scope.h"
#include "project/job/parts_list.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

namespace
{

int32_t write_rows(t_parts_list& parts, const char* path,
                   int32_t (t_parts_list::*write)(pugi::xml_node) const)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    (parts.*write)(doc.append_child("data").append_child("parts"));
    parts.saved = save_xml_document(doc, path) ? 1 : 0;
    return parts.saved;
}

} // namespace

int32_t write_parts_file(t_parts_list& parts, const char* path)
{
    return write_rows(parts, path, &t_parts_list::write_xml);
}

int32_t write_parts_file_rectangular(t_parts_list& parts, const char* path)
{
    return write_rows(parts, path, &t_parts_list::write_xml_rectangular);
}

int32_t write_parts_file_linear(t_parts_list& parts, const char* path)
{
    return write_rows(parts, path, &t_parts_list::write_xml_linear);
}

int32_t read_parts_file(t_parts_list& parts, const char* path)
{
    // kept: the shell treats a parts list it tried to read as saved, also
    // when the file could not be read.
    parts.saved = 1;
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document(doc, path))
        return 0;
    pugi::xml_node section = doc.child("data").child("parts");
    if (!section)
        return 0;
    parts.read_xml(section);
    return 1;
}
