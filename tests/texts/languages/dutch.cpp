// The figures and stated sequences of the Dutch texts (texts/translations/init_texts_dutch.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Dutch text kept exactly as it is, though it looks like a slip.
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

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    // Spellings such as "Spiege" and "Toon stuk labe" are expected as they stand, so completing
    // the word in the translation means editing its entry above too.
    check_kept_texts(rows, k_kept_texts, findings);
}

// The argument is the start of a UTF-8 text. é, ëand ï are two bytes each there, so they are named
// as letters beside a to z.
bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "éëï"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    // The function is handed over as the test for lower case, so the shared check can apply this
    // language's own letters. "opslaan" passes because g_txt_save is in k_lower_case; the same
    // start in an unlisted message would not belong.
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

// This order puts reports on exact wording ahead of those on first letters. A listed text that
// gains a capital breaks both rules, because all three lower-case texts are kept texts too.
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
    // No accented capital is in the set, so a text beginning with É would need the letter added.
    checks.profile.letters = letters({k_printable_ascii}, "éëï");
    // Label and Labels are separate messages, so each needs its own entry even though both stay in
    // English.
    checks.profile.equal_to_english = {g_txt_interface, g_txt_open,   g_txt_project,
                                       g_txt_label,     g_txt_labels, g_txt_type};
    checks.profile.more = dutch_rules;
    // Print and Printing are two buffers with one Dutch text, so both are read: checking one would
    // not show that the other was written. Reused and Additional must still read in English after
    // the switch.
    checks.sequences = {
        {"start-up in Dutch: Print and Printing read alike, the newest in English",
         {"English", "Dutch"},
         {reads(g_txt_printing, "Afdrukken"), reads(g_txt_print, "Afdrukken"), reads(g_txt_reused, "Reused"),
          reads(g_txt_additional, "Additional"), holds_every_row_of("Dutch")}},
    };
    return checks;
}
