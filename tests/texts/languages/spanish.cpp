// The figures and stated sequences of the Spanish texts (texts/translations/init_texts_spanish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A Spanish text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_preview_2, "Avance", "an advance for the preview"},
    {g_txt_waste_s_size, "Tamaño de la chatarra", "scrap metal for the waste"},
    {g_txt_stock, "Inventario", "the inventory, not in capitals"},
    {g_txt_pieces, "PARTES", "parts for the pieces"},
    {g_txt_change_cut_direction, "Cambie la dirección", "a command, the direction alone"},
    {g_txt_piece_s_label, "Mostrar la etiqueta de la pieza", "a command to show"},
    {g_txt_move_piece, "Mover pieza.", "a full stop the English lacks"},
    {g_txt_delete_row, "eliminar fila", "lower case, unlike Delete piece"},
};

// Where the English begins with a capital, only this text begins in lower case.
const char* const k_lower_case[] = {g_txt_delete_row};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "áéíóúüñ"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

// A question or an exclamation opens with its inverted mark: every "?" and "!"
// closes a "¿" or "¡" before it, and none is left open.
void inverted_marks_paired(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        std::vector<char32_t> code_points;
        if (!decode_utf8(row->text, row->size - 1, code_points))
        {
            continue; // the letters check reports it
        }
        int open_questions = 0;
        int open_exclamations = 0;
        bool paired = true;
        for (const char32_t c : code_points)
        {
            open_questions += c == U'¿' ? 1 : c == U'?' ? -1 : 0;
            open_exclamations += c == U'¡' ? 1 : c == U'!' ? -1 : 0;
            paired = paired && open_questions >= 0 && open_exclamations >= 0;
        }
        if (!paired || open_questions != 0 || open_exclamations != 0)
        {
            findings.push_back(std::string(message_name(row->buffer)) + ": unpaired inverted marks: \"" +
                               row->text + "\"");
        }
    }
}

void spanish_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
    inverted_marks_paired(rows, findings);
}

} // namespace

t_language_checks spanish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "áéíóúüñÁÉÍÓÚÜÑ¿¡");
    // Color is the Spanish word too, as are the others.
    checks.profile.equal_to_english = {g_txt_color, g_txt_interior,    g_txt_horizontal, g_txt_material,
                                       g_txt_no,    g_txt_rectangular, g_txt_vertical};
    checks.profile.more = spanish_rules;
    checks.sequences = {
        {"start-up in Spanish: Reused and the newest stay English",
         {"English", "Spanish"},
         {reads(g_txt_printing, "Impresión"), reads(g_txt_reused, "Reused"), reads(g_txt_group, "Group"),
          reads(g_txt_color, "Color"), holds_every_row_of("Spanish")}},
        {"Slovenian then Spanish: Spanish writes Printing and the three-vertex message, not Reused nor the "
         "newest",
         {"Romana", "Slovenian", "Spanish"},
         {reads(g_txt_printing, "Impresión"), holds(g_txt_polygon_must_have_at, "Spanish"),
          reads(g_txt_color, "Color"), holds(g_txt_reused, "Romana"), holds(g_txt_group, "Romana"),
          holds_every_row_of("Spanish")}},
    };
    return checks;
}
