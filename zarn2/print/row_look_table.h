#ifndef ZARN_ZARN2_PRINT_ROW_LOOK_TABLE_H
#define ZARN_ZARN2_PRINT_ROW_LOOK_TABLE_H

#include <wx/grid.h>

#include <cstdint>
#include <vector>

// The cell texts of a grid (a wxGridStringTable) with a text colour and a
// background colour that a whole row takes at once. A row coloured here
// shows, and reads back through the grid (GetCellTextColour,
// GetCellBackgroundColour, the attribute a cell is drawn with), exactly as
// if each of its cells had been given that colour with SetCellTextColour or
// SetCellBackgroundColour: a colour a cell was given before is dropped, one
// given after wins, and the column's attribute adds what neither sets. What
// differs is the room: a row keeps one byte here instead of one cell
// attribute per cell, about 180 bytes each, which for a million rows of
// eleven columns came to 1.8 GB and most of the time of a fill. Rows
// inserted or deleted move the colours of the rows after them along; rows
// appended come without colours of their own.
//
// At most 255 different pairs of colours are kept; a row that would need
// another is coloured cell by cell, as the library does it. Owned by its grid
// (wxGrid::SetTable with ownership); main thread only.
class t_row_look_table : public wxGridStringTable
{
  public:
    t_row_look_table(int rows, int columns);
    ~t_row_look_table() override;
    t_row_look_table(const t_row_look_table&) = delete;
    t_row_look_table& operator=(const t_row_look_table&) = delete;

    // Every cell of row takes colour but the cell of kept_column (-1: none),
    // which keeps the colour it shows. A row outside the table is ignored.
    void set_row_text_colour(int row, const wxColour& colour, int kept_column);
    void set_row_background_colour(int row, const wxColour& colour);

    // A cell's own attribute, then the row's colours, then the column's
    // attribute, merged; Cell, Row and Col ask the library's store as it is.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;
    bool InsertRows(size_t pos, size_t count) override;
    bool DeleteRows(size_t pos, size_t count) override;

  private:
    // The colours of a row; a colour that is not Ok is none.
    struct t_look
    {
        wxColour text;
        wxColour background;
        wxGridCellAttr* attr; // holds the two; one reference, released by the destructor
    };
    enum class t_colour_kind
    {
        text,
        background
    };

    void set_row_colour(int row, const wxColour& colour, t_colour_kind kind, int kept_column);
    // The number of the look of these colours (1 up), made when new; 0 when
    // the room for looks is used up.
    uint8_t look_number(const wxColour& text, const wxColour& background);
    uint8_t look_of(int row) const;

    std::vector<t_look> looks;
    // The look number of each row from the first; 0 (or a row past the end)
    // for none.
    std::vector<uint8_t> row_looks;
};

#endif
