// The figures and stated sequences of the Chinese texts (texts/translations/init_texts_chinese.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Chinese text kept exactly as it is, though another word may look better.
const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "股票", "the word for shares names the stock"},
    {g_txt_sheet, "片", "one character for the sheet"},
    {g_txt_cuts, "削减", "the word for reductions names the cuts"},
    {g_txt_rotation, "回转", "not the word the other rotation texts use"},
    {g_txt_mirror, "镜子", "the looking-glass, not the mirror image"},
    {g_txt_printing, "列印", "not the word of Print"},
    {g_txt_number_pieces, "件数", "two characters, 0.375 times the English bytes"},
    {g_txt_label, "标签", "singular and plural read the same"},
    {g_txt_labels, "标签", "singular and plural read the same"},
    {g_txt_rectangular, "长方形", "the same noun as Rectangle"},
    {g_txt_rectangle, "长方形", "the same noun as Rectangular"},
    {g_txt_fractional_values_must_rounded, "分数值必须四舍五入为：", "ends in a full-width colon"},
    {g_txt_2_panels, "2个面板", "the ASCII digit, then the measure word without a space"},
    {g_txt_polygons_circles, "多边形，圆", "a full-width comma and no space"},
    {g_txt_polygon_not_closed, "多边形未关闭！尝试增加DXF链接距离参数。",
     "DXF in Latin capitals with no space either side"},
    {g_txt_not_all_pieces_have,
     "并非所有部件都已优化。可能的原因：库存件数不足；件未启用；物料和库存的材料不同；其他参数设置不正确。",
     "the causes in one sentence after a colon, between semicolons"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Three bytes a character, one for "DXF" and "2": a Chinese text takes from
// 0.375 to 3 times the bytes of its English text.
void bytes_against_english(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::size_t bytes = row->size - 1;
        const std::size_t english = std::strlen(english_text(row->buffer));
        if (bytes * 8 < english * 3 || bytes > english * 3)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " takes " + std::to_string(bytes) +
                               " bytes for " + std::to_string(english) + " of English: \"" + row->text +
                               "\"");
        }
    }
}

// The ASCII the letters allow stays where it belongs: "DXF" in the polygon
// message only, the digit in "2 panels" only.
void ascii_in_its_place(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string text = row->text;
        const bool dxf_row = row->buffer == g_txt_polygon_not_closed;
        const bool digit_row = row->buffer == g_txt_2_panels;
        std::string ascii;
        for (char c : text)
        {
            if (static_cast<unsigned char>(c) < 0x80)
            {
                ascii += c;
            }
        }
        const std::string expected = dxf_row ? "DXF" : (digit_row ? "2" : "");
        if (ascii != expected)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " holds ASCII \"" + ascii +
                               "\" where \"" + expected + "\" belongs: \"" + text + "\"");
        }
    }
}

// Simplified characters only: these traditional forms of characters the texts
// use must not slip in.
void simplified_characters(const t_shown_rows& rows, t_findings& findings)
{
    const char* const traditional = "這個數長寬轉邊結設選項圖廢預覽刪關閉參離鏈優階級標籤類鏡單統計顏訪問網請"
                                    "無連從輯導積實與後裝時針輪範圍儲餘";
    std::vector<char32_t> banned;
    decode_utf8(traditional, std::strlen(traditional), banned);
    for (const t_translation_row* row : rows)
    {
        std::vector<char32_t> code_points;
        decode_utf8(row->text, row->size - 1, code_points);
        for (char32_t c : code_points)
        {
            for (char32_t b : banned)
            {
                if (c == b)
                {
                    findings.push_back(std::string(message_name(row->buffer)) +
                                       " holds a traditional character: \"" + row->text + "\"");
                }
            }
        }
    }
}

void chinese_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    bytes_against_english(rows, findings);
    ascii_in_its_place(rows, findings);
    simplified_characters(rows, findings);
}

} // namespace

t_language_checks chinese_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // CJK ideographs and the six full-width marks; no space, no ASCII mark.
    checks.profile.letters = letters({{0x4E00, 0x9FFF}}, "。！？：；，DXF2");
    checks.profile.equal_to_english = {};
    // "件数": 2 characters in 6 bytes.
    checks.profile.sizes = {{g_txt_number_pieces, 7}};
    // 24 bytes and the NUL: no Chinese text fills more than a quarter of its buffer.
    checks.profile.fullest = {g_txt_number_too_big, 25};
    // 50 characters in 150 bytes and the NUL.
    checks.profile.longest = {g_txt_not_all_pieces_have, 151};
    checks.profile.more = chinese_rules;
    checks.sequences = {
        {"start-up with the stored name Chinese: every shown message reads in Chinese",
         {"English", "Chinese"},
         {reads(g_txt_number_too_big, "这个数字太大了！"), holds_every_row_of("Chinese")}},
        {"Chinese after Finnish, which lacks Printing, writes every shown message",
         {"English", "Finnish", "Chinese"},
         {reads(g_txt_printing, "列印"), holds_every_row_of("Chinese")}},
        {"Estonian lacks Printing: after Chinese it keeps the Chinese text",
         {"English", "Chinese", "Estonian"},
         {reads(g_txt_printing, "列印"), holds_every_row_of("Estonian")}},
        {"Finnish lacks Printing: after Chinese it keeps the Chinese text",
         {"Chinese", "Finnish"},
         {reads(g_txt_printing, "列印"), holds_every_row_of("Finnish")}},
    };
    return checks;
}
