// The figures and stated sequences of the Indonesian texts (texts/translations/init_texts_indonesian.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{

// An Indonesian text kept exactly as it is, though it looks like a slip.
const t_kept_text k_kept_texts[] = {
    {g_txt_pieces, "Potongan", "ordinary capitals where the English has all capitals"},
    {g_txt_stock, "PERSEDIAAN", "all capitals like the English"},
    {g_txt_waste, "Membatalkan", "the verb to cancel for the waste"},
    {g_txt_length, "Panjangnya", "its length"},
    {g_txt_print, "Mencetak", "the verb, printing"},
    {g_txt_accept, "Menerima", "the verb, to receive"},
    {g_txt_pieces_same_height_in, "Potongan-potongan dengan ketinggian yang sama di tahap terakhir",
     "the plural written as the noun doubled"},
    {g_txt_number_too_big, "Jumlahnya terlalu besar!", "the amount for the number"},
    {g_txt_not_all_pieces_have,
     "Tidak semua bagian telah dioptimalkan. Kemungkinan penyebabnya: Stok tidak cukup; Potongan tidak "
     "diaktifkan; Bahan potongan dan Stok berbeda; Parameter lain salah diatur.",
     "the four causes in one list of semicolons"},
};

// The capitals count too: "Potongan" and "PERSEDIAAN" each keep the case given in the table.
void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

// Three pairs of messages share one text, since Indonesian marks no plural and
// has one word for drawing and image; no other two shown messages do.
void shared_texts(const t_shown_rows& rows, t_findings& findings)
{
    // The first pair differs in English only by its capitals, PIECES against Pieces, and
    // Indonesian drops that difference. Making one text of a pair distinct means removing its
    // entry here.
    check_shared_texts(rows,
                       {
                           {g_txt_pieces, g_txt_pieces_2, "Potongan"},
                           {g_txt_label, g_txt_labels, "Label"},
                           {g_txt_drawing, g_txt_image, "Gambar"},
                       },
                       findings);
}

// True when the text holds a word written twice around a hyphen
// ("Potongan-potongan"), the first letter's case aside.
bool holds_doubled_word(const std::string& text)
{
    // Each hyphen is tried in turn, so an ordinary hyphen early in the text does not hide a
    // doubled word further on.
    for (std::size_t hyphen = text.find('-'); hyphen != std::string::npos;
         hyphen = text.find('-', hyphen + 1))
    {
        std::size_t start = hyphen;
        // The walk back stops at the start of the text or at the first character that is not a
        // letter. The cast is needed because isalpha is undefined for a negative char, which a
        // byte of a non-ASCII letter can be.
        while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1])))
        {
            --start;
        }
        const std::size_t length = hyphen - start;
        // A hyphen after a space has no word before it and is skipped. The size test makes sure
        // that as many characters follow the hyphen as precede it, which the reads below rely on.
        if (length == 0 || text.size() < hyphen + 1 + length)
        {
            continue;
        }
        const std::string before = text.substr(start, length);
        const std::string after = text.substr(hyphen + 1, length);
        // The end of the text is tested first, so the character after the second word is read only
        // when there is one. Without this test "potongan-potongannya" would pass as a plain
        // doubling.
        const bool word_ends = text.size() == hyphen + 1 + length ||
                               !std::isalpha(static_cast<unsigned char>(text[hyphen + 1 + length]));
        // In "Potongan-potongan" the hyphen is at 8 and the word starts at 0, so both halves have
        // 8 letters; P is lowered to p and the other seven match as they are. Only the first half
        // is lowered, so a capital after the hyphen does not match.
        if (word_ends && std::tolower(static_cast<unsigned char>(before[0])) == after[0] &&
            before.substr(1) == after.substr(1))
        {
            return true;
        }
    }
    return false;
}

// The parts and the pieces of one height are plurals written as the noun doubled.
void doubled_plurals(const t_shown_rows& rows, t_findings& findings)
{
    for (const char* buffer : {g_txt_pieces_same_height_in, g_txt_parts_have_been_changed_2})
    {
        const t_translation_row* row = row_of(rows, buffer);
        // A missing row is a failure as well, and it must be tested before its text is read.
        if (row == nullptr || !holds_doubled_word(row->text))
        {
            findings.push_back(std::string(message_name(buffer)) +
                               " must write its plural as the noun doubled");
        }
    }
}

// The message about changed parts is not in the table of kept texts, so there the doubling rule
// guards the plural while leaving the rest of the wording free.
void indonesian_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    shared_texts(rows, findings);
    doubled_plurals(rows, findings);
}

} // namespace

t_language_checks indonesian_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // With ASCII alone each character is one byte, so a size is the number of characters plus one
    // for the NUL.
    checks.profile.letters = letters({k_printable_ascii});
    checks.profile.equal_to_english = {g_txt_edit, g_txt_label, g_txt_mirroring, g_txt_radius};
    checks.profile.sizes = {};
    // "Jumlahnya terlalu besar!" has 24 characters, and the NUL makes 25.
    checks.profile.fullest = {g_txt_number_too_big, 25};
    checks.profile.longest = {g_txt_not_all_pieces_have, 171};
    checks.profile.more = indonesian_rules;
    // The second sequence puts French in between because at start-up a text equal to the English
    // would look right even if Indonesian never wrote it. After French the buffers hold other
    // words, so "Edit" or "Radius" can return only if Indonesian has rows for them.
    checks.sequences = {
        {"start-up in Indonesian: every shown message reads in Indonesian",
         {"English", "Indonesian"},
         {reads(g_txt_number_too_big, "Jumlahnya terlalu besar!"), holds_every_row_of("Indonesian")}},
        {"Indonesian after French: the four texts equal to English come back",
         {"English", "French", "Indonesian"},
         {reads(g_txt_edit, "Edit"), reads(g_txt_label, "Label"), reads(g_txt_mirroring, "Mirroring"),
          reads(g_txt_radius, "Radius"), holds_every_row_of("Indonesian")}},
    };
    return checks;
}
