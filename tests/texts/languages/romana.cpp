// The figures and stated sequences of the Romanian texts (texts/translations/init_texts_romana.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Romanian text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_change_cut_direction, "Schimbă direcție tăietură", "no articles"},
    {g_txt_delete_piece, "Ștergeți piesa", "the polite imperative, where Delete row is familiar"},
    {g_txt_insert_piece, "Introduceți piesa", "the polite imperative"},
    {g_txt_piece_s_size, "Dimensiunea pieselor", "the plural: the pieces' size"},
    {g_txt_use_it, "Folosit", "the participle: used"},
    {g_txt_stock, "MAGAZIE", "the storeroom"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks romana_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Comma-below Ș and Ț only: the one cedilla letter is that of Additional, which is no shown text.
    checks.profile.letters = letters({k_printable_ascii}, "ăâîșțĂÂÎȘȚ");
    checks.profile.equal_to_english = {g_txt_export, g_txt_material, g_txt_vertical};
    checks.profile.more = kept_texts_unchanged;
    checks.sequences = {
        {"start-up in Romana: Product alone stays English",
         {"English", "Romana"},
         {reads(g_txt_product, "Product"), reads(g_txt_ignore, "Ignoră"), holds_every_row_of("Romana")}},
        {"Romana writes Reused and the newest messages other languages lack",
         {"English", "Romana"},
         {reads(g_txt_reused, "Reutilizat"), reads(g_txt_relative, "Relativ"), reads(g_txt_total, "Total"),
          reads(g_txt_paste_from_clipboard, "Mută din Clipboard"), reads(g_txt_as_text, "Ca și text"),
          reads(g_txt_group, "Grupează"), reads(g_txt_move, "Mută"), reads(g_txt_info, "Info"),
          reads(g_txt_fit, "Potrivește"), reads(g_txt_allow_movement_pieces, "Permite mutarea pieselor"),
          reads(g_txt_no_texture, "Fără fibră"), reads(g_txt_utilized_stock, "Stoc utilizat"),
          reads(g_txt_tabular, "Tabelar"), reads(g_txt_column, "Coloana"),
          reads(g_txt_some_invalid_values_have, "Unele valori nevalide au fost eliminate."),
          reads(g_txt_bar, "Bară")}},
        // Additional keeps the cedilla t (C5 A3) where the other texts write the
        // comma-below letters (Ș C8 98, ț C8 9B).
        {"the cedilla t of Additional beside the comma-below S of Delete all data",
         {"English", "Romana"},
         {reads(g_txt_additional, "Adi\xC5\xA3ional"),
          reads(g_txt_delete_all_data, "\xC8\x98terge\xC8\x9Bi toate datele?")}},
    };
    return checks;
}
