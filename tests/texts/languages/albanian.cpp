// The figures and stated sequences of the Albanian texts (texts/translations/init_texts_albanian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// An Albanian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_as_it, "Ashtu sic eshte", "c and e without their marks"},
    {g_txt_stock, "Aksionare", "the word for shareholders"},
    {g_txt_waste, "copëz", "a small piece, in lower case"},
    {g_txt_cut_thickness, "Trashësia e prerë", "the thickness that is cut"},
    {g_txt_statistics, "të dhëna statistikore", "statistical data, in lower case"},
    {g_txt_accept, "pranoj", "I accept, in lower case"},
    {g_txt_print, "shtyp", "lower case"},
    {g_txt_printing, "shtypje", "lower case"},
    {g_txt_sheet, "fletë", "lower case"},
    {g_txt_quantity, "sasi", "lower case"},
    {g_txt_length, "gjatësi", "lower case; 7 characters in 8 bytes"},
    {g_txt_width, "gjerësi", "lower case"},
    {g_txt_material, "material", "lower case"},
    {g_txt_rotation, "rrotullim", "lower case"},
    {g_txt_mirror, "pasqyrë", "lower case"},
    {g_txt_results, "rezultatet", "lower case"},
    {g_txt_yes, "po", "lower case"},
    {g_txt_no, "jo", "lower case"},
    {g_txt_about, "për", "the bare preposition, in lower case"},
    {g_txt_top, "më i lartë", "higher, in lower case"},
    {g_txt_optimization, "optimization", "the English word in lower case"},
    {g_txt_clockwise, "clockwise", "the English word in lower case"},
    {g_txt_ascending, "Në ngjitje", "a phrase, in ascent"},
    {g_txt_descending, "Zbritni", "an imperative, unlike the ascending phrase"},
    {g_txt_preview_2, "Paraprakisht", "an adverb, beforehand"},
    {g_txt_number_too_big, "Numri është shumë i madh!", "no space before the mark"},
    {g_txt_parts_have_been_changed_2, "Pjesët janë ndryshuar. A doni t'i ruani ato?", "the ASCII apostrophe"},
    {g_txt_not_all_pieces_have,
     "Jo të gjitha pjesët janë optimizuar. Shkaqet e mundshme: Nuk ka pjesë të mjaftueshme në Stok; Pjesët "
     "nuk janë të aktivizuara; Materiali i pjesëve dhe Stoku është i ndryshëm; Parametrat e tjerë janë "
     "vendosur gabimisht.",
     "the causes in one list of semicolons"},
};

// Adds to findings only; the table it compares with is the one above, so a deliberate change of
// one of those translations has to be made there as well.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// A "?" or "!" follows its word directly.
void no_space_before_marks(const t_shown_rows& rows, t_findings& findings)
{
    // Searching bytes is enough: in UTF-8 the ASCII codes of '?' and '!' never occur inside a
    // longer character such as ë.
    for (const t_translation_row* row : rows)
    {
        const std::string text = row->text;
        for (std::size_t at = text.find_first_of("?!"); at != std::string::npos;
             at = text.find_first_of("?!", at + 1))
        {
            // The test for 0 must come first, since text[at - 1] has no byte to read when the mark
            // opens the text. "madh!" passes because 'h' stands before the mark, "madh !" is
            // reported, and in "?!" the second mark passes because the first stands before it.
            // Only the ASCII blank counts as a space.
            if (at == 0 || text[at - 1] == ' ')
            {
                // The search goes on after a finding, so a text with two misplaced marks is
                // reported twice.
                findings.push_back(std::string(message_name(row->buffer)) +
                                   ": a mark without its word before it in \"" + text + "\"");
            }
        }
    }
}

// profile.more holds a single function, so the two rules are joined here. Both run whatever the
// first one finds, and their findings end up in the same list.
void albanian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    no_space_before_marks(rows, findings);
}

} // namespace

t_language_checks albanian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Capital Ë is in the set but capital Ç is not, so a new text that starts with Ç needs it
    // added here.
    checks.profile.letters = letters({k_printable_ascii}, "ëËç");
    // Texts that differ from the English only in their capitals, such as "optimization" and
    // "clockwise", are kept in k_kept_texts and not listed here.
    checks.profile.equal_to_english = {g_txt_interface, g_txt_sizes, g_txt_trim, g_txt_updates};
    // "gjatësi" is 7 characters, ë takes two bytes, and the NUL makes 8 + 1 = 9.
    checks.profile.sizes = {{g_txt_length, 9}};
    // No shown text fills more than 16 fiftieths of its buffer.
    checks.profile.fullest = {g_txt_as_it, 16};
    // 232 bytes and the NUL, each ë counted as two. This is the longest text but not the fullest:
    // that figure goes by the share of the buffer used, where the 15 bytes and NUL of "Ashtu sic
    // eshte" come first.
    checks.profile.longest = {g_txt_not_all_pieces_have, 233};
    checks.profile.more = albanian_rules;
    // The Estonian entry ends in a language without a row for Printing, so "shtypje" must still
    // stand there from Albanian, while holds_every_row_of covers the rows Estonian does have. The
    // order of the languages matters: with Albanian left out, nothing would have written
    // "shtypje". The Danish entry reads the same message to show that Albanian, which has the row,
    // replaces what was there.
    checks.sequences = {
        {"start-up in Albanian: every shown message reads in Albanian",
         {"English", "Albanian"},
         {reads(g_txt_quantity, "sasi"), holds_every_row_of("Albanian")}},
        {"Estonian lacks Printing: after Albanian it keeps the Albanian text",
         {"English", "Albanian", "Estonian"},
         {reads(g_txt_printing, "shtypje"), holds_every_row_of("Estonian")}},
        {"Albanian after Danish leaves nothing Danish",
         {"English", "Danish", "Albanian"},
         {reads(g_txt_printing, "shtypje"), holds_every_row_of("Albanian")}},
    };
    return checks;
}
