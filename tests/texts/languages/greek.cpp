// The figures and stated sequences of the Greek texts (texts/translations/init_texts_greek.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Both constants are code points, so they can be compared only with decoded text, not with the
// bytes of a row. Capital sigma has a single form and needs no constant.
constexpr char32_t k_sigma = 0x03C3;       // σ
constexpr char32_t k_final_sigma = 0x03C2; // ς

// A Greek text kept exactly as it is, though it may look like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_rotation, "Περιστρεφόμενη", "an adjective, rotating, for the rotation"},
    {g_txt_rotated, "Περιστρεφόμενο", "14 letters in 28 bytes, the fullest buffer"},
    {g_txt_mirror, "Αναστροφή", "inversion for the mirror"},
    {g_txt_accept, "Αποδέχομαι", "the first person: I accept"},
    {g_txt_precision, "ακρίβεια", "begins in lower case"},
    {g_txt_type, "τύπος", "begins in lower case"},
    {g_txt_do_you_want_delete, "Θέλετε να διαγράψετε τα δεδομένα;", "the Greek question mark"},
    {g_txt_parts_have_been_changed_2, "Η ζήτηση έχει αλλάξει. Θέλετε να αποθηκεύσετε;",
     "the demand, and no object to save"},
    {g_txt_first_cut_direction_for, "Πρώτη κατεύθυνση κοπής - Πολλαπλά στάδια",
     "two parts joined by a spaced hyphen, no word for optimization"},
    {g_txt_piece_s_label, "Εμφάνιση ετικέτας κομματιού", "begins with the noun for showing"},
    {g_txt_rectangle, "Ορθογώνιο παραλληλόγραμμο", "the two-word term, half of its buffer"},
    {g_txt_number_too_big, "Ο αριθμός είναι πολύ μεγάλος!", "53 bytes in its 100"},
    {g_txt_polygon_not_closed,
     "Το πολύγωνο δεν είναι κλειστό! Δοκιμάστε να αυξήσετε την παράμετρο απόσταση σύνδεσης DXF.",
     "DXF in Latin letters inside the Greek sentence"},
};

// The comparison covers case and punctuation too, so the lower-case "τύπος" must stay lower case
// until the table says otherwise.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// The questions end in ";" and no text holds "?"; "Εμφάνιση" opens the three
// check boxes that show something.
void question_marks(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string text = row->text;
        // The English text decides whether a message is a question; the Greek text is then held to
        // that.
        const bool question = std::strchr(english_text(row->buffer), '?') != nullptr;
        // The semicolon test works both ways: a question without ";" is reported, and so is a ";"
        // in a text whose English asks nothing. A list of causes separated by semicolons would
        // therefore fail here. The last test runs only when a ";" has been found in a question, so
        // the text has a last character for back() to read.
        if (text.find('?') != std::string::npos || (text.find(';') != std::string::npos) != question ||
            (question && text.back() != ';'))
        {
            findings.push_back(std::string(message_name(row->buffer)) +
                               ": the question mark is \";\", only in "
                               "the questions: \"" +
                               text + "\"");
        }
    }
    for (const char* buffer : {g_txt_piece_s_label, g_txt_piece_s_size, g_txt_waste_s_size})
    {
        const t_translation_row* row = row_of(rows, buffer);
        // The null test must come first, as a missing row counts as a failure and has no text to
        // compare. The compared prefix includes the space, 17 bytes in all, so a longer word that
        // merely begins with "Εμφάνιση" does not pass.
        if (row == nullptr || std::strncmp(row->text, "Εμφάνιση ", std::strlen("Εμφάνιση ")) != 0)
        {
            findings.push_back(std::string(message_name(buffer)) + " must begin with \"Εμφάνιση\"");
        }
    }
}

// The range runs from Ά to ώ and takes in both small forms of sigma. Latin letters, spaces, digits
// and ASCII marks lie outside it, so they end a Greek word.
bool is_greek_letter(char32_t c)
{
    return (c >= 0x0386 && c <= 0x03CE);
}

// A small sigma ends a word as ς and never stands as ς inside one.
void final_sigma(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        std::vector<char32_t> text;
        // The size of a row includes the closing NUL, which must not be decoded as a character.
        decode_utf8(row->text, row->size - 1, text);
        for (std::size_t at = 0; at < text.size(); ++at)
        {
            // The bound is tested before the next character is read, so the last character of a
            // text counts as the end of a word.
            const bool word_goes_on = at + 1 < text.size() && is_greek_letter(text[at + 1]);
            // In "Πάχος κοπής" the first ς stands before a space and the second ends the text, so
            // both pass. In "Ποσότητα" the σ is followed by ό and passes as well. One text can
            // yield several findings, one for each wrong sigma.
            if ((text[at] == k_sigma && !word_goes_on) || (text[at] == k_final_sigma && word_goes_on))
            {
                findings.push_back(std::string(message_name(row->buffer)) +
                                   ": a sigma in the wrong form: \"" + row->text + "\"");
            }
        }
    }
}

// Only the fullest buffer and the four named ones fill half of their buffer or more.
void fills_below_half(const t_shown_rows& rows, t_findings& findings)
{
    const char* const half_or_more[] = {g_txt_rotated, g_txt_number_too_big, g_txt_piece_s_label,
                                        g_txt_cannot_connect_internet_please, g_txt_rectangle};
    for (const t_translation_row* row : rows)
    {
        bool named = false;
        for (const char* buffer : half_or_more)
        {
            // This compares addresses, not contents: a message is identified by its buffer.
            named = named || buffer == row->buffer;
        }
        // Doubling the size avoids the rounding of a division. The open number message takes 54
        // bytes of 100, and 108 reaches 100, so it must be named. Equality counts as half, which
        // is why the rectangle with 50 bytes belongs in the list. Comparing with named reports
        // both an unnamed text that grows to half and a named one that shrinks below it.
        if ((row->size * 2 >= message_capacity(row->buffer)) != named)
        {
            findings.push_back(std::string(message_name(row->buffer)) + " takes " +
                               std::to_string(row->size) + " of " +
                               std::to_string(message_capacity(row->buffer)) + " bytes");
        }
    }
}

// The rules are independent and share only the findings, so their order decides nothing but the
// order of the reports.
void greek_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    question_marks(rows, findings);
    final_sigma(rows, findings);
    fills_below_half(rows, findings);
}

} // namespace

t_language_checks greek_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // ASCII and the modern Greek letters, with the tonos or without; no polytonic forms.
    checks.profile.letters = letters({k_printable_ascii, {0x0386, 0x03CE}});
    // These messages stay in Latin letters, one reason the letter set above must admit ASCII
    // beside Greek.
    checks.profile.equal_to_english = {g_txt_mirroring, g_txt_circle, g_txt_current_version};
    // "Ποσότητα": 8 letters in 16 bytes; "Πάχος κοπής": 11 characters in 21 bytes.
    checks.profile.sizes = {{g_txt_quantity, 17},       {g_txt_cut_thickness, 22},
                            {g_txt_number_too_big, 54}, {g_txt_piece_s_label, 53},
                            {g_txt_rectangle, 50},      {g_txt_cannot_connect_internet_please, 180}};
    // 14 letters of two bytes each make 28, and the NUL makes 29.
    checks.profile.fullest = {g_txt_rotated, 29};
    // This counts bytes, not characters; a Greek letter takes two, so the text is far shorter on
    // screen than the figure suggests.
    checks.profile.longest = {g_txt_not_all_pieces_have, 444};
    checks.profile.more = greek_rules;
    // Estonian and Finnish have no row for Printing, which makes it the message that shows what a
    // switch leaves behind. Greek has one, so it replaces whatever stood there, while either of
    // the two after Greek leaves "Εκτύπωση" in place. The rows of the last language must hold in
    // each case.
    checks.sequences = {
        {"start-up in Greek: every shown message reads in Greek",
         {"English", "Greek"},
         {reads(g_txt_quantity, "Ποσότητα"), holds_every_row_of("Greek")}},
        {"a switch to Greek after Estonian writes every shown message",
         {"English", "Estonian", "Greek"},
         {reads(g_txt_printing, "Εκτύπωση"), holds_every_row_of("Greek")}},
        {"Estonian lacks Printing: after Greek it keeps the Greek text",
         {"Greek", "Estonian"},
         {reads(g_txt_printing, "Εκτύπωση"), holds_every_row_of("Estonian")}},
        {"Finnish lacks Printing: after Greek it keeps the Greek text",
         {"English", "Greek", "Finnish"},
         {reads(g_txt_printing, "Εκτύπωση"), holds_every_row_of("Finnish")}},
    };
    return checks;
}
