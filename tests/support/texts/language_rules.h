#ifndef ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_RULES_H
#define ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_RULES_H

#include "tests/support/texts/language_checks.h"

#include <cstddef>
#include <vector>

// The checkers that the languages' further rules (t_language_profile::more)
// are made of. Each adds a finding per broken rule and leaves the rows as they
// are.

// The shown row of the message buffer; null when it is not among the rows.
const t_translation_row* row_of(const t_shown_rows& rows, const char* buffer);

// A text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

// Each kept text is shown and reads exactly as kept.
void check_kept_texts(const t_shown_rows& rows, const t_kept_text* kept, std::size_t count,
                      t_findings& findings);
template <std::size_t N>
void check_kept_texts(const t_shown_rows& rows, const t_kept_text (&kept)[N], t_findings& findings)
{
    check_kept_texts(rows, kept, N, findings);
}

// True when the first character of the UTF-8 text lies in one of the ranges;
// false for an empty or malformed text.
bool starts_with_one_of(const char* text, const std::vector<t_code_range>& ranges);

// Where the English text does not begin in lower case, the text begins in
// lower case exactly for the listed buffers (none: every such text begins
// with a capital); starts_lower_case knows the language's lower-case letters.
void check_lower_case_starts(const t_shown_rows& rows, const std::vector<const char*>& lower,
                             bool (*starts_lower_case)(const char* text), t_findings& findings);
template <std::size_t N>
void check_lower_case_starts(const t_shown_rows& rows, const char* const (&lower)[N],
                             bool (*starts_lower_case)(const char* text), t_findings& findings)
{
    check_lower_case_starts(rows, std::vector<const char*>(lower, lower + N), starts_lower_case, findings);
}

// Two messages that read alike on purpose.
struct t_shared_text
{
    char* first;
    char* second;
    const char* text;
};

// Both messages of each pair read its text, and no two other shown messages
// read alike.
void check_shared_texts(const t_shown_rows& rows, const std::vector<t_shared_text>& pairs,
                        t_findings& findings);

#endif
