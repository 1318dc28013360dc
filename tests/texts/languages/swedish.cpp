// The figures and stated sequences of the Swedish texts (texts/translations/init_texts_swedish.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Swedish text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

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
    std::vector<char32_t> code_points;
    if (!decode_utf8(text, std::strlen(text), code_points) || code_points.empty())
    {
        return false;
    }
    const char32_t first = code_points.front();
    return (first >= U'a' && first <= U'z') || std::u32string(U"åäö").find(first) != std::u32string::npos;
}

const t_translation_row* row_of(const t_shown_rows& rows, const char* buffer)
{
    for (const t_translation_row* row : rows)
    {
        if (row->buffer == buffer)
        {
            return row;
        }
    }
    return nullptr;
}

void swedish_rules(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_kept_text& kept : k_kept_texts)
    {
        const t_translation_row* row = row_of(rows, kept.buffer);
        if (row == nullptr || std::strcmp(row->text, kept.text) != 0)
        {
            findings.push_back(std::string(message_name(kept.buffer)) + " must read \"" + kept.text + "\" (" +
                               kept.why + ")");
        }
    }
    for (const t_translation_row* row : rows)
    {
        if (!starts_lower_case(english_text(row->buffer)) && starts_lower_case(row->text))
        {
            findings.push_back(std::string(message_name(row->buffer)) + " must begin with a capital: \"" +
                               row->text + "\"");
        }
    }
}

} // namespace

t_language_checks swedish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "åäöÅÄÖé");
    // Shape keeps the English word; the others are Swedish words too.
    checks.profile.equal_to_english = {g_txt_shape, g_txt_material, g_txt_polygon, g_txt_precision,
                                       g_txt_rotation};
    checks.profile.more = swedish_rules;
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
