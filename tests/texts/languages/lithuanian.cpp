// The figures and stated sequences of the Lithuanian texts (texts/translations/init_texts_lithuanian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Lithuanian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "ATLIEKOS", "the word for waste, for the stock"},
    {g_txt_pieces, "Detalės", "not in capitals, unlike the English"},
    {g_txt_change_cut_direction, "Pakeiskite pjovimo kryptį", "a polite imperative among infinitives"},
    {g_txt_use_it, "Panaudok tai", "a familiar imperative"},
    {g_txt_mirror, "Veidrodis", "the looking glass, a noun"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "ąčęėįšųūž"));
}

// Where the English begins with a capital, so does every Lithuanian text.
void capitals_kept(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, {}, starts_lower_case, findings);
}

void lithuanian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    capitals_kept(rows, findings);
}

} // namespace

t_language_checks lithuanian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "ąčęėįšųūžĄČĘĖĮŠŲŪŽ");
    // no shown text reads as in English
    checks.profile.equal_to_english = {};
    // "Įterpti detalę": 14 characters in 16 bytes.
    checks.profile.sizes = {{g_txt_insert_piece, 17}};
    checks.profile.more = lithuanian_rules;
    checks.sequences = {
        {"start-up in Lithuanian: Printing in Lithuanian, Reused and the newest in English",
         {"English", "Lithuanian"},
         {reads(g_txt_printing, "Spausdinimas"), reads(g_txt_reused, "Reused"), reads(g_txt_ignore, "Ignore"),
          holds_every_row_of("Lithuanian")}},
        {"a switch from Latvian to Lithuanian writes Printing and leaves the newest messages",
         {"English", "Latvian", "Lithuanian"},
         {reads(g_txt_printing, "Spausdinimas"), reads(g_txt_delete_all_data, "Delete all data?"),
          reads(g_txt_reused, "Reused"), holds_every_row_of("Lithuanian")}},
    };
    return checks;
}
