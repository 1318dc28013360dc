/*
 * Checks a language's shown rows against its own exceptions: texts kept as they are, texts that
 * begin in lower case and pairs that read alike. Rows are matched to messages by buffer address
 * and texts by strcmp, and mismatches are appended to the caller's findings, so one run reports
 * them all. Buffers passed in must be message buffers, since message_name gives null for others
 * and std::string cannot be built from null.
 */
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

const t_translation_row* row_of(const t_shown_rows& rows, const char* buffer)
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

void check_kept_texts(const t_shown_rows& rows, const t_kept_text* kept, std::size_t count,
                      t_findings& findings)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const t_translation_row* row = row_of(rows, kept[i].buffer);
        // A message missing from the rows counts as broken too; the null test must come first, as
        // strcmp reads row->text.
        if (row == nullptr || std::strcmp(row->text, kept[i].text) != 0)
        {
            findings.push_back(std::string(message_name(kept[i].buffer)) + " must read \"" + kept[i].text +
                               "\" (" + kept[i].why + ")");
        }
    }
}

bool starts_with_one_of(const char* text, const std::vector<t_code_range>& ranges)
{
    std::vector<char32_t> code_points;
    // The whole text is decoded, so a malformed byte near its end fails it even when the first
    // character is in range. The empty test guards front().
    if (!decode_utf8(text, std::strlen(text), code_points) || code_points.empty())
    {
        return false;
    }
    const char32_t first = code_points.front();
    for (const t_code_range& range : ranges)
    {
        if (first >= range.first && first <= range.last)
        {
            return true;
        }
    }
    return false;
}

void check_lower_case_starts(const t_shown_rows& rows, const std::vector<const char*>& lower,
                             bool (*starts_lower_case)(const char* text), t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        if (starts_lower_case(english_text(row->buffer)))
        {
            continue;
        }
        bool listed = false;
        for (const char* buffer : lower)
        {
            listed = listed || buffer == row->buffer;
        }
        // The row is broken when only one side is true: a listed text that does not start in lower
        // case, or an unlisted one that does.
        if (starts_lower_case(row->text) != listed)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               (listed ? " must begin in lower case: \"" : " must begin with a capital: \"") +
                               row->text + "\"");
        }
    }
}

void check_shared_texts(const t_shown_rows& rows, const std::vector<t_shared_text>& pairs,
                        t_findings& findings)
{
    for (const t_shared_text& pair : pairs)
    {
        for (const char* buffer : {pair.first, pair.second})
        {
            const t_translation_row* row = row_of(rows, buffer);
            if (row == nullptr || std::strcmp(row->text, pair.text) != 0)
            {
                findings.push_back(std::string(message_name(buffer)) + " must read \"" + pair.text + "\"");
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Starting k after i compares each two rows once, so three messages with one text need
        // three listed pairs: first-second, first-third and second-third.
        for (std::size_t k = i + 1; k < rows.size(); ++k)
        {
            if (std::strcmp(rows[i]->text, rows[k]->text) != 0)
            {
                continue;
            }
            bool listed = false;
            for (const t_shared_text& pair : pairs)
            {
                listed = listed || (rows[i]->buffer == pair.first && rows[k]->buffer == pair.second) ||
                         (rows[i]->buffer == pair.second && rows[k]->buffer == pair.first);
            }
            if (!listed)
            {
                findings.push_back(std::string(message_name(rows[i]->buffer)) + " and " +
                                   message_name(rows[k]->buffer) + " share \"" + rows[i]->text + "\"");
            }
        }
    }
}
