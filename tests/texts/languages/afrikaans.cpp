// The figures and stated sequences of the Afrikaans texts (texts/translations/init_texts_afrikaans.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// An Afrikaans text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_pieces, "PARTS", "the English word, in capitals like PIECES"},
    {g_txt_stock, "Voorraad", "Afrikaans and not in capitals"},
    {g_txt_cut_thickness, "Sny dik", "cut thick, for the thickness of the cut"},
    {g_txt_customer, "Kliënt", "6 characters in 7 bytes"},
    {g_txt_piece_s_label, "Wys stuk etiket", "a command to show the label"},
    {g_txt_piece_s_size, "Dui die grootte van die stukke", "a command to indicate the size"},
    {g_txt_waste_s_size, "Dui die grootte van die puinhope", "the size of the rubble heaps"},
    {g_txt_not_all_pieces_have,
     "Nie al die stukke is geoptimaliseer. Moontlike oorsake: Daar is nie genoeg stukke in die voorraad; "
     "Stuk "
     "word nie gebruik in die optimalisering; Materiaal van Demand and Inventory nie ooreenstem; Ander "
     "parameters het verkeerd is ingestel.",
     "semicolons between the causes, and English words inside"},
    {g_txt_polygon_not_closed,
     "Die veelhoek is nie gesluit nie! Probeer om die parameter DXF-skakelafstand te verhoog.",
     "DXF joined by a hyphen, and the doubled negation"},
    {g_txt_do_you_want_delete, "Jy wil die data te verwyder?", "a question in the word order of a statement"},
    {g_txt_parts_have_been_changed_2, "Die vraag is verander. Wil jy te red?",
     "the demand for the parts, and no object to save"},
};

// Binds this file's own table to the two-argument form that profile.more takes. The unnamed
// namespace lets other language files use the same names for their table and function.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

// Outside the unnamed namespace, so that other files can link to it. The figures below count bytes
// of UTF-8 with the closing NUL, not characters; a changed translation can change them.
t_language_checks afrikaans_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // The article 'n takes the ASCII apostrophe.
    checks.profile.letters = letters({k_printable_ascii}, "ëêï");
    // Messages whose Afrikaans text is the English one, such as Sheet, Waste and Mirror.
    checks.profile.equal_to_english = {g_txt_bottom, g_txt_interface,    g_txt_label,     g_txt_labels,
                                       g_txt_mirror, g_txt_optimization, g_txt_print,     g_txt_sheet,
                                       g_txt_top,    g_txt_waste,        g_txt_precision, g_txt_mirroring,
                                       g_txt_radius};
    // "Kliënt" is 6 characters, ë takes two bytes, and the NUL makes 7 + 1 = 8.
    checks.profile.sizes = {{g_txt_customer, 8}};
    // 87 bytes and the NUL; the text is all ASCII.
    checks.profile.fullest = {g_txt_polygon_not_closed, 88};
    // 237 bytes and the NUL, counted over the joined pieces of the literal in k_kept_texts.
    checks.profile.longest = {g_txt_not_all_pieces_have, 238};
    checks.profile.more = kept_texts_unchanged;
    // Each entry gives a title, the languages in the order they are chosen, and what must hold
    // after the last one. "Sheet" alone would prove little straight after English, which has the
    // same text, so "Kliënt" is read there too. After Bulgarian, whose texts hold no Latin letters
    // but DXF, "Sheet" shows that a text equal to English is written again and not skipped.
    checks.sequences = {
        {"start-up in Afrikaans: every shown message reads in Afrikaans",
         {"English", "Afrikaans"},
         {reads(g_txt_customer, "Kliënt"), reads(g_txt_sheet, "Sheet"), holds_every_row_of("Afrikaans")}},
        {"Afrikaans after Bulgarian writes every shown message again",
         {"English", "Bulgarian", "Afrikaans"},
         {reads(g_txt_sheet, "Sheet"), reads(g_txt_pieces, "PARTS"), holds_every_row_of("Afrikaans")}},
        {"Afrikaans after French: the texts equal to English come back",
         {"English", "French", "Afrikaans"},
         {reads(g_txt_waste, "Waste"), reads(g_txt_mirror, "Mirror"), holds_every_row_of("Afrikaans")}},
    };
    return checks;
}
