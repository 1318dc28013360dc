// The figures and stated sequences of the Croatian texts (texts/translations/init_texts_croatian.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Croatian text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_waste, "Gubljenje", "the losing of something for the waste"},
    {g_txt_accept, "Prihvatiti", "the infinitive"},
    {g_txt_print, "Tiskati", "the infinitive"},
    {g_txt_piece_s_label, "Prikaži komad naljepnicu", "a command to show the label"},
    {g_txt_piece_s_size, "Pokazuju veličinu komada", "they show, where the English names the size"},
    {g_txt_waste_s_size, "Pokazuju veličinu otpada", "they show, where the English names the size"},
    {g_txt_grinding, "brušenje debljina", "the grinding thickness, in lower case"},
    {g_txt_other_statistics, "Razni", "one word, miscellaneous"},
    {g_txt_parts_have_been_changed_2, "Potražnja je promijenjen. Želite li spasiti?",
     "the demand for the parts, and a question without an object"},
    {g_txt_texture_direction, "Smjer vlakana", "the direction of the fibres"},
    {g_txt_download, "preuzimanje datoteka", "a noun phrase in lower case"},
    {g_txt_printing, "tiskanje", "lower case"},
    {g_txt_project, "projekt", "lower case"},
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

// Numbers are spelt out: the one digit is the leading 2 of "2 ploče".
void only_digit_is_the_two_panels(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string text = row->text;
        const char* const digits = "0123456789";
        const std::size_t first = text.find_first_of(digits);
        const std::size_t expected = row->buffer == g_txt_2_panels ? 0 : std::string::npos;
        const bool only_the_two =
            first == std::string::npos ||
            (text[first] == '2' && text.find_first_of(digits, first + 1) == std::string::npos);
        if (first != expected || !only_the_two)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               ": no digit but the leading 2 of g_txt_2_panels: \"" + text + "\"");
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
    return (first >= U'a' && first <= U'z') || first == U'č' || first == U'ć' || first == U'š' ||
           first == U'ž';
}

// Where the English begins with a capital, only the four kept lower-case texts
// begin in lower case.
void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    const char* const lower[] = {g_txt_grinding, g_txt_download, g_txt_printing, g_txt_project};
    for (const t_translation_row* row : rows)
    {
        if (starts_lower_case(english_text(row->buffer)))
        {
            continue;
        }
        bool listed = false;
        for (const char* buffer : lower)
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

void croatian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    only_digit_is_the_two_panels(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks croatian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Precomposed letters only: a decomposed č would bring U+030C.
    checks.profile.letters = letters({k_printable_ascii}, "čćšžŠŽ");
    checks.profile.equal_to_english = {};
    // "Količina": 8 characters in 9 bytes.
    checks.profile.sizes = {{g_txt_quantity, 10}};
    checks.profile.fullest = {g_txt_piece_s_label, 26};
    checks.profile.longest = {g_txt_not_all_pieces_have, 220};
    checks.profile.more = croatian_rules;
    checks.sequences = {
        {"start-up in Croatian: every shown message reads in Croatian",
         {"English", "Croatian"},
         {reads(g_txt_quantity, "Količina"), holds_every_row_of("Croatian")}},
        {"Croatian after German leaves nothing German",
         {"English", "German", "Croatian"},
         {reads(g_txt_printing, "tiskanje"), reads(g_txt_stock, "Inventar"), holds_every_row_of("Croatian")}},
    };
    return checks;
}
