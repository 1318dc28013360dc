// The figures and stated sequences of the Italian texts (texts/translations/init_texts_italian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// An Italian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "GIACENZA", "capitals like the English STOCK"},
    {g_txt_first_cut_direction_for, "Prima direzione di taglio per fasi multiple",
     "a label without the final full stop and without a word for optimization"},
    {g_txt_polygon_not_closed,
     "Il poligono non è chiuso! Prova ad aumentare il parametro DXF linking distance.",
     "the parameter keeps its English name"},
    {g_txt_print, "Stampa", "Print and Printing read the same"},
    {g_txt_printing, "Stampa", "Print and Printing read the same"},
    {g_txt_about, "Info su...", "an ellipsis the English has not"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks italian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "àèì");
    checks.profile.equal_to_english = {g_txt_no};
    // "Quantità": 8 characters in 9 bytes.
    checks.profile.sizes = {{g_txt_quantity, 10}};
    // "Il numero è troppo grande!": 27 bytes and the NUL.
    checks.profile.fullest = {g_txt_number_too_big, 28};
    checks.profile.longest = {g_txt_not_all_pieces_have, 243};
    checks.profile.more = kept_texts_unchanged;
    checks.sequences = {
        {"start-up in Italian: every shown message reads in Italian",
         {"English", "Italian"},
         {reads(g_txt_number_too_big, "Il numero è troppo grande!"), holds_every_row_of("Italian")}},
    };
    return checks;
}
