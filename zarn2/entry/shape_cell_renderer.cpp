#include "zarn2/entry/shape_cell_renderer.h"

#include "project/job/shape_ref.h"
#include "drawing/drawing.h"
#include "drawing/fit_scale.h"
#include "drawing/shape_drawing.h"
#include "zarn2/print/grid_rows.h"
#include "zarn2/render/drawing_painter.h"

#include <cmath>
#include <cstdint>

namespace
{
// The thumbnail keeps one pixel free on every side of the cell.
constexpr int32_t k_thumbnail_margin = 1;
constexpr double k_screen_font_factor = 1.0;

// Whether the column of (row, col) has a shape renderer without shape of its
// own, which a cell without a renderer of its own then draws with.
bool column_draws_no_shape(wxGrid& grid, int row, int col)
{
    if (grid.GetTable() == nullptr)
        return false;
    const wxGridCellAttrPtr column = grid.GetTable()->GetAttrPtr(row, col, wxGridCellAttr::Col);
    if (!column || !column->HasRenderer())
        return false;
    const wxGridCellRendererPtr renderer = column->GetRendererPtr(&grid, row, col);
    const MyGridCellRenderer* shape_renderer = dynamic_cast<const MyGridCellRenderer*>(renderer.get());
    return shape_renderer != nullptr && shape_renderer->shape == nullptr;
}

// The shape a Shape cell's renderer holds; null for a renderer without one
// or of another kind.
const t_shape_ref* shape_held_by(const wxGridCellRenderer* renderer)
{
    const MyGridCellRenderer* shape_renderer = dynamic_cast<const MyGridCellRenderer*>(renderer);
    if (shape_renderer == nullptr || shape_renderer->shape == nullptr ||
        shape_renderer->shape->shape == nullptr)
        return nullptr;
    return shape_renderer->shape;
}
} // namespace

MyGridCellRenderer::MyGridCellRenderer() : shape(nullptr) {}

MyGridCellRenderer::MyGridCellRenderer(const t_shape_ref& source) : shape(nullptr)
{
    if (source.shape != nullptr)
    {
        shape = new t_shape_ref();
        *shape = source;
    }
}

MyGridCellRenderer::~MyGridCellRenderer()
{
    delete shape;
}

void MyGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                              int col, bool isSelected)
{
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    if (shape == nullptr || shape->shape == nullptr)
        return;

    // Rebuilt on every paint: a cache would have to follow every change of
    // the shape, and one outline is cheap to draw.
    t_drawing drawing;
    build_shape_drawing(shape->shape, drawing);
    if (drawing.layers.count == 0)
        return;
    double scale = 0.0;
    fit_scale(rect.width - 2, rect.height - 2, k_thumbnail_margin, &scale, drawing);
    // A point or an empty outline has no size to fit: no thumbnail.
    if (!std::isfinite(scale) || scale <= 0.0)
        return;
    const int32_t offset_x = static_cast<int32_t>(std::trunc(1.0 - drawing.extent.min.x * scale));
    const int32_t offset_y = static_cast<int32_t>(std::trunc(1.0 - drawing.extent.min.y * scale));
    paint_drawing_as_is(drawing, dc, rect.x, rect.y, rect.width, rect.height, offset_x, offset_y, scale,
                        k_screen_font_factor);
}

bool copy_cell_shape(wxGrid& grid, int row, int col, t_shape_ref& out)
{
    const wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, col));
    const t_shape_ref* shape = shape_held_by(renderer.get());
    if (shape == nullptr)
        return false;
    out = *shape;
    return true;
}

bool take_cell_shape_away(wxGrid& grid, int row, int col)
{
    if (row < 0 || row >= grid.GetNumberRows() || col < 0 || col >= grid.GetNumberCols())
        return false;
    bool held = false;
    {
        // The reference the look-up took is given back before the cell gets
        // another renderer.
        const wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, col));
        held = shape_held_by(renderer.get()) != nullptr;
    }
    if (held)
        put_shape_renderer(grid, row, col, nullptr);
    return held;
}

void put_shape_renderer(wxGrid& grid, int row, int col, const t_shape_ref* source)
{
    // The grid keeps the attribute it last looked up for a cell; a renderer
    // set while that is still kept lands on the kept attribute and the cell
    // goes on with its old shape. Reading the shape just before (copy_cell_shape)
    // is exactly such a look-up.
    grid.RefreshAttr(row, col);
    if ((source == nullptr || source->shape == nullptr) && column_draws_no_shape(grid, row, col))
    {
        // The column's renderer is one without shape, so the cell shows
        // that without one of its own: a renderer and an attribute less per
        // row of a long list.
        const wxGridCellAttrPtr own = grid.GetTable()->GetAttrPtr(row, col, wxGridCellAttr::Cell);
        if (own && own->HasRenderer())
        {
            own->SetRenderer(nullptr);
            drop_empty_cell_attr(grid, row, col);
        }
        return;
    }
    MyGridCellRenderer* renderer =
        source != nullptr ? new MyGridCellRenderer(*source) : new MyGridCellRenderer();
    grid.SetCellRenderer(row, col, renderer); // the cell takes the renderer's reference
}
