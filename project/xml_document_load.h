#ifndef ZARN_PROJECT_XML_DOCUMENT_LOAD_H
#define ZARN_PROJECT_XML_DOCUMENT_LOAD_H

namespace pugi
{
class xml_document;
}

// Loads the file at path into doc as the data files are read (pugixml's
// default parse options, the encoding detected). False for a null path, a
// folder, a file that cannot be opened and text that is not well-formed XML. A file
// whose text or nodes cannot be had in memory throws std::bad_alloc, as a
// list that cannot get its records does: the caller tells the user so
// instead of taking the file for a broken one.
bool load_xml_document(pugi::xml_document& doc, const char* path);

#endif
