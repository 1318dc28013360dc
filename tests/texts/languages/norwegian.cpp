// The figures and stated sequences of the Norwegian texts (texts/translations/init_texts_norwegian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Norwegian text kept exactly as it is, though it looks like a slip.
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

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "æøå"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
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
