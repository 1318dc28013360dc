/*
 * Makes random byte texts and uses iconv as the reference for how they read: bytes that are UTF-8
 * throughout stay as they are, and otherwise each byte is read on its own as Windows-1252.
 */
#include "tests/support/xml/other_encodings.h"

#include <iconv.h>

namespace
{

// Whether iconv converts all of in from the encoding from; into UTF-8 in
// *utf8 when it is given, else only checked, into UTF-32.
bool converts(const char* from, std::string in, std::string* utf8)
{
    const iconv_t converter = iconv_open(utf8 != nullptr ? "UTF-8" : "UTF-32LE", from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    // Four bytes per input byte are enough for UTF-32, where a character takes four and comes from
    // at least one byte. The extra four keep the buffer non-empty for empty input.
    std::string buffer(4 * in.size() + 4, '\0');
    char* source = &in[0];
    char* target = &buffer[0];
    size_t source_left = in.size();
    size_t target_left = buffer.size();
    // iconv returns -1 for an invalid or cut-off sequence; other results only count inexact
    // conversions, so they pass.
    const bool whole =
        iconv(converter, &source, &source_left, &target, &target_left) != static_cast<size_t>(-1) &&
        source_left == 0;
    iconv_close(converter);
    if (utf8 != nullptr)
        *utf8 = buffer.substr(0, buffer.size() - target_left);
    return whole;
}

} // namespace

std::string random_text_of_another_tool(std::mt19937& random)
{
    const char* const pieces[] = {"a",
                                  "Z",
                                  "7",
                                  " ",
                                  "-",
                                  "\xC3\xA9",
                                  "\xE4\xB8\xAD",
                                  "\xF0\x9F\x94\xA7",
                                  "\xEF\xBF\xBD",
                                  "\xC2\x81",
                                  "\xF4\x90\x80\x81",
                                  "\xED\xA0\x80",
                                  "\xC0\xAF",
                                  "\xE4\xB8"};
    const size_t piece_count = sizeof pieces / sizeof pieces[0];
    std::uniform_int_distribution<int> length(1, 10);
    // Now and then a byte of the upper half on its own instead of a piece.
    std::uniform_int_distribution<size_t> piece(0, piece_count + 3);
    std::uniform_int_distribution<int> upper_byte(0x80, 0xFF);
    std::string text;
    for (int n = length(random); n > 0; --n)
    {
        // With 14 pieces k runs from 0 to 17, and the values 14 to 17, four in 18, give a lone
        // byte.
        const size_t k = piece(random);
        if (k < piece_count)
            text += pieces[k];
        else
            text += static_cast<char>(upper_byte(random));
    }
    return text;
}

std::string reference_reading(const std::string& bytes)
{
    if (converts("UTF-8", bytes, nullptr))
        return bytes;
    std::string read;
    for (const char byte : bytes)
    {
        std::string character;
        // A byte that the code page leaves unassigned keeps its number as a code point: 0x81
        // becomes C2 81, which is U+0081.
        if (!converts("WINDOWS-1252", std::string(1, byte), &character))
            character = std::string("\xC2") + byte;
        read += character;
    }
    return read;
}

std::string with_marks_replaced(std::string text, const std::string& bytes)
{
    const std::string mark = k_text_mark;
    // The search resumes after the inserted bytes, so a mark contained in them is not replaced
    // again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + bytes.size()))
        text.replace(at, mark.size(), bytes);
    return text;
}
