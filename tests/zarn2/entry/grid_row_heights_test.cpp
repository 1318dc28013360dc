#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "drawing/result_sheets.h"
#include "project/job/parts_list.h"
#include "project/job/shape_with_holes.h"
#include "project/job/stock_list.h"
#include "project/settings/drawing_font.h"
#include "zarn2/render/gui_font.h"

#include "entry_test_support.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Deleted at once, not at the next idle time: each case makes its own.
struct FrameDeleter
{
    void operator()(wxFrame* frame) const { delete frame; }
};

// The rows of a list: labels taken in turn, a rectangle shape on every row
// whose index is a multiple of shape_every (0: none).
struct t_rows
{
    std::vector<std::string> labels;
    int count;
    int shape_every;
};

t_parts_list parts_of(const t_rows& rows)
{
    t_parts_list list;
    for (int i = 0; i < rows.count; ++i)
    {
        t_part part;
        part.length.parse("1200");
        part.width.parse("600");
        part.quantity = 2;
        part.label = rows.labels[static_cast<size_t>(i) % rows.labels.size()].c_str();
        part.material = "steel";
        if (rows.shape_every > 0 && i % rows.shape_every == 0)
            part.shape = rectangle_ref(0, 0, 1200, 600);
        list.append(part);
    }
    return list;
}

t_stock_list stock_of(const t_rows& rows)
{
    t_stock_list list;
    for (int i = 0; i < rows.count; ++i)
    {
        t_stock_item item;
        item.length.parse("2800");
        item.width.parse("2070");
        item.quantity = 4;
        item.label = rows.labels[static_cast<size_t>(i) % rows.labels.size()].c_str();
        if (rows.shape_every > 0 && i % rows.shape_every == 0)
            item.shape = rectangle_ref(0, 0, 2800, 2070);
        list.append(item);
    }
    return list;
}

// A grid of either kind set up as the main window sets it up.
template <typename Grid> Grid* made_grid(wxFrame* frame, t_entry_settings& settings)
{
    Grid* grid = new Grid(frame, settings.store, settings.parameters); // a child of the frame
    grid->set_up_columns();
    grid->apply_column_labels();
    grid->apply_column_widths();
    return grid;
}

// The pixels of the text in font.
wxSize text_size(wxWindow* window, const wxFont& font, const wxString& text)
{
    wxClientDC dc(window);
    dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    return wxSize(width, height);
}

// The rows first to last as the grid draws them.
bool capture_rows(wxGrid* grid, int first, int last, const std::string& name)
{
    make_output_folder(ENTRY_CAPTURE_DIR);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler());
    const wxSize size(900, 240);
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    grid->Render(memory, wxPoint(0, 0), size, wxGridCellCoords(first, 0),
                 wxGridCellCoords(last, grid->GetNumberCols() - 1), wxGRID_DRAW_DEFAULT);
    memory.SelectObject(wxNullBitmap);
    return bitmap.SaveFile(std::string(ENTRY_CAPTURE_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

struct RowHeightCase
{
    const char* why;
    bool stock;
    t_rows rows;
    int font_size;       // the grid font at the load, points; 0: the default
    int font_size_after; // the grid-font step after the load, points; 0: none
    int heights_differ;  // 1: some row is taller than others; 0: all equal; -1: either (fonts of the system)
    const char* capture; // a picture of the fitted grid's first rows, or null
    int hidden_row;      // a parts row hidden before the fit; -1: none
    // Row labels other than the row numbers, set on both grids before the
    // fit: the row, then its label.
    std::vector<std::pair<int, std::string>> row_labels = {};
};

// Every row of a loaded grid, and of one whose font changed after the load,
// has the height the library's own fit gives a second grid set up, filled
// and changed the same way.
TEST(GridRowHeightsTest, EveryRowGetsTheHeightOfTheLibrarysFit)
{
    const std::vector<RowHeightCase> cases = {
        {"single-line rows, more than the grid's first 50",
         false,
         {{"door", "shelf 2", "side"}, 60, 0},
         0,
         0,
         0,
         "row_heights_single_line",
         -1},
        {"a multi-line label among single-line rows",
         false,
         {{"door", "top\nmiddle\nbottom", "side"}, 7, 0},
         0,
         0,
         1,
         "row_heights_multi_line",
         -1},
        {"a larger grid font", false, {{"door", "two\nlines"}, 5, 0}, 20, 0, 1, "row_heights_large_font", -1},
        {"the grid font made larger after the load",
         false,
         {{"door", "two\nlines"}, 5, 0},
         0,
         22,
         1,
         nullptr,
         -1},
        {"the grid font made smaller after the load",
         false,
         {{"door", "two\nlines"}, 5, 0},
         18,
         8,
         1,
         nullptr,
         -1},
        {"a hidden row stays hidden",
         false,
         {{"door", "top\nmiddle\nbottom", "side"}, 7, 0},
         0,
         0,
         1,
         nullptr,
         4},
        {"rows with shapes", false, {{"door", "frame"}, 6, 2}, 0, 0, 0, "row_heights_shapes", -1},
        {"labels in other scripts beside plain ones",
         false,
         {{"door", "\xe0\xb8\x8a\xe0\xb8\xb4\xe0\xb9\x89\xe0\xb8\x99", "\xe9\x9b\xb6\xe4\xbb\xb6",
           "\xd0\xb4\xd0\xb5\xd1\x82\xd0\xb0\xd0\xbb\xd1\x8c"},
          8,
          0},
         0,
         0,
         -1,
         "row_heights_scripts",
         -1},
        {"stock rows with shapes and a multi-line label",
         true,
         {{"birch", "offcut\nleft of the saw"}, 6, 3},
         0,
         0,
         1,
         "row_heights_stock",
         -1},
        // The fit once took a text holding a carriage return for one line,
        // where the library's fit takes the carriage return for a line end:
        // a first label "door\r" gave every plain row that label's two lines,
        // and a later "x\ry" one line, its second cut.
        {"a label ending in a carriage return first, as a Windows line end leaves it",
         false,
         {{"door\r", "side"}, 50, 0},
         0,
         0,
         1,
         "row_heights_carriage_return_first",
         -1},
        {"a carriage return inside a later label",
         false,
         {{"door", "side", "x\ry"}, 9, 0},
         0,
         0,
         1,
         "row_heights_carriage_return_later",
         -1},
        {"labels ending in a carriage return and a line feed, and in a line feed",
         false,
         {{"door\r\n", "side", "shelf\n", "top\r\nbottom"}, 8, 0},
         0,
         0,
         1,
         nullptr,
         -1},
        {"labels with other control characters and the line and paragraph separators",
         false,
         {{"door", "a\tb",
           "c\x01"
           "d",
           "e\x0b"
           "f",
           "g\x0c"
           "h",
           "i\x7f",
           "j\xc2\x85"
           "k",
           "l\xe2\x80\xa8"
           "m",
           "n\xe2\x80\xa9"
           "o"},
          18,
          0},
         0,
         0,
         -1,
         "row_heights_control_characters",
         -1},
        {"stock labels with a carriage return first and later, rows with shapes",
         true,
         {{"offcut\r", "birch", "x\ry", "oak"}, 8, 3},
         0,
         0,
         1,
         "row_heights_stock_carriage_return",
         -1},
        {"row labels holding a carriage return, a line feed or a tab",
         false,
         {{"door", "side"}, 8, 0},
         0,
         0,
         1,
         "row_heights_row_labels",
         -1,
         {{0, "1\r"}, {3, "4\r\n"}, {4, "5\rb"}, {5, "6\n"}, {6, "7\tb"}}},
        {"stock row labels holding a carriage return first and later",
         true,
         {{"birch", "oak"}, 6, 0},
         0,
         0,
         1,
         nullptr,
         -1,
         {{0, "1\r"}, {4, "a\rb"}}},
    };
    for (const RowHeightCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_entry_settings settings;
        if (c.font_size > 0)
            settings.store.settings.font_grid.size = c.font_size;
        std::unique_ptr<wxFrame, FrameDeleter> frame(
            new wxFrame(nullptr, wxID_ANY, "row heights", wxDefaultPosition, wxSize(900, 500)));
        wxGrid* fitted = nullptr;
        wxGrid* reference = nullptr;
        if (c.stock)
        {
            const t_stock_list list = stock_of(c.rows);
            t_stock_grid* one = made_grid<t_stock_grid>(frame.get(), settings);
            t_stock_grid* other = made_grid<t_stock_grid>(frame.get(), settings);
            for (t_stock_grid* grid : {one, other})
            {
                grid->clear_rows();
                grid->load_list(list);
            }
            for (t_stock_grid* grid : {one, other})
                for (const auto& label : c.row_labels)
                    grid->SetRowLabelValue(label.first, wxString::FromUTF8(label.second));
            if (!c.row_labels.empty())
                one->fit_rows();
            fitted = one;
            reference = other;
        }
        else
        {
            const t_parts_list list = parts_of(c.rows);
            t_parts_grid* one = made_grid<t_parts_grid>(frame.get(), settings);
            t_parts_grid* other = made_grid<t_parts_grid>(frame.get(), settings);
            for (t_parts_grid* grid : {one, other})
            {
                grid->clear_rows();
                grid->load_list(list);
            }
            for (t_parts_grid* grid : {one, other})
                for (const auto& label : c.row_labels)
                    grid->SetRowLabelValue(label.first, wxString::FromUTF8(label.second));
            if (!c.row_labels.empty())
                one->fit_rows();
            if (c.hidden_row >= 0)
            {
                one->HideRow(c.hidden_row);
                other->HideRow(c.hidden_row);
                one->fit_rows();
            }
            if (c.font_size_after > 0)
            {
                // The grid-font step of the window: both fonts, then the fit.
                settings.store.settings.font_grid.size = c.font_size_after;
                wxFont font = one->GetFont();
                apply_font_record(font, settings.store.settings.font_grid);
                for (wxGrid* grid : {static_cast<wxGrid*>(one), static_cast<wxGrid*>(other)})
                {
                    grid->SetLabelFont(font);
                    grid->SetDefaultCellFont(font);
                }
                one->fit_rows();
            }
            fitted = one;
            reference = other;
        }
        reference->SetSize(wxRect(0, 250, 900, 250));
        fitted->SetSize(wxRect(0, 0, 900, 250));
        frame->Show();
        reference->AutoSizeRows(false);

        ASSERT_EQ(fitted->GetNumberRows(), reference->GetNumberRows());
        int lowest = fitted->GetRowSize(0);
        int tallest = lowest;
        for (int row = 0; row < fitted->GetNumberRows(); ++row)
        {
            EXPECT_EQ(fitted->GetRowSize(row), reference->GetRowSize(row)) << "row " << row;
            EXPECT_EQ(fitted->IsRowShown(row), row != c.hidden_row) << "row " << row;
            if (row == c.hidden_row)
                continue;
            lowest = std::min(lowest, fitted->GetRowSize(row));
            tallest = std::max(tallest, fitted->GetRowSize(row));
        }
        if (c.heights_differ >= 0)
        {
            EXPECT_EQ(tallest > lowest, c.heights_differ == 1) << lowest << " to " << tallest << " pixels";
        }
        if (c.capture != nullptr)
        {
            EXPECT_TRUE(capture_rows(fitted, 0, std::min(7, fitted->GetNumberRows()) - 1, c.capture));
        }
    }
}

// The row labels widen to the text of the largest row number in the label
// font, whether rows come by a load or one by one at the end, and the width
// given for the numbers is not stored as one the user chose. Labels that
// already hold their numbers keep the stored width.
TEST(GridRowHeightsTest, RowLabelsHoldTheLargestRowNumber)
{
    struct Case
    {
        const char* why;
        int rows;
        int font_size; // points; 0: the default grid font
        bool widened;
    };
    const std::vector<Case> cases = {
        {"the first 50 rows keep the stored width", 50, 0, false},
        {"a hundred thousand rows", 100000, 0, true},
        {"a hundred thousand rows in a large font", 100000, 20, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_entry_settings settings;
        if (c.font_size > 0)
            settings.store.settings.font_grid.size = c.font_size;
        const int32_t stored = settings.layout.PartsColsWidth.widths[0];
        std::unique_ptr<wxFrame, FrameDeleter> frame(
            new wxFrame(nullptr, wxID_ANY, "row labels", wxDefaultPosition, wxSize(900, 500)));
        t_parts_grid* grid = made_grid<t_parts_grid>(frame.get(), settings);
        grid->SetSize(frame->GetClientSize());
        frame->Show();
        if (c.rows > grid->GetNumberRows())
            grid->AppendRows(c.rows - grid->GetNumberRows());
        // As the Down arrow on the last row fits the rows after adding one.
        grid->fit_rows();

        const wxString largest = grid->GetRowLabelValue(c.rows - 1);
        EXPECT_EQ(largest, wxString::Format("%d", c.rows));
        const int needed = text_size(grid, grid->GetLabelFont(), largest).GetWidth();
        // The label's border takes 2 pixels on each side.
        EXPECT_GE(grid->GetRowLabelSize(), needed + 4) << "label " << largest;
        EXPECT_EQ(grid->GetRowLabelSize() > stored, c.widened) << grid->GetRowLabelSize();

        grid->store_column_widths();
        EXPECT_EQ(settings.layout.PartsColsWidth.widths[0], stored);
        if (c.widened && c.font_size == 0)
        {
            grid->SetCellValue(c.rows - 1, 1, "1200");
            EXPECT_TRUE(capture_rows(grid, c.rows - 6, c.rows - 1, "row_labels_largest_number"));
        }
    }
}

} // namespace
