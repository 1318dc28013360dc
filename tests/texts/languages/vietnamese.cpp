// The figures and stated sequences of the Vietnamese texts (texts/translations/init_texts_vietnamese.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Vietnamese text kept exactly as it is, though it reads oddly.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_about, "Thông tin sản phẩm", "product information for About"},
    {g_txt_piece_s_label, "Nhãn", "the label alone"},
    {g_txt_customer, "khách hàng", "lower case"},
};

// Where the English begins with a capital, only this text begins in lower case.
const char* const k_lower_case[] = {g_txt_customer};

// The lower-case letters of Vietnamese beyond a-z, precomposed.
const char32_t k_lower_letters[] = U"àáâãèéêìíòóôõùúýăđĩũơưạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ";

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
           std::u32string(k_lower_letters).find(first) != std::u32string::npos;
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

void vietnamese_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks vietnamese_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // ASCII and the precomposed Vietnamese letters; no combining mark, so a letter
    // written as a base letter and its diacritics fails.
    checks.profile.letters =
        letters({k_printable_ascii, {0x1EA0, 0x1EF9}}, "àáâãèéêìíòóôõùúýăđĩũơưÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĐĨŨƠƯ");
    checks.profile.equal_to_english = {};
    // "Di chuyển mảnh cắt": 18 characters in 24 bytes.
    checks.profile.sizes = {{g_txt_move_piece, 25}};
    checks.profile.more = vietnamese_rules;
    checks.sequences = {
        {"start-up in Vietnamese: Print and STOCK in Vietnamese, Reused and Ignore in English",
         {"English", "Vietnamese"},
         {reads(g_txt_print, "In"), reads(g_txt_stock, "TỒN KHO"), reads(g_txt_reused, "Reused"),
          reads(g_txt_ignore, "Ignore"), holds_every_row_of("Vietnamese")}},
    };
    return checks;
}
