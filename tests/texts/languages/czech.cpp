// The figures and stated sequences of the Czech texts (texts/translations/init_texts_czech.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Czech text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_pieces_2, "Ks", "the two-letter abbreviation of pieces"},
    {g_txt_first_cut_direction_for, "Směr prvního řezu - Více Průběh",
     "two parts joined by a spaced hyphen, capitals inside, no full stop"},
    {g_txt_not_all_pieces_have,
     "Ne všechny kusy byly optimalizovány. Možné příčiny: není dostatek kusů na skladě, dílce nejsou využity "
     "v optimalizaci",
     "two causes joined by a comma, no final full stop"},
    {g_txt_piece_s_label, "Zobrazit štítek kusu", "an instruction to show the label"},
    {g_txt_piece_s_size, "Zobrazit velikosti kusu", "an instruction to show the sizes"},
    {g_txt_waste_s_size, "Zobrazit velikosti odpadu", "an instruction to show the sizes"},
    {g_txt_stripes_one_piece, "Stripes jednoho kusu.", "the English word inside, and a full stop"},
    {g_txt_polygon_not_closed, "Mnohoúhelník není uzavřen! Zkuste zvýšit parametr DXF linking distance.",
     "the parameter keeps its English name"},
    {g_txt_grinding, "broušení tloušťka", "two nouns, in lower case"},
    {g_txt_range_for_waste, "limity pro odpad", "lower case"},
    {g_txt_drawing, "kresby", "the plural, in lower case"},
    {g_txt_tables, "tabulky", "lower case"},
    {g_txt_project, "projekt", "lower case"},
    {g_txt_type, "typ", "lower case"},
    {g_txt_interior, "vnitřní", "the adjective, in lower case"},
    {g_txt_width, "Šířka", "5 characters in 8 bytes"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Clear and Delete read "Vymazat"; no other two shown messages share a text.
void shared_texts(const t_shown_rows& rows, t_findings& findings)
{
    check_shared_texts(rows, {{g_txt_clear, g_txt_delete, "Vymazat"}}, findings);
}

bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "áéíúůýčěňřšťž"));
}

// Where the English begins with a capital, only the seven kept lower-case texts
// begin in lower case.
void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    const char* const lower[] = {g_txt_grinding, g_txt_range_for_waste, g_txt_drawing,
                                 g_txt_tables,   g_txt_project,         g_txt_type,
                                 g_txt_interior};
    check_lower_case_starts(rows, lower, starts_lower_case, findings);
}

void czech_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    shared_texts(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks czech_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "áéíúůýčěňřšťžČÍŘŠÚ");
    checks.profile.equal_to_english = {g_txt_export, g_txt_rectangular, g_txt_polygon, g_txt_radius};
    // "Šířka": 5 characters in 8 bytes; the three 50-byte buffers.
    checks.profile.sizes = {{g_txt_width, 9}, {g_txt_as_it, 12}, {g_txt_automatic, 12}, {g_txt_rotated, 9}};
    // "Číslo je příliš velké!": 22 characters in 28 bytes. No other text fills more
    // than 29 hundredths of its buffer.
    checks.profile.fullest = {g_txt_number_too_big, 29};
    checks.profile.longest = {g_txt_not_all_pieces_have, 130};
    checks.profile.more = czech_rules;
    checks.sequences = {
        {"start-up in Czech: every shown message reads in Czech",
         {"English", "Czech"},
         {reads(g_txt_width, "Šířka"), holds_every_row_of("Czech")}},
        {"Czech after Estonian, which lacks Printing, writes Printing",
         {"English", "Estonian", "Czech"},
         {reads(g_txt_printing, "Tisk"), holds_every_row_of("Czech")}},
        {"Czech after Finnish, which lacks Printing, writes Printing",
         {"English", "Finnish", "Czech"},
         {reads(g_txt_printing, "Tisk"), holds_every_row_of("Czech")}},
    };
    return checks;
}
