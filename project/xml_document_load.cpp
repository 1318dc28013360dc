#include "project/xml_document_load.h"

#include "geometry/file_utils.h"
#include "geometry/xml_document_texts.h"

#include <pugixml.hpp>

#include <new>

namespace
{

pugi::xml_parse_status parse_file(pugi::xml_document& doc, const char* path)
{
    if (path == nullptr)
        return pugi::status_file_not_found;
    // A folder opens as a file on some systems and tells a size no memory
    // can hold: it is a file that cannot be read, not a lack of memory.
    if (is_directory(path))
        return pugi::status_io_error;
    const pugi::xml_parse_result result = doc.load_file(path);
    if (result)
        clean_document_texts(doc);
    return result.status;
}

} // namespace

bool load_xml_document(pugi::xml_document& doc, const char* path)
{
    const pugi::xml_parse_status status = parse_file(doc, path);
    if (status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    return status == pugi::status_ok;
}

bool load_xml_document_or_fail(pugi::xml_document& doc, const char* path)
{
    return parse_file(doc, path) == pugi::status_ok;
}
