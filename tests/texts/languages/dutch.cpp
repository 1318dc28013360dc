// The figures and stated sequences of the Dutch texts (texts/translations/init_texts_dutch.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Dutch text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_mirror, "Spiege", "the mirror without its last letter"},
    {g_txt_piece_s_label, "Toon stuk labe", "the label without its last letter"},
    {g_txt_pieces, "Stuk", "one piece for the pieces, not in capitals"},
    {g_txt_properties, "woningen", "dwellings for the properties, in lower case"},
    {g_txt_save, "opslaan", "lower case, unlike Save as"},
    {g_txt_delete_row, "rij verwijderen", "lower case"},
    {g_txt_move_piece, "Beweeg stuk.", "a full stop the English lacks"},
    {g_txt_waste_s_size, "Scrap's grootte", "the English word Scrap with its possessive"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_properties, g_txt_save, g_txt_delete_row};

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

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_kept_text& kept : k_kept_texts)
    {
        const t_translation_row* row = row_of(rows, kept.buffer);
        if (row == nullptr || std::strcmp(row->text, kept.text) != 0)
        {
            findings.push_back(std::string(message_name(kept.buffer)) + " must read \"" + kept.text + "\" (" +
                               kept.why + ")");
        }
    }
}

bool starts_lower_case(const char* text)
{
    std::vector<char32_t> code_points;
    if (!decode_utf8(text, std::strlen(text), code_points) || code_points.empty())
    {
        return false;
    }
    const char32_t first = code_points.front();
    return (first >= U'a' && first <= U'z') || std::u32string(U"éëï").find(first) != std::u32string::npos;
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        if (starts_lower_case(english_text(row->buffer)))
        {
            continue;
        }
        bool listed = false;
        for (const char* buffer : k_lower_case)
        {
            listed = listed || buffer == row->buffer;
        }
        if (starts_lower_case(row->text) != listed)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               (listed ? " must begin in lower case: \"" : " must begin with a capital: \"") +
                               row->text + "\"");
        }
    }
}

void dutch_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks dutch_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "éëï");
    checks.profile.equal_to_english = {g_txt_interface, g_txt_open,   g_txt_project,
                                       g_txt_label,     g_txt_labels, g_txt_type};
    checks.profile.more = dutch_rules;
    checks.sequences = {
        {"start-up in Dutch: Print and Printing read alike, the newest in English",
         {"English", "Dutch"},
         {reads(g_txt_printing, "Afdrukken"), reads(g_txt_print, "Afdrukken"), reads(g_txt_reused, "Reused"),
          reads(g_txt_additional, "Additional"), holds_every_row_of("Dutch")}},
    };
    return checks;
}
