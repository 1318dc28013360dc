#include "zarn2/entry/parts_grid.h"
#include "zarn2/print/printout_grid.h"

#include "entry_test_support.h"
#include "zarn2/print/printout_pages.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct FrameDeleter
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// Where a column sits on the printed page, by the page's own arithmetic:
// x advances by the scaled width, truncated, from the scaled row-label band.
struct t_page_column
{
    int column;
    wxRect rect;
};

std::vector<t_page_column> page_columns(const wxGrid& grid, double s, double margin)
{
    std::vector<t_page_column> columns;
    const int top = static_cast<int>(margin);
    const int height = static_cast<int>(s * grid.GetColLabelSize());
    int x = static_cast<int>(s * grid.GetRowLabelSize() + margin);
    for (int c = 0; c < grid.GetNumberCols(); ++c)
    {
        if (grid.GetColSize(c) < 1)
            continue;
        columns.push_back({c, wxRect(x, top, static_cast<int>(s * grid.GetColSize(c)), height)});
        x = static_cast<int>(s * grid.GetColSize(c) + x);
    }
    return columns;
}

// The ink of the page above the first row: the column labels alone.
wxRect header_ink(const wxImage& page, int band_bottom)
{
    const wxImage band = page.GetSubImage(wxRect(0, 0, page.GetWidth(), band_bottom));
    return ink_box(band);
}

// The parts grid as the main window sets it up, at the default widths of the
// layout, every row empty.
class PartsGridPrintoutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "parts", wxDefaultPosition, wxSize(900, 500)));
        parts = new t_parts_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
        parts->set_up_columns();
        parts->apply_column_labels();
        parts->apply_column_widths();
        parts->apply_column_visibility(settings.store.columns);
    }

    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame;
    t_parts_grid* parts = nullptr;
};

// Labels such as "Rotation step" are wider than a default column: each must
// stay inside its own column on paper, not run into the next label.
TEST_F(PartsGridPrintoutTest, HeaderLabelsStayInsideTheirColumns)
{
    struct Case
    {
        const char* why;
        t_test_paper paper;
    };
    const std::vector<Case> cases = {
        {"at the screen's resolution", {1200, 1000, 72, 72}},
        {"on a printer of twice the resolution, fonts scaled", {2400, 2000, 144, 72}},
    };
    std::vector<wxString> labels;
    for (int c = 0; c < parts->GetNumberCols(); ++c)
        labels.push_back(parts->GetColLabelValue(c));
    bool some_label_is_wider = false;
    for (int c = 0; c < parts->GetNumberCols(); ++c)
        some_label_is_wider = some_label_is_wider ||
                              (parts->IsColShown(c) &&
                               parts->GetTextExtent(labels[static_cast<size_t>(c)]).x > parts->GetColSize(c));
    ASSERT_TRUE(some_label_is_wider) << "the case needs a label wider than its column";

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const double s = static_cast<double>(c.paper.page_ppi) / c.paper.screen_ppi;
        const double margin = c.paper.height / 100.0;
        const std::vector<t_page_column> columns = page_columns(*parts, s, margin);
        const int band_bottom = static_cast<int>(margin) + static_cast<int>(s * parts->GetColLabelSize());

        {
            // The whole page, for a look by eye.
            t_printout_grid printout(parts, "PIECES");
            const std::vector<wxImage> pages = print_to_pictures(
                printout, c.paper, wxString::Format("parts_grid_header_%d", c.paper.page_ppi));
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_FALSE(header_ink(pages[0], band_bottom).IsEmpty());
        }

        // Each label printed alone gives its text box on the page.
        std::vector<wxRect> boxes;
        for (const t_page_column& column : columns)
        {
            SCOPED_TRACE(labels[static_cast<size_t>(column.column)].utf8_string());
            for (int other = 0; other < parts->GetNumberCols(); ++other)
                parts->SetColLabelValue(other,
                                        other == column.column ? labels[static_cast<size_t>(other)] : " ");
            t_printout_grid printout(parts, "PIECES");
            const std::vector<wxImage> pages = print_to_pictures(printout, c.paper, "");
            ASSERT_EQ(pages.size(), 1u);
            const wxRect box = header_ink(pages[0], band_bottom);
            ASSERT_FALSE(box.IsEmpty()) << "the label is printed";
            EXPECT_TRUE(column.rect.Contains(box))
                << "text box " << box.x << "," << box.y << " " << box.width << "x" << box.height
                << " outside its column " << column.rect.x << "," << column.rect.y << " " << column.rect.width
                << "x" << column.rect.height;
            boxes.push_back(box);
        }
        for (int other = 0; other < parts->GetNumberCols(); ++other)
            parts->SetColLabelValue(other, labels[static_cast<size_t>(other)]);

        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Intersects(boxes[j]))
                    << labels[static_cast<size_t>(columns[i].column)].utf8_string() << " and "
                    << labels[static_cast<size_t>(columns[j].column)].utf8_string() << " overlap";
    }
}

} // namespace
