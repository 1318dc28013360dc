// The figures and stated sequences of the German texts (texts/translations/init_texts_german.cpp).
#include "tests/texts/support/language_checks_list.h"

#include <cstring>
#include <string>

namespace
{

// A German text kept exactly as it is, though it looks like a slip.
struct t_kept_text
{
    char* buffer;
    const char* text;
    const char* why;
};

const t_kept_text k_kept_texts[] = {
    {g_txt_stock, "Warenhaus", "a department store for the stock"},
    {g_txt_waste, "Schrott", "scrap for the waste"},
    {g_txt_first_cut_direction_for, "Erste Schnittrichtung - Mehrere Stufen",
     "a label in two parts joined by a spaced hyphen, no full stop"},
    {g_txt_change_cut_direction, "Ändern Sie die Richtung.",
     "a polite imperative that names only the direction"},
    {g_txt_piece_s_label, "Teile Etiketten anzeigen", "an instruction to show the labels"},
    {g_txt_fractional_values_must_rounded, "Bruch-Werte müssen abgerundet sein", "a complete clause"},
    {g_txt_rotation_step, "Rotationsschritt.", "a label ending in a full stop"},
    {g_txt_move_piece, "Bewegen Stück.", "a label ending in a full stop"},
    {g_txt_number_utilized_parts, "Anzahl der verwendeten Teile.", "a label ending in a full stop"},
    {g_txt_not_all_pieces_have,
     "Nicht alle Stücke wurden optimiert. Mögliche Ursachen: Es gibt nicht genügend Stück im Lager; Typen "
     "der "
     "Stücke der Nachfrage und Vorrat stiimmen nicht überein; Andere Parameter wurden falsch eingestellt.",
     "three causes, none for pieces not enabled, and \"stiimmen\" misspelt"},
};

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

// Three pairs of messages share one text; no other two shown messages do.
void shared_texts(const t_shown_rows& rows, t_findings& findings)
{
    struct t_shared
    {
        char* first;
        char* second;
        const char* text;
    };
    const t_shared pairs[] = {
        {g_txt_clear, g_txt_delete, "Löschen"},
        {g_txt_print, g_txt_printing, "Drucken"},
        {g_txt_rectangular, g_txt_rectangle, "Rechteck"},
    };
    for (const t_shared& pair : pairs)
    {
        for (const char* buffer : {pair.first, pair.second})
        {
            const t_translation_row* row = row_of(rows, buffer);
            if (row == nullptr || std::strcmp(row->text, pair.text) != 0)
            {
                findings.push_back(std::string(message_name(buffer)) + " must read \"" + pair.text + "\"");
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        for (std::size_t k = i + 1; k < rows.size(); ++k)
        {
            if (std::strcmp(rows[i]->text, rows[k]->text) != 0)
            {
                continue;
            }
            bool listed = false;
            for (const t_shared& pair : pairs)
            {
                listed = listed || (rows[i]->buffer == pair.first && rows[k]->buffer == pair.second) ||
                         (rows[i]->buffer == pair.second && rows[k]->buffer == pair.first);
            }
            if (!listed)
            {
                findings.push_back(std::string(message_name(rows[i]->buffer)) + " and " +
                                   message_name(rows[k]->buffer) + " share \"" + rows[i]->text + "\"");
            }
        }
    }
}

void german_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    shared_texts(rows, findings);
}

} // namespace

t_language_checks german_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "äöüÄÜß");
    checks.profile.equal_to_english = {g_txt_material, g_txt_name, g_txt_rotation, g_txt_polygon,
                                       g_txt_radius};
    // "Größen": 6 characters in 8 bytes; the three 50-byte buffers.
    checks.profile.sizes = {{g_txt_sizes, 9}, {g_txt_as_it, 11}, {g_txt_automatic, 12}, {g_txt_rotated, 8}};
    checks.profile.fullest = {g_txt_cannot_connect_internet_please, 113};
    checks.profile.longest = {g_txt_not_all_pieces_have, 210};
    checks.profile.more = german_rules;
    checks.sequences = {
        {"start-up in German: every shown message reads in German",
         {"English", "German"},
         {reads(g_txt_sizes, "Größen"), holds_every_row_of("German")}},
        {"German after Finnish, which lacks Printing, writes Printing too",
         {"English", "Finnish", "German"},
         {reads(g_txt_printing, "Drucken"), holds_every_row_of("German")}},
        {"Estonian lacks Printing: after German it keeps the German text",
         {"German", "Estonian"},
         {reads(g_txt_printing, "Drucken"), holds_every_row_of("Estonian")}},
    };
    return checks;
}
