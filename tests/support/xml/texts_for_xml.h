#ifndef ZARN_TESTS_SUPPORT_XML_TEXTS_FOR_XML_H
#define ZARN_TESTS_SUPPORT_XML_TEXTS_FOR_XML_H

#include <string>
#include <vector>

// A text a cell can hold, from a paste, a text import or a file written by
// an older version, and what a file must give back of it: the characters
// XML 1.0 forbids left out, a byte that is not UTF-8 as U+FFFD, every other
// character as it was.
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
        {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"a Latin-1 byte",
         "Stra\xDF"
         "e",
         "Stra\xEF\xBF\xBD"
         "e"},
        {"a sequence cut short", "ab\xE4\xB8", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an encoded surrogate", "a\xED\xA0\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a control and a carriage return", "door\a\r", "door\r"},
        {"nothing but controls", "\a\b", "", true},
        {"controls beside blanks leave a text of blanks", " \a\t\x01", " \t", true},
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
    cases.insert(cases.end(), texts_a_file_may_hold().begin(), texts_a_file_may_hold().end());
    return cases;
}

#endif
