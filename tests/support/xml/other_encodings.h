#ifndef ZARN_TESTS_SUPPORT_XML_OTHER_ENCODINGS_H
#define ZARN_TESTS_SUPPORT_XML_OTHER_ENCODINGS_H

#include <random>
#include <string>

// Random texts as other tools write them into the program's files, and how
// the system's own converter reads them, for the tests of the file readers
// and of the window.

// A text of letters, digits, blanks, UTF-8 characters, stray bytes of the
// upper half and malformed sequences (past U+10FFFF, a surrogate, an
// overlong form, a sequence cut short); no control character, no markup.
std::string random_text_of_another_tool(std::mt19937& random);

// The reading of a file's text by iconv, not by the program: the text itself
// when iconv takes it whole as UTF-8; else every byte its Windows-1252
// character, and a byte iconv refuses the C1 control of its value.
std::string reference_reading(const std::string& bytes);

// What a test writes in every text field of a file (k_text_mark) and then
// puts the bytes of another encoding in place of: text with every mark
// replaced by bytes.
constexpr const char* k_text_mark = "~m~";
std::string with_marks_replaced(std::string text, const std::string& bytes);

#endif
