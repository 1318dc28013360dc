#ifndef ZARN_TESTS_SUPPORT_XML_XML_FILE_CHECKS_H
#define ZARN_TESTS_SUPPORT_XML_XML_FILE_CHECKS_H

#include <string>
#include <vector>

// Checks of a written XML file against what a standard XML 1.0 reader
// refuses. The program's own reader takes more than the standard allows (a
// reference to a control character, a byte of another encoding), so its
// reading a file back proves nothing for other programs.

// The characters of bytes (a whole file) as a standard reader sees them: a
// NUL, a byte that is not part of well-formed UTF-8, a character XML 1.0
// forbids, and a character reference ("&#7;", "&#x7;") that names such a
// character or none are faults. Returns an empty text when there is none,
// else the first, in words, with its offset.
std::string xml_character_fault(const std::string& bytes);

// What python3's xml.dom.minidom, whose parser refuses whatever is not
// well-formed XML 1.0, says of each file of paths, in order: an empty text
// for a file it parses, else its message. False when python3 cannot be run
// (verdicts is then left empty). One run of python for all the files: it
// takes seconds to start on a busy machine.
bool python_xml_verdicts(const std::vector<std::string>& paths, std::vector<std::string>* verdicts);

#endif
