// The figures and stated sequences of the Croatian texts (texts/translations/init_texts_croatian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>

namespace
{

// A Croatian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_waste, "Gubljenje", "the losing of something for the waste"},
    {g_txt_accept, "Prihvatiti", "the infinitive"},
    {g_txt_print, "Tiskati", "the infinitive"},
    {g_txt_piece_s_label, "Prikaži komad naljepnicu", "a command to show the label"},
    {g_txt_piece_s_size, "Pokazuju veličinu komada", "they show, where the English names the size"},
    {g_txt_waste_s_size, "Pokazuju veličinu otpada", "they show, where the English names the size"},
    {g_txt_grinding, "brušenje debljina", "the grinding thickness, in lower case"},
    {g_txt_other_statistics, "Razni", "one word, miscellaneous"},
    {g_txt_parts_have_been_changed_2, "Potražnja je promijenjen. Želite li spasiti?",
     "the demand for the parts, and a question without an object"},
    {g_txt_texture_direction, "Smjer vlakana", "the direction of the fibres"},
    {g_txt_download, "preuzimanje datoteka", "a noun phrase in lower case"},
    {g_txt_printing, "tiskanje", "lower case"},
    {g_txt_project, "projekt", "lower case"},
};

// The name recurs in the other language files. The unnamed namespace gives each copy internal
// linkage, so they do not clash when the tests are linked together.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    // The texts are pinned word for word, so a translation reworded on purpose needs its entry in
    // k_kept_texts changed in the same step.
    check_kept_texts(rows, k_kept_texts, findings);
}

// Numbers are spelt out: the one digit is the leading 2 of "2 ploče".
void only_digit_is_the_two_panels(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string text = row->text;
        const char* const digits = "0123456789";
        // In a text without digits this is npos, which is also the expected value for every
        // message except g_txt_2_panels, so such rows pass.
        const std::size_t first = text.find_first_of(digits);
        const std::size_t expected = row->buffer == g_txt_2_panels ? 0 : std::string::npos;
        // The npos test comes first so that text[first] is not read out of range. For "2 ploče"
        // first is 0, the character there is '2' and no later digit is found, so the row passes;
        // "12 ploče" fails on its '1' and "22 ploče" on its second digit.
        const bool only_the_two =
            first == std::string::npos ||
            (text[first] == '2' && text.find_first_of(digits, first + 1) == std::string::npos);
        // The position is tested as well as the digit: a 2 in the middle of another message is
        // reported, and so is a panels text that has lost its digit.
        if (first != expected || !only_the_two)
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               ": no digit but the leading 2 of g_txt_2_panels: \"" + text + "\"");
        }
    }
}

// The accented letters take two bytes each in UTF-8, so a comparison of the first char with 'a' to
// 'z' would miss a text that starts with č. The set therefore holds code points, and its accented
// letters are the lower-case ones of the profile.
bool starts_lower_case(const char* text)
{
    return starts_with_one_of(text, letters({{U'a', U'z'}}, "čćšž"));
}

// Where the English begins with a capital, only the four kept lower-case texts
// begin in lower case.
void lower_case_starts(const t_shown_rows& rows, t_findings& findings)
{
    // The entries are message buffers, not texts. All four also stand in k_kept_texts, so giving
    // one of them a capital means changing both lists.
    const char* const lower[] = {g_txt_grinding, g_txt_download, g_txt_printing, g_txt_project};
    check_lower_case_starts(rows, lower, starts_lower_case, findings);
}

void croatian_rules(const t_shown_rows& rows, t_findings& findings)
{
    // The three rules append to the same findings and none depends on another, so one faulty text
    // can be reported more than once.
    kept_texts_unchanged(rows, findings);
    only_digit_is_the_two_panels(rows, findings);
    lower_case_starts(rows, findings);
}

} // namespace

t_language_checks croatian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Precomposed letters only: a decomposed č would bring U+030C.
    checks.profile.letters = letters({k_printable_ascii}, "čćšžŠŽ");
    checks.profile.equal_to_english = {};
    // "Količina": 8 characters in 9 bytes.
    checks.profile.sizes = {{g_txt_quantity, 10}};
    // "Prikaži komad naljepnicu" is 24 characters in 25 bytes, as ž takes two, and the NUL makes
    // 26. Fullest is measured against the message's own buffer, longest in plain bytes, so the two
    // can name different messages.
    checks.profile.fullest = {g_txt_piece_s_label, 26};
    checks.profile.longest = {g_txt_not_all_pieces_have, 220};
    // The rules above are reached only through this pointer, since nothing else in the file calls
    // them.
    checks.profile.more = croatian_rules;
    // Each sequence gives a title, the languages in the order they are switched to, and what must
    // hold after the last one. German comes before Croatian in the second so that a message
    // Croatian failed to write would still show its German text.
    checks.sequences = {
        {"start-up in Croatian: every shown message reads in Croatian",
         {"English", "Croatian"},
         {reads(g_txt_quantity, "Količina"), holds_every_row_of("Croatian")}},
        {"Croatian after German leaves nothing German",
         {"English", "German", "Croatian"},
         {reads(g_txt_printing, "tiskanje"), reads(g_txt_stock, "Inventar"), holds_every_row_of("Croatian")}},
    };
    return checks;
}
