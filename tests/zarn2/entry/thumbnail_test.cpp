/*
 * Checks the small shape pictures in the grid's cells, both as drawn pixels and as data. The first
 * two tests call the renderer directly on a bitmap held in memory and then read back single
 * pixels. The last two work through the parts grid, where a shape is put on a cell, read back or
 * transferred to a parts list, and then replaced or cleared. In each test the frame owns the grid,
 * so the grid lives as long as its frame.
 */
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_cell_renderer.h"

#include "project/job/parts_list.h"
#include "project/job/shape_with_holes.h"
#include "drawing/result_sheets.h"

#include "entry_test_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace
{

// Column indices within the parts grid; they must follow the order that set_up_columns() creates,
// or the tests write into the wrong cells.
constexpr int P_SHAPE = 0, P_LENGTH = 1, P_WIDTH = 2;

// wxWidgets frames are closed through Destroy() rather than delete, and their child windows go
// with them, so no test deletes its grid.
struct FrameDeleter
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// The two thresholds leave a gap: the grey background of 128 is neither below 64 nor above 240, so
// an untouched pixel counts as neither black nor white.
bool is_black(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
}

bool is_white(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
}

// A 100 x 50 shape drawn into a 69 x 34 cell at (10, 12) of a grey picture:
// scale min(65 / 100, 30 / 50) = 0.6, so its box covers cell + (1, 1) to
// (61, 31), wherever the shape's own extent starts.
TEST(ShapeThumbnailTest, ShapeIsScaledIntoTheCellCorner)
{
    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame(new wxFrame(nullptr, wxID_ANY, "thumbnail"));
    wxGrid* grid = new wxGrid(frame.get(), wxID_ANY); // a child of the frame
    grid->CreateGrid(1, 1);
    struct Case
    {
        double x, y;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0, 0, "a shape from the origin"},
        {200, 300, "a shape placed far off lands at the same place"},
    };
    const wxRect cell(10, 12, 69, 34);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Renderers are reference counted: this one starts with a single reference, which the
        // DecRef() after drawing gives back.
        MyGridCellRenderer* renderer = new MyGridCellRenderer(rectangle_ref(c.x, c.y, 100, 50));
        wxBitmap bitmap(100, 60);
        {
            // The inner scope ends the DC before ConvertToImage(), because a bitmap should not be
            // read while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            // Grey tells painted from unpainted: white inside the cell must come from the
            // renderer, and grey outside means it stayed within its rectangle.
            dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
            dc.Clear();
            wxGridCellAttr* attr = grid->GetOrCreateCellAttr(0, 0);
            renderer->Draw(*grid, *attr, dc, cell, 0, 0, false);
            attr->DecRef();
        }
        renderer->DecRef();
        const wxImage image = bitmap.ConvertToImage();
        const int x0 = cell.x, y0 = cell.y;
        // Within a pixel: the corners of the box, its edges and a clear inside.
        EXPECT_TRUE(is_black(image, x0 + 1, y0 + 1) || is_black(image, x0 + 2, y0 + 2)) << "top left corner";
        // 0.6 * 100 = 60 and 0.6 * 50 = 30, so with the offset of 1 the far corner falls on (71,
        // 43) of the picture. Either of two neighbouring pixels will do, which allows for
        // rounding.
        EXPECT_TRUE(is_black(image, x0 + 61, y0 + 31) || is_black(image, x0 + 60, y0 + 30)) << "bottom right";
        EXPECT_TRUE(is_black(image, x0 + 30, y0 + 1) || is_black(image, x0 + 30, y0 + 2)) << "top edge";
        EXPECT_TRUE(is_black(image, x0 + 1, y0 + 15) || is_black(image, x0 + 2, y0 + 15)) << "left edge";
        EXPECT_TRUE(is_white(image, x0 + 30, y0 + 15)) << "the outline is not filled";
        EXPECT_TRUE(is_white(image, x0 + 64, y0 + 15)) << "the cell right of the box is white";
        EXPECT_TRUE(is_white(image, x0 + 30, y0 + 33)) << "the cell below the box is white";
        // The cell covers x from 10 to 78 and y from 12 to 45; these two points, at x = 8 and y =
        // 48, lie just beyond it.
        EXPECT_FALSE(is_white(image, x0 - 2, y0 + 15)) << "nothing is drawn outside the cell";
        EXPECT_FALSE(is_white(image, x0 + 30, y0 + 36));
    }
}

TEST(ShapeThumbnailTest, RendererWithoutShapeOrWithAPointDrawsNoOutline)
{
    std::unique_ptr<wxFrame, FrameDeleter> frame(new wxFrame(nullptr, wxID_ANY, "thumbnail"));
    wxGrid* grid = new wxGrid(frame.get(), wxID_ANY); // a child of the frame
    grid->CreateGrid(1, 1);
    struct Case
    {
        bool with_shape;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{false, "no shape: a plain text cell"},
                                           {true, "an outline without size gives no thumbnail"}})
    {
        SCOPED_TRACE(c.why);
        MyGridCellRenderer* renderer =
            c.with_shape ? new MyGridCellRenderer(rectangle_ref(5, 5, 0, 0)) : new MyGridCellRenderer();
        wxBitmap bitmap(100, 60);
        {
            wxMemoryDC dc(bitmap);
            // White this time, since only dark pixels are counted and the background must add
            // none.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxGridCellAttr* attr = grid->GetOrCreateCellAttr(0, 0);
            renderer->Draw(*grid, *attr, dc, wxRect(10, 12, 69, 34), 0, 0, false);
            attr->DecRef();
        }
        renderer->DecRef();
        const wxImage image = bitmap.ConvertToImage();
        int dark = 0;
        // Scans exactly the cell, 10 + 69 = 79 and 12 + 34 = 46 being the first column and row
        // past it. The grid cell holds no text, so a dark pixel could only be an outline.
        for (int y = 12; y < 46; ++y)
            for (int x = 10; x < 79; ++x)
                dark += is_black(image, x, y) ? 1 : 0;
        EXPECT_EQ(dark, 0);
    }
}

TEST(ShapeThumbnailTest, RowShapeRidesOnTheRendererUntilCleared)
{
    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame(
        new wxFrame(nullptr, wxID_ANY, "parts", wxDefaultPosition, wxSize(900, 300)));
    t_parts_grid* parts =
        new t_parts_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
    parts->set_up_columns();
    parts->apply_column_labels();
    t_part part;
    part.length.parse("100");
    part.width.parse("50");
    part.shape = rectangle_ref(0, 0, 100, 50);
    // The hole goes in before fill_row(), so the picture and the round trip cover more than a bare
    // outline.
    part.shape.shape->holes->append(new t_shape(circle_shape(30, 25, 10)));
    part.shape.filename = "door.dxf";
    parts->fill_row(part, 0);
    parts->SetRowSize(0, 34);
    parts->SetColSize(P_SHAPE, 69);
    EXPECT_TRUE(capture_grid(parts, 3, "parts_grid_thumbnail"));

    t_parts_list list;
    parts->transfer_to_project(list);
    // The assertions stop the test here, before an absent item or a null shape is accessed below.
    ASSERT_EQ(list.count, 1);
    ASSERT_NE(list.items[0].shape.shape, nullptr);
    EXPECT_TRUE(list.items[0].shape.equals(part.shape));
    EXPECT_STREQ(list.items[0].shape.filename.text, "door.dxf");

    parts->clear_rows();
    // With its sizes entered again the row counts as a part, so the transfer yields an item whose
    // shape can be checked. The same list is reused: a count of 1, not 2, shows that a transfer
    // replaces the earlier contents.
    parts->SetCellValue(0, P_LENGTH, "100");
    parts->SetCellValue(0, P_WIDTH, "50");
    parts->transfer_to_project(list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].shape.shape, nullptr) << "clearing the rows drops the shapes";
}

TEST(ShapeThumbnailTest, AShapeReadJustBeforeIsReplacedByTheNewOne)
{
    struct Case
    {
        const char* why;
        bool shape_before;
        bool coloured; // the cell has attributes of its own
        bool shape_after;
    };
    // All cases share row 1 of one grid. The first put in each case overrides the shape left by
    // the one before, but a text colour stays on the cell, so the coloured case comes last.
    const std::vector<Case> cases = {
        {"a shape replaces a shape", true, false, true},
        {"no shape replaces a shape", true, false, false},
        {"a shape replaces none", false, false, true},
        {"a coloured cell takes the new shape too", true, true, false},
    };
    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame(
        new wxFrame(nullptr, wxID_ANY, "parts", wxDefaultPosition, wxSize(900, 300)));
    t_parts_grid* parts =
        new t_parts_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
    parts->set_up_columns();
    // The two sizes differ, so a stale small shape cannot pass for the large one.
    const t_shape_ref small = rectangle_ref(0, 0, 10, 5);
    const t_shape_ref large = rectangle_ref(0, 0, 100, 50);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        if (c.coloured)
            parts->SetCellTextColour(1, P_SHAPE, *wxRED);
        put_shape_renderer(*parts, 1, P_SHAPE, c.shape_before ? &small : nullptr);
        // This read does more than check the first put: wxGrid caches the attribute of the cell
        // last looked up, and the second put must win over a cached old renderer.
        t_shape_ref read;
        EXPECT_EQ(copy_cell_shape(*parts, 1, P_SHAPE, read), c.shape_before);

        put_shape_renderer(*parts, 1, P_SHAPE, c.shape_after ? &large : nullptr);

        t_shape_ref now;
        ASSERT_EQ(copy_cell_shape(*parts, 1, P_SHAPE, now), c.shape_after);
        EXPECT_TRUE(!c.shape_after || now.equals(large));
        // Row 4 is never given a shape, so finding one would mean that the renderer had spread
        // beyond its own cell.
        t_shape_ref other_row;
        EXPECT_FALSE(copy_cell_shape(*parts, 4, P_SHAPE, other_row)) << "other rows keep theirs";
    }
}

} // namespace
