// The figures and stated sequences of the Swedish texts (texts/translations/init_texts_swedish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Swedish text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "Ca", "about as in roughly"},
    {g_txt_shape, "Shape", "the English word"},
    {g_txt_mirror, "Spege", "the mirror without its last letter"},
    {g_txt_waste_s_size, "Visa storleken av avfal", "the waste without its last letter"},
    {g_txt_delete_piece, "Bort bit", "away bit, without the verb"},
    {g_txt_insert_piece, "Insatsdelen", "the insert part, a noun"},
    {g_txt_move_piece, "Flytta pjäs.", "a chess piece and a full stop"},
    {g_txt_open, "Öppet", "the adjective open"},
    {g_txt_stock, "VARUMAGASIN", "a warehouse for the stock"},
    {g_txt_piece_s_label, "Visar bit etikett", "shows, without the genitive"},
    {g_txt_piece_s_size, "Visar storleken av styckena", "shows"},
    {g_txt_settings, "Inställningarna", "the definite form"},
    {g_txt_updates, "Uppdatering", "one update"},
};

// Where the English begins with a capital, so does every Swedish text.
bool starts_lower_case(const char* text)
{
    // The range a to z misses å, ä and ö, so they are listed apart. Without them a text that
    // starts with "ä" would not count as starting in lower case.
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "åäö"));
}

// Reached through profile.more, which swedish_checks sets. Both checks add to the same findings,
// and the second runs whatever the first found.
void swedish_rules(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
    // The empty list means that no Swedish message is exempt. The Turkish rules pass two messages
    // here, because two of their texts do begin in lower case.
    check_lower_case_starts(rows, {}, starts_lower_case, findings);
}

} // namespace

t_language_checks swedish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Both cases of å, ä and ö are spelt out because printable ASCII holds neither. A new text
    // with another accented letter needs that letter added here first.
    checks.profile.letters = letters({k_printable_ascii}, "åäöÅÄÖé");
    // Shape keeps the English word; the others are Swedish words too.
    checks.profile.equal_to_english = {g_txt_shape, g_txt_material, g_txt_polygon, g_txt_precision,
                                       g_txt_rotation};
    checks.profile.more = swedish_rules;
    // The names in each sequence stand in the order in which the languages are applied. Thai and
    // Swedish appear in both orders because their texts for About differ in length: "Ca" and its
    // NUL take 3 bytes, the nine Thai characters 27 bytes before the NUL, so much of the Thai text
    // can remain behind the Swedish one.
    checks.sequences = {
        {"start-up in Swedish: Reused and the newest stay English",
         {"English", "Swedish"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_additional, "Additional"), reads(g_txt_about, "Ca"),
          holds_every_row_of("Swedish")}},
        {"a switch from Thai to Swedish: Reused and the newest still English, Shape in the English word",
         {"English", "Thai", "Swedish"},
         {reads(g_txt_reused, "Reused"), holds(g_txt_ignore, "English"), reads(g_txt_shape, "Shape"),
          holds_every_row_of("Swedish")}},
        {"Swedish then Thai: About in Thai", {"Swedish", "Thai"}, {reads(g_txt_about, "เกี่ยวกับ")}},
        {"Thai then Swedish: About reads Ca over the rest of the Thai text",
         {"Thai", "Swedish"},
         {reads(g_txt_about, "Ca"), keeps_tail(g_txt_about, "Thai")}},
    };
    return checks;
}
