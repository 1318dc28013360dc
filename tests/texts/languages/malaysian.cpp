// The figures and stated sequences of the Malaysian texts (texts/translations/init_texts_malaysian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Malaysian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_piece_s_label, "Label Piece", "the English word Piece after Label"},
    {g_txt_waste_s_size, "Saiz Scrap", "the English word Scrap"},
    {g_txt_properties, "Hartanah", "real estate for the properties"},
    {g_txt_clear, "Jelas", "clear as in plain to see"},
    {g_txt_delete_piece, "Padamkan bahagian", "a section for the piece, unlike Insert and Move piece"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}));
}

// Where the English begins with a capital, so does every Malaysian text.
void capitals_kept(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, {}, starts_lower_case, findings);
}

void malaysian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    capitals_kept(rows, findings);
}

} // namespace

t_language_checks malaysian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii});
    checks.profile.equal_to_english = {g_txt_pieces, g_txt_label};
    checks.profile.more = malaysian_rules;
    checks.sequences = {
        {"start-up in Malaysian: Reused and the newest in English, the labels in Malaysian",
         {"English", "Malaysian"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_tabular, "Tabular"), reads(g_txt_stock, "STOK"),
          reads(g_txt_printing, "Pencetakan"), holds_every_row_of("Malaysian")}},
    };
    return checks;
}
