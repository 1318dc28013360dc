#include "project/xml_document_save.h"

#include "project/replacing_file.h"

#include <pugixml.hpp>

bool save_xml_document(const pugi::xml_document& doc, const char* path)
{
    t_replacing_file target(path);
    if (target.file() == nullptr)
        return false;
    pugi::xml_writer_file writer(target.file());
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_auto);
    return target.commit();
}
