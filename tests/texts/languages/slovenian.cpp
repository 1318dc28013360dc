// The figures and stated sequences of the Slovenian texts (texts/translations/init_texts_slovenian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Slovenian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "O", "the preposition alone, one letter"},
    {g_txt_mirror, "Mirror", "the English word"},
    {g_txt_customer, "Pomoč", "help for the customer"},
    {g_txt_properties, "Nepremičnine", "real estate for the properties"},
    {g_txt_stock, "Popis", "a list for the stock, not in capitals"},
    {g_txt_pieces, "DELI", "parts for the pieces"},
    {g_txt_delete_piece, "Brisanje kos", "a noun with the piece left in the nominative"},
    {g_txt_change_cut_direction, "Spremeniti smer.", "an infinitive, the direction alone and a full stop"},
    {g_txt_move_piece, "Premakniti kos.", "an infinitive and a full stop"},
    {g_txt_piece_s_label, "Prikaži kos okolje", "a command to show the piece's surroundings"},
    {g_txt_piece_s_size, "Pokaži velikosti kosov", "a command to show"},
    {g_txt_waste_s_size, "Pokaži velikost odpadkov", "a command to show"},
    {g_txt_export, "izvoz", "lower case"},
    {g_txt_project, "projekt", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_export, g_txt_project};

// "Mirror" and "izvoz" stand in this table and also in a list of their own, equal_to_english and
// k_lower_case. A new wording for either may need both places changed.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Tells whether the first letter is a small one, with č, š and ž added because they lie outside
// the a to z range. Without them a text beginning with "š" would pass for one that does not start
// in lower case.
bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "čšž"));
}

// Hands over the two excepted messages together with the test for a small letter, which differs by
// language because the alphabets do.
void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

// Joins both rules into the one function that profile.more is given. Each runs whatever the other
// finds, and both add to the same findings, so one pass can report a changed wording and a wrong
// first letter together.
void slovenian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks slovenian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // The same three letters as in starts_lower_case, here with their capitals. A further small
    // letter belongs in both places.
    checks.profile.letters = letters({k_printable_ascii}, "čšžČŠŽ");
    // Mirror keeps the English word.
    checks.profile.equal_to_english = {g_txt_material, g_txt_mirror};
    // About is the one letter "O".
    checks.profile.sizes = {{g_txt_about, 2}};
    checks.profile.more = slovenian_rules;
    // The second sequence starts from Spanish, not English, so what Slovenian does not write stays
    // Spanish: Printing reads "Impresión". Mirror reads in English there because Slovenian itself
    // writes that word, not because an English text was left over.
    checks.sequences = {
        {"start-up in Slovenian: Printing and the three-vertex message stay English, About is one letter",
         {"English", "Slovenian"},
         {reads(g_txt_printing, "Printing"), reads(g_txt_print, "Tiskanje"),
          holds(g_txt_polygon_must_have_at, "English"), starts_with(g_txt_about, "O\0out"),
          reads(g_txt_reused, "Reused"), holds_every_row_of("Slovenian")}},
        {"a switch from Spanish to Slovenian keeps the Spanish Printing and writes the English Mirror",
         {"Spanish", "Slovenian"},
         {reads(g_txt_printing, "Impresión"), holds(g_txt_polygon_must_have_at, "Spanish"),
          reads(g_txt_mirror, "Mirror"), holds_every_row_of("Slovenian")}},
    };
    return checks;
}
