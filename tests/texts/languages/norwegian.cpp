// The figures and stated sequences of the Norwegian texts (texts/translations/init_texts_norwegian.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Norwegian text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_waste_s_size, "Vis størrelsen på avfal", "the waste without its last letter"},
    {g_txt_piece_s_size, "Vis størrelsen på bitene", "bits for the pieces"},
    {g_txt_open, "Åpent", "the adjective open"},
    {g_txt_customer, "Kunden", "the definite form"},
    {g_txt_insert_piece, "Sett stykke", "to set, without the particle inn"},
    {g_txt_move_piece, "Flytt stykke.", "a full stop the English lacks"},
    {g_txt_project, "prosjekt", "lower case"},
    {g_txt_properties, "egenskaper", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_project, g_txt_properties};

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
    return (first >= U'a' && first <= U'z') || std::u32string(U"æøå").find(first) != std::u32string::npos;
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

void norwegian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks norwegian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "æøåÆØÅé");
    // Color, Interface and Mirror keep the English words.
    checks.profile.equal_to_english = {g_txt_color,   g_txt_interface, g_txt_mirror,
                                       g_txt_polygon, g_txt_radius,    g_txt_type};
    // "Vis størrelsen på avfal": 23 characters in 25 bytes.
    checks.profile.sizes = {{g_txt_waste_s_size, 26}};
    checks.profile.more = norwegian_rules;
    checks.sequences = {
        {"start-up in Norwegian: Printing and the three-vertex message read in English",
         {"English", "Norwegian"},
         {reads(g_txt_printing, "Printing"), holds(g_txt_polygon_must_have_at, "English"),
          starts_with(g_txt_about, "Om\0ut"), holds_every_row_of("Norwegian")}},
        {"a switch from Dutch to Norwegian keeps the Dutch Printing and writes Color",
         {"English", "Dutch", "Norwegian"},
         {reads(g_txt_printing, "Afdrukken"), reads(g_txt_color, "Color"), holds_every_row_of("Norwegian")}},
    };
    return checks;
}
