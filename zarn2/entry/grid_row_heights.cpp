#include "zarn2/entry/grid_row_heights.h"

#include "zarn2/entry/shape_cell_renderer.h"

#include <wx/dcclient.h>
#include <wx/grid.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{

// What the library's fit adds to the tallest text of a row.
constexpr int k_room_around_text = 6;
// A row not measured yet.
constexpr int k_unmeasured = -1;

// A printable ASCII letter, from the blank to the tilde: one compare, as
// nearly every letter of a grid is one.
bool is_printable_ascii(const wxUniChar& letter)
{
    return letter.GetValue() - 0x20u < 0x5Fu;
}

// A control character (C0, DEL, C1) or the line and paragraph separators:
// the library's fit and the toolkit's text layout may take any of them for a
// line end (a carriage return is one, alone or before a newline), or draw it
// as a box of another height.
bool is_control(const wxUniChar& letter)
{
    const wxUniChar::value_type value = letter.GetValue();
    return value < 0x20 || (value >= 0x7F && value < 0xA0) || value == 0x2028 || value == 0x2029;
}

// Tells one-line cell texts that the cell font draws at its own line height.
// Printable ASCII letters are taken as drawn in that font; a control
// character makes a text not plain; any other letter is measured once,
// alone: when the toolkit draws it in a font of other heights (a Thai or
// Chinese letter the font lacks), a text holding it is not plain. The font
// is the grid's default cell font. Main thread only.
class t_plain_texts
{
  public:
    t_plain_texts(wxDC& dc, const wxFont& font) : dc(dc), font(font)
    {
        dc.SetFont(font);
        wxCoord width = 0;
        dc.GetTextExtent("W", &width, &line_height);
    }

    bool is_plain(const wxString& text)
    {
        for (wxString::const_iterator c = text.begin(); c != text.end(); ++c)
        {
            const wxUniChar letter = *c;
            if (!is_printable_ascii(letter) && !is_plain_letter(letter))
                return false;
        }
        return true;
    }

  private:
    bool is_plain_letter(const wxUniChar& letter)
    {
        if (is_control(letter))
            return false;
        const auto known = letters.find(letter.GetValue());
        if (known != letters.end())
            return known->second;
        dc.SetFont(font);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(wxString(letter), &width, &height);
        const bool plain = height == line_height;
        letters.emplace(letter.GetValue(), plain);
        return plain;
    }

    wxDC& dc;
    const wxFont font;
    wxCoord line_height = 0;
    std::unordered_map<wxUniChar::value_type, bool> letters;
};

// A row label of printable ASCII letters, as row numbers are.
bool is_plain_label(const wxString& text)
{
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c)
        if (!is_printable_ascii(*c))
            return false;
    return true;
}

bool holds_shape(const wxGrid& grid, int row, int shape_column)
{
    if (shape_column < 0 || shape_column >= grid.GetNumberCols())
        return false;
    const wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, shape_column));
    const MyGridCellRenderer* shape_renderer = dynamic_cast<const MyGridCellRenderer*>(renderer.get());
    return shape_renderer != nullptr && shape_renderer->shape != nullptr;
}

// A row measured as the library measures it: its shown cells through their
// renderers in their fonts, its label in the label font.
int measured_height(wxGrid& grid, wxDC& dc, int row)
{
    int tallest = 0;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
    {
        if (!grid.IsColShown(col))
            continue;
        const wxGridCellAttrPtr attr(new wxGridCellAttr());
        attr->SetFont(grid.GetCellFont(row, col));
        int horizontal = 0;
        int vertical = 0;
        grid.GetCellAlignment(row, col, &horizontal, &vertical);
        attr->SetAlignment(horizontal, vertical);
        const wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, col));
        if (renderer)
            tallest =
                std::max(tallest, renderer->GetBestHeight(grid, *attr, dc, row, col, grid.GetColSize(col)));
    }
    dc.SetFont(grid.GetLabelFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(grid.GetRowLabelValue(row), &width, &height);
    tallest = std::max(tallest, static_cast<int>(height));
    const int fitted = tallest == 0 ? grid.GetDefaultRowSize() : tallest + k_room_around_text;
    return std::max(fitted, grid.GetRowMinimalAcceptableHeight());
}

bool is_plain_row(const wxGrid& grid, int row, int shape_column, t_plain_texts& texts)
{
    if (!is_plain_label(grid.GetRowLabelValue(row)))
        return false;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        if (grid.IsColShown(col) && !texts.is_plain(grid.GetCellValue(row, col)))
            return false;
    return !holds_shape(grid, row, shape_column);
}

} // namespace

void fit_row_heights(wxGrid& grid, int shape_column)
{
    const int rows = grid.GetNumberRows();
    if (rows <= 0)
        return;
    grid.HideCellEditControl();
    grid.SaveEditControlValue();
    wxClientDC dc(grid.GetGridWindow());
    t_plain_texts texts(dc, grid.GetDefaultCellFont());
    std::vector<int> heights(static_cast<size_t>(rows), k_unmeasured);
    int plain_height = k_unmeasured;
    for (int row = 0; row < rows; ++row)
    {
        int& height = heights[static_cast<size_t>(row)];
        if (!grid.IsRowShown(row))
            height = 0;
        else if (!is_plain_row(grid, row, shape_column, texts))
            height = measured_height(grid, dc, row);
        else
        {
            if (plain_height == k_unmeasured)
                plain_height = measured_height(grid, dc, row);
            height = plain_height;
        }
    }

    std::unordered_map<int, int> rows_of_height;
    for (int height : heights)
        if (height > 0)
            ++rows_of_height[height];
    wxGridSizesInfo sizes;
    sizes.m_sizeDefault = grid.GetDefaultRowSize();
    int most = 0;
    for (const auto& entry : rows_of_height)
        if (entry.second > most || (entry.second == most && entry.first < sizes.m_sizeDefault))
        {
            most = entry.second;
            sizes.m_sizeDefault = entry.first;
        }
    for (int row = 0; row < rows; ++row)
    {
        const int height = heights[static_cast<size_t>(row)];
        if (height != sizes.m_sizeDefault)
            sizes.m_customSizes[static_cast<unsigned>(row)] = height;
    }
    // Sets the default for every row at once, then each other height.
    grid.SetRowSizes(sizes);
}
