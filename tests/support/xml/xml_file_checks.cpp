/*
 * Judges written XML in two independent ways: a scan of the bytes here, and a run of Python's
 * minidom parser over the files. The scan walks the text character by character, passes each "&#"
 * it reaches to a helper that works out the number named, and stops at the first fault; it does
 * not look at tags or nesting. The Python run takes all paths on one command line and turns each
 * printed line back into one verdict. In both, an empty text means that no fault was found.
 */
#include "tests/support/xml/xml_file_checks.h"

#include "geometry/code_point.h"
#include "geometry/xml_characters.h"

#include <cstdint>
#include <cstdio>

namespace
{

std::string at(const char* what, size_t offset)
{
    return std::string(what) + " at byte " + std::to_string(offset);
}

bool is_digit_of(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return true;
    return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// Needs a character is_digit_of accepted: whatever is neither 0-9 nor a-f is computed as if it
// were A-F.
uint32_t digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    return static_cast<uint32_t>(c - 'A' + 10);
}

// The fault of the character reference that starts at bytes[i] ("&#"), or "".
std::string reference_fault(const std::string& bytes, size_t i)
{
    size_t k = i + 2;
    const bool hex = k < bytes.size() && bytes[k] == 'x';
    if (hex)
        ++k;
    const size_t first_digit = k;
    uint32_t value = 0;
    for (; k < bytes.size() && is_digit_of(bytes[k], hex); ++k)
    {
        value = value * (hex ? 16u : 10u) + digit_value(bytes[k]);
        // Tested after each digit, so value is at most 0x10FFFF before the next multiplication and
        // cannot overflow 32 bits, however long the reference.
        if (value > 0x10FFFF)
            return at("a character reference beyond U+10FFFF", i);
    }
    // "&#x7;" stops at ';' with one digit read and passes; "&#1a;" stops at 'a', no decimal digit,
    // and is a fault.
    if (k == first_digit || k >= bytes.size() || bytes[k] != ';')
        return at("a character reference without digits or ';'", i);
    if (!is_xml_character(value))
        return at(("a reference to character " + std::to_string(value) + ", which XML 1.0 forbids,").c_str(),
                  i);
    return std::string();
}

// A path in single quotes for the shell.
std::string quoted(const std::string& path)
{
    std::string text = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the text, adds an escaped
    // quote and opens it again: a'b becomes 'a'\''b'.
    for (char c : path)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

} // namespace

std::string xml_character_fault(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();)
    {
        if (bytes[i] == '\0')
            return at("a NUL", i);
        if (bytes[i] == '&' && i + 1 < bytes.size() && bytes[i + 1] == '#')
        {
            const std::string fault = reference_fault(bytes, i);
            if (!fault.empty())
                return fault;
        }
        uint32_t code_point = k_no_code_point;
        const size_t length = decode_utf8(bytes.c_str() + i, &code_point);
        if (code_point == k_no_code_point)
            return at("a byte that is not well-formed UTF-8", i);
        if (!is_xml_character(code_point))
            return at(("character " + std::to_string(code_point) + ", which XML 1.0 forbids,").c_str(), i);
        // After a sound reference this steps over the '&' alone; its remaining characters are then
        // read as ordinary text.
        i += length;
    }
    return std::string();
}

bool python_xml_verdicts(const std::vector<std::string>& paths, std::vector<std::string>* verdicts)
{
    // Emptied first and filled only by the swap at the end, so each return of false leaves it
    // empty.
    verdicts->clear();
    // One line a file, in order: "ok", or "no" and the parser's message.
    std::string command = "python3 -c '"
                          "import sys, xml.dom.minidom\n"
                          "for p in sys.argv[1:]:\n"
                          "    try:\n"
                          "        xml.dom.minidom.parse(p)\n"
                          "        print(\"ok\")\n"
                          "    except Exception as e:\n"
                          "        print(\"no \" + str(e).replace(\"\\n\", \" \"))\n"
                          "'";
    for (const std::string& path : paths)
        command += " " + quoted(path);
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    std::string said;
    char buffer[256];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        said.append(buffer, n);
    // The script catches the exception of a refused file and goes on, so a status other than 0
    // means the run itself failed.
    if (pclose(pipe) != 0)
        return false;
    std::vector<std::string> lines;
    for (size_t from = 0; from < said.size();)
    {
        const size_t end = said.find('\n', from);
        const std::string line = said.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // A "no " without a message falls to the last branch, so that it does not become the empty
        // text of a parsed file.
        if (line == "ok")
            lines.push_back(std::string());
        else if (line.compare(0, 3, "no ") == 0 && line.size() > 3)
            lines.push_back(line.substr(3));
        else
            lines.push_back("refused: " + line);
        from = end == std::string::npos ? said.size() : end + 1;
    }
    if (lines.size() != paths.size())
        return false;
    verdicts->swap(lines);
    return true;
}
