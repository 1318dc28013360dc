// The figures and stated sequences of the Korean texts (texts/translations/init_texts_korean.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Korean text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_cuts, "컷", "one syllable, the loanword for a cut"},
    {g_txt_mirror, "대칭회전", "symmetric rotation, written as one word"},
    {g_txt_accept, "수락하기", "the noun form of the verb"},
    {g_txt_arc, "아크", "the bare noun where the English asks \"Is arc\""},
    {g_txt_no, "아니요", "4.5 times the bytes of \"No\""},
    {g_txt_2_panels, "2 개 패널", "a space on either side of the counter word"},
    {g_txt_value_must_greater_than, "값은 0보다 커야합니다", "the digit for zero and no closing mark"},
    {g_txt_fractional_values_must_rounded, "분수 값은 다음과 같이 반올림되어야합니다.",
     "a whole sentence where the English breaks off after \"to\""},
    {g_txt_polygon_not_closed, "모양이 닫히지 않았습니다! DXF 연결 거리 매개 변수를 늘리십시오.",
     "DXF in Latin capitals, the ASCII marks of the English"},
    // Messages that share one text.
    {g_txt_label, "라벨", "shared with Labels"},
    {g_txt_labels, "라벨", "shared with Label"},
    {g_txt_pieces, "조각", "shared with Pieces"},
    {g_txt_pieces_2, "조각", "shared with PIECES"},
    {g_txt_print, "인쇄", "shared with Printing"},
    {g_txt_printing, "인쇄", "shared with Print"},
    {g_txt_rotation, "회전", "shared with Rotated"},
    {g_txt_rotated, "회전", "shared with Rotation"},
    {g_txt_all_discarded_scrap, "폐기된 스크랩", "no word for \"All\", as Disposed scrap"},
    {g_txt_disposed_scrap, "폐기된 스크랩", "shared with All discarded scrap"},
    {g_txt_all_reused_waste, "사용가능한 스크랩", "no word for \"All\", as Reused waste"},
    {g_txt_reused_waste, "사용가능한 스크랩", "shared with All reused waste"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// A Korean text takes from 0.35 to 4.5 times the bytes of its English text.
void bytes_against_english(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::size_t bytes = row->size - 1;
        const std::size_t english = std::strlen(english_text(row->buffer));
        if (bytes * 100 < english * 35 || bytes * 2 > english * 9)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " takes " + std::to_string(bytes) +
                               " bytes for " + std::to_string(english) + " of English: \"" + row->text +
                               "\"");
        }
    }
}

// Sentences in the formal polite style: an exclamation or question mark follows
// a closing "다" or "까", a full stop after Hangul a closing "다" or "오". The
// one label whose English ends in a full stop keeps it after a noun.
void formal_polite_endings(const t_shown_rows& rows, t_findings& findings)
{
    const char32_t da = 0xB2E4;  // 다
    const char32_t kka = 0xAE4C; // 까
    const char32_t o = 0xC624;   // 오
    for (const t_translation_row* row : rows)
    {
        std::vector<char32_t> text;
        decode_utf8(row->text, row->size - 1, text);
        for (std::size_t at = 1; at < text.size(); ++at)
        {
            const char32_t before = text[at - 1];
            const bool hangul_before = before >= 0xAC00 && before <= 0xD7A3;
            bool polite = true;
            if (text[at] == U'!' || text[at] == U'?')
            {
                polite = before == da || before == kka;
            }
            else if (text[at] == U'.' && hangul_before && row->buffer != g_txt_first_cut_direction_for)
            {
                polite = before == da || before == o;
            }
            if (!polite)
            {
                findings.push_back(std::string(message_name(row->buffer)) +
                                   ": a sentence that does not close in the formal polite style: \"" +
                                   row->text + "\"");
            }
        }
    }
}

// The notice of unplaced pieces: 106 characters, 76 syllables of three bytes
// and 30 ASCII characters of one.
void notice_in_characters(const t_shown_rows& rows, t_findings& findings)
{
    const t_translation_row* row = row_of(rows, g_txt_not_all_pieces_have);
    std::vector<char32_t> text;
    if (row == nullptr || !decode_utf8(row->text, row->size - 1, text) || text.size() != 106)
    {
        findings.push_back("g_txt_not_all_pieces_have must hold 106 characters");
    }
}

void korean_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    notice_in_characters(rows, findings);
    bytes_against_english(rows, findings);
    formal_polite_endings(rows, findings);
}

} // namespace

t_language_checks korean_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Precomposed syllables only, with ASCII spaces, digits, five marks and "DXF".
    checks.profile.letters = letters({{0xAC00, 0xD7A3}}, " 0123456789.!?:,DXF");
    checks.profile.equal_to_english = {};
    // "아니요": 3 syllables in 9 bytes; "Automatic" fills 28 percent of its 50 bytes,
    // as much as the fullest buffer.
    checks.profile.sizes = {{g_txt_no, 10}, {g_txt_automatic, 14}};
    checks.profile.fullest = {g_txt_number_too_big, 28};
    checks.profile.longest = {g_txt_not_all_pieces_have, 259};
    checks.profile.more = korean_rules;
    checks.sequences = {
        {"start-up in Korean: every shown message reads in Korean",
         {"English", "Korean"},
         {reads(g_txt_number_too_big, "숫자가 너무 큽니다!"), holds_every_row_of("Korean")}},
        {"a switch to Korean after Estonian leaves no shown message in Estonian",
         {"English", "Estonian", "Korean"},
         {reads(g_txt_printing, "인쇄"), holds_every_row_of("Korean")}},
    };
    return checks;
}
