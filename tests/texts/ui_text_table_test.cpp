/*
 * Checks the table of interface texts and the English initialiser that fills its buffers. The
 * first test compares the table's capacities, names and storage with fixed expectations. The
 * others call init_texts_english and read the buffers, both directly and through the table, to see
 * that texts, sizes and addresses agree and that a second call repairs overwritten buffers. The
 * buffers are global, so tests that depend on the English texts run the initialiser first, and the
 * copy test restores the buffer it changes.
 */
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// Searches the table from the start by exact name and returns null when no row matches; callers
// must test for that before using the result.
const t_ui_text_entry* find_entry(const char* name)
{
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        if (std::strcmp(g_ui_text_table[i].name, name) == 0)
        {
            return &g_ui_text_table[i];
        }
    }
    return nullptr;
}

// Adding, removing or resizing a buffer means changing the expected map, and the total when the
// number of buffers changes. The map's counts add up to that total of 623.
TEST(UiTextTable, EveryBufferHasItsCapacity)
{
    // capacity in bytes -> number of buffers
    const std::map<std::size_t, int> expected = {
        {20, 8},  {30, 11},  {40, 1},  {50, 14},  {60, 1},    {70, 1},  {100, 47},
        {150, 9}, {200, 10}, {250, 1}, {300, 1},  {350, 497}, {400, 5}, {500, 7},
        {600, 3}, {700, 4},  {850, 1}, {1000, 1}, {3150, 1},
    };
    std::map<std::size_t, int> counted;
    std::set<std::string> names;
    std::vector<std::pair<const char*, std::size_t>> spans;
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        const t_ui_text_entry& entry = g_ui_text_table[i];
        // A capacity seen for the first time starts from zero, so a size the expected map does not
        // know shows up as an extra key and fails the comparison of the maps.
        ++counted[entry.capacity];
        // insert reports false in second when the name is already in the set, which is how a
        // repeated row is caught.
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice: " << entry.name;
        EXPECT_EQ(std::strncmp(entry.name, "g_txt_", 6), 0) << entry.name;
        spans.emplace_back(entry.text, entry.capacity);
    }
    EXPECT_EQ(g_ui_text_count, 623u);
    EXPECT_EQ(counted, expected);

    // Each message has a buffer of its own: no two rows share or overlap storage.
    std::sort(spans.begin(), spans.end());
    // After sorting by address it is enough to compare neighbours: if each buffer ends no later
    // than the next one starts, no two overlap. Equality is allowed, as buffers may lie directly
    // side by side.
    for (std::size_t i = 1; i < spans.size(); ++i)
    {
        EXPECT_LE(spans[i - 1].first + spans[i - 1].second, spans[i].first);
    }
}

struct EnglishCase
{
    const char* why;
    const char* name;
    const char* buffer;
    // The size the compiler sees for the array. It is compared with the capacity typed into the
    // case, and that in turn with the table's, so a change to just one of the three is noticed.
    std::size_t declared_size;
    std::size_t capacity; // as the message list gives it
    const char* english;
};

// Fills name, buffer and declared_size of EnglishCase in that order, so those fields must stay
// together. The argument has to be the array itself: for a pointer, sizeof would give the
// pointer's size.
#define BUFFER(b) #b, b, sizeof(b)

TEST(UiTextTable, EnglishInitialiserWritesTheEnglishTexts)
{
    // The cases pick out the capacities that occur once, samples of the others, and texts with
    // unusual spelling, blanks or punctuation that a tidy-up might alter. Long texts are written
    // as adjacent literals, which the compiler joins without adding a blank, so the blank at a
    // break belongs to one of the pieces.
    const EnglishCase cases[] = {
        {"read by the typed-dimension checks", BUFFER(g_txt_invalid_number), 350, "Invalid number"},
        {"smallest capacity", BUFFER(g_txt_bar), 20, "Bar"},
        {"20-byte buffer that translations fill almost to the end", BUFFER(g_txt_reused), 20, "Reused"},
        {"20-byte buffer", BUFFER(g_txt_number), 20, "Number"},
        {"30-byte buffer", BUFFER(g_txt_copy), 30, "Copy"},
        {"the only 40-byte buffer", BUFFER(g_txt_position), 40, "Position"},
        {"50-byte buffer with a suffixed name", BUFFER(g_txt_stock_2), 50, "Stock"},
        {"the only 60-byte buffer", BUFFER(g_txt_save_all), 60, "Save all"},
        {"the only 70-byte buffer", BUFFER(g_txt_total_size), 70, "Total size"},
        {"100-byte buffer, name without the article", BUFFER(g_txt_number_too_big), 100,
         "The number is too big!"},
        {"apostrophe inside", BUFFER(g_txt_piece_s_label), 100, "Piece's label"},
        {"150-byte buffer", BUFFER(g_txt_paste_from_clipboard), 150, "Paste from Clipboard"},
        {"200-byte buffer", BUFFER(g_txt_change_click_inside_cell), 200,
         "To change, click inside a cell or press 0, 1, or 2."},
        {"the only 250-byte buffer", BUFFER(g_txt_current_product_has_been), 250,
         "The current product has been changed. Do you want to save it to a file?"},
        {"the only 300-byte buffer", BUFFER(g_txt_some_numerical_values_incorrect), 300,
         "Some numerical values are incorrect! Should I fix all the incorrect values?"},
        {"name does not follow the text", BUFFER(g_txt_arc), 350, "Is arc"},
        {"the other arc buffer", BUFFER(g_txt_arc_2), 350, "Arc"},
        {"double blank before 'will'", BUFFER(g_txt_if_you_set_grinding), 350,
         "If you set the grinding value for one edge, all edges  will receive the same value."},
        {"'viceversa' in one word", BUFFER(g_txt_value_must_real_number), 350,
         "The value must be a real number. Maybe you have used a comma instead of a period or viceversa. "
         "Please fix it!"},
        {"upper-case text", BUFFER(g_txt_pieces), 350, "PIECES"},
        {"same word, other buffer, other case", BUFFER(g_txt_pieces_2), 350, "Pieces"},
        {"upper-case text", BUFFER(g_txt_stock), 350, "STOCK"},
        {"lower-case text", BUFFER(g_txt_row), 350, "row"},
        {"lower-case text", BUFFER(g_txt_desk), 350, "desk"},
        {"starts with a digit", BUFFER(g_txt_2_panels), 350, "2 panels"},
        {"slashes and parentheses", BUFFER(g_txt_creation_date_y_m), 350, "Creation date (Y/M/D-H:M:S)"},
        {"no blank before the parenthesis", BUFFER(g_txt_date_y_m_d), 350, "Date(y/m/d/h/m/s)"},
        {"exclamation mark in the middle of a short text", BUFFER(g_txt_minimize), 350, "Minimize!"},
        {"starts in lower case with a full stop", BUFFER(g_txt_fractional_value), 350,
         "is a fractional value."},
        {"shares its text with g_txt_length", BUFFER(g_txt_length_2), 350, "Length"},
        {"shares its text with g_txt_save_current_image", BUFFER(g_txt_save_current_image_2), 350,
         "Save the current image"},
        {"full stop at the end", BUFFER(g_txt_top_coordinate_defect), 350,
         "The top coordinate of the defect."},
        {"no full stop at the end", BUFFER(g_txt_bottom_coordinate_defect), 350,
         "The bottom coordinate of the defect"},
        {"vertical bar and slash", BUFFER(g_txt_enable_disable_defects_stock), 350,
         "Enable / disable defects of the stock"},
        {"350-byte buffer that translations nearly fill", BUFFER(g_txt_this_will_restore_all), 350,
         "This will restore all parameters to their default values. All your settings will be lost. Are you "
         "sure you want to do this?"},
        {"400-byte buffer", BUFFER(g_txt_value_must_real_or), 400,
         "The value must be a real or fractional number. Try to replace the comma with the dot if you want "
         "to "
         "enter a real number."},
        {"ends with a comma", BUFFER(g_txt_specify_if_piece_can), 500,
         "Specify if the piece can be rotated or not. If not, it is placed in the same way as it was "
         "introduced "
         "(the length of the piece parallel with the length of the sheet),"},
        {"a run's reason whose translations need more than 350 bytes (Hindi takes 424)",
         BUFFER(g_txt_part_not_cut_as_drawn), 500,
         "The outlines of this part cannot be cut as drawn: an outline crosses itself or another one, "
         "reaches "
         "out of the outer contour or encloses no area"},
        {"short text in a 600-byte buffer", BUFFER(g_txt_postal_code), 600, "Postal code"},
        {"a notice whose translations need more than 350 bytes (Thai takes 501)",
         BUFFER(g_txt_outlines_outside_outer_contour), 600,
         "Each part is loaded on its own: every outline other than the outer contour (the largest one) must "
         "lie "
         "inside it as a hole. Delete the outlines that belong to other parts. Outlines outside the outer "
         "contour"},
        {"backslash in a path, not a tab", BUFFER(g_txt_you_may_not_have), 600,
         "You may not have enough rights. Please check or change the working directory from menu Settings | "
         "Working directory to a folder where you have rights to write (for instance c:\\temp)."},
        {"700-byte buffer", BUFFER(g_txt_maximal_cut_length), 700, "Maximal cut length"},
        {"the only 850-byte buffer", BUFFER(g_txt_cannot_move_parts_from), 850,
         "Cannot move the parts from one sheet to another if the identical sheets are grouped. Please cancel "
         "the "
         "grouping of the sheets from menu."},
        {"the only 1000-byte buffer", BUFFER(g_txt_not_all_pieces_have), 1000,
         "Not all pieces have been optimized. Possible causes: There are not enough pieces in the Stock. "
         "Pieces "
         "are not enabled. Material of the pieces and Stock are different. Other parameters have been "
         "incorrectly set."},
        {"the largest buffer holds a short text", BUFFER(g_txt_trim_edge), 3150, "Trim the edge"},
    };

    // Needed before any comparison, since another test may have left different texts in the shared
    // buffers.
    init_texts_english();
    for (const EnglishCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        // Compares the characters up to the NUL, unlike the later check of entry->text, which
        // compares addresses.
        EXPECT_STREQ(c.buffer, c.english);
        EXPECT_EQ(c.declared_size, c.capacity);
        const t_ui_text_entry* entry = find_entry(c.name);
        // Fatal because the next lines dereference entry; a missing name therefore ends the whole
        // test, and the cases after it are not run.
        ASSERT_NE(entry, nullptr);
        // Equal addresses prove that the row stands for this very buffer. Comparing texts would
        // not, as g_txt_length and g_txt_length_2 both read "Length".
        EXPECT_EQ(entry->text, c.buffer);
        EXPECT_EQ(entry->capacity, c.capacity);
    }
}

TEST(UiTextTable, EnglishInitialiserFillsEveryBuffer)
{
    init_texts_english();
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        const t_ui_text_entry& entry = g_ui_text_table[i];
        // strnlen stops at the capacity and returns it when there is no NUL, so a 20-byte buffer
        // without one gives 20 and fails the check that the length is less than the capacity.
        const std::size_t length = strnlen(entry.text, entry.capacity);
        EXPECT_GT(length, 0u) << entry.name;
        EXPECT_LT(length, entry.capacity) << entry.name << " is not terminated";
        // Catches control characters in a text, for example a path typed as c:\temp with a single
        // backslash, which the compiler would read as a tab.
        EXPECT_EQ(std::strpbrk(entry.text, "\t\n\r"), nullptr) << entry.name;
    }
}

// Takes copies of all English texts, overwrites three buffers of different sizes, runs the
// initialiser again and expects every text as before.
TEST(UiTextTable, EnglishInitialiserRestoresTheSameStateOverLeftovers)
{
    init_texts_english();
    std::vector<std::string> first;
    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        // Makes a std::string copy; keeping the pointer would compare the buffer with itself
        // later.
        first.emplace_back(g_ui_text_table[i].text);
    }

    // Longer texts written by another language leave bytes behind the English NUL.
    std::memset(g_txt_bar, 'x', sizeof(g_txt_bar) - 1);
    // Fills all but the last byte, far beyond the 14 bytes that "Trim the edge" needs with its
    // NUL, so the second call has to write its own NUL to end the text.
    std::memset(g_txt_trim_edge, 'y', sizeof(g_txt_trim_edge) - 1);
    copy_ui_text(g_txt_invalid_number, "Numero non valido, riprova");
    init_texts_english();

    for (std::size_t i = 0; i < g_ui_text_count; ++i)
    {
        // The comparison ends at the NUL, so it holds whether or not the initialiser clears the
        // bytes behind the text.
        EXPECT_EQ(first[i], g_ui_text_table[i].text) << g_ui_text_table[i].name;
    }
    EXPECT_STREQ(g_txt_bar, "Bar");
    EXPECT_STREQ(g_txt_trim_edge, "Trim the edge");
    EXPECT_STREQ(g_txt_invalid_number, "Invalid number");
}

TEST(UiTextTable, CopyFillsABufferToTheLastByte)
{
    // Keeps all 20 bytes, including those past the NUL, so the buffer can be put back exactly as
    // it was found.
    char saved[sizeof(g_txt_reused)];
    std::memcpy(saved, g_txt_reused, sizeof(saved));
    copy_ui_text(g_txt_reused, "0123456789012345678"); // 19 bytes and the NUL: exactly 20
    EXPECT_STREQ(g_txt_reused, "0123456789012345678");
    // Reached even when the comparison above fails, because EXPECT_STREQ does not leave the test.
    std::memcpy(g_txt_reused, saved, sizeof(saved));
}

} // namespace
