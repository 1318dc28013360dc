// The figures and stated sequences of the Hungarian texts (texts/translations/init_texts_hungarian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Hungarian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "Körülbelü", "the word for roughly, its last letter cut off"},
    {g_txt_save, "Kivéve", "the word for except"},
    {g_txt_open, "Nyitva", "the state of being open"},
    {g_txt_accept, "Elfogadom", "the first person: I accept"},
    {g_txt_clear, "Töröljük", "let us delete"},
    {g_txt_2_panels, "2 lemez", "plates for the panels"},
    {g_txt_change_cut_direction, "A változás irányát", "the direction of the change, as an object"},
    {g_txt_delete_piece, "Törlés darab", "two nouns side by side"},
    {g_txt_insert_piece, "Helyezze darab", "an imperative without article or case ending"},
    {g_txt_move_piece, "Mozogni darab.", "to move oneself, with a full stop the English lacks"},
    {g_txt_piece_s_label, "Mutasd darab címke", "a familiar command to show, the case endings left out"},
    {g_txt_piece_s_size, "Mutasd a darabok mérete",
     "a familiar command to show, the object in the nominative"},
    {g_txt_waste_s_size, "Mutasd mérete hulladékok", "a familiar command to show, the words out of order"},
    {g_txt_delete_row, "sor törlése", "lower case"},
    {g_txt_properties, "tulajdonságok", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_delete_row, g_txt_properties};

// Several of these texts mean something other than the English, and the table expects them all the
// same, so a better translation must be entered there as well.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    // The nine accented small letters are listed because they lie outside a to z. They take two
    // bytes each in UTF-8, so a test of the first byte alone would not recognise them.
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "áéíóöőúüű"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    // The test for lower case is handed over as a function, together with the messages allowed to
    // pass it. Both allowed messages also stand in the table of kept texts, so capitalising one
    // means changing both places.
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

// The two rules overlap on "sor törlése" and "tulajdonságok", so one changed text can be reported
// twice.
void hungarian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks hungarian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Both cases of the nine accented letters are allowed, ő and ű with the double accent
    // included; the similar õ and û are not in the set.
    checks.profile.letters = letters({k_printable_ascii}, "áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    checks.profile.equal_to_english = {g_txt_export};
    // "Körülbelü": 9 characters in 12 bytes.
    checks.profile.sizes = {{g_txt_about, 13}};
    // No fullest buffer or longest text is stated for Hungarian, so those two fields keep their
    // initial values.
    checks.profile.more = hungarian_rules;
    // Hungarian has no row for Reused, so the English text from the start-up must still be there
    // at the end. The same goes for Group in the second sequence, where Latvian leaves it alone
    // too. These messages need their own expectations, because a check of the Hungarian rows says
    // nothing about a message without one.
    checks.sequences = {
        {"start-up in Hungarian: Print and Printing read alike",
         {"English", "Hungarian"},
         {reads(g_txt_printing, "Nyomtatás"), reads(g_txt_print, "Nyomtatás"), reads(g_txt_reused, "Reused"),
          holds_every_row_of("Hungarian")}},
        {"a switch from Latvian to Hungarian writes Printing and leaves the newest messages",
         {"English", "Latvian", "Hungarian"},
         {reads(g_txt_printing, "Nyomtatás"), reads(g_txt_group, "Group"), reads(g_txt_reused, "Reused"),
          holds_every_row_of("Hungarian")}},
    };
    return checks;
}
