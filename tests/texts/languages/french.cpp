// The figures and stated sequences of the French texts (texts/translations/init_texts_french.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// A French text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "Stocker", "a verb where the English names the stock"},
    {g_txt_cut_thickness, "Epaisseurs de coupe", "plural, and the capital E without its accent"},
    {g_txt_mirror, "Inverser", "a verb for the mirror"},
    {g_txt_about, "A propos de...", "the A without its accent, then three full stops"},
    {g_txt_first_cut_direction_for, "Suivre le sens de coupe - en plusieurs étapes",
     "two halves joined by a spaced hyphen, no final full stop"},
    {g_txt_fractional_values_must_rounded, "Arrondi pour les valeurs fractionnaires",
     "a noun phrase where the English ends in \"to\""},
    {g_txt_optimization_parameter_fractional_number,
     "L'un des paramètres d'optimisation est un nombre fractionnaire", "no final full stop"},
    {g_txt_move_piece, "Déplacez pièce.", "an imperative with a full stop the English lacks"},
    {g_txt_not_all_pieces_have,
     "Toutes les pièces n'ont pas été optimisées. Causes possibles: il n'y a pas assez de pièces dans le "
     "stock; Les pièces ne sont pas activées; Le matériau des pièces et le stock sont différents; D'autres "
     "paramètres ont été mal réglés.",
     "the causes in one list of semicolons, the first in lower case"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    // Accents and full stops count as part of the text: "Epaisseurs de coupe" with an É, or
    // "Déplacez pièce." without its stop, no longer matches its entry.
    check_kept_texts(rows, k_kept_texts, findings);
}

// Exactly the texts whose English holds a "?" or "!" hold one; three of them set
// an ordinary space before the mark, the others none.
void question_and_exclamation_marks(const t_shown_rows& rows, t_findings& findings)
{
    // The three messages are matched by buffer address. A new text with a space before its mark
    // has to be added here, or the space is reported.
    const char* const spaced[] = {g_txt_do_you_want_save, g_txt_do_you_want_delete,
                                  g_txt_you_cannot_mix_fractional};
    for (const t_translation_row* row : rows)
    {
        const std::string name = message_name(row->buffer);
        const std::string text = row->text;
        const bool english_has_mark = std::strpbrk(english_text(row->buffer), "?!") != nullptr;
        // Compares presence only, in both directions: a mark the English lacks and a mark the
        // French has dropped are both reported. The number and kind of marks are not compared, so
        // "!" for "?" passes.
        if ((text.find_first_of("?!") != std::string::npos) != english_has_mark)
        {
            findings.push_back(name + ": a \"?\" or \"!\" where the English has " +
                               (english_has_mark ? "one" : "none") + ": \"" + text + "\"");
            // Stops at one finding for the row. Without it, a text with an unexpected mark could
            // also be reported for the spacing of that same mark.
            continue;
        }
        bool listed = false;
        for (const char* buffer : spaced)
        {
            listed = listed || buffer == row->buffer;
        }
        // The search resumes one place after each mark, so all marks in the text are tested. In a
        // listed message "?!" after a space would be reported, because the "!" follows the "?" and
        // not a space.
        for (std::size_t at = text.find_first_of("?!"); at != std::string::npos;
             at = text.find_first_of("?!", at + 1))
        {
            // The test of at keeps a mark at the very start from reading before the text; it
            // counts as having no space. Only the ASCII space matches: a no-break space is two
            // other bytes in UTF-8 and would count as none.
            const bool space_before = at > 0 && text[at - 1] == ' ';
            // One comparison serves both groups: a listed message must have the space, any other
            // must not.
            if (space_before != listed)
            {
                findings.push_back(name + (listed ? ": no space" : ": a space") + " before the mark in \"" +
                                   text + "\"");
            }
        }
    }
}

void french_rules(const t_shown_rows& rows, t_findings& findings)
{
    // The exact texts come first, then the marks. Both append to the same findings, so a kept text
    // with a stray mark is reported twice.
    kept_texts_unchanged(rows, findings);
    question_and_exclamation_marks(rows, findings);
}

} // namespace

t_language_checks french_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // À is not in the set, in keeping with the kept text "A propos de...". É is, although
    // "Epaisseurs de coupe" is kept without it.
    checks.profile.letters = letters({k_printable_ascii}, "éèêàçÉÈ");
    checks.profile.equal_to_english = {g_txt_horizontal, g_txt_interface, g_txt_image,    g_txt_rotation,
                                       g_txt_texture,    g_txt_direction, g_txt_rectangle};
    // "Quantité": 8 characters in 9 bytes.
    checks.profile.sizes = {{g_txt_quantity, 10}};
    checks.profile.fullest = {g_txt_cannot_connect_internet_please, 99};
    // 230 characters in 245 bytes, with fifteen two-byte accented letters, and the NUL.
    checks.profile.longest = {g_txt_not_all_pieces_have, 246};
    // Without this assignment neither French rule would run, as french_rules has no other use in
    // the file.
    checks.profile.more = french_rules;
    // In the second sequence Estonian is the last language, so its rows are the ones that must
    // hold, yet Printing must still read "Impression" from the French switch before it.
    checks.sequences = {
        {"start-up in French: every shown message reads in French",
         {"English", "French"},
         {reads(g_txt_quantity, "Quantité"), holds_every_row_of("French")}},
        {"Estonian lacks Printing: after French it keeps the French text",
         {"English", "French", "Estonian"},
         {reads(g_txt_printing, "Impression"), holds_every_row_of("Estonian")}},
    };
    return checks;
}
