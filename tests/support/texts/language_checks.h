#ifndef ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_CHECKS_H
#define ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_CHECKS_H

#include "texts/translation_table.h"

#include <cstddef>
#include <string>
#include <vector>

// What the tests know of one language beyond its table: the profile of its
// shown texts and the sequences of languages whose outcome is stated for it.
// Each language fills its own in tests/texts/languages/<language>.cpp.

// A closed range of Unicode code points.
struct t_code_range
{
    char32_t first;
    char32_t last;
};

constexpr t_code_range k_printable_ascii{0x20, 0x7E};

// The given ranges and every character of the UTF-8 text `characters`
// (letters({k_printable_ascii}, "æøå") is ASCII and three more letters).
std::vector<t_code_range> letters(std::vector<t_code_range> ranges, const char* characters = "");

// A stated size: the buffer's text takes `bytes` bytes, its NUL included.
struct t_text_size
{
    char* buffer;
    std::size_t bytes;
};

typedef std::vector<std::string> t_findings;
typedef std::vector<const t_translation_row*> t_shown_rows;

// The figures a language's texts must meet, checked over the rows of the
// messages the program shows (the other rows may carry English text). Off until
// the language's texts are written; once on, every shown row must be a
// translation (ZARN_TEXT), and:
//  - letters: every character of every shown text lies in one of the ranges;
//  - equal_to_english: exactly these shown messages read as in English;
//  - sizes: each of these texts takes exactly that many bytes with its NUL;
//  - fullest: no shown text fills a larger share of its buffer than this one,
//    which takes exactly these bytes (unchecked while buffer is null);
//  - longest: no shown text takes more bytes than this one, which takes exactly
//    these bytes (unchecked while buffer is null);
//  - more: the language's further rules, reported as findings (may be null).
struct t_language_profile
{
    bool on = false;
    std::vector<t_code_range> letters;
    std::vector<char*> equal_to_english;
    std::vector<t_text_size> sizes;
    t_text_size fullest{nullptr, 0};
    t_text_size longest{nullptr, 0};
    void (*more)(const t_shown_rows& rows, t_findings& findings) = nullptr;
};

// One expectation on the buffers after a sequence of languages.
struct t_sequence_check
{
    enum t_kind
    {
        holds_text_of,      // buffer holds the text `language` writes there
        reads_text,         // buffer holds `bytes` and its NUL
        starts_with_bytes,  // buffer begins with `bytes` (NULs included)
        keeps_tail_of,      // past its NUL, buffer keeps the rest of `language`'s text
        holds_every_row_of, // every buffer `language` writes holds its text
    };
    t_kind kind;
    char* buffer;
    const char* language;
    std::string bytes;
};

t_sequence_check holds(char* buffer, const char* language);
t_sequence_check reads(char* buffer, const char* text);
t_sequence_check keeps_tail(char* buffer, const char* earlier_language);
t_sequence_check holds_every_row_of(const char* language);
// The N bytes of the literal, its final NUL included: starts_with(g_txt_about,
// "Om\0ut") expects 4F 6D 00 75 74 00.
template <std::size_t N> t_sequence_check starts_with(char* buffer, const char (&bytes)[N])
{
    return t_sequence_check{t_sequence_check::starts_with_bytes, buffer, nullptr, std::string(bytes, N)};
}

// Languages applied by name in this order, starting from buffers that hold no
// text, then the checks. "English" is a language like the others.
struct t_sequence_case
{
    const char* why;
    std::vector<const char*> languages;
    std::vector<t_sequence_check> checks;
};

struct t_language_checks
{
    t_language_profile profile;
    std::vector<t_sequence_case> sequences;
};

// The message's buffer name ("g_txt_about"), English text and capacity in
// bytes; null or 0 for a pointer that is no message buffer.
const char* message_name(const char* buffer);
const char* english_text(const char* buffer);
std::size_t message_capacity(const char* buffer);

// Decodes UTF-8 into code points; false at the first malformed sequence.
bool decode_utf8(const char* text, std::size_t length, std::vector<char32_t>& code_points);

// The table's rows of the messages the program shows, in table order.
t_shown_rows shown_rows(const t_translation_table& table);

// Adds a finding for every figure of the profile the table misses.
void check_profile(const t_translation_table& table, const t_language_profile& profile, t_findings& findings);

// Fills every message buffer with one byte value that no text holds.
void fill_every_buffer_with_filler();

// True while no byte of the message buffer has been written since the fill.
bool holds_only_filler(const char* buffer);

// Runs the case from filled buffers and adds a finding for every failed check.
// Leaves the buffers as the last language left them.
void run_sequence(const t_sequence_case& sequence, t_findings& findings);

#endif
