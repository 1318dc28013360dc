#ifndef ZARN_TESTS_ZARN2_PRINT_TEST_GRID_H
#define ZARN_TESTS_ZARN2_PRINT_TEST_GRID_H

#include <wx/frame.h>
#include <wx/grid.h>

#include <string>
#include <vector>

// A plain grid in a frame of its own, as the parts grid has it: column 0 is
// a check-box column ("Use it"), the others hold texts. The frame owns the
// grid and is destroyed with the fixture.
class t_test_grid
{
  public:
    t_test_grid(int rows, int columns)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(700, 500));
        grid = new wxGrid(frame, wxID_ANY); // a child of the frame
        grid->CreateGrid(rows, columns);
        if (columns > 0)
        {
            wxGridCellAttr* check_boxes = new wxGridCellAttr();
            check_boxes->SetRenderer(new wxGridCellBoolRenderer());
            grid->SetColAttr(0, check_boxes); // the grid takes the attribute
        }
    }
    ~t_test_grid() { frame->Destroy(); }
    t_test_grid(const t_test_grid&) = delete;
    t_test_grid& operator=(const t_test_grid&) = delete;

    // Sets row's texts from column 0 on.
    void fill_row(int row, const std::vector<std::string>& texts)
    {
        for (size_t c = 0; c < texts.size(); ++c)
            grid->SetCellValue(row, static_cast<int>(c), wxString::FromUTF8(texts[c]));
    }
    std::string cell(int row, int column) const { return grid->GetCellValue(row, column).ToStdString(); }

    wxFrame* frame;
    wxGrid* grid;
};

#endif
