// The figures and stated sequences of the Hindi texts (texts/translations/init_texts_hindi.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr char32_t k_danda = 0x0964;

// Letters that Unicode also has with the nukta built in; Hindi texts write the
// base letter and the nukta sign U+093C instead.
bool is_precomposed_nukta_letter(char32_t c)
{
    return c == 0x0929 || c == 0x0931 || c == 0x0934 || (c >= 0x0958 && c <= 0x095F);
}

// A Hindi text kept exactly as it is.
const t_kept_text k_kept_texts[] = {
    {g_txt_edit, "संपादित करें", "8.5 times the bytes of \"Edit\""},
    {g_txt_first_cut_direction_for, "कई चरण अनुकूलन के लिए पहली कट दिशा।", "the danda for the full stop"},
    {g_txt_polygon_not_closed, "बहुभुज बंद नहीं है! दूरी पैरामीटर को जोड़ने वाले DXF को बढ़ाने का प्रयास करें।",
     "Latin DXF inside, the ASCII exclamation mark, then the danda"},
    {g_txt_2_panels, "2 पैनल", "an ASCII digit"},
    {g_txt_reused_waste, "पुन: उपयोग किया हुआ कचरा", "the ASCII colon marks the abbreviation"},
    {g_txt_label, "लेबल", "singular and plural read the same"},
    {g_txt_labels, "लेबल", "singular and plural read the same"},
    {g_txt_pieces, "टुकड़े", "no capitals to set PIECES apart from Pieces"},
    {g_txt_pieces_2, "टुकड़े", "no capitals to set PIECES apart from Pieces"},
    {g_txt_sizes, "आकार", "one word for sizes and shape"},
    {g_txt_shape, "आकार", "one word for sizes and shape"},
    {g_txt_fractional_values_must_rounded, "भिन्नात्मक मूल्यों को गोल किया जाना चाहिए",
     "a complete clause with its verb last"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

std::size_t count_of(const std::vector<char32_t>& code_points, char32_t wanted)
{
    return static_cast<std::size_t>(std::count(code_points.begin(), code_points.end(), wanted));
}

// Per text: nukta letters decomposed; a danda wherever the English has a full
// stop; "?", "!" and "," as in the English; from 0.9 to 8.5 times the bytes of
// the English text.
void script_and_marks(const t_shown_rows& rows, t_findings& findings)
{
    for (const t_translation_row* row : rows)
    {
        const std::string name = message_name(row->buffer);
        const char* english = english_text(row->buffer);
        std::vector<char32_t> hindi;
        std::vector<char32_t> source;
        if (!decode_utf8(row->text, row->size - 1, hindi) ||
            !decode_utf8(english, std::strlen(english), source))
        {
            continue; // the letters check reports it
        }
        if (std::any_of(hindi.begin(), hindi.end(), is_precomposed_nukta_letter))
        {
            findings.push_back(name + " holds a precomposed nukta letter: \"" + row->text + "\"");
        }
        if (count_of(hindi, k_danda) != count_of(source, U'.'))
        {
            findings.push_back(name + ": not one danda per English full stop: \"" + row->text + "\"");
        }
        for (char32_t mark : {U'?', U'!', U','})
        {
            if (count_of(hindi, mark) != count_of(source, mark))
            {
                findings.push_back(name + ": its \"" + std::string(1, static_cast<char>(mark)) +
                                   "\" marks differ from the English: \"" + row->text + "\"");
            }
        }
        const std::size_t bytes = row->size - 1;
        const std::size_t english_bytes = std::strlen(english);
        if (10 * bytes < 9 * english_bytes || 2 * bytes > 17 * english_bytes)
        {
            findings.push_back(name + " takes " + std::to_string(bytes) + " bytes for the " +
                               std::to_string(english_bytes) + " of the English, outside 0.9 to 8.5 times");
        }
    }
}

// After "As it is" come the Internet message, "Rotated" and the open polygon
// message; every other text fills less of its buffer.
void runners_up(const t_shown_rows& rows, t_findings& findings)
{
    const char* const top[] = {g_txt_as_it, g_txt_cannot_connect_internet_please, g_txt_rotated,
                               g_txt_polygon_not_closed};
    const t_translation_row* last = row_of(rows, g_txt_polygon_not_closed);
    if (last == nullptr)
    {
        return; // the sizes check reports it
    }
    const std::size_t last_capacity = message_capacity(last->buffer);
    for (const t_translation_row* row : rows)
    {
        if (std::find(std::begin(top), std::end(top), row->buffer) != std::end(top))
        {
            continue;
        }
        if (row->size * last_capacity >= last->size * message_capacity(row->buffer))
        {
            findings.push_back(std::string(message_name(row->buffer)) + " fills as much of its buffer as " +
                               message_name(last->buffer) + ": " + std::to_string(row->size) + " bytes");
        }
    }
}

// The notice of unplaced pieces: 198 characters, ending with the danda.
void longest_notice(const t_shown_rows& rows, t_findings& findings)
{
    const t_translation_row* row = row_of(rows, g_txt_not_all_pieces_have);
    std::vector<char32_t> code_points;
    if (row == nullptr || !decode_utf8(row->text, row->size - 1, code_points))
    {
        return; // the sizes and letters checks report it
    }
    if (code_points.size() != 198 || code_points.back() != k_danda)
    {
        findings.push_back("g_txt_not_all_pieces_have has " + std::to_string(code_points.size()) +
                           " characters, not 198 ending with the danda");
    }
}

void hindi_rules(const t_shown_rows& rows, t_findings& findings)
{
    kept_texts_unchanged(rows, findings);
    script_and_marks(rows, findings);
    runners_up(rows, findings);
    longest_notice(rows, findings);
}

} // namespace

t_language_checks hindi_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Devanagari, and in ASCII the space, digits, the letters of "DXF" and four
    // marks; never a Latin full stop.
    checks.profile.letters = letters({{0x0900, 0x097F}}, " 0123456789DXF?!:,");
    checks.profile.equal_to_english = {};
    checks.profile.sizes = {
        {g_txt_cannot_connect_internet_please, 205},
        {g_txt_rotated, 29},
        {g_txt_polygon_not_closed, 199},
        {g_txt_edit, 35},
    };
    // 14 characters in 38 bytes; the fullest buffer and the longest text of the
    // seventeen languages of the set.
    checks.profile.fullest = {g_txt_as_it, 39};
    checks.profile.longest = {g_txt_not_all_pieces_have, 521};
    checks.profile.more = hindi_rules;
    checks.sequences = {
        {"start-up in Hindi: every shown message reads in Hindi",
         {"English", "Hindi"},
         {reads(g_txt_as_it, "ज्यों का त्यों"), holds_every_row_of("Hindi")}},
    };
    return checks;
}
