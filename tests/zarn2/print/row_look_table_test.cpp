#include "zarn2/print/row_look_table.h"

#include "zarn2/print/grid_rows.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int k_rows = 6;
constexpr int k_columns = 4;
// Column 2 has a text and a background colour of its own, column 3 only a
// read-only attribute: a row's colour must come before the first and add
// to the second, as a colour given to each cell does.
constexpr int k_coloured_column = 2;
constexpr int k_read_only_column = 3;

const wxColour k_red(200, 0, 0);
const wxColour k_green(0, 160, 0);
const wxColour k_cyan(0, 160, 160);
const wxColour k_grey(128, 128, 128);

typedef std::function<void(wxGrid&)> t_step;

t_step row_text(int row, const wxColour& colour, int kept_column = -1)
{
    return [=](wxGrid& grid) { set_row_text_colour(&grid, row, colour, kept_column); };
}
t_step row_background(int row, const wxColour& colour)
{
    return [=](wxGrid& grid) { set_row_background_colour(&grid, row, colour); };
}
t_step cell_text(int row, int col, const wxColour& colour)
{
    return [=](wxGrid& grid) { grid.SetCellTextColour(row, col, colour); };
}
t_step cell_background(int row, int col, const wxColour& colour)
{
    return [=](wxGrid& grid) { grid.SetCellBackgroundColour(row, col, colour); };
}
// A read through the grid, which keeps the attribute it looked up.
t_step read_cell(int row, int col)
{
    return [=](wxGrid& grid) { grid.GetCellTextColour(row, col); };
}

std::string colour_text(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : std::string("none");
}

// Two grids side by side with the same texts and column attributes: one on
// the library's string table, where a row colour is given to each cell,
// and one on a t_row_look_table.
class RowLookTableTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "row looks", wxDefaultPosition, wxSize(900, 400));
        reference = new wxGrid(frame, wxID_ANY, wxPoint(0, 0), wxSize(440, 300)); // a child of the frame
        reference->CreateGrid(k_rows, k_columns);
        looks = new wxGrid(frame, wxID_ANY, wxPoint(450, 0), wxSize(440, 300)); // a child of the frame
        looks->SetTable(new t_row_look_table(k_rows, k_columns), true);
        for (wxGrid* grid : {reference, looks})
        {
            wxGridCellAttr* coloured = new wxGridCellAttr();
            coloured->SetTextColour(*wxBLUE);
            coloured->SetBackgroundColour(*wxYELLOW);
            grid->SetColAttr(k_coloured_column, coloured); // the grid takes the attribute
            wxGridCellAttr* read_only = new wxGridCellAttr();
            read_only->SetReadOnly(true);
            grid->SetColAttr(k_read_only_column, read_only);
            grid->SetReadOnly(1, 1); // a cell attribute without colours
        }
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    void fill_texts()
    {
        for (wxGrid* grid : {reference, looks})
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                for (int col = 0; col < k_columns; ++col)
                    grid->SetCellValue(row, col, "Wg");
    }

    // Every cell reads the same colours in both grids.
    void expect_same_colours()
    {
        ASSERT_EQ(looks->GetNumberRows(), reference->GetNumberRows());
        for (int row = 0; row < reference->GetNumberRows(); ++row)
            for (int col = 0; col < k_columns; ++col)
            {
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(col));
                EXPECT_EQ(colour_text(looks->GetCellTextColour(row, col)),
                          colour_text(reference->GetCellTextColour(row, col)));
                EXPECT_EQ(colour_text(looks->GetCellBackgroundColour(row, col)),
                          colour_text(reference->GetCellBackgroundColour(row, col)));
            }
    }

    // The two grids drawn into pictures of the same size, byte for byte.
    void expect_same_pictures()
    {
        const wxSize size(430, 290);
        wxImage pictures[2];
        wxGrid* grids[2] = {reference, looks};
        for (int i = 0; i < 2; ++i)
        {
            wxBitmap bitmap(size);
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                grids[i]->Render(dc, wxPoint(0, 0), size);
            }
            pictures[i] = bitmap.ConvertToImage();
        }
        ASSERT_TRUE(pictures[0].IsOk() && pictures[1].IsOk());
        const size_t bytes = static_cast<size_t>(size.GetWidth()) * size.GetHeight() * 3;
        EXPECT_EQ(std::memcmp(pictures[0].GetData(), pictures[1].GetData(), bytes), 0)
            << "the grids are drawn alike";
    }

    wxFrame* frame = nullptr;
    wxGrid* reference = nullptr;
    wxGrid* looks = nullptr;
};

TEST_F(RowLookTableTest, ARowsColoursReadAndDrawAsColoursGivenToEachOfItsCells)
{
    struct Case
    {
        const char* why;
        std::vector<t_step> steps;
    };
    std::vector<t_step> many_colours;
    // More different colours than a row's byte can name: the later ones go
    // cell by cell.
    for (int i = 0; i < 300; ++i)
        many_colours.push_back(row_text(i % k_rows, wxColour(static_cast<unsigned char>(i % 256),
                                                             static_cast<unsigned char>(i / 256), 7)));
    const std::vector<Case> cases = {
        {"a row's colours cover every cell, the column's colours too, and keep the cells' other attributes",
         {row_text(1, k_red), row_background(1, k_green), row_text(4, k_grey)}},
        {"a cell coloured after its row keeps its own colour",
         {row_text(1, k_red), row_background(1, k_green), cell_text(1, 0, k_cyan),
          cell_background(1, k_coloured_column, k_cyan)}},
        {"a row coloured after a cell covers the cell's own colour",
         {cell_text(2, 1, k_cyan), cell_background(2, 1, k_cyan), cell_text(2, k_coloured_column, k_cyan),
          row_text(2, k_red), row_background(2, k_green)}},
        {"the kept cell keeps its own colour, the row's before or its column's",
         {cell_text(0, 0, k_cyan), row_text(0, k_red, 0), row_text(1, k_red), row_text(1, k_grey, 1),
          row_text(3, k_red), row_text(3, k_grey, k_coloured_column), row_text(4, k_red, k_read_only_column),
          row_text(5, k_grey, k_read_only_column)}},
        {"text and background colours of a row are set apart",
         {row_background(3, k_green), row_text(3, k_red), row_background(3, *wxWHITE)}},
        {"rows deleted, inserted and appended take their colours along",
         {row_text(1, k_red), row_text(2, k_grey), row_background(3, k_green), row_text(4, k_cyan),
          [](wxGrid& grid) { grid.DeleteRows(1, 1); }, [](wxGrid& grid) { grid.InsertRows(2, 2); },
          [](wxGrid& grid) { grid.AppendRows(2); }, row_text(7, k_red), row_background(6, k_green),
          [](wxGrid& grid) { grid.DeleteRows(5, 3); }}},
        {"a colour read just before a change reads as changed after it",
         {row_text(1, k_red), read_cell(1, 0), cell_text(1, 0, k_cyan), read_cell(2, 2), row_text(2, k_grey),
          read_cell(3, 3), row_text(3, k_grey, k_read_only_column)}},
        {"more colours than the rows' byte can name", many_colours},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        for (const t_step& step : c.steps)
            for (wxGrid* grid : {reference, looks})
                step(*grid);
        fill_texts();
        expect_same_colours();
        expect_same_pictures();
    }
}

} // namespace
