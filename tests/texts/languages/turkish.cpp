// The figures and stated sequences of the Turkish texts (texts/translations/init_texts_turkish.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Turkish text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_save, "Kurtarmak", "to rescue, for Save"},
    {g_txt_open, "Açık", "the adjective open"},
    {g_txt_export, "İhracat", "export trade"},
    {g_txt_accept, "Kabul etmek", "the infinitive"},
    {g_txt_shape, "Şeki", "the shape without its last letter"},
    {g_txt_statistics, "Istatistik", "a dotless capital I where Turkish writes İ"},
    {g_txt_delete_row, "satır Si", "the row and a cut-off verb"},
    {g_txt_2_panels, "2 paneller", "the plural after a numeral"},
    {g_txt_pieces, "PARÇA", "one piece for the pieces"},
    {g_txt_stock, "Envanter", "the inventory, not in capitals"},
    {g_txt_move_piece, "Parça taşıyın.", "a full stop the English lacks"},
    {g_txt_piece_s_label, "Parça etiketi göster", "a command to show"},
    {g_txt_piece_s_size, "Parçaların boyut göster", "a command to show"},
    {g_txt_waste_s_size, "Atıkların boyutunu göster", "a command to show"},
    {g_txt_project, "proje", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_delete_row, g_txt_project};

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
    return (first >= U'a' && first <= U'z') || std::u32string(U"çğıöşü").find(first) != std::u32string::npos;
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

void turkish_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks turkish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "çğıöşüÇĞİÖŞÜ");
    checks.profile.equal_to_english = {};
    checks.profile.more = turkish_rules;
    checks.sequences = {
        {"start-up in Turkish: Reused and the newest stay English",
         {"English", "Turkish"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_delete_all_data, "Delete all data?"),
          reads(g_txt_open, "Açık"), reads(g_txt_save, "Kurtarmak"), holds_every_row_of("Turkish")}},
        {"Ukrainian then Turkish: Turkish overwrites every message Ukrainian wrote",
         {"Ukrainian", "Turkish"},
         {holds_every_row_of("Turkish")}},
    };
    return checks;
}
