// The figures and stated sequences of the Bulgarian texts (texts/translations/init_texts_bulgarian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// A Bulgarian text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_waste, "загуби", "losses, in lower case"},
    {g_txt_cut_thickness, "Дебелина на нарязване", "the thickness of slicing"},
    {g_txt_accept, "Приемам", "the first person: I accept"},
    {g_txt_automatic, "Автоматичен", "the masculine adjective"},
    {g_txt_top, "Най-горната част(връх)", "no space before the parenthesis"},
    {g_txt_move_piece, "Преместете парче.", "a polite imperative with a full stop the English lacks"},
    {g_txt_piece_s_label, "Покажи името на детайла", "a command to show"},
    {g_txt_piece_s_size, "Покажи размера на детайла", "a command to show"},
    {g_txt_waste_s_size, "Покажи размера на отпадъците", "a command to show"},
    {g_txt_do_you_want_delete, "Наистина ли сте сигурни, че желаете да изтриете данните?",
     "asks whether the user is really sure"},
    {g_txt_parts_have_been_changed_2, "Търсенето е било променено. Искате ли да го съхраните?",
     "the demand, one noun in the singular"},
    {g_txt_polygon_not_closed,
     "Полигонът не е затворен! Опитайте да увеличите параметъра DXF свързващо разстояние.",
     "DXF in Latin letters inside the Cyrillic sentence"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Latin letters only in "DXF" of the polygon message; and that message is the
// longest text, every other one, the notice of unplaced pieces included, shorter.
void latin_letters_and_lengths(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const bool polygon_row = row->buffer == g_txt_polygon_not_closed;
        std::string latin;
        for (const char* c = row->text; *c != '\0'; ++c)
        {
            if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))
            {
                latin += *c;
            }
        }
        if (latin != (polygon_row ? "DXF" : ""))
        {
            findings.push_back(std::string(message_name(row->buffer)) + " holds Latin letters \"" + latin +
                               "\"");
        }
        if (!polygon_row && row->size >= 152)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               " is not shorter than the polygon message");
        }
    }
}

void bulgarian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    latin_letters_and_lengths(rows, findings);
}

} // namespace

t_language_checks bulgarian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // ASCII and the Bulgarian alphabet: no Ё, Ы or Э.
    checks.profile.letters =
        letters({k_printable_ascii}, "абвгдежзийклмнопрстуфхцчшщъьюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ");
    checks.profile.equal_to_english = {};
    // "Количество": 10 letters in 20 bytes.
    checks.profile.sizes = {{g_txt_quantity, 21}};
    // "Автоматичен": 22 bytes and the NUL.
    checks.profile.fullest = {g_txt_automatic, 23};
    checks.profile.longest = {g_txt_polygon_not_closed, 152};
    checks.profile.more = bulgarian_rules;
    checks.sequences = {
        {"start-up in Bulgarian: every shown message reads in Bulgarian",
         {"English", "Bulgarian"},
         {reads(g_txt_quantity, "Количество"), holds_every_row_of("Bulgarian")}},
        {"a switch to Bulgarian after Finnish, which lacks Printing, writes it too",
         {"English", "Finnish", "Bulgarian"},
         {reads(g_txt_printing, "Печатане"), holds_every_row_of("Bulgarian")}},
        // Reused: 9 letters in 18 bytes and the NUL, within its 20.
        {"Bulgarian writes Reused whole into its 20 bytes",
         {"Romana", "Bulgarian"},
         {reads(g_txt_reused, "Използван")}},
    };
    return checks;
}
