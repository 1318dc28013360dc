// The figures and stated sequences of the Ukrainian texts (texts/translations/init_texts_ukrainian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Ukrainian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "Про програму..", "two full stops"},
    {g_txt_shape, "Shape", "the English word"},
    {g_txt_interface, "Зовнішній вигляд", "the appearance for the interface"},
    {g_txt_pieces, "ЗАМОВЛЕННЯ", "the order for the pieces"},
    {g_txt_move_piece, "Переміщення частини.", "a noun, a part for the piece and a full stop"},
    {g_txt_mirror, "Дзеркально", "an adverb"},
    {g_txt_delete_row, "видалити рядок", "lower case, unlike Delete piece"},
    {g_txt_project, "проект", "lower case"},
    {g_txt_properties, "властивості", "lower case"},
    {g_txt_updates, "оновлення", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_delete_row, g_txt_project, g_txt_properties, g_txt_updates};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}, {U'а', U'я'}}, "єіїґ"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

void ukrainian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks ukrainian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // The Ukrainian alphabet and ASCII; never a letter only Russian has (ё, ъ, ы, э).
    checks.profile.letters =
        letters({k_printable_ascii}, "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯабвгґдеєжзиіїйклмнопрстуфхцчшщьюя");
    checks.profile.equal_to_english = {g_txt_shape};
    checks.profile.more = ukrainian_rules;
    checks.sequences = {
        {"a switch to Ukrainian alone: Reused and the newest keep what they held",
         {"Romana", "Ukrainian"},
         {holds(g_txt_reused, "Romana"), holds(g_txt_ignore, "Romana"), reads(g_txt_settings, "Налаштування"),
          holds_every_row_of("Ukrainian")}},
        {"Turkish then Ukrainian: Ukrainian overwrites every message Turkish wrote",
         {"Turkish", "Ukrainian"},
         {holds_every_row_of("Ukrainian")}},
    };
    return checks;
}
