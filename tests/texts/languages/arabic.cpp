// The figures and stated sequences of the Arabic texts (texts/translations/init_texts_arabic.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr char32_t k_first_letter = 0x0621;
constexpr char32_t k_last_letter = 0x064A;
constexpr char32_t k_tatweel = 0x0640;
constexpr char32_t k_fathatan = 0x064B;
constexpr char32_t k_shadda = 0x0651;
constexpr char32_t k_arabic_comma = 0x060C;
constexpr char32_t k_arabic_question_mark = 0x061F;

// An Arabic text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_material, "مواد", "the plural, materials"},
    {g_txt_texture_direction, "فايبر", "one loanword for the fibre"},
    {g_txt_arc, "قوس", "the noun for an arc, not a yes-or-no label"},
    {g_txt_polygons_circles, "مضلعات ، دوائر", "the Arabic comma with a space on each side"},
    {g_txt_do_you_want_delete, "هل تريد حذف البيانات؟", "ends with the Arabic question mark"},
    {g_txt_polygon_not_closed, "الشكل غير مغلق حاول زيادة عامل مسافة ربط الـ DXF.",
     "one sentence, the article with a tatweel before the Latin DXF"},
    {g_txt_not_all_pieces_have,
     "لم يتم احتساب جميع القطع.الأسباب المحتملة : لا يوجد قطع كافية في المخزون, القطع غير ممكّنة, طبيعة مواد "
     "القطع والمخزون مختلفة, تم تعيين العوامل الأخرى بشكل غير صحيح.",
     "no space after the first full stop, a spaced colon, ASCII commas"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool is_latin_letter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// Characters that only the named texts hold.
struct t_placed_character
{
    bool (*matches)(char32_t);
    const char* what;
    std::vector<char*> buffers;
};

// Stored in reading order: every text starts with a letter, every question ends
// with the Arabic question mark; marks, diacritics and Latin letters stand only
// where they belong.
void order_and_placed_characters(const t_shown_rows& rows, t_findings& findings)
{
    const std::vector<char*> questions = {g_txt_do_you_want_delete, g_txt_do_you_want_save,
                                          g_txt_parts_have_been_changed_2};
    const t_placed_character placed[] = {
        {[](char32_t c) { return c == k_tatweel; }, "a tatweel", {g_txt_polygon_not_closed}},
        {[](char32_t c) { return c == k_fathatan; }, "a fathatan", {g_txt_number_too_big_or}},
        {[](char32_t c) { return c == k_shadda; }, "a shadda", {g_txt_not_all_pieces_have}},
        {[](char32_t c) { return c == k_arabic_comma; }, "an Arabic comma", {g_txt_polygons_circles}},
        {[](char32_t c) { return c == k_arabic_question_mark; }, "an Arabic question mark", questions},
        {is_latin_letter, "a Latin letter", {g_txt_polygon_not_closed}},
    };
    for (const t_translation_row* row : rows)
    {
        const std::string name = message_name(row->buffer);
        std::vector<char32_t> code_points;
        if (!decode_utf8(row->text, row->size - 1, code_points) || code_points.empty())
        {
            continue; // the letters check reports it
        }
        if (code_points.front() < k_first_letter || code_points.front() > k_last_letter)
        {
            findings.push_back(name + " does not start with a letter: \"" + row->text + "\"");
        }
        bool question = false;
        for (const char* buffer : questions)
        {
            question = question || buffer == row->buffer;
        }
        if (question && code_points.back() != k_arabic_question_mark)
        {
            findings.push_back(name + " does not end with the Arabic question mark: \"" + row->text + "\"");
        }
        for (const t_placed_character& character : placed)
        {
            bool allowed = false;
            for (const char* buffer : character.buffers)
            {
                allowed = allowed || buffer == row->buffer;
            }
            for (char32_t code_point : code_points)
            {
                if (!allowed && character.matches(code_point))
                {
                    findings.push_back(name + " holds " + character.what + ": \"" + row->text + "\"");
                    break;
                }
            }
        }
    }
}

void arabic_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    order_and_placed_characters(rows, findings);
}

} // namespace

t_language_checks arabic_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Base letters (the tatweel among them), two diacritics, the Arabic comma
    // and question mark, a few ASCII marks and the letters of "DXF"; no
    // presentation forms, direction marks or digits.
    checks.profile.letters = letters({{k_first_letter, k_last_letter}}, "\u064B\u0651\u060C\u061F .!,:DXF");
    checks.profile.equal_to_english = {};
    // "الكمية": 6 characters in 12 bytes; "سماكة القص": 10 characters in 19 bytes.
    checks.profile.sizes = {{g_txt_quantity, 13}, {g_txt_cut_thickness, 20}};
    checks.profile.fullest = {g_txt_number_too_big_or, 131};
    checks.profile.longest = {g_txt_not_all_pieces_have, 296};
    checks.profile.more = arabic_rules;
    checks.sequences = {
        {"start-up in Arabic: every shown message reads in Arabic; the mixed text lies in reading order",
         {"English", "Arabic"},
         {reads(g_txt_polygon_not_closed, "الشكل غير مغلق حاول زيادة عامل مسافة ربط الـ DXF."),
          holds_every_row_of("Arabic")}},
    };
    return checks;
}
