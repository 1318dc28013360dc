// The figures and stated sequences of the Slovak texts (texts/translations/init_texts_slovak.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Slovak text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "O", "the bare preposition"},
    {g_txt_change_cut_direction, "Zmeňte smer.", "leaves out the cut and ends in a full stop"},
    {g_txt_delete_row, "zmazať riadok", "lower case, and another verb than Delete piece"},
    {g_txt_move_piece, "Presunúť kúsok.", "a little piece, and a full stop"},
    {g_txt_piece_s_label, "Zobraziť kus štítok", "a command to show, the nouns not joined"},
    {g_txt_piece_s_size, "Zobraziť veľkosti kusov", "a command to show"},
    {g_txt_waste_s_size, "Zobrazí veľkosť odpadov", "the third person: it shows"},
    {g_txt_project, "projekt", "lower case"},
    {g_txt_properties, "vlastnosti", "lower case"},
    {g_txt_stock, "Inventár", "the inventory, not in capitals"},
    {g_txt_use_it, "Použite ho", "a polite imperative"},
};

// The entries pin the punctuation and case as well as the words: "Zmeňte smer." keeps its full
// stop and "projekt" its small letter. Tidying either in the translation means changing the table
// with it.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks slovak_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Seventeen Slovak letters, each in both cases, including the rare ĺ and ŕ.
    checks.profile.letters = letters({k_printable_ascii}, "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");
    checks.profile.equal_to_english = {g_txt_export};
    checks.profile.more = kept_texts_unchanged;
    // About shows how a shorter text leaves the old bytes behind: "O" and its terminator cover the
    // first two bytes of "About", so the buffer holds O, a zero, then "out". Reading it as a plain
    // string would stop at the "O", hence starts_with with the zero written out. In the second
    // sequence the leftovers are Russian, since that language was the last to write them.
    checks.sequences = {
        {"start-up in Slovak: STOCK reads Inventár, About leaves the English tail",
         {"English", "Slovak"},
         {reads(g_txt_stock, "Inventár"), starts_with(g_txt_about, "O\0out"), holds_every_row_of("Slovak")}},
        {"Slovak lacks Printing and the three-vertex message: after Russian both stay Russian",
         {"English", "Russian", "Slovak"},
         {reads(g_txt_printing, "печать"), holds(g_txt_polygon_must_have_at, "Russian"),
          reads(g_txt_export, "Export"), holds_every_row_of("Slovak")}},
    };
    return checks;
}
