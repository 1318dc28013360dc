// The figures and stated sequences of the Lithuanian texts (texts/translations/init_texts_lithuanian.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Lithuanian text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "ATLIEKOS", "the word for waste, for the stock"},
    {g_txt_pieces, "Detalės", "not in capitals, unlike the English"},
    {g_txt_change_cut_direction, "Pakeiskite pjovimo kryptį", "a polite imperative among infinitives"},
    {g_txt_use_it, "Panaudok tai", "a familiar imperative"},
    {g_txt_mirror, "Veidrodis", "the looking glass, a noun"},
};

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
           std::u32string(U"ąčęėįšųūž").find(first) != std::u32string::npos;
}

// Where the English begins with a capital, so does every Lithuanian text.
void capitals_kept(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        if (!starts_lower_case(english_text(row->buffer)) && starts_lower_case(row->text))
        {
            findings.push_back(std::string(message_name(row->buffer)) + " must begin with a capital: \"" +
                               row->text + "\"");
        }
    }
}

void lithuanian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    capitals_kept(rows, findings);
}

} // namespace

t_language_checks lithuanian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "ąčęėįšųūžĄČĘĖĮŠŲŪŽ");
    // no shown text reads as in English
    checks.profile.equal_to_english = {};
    // "Įterpti detalę": 14 characters in 16 bytes.
    checks.profile.sizes = {{g_txt_insert_piece, 17}};
    checks.profile.more = lithuanian_rules;
    checks.sequences = {
        {"start-up in Lithuanian: Printing in Lithuanian, Reused and the newest in English",
         {"English", "Lithuanian"},
         {reads(g_txt_printing, "Spausdinimas"), reads(g_txt_reused, "Reused"), reads(g_txt_ignore, "Ignore"),
          holds_every_row_of("Lithuanian")}},
        {"a switch from Latvian to Lithuanian writes Printing and leaves the newest messages",
         {"English", "Latvian", "Lithuanian"},
         {reads(g_txt_printing, "Spausdinimas"), reads(g_txt_delete_all_data, "Delete all data?"),
          reads(g_txt_reused, "Reused"), holds_every_row_of("Lithuanian")}},
    };
    return checks;
}
