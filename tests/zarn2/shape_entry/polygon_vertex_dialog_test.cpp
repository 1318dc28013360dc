/*
 * Drives the manual polygon dialog through its grid and compares the outcome with cells typed as
 * text. The fixture creates a fresh dialog for each test; type_rows fills the grid, press_ok runs
 * the dialog modally, and load_polygon and get_polygon carry an outline into and out of the cells.
 * Message boxes are read back from a recorder whose list outlives a single case, so the OK test
 * clears it before each modal run. The last test leaves the dialog aside and checks the layout of
 * a generated name.
 */
#include "zarn2/entry/polygon_vertex_dialog.h"

#include "geometry/polygon.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "texts/init_texts.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"
#include "zarn2/shape_entry/entry_prompt_recorder.h"

#include <gtest/gtest.h>
#include <wx/grid.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-9;

// One row of typed cells: X, Y, Is arc, Clockwise, Center X, Center Y.
typedef std::vector<std::string> t_row;

class PolygonVertexDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        // The dialog is given the address of layout, so the defaults have to be in place first.
        // The widths test later changes this same object and reads back what the dialog wrote into
        // it.
        init_interface_layout_defaults(layout, t_grid_columns());
        dialog = new t_manual_polygon_window(nullptr, "Manual Polygon", wxPoint(50, 50), wxSize(650, 340),
                                             &layout);
    }
    void TearDown() override { dialog->Destroy(); }

    wxGrid* grid() const { return dialog->vertex_grid(); }
    void type_rows(const std::vector<t_row>& rows)
    {
        dialog->reset_grid();
        // reset_grid leaves one row, so three typed rows need two more. The list must hold at
        // least one row, or the count passed here would be -1. A row with fewer than six cells
        // leaves its remaining cells as the reset made them.
        grid()->AppendRows(static_cast<int>(rows.size()) - 1);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                grid()->SetCellValue(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    }
    // Presses OK on the shown dialog; a refused grid is then cancelled.
    int press_ok()
    {
        t_dialog_script script({[this](wxDialog*)
                                {
                                    press_button(dialog, wxID_OK);
                                    // An accepted OK has already ended the modal loop at this
                                    // point. After a refusal the dialog is still modal and
                                    // ShowModal would not return without this cancel, so callers
                                    // see wxID_CANCEL for a refused grid.
                                    if (dialog->IsModal())
                                        dialog->EndModal(wxID_CANCEL);
                                }});
        return dialog->ShowModal();
    }
    void click(int row, int column)
    {
        // The event goes straight to the grid's handler and is processed before click returns, so
        // neither a mouse position nor a visible cell is needed.
        wxGridEvent event(grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid(), row, column);
        grid()->GetEventHandler()->ProcessEvent(event);
    }

    t_interface_layout layout;
    t_manual_polygon_window* dialog = nullptr;
    t_entry_prompt_recorder prompts;
};

// The Center cells count only where Is arc is "1": "abc" passes beside "0" or an empty flag, while
// "2;" beside "1" is refused. The box quotes the offending cell without its trailing blanks, so
// "x1  " is reported as "x1".
TEST_F(PolygonVertexDialogTest, OkRefusesOnlyUnreadableCellsThatCount)
{
    struct t_case
    {
        const char* why;
        std::vector<t_row> rows;
        const char* message; // null: accepted
    };
    const std::vector<t_case> cases = {
        {"a trailing blank is allowed", {{"12 ", "3"}, {"4", "5"}}, nullptr},
        {"a decimal comma is refused and named", {{"0", "0"}, {"1,5", "2"}}, "Invalid number: 1,5"},
        {"a bad Y is named after trailing blanks are cut", {{"0", "x1  "}}, "Invalid number: x1"},
        {"the centre of a straight edge is not read", {{"0", "0", "0", "", "abc", ""}, {"1", "1"}}, nullptr},
        {"the centre of an unticked edge is not read", {{"0", "0", "", "", "abc", ""}}, nullptr},
        {"the centre of an arc edge is read", {{"0", "0", "1", "", "1", "2;"}}, "Invalid number: 2;"},
        {"empty cells are no error", {{"", ""}, {"3", ""}}, nullptr},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // messages() is static and keeps its entries from case to case; a box left over from the
        // case before would spoil the count below.
        t_entry_prompt_recorder::messages().clear();
        type_rows(c.rows);
        const int result = press_ok();
        if (c.message == nullptr)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
        }
        else
        {
            EXPECT_EQ(result, wxID_CANCEL) << "the dialog stayed open";
            ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].text, c.message);
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Message");
        }
    }
}

// An empty Y or an X of blanks drops the row, and the later rows move up. Other text is read up to
// its first unreadable character, so "3abc" gives 3 and "x" gives 0. An outline needs at least two
// used rows.
TEST_F(PolygonVertexDialogTest, UsedRowsBecomeTheOutline)
{
    struct t_case
    {
        const char* why;
        std::vector<t_row> rows;
        bool made;
        std::vector<std::pair<double, double>> vertices;
    };
    const std::vector<t_case> cases = {
        {"one valid row makes no outline", {{"1", "2"}}, false, {}},
        {"a row without Y is skipped and the rows close up",
         {{"0", "0"}, {"5", ""}, {"10", "0"}, {"10", "7"}},
         true,
         {{0, 0}, {10, 0}, {10, 7}}},
        {"rows 1 and 3 give two vertices", {{"1", "1"}, {"2", ""}, {"3", "4"}}, true, {{1, 1}, {3, 4}}},
        {"an X of blanks skips the row, a Y of blanks reads as 0",
         {{"0", "0"}, {"  ", "5"}, {"10", "  "}},
         true,
         {{0, 0}, {10, 0}}},
        {"numbers are read as far as they go", {{"12 ", "3abc"}, {"x", "1"}}, true, {{12, 3}, {0, 1}}},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        type_rows(c.rows);
        // The polygon goes in with a contour of its own, so a count of 0 after the single-row case
        // shows that get_polygon emptied it.
        t_polygon polygon(4, 1.0, 0.0);
        EXPECT_EQ(dialog->get_polygon(polygon), c.made);
        if (!c.made && c.rows.size() == 1)
        {
            EXPECT_EQ(polygon.count, 0) << "the old contour is gone";
        }
        if (!c.made)
            continue;
        ASSERT_EQ(polygon.count, static_cast<int32_t>(c.vertices.size()));
        for (int32_t i = 0; i < polygon.count; ++i)
        {
            EXPECT_NEAR(polygon.vertices[i].x, c.vertices[static_cast<size_t>(i)].first, k_tol);
            EXPECT_NEAR(polygon.vertices[i].y, c.vertices[static_cast<size_t>(i)].second, k_tol);
            // None of the typed rows has an Is arc cell, and an edge without that flag is
            // straight.
            EXPECT_EQ(polygon.arcs[i].is_arc, 0);
        }
    }
}

TEST_F(PolygonVertexDialogTest, ArcEdgesRunToTheNextUsedRowAndTheLastClosesOntoTheFirst)
{
    // a half disc: straight from (-5, 0) to (5, 0), then clockwise back over
    // the top about the origin, with the centre left empty
    type_rows({{"-5", "0", "0"}, {"", "", "1"}, {"5", "0", "1", "1", "", ""}});
    t_polygon polygon;
    ASSERT_TRUE(dialog->get_polygon(polygon));
    ASSERT_EQ(polygon.count, 2);
    // arcs[i] is the edge that leaves vertex i. The middle row has no X or Y and drops out
    // together with its Is arc flag, so (5, 0) becomes vertex 1 and its edge is the last one,
    // running back to vertex 0.
    const t_arc& closing = polygon.arcs[1];
    EXPECT_EQ(closing.is_arc, 1);
    EXPECT_EQ(closing.direction, 1);
    EXPECT_NEAR(closing.centre.x, 0.0, k_tol);
    EXPECT_NEAR(closing.centre.y, 0.0, k_tol);
    EXPECT_NEAR(closing.radius, 5.0, k_tol) << "an empty centre is the origin";
    EXPECT_NEAR(closing.start.x, 5.0, k_tol);
    EXPECT_NEAR(closing.end.x, -5.0, k_tol) << "the last edge ends at the first vertex";
    EXPECT_NEAR(closing.start_angle, 0.0, 1e-6);
    EXPECT_NEAR(closing.end_angle, 180.0, 1e-6);
    // Angles are in degrees: from 0 at (5, 0) to 180 at (-5, 0) about the origin, a sweep of 180.
    EXPECT_NEAR(closing.sweep_angle, 180.0, 1e-6);
}

TEST_F(PolygonVertexDialogTest, LoadedOutlineShowsItsEdgesAndSwitchesToggleOnClick)
{
    t_polygon loaded(4);
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0.1234567, 10}};
    for (int i = 0; i < 4; ++i)
    {
        loaded.vertices[i].x = corners[i][0];
        loaded.vertices[i].y = corners[i][1];
    }
    // Edge 1 runs from (10, 0) to (10, 10). The test sets only the flag, the direction and the
    // centre; radius and end point are worked out when get_polygon reads the grid back.
    loaded.arcs[1].is_arc = 1;
    loaded.arcs[1].direction = 0;
    loaded.arcs[1].centre = t_point(12.5, 5);
    EXPECT_EQ(dialog->load_polygon(&loaded), 1);
    ASSERT_EQ(grid()->GetNumberRows(), 4);
    EXPECT_EQ(grid()->GetCellValue(3, k_vertex_x_column), "0.123457") << "six significant digits";
    EXPECT_EQ(grid()->GetCellValue(0, k_is_arc_column), "0");
    EXPECT_EQ(grid()->GetCellValue(0, k_centre_x_column), "") << "a straight edge has no centre";
    EXPECT_EQ(grid()->GetCellValue(1, k_is_arc_column), "1");
    // A direction of 0 is shown as an empty cell, whereas an is_arc of 0 is shown as "0".
    EXPECT_EQ(grid()->GetCellValue(1, k_clockwise_column), "");
    EXPECT_EQ(grid()->GetCellValue(1, k_centre_x_column), "12.5");

    t_polygon again;
    ASSERT_TRUE(dialog->get_polygon(again));
    ASSERT_EQ(again.count, 4);
    EXPECT_EQ(again.arcs[1].is_arc, 1);
    // The centre (12.5, 5) lies 2.5 across and 5 along from the start (10, 0), which gives a
    // radius of about 5.59.
    EXPECT_NEAR(again.arcs[1].radius, std::hypot(2.5, 5.0), k_tol);
    EXPECT_NEAR(again.arcs[1].end.y, 10.0, k_tol);

    click(0, k_is_arc_column);
    EXPECT_EQ(grid()->GetCellValue(0, k_is_arc_column), "1");
    // A switch that is off can hold "0" or nothing. Loading writes "0", the first click makes it
    // "1", and the second click empties it instead of bringing the "0" back.
    click(0, k_is_arc_column);
    EXPECT_EQ(grid()->GetCellValue(0, k_is_arc_column), "");
    click(0, k_vertex_x_column);
    EXPECT_EQ(grid()->GetCellValue(0, k_vertex_x_column), "0") << "other columns are not switches";

    // A null outline is accepted as well: the call still returns 1 and leaves a single empty row.
    EXPECT_EQ(dialog->load_polygon(nullptr), 1);
    EXPECT_EQ(grid()->GetNumberRows(), 1);
    EXPECT_EQ(grid()->GetCellValue(0, k_vertex_x_column), "");
}

TEST_F(PolygonVertexDialogTest, RowButtonsAndTheDownKeyEditTheRows)
{
    // Finds a button by its label among the dialog's direct children and sends it a button event.
    // A label that matches nothing fails the test instead of passing silently.
    auto press = [this](const wxString& label)
    {
        for (wxWindow* child : dialog->GetChildren())
            if (child->GetLabel() == label)
            {
                wxCommandEvent event(wxEVT_BUTTON, child->GetId());
                event.SetEventObject(child);
                child->GetEventHandler()->ProcessEvent(event);
                return;
            }
        ADD_FAILURE() << "no button " << label;
    };
    auto down = [this](int row)
    {
        // The cursor has to be placed first, because the row it stands in decides whether Down
        // appends a row.
        grid()->SetGridCursor(row, 0);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DOWN;
        grid()->GetEventHandler()->ProcessEvent(key);
    };

    dialog->reset_grid();
    press("Delete");
    EXPECT_EQ(grid()->GetNumberRows(), 1) << "Delete without a selected block does nothing";
    press("Add");
    press("Add");
    press("Add");
    EXPECT_EQ(grid()->GetNumberRows(), 4);
    press("Insert");
    EXPECT_EQ(grid()->GetNumberRows(), 4);

    // The marker in row 3 shows which rows went: with rows 1 and 2 deleted it must turn up in row
    // 1.
    grid()->SetCellValue(3, 0, "last");
    grid()->SelectBlock(1, 0, 2, 1);
    press("Delete");
    ASSERT_EQ(grid()->GetNumberRows(), 2) << "the rows of the selected block go";
    EXPECT_EQ(grid()->GetCellValue(1, 0), "last");

    down(0);
    EXPECT_EQ(grid()->GetNumberRows(), 2) << "Down above the last row only moves";
    down(1);
    EXPECT_EQ(grid()->GetNumberRows(), 3) << "Down in the last row appends";

    press("Clear");
    EXPECT_EQ(grid()->GetNumberRows(), 1);
    EXPECT_EQ(grid()->GetCellValue(0, 0), "");
}

TEST_F(PolygonVertexDialogTest, ShowAppliesStoredWidthsAndTextsAndOkStoresThem)
{
    // widths[0] belongs to the row labels and widths[c + 1] to grid column c, so 90 goes to column
    // 0 and 120 to column 1. They are set before Show, which applies them.
    layout.ManualPolygonColsWidth.widths[0] = 10;
    layout.ManualPolygonColsWidth.widths[1] = 90;
    layout.ManualPolygonColsWidth.widths[2] = 120;
    dialog->Centre(wxBOTH);
    dialog->Show();
    EXPECT_EQ(layout.ManualPolygonColsWidth.widths[0], 25) << "a stored width below 25 is raised";
    EXPECT_EQ(grid()->GetRowLabelSize(), 25);
    EXPECT_EQ(grid()->GetColSize(0), 90);
    EXPECT_EQ(grid()->GetColSize(1), 120);
    EXPECT_EQ(grid()->GetColLabelValue(k_is_arc_column), "Is arc");
    EXPECT_EQ(grid()->GetColLabelValue(k_clockwise_column), "Clockwise?");
    EXPECT_EQ(grid()->GetColLabelValue(k_centre_y_column), "Center Y");
    type_rows({{"0", "0", "0"}, {"40", "0", "1", "1", "20", "0"}, {"40", "30", "0"}});
    const wxImage picture = capture_window(dialog, "manual_polygon_window");
    EXPECT_GT(colour_count(picture), 4u) << "buttons, the table and its switches, not a blank area";
    dialog->Hide();

    grid()->SetColSize(k_centre_x_column, 77);
    // A fresh layout receives the widths, so the values checked come from the grid and not from
    // the layout set above. Column 4, Center X, lands in widths[5], and the count of 7 is the row
    // label plus six columns.
    t_interface_layout stored;
    init_interface_layout_defaults(stored, t_grid_columns());
    dialog->store_column_widths(stored);
    EXPECT_EQ(stored.ManualPolygonColsWidth.widths[0], 25);
    EXPECT_EQ(stored.ManualPolygonColsWidth.widths[1], 90);
    EXPECT_EQ(stored.ManualPolygonColsWidth.widths[5], 77);
    EXPECT_EQ(stored.ManualPolygonColsWidth.count, 7);
}

TEST(MakeUniqueName, JoinsThePrefixTheTimeAndARandomNumber)
{
    const t_string name = make_unique_name("Shape");
    const std::string text = name.text;
    // "Shape_" + "%Y_%m_%d_%H_%M_%S" (19 characters) + "_" + digits
    ASSERT_GT(text.size(), 6u + 19u + 1u);
    EXPECT_EQ(text.substr(0, 6), "Shape_");
    const std::string stamp = text.substr(6, 19);
    for (size_t i = 0; i < stamp.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Within the stamp, four year digits put the first underscore at 4, and each two-digit
        // field after that puts the next one three further on.
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (separator)
            EXPECT_EQ(stamp[i], '_');
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i])));
    }
    EXPECT_EQ(text[25], '_');
    const std::string number = text.substr(26);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
}

} // namespace
