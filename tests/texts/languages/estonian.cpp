// The figures and stated sequences of the Estonian texts (texts/translations/init_texts_estonian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// An Estonian text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_pieces, "PARTS", "the English word, in capitals"},
    {g_txt_stock, "LADU", "an Estonian word in capitals"},
    {g_txt_cuts, "Jaotustükid", "the pieces of a division for the cuts"},
    {g_txt_cut_thickness, "Lõikamine paksus", "two nominatives side by side"},
    {g_txt_accept, "Vastu võtma", "the infinitive"},
    {g_txt_first_cut_direction_for, "Esimene lõikamine suunas - Mitu etappi",
     "two parts joined by a spaced hyphen, no full stop"},
    {g_txt_piece_s_label, "Näita tükk etikett", "a command to show"},
    {g_txt_piece_s_size, "Näita suurus tükki", "a command to show"},
    {g_txt_waste_s_size, "Näita suurus jäätmed", "a command to show"},
    {g_txt_rotation_angle, "Pöördenurk.", "a full stop the English lacks"},
    {g_txt_project, "projekt", "begins in lower case"},
    {g_txt_polygon_not_closed,
     "Polügoon pole suletud! Proovige suurendada parameetrit DXF-i ühendamiskaugus.",
     "the case ending joined to DXF by a hyphen"},
    {g_txt_not_all_pieces_have,
     "Mitte kõik tükid on optimeeritud. Võimalikud põhjused: ei ole piisavalt tükki laos; Tükk ei ole "
     "kasutatud optimeerimine; Materjalid nõudluse ja laoseisu ei ole vastavuses; Muud näitajad on valesti "
     "seatud.",
     "the causes between semicolons, the first in lower case"},
};

// The texts that begin in lower case where the English begins with a capital.
const char* const k_lower_case[] = {
    g_txt_project,
    g_txt_grinding,
    g_txt_range_for_waste,
    g_txt_optimization_parameter_fractional_number,
    g_txt_optimization_parameter_real_number,
    g_txt_rectangular,
    g_txt_drawing,
    g_txt_delete_row,
    g_txt_properties,
    g_txt_type,
};

// The texts that end in a full stop where the English has none.
const char* const k_full_stop[] = {
    g_txt_rotation_angle,        g_txt_move_piece, g_txt_stripes_one_piece, g_txt_pieces_same_height_in,
    g_txt_number_utilized_parts,
};

// Compares addresses, not characters: a message is identified by its buffer, whatever text it
// holds at the moment. N is deduced from the array, so a list can grow without a count to update,
// but a plain pointer cannot be passed.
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
}

// Exactly the listed texts begin in lower case against a capital in English, and
// exactly the listed ones add a full stop that the English lacks.
void first_letters_and_full_stops(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string name = message_name(row->buffer);
        const char* english = english_text(row->buffer);
        // Neither the English text nor the row may be empty, because the last character is read
        // below at length minus one.
        const std::size_t english_length = std::strlen(english);
        const bool english_capital = english[0] >= 'A' && english[0] <= 'Z';
        // Only ASCII a to z counts as lower case here. A text that starts with õ or ü begins with
        // a byte outside that range, so it is treated as not lower.
        const bool lower = row->text[0] >= 'a' && row->text[0] <= 'z';
        // The inequality catches both directions: an unlisted text in lower case, and a listed one
        // that has gained a capital. "projekt" is lower and listed, so it passes; "Projekt" would
        // be reported as having to begin in lower case. Messages whose English starts without a
        // capital are skipped.
        if (english_capital && lower != listed(k_lower_case, row->buffer))
        {
            findings.push_back(name +
                               (lower ? " begins in lower case: \"" : " must begin in lower case: \"") +
                               row->text + "\"");
        }
        const bool english_stop = english[english_length - 1] == '.';
        // The size counts the NUL, so the last character sits at size - 2. "Pöördenurk." is 11
        // characters in 13 bytes, size 14, and its full stop is at index 12.
        const bool stop = row->text[row->size - 2] == '.';
        // Works in both directions like the test above, but only where the English has no full
        // stop. A stop that the English has and the Estonian drops is not reported here.
        if (!english_stop && stop != listed(k_full_stop, row->buffer))
        {
            findings.push_back(name + (stop ? " ends in a full stop: \"" : " must end in a full stop: \"") +
                               row->text + "\"");
        }
    }
}

void estonian_rules(const t_shown_rows& rows, t_findings& findings)
{
    // A text can break both rules: "projekt" is a kept text and also in k_lower_case, so a capital
    // there is reported by each.
    kept_texts_unchanged(rows, findings);
    first_letters_and_full_stops(rows, findings);
}

} // namespace

t_language_checks estonian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Of the capitals only Ä and Ü are included, so a new text that begins with Õ or Ö needs its
    // letter added.
    checks.profile.letters = letters({k_printable_ascii}, "äõöüÄÜ");
    // These five are written in English by the Estonian switch itself, not left over, which is why
    // the first sequence below can read "Interface" after Korean.
    checks.profile.equal_to_english = {g_txt_interface, g_txt_labels, g_txt_circle, g_txt_polygon,
                                       g_txt_center};
    // "Jäätmed": 7 characters in 9 bytes.
    checks.profile.sizes = {{g_txt_waste, 10}};
    // "Nagu praegu": 11 bytes and the NUL.
    checks.profile.fullest = {g_txt_as_it, 12};
    // 204 characters in 212 bytes, with eight two-byte letters, and the NUL.
    checks.profile.longest = {g_txt_not_all_pieces_have, 213};
    checks.profile.more = estonian_rules;
    // There is no return to English between switches. Korean's Printing stays because Estonian has
    // no text for it, while Interface and Center turn from Korean to English because Estonian does
    // write those. In the second sequence the Greek Printing outlasts two languages in a row.
    checks.sequences = {
        {"a switch to Estonian writes the five unchanged messages in English, keeps Printing",
         {"English", "Korean", "Estonian"},
         {reads(g_txt_printing, "인쇄"), reads(g_txt_interface, "Interface"), reads(g_txt_center, "Center"),
          holds_every_row_of("Estonian")}},
        {"a switch from Estonian to Finnish: neither writes Printing",
         {"English", "Greek", "Estonian", "Finnish"},
         {reads(g_txt_printing, "Εκτύπωση"), holds_every_row_of("Finnish")}},
    };
    return checks;
}
