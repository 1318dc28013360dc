#ifndef ZARN_TESTS_SUPPORT_XML_TEXTS_FOR_XML_H
#define ZARN_TESTS_SUPPORT_XML_TEXTS_FOR_XML_H

#include <string>
#include <vector>

// A text a cell can hold, from a paste, a text import or a file written by
// an older version, and what a file must give back of it: the characters
// XML 1.0 forbids left out, a text that is not UTF-8 read as the
// Windows-1252 text it was written as, every other character as it was.
struct t_xml_text_case
{
    const char* why;
    std::string text;
    std::string read_back;
    bool alone = false; // the whole text of each field, with no word before it
};

// Texts holding what no XML 1.0 file may hold.
inline const std::vector<t_xml_text_case>& texts_with_forbidden_characters()
{
    static const std::vector<t_xml_text_case> cases = {
        {"a bell between letters", "X\aY", "XY"},
        {"the C0 controls XML forbids",
         std::string("a\x01\x02\x03\x07\x08\x0B\x0C\x0E\x1B\x1F"
                     "b"),
         "ab"},
        {"binary junk pasted by mistake", std::string("\x1B[0m\x04\x7F\x03z", 8), "[0m\x7Fz"},
        {"the non-characters U+FFFE and U+FFFF",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         "ab"},
        {"a control and a carriage return", "door\a\r", "door\r"},
        {"nothing but controls", "\a\b", "", true},
        {"controls beside blanks leave a text of blanks", " \a\t\x01", " \t", true},
    };
    return cases;
}

// Texts that are not UTF-8, in every way a text can fail to be, each read
// as the Windows-1252 text it was written as: by an older tool or editor, a
// spreadsheet on Windows, or bytes that are no text at all.
inline const std::vector<t_xml_text_case>& texts_in_other_encodings()
{
    static const std::vector<t_xml_text_case> cases = {
        {"a label written in Latin-1", "T\xFCr", "T\xC3\xBCr"},
        {"a material written in Latin-1", "Eiche ge\xF6lt", "Eiche ge\xC3\xB6lt"},
        {"the code page's own characters", "\x80 \x84\x93\x94\x96",
         "\xE2\x82\xAC \xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93"},
        {"bytes past U+10FFFF", "Shelf \xF4\x90\x80\x81 left",
         "Shelf \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81 left"},
        {"a lead byte no character starts", "\xF8\x88\x80\x80\x80",
         "\xC3\xB8\xCB\x86\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {"a surrogate written as UTF-8", "a\xED\xA0\x80z", "a\xC3\xAD\xC2\xA0\xE2\x82\xACz"},
        {"the last surrogate", "\xED\xBF\xBF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
        {"an overlong slash", "a\xC0\xAF", "a\xC3\x80\xC2\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", "\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xC2\xAF"},
        {"a sequence cut short at the end", "ab\xE4\xB8", "ab\xC3\xA4\xC2\xB8"},
        {"a sequence cut short by a blank", "\xE4\xB8 x", "\xC3\xA4\xC2\xB8 x"},
        {"a stray continuation byte", "a\x80z", "a\xE2\x82\xACz"},
        {"the five bytes the code page leaves undefined", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"UTF-8 beside a Latin-1 byte: the whole text is one encoding", "\xC3\xA9t\xE9",
         "\xC3\x83\xC2\xA9t\xC3\xA9"},
        {"a Latin-1 text with a control", "M\xFCller\x01", "M\xC3\xBCller"},
    };
    return cases;
}

// Texts a file may hold, each written as it always was and read back
// unchanged.
inline const std::vector<t_xml_text_case>& texts_a_file_may_hold()
{
    static const std::vector<t_xml_text_case> cases = {
        {"a tab", "a\tb", "a\tb"},
        {"a line feed", "two\nlines", "two\nlines"},
        {"a carriage return", "door\r", "door\r"},
        {"a Windows line end", "two\r\nlines", "two\r\nlines"},
        {"accents", "Caf\xC3\xA9 cr\xC3\xA8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
        {"CJK", "\xE6\x9D\xBF\xE6\x9D\x90", "\xE6\x9D\xBF\xE6\x9D\x90"},
        {"an emoji beyond the basic plane", "\xF0\x9F\x94\xA7 jig", "\xF0\x9F\x94\xA7 jig"},
        {"DEL and a C1 control", "a\x7F\xC2\x85z", "a\x7F\xC2\x85z"},
        {"U+FFFD itself", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"markup characters", "<a> & \"b\" 'c' ]]>", "<a> & \"b\" 'c' ]]>"},
        {"a blank alone", " ", " ", true},
        {"blanks, a tab and a line feed", "  \t\n", "  \t\n", true},
    };
    return cases;
}

inline std::vector<t_xml_text_case> every_xml_text()
{
    std::vector<t_xml_text_case> cases = texts_with_forbidden_characters();
    cases.insert(cases.end(), texts_in_other_encodings().begin(), texts_in_other_encodings().end());
    cases.insert(cases.end(), texts_a_file_may_hold().begin(), texts_a_file_may_hold().end());
    return cases;
}

#endif
