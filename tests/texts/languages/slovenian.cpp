// The figures and stated sequences of the Slovenian texts (texts/translations/init_texts_slovenian.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Slovenian text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_about, "O", "the preposition alone, one letter"},
    {g_txt_mirror, "Mirror", "the English word"},
    {g_txt_customer, "Pomoč", "help for the customer"},
    {g_txt_properties, "Nepremičnine", "real estate for the properties"},
    {g_txt_stock, "Popis", "a list for the stock, not in capitals"},
    {g_txt_pieces, "DELI", "parts for the pieces"},
    {g_txt_delete_piece, "Brisanje kos", "a noun with the piece left in the nominative"},
    {g_txt_change_cut_direction, "Spremeniti smer.", "an infinitive, the direction alone and a full stop"},
    {g_txt_move_piece, "Premakniti kos.", "an infinitive and a full stop"},
    {g_txt_piece_s_label, "Prikaži kos okolje", "a command to show the piece's surroundings"},
    {g_txt_piece_s_size, "Pokaži velikosti kosov", "a command to show"},
    {g_txt_waste_s_size, "Pokaži velikost odpadkov", "a command to show"},
    {g_txt_export, "izvoz", "lower case"},
    {g_txt_project, "projekt", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_export, g_txt_project};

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

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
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
}

bool starts_lower_case(const char* text)
{
    std::vector<char32_t> code_points;
    if (!decode_utf8(text, std::strlen(text), code_points) || code_points.empty())
    {
        return false;
    }
    const char32_t first = code_points.front();
    return (first >= U'a' && first <= U'z') || std::u32string(U"čšž").find(first) != std::u32string::npos;
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        if (starts_lower_case(english_text(row->buffer)))
        {
            continue;
        }
        bool listed = false;
        for (const char* buffer : k_lower_case)
        {
            listed = listed || buffer == row->buffer;
        }
        if (starts_lower_case(row->text) != listed)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               (listed ? " must begin in lower case: \"" : " must begin with a capital: \"") +
                               row->text + "\"");
        }
    }
}

void slovenian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks slovenian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "čšžČŠŽ");
    // Mirror keeps the English word.
    checks.profile.equal_to_english = {g_txt_material, g_txt_mirror};
    // About is the one letter "O".
    checks.profile.sizes = {{g_txt_about, 2}};
    checks.profile.more = slovenian_rules;
    checks.sequences = {
        {"start-up in Slovenian: Printing and the three-vertex message stay English, About is one letter",
         {"English", "Slovenian"},
         {reads(g_txt_printing, "Printing"), reads(g_txt_print, "Tiskanje"),
          holds(g_txt_polygon_must_have_at, "English"), starts_with(g_txt_about, "O\0out"),
          reads(g_txt_reused, "Reused"), holds_every_row_of("Slovenian")}},
        {"a switch from Spanish to Slovenian keeps the Spanish Printing and writes the English Mirror",
         {"Spanish", "Slovenian"},
         {reads(g_txt_printing, "Impresión"), holds(g_txt_polygon_must_have_at, "Spanish"),
          reads(g_txt_mirror, "Mirror"), holds_every_row_of("Slovenian")}},
    };
    return checks;
}
