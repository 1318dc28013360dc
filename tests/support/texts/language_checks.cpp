/*
 * Checks translation tables against stated facts about each language, and checks the bytes left in
 * the message buffers after a series of language switches. Messages are identified by the address
 * of their buffer, which leads to a name and capacity in g_ui_text_table and to a row in a
 * translation table. check_profile reads the tables alone, while run_sequence overwrites the
 * shared global buffers and then inspects them, so its result depends on the order of the
 * languages. Both append what fails to the findings and go on where they can, so one run can
 * report several faults.
 */
#include "tests/support/texts/language_checks.h"

#include "tests/support/texts/shown_messages.h"
#include "tests/support/texts/translation_directory.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace
{

// No UTF-8 text holds this byte, so a buffer still full of it was not written.
constexpr unsigned char k_filler = 0xFF;

// Compares addresses, not characters: a copy of a message's text is not found, and neither is a
// pointer into the middle of a buffer.
const t_ui_text_entry* find_message(const char* buffer)
{
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        if (g_ui_text_table[i].text == buffer)
        {
            return &g_ui_text_table[i];
        }
    }
    return nullptr;
}

// Gives findings a printable name even for an address outside the table, where message_name
// answers null.
std::string name_or_unknown(const char* buffer)
{
    const char* name = message_name(buffer);
    return name != nullptr ? name : "(no message buffer)";
}

// Pads to at least four hexadecimal digits, so 0xE9 reads U+00E9 and 0x1F600 reads U+1F600; both
// fit the 16 bytes with their NUL.
std::string code_point_text(char32_t code_point)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(code_point));
    return text;
}

// Both ends of a range belong to it, which lets a single character be a range whose first and last
// are equal. With no ranges nothing is allowed.
bool in_ranges(char32_t code_point, const std::vector<t_code_range>& ranges)
{
    for (const t_code_range& range : ranges)
    {
        if (range.first <= code_point && code_point <= range.last)
        {
            return true;
        }
    }
    return false;
}

// The size and text of `row` for findings: 3 bytes with the NUL: "Om".
std::string describe(const t_translation_row& row)
{
    return std::to_string(row.size) + " bytes with the NUL: \"" + std::string(row.text) + "\"";
}

// Reports characters of the shown texts that lie outside the allowed ranges. Spaces, digits and
// punctuation are tested like letters, so the ranges must cover them too.
void check_letters(const t_shown_rows& rows, const std::vector<t_code_range>& allowed, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        std::vector<char32_t> code_points;
        // size counts the closing NUL, which is left out here; otherwise U+0000 would be tested as
        // a letter.
        if (!decode_utf8(row->text, row->size - 1, code_points))
        {
            findings.push_back(name_or_unknown(row->buffer) + " is not valid UTF-8");
            continue;
        }
        for (char32_t code_point : code_points)
        {
            if (!in_ranges(code_point, allowed))
            {
                findings.push_back(name_or_unknown(row->buffer) + ": " + code_point_text(code_point) +
                                   " is not among the language's letters in \"" + row->text + "\"");
                // One finding per row is enough: a text in the wrong script would otherwise add
                // one for each character.
                break;
            }
        }
    }
}

// Compares in both directions: a text equal to English must be listed, and a listed one must be
// equal. Needs an English row for each shown buffer, since strcmp takes the result of english_text
// as it is.
void check_equal_to_english(const t_shown_rows& rows, const std::vector<char*>& listed, t_findings& findings)
{
    // A set of addresses, so a buffer listed twice is reported once at most, and lookups go by
    // buffer rather than by text.
    const std::set<const char*> expected(listed.begin(), listed.end());
    for (const t_translation_row* row : rows)
    {
        const bool equal = std::strcmp(row->text, english_text(row->buffer)) == 0;
        const bool is_listed = expected.count(row->buffer) != 0;
        if (equal && !is_listed)
        {
            findings.push_back(name_or_unknown(row->buffer) + " reads as in English (\"" + row->text +
                               "\") but is not listed as equal to English");
        }
        else if (!equal && is_listed)
        {
            findings.push_back(name_or_unknown(row->buffer) + " is listed as equal to English but reads \"" +
                               row->text + "\"");
        }
    }
    // The loop above visits shown rows only, so a listed buffer without one would go unnoticed
    // there.
    for (const char* buffer : expected)
    {
        bool found = false;
        for (const t_translation_row* row : rows)
        {
            found = found || row->buffer == buffer;
        }
        if (!found)
        {
            findings.push_back(name_or_unknown(buffer) +
                               " is listed as equal to English but has no shown row");
        }
    }
}

// Searches only the rows that shown_rows kept, so a row that exists in the table but is not shown
// also gives null.
const t_translation_row* find_shown_row(const t_shown_rows& rows, const char* buffer)
{
    for (const t_translation_row* row : rows)
    {
        if (row->buffer == buffer)
        {
            return row;
        }
    }
    return nullptr;
}

// The stated row exists and takes exactly the stated bytes; null otherwise.
const t_translation_row* check_size(const t_shown_rows& rows, const t_text_size& stated, const char* what,
                                    t_findings& findings)
{
    const t_translation_row* row = find_shown_row(rows, stated.buffer);
    if (row == nullptr)
    {
        findings.push_back(std::string(what) + " " + name_or_unknown(stated.buffer) + " has no shown row");
        return nullptr;
    }
    if (row->size != stated.bytes)
    {
        findings.push_back(std::string(what) + " " + name_or_unknown(stated.buffer) + " takes " +
                           describe(*row) + ", not " + std::to_string(stated.bytes));
    }
    // A row of the wrong size is still returned after its finding, so the callers can go on to
    // compare it with the others.
    return row;
}

// Fullness is size over capacity, compared by cross-multiplying to avoid rounding. A row of 30
// bytes in 40 against a stated fullest of 50 in 80 gives 30 * 80 = 2400 > 50 * 40 = 2000, so it is
// reported. Equal shares pass, so one of several equally full buffers may be stated.
void check_fullest(const t_shown_rows& rows, const t_text_size& stated, t_findings& findings)
{
    const t_translation_row* fullest = check_size(rows, stated, "fullest buffer", findings);
    if (fullest == nullptr)
    {
        return;
    }
    const std::size_t fullest_capacity = message_capacity(fullest->buffer);
    for (const t_translation_row* row : rows)
    {
        // row.size / row.capacity > fullest.size / fullest.capacity, in whole numbers.
        if (row->size * fullest_capacity > fullest->size * message_capacity(row->buffer))
        {
            findings.push_back(name_or_unknown(row->buffer) + " fills more of its " +
                               std::to_string(message_capacity(row->buffer)) +
                               " bytes than the fullest buffer " + name_or_unknown(fullest->buffer) + ": " +
                               describe(*row));
        }
    }
}

// Length is counted in bytes with the NUL, not in characters, so accented letters weigh more than
// plain ones. Rows as long as the stated one pass.
void check_longest(const t_shown_rows& rows, const t_text_size& stated, t_findings& findings)
{
    const t_translation_row* longest = check_size(rows, stated, "longest text", findings);
    if (longest == nullptr)
    {
        return;
    }
    for (const t_translation_row* row : rows)
    {
        if (row->size > longest->size)
        {
            findings.push_back(name_or_unknown(row->buffer) + " is longer than the longest text " +
                               name_or_unknown(longest->buffer) + ": " + describe(*row));
        }
    }
}

// Makes NULs, filler and the bytes of non-ASCII letters visible in findings: the three bytes of
// "Om" with its NUL read Om\x00. Takes a count because the bytes may hold a NUL in the middle or
// none at all.
std::string quoted_bytes(const char* bytes, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // The cast to unsigned char above matters here: where char is signed, 0xFF would otherwise
        // be negative and print as more than two digits.
        if (byte >= 0x20 && byte < 0x7F)
        {
            text += static_cast<char>(byte);
        }
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

// `expected` (count bytes) against the buffer's first bytes.
void expect_prefix(const char* buffer, const char* expected, std::size_t count, const std::string& what,
                   t_findings& findings)
{
    const std::size_t capacity = message_capacity(buffer);
    // Must come before memcmp, which would read past the end of the buffer. An address outside the
    // table has capacity 0, so any expected byte ends here.
    if (count > capacity)
    {
        findings.push_back(what + ": " + std::to_string(count) + " bytes expected in a buffer of " +
                           std::to_string(capacity));
        return;
    }
    if (std::memcmp(buffer, expected, count) != 0)
    {
        findings.push_back(what + ": expected \"" + quoted_bytes(expected, count) + "\", found \"" +
                           quoted_bytes(buffer, count) + "\"");
    }
}

// Turns a language name into its table, or adds a finding and returns null; a missing name is
// handled like an unknown one, so callers only have to stop.
const t_translation_table* table_of(const char* language, const std::string& what, t_findings& findings)
{
    const t_translation_language* entry = language != nullptr ? find_translation_language(language) : nullptr;
    if (entry == nullptr)
    {
        findings.push_back(what + ": no language \"" + (language != nullptr ? language : "") + "\"");
        return nullptr;
    }
    return entry->table;
}

// Runs one check on the buffers as the switches left them. The kind decides which fields count:
// the language for checks against a table, the bytes for literal ones, and no buffer at all for
// holds_every_row_of.
void run_check(const t_sequence_check& check, t_findings& findings)
{
    const std::string what = name_or_unknown(check.buffer);
    switch (check.kind)
    {
    case t_sequence_check::holds_text_of:
    case t_sequence_check::keeps_tail_of:
    {
        const t_translation_table* table = table_of(check.language, what, findings);
        if (table == nullptr)
        {
            return;
        }
        const t_translation_row* row = find_row(*table, check.buffer);
        if (row == nullptr)
        {
            findings.push_back(what + ": " + check.language + " has no row for it");
            return;
        }
        if (check.kind == t_sequence_check::holds_text_of)
        {
            // row->size includes the NUL, so a buffer where the text runs on past its expected end
            // fails as well.
            expect_prefix(check.buffer, row->text, row->size, what + " holds the " + check.language + " text",
                          findings);
            return;
        }
        // The tail lies inside the buffer (the row fits it), past the current text's NUL;
        // compared in place, since the capacity belongs to the buffer's first byte.
        const std::size_t end = strnlen(check.buffer, message_capacity(check.buffer)) + 1;
        // If "Speichern" (10 bytes) was overwritten by "Save" (5 bytes), end is 5 and the bytes
        // "hern" plus NUL must still be there. When the current text reaches as far as the earlier
        // row, no tail is left to compare and the check passes.
        if (end < row->size && std::memcmp(check.buffer + end, row->text + end, row->size - end) != 0)
        {
            findings.push_back(what + " keeps the tail of the " + check.language + " text: expected \"" +
                               quoted_bytes(row->text + end, row->size - end) + "\", found \"" +
                               quoted_bytes(check.buffer + end, row->size - end) + "\"");
        }
        return;
    }
    case t_sequence_check::reads_text:
    case t_sequence_check::starts_with_bytes:
    {
        // reads_text takes the text's NUL along; starts_with_bytes has its own.
        const std::size_t count =
            check.kind == t_sequence_check::reads_text ? check.bytes.size() + 1 : check.bytes.size();
        // c_str() has a NUL right after its size() bytes, so reading one byte more for reads_text
        // stays inside the string.
        expect_prefix(check.buffer, check.bytes.c_str(), count, what, findings);
        return;
    }
    case t_sequence_check::holds_every_row_of:
    {
        const t_translation_table* table = table_of(check.language, "every row", findings);
        if (table == nullptr)
        {
            return;
        }
        for (std::size_t i = 0; i < table->count; ++i)
        {
            const t_translation_row& row = table->rows[i];
            // Covers the rows that are not shown too, unlike the profile checks.
            expect_prefix(row.buffer, row.text, row.size,
                          name_or_unknown(row.buffer) + " holds the " + check.language + " text", findings);
        }
        return;
    }
    }
}

} // namespace

// Adds each character as a range of its own: one range a to z with the characters "äö" gives three
// ranges. The list is taken by value, so the caller's own stays as it was.
std::vector<t_code_range> letters(std::vector<t_code_range> ranges, const char* characters)
{
    std::vector<char32_t> code_points;
    decode_utf8(characters, std::strlen(characters), code_points);
    for (char32_t code_point : code_points)
    {
        ranges.push_back(t_code_range{code_point, code_point});
    }
    return ranges;
}

t_sequence_check holds(char* buffer, const char* language)
{
    return t_sequence_check{t_sequence_check::holds_text_of, buffer, language, std::string()};
}

t_sequence_check reads(char* buffer, const char* text)
{
    return t_sequence_check{t_sequence_check::reads_text, buffer, nullptr, std::string(text)};
}

// earlier_language names the language whose longer text was in the buffer before the current one,
// not the language set last.
t_sequence_check keeps_tail(char* buffer, const char* earlier_language)
{
    return t_sequence_check{t_sequence_check::keeps_tail_of, buffer, earlier_language, std::string()};
}

// The buffer stays null because run_check takes the buffers from the table's rows.
t_sequence_check holds_every_row_of(const char* language)
{
    return t_sequence_check{t_sequence_check::holds_every_row_of, nullptr, language, std::string()};
}

const char* message_name(const char* buffer)
{
    const t_ui_text_entry* entry = find_message(buffer);
    return entry != nullptr ? entry->name : nullptr;
}

// 0 stands for an address that is no message buffer; expect_prefix and holds_only_filler rely on
// this to fail for it.
std::size_t message_capacity(const char* buffer)
{
    const t_ui_text_entry* entry = find_message(buffer);
    return entry != nullptr ? entry->capacity : 0;
}

// Relies on English being the first entry of g_translation_languages; reordering that list would
// change what every text is compared with. Null when English has no row for the buffer.
const char* english_text(const char* buffer)
{
    const t_translation_row* row = find_row(*g_translation_languages[0].table, buffer);
    return row != nullptr ? row->text : nullptr;
}

// Strict decoder that appends to code_points without clearing it. On false, the characters before
// the malformed one have already been added. A NUL within length is decoded as U+0000 and does not
// end the text.
bool decode_utf8(const char* text, std::size_t length, std::vector<char32_t>& code_points)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = bytes[i];
        std::size_t extra = 0;
        char32_t code_point = 0;
        // The least value that needs this many bytes. E0 80 AF would decode to 0x2F, below 0x800,
        // and is refused as overlong.
        char32_t smallest = 0;
        if (lead < 0x80)
        {
            code_point = lead;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            extra = 1;
            code_point = lead & 0x1F;
            smallest = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            code_point = lead & 0x0F;
            smallest = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            code_point = lead & 0x07;
            smallest = 0x10000;
        }
        else
        {
            // Reached by stray continuation bytes (0x80 to 0xBF), by 0xC0 and 0xC1, which could
            // only begin overlong forms, and by 0xF5 and above, which lie past U+10FFFF.
            return false;
        }
        // The remaining length counts the lead byte, so it must exceed extra. A lone C3 at the end
        // has 1 byte left and needs 1 more: 1 <= 1, refused before the loop reads beyond the text.
        if (length - i <= extra)
        {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
            {
                return false;
            }
            // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82
            // to 0x20AC.
            code_point = (code_point << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are no text.
        if (code_point < smallest || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
        {
            return false;
        }
        code_points.push_back(code_point);
        i += extra + 1;
    }
    return true;
}

// The result points into the table's rows and keeps their order, so the table must outlive it.
t_shown_rows shown_rows(const t_translation_table& table)
{
    t_shown_rows rows;
    for (std::size_t i = 0; i < table.count; ++i)
    {
        if (is_shown_message(table.rows[i].buffer))
        {
            rows.push_back(&table.rows[i]);
        }
    }
    return rows;
}

// Applies a language's stated facts to its shown rows. The checks are independent, so a failure in
// one does not keep the others from running.
void check_profile(const t_translation_table& table, const t_language_profile& profile, t_findings& findings)
{
    const t_shown_rows rows = shown_rows(table);
    for (const t_translation_row* row : rows)
    {
        if (row->form != t_row_form::translated)
        {
            findings.push_back(name_or_unknown(row->buffer) + " is shown but still carries the English text");
        }
    }
    check_letters(rows, profile.letters, findings);
    check_equal_to_english(rows, profile.equal_to_english, findings);
    for (const t_text_size& stated : profile.sizes)
    {
        check_size(rows, stated, "text of", findings);
    }
    // A null buffer means the profile states no fullest text; the longest text and the extra check
    // below are optional in the same way.
    if (profile.fullest.buffer != nullptr)
    {
        check_fullest(rows, profile.fullest, findings);
    }
    if (profile.longest.buffer != nullptr)
    {
        check_longest(rows, profile.longest, findings);
    }
    if (profile.more != nullptr)
    {
        profile.more(rows, findings);
    }
}

// Overwrites each buffer to its full capacity, NUL included. Until a text is written there, a
// buffer is not a C string, and reading it needs the capacity as a bound.
void fill_every_buffer_with_filler()
{
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        std::memset(const_cast<char*>(g_ui_text_table[i].text), k_filler, g_ui_text_table[i].capacity);
    }
}

bool holds_only_filler(const char* buffer)
{
    const std::size_t capacity = message_capacity(buffer);
    for (std::size_t i = 0; i < capacity; ++i)
    {
        if (static_cast<unsigned char>(buffer[i]) != k_filler)
        {
            return false;
        }
    }
    // An unknown address has no bytes to contradict the filler, so without this test it would
    // count as untouched.
    return capacity > 0;
}

// Starts from filler so that bytes left by an earlier sequence cannot satisfy a check. The
// languages are then set in the listed order, and the checks see only the state after the last
// one.
void run_sequence(const t_sequence_case& sequence, t_findings& findings)
{
    fill_every_buffer_with_filler();
    for (const char* language : sequence.languages)
    {
        // Looked up before switching, so a misspelt name yields one clear finding instead of a
        // failure from each check. The languages before it have been set by then, and the checks
        // are skipped.
        if (find_translation_language(language) == nullptr)
        {
            findings.push_back(std::string("no language \"") + language + "\"");
            return;
        }
        set_language_by_name(language);
    }
    for (const t_sequence_check& check : sequence.checks)
    {
        run_check(check, findings);
    }
}
