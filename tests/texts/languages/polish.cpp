// The figures and stated sequences of the Polish texts (texts/translations/init_texts_polish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Polish text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_accept, "Dodaj odpady użytkowe do magazynu", "a whole command: add the usable waste to the stock"},
    {g_txt_undo_accept, "Cofnij dodanie odpadów", "undoes that command in its own words"},
    {g_txt_pieces, "Części", "the parts, not in capitals, where the grids say formatki"},
    {g_txt_stock, "Magazyn", "not in capitals"},
    {g_txt_mirror, "Lustro", "the looking-glass"},
};

// Has the signature profile.more takes, so it is plugged in directly. A deliberate rewording of
// one of these texts must change its entry in k_kept_texts too.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks polish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Nine Polish letters in both cases on top of printable ASCII. A text that brings in another
    // character, such as a typographic quote, needs it added here.
    checks.profile.letters = letters({k_printable_ascii}, "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    checks.profile.equal_to_english = {};
    checks.profile.more = kept_texts_unchanged;
    // The languages are switched to in the order listed, and a message the later one does not
    // write keeps its earlier text. Product thus still reads "Product" after English, Polish and
    // Romana.
    checks.sequences = {
        {"start-up in Polish: Ignore, Reused and Product stay English",
         {"English", "Polish"},
         {reads(g_txt_ignore, "Ignore"), reads(g_txt_reused, "Reused"), reads(g_txt_product, "Product"),
          reads(g_txt_print, "Drukuj"), holds_every_row_of("Polish")}},
        {"Romana after Polish writes every message but Product",
         {"English", "Polish", "Romana"},
         {reads(g_txt_product, "Product"), holds_every_row_of("Romana")}},
    };
    return checks;
}
