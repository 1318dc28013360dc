// The figures and stated sequences of the Russian texts (texts/translations/init_texts_russian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// A Russian text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_about, "О программе..", "two full stops, not three"},
    {g_txt_automatic, "автоматическая", "a feminine adjective in lower case"},
    {g_txt_printing, "печать", "lower case, unlike Print"},
    {g_txt_print, "Печать", "the same word as Printing with a capital"},
    {g_txt_change_cut_direction, "Измените направление", "a polite imperative that leaves out the cut"},
    {g_txt_move_piece, "Перемещение части.", "a noun of motion, the part rather than the piece, a full stop"},
    {g_txt_pieces, "ЗАКАЗ", "the order where the English names the pieces"},
    {g_txt_stock, "СКЛАД", "the warehouse"},
    {g_txt_project, "проект", "lower case"},
    {g_txt_properties, "свойства", "lower case"},
    {g_txt_updates, "Обновить", "a verb where the English names the updates"},
    {g_txt_interface, "Внешний вид", "the look of the program"},
    {g_txt_mirror, "Зеркально", "an adverb"},
    {g_txt_accept, "Утвердить", "to approve"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Latin letters only in the English word kept for Shape and in "DXF" of the
// polygon message: anything else in Latin letters is English left behind.
void latin_letters(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        std::string latin;
        for (const char* c = row->text; *c != '\0'; ++c)
        {
            if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))
            {
                latin += *c;
            }
        }
        const char* allowed = row->buffer == g_txt_shape                ? "Shape"
                              : row->buffer == g_txt_polygon_not_closed ? "DXF"
                                                                        : "";
        if (latin != allowed)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " holds Latin letters \"" + latin +
                               "\"");
        }
    }
}

void russian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    latin_letters(rows, findings);
}

} // namespace

t_language_checks russian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // ASCII and the Russian alphabet, Ё included.
    checks.profile.letters = letters({k_printable_ascii, {0x0410, 0x044F}}, "ёЁ");
    checks.profile.equal_to_english = {g_txt_shape};
    // "автоматическая": 14 letters in 28 bytes, the fullest Automatic of its set.
    checks.profile.sizes = {{g_txt_automatic, 29}};
    checks.profile.more = russian_rules;
    checks.sequences = {
        {"start-up in Russian: Reused and the newest messages stay English",
         {"English", "Russian"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_ignore, "Ignore"), reads(g_txt_pieces, "ЗАКАЗ"),
          reads(g_txt_stock, "СКЛАД"), holds_every_row_of("Russian")}},
        {"Latvian lacks Printing: after Russian it keeps the lower-case Russian word",
         {"English", "Russian", "Latvian"},
         {reads(g_txt_printing, "печать"), holds_every_row_of("Latvian")}},
        {"Russian writes Shape with the English word, so Slovak's Tvar goes",
         {"Slovak", "Russian"},
         {reads(g_txt_shape, "Shape"), holds_every_row_of("Russian")}},
    };
    return checks;
}
