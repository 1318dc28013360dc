// The figures and stated sequences of the Latvian texts (texts/translations/init_texts_latvian.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Latvian text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "UZKRĀJUMS", "a hoard for the stock"},
    {g_txt_properties, "īpašums", "one possession for the properties, in lower case"},
    {g_txt_project, "projekts", "lower case"},
    {g_txt_delete_row, "dzēst rindu", "lower case, unlike Delete piece"},
    {g_txt_move_piece, "Pārvietot gabalu.", "a full stop the English lacks"},
    {g_txt_change_cut_direction, "Mainīt virzienu", "the direction alone, without the cut"},
    {g_txt_piece_s_label, "Parādīt gabala uzlīmi", "a command to show"},
    {g_txt_piece_s_size, "Parādīt gabalu izmēru", "a command to show"},
    {g_txt_waste_s_size, "Parādīt atlikumu izmēru", "a command to show"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_project, g_txt_properties, g_txt_delete_row};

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
    return (first >= U'a' && first <= U'z') ||
           std::u32string(U"āčēģīķļņšūž").find(first) != std::u32string::npos;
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

void latvian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks latvian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "āčēģīķļņšūžĀČĒĢĪĶĻŅŠŪŽ");
    // no shown text reads as in English
    checks.profile.equal_to_english = {};
    // "UZKRĀJUMS": 9 characters in 10 bytes; "īpašums": 7 in 9.
    checks.profile.sizes = {{g_txt_stock, 11}, {g_txt_properties, 10}};
    checks.profile.more = latvian_rules;
    checks.sequences = {
        {"start-up in Latvian: Printing and the three-vertex message read in English",
         {"English", "Latvian"},
         {reads(g_txt_printing, "Printing"), holds(g_txt_polygon_must_have_at, "English"),
          reads(g_txt_reused, "Reused"), reads(g_txt_stock, "UZKRĀJUMS"), holds_every_row_of("Latvian")}},
        {"a switch from Hungarian to Latvian keeps the Hungarian Printing",
         {"English", "Hungarian", "Latvian"},
         {reads(g_txt_printing, "Nyomtatás"), reads(g_txt_about, "Par"), reads(g_txt_save, "Saglabāt"),
          holds_every_row_of("Latvian")}},
    };
    return checks;
}
