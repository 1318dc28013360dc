// The figures and stated sequences of the Danish texts (texts/translations/init_texts_danish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Danish text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_waste, "skrot", "scrap for the waste, in lower case"},
    {g_txt_cuts, "Skære", "the verb to cut where the English counts the cuts"},
    {g_txt_cut_thickness, "Skær tykkelse", "two words where Danish writes one"},
    {g_txt_statistics, "Statistikker", "the plural of statistics"},
    {g_txt_interface, "grænseflade", "lower case"},
    {g_txt_running_time, "løbe tid", "two words in lower case"},
    {g_txt_ascending, "stigende", "lower case, unlike its descending partner"},
    {g_txt_printing, "Trykning", "the printout's word, apart from Print"},
    {g_txt_polygon_not_closed, "Polygonen er ikke lukket! Prøv at øge parameteren 'DXF-linkafstand'.",
     "the parameter named in single quotes"},
    {g_txt_not_all_pieces_have,
     "Ikke alle stykker er optimeret. Mulige årsager: Der er ikke nok stykker på lageret; Stykker er ikke "
     "aktiveret; Stoffets og lagerets materiale er forskellige; Andre parametre er forkert indstillet.",
     "the causes in one list of semicolons; the fabric for the pieces"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    // These wordings are deliberate expectations. Tidying one in the translation, such as joining
    // "Skær tykkelse" into one word, has to be matched in the table above.
    check_kept_texts(rows, k_kept_texts, findings);
}

// æ, ø, å and é are two bytes each in UTF-8, so they are given as letters next to the a to z range
// and not tested as single chars.
bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "æøåé"));
}

// Where the English begins with a capital, only these four texts begin in lower case.
void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    // The kept texts already fix the wording of these four. This list adds the reverse: a fifth
    // message that begins in lower case against an English capital does not belong.
    const char* const lower[] = {g_txt_interface, g_txt_waste, g_txt_running_time, g_txt_ascending};
    check_lower_case_starts(rows, lower, starts_lower_case, findings);
}

void danish_rules(const t_shown_rows& rows, t_findings& findings)
{
    // Both rules write to the same findings, and their order affects only the order of the
    // reports.
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks danish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Å is the only accented capital in the set, so a new text that begins with Æ or Ø needs its
    // letter added here. The single quotes around 'DXF-linkafstand' come with the printable ASCII.
    checks.profile.letters = letters({k_printable_ascii}, "æøåÅé");
    // Print is listed because Danish uses the same word; Printing is not, as it reads "Trykning".
    checks.profile.equal_to_english = {g_txt_rotation, g_txt_top,  g_txt_polygon,
                                       g_txt_radius,   g_txt_type, g_txt_print};
    // "Længde": 6 characters in 7 bytes; the three 50-byte buffers.
    checks.profile.sizes = {{g_txt_length, 8}, {g_txt_as_it, 11}, {g_txt_automatic, 11}, {g_txt_rotated, 8}};
    checks.profile.fullest = {g_txt_cannot_connect_internet_please, 86};
    // 196 characters in 198 bytes, since the å of "årsager" and of "på" takes two bytes each, and
    // the NUL makes 199.
    checks.profile.longest = {g_txt_not_all_pieces_have, 199};
    checks.profile.more = danish_rules;
    // A switch leaves alone the messages its language lacks. After Finnish, Printing still holds
    // an earlier text, so reading "Trykning" shows that Danish wrote it. In the last sequence
    // Estonian has no Printing either, and the Danish text must survive the switch.
    checks.sequences = {
        {"start-up in Danish: every shown message reads in Danish",
         {"English", "Danish"},
         {reads(g_txt_length, "Længde"), holds_every_row_of("Danish")}},
        {"Danish after Finnish, which lacks Printing, writes Print and Printing",
         {"English", "Finnish", "Danish"},
         {reads(g_txt_print, "Print"), reads(g_txt_printing, "Trykning"), holds_every_row_of("Danish")}},
        {"Estonian lacks Printing: after Danish it keeps the Danish text",
         {"English", "Danish", "Estonian"},
         {reads(g_txt_printing, "Trykning"), holds_every_row_of("Estonian")}},
    };
    return checks;
}
