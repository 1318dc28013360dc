// The figures and stated sequences of the Latvian texts (texts/translations/init_texts_latvian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Latvian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "UZKRĀJUMS", "a hoard for the stock"},
    {g_txt_properties, "īpašums", "one possession for the properties, in lower case"},
    {g_txt_project, "projekts", "lower case"},
    {g_txt_delete_row, "dzēst rindu", "lower case, unlike Delete piece"},
    {g_txt_move_piece, "Pārvietot gabalu.", "a full stop the English lacks"},
    {g_txt_change_cut_direction, "Mainīt virzienu", "the direction alone, without the cut"},
    {g_txt_piece_s_label, "Parādīt gabala uzlīmi", "a command to show"},
    {g_txt_piece_s_size, "Parādīt gabalu izmēru", "a command to show"},
    {g_txt_waste_s_size, "Parādīt atlikumu izmēru", "a command to show"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_project, g_txt_properties, g_txt_delete_row};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "āčēģīķļņšūž"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

void latvian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks latvian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "āčēģīķļņšūžĀČĒĢĪĶĻŅŠŪŽ");
    // no shown text reads as in English
    checks.profile.equal_to_english = {};
    // "UZKRĀJUMS": 9 characters in 10 bytes; "īpašums": 7 in 9.
    checks.profile.sizes = {{g_txt_stock, 11}, {g_txt_properties, 10}};
    checks.profile.more = latvian_rules;
    checks.sequences = {
        {"start-up in Latvian: Printing and the three-vertex message read in English",
         {"English", "Latvian"},
         {reads(g_txt_printing, "Printing"), holds(g_txt_polygon_must_have_at, "English"),
          reads(g_txt_reused, "Reused"), reads(g_txt_stock, "UZKRĀJUMS"), holds_every_row_of("Latvian")}},
        {"a switch from Hungarian to Latvian keeps the Hungarian Printing",
         {"English", "Hungarian", "Latvian"},
         {reads(g_txt_printing, "Nyomtatás"), reads(g_txt_about, "Par"), reads(g_txt_save, "Saglabāt"),
          holds_every_row_of("Latvian")}},
    };
    return checks;
}
