// The figures and stated sequences of the Turkish texts (texts/translations/init_texts_turkish.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Turkish text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_save, "Kurtarmak", "to rescue, for Save"},
    {g_txt_open, "Açık", "the adjective open"},
    {g_txt_export, "İhracat", "export trade"},
    {g_txt_accept, "Kabul etmek", "the infinitive"},
    {g_txt_shape, "Şeki", "the shape without its last letter"},
    {g_txt_statistics, "Istatistik", "a dotless capital I where Turkish writes İ"},
    {g_txt_delete_row, "satır Si", "the row and a cut-off verb"},
    {g_txt_2_panels, "2 paneller", "the plural after a numeral"},
    {g_txt_pieces, "PARÇA", "one piece for the pieces"},
    {g_txt_stock, "Envanter", "the inventory, not in capitals"},
    {g_txt_move_piece, "Parça taşıyın.", "a full stop the English lacks"},
    {g_txt_piece_s_label, "Parça etiketi göster", "a command to show"},
    {g_txt_piece_s_size, "Parçaların boyut göster", "a command to show"},
    {g_txt_waste_s_size, "Atıkların boyutunu göster", "a command to show"},
    {g_txt_project, "proje", "lower case"},
};

// Where the English begins with a capital, only these texts begin in lower case.
const char* const k_lower_case[] = {g_txt_delete_row, g_txt_project};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    // A text listed there that gets corrected in the translation has to be changed in the list
    // too.
    check_kept_texts(rows, k_kept_texts, findings);
}

bool starts_lower_case(const char* text)
{
    // The dotted i is already in a to z, but the dotless ı is a separate character outside ASCII
    // and has to be listed with ç, ğ, ö, ş and ü.
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "çğıöşü"));
}

void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    // Both exempt texts start inside a to z: "satır Si" with s and "proje" with p. They also stand
    // in k_kept_texts, so giving either a capital means changing both lists.
    check_lower_case_starts(rows, k_lower_case, starts_lower_case, findings);
}

// Joins the two checks into one function because profile.more is given a single one.
void turkish_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks turkish_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    checks.profile.letters = letters({k_printable_ascii}, "çğıöşüÇĞİÖŞÜ");
    // Empty, so no Turkish text is stated to be spelt as the English one; a loan word spelt alike
    // would have to be named here.
    checks.profile.equal_to_english = {};
    checks.profile.more = turkish_rules;
    // The first sequence needs English in front, since Turkish has no text of its own for Reused
    // or Delete all data. The second has no English pass: Turkish and Ukrainian write the same set
    // of messages, so each can replace the other completely.
    checks.sequences = {
        {"start-up in Turkish: Reused and the newest stay English",
         {"English", "Turkish"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_delete_all_data, "Delete all data?"),
          reads(g_txt_open, "Açık"), reads(g_txt_save, "Kurtarmak"), holds_every_row_of("Turkish")}},
        {"Ukrainian then Turkish: Turkish overwrites every message Ukrainian wrote",
         {"Ukrainian", "Turkish"},
         {holds_every_row_of("Turkish")}},
    };
    return checks;
}
