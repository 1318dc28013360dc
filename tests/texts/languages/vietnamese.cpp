// The figures and stated sequences of the Vietnamese texts (texts/translations/init_texts_vietnamese.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Vietnamese text kept exactly as it is, though it reads oddly.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "Thông tin sản phẩm", "product information for About"},
    {g_txt_piece_s_label, "Nhãn", "the label alone"},
    {g_txt_customer, "khách hàng", "lower case"},
};

// Where the English begins with a capital, only this text begins in lower case.
const char* const k_lower_case[] = {g_txt_customer};

// The lower-case letters of Vietnamese beyond a-z, precomposed.
const char* const k_lower_letters = "àáâãèéêìíòóôõùúýăđĩũơưạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ";

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, k_lower_letters));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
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
