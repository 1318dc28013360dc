// The figures and stated sequences of the Portuguese texts (texts/translations/init_texts_portuguese.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Portuguese text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_change_cut_direction, "Mude a direção", "an imperative that leaves out the cut"},
    {g_txt_delete_piece, "Excluir pedaço", "a bit, where the other labels say peça"},
    {g_txt_insert_piece, "Insira pedaço", "an imperative, and a bit"},
    {g_txt_move_piece, "Mover a peça.", "a full stop the English lacks"},
    {g_txt_open, "Aberto", "the adjective: open, not to open"},
    {g_txt_project, "projeto", "lower case"},
    {g_txt_properties, "propriedades", "lower case"},
    {g_txt_stock, "ARMAZÉM", "the warehouse"},
    {g_txt_waste_s_size, "Tamanho da sucata", "the scrap"},
    {g_txt_use_it, "Use-o", "an imperative with its pronoun"},
};

// The lower-case "projeto" and "propriedades" are pinned here by their exact wording. This
// language has no separate rule on how texts begin, so a new lower-case text would not be reported
// by this function.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks portuguese_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Twelve accented letters in both cases. The ü is not among them, so a text that uses it needs
    // the list extended.
    checks.profile.letters = letters({k_printable_ascii}, "áâãàçéêíóôõúÁÂÃÀÇÉÊÍÓÔÕÚ");
    // Shape is an English word; the other four are spelt alike in both languages. A message that
    // gets its own Portuguese wording should leave this list.
    checks.profile.equal_to_english = {g_txt_horizontal, g_txt_interface, g_txt_material, g_txt_shape,
                                       g_txt_vertical};
    checks.profile.more = kept_texts_unchanged;
    // The order of languages decides what is left over. Ignore reads "Ignore" straight after
    // English but "Ignoră" when Romana comes between, because Portuguese does not write it. With
    // Romana last, its own texts replace those leftovers, and Product alone still shows the
    // English.
    checks.sequences = {
        {"start-up in Portuguese: Ignore, Reused and Product stay English",
         {"English", "Portuguese"},
         {reads(g_txt_ignore, "Ignore"), reads(g_txt_reused, "Reused"), reads(g_txt_product, "Product"),
          reads(g_txt_print, "Imprimir"), holds_every_row_of("Portuguese")}},
        {"a switch from Romana keeps what only Romana writes",
         {"English", "Romana", "Portuguese"},
         {reads(g_txt_ignore, "Ignoră"), reads(g_txt_reused, "Reutilizat"),
          holds_every_row_of("Portuguese")}},
        {"Romana after Portuguese writes every message but Product",
         {"English", "Portuguese", "Romana"},
         {reads(g_txt_product, "Product"), holds_every_row_of("Romana")}},
    };
    return checks;
}
