#include "tests/support/temp_path.h"
#include "tests/support/xml/xml_file_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

struct t_file_case
{
    const char* why;
    std::string text; // the element's text in a file of one element
    bool refused;     // by a standard XML 1.0 reader
};

std::string file_with(const std::string& text)
{
    return "<?xml version=\"1.0\"?>\n<data>\n\t<label>" + text + "</label>\n</data>\n";
}

const std::vector<t_file_case>& file_cases()
{
    static const std::vector<t_file_case> cases = {
        {"plain text", "door", false},
        {"a tab, a line feed and a carriage return as written", "a\tb\nc&#13;d", false},
        {"references to allowed characters", "&#9;&#x0A;&#xd;&#32;&#x10FFFF;&amp;&lt;", false},
        {"accents, CJK and an emoji", "Caf\xC3\xA9 \xE6\x9D\xBF \xF0\x9F\x94\xA7", false},
        {"DEL and a C1 control", "\x7F\xC2\x85", false},
        {"a bell as pugixml wrote it", "X&#07;Y", true},
        {"a bell without the leading zero", "X&#7;Y", true},
        {"a bell in hex", "X&#x7;Y", true},
        {"a reference to U+FFFE", "&#xFFFE;", true},
        {"a reference to a surrogate", "&#55296;", true},
        {"a reference beyond U+10FFFF", "&#1114112;", true},
        {"a reference without digits", "&#;", true},
        {"a raw bell", "X\aY", true},
        {"a raw NUL", std::string("X\0Y", 3), true},
        {"a raw U+FFFE",
         "a\xEF\xBF\xBE"
         "b",
         true},
        {"a stray continuation byte", "a\x80z", true},
        {"a Latin-1 byte",
         "Stra\xDF"
         "e",
         true},
        {"an overlong encoding of a slash", "\xC0\xAF", true},
    };
    return cases;
}

} // namespace

// The check that the file tests put every written file through must find
// each kind of character a standard reader refuses, and nothing else.
TEST(XmlFileChecks, TheCharacterCheckFindsWhatAStandardReaderRefuses)
{
    for (const t_file_case& c : file_cases())
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(xml_character_fault(file_with(c.text)).empty(), !c.refused);
    }
}

// The same files, read by python's parser, say the same: the C++ check
// stands in for a standard reader where python is missing (the fuzz
// targets) or too slow.
TEST(XmlFileChecks, PythonsReaderAgreesWithTheCharacterCheck)
{
    std::vector<std::string> paths;
    for (size_t k = 0; k < file_cases().size(); ++k)
    {
        paths.push_back(own_temp_path("xml_file_check_" + std::to_string(k) + ".xml"));
        std::ofstream out(paths.back(), std::ios::binary);
        out << file_with(file_cases()[k].text);
    }
    std::vector<std::string> verdicts;
    ASSERT_TRUE(python_xml_verdicts(paths, &verdicts))
        << "python3 (installed by test.sh) gave no verdict for each file";
    for (size_t k = 0; k < file_cases().size(); ++k)
    {
        SCOPED_TRACE(file_cases()[k].why);
        EXPECT_EQ(verdicts[k].empty(), !file_cases()[k].refused) << verdicts[k];
    }
}
