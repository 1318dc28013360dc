#ifndef ZARN_ZARN2_ENTRY_SHAPE_CELL_RENDERER_H
#define ZARN_ZARN2_ENTRY_SHAPE_CELL_RENDERER_H

#include <wx/grid.h>

struct t_shape_ref;

// The renderer of every Shape cell of the parts and stock grids, and the only
// place where a grid row keeps its true shape. Draws the cell as a text cell,
// then a thumbnail of the shape (outline and holes, black) scaled into the
// cell, anchored one pixel inside its top left corner. Reference-counted like
// every grid renderer (count 1 when made; the cell attribute that receives it
// takes that reference). Owns shape (a new t_shape_ref, null for a row without
// shape); a clone is a plain string renderer without shape. The shape is set
// once by the creator before the renderer goes to a grid. Main thread only.
class MyGridCellRenderer : public wxGridCellStringRenderer
{
  public:
    MyGridCellRenderer();
    // A renderer holding a deep copy of source; no shape when source has none.
    explicit MyGridCellRenderer(const t_shape_ref& source);
    ~MyGridCellRenderer() override;
    MyGridCellRenderer(const MyGridCellRenderer&) = delete;
    MyGridCellRenderer& operator=(const MyGridCellRenderer&) = delete;

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;

    t_shape_ref* shape; // owned; null: no shape
};

// Copies the shape of the renderer on (row, col) into out and returns true;
// false, and out untouched, when the cell's renderer is not a shape renderer
// or holds no shape.
bool copy_cell_shape(wxGrid& grid, int row, int col, t_shape_ref& out);

// Takes the shape off (row, col) as put_shape_renderer without a source does,
// and returns true, when the cell holds one; else changes nothing and returns
// false. A cell outside the grid holds none.
bool take_cell_shape_away(wxGrid& grid, int row, int col);

// Puts a new shape renderer on (row, col): with a deep copy of source when it
// has a shape, else without shape. The renderer it replaces is released. A
// cell without shape in a column whose own renderer is a shape renderer
// without shape (the parts and stock grids) keeps no renderer of its own and
// draws with the column's.
void put_shape_renderer(wxGrid& grid, int row, int col, const t_shape_ref* source);

#endif
