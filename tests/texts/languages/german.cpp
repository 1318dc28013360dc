// The figures and stated sequences of the German texts (texts/translations/init_texts_german.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A German text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "Warenhaus", "a department store for the stock"},
    {g_txt_waste, "Schrott", "scrap for the waste"},
    {g_txt_first_cut_direction_for, "Erste Schnittrichtung - Mehrere Stufen",
     "a label in two parts joined by a spaced hyphen, no full stop"},
    {g_txt_change_cut_direction, "Ändern Sie die Richtung.",
     "a polite imperative that names only the direction"},
    {g_txt_piece_s_label, "Teile Etiketten anzeigen", "an instruction to show the labels"},
    {g_txt_fractional_values_must_rounded, "Bruch-Werte müssen abgerundet sein", "a complete clause"},
    {g_txt_rotation_step, "Rotationsschritt.", "a label ending in a full stop"},
    {g_txt_move_piece, "Bewegen Stück.", "a label ending in a full stop"},
    {g_txt_number_utilized_parts, "Anzahl der verwendeten Teile.", "a label ending in a full stop"},
    {g_txt_not_all_pieces_have,
     "Nicht alle Stücke wurden optimiert. Mögliche Ursachen: Es gibt nicht genügend Stück im Lager; Typen "
     "der "
     "Stücke der Nachfrage und Vorrat stiimmen nicht überein; Andere Parameter wurden falsch eingestellt.",
     "three causes, none for pieces not enabled, and \"stiimmen\" misspelt"},
};

// A deliberate change to one of these texts needs the same change in the table above, wording and
// punctuation included.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Three pairs of messages share one text; no other two shown messages do.
void shared_texts(const t_shown_rows& rows, t_findings& findings)
{
    // Each entry names two messages and the one text both must show. A new German text that equals
    // another needs its own entry here, because the rule also covers messages that are not listed.
    check_shared_texts(rows,
                       {
                           {g_txt_clear, g_txt_delete, "Löschen"},
                           {g_txt_print, g_txt_printing, "Drucken"},
                           {g_txt_rectangular, g_txt_rectangle, "Rechteck"},
                       },
                       findings);
}

// Both rules add to the same findings and neither returns a verdict, so the second runs whatever
// the first has found.
void german_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    shared_texts(rows, findings);
}

} // namespace

t_language_checks german_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Only these accented letters are listed, and capital Ö is not among them. A new text that
    // needs another letter needs it added here too.
    checks.profile.letters = letters({k_printable_ascii}, "äöüÄÜß");
    checks.profile.equal_to_english = {g_txt_material, g_txt_name, g_txt_rotation, g_txt_polygon,
                                       g_txt_radius};
    // "Größen": 6 characters in 8 bytes; the three 50-byte buffers.
    checks.profile.sizes = {{g_txt_sizes, 9}, {g_txt_as_it, 11}, {g_txt_automatic, 12}, {g_txt_rotated, 8}};
    // The sizes count bytes with the closing NUL, so 113 stands for 112 bytes of text. The fullest
    // buffer is judged by its share of the capacity, the longest text by its size alone, so the
    // two can be different messages.
    checks.profile.fullest = {g_txt_cannot_connect_internet_please, 113};
    checks.profile.longest = {g_txt_not_all_pieces_have, 210};
    // The function is only stored here; its rows and findings come from whoever runs the profile.
    checks.profile.more = german_rules;
    // Each sequence gives a title, the languages in the order they are switched on, and what must
    // hold after the last one. The order matters because a language without a row for a message
    // leaves the previous text in the buffer: Estonian after German still shows "Drucken". The
    // rows of Estonian can all hold at the same time, since Printing is not one of them.
    checks.sequences = {
        {"start-up in German: every shown message reads in German",
         {"English", "German"},
         {reads(g_txt_sizes, "Größen"), holds_every_row_of("German")}},
        {"German after Finnish, which lacks Printing, writes Printing too",
         {"English", "Finnish", "German"},
         {reads(g_txt_printing, "Drucken"), holds_every_row_of("German")}},
        {"Estonian lacks Printing: after German it keeps the German text",
         {"German", "Estonian"},
         {reads(g_txt_printing, "Drucken"), holds_every_row_of("Estonian")}},
    };
    return checks;
}
