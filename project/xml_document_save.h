#ifndef ZARN_PROJECT_XML_DOCUMENT_SAVE_H
#define ZARN_PROJECT_XML_DOCUMENT_SAVE_H

namespace pugi
{
class xml_document;
}

// Saves doc at path as the data files are written: one tab per level, the
// default format flags, and a carriage return in a text written as "&#13;",
// so that every text reads back as it was (a raw one reads as a line feed);
// a document without one is written as pugixml writes it. The document goes into a new temporary file in the
// same folder, which is flushed to disk and then renamed over path, so a save
// that fails at any point (no folder, no room, a write error) returns false
// and leaves a file already at path byte for byte as it was; the temporary
// file is removed; errno then holds the system's reason. A replaced file
// keeps its permission bits.
bool save_xml_document(const pugi::xml_document& doc, const char* path);

#endif
