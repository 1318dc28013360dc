#ifndef ZARN_GEOMETRY_XML_DOCUMENT_TEXTS_H
#define ZARN_GEOMETRY_XML_DOCUMENT_TEXTS_H

namespace pugi
{
class xml_node;
}

// Gives every text below node (element texts and CDATA sections, at any
// depth) the form the data files hold (xml_clean_text,
// geometry/xml_characters.h): a text written in another encoding is read as
// Windows-1252, and the characters XML 1.0 forbids are left out. The file
// readers call it on a document right after it is parsed, so every later step
// sees UTF-8 only and a read file saves as it reads. A clean text, which is
// every text this program writes, is left as it is. Walks without recursion,
// so a deep document cannot exhaust the stack. Main thread or one thread per
// document.
void clean_document_texts(pugi::xml_node node);

#endif
