/*
 * Checks the printing of adhesive labels at three levels: which part lands in which label cell,
 * how margins and cells come out in pixels, and what ink a printed page carries. The first tests
 * call the layout and date functions directly. The fixture tests fill a settings store, build a
 * printout on it, run it through print_to_pictures and then judge the page counts and ink boxes.
 * Their date comes from a replaced label clock, which is set outside the fixture object and so has
 * to be put back after each test.
 */
#include "zarn2/print/label_date.h"
#include "zarn2/print/label_layout.h"
#include "zarn2/print/printout_adhesive_labels.h"

#include "project/settings/interface_store.h"
#include "project/job/parts_list.h"
#include "zarn2/render/gui_font.h"

#include "zarn2/print/printout_pages.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <ctime>
#include <string>
#include <vector>

namespace
{

t_part part_of(int length, int width, int32_t quantity, const char* label)
{
    t_part part;
    part.length = t_measure(length);
    part.width = t_measure(width);
    part.quantity = quantity;
    part.label = label;
    return part;
}

// One part per quantity, in the given order, so a part's index in the list is the index of its
// quantity. The expected runs below count on that.
t_parts_list parts_of(const std::vector<int32_t>& quantities)
{
    t_parts_list parts;
    for (int32_t q : quantities)
        parts.append(part_of(1000, 500, q, "door"));
    return parts;
}

// 12 March 2024, noon, local time.
std::time_t fixed_day()
{
    std::tm day = {};
    // tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
    day.tm_year = 124;
    day.tm_mon = 2;
    day.tm_mday = 12;
    day.tm_hour = 12;
    // A negative value lets mktime work out itself whether daylight saving time applies on that
    // day.
    day.tm_isdst = -1;
    return std::mktime(&day);
}

TEST(LabelLayout, LabelsFollowThePartsPageByPage)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> quantities;
        int32_t per_page;
        int32_t page;
        std::vector<int32_t> parts; // as runs: part index, count
    };
    // {5, 30, 1} makes 36 labels. At 24 a page, page 1 takes 5 + 19, which leaves 30 - 19 = 11 of
    // the second part and the single third one for page 2.
    const std::vector<Case> cases = {
        {"page 1: 5 of the first part, 19 of the second", {5, 30, 1}, 24, 1, {0, 5, 1, 19}},
        {"page 2: the other 11 of the second, 1 of the third", {5, 30, 1}, 24, 2, {1, 11, 2, 1}},
        {"no page 3", {5, 30, 1}, 24, 3, {}},
        {"48 labels: the second page is full", {48}, 24, 2, {0, 24}},
        {"a part of quantity 0 has no label", {2, 0, 1}, 24, 1, {0, 2, 2, 1}},
        {"a part below 0 has none either", {2, -4, 1}, 24, 1, {0, 2, 2, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Unrolls the runs into one part index per label: {0, 5, 1, 19} becomes five 0s followed
        // by nineteen 1s, 24 entries in all.
        std::vector<int32_t> expected;
        for (size_t i = 0; i + 1 < c.parts.size(); i += 2)
            expected.insert(expected.end(), static_cast<size_t>(c.parts[i + 1]), c.parts[i]);
        EXPECT_EQ(label_parts_of_page(parts_of(c.quantities), c.per_page, c.page), expected);
    }
}

TEST(LabelLayout, MarginsAreSharesOfThePage)
{
    t_labels_print_settings settings;
    settings.num_rows = 8;
    settings.num_cols = 3;
    settings.paper_top_margin_percent = 1;
    settings.paper_left_margin_percent = 1;
    settings.paper_bottom_margin_percent = 1;
    settings.paper_right_margin_percent = 1;
    settings.label_margin_percent = 1;
    t_label_page_layout layout = {};
    ASSERT_TRUE(label_page_layout(settings, 4800, 6600, &layout));
    EXPECT_EQ(layout.top, 66);
    EXPECT_EQ(layout.bottom, 66);
    EXPECT_EQ(layout.left, 48);
    EXPECT_EQ(layout.right, 48);
    EXPECT_EQ(layout.inner, 48) << "a share of the width on both axes";
    // The two side margins go off first: (4800 - 2 x 48) / 3 = 1568.
    EXPECT_EQ(layout.column_width, 1568);
    // 6468 / 8 is 808.5, and the integer division expects 808, so the fraction of a pixel is
    // dropped.
    EXPECT_EQ(layout.row_height, (6600 - 132) / 8);

    // The percentage itself may have a fraction. Cut to 1 it would give a margin of 66 instead of
    // 99.
    settings.paper_top_margin_percent = 1.5;
    ASSERT_TRUE(label_page_layout(settings, 4800, 6601, &layout));
    EXPECT_EQ(layout.top, 99) << "1.5 % of 6601 is 99.015, cut";

    for (const std::pair<int32_t, int32_t>& paper : {std::make_pair(0, 3), std::make_pair(8, 0)})
    {
        settings.num_rows = paper.first;
        settings.num_cols = paper.second;
        // A marker value: when the layout is refused, the caller's structure must stay untouched.
        layout.top = -7;
        EXPECT_FALSE(label_page_layout(settings, 4800, 6600, &layout))
            << paper.first << " x " << paper.second;
        EXPECT_EQ(layout.top, -7);
        EXPECT_EQ(labels_per_page(settings), 0);
    }
}

TEST(LabelLayout, SizeLineOfAPart)
{
    EXPECT_EQ(label_size_line(part_of(1000, 500, 1, "")), "1000 x 500");
}

TEST(LabelDate, DayInTheUsersForm)
{
    char expected[100];
    // The expected text comes from strftime with the same day, so the test follows the locale it
    // runs under instead of one fixed spelling.
    const std::time_t day = fixed_day();
    std::tm local = {};
    localtime_r(&day, &local);
    std::strftime(expected, sizeof expected, "%x", &local);
    EXPECT_EQ(format_label_date(day), wxString(expected));
    // The comparison above would also hold if both texts were empty, so this is checked
    // separately.
    EXPECT_FALSE(format_label_date(day).empty());
}

class PrintoutLabelsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The setter hands back the clock it replaces, which TearDown needs. With fixed_day in
        // place the printed date does not depend on the day of the test run.
        previous_clock = set_label_clock(fixed_day);
        t_labels_print_settings& labels = store.demand_labels;
        labels.num_rows = 8;
        labels.num_cols = 3;
        labels.paper_top_margin_percent = 1;
        labels.paper_left_margin_percent = 1;
        labels.paper_bottom_margin_percent = 1;
        labels.paper_right_margin_percent = 1;
        labels.label_margin_percent = 1;
        labels.show_label = 1;
        labels.show_date = 1;
        labels.show_custom_text1 = 1;
        labels.text1 = "Workshop 2";
        labels.font = t_drawing_font("DejaVu Sans", 10, false, false);
    }
    void TearDown() override { set_label_clock(previous_clock); }

    t_label_clock previous_clock = nullptr;
    // Printouts get the address of this store. The tests change the settings first and build the
    // printout afterwards.
    t_interface_store store;
};

TEST_F(PrintoutLabelsTest, PagesOfLabelPaper)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> quantities;
        int32_t rows;
        int32_t columns;
        int pages;
    };
    const std::vector<Case> cases = {
        {"36 labels on 24 a page", {5, 30, 1}, 8, 3, 2},
        {"48 labels on 24 a page", {48}, 8, 3, 2},
        {"no parts", {}, 8, 3, 0},
        {"quantities adding up to 0", {0, 0}, 8, 3, 0},
        {"paper without label rows", {5}, 0, 3, 0},
        {"paper without label columns", {5}, 8, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_parts_list parts = parts_of(c.quantities);
        store.demand_labels.num_rows = c.rows;
        store.demand_labels.num_cols = c.columns;
        t_printout_adhesive_labels printout(&parts, &store, "Labels");
        t_test_document document;
        const std::vector<wxImage> pages = print_to_pictures(printout, {480, 660, 72, 72}, "", &document);
        // The last page reported, the end of the print range and the pages drawn while HasPage
        // agreed must all give the same number.
        EXPECT_EQ(document.max_page, c.pages);
        EXPECT_EQ(document.to, c.pages);
        EXPECT_EQ(static_cast<int>(pages.size()), c.pages);
        EXPECT_FALSE(printout.HasPage(c.pages + 1));
        // a page asked for anyway draws nothing and does not fail
        wxBitmap page(100, 100, 24);
        // print_to_pictures has already detached its own device context, so this direct call needs
        // another one.
        wxMemoryDC dc(page);
        printout.SetDC(&dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        // dc is declared after printout and is destroyed before it, so the printout must let go of
        // it here.
        printout.SetDC(nullptr);
        EXPECT_FALSE(printout.OnPrintPage(1)) << "no device context";
    }
}

// Prints one part with an empty label twice, with the label line switched on and then off. The
// empty label leaves no ink, so its reserved line shows only in how far the date moves down.
TEST_F(PrintoutLabelsTest, AnEmptyLabelKeepsItsLine)
{
    t_parts_list parts;
    parts.append(part_of(1000, 500, 1, ""));
    // With the custom text off, the date is the lowest ink, and the bottom of the ink box measures
    // its position.
    store.demand_labels.show_custom_text1 = 0;
    const t_test_paper paper = {480, 660, 72, 72};

    t_printout_adhesive_labels with_label(&parts, &store, "Labels");
    const std::vector<wxImage> with_pages = print_to_pictures(with_label, paper, "labels_empty_label");
    store.demand_labels.show_label = 0;
    t_printout_adhesive_labels without_label(&parts, &store, "Labels");
    const std::vector<wxImage> without_pages = print_to_pictures(without_label, paper, "");
    ASSERT_EQ(with_pages.size(), 1u);
    ASSERT_EQ(without_pages.size(), 1u);

    wxBitmap scratch(10, 10, 24);
    wxMemoryDC dc(scratch);
    wxFont font{wxFontInfo(12)};
    // Scale 1.0 fits the pages above, whose paper and screen resolutions are both 72.
    make_font_from_record(font, store.demand_labels.font, 1.0);
    dc.SetFont(font);
    const int line = dc.GetTextExtent("1000 x 500").y;
    const wxRect with = ink_box(with_pages[0]);
    const wxRect without = ink_box(without_pages[0]);
    EXPECT_EQ(with.GetTop(), without.GetTop()) << "the size line starts the label";
    EXPECT_EQ(with.GetBottom() - without.GetBottom(), line) << "the date one line lower";
    // 1 % of 480 is 4.8, cut to 4, once for the page margin and once inside the label.
    EXPECT_GE(with.GetLeft(), 4 + 4) << "1 % of the width as left and as inner margin";
}

TEST_F(PrintoutLabelsTest, FullPageOfLabels)
{
    t_parts_list parts = parts_of({5, 30, 1});
    t_printout_adhesive_labels printout(&parts, &store, "Labels");
    const std::vector<wxImage> pages = print_to_pictures(printout, {600, 840, 72, 72}, "labels_page");
    ASSERT_EQ(pages.size(), 2u);
    // 1 % of 600 is 6 on each side, and 1 % of 840 is 8.4, cut to 8. A cell is then 196 wide and
    // 103 high.
    const int column_width = (600 - 12) / 3;
    const int row_height = (840 - 16) / 8;
    // page 1 is full: ink in the last cell; page 2 holds 12 labels: 4 rows
    for (const wxImage& page : pages)
        EXPECT_GE(ink_box(page).GetRight(), 6 + 6 + 2 * column_width);
    // The eighth row's content starts at 8 + 6 + 7 x 103 = 735. The 6 is the inner margin, a share
    // of the width here too.
    EXPECT_GE(ink_box(pages[0]).GetBottom(), 8 + 6 + 7 * row_height);
    EXPECT_LT(ink_box(pages[1]).GetBottom(), 8 + 6 + 4 * row_height);
    EXPECT_GE(ink_box(pages[1]).GetBottom(), 8 + 6 + 3 * row_height);
}

} // namespace
