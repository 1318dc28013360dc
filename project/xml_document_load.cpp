#include "project/xml_document_load.h"

#include "geometry/file_utils.h"

#include <pugixml.hpp>

#include <new>

bool load_xml_document(pugi::xml_document& doc, const char* path)
{
    if (path == nullptr)
        return false;
    // A folder opens as a file on some systems and tells a size no memory
    // can hold: it is a file that cannot be read, not a lack of memory.
    if (is_directory(path))
        return false;
    const pugi::xml_parse_result result = doc.load_file(path);
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    return static_cast<bool>(result);
}
