// The figures and stated sequences of the Finnish texts (texts/translations/init_texts_finnish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// A Finnish text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_cuts, "Leikata", "the infinitive, to cut"},
    {g_txt_accept, "Hyväksyä", "the infinitive, to accept"},
    {g_txt_statistics, "Tilasto", "the singular"},
    {g_txt_allow_rotation, "Salli Rotation", "the English word, with its capital, after the Finnish verb"},
    {g_txt_minimal_useful_size, "Minimal hyödyllinen koko", "begins with an English word"},
    {g_txt_polygons_circles, "Polygons, ympyrät", "the first word English, the second Finnish"},
    {g_txt_rotation_angle, "Kiertokulma.", "a full stop the English lacks"},
    {g_txt_optimization_parameter_fractional_number, "optimointi parametri on murtoluku.",
     "begins in lower case, two words where one compound belongs"},
};

// The texts that end in a full stop where the English has none.
const char* const k_full_stop[] = {g_txt_rotation_angle, g_txt_move_piece, g_txt_number_utilized_parts};

// The texts that begin in lower case where the English begins with a capital.
const char* const k_lower_case[] = {g_txt_optimization_parameter_fractional_number,
                                    g_txt_optimization_parameter_real_number};

template <std::size_t N> bool listed(const char* const (&list)[N], const char* buffer)
{
    for (const char* entry : list)
    {
        if (entry == buffer)
        {
            return true;
        }
    }
    return false;
}

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
    const t_translation_row* break_size = row_of(rows, g_txt_minimal_break_size);
    if (break_size == nullptr || std::strncmp(break_size->text, "Minimal ", std::strlen("Minimal ")) != 0)
    {
        findings.push_back("g_txt_minimal_break_size must begin with the English word \"Minimal\"");
    }
}

// Exactly the listed texts begin in lower case against a capital in English, and
// exactly the listed ones add a full stop that the English lacks.
void first_letters_and_full_stops(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string name = message_name(row->buffer);
        const char* english = english_text(row->buffer);
        const std::size_t english_length = std::strlen(english);
        const bool english_capital = english[0] >= 'A' && english[0] <= 'Z';
        const bool lower = row->text[0] >= 'a' && row->text[0] <= 'z';
        if (english_capital && lower != listed(k_lower_case, row->buffer))
        {
            findings.push_back(name +
                               (lower ? " begins in lower case: \"" : " must begin in lower case: \"") +
                               row->text + "\"");
        }
        const bool english_stop = english[english_length - 1] == '.';
        const bool stop = row->text[row->size - 2] == '.';
        if (!english_stop && stop != listed(k_full_stop, row->buffer))
        {
            findings.push_back(name + (stop ? " ends in a full stop: \"" : " must end in a full stop: \"") +
                               row->text + "\"");
        }
    }
}

void finnish_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    first_letters_and_full_stops(rows, findings);
}

} // namespace

t_language_checks finnish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "äö");
    checks.profile.equal_to_english = {g_txt_pieces_2, g_txt_top, g_txt_rectangular, g_txt_polygon};
    // "Määrä": 5 characters in 8 bytes.
    checks.profile.sizes = {{g_txt_quantity, 9}};
    // "Niin kuin se on": 15 bytes and the NUL.
    checks.profile.fullest = {g_txt_as_it, 16};
    checks.profile.longest = {g_txt_not_all_pieces_have, 215};
    checks.profile.more = finnish_rules;
    checks.sequences = {
        {"start-up in Finnish: Printing, which Finnish lacks, reads in English",
         {"English", "Finnish"},
         {reads(g_txt_printing, "Printing"), reads(g_txt_quantity, "Määrä"), holds_every_row_of("Finnish")}},
        {"a switch to Finnish keeps the earlier Printing, writes the four unchanged in English",
         {"English", "Italian", "Finnish"},
         {reads(g_txt_printing, "Stampa"), reads(g_txt_top, "Top"), reads(g_txt_pieces_2, "Pieces"),
          holds_every_row_of("Finnish")}},
        {"a later switch from Finnish to Korean replaces Printing",
         {"English", "Finnish", "Korean"},
         {reads(g_txt_printing, "인쇄"), holds_every_row_of("Korean")}},
    };
    return checks;
}
