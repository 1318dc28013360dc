#ifndef ZARN_PROJECT_XML_DOCUMENT_LOAD_H
#define ZARN_PROJECT_XML_DOCUMENT_LOAD_H

namespace pugi
{
class xml_document;
}

// Loads the file at path into doc as the data files are read (pugixml's
// default parse options, the encoding detected), then gives its texts the
// form the records keep (clean_document_texts, geometry/xml_document_texts.h):
// UTF-8 only, a text of another encoding read as Windows-1252, no character
// XML 1.0 forbids. False for a null path, a folder, a file that cannot be
// opened and text that is not well-formed XML. A file whose text or nodes
// cannot be had in memory throws std::bad_alloc, as a list that cannot get
// its records does: the caller tells the user so instead of taking the file
// for a broken one.
bool load_xml_document(pugi::xml_document& doc, const char* path);

// The same for the files whose readers fall back to what they hold when a
// file cannot be read (the settings and the catalogues): a file too large
// for memory is such a file, and the result is false.
bool load_xml_document_or_fail(pugi::xml_document& doc, const char* path);

#endif
