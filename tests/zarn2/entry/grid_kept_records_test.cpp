#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/entry/stock_grid.h"

#include "geometry/xml_text.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"

#include "entry_test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Parts columns as the shell places them.
constexpr int P_SHAPE = 0, P_LENGTH = 1, P_WIDTH = 2, P_QUANTITY = 3, P_MATERIAL = 4, P_ROTATION = 5,
              P_MIRROR = 6, P_LABEL = 7, P_CUSTOMER = 8, P_COLOR = 9, P_USE_IT = 10;
// Stock columns.
constexpr int S_SHAPE = 0, S_LENGTH = 1, S_WIDTH = 2, S_QUANTITY = 3, S_MATERIAL = 4, S_LABEL = 5,
              S_PRICE = 6, S_PRIORITY = 7, S_USE_IT = 8;

// A record as the files hold it: its "row" element as the program writes it,
// so that two records compare in every field a file keeps.
template <typename T> std::string row_text(const T& record)
{
    pugi::xml_document document;
    record.write_xml(document.append_child("row"));
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return text.str();
}

// The row text of record once change has been made to it.
template <typename T, typename F> std::string row_text_after(T record, const F& change)
{
    change(record);
    return row_text(record);
}

const double k_quarter = 90.0;

// A part that uses every field no column shows: grain mode, edge bands,
// grinding, a table of angles, end angles and an id.
t_part part_with_unshown_fields()
{
    t_part part;
    part.length.parse("300");
    part.width.parse("200");
    part.quantity = 2;
    part.grain = 1;
    part.allow_rotation = -1;
    part.label = "door";
    part.material = "oak";
    part.customer = "Nordholz";
    part.id = 71;
    part.edge_band.top_name = "BT";
    part.edge_band.top_thick.parse("1");
    part.edge_band.left_name = "BL";
    part.edge_band.left_thick.parse("2");
    part.grinding.top.parse("1");
    part.grinding.right.parse("4");
    part.angle_1 = 45.0;
    part.angle_2 = 60.0;
    part.rotation_step = 0.0;
    const double angles[] = {0.0, 180.0};
    part.set_rotation_table(angles, 2);
    part.allow_mirror = 1;
    part.color = 0x000000ff;
    part.utilized_in_optimization = 1;
    return part;
}

t_part plain_part(const char* length, const char* label)
{
    t_part part;
    part.length.parse(length);
    part.width.parse("100");
    part.label = label;
    part.rotation_step = 90.0;
    part.allow_rotation = 1;
    return part;
}

t_stock_item board_with_unshown_fields()
{
    t_stock_item board;
    board.length.parse("2800");
    board.width.parse("2070");
    board.quantity = 3;
    board.grain = 2;
    board.label = "birch";
    board.material = "oak";
    board.price = 5.5;
    board.priority = 2;
    board.id = 81;
    board.trim.top.parse("10");
    board.trim.left.parse("20");
    board.trim.bottom.parse("30");
    board.trim.right.parse("40");
    return board;
}

void put_on_clipboard(const std::string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
}

// Pastes what the clipboard holds at (row, column) as the window's Paste
// does (the grid's paste_cells). Returns whether a row took or lost what no
// text of it shows.
template <typename G> bool paste_at(G& grid, int row, int column)
{
    grid.SetGridCursor(row, column);
    return grid.paste_cells().unshown_changed;
}
template <typename G> bool paste_text_at(G& grid, const std::string& text, int row, int column)
{
    put_on_clipboard(text);
    return paste_at(grid, row, column);
}
// Rows from to last copied in the grid itself as the window's Copy does,
// the block's columns from first_column to last_column.
template <typename G> void copy_block(G& grid, int from, int last, int first_column, int last_column)
{
    grid.SelectBlock(from, first_column, last, last_column);
    grid.copy_cells();
    grid.ClearSelection();
}
// Row from copied whole (Shape to Use it) in the grid itself and pasted
// over row to, as above.
template <typename G> bool copy_row_over(G& grid, int from, int to, int shape_column, int use_it_column)
{
    copy_block(grid, from, from, shape_column, use_it_column);
    return paste_at(grid, to, shape_column);
}

struct FrameDeleter
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// A frame holding one grid of each kind, set up as the main window does.
class GridKeptRecordsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "grids", wxDefaultPosition, wxSize(900, 500)));
        parts = new t_parts_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
        parts->set_up_columns();
        stock = new t_stock_grid(frame.get(), settings.store, settings.parameters); // a child of the frame
        stock->set_up_columns();
    }

    // The parts grid filled from a list: a plain shelf in row 0, then
    // middle and last.
    void load_parts_around(const t_part& middle, const t_part& last)
    {
        parts->clear_rows();
        t_parts_list list;
        list.append(plain_part("500", "shelf"));
        list.append(middle);
        list.append(last);
        parts->load_list(list);
    }

    // The place of row among the parts grid's rows with both sizes.
    int sized_rows_before(int row)
    {
        int k = 0;
        for (int r = 0; r < row; ++r)
            if (!parts->GetCellValue(r, P_LENGTH).empty() && !parts->GetCellValue(r, P_WIDTH).empty())
                ++k;
        return k;
    }

    // The part the grid gives for its k-th row with both sizes.
    std::string transferred_part(int k)
    {
        t_parts_list list;
        parts->transfer_to_project(list);
        return k < list.count ? row_text(list.items[k]) : std::string("no part ") + std::to_string(k);
    }
    std::string transferred_item(int k)
    {
        t_stock_list list;
        stock->transfer_to_project(list);
        return k < list.count ? row_text(list.items[k]) : std::string("no item ") + std::to_string(k);
    }

    // What a row typed with the texts row shows now gives: the same texts
    // typed into an empty row of a grid that was never filled from a list.
    std::string as_typed_part(int row)
    {
        t_parts_grid* fresh = new t_parts_grid(frame.get(), settings.store, settings.parameters);
        fresh->set_up_columns();
        for (int col = 0; col < parts->GetNumberCols(); ++col)
            if (col != P_SHAPE && col != P_COLOR)
                fresh->SetCellValue(0, col, parts->GetCellValue(row, col));
        fresh->SetCellBackgroundColour(0, P_COLOR, parts->GetCellBackgroundColour(row, P_COLOR));
        t_shape_ref shape;
        if (copy_cell_shape(*parts, row, P_SHAPE, shape))
            put_shape_renderer(*fresh, 0, P_SHAPE, &shape);
        t_parts_list list;
        fresh->transfer_to_project(list);
        fresh->Destroy();
        return list.count == 1 ? row_text(list.items[0]) : std::string("no typed part");
    }
    std::string as_typed_item(int row)
    {
        t_stock_grid* fresh = new t_stock_grid(frame.get(), settings.store, settings.parameters);
        fresh->set_up_columns();
        for (int col = 0; col < stock->GetNumberCols(); ++col)
            if (col != S_SHAPE)
                fresh->SetCellValue(0, col, stock->GetCellValue(row, col));
        t_stock_list list;
        fresh->transfer_to_project(list);
        fresh->Destroy();
        return list.count == 1 ? row_text(list.items[0]) : std::string("no typed item");
    }

    t_entry_settings settings;
    std::unique_ptr<wxFrame, FrameDeleter> frame;
    t_parts_grid* parts = nullptr;
    t_stock_grid* stock = nullptr;
};

// The transfer made every part afresh from the columns: a row filled from a
// file gave back a part without its grain, edge bands, grinding, table of
// angles, end angles and id, and a board without its trims, grain and id.
TEST_F(GridKeptRecordsTest, TransferDroppedEveryFieldNoColumnShows)
{
    t_parts_list parts_in;
    parts_in.append(plain_part("500", "shelf"));
    parts_in.append(part_with_unshown_fields());
    t_part shaped = part_with_unshown_fields();
    shaped.shape = rectangle_ref(0, 0, 300, 200);
    shaped.shape.filename = "door.dxf";
    shaped.allow_rotation = 1;
    shaped.grain = -1;
    parts_in.append(shaped);
    parts->load_list(parts_in);
    t_parts_list parts_out;
    parts_out.saved = 0;
    parts->transfer_to_project(parts_out);
    ASSERT_EQ(parts_out.count, parts_in.count);
    for (int32_t k = 0; k < parts_in.count; ++k)
    {
        SCOPED_TRACE("part " + std::to_string(k));
        EXPECT_EQ(row_text(parts_out.items[k]), row_text(parts_in.items[k]));
        EXPECT_EQ(parts_out.items[k].row_index, k);
        EXPECT_EQ(parts_out.items[k].kind, parts_in.items[k].kind);
    }
    EXPECT_EQ(parts_out.saved, 0) << "the parts transfer keeps the saved byte";

    t_stock_list stock_in;
    stock_in.append(board_with_unshown_fields());
    t_stock_item sheet = board_with_unshown_fields();
    sheet.shape = rectangle_ref(0, 0, 2800, 2070);
    stock_in.append(sheet);
    stock->load_list(stock_in);
    t_stock_list stock_out;
    stock_out.saved = 1;
    stock->transfer_to_project(stock_out);
    ASSERT_EQ(stock_out.count, stock_in.count);
    for (int32_t k = 0; k < stock_in.count; ++k)
    {
        SCOPED_TRACE("stock item " + std::to_string(k));
        EXPECT_EQ(row_text(stock_out.items[k]), row_text(stock_in.items[k]));
        EXPECT_EQ(stock_out.items[k].row_index, k);
    }
    EXPECT_EQ(stock_out.saved, 0) << "the stock transfer marks the list changed";
}

// Each field no column shows comes back on its own too, beside fields all
// at their defaults: a row that holds nothing its cells do not show keeps no
// copy, and no field may be taken for such a one.
TEST_F(GridKeptRecordsTest, EachFieldNoColumnShowsComesBackOnItsOwn)
{
    struct PartCase
    {
        const char* why;
        std::function<void(t_part&)> set;
    };
    const std::vector<PartCase> part_cases = {
        {"nothing but what the cells show", [](t_part&) {}},
        {"a quarter turn by its step",
         [](t_part& p)
         {
             p.rotation_step = 90.0;
             p.allow_rotation = 1;
         }},
        {"a grain", [](t_part& p) { p.grain = 2; }},
        {"grain mode", [](t_part& p) { p.allow_rotation = -1; }},
        {"the turn flag without a step", [](t_part& p) { p.allow_rotation = 1; }},
        {"no turn at a step of 90", [](t_part& p) { p.rotation_step = 90.0; }},
        {"a step the cell shows rounded", [](t_part& p) { p.rotation_step = 22.1234567; }},
        {"a table of angles", [](t_part& p) { p.set_rotation_table(&k_quarter, 1); }},
        {"a band's name", [](t_part& p) { p.edge_band.bottom_name = "E"; }},
        {"a band's thickness without a name", [](t_part& p) { p.edge_band.right_thick.parse("0.5"); }},
        {"a grinding", [](t_part& p) { p.grinding.left.parse("2"); }},
        {"the first end angle", [](t_part& p) { p.angle_1 = 45.0; }},
        {"the second end angle", [](t_part& p) { p.angle_2 = 30.0; }},
        {"an id", [](t_part& p) { p.id = 7; }},
        {"a bar item", [](t_part& p) { p.kind = 1; }},
        {"placed on a bar", [](t_part& p) { p.utilized_in_optimization = 1; }},
        {"a length written as a fraction", [](t_part& p) { p.length_format = 0; }},
    };
    for (const PartCase& c : part_cases)
    {
        SCOPED_TRACE(c.why);
        t_part part;
        part.length.parse("300");
        part.width.parse("200");
        part.rotation_step = 0.0;
        part.allow_rotation = 0;
        c.set(part);
        t_parts_list list;
        list.append(part);
        parts->clear_rows();
        parts->load_list(list);
        t_parts_list out;
        parts->transfer_to_project(out);
        ASSERT_EQ(out.count, 1);
        EXPECT_EQ(row_text(out.items[0]), row_text(part));
        // Fields no file holds.
        EXPECT_EQ(out.items[0].kind, part.kind);
        EXPECT_EQ(out.items[0].length_format, part.length_format);
    }

    struct StockCase
    {
        const char* why;
        std::function<void(t_stock_item&)> set;
    };
    const std::vector<StockCase> stock_cases = {
        {"nothing but what the cells show", [](t_stock_item&) {}},
        {"a trim", [](t_stock_item& i) { i.trim.bottom.parse("15"); }},
        {"a grain", [](t_stock_item& i) { i.grain = 1; }},
        {"an id", [](t_stock_item& i) { i.id = 9; }},
        {"a bar", [](t_stock_item& i) { i.kind = 1; }},
        {"a width written as a fraction", [](t_stock_item& i) { i.width_format = 0; }},
    };
    for (const StockCase& c : stock_cases)
    {
        SCOPED_TRACE(c.why);
        t_stock_item item;
        item.length.parse("2800");
        item.width.parse("2070");
        c.set(item);
        t_stock_list list;
        list.append(item);
        stock->clear_rows();
        stock->load_list(list);
        t_stock_list out;
        stock->transfer_to_project(out);
        ASSERT_EQ(out.count, 1);
        EXPECT_EQ(row_text(out.items[0]), row_text(item));
        EXPECT_EQ(out.items[0].kind, item.kind);
        EXPECT_EQ(out.items[0].width_format, item.width_format);
    }
}

// A row filled from a file keeps what no column shows while it stays that
// part: what the user changes in its cells is taken from the cells, the rest
// from the record. The Rotation cell is the part's whole rule of turning:
// once the user gives it another step, the record's grain, flag and table of
// angles give way to that step. A row whose size was emptied, and a row
// added by the Insert piece command, give what the same texts typed into an
// empty row give.
TEST_F(GridKeptRecordsTest, WhatTheUserDoesToAFilledPartsRowDecidesWhatItKeeps)
{
    const t_part filled = part_with_unshown_fields();
    // What the record gives once the Rotation cell holds step.
    const auto turning_by = [&filled](double step, int8_t allow_rotation)
    {
        t_part part = filled;
        part.rotation_step = step;
        part.allow_rotation = allow_rotation;
        part.grain = -1;
        part.set_rotation_table(nullptr, 0);
        return row_text(part);
    };
    struct Case
    {
        const char* why;
        // What the user does; the filled part stands in row 1 of three.
        std::function<void(t_parts_grid&)> act;
        // The place of the filled row among the rows with both sizes after.
        int k;
        // The part expected there; empty: what its texts typed give.
        std::string expected;
    };
    t_part resized = filled;
    resized.length.parse("450");
    resized.width.parse("120");
    t_part retold = filled;
    retold.quantity = 9;
    retold.label = "gate";
    retold.material = "ash";
    retold.customer = "Wendt";
    retold.allow_mirror = 0;
    retold.use_it = 0;
    retold.color = 0x00302010;
    t_part reshaped = filled;
    reshaped.shape = rectangle_ref(0, 0, 80, 40);
    reshaped.length.parse("80");
    reshaped.width.parse("40");
    const std::vector<Case> cases = {
        {"nothing done", [](t_parts_grid&) {}, 1, row_text(filled)},
        {"its Rotation typed over with the text it shows",
         [](t_parts_grid& g) { g.SetCellValue(1, P_ROTATION, "0"); }, 1, row_text(filled)},
        {"a quarter turn typed as its step", [](t_parts_grid& g) { g.SetCellValue(1, P_ROTATION, "90"); }, 1,
         turning_by(90.0, 1)},
        {"another step typed", [](t_parts_grid& g) { g.SetCellValue(1, P_ROTATION, "45"); }, 1,
         turning_by(45.0, 0)},
        {"its step emptied", [](t_parts_grid& g) { g.SetCellValue(1, P_ROTATION, ""); }, 1,
         turning_by(0.0, 0)},
        {"the step it shows written otherwise", [](t_parts_grid& g) { g.SetCellValue(1, P_ROTATION, "0.0"); },
         1, row_text(filled)},
        {"new sizes typed over its sizes",
         [](t_parts_grid& g)
         {
             g.SetCellValue(1, P_LENGTH, "450");
             g.SetCellValue(1, P_WIDTH, "120");
         },
         1, row_text(resized)},
        {"every other shown cell changed",
         [](t_parts_grid& g)
         {
             g.SetCellValue(1, P_QUANTITY, "9");
             g.SetCellValue(1, P_LABEL, "gate");
             g.SetCellValue(1, P_MATERIAL, "ash");
             g.SetCellValue(1, P_CUSTOMER, "Wendt");
             g.SetCellValue(1, P_MIRROR, "");
             g.SetCellValue(1, P_USE_IT, "0");
             g.SetCellBackgroundColour(1, P_COLOR, wxColour(0x10, 0x20, 0x30));
         },
         1, row_text(retold)},
        {"a shape drawn into its Shape cell",
         [](t_parts_grid& g)
         {
             const t_shape_ref drawn = rectangle_ref(0, 0, 80, 40);
             put_shape_renderer(g, 1, P_SHAPE, &drawn);
             g.SetCellValue(1, P_LENGTH, "80");
             g.SetCellValue(1, P_WIDTH, "40");
         },
         1, row_text(reshaped)},
        {"cells pasted over it, its sizes among them",
         [](t_parts_grid& g) { paste_text_at(g, "450\t120", 1, P_LENGTH); }, 1, ""},
        {"a row deleted above it", [](t_parts_grid& g) { g.DeleteRows(0, 1); }, 0, row_text(filled)},
        {"a row inserted above it", [](t_parts_grid& g) { g.InsertRows(0, 1); }, 1, row_text(filled)},
        {"its Width emptied and typed again",
         [](t_parts_grid& g)
         {
             g.SetCellValue(1, P_WIDTH, "");
             g.SetCellValue(1, P_WIDTH, "200");
         },
         1, ""},
        {"a paste that empties its Length, then its sizes typed again",
         [](t_parts_grid& g)
         {
             paste_text_at(g, "\t200", 1, P_LENGTH);
             g.SetCellValue(1, P_LENGTH, "300");
         },
         1, ""},
        {"blanked by the check of the rows, then typed again",
         [](t_parts_grid& g)
         {
             g.SetCellValue(1, P_LENGTH, " ");
             t_message_catcher messages;
             EXPECT_TRUE(g.validate_rows());
             g.SetCellValue(1, P_LENGTH, "300");
             g.SetCellValue(1, P_WIDTH, "200");
             g.SetCellValue(1, P_QUANTITY, "2");
             g.SetCellValue(1, P_ROTATION, "0");
         },
         1, ""},
        {"the grid emptied and the part added as the Insert piece command adds it",
         [&filled](t_parts_grid& g)
         {
             g.clear_rows();
             EXPECT_EQ(g.add_part_row(filled), 0);
         },
         0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        load_parts_around(filled, plain_part("700", "top"));
        c.act(*parts);
        int row = -1;
        for (int r = 0, k = -1; r < parts->GetNumberRows() && row < 0; ++r)
            if (!parts->GetCellValue(r, P_LENGTH).empty() && !parts->GetCellValue(r, P_WIDTH).empty() &&
                ++k == c.k)
                row = r;
        ASSERT_GE(row, 0);
        const std::string expected = c.expected.empty() ? as_typed_part(row) : c.expected;
        EXPECT_EQ(transferred_part(c.k), expected);
    }
}

// The stock grid keeps a board's trims, grain and id the same way; a board
// typed into a row, or into one whose size was emptied, has none.
TEST_F(GridKeptRecordsTest, WhatTheUserDoesToAFilledStockRowDecidesWhatItKeeps)
{
    const t_stock_item filled = board_with_unshown_fields();
    t_stock_item retold = filled;
    retold.length.parse("2500");
    retold.quantity = 1;
    retold.label = "beech";
    retold.material = "ash";
    retold.price = 7.25;
    retold.priority = 4;
    retold.use_it = 0;
    struct Case
    {
        const char* why;
        std::function<void(t_stock_grid&)> act;
        int k;
        std::string expected; // empty: what its texts typed give
    };
    const std::vector<Case> cases = {
        {"nothing done", [](t_stock_grid&) {}, 0, row_text(filled)},
        {"every shown cell changed",
         [](t_stock_grid& g)
         {
             g.SetCellValue(0, S_LENGTH, "2500");
             g.SetCellValue(0, S_QUANTITY, "1");
             g.SetCellValue(0, S_LABEL, "beech");
             g.SetCellValue(0, S_MATERIAL, "ash");
             g.SetCellValue(0, S_PRICE, "7.25");
             g.SetCellValue(0, S_PRIORITY, "4");
             g.SetCellValue(0, S_USE_IT, "");
         },
         0, row_text(retold)},
        {"a row inserted above it", [](t_stock_grid& g) { g.InsertRows(0, 2); }, 0, row_text(filled)},
        {"its Length emptied and typed again",
         [](t_stock_grid& g)
         {
             g.SetCellValue(0, S_LENGTH, "");
             g.SetCellValue(0, S_LENGTH, "2800");
         },
         0, ""},
        {"the grid emptied and the board added into the first empty row",
         [&filled](t_stock_grid& g)
         {
             g.clear_rows();
             EXPECT_EQ(g.add_stock_row(filled), 0);
         },
         0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        stock->clear_rows();
        t_stock_list list;
        list.append(filled);
        stock->load_list(list);
        c.act(*stock);
        int row = -1;
        for (int r = 0; r < stock->GetNumberRows() && row < 0; ++r)
            if (!stock->GetCellValue(r, S_LENGTH).empty())
                row = r;
        ASSERT_GE(row, 0);
        const std::string expected = c.expected.empty() ? as_typed_item(row) : c.expected;
        EXPECT_EQ(transferred_item(c.k), expected);
    }
    // Deleting a row takes its record along: the rows after it keep theirs.
    stock->clear_rows();
    t_stock_list two;
    t_stock_item first = filled;
    first.id = 1;
    t_stock_item second = filled;
    second.id = 2;
    two.append(first);
    two.append(second);
    stock->load_list(two);
    stock->DeleteRows(0, 1);
    EXPECT_EQ(transferred_item(0), row_text(second));
}

// A paste kept the record of the row it landed on: a line of a spreadsheet
// pasted over a row filled from a file went on with that row's edge bands,
// grain, table of angles, end angles and id, where the same line pasted
// into an empty row has none, and with the outline its old sizes came with.
// A paste that writes a filled row's Length and Width makes it a new row; a
// paste of some of its other cells keeps what the row keeps, as typing
// does. A size pasted alone kept the drawn outline, which the run then cut
// instead of the size the row shows: it takes the shape away, as a size
// typed over another does. A line whose size the check refused kept the old
// row's record, which the sizes typed after the box then went on with: a
// line that reaches both sizes makes a new row whatever the check made of
// them. A row this grid copied whole carries what it held.
TEST_F(GridKeptRecordsTest, APastedRowKeptTheHiddenFieldsOfTheRowItLandedOn)
{
    t_part filled = part_with_unshown_fields();
    filled.shape = rectangle_ref(0, 0, 300, 200);
    t_part other = part_with_unshown_fields();
    other.length.parse("450");
    other.width.parse("120");
    other.label = "gate";
    other.id = 72;
    other.grain = 2;
    other.angle_1 = 30.0;
    other.edge_band.top_thick.parse("5");
    other.set_rotation_table(nullptr, 0);
    struct Case
    {
        const char* why;
        // What the user pastes; filled stands in row 1 of three, other in row 2.
        std::function<bool(t_parts_grid&)> paste;
        int row; // the row looked at
        // Empty: the row is a new one, which gives what its texts typed into
        // an empty row give. Else the part it gives.
        std::string kept;
        bool shape_after;              // whether the row still has a shape
        bool lost;                     // whether the paste changed what no text of a row shows
        bool other_reached = false;    // whether other's row is made new too
        const char* capture = nullptr; // a picture of the grid after, or null
    };
    // filled with a new size pasted alone: the record stays, the shape goes.
    const auto resized = [&filled](const char* length, const char* width)
    {
        return row_text_after(filled,
                              [length, width](t_part& p)
                              {
                                  p.length.parse(length);
                                  p.width.parse(width);
                                  p.shape = t_shape_ref();
                              });
    };
    const std::vector<Case> cases = {
        {"a spreadsheet's sizes over its sizes",
         [](t_parts_grid& g) { return paste_text_at(g, "450\t120", 1, P_LENGTH); }, 1, "", false, true},
        {"the sizes it shows pasted again",
         [](t_parts_grid& g) { return paste_text_at(g, "300\t200", 1, P_LENGTH); }, 1, "", false, true},
        {"a spreadsheet's whole line",
         [](t_parts_grid& g) { return paste_text_at(g, "400\t200\t3\tash\t0\t\tdoor\tWendt", 1, P_LENGTH); },
         1, "", false, true},
        {"another filled part's row copied in this grid: it carries that row",
         [](t_parts_grid& g)
         {
             const bool changed = copy_row_over(g, 2, 1, P_SHAPE, P_USE_IT);
             EXPECT_EQ(g.GetCellValue(1, P_LABEL), "gate");
             return changed;
         },
         1, row_text(other), false, true, false, "parts_row_pasted_over_a_filled_row"},
        {"lines over it and the rows around it",
         [](t_parts_grid& g)
         { return paste_text_at(g, "460\t130\r\n450\t120\r\n470\t140\r\n", 0, P_LENGTH); },
         1, "", false, true, true},
        {"sizes pasted into an empty row",
         [](t_parts_grid& g) { return paste_text_at(g, "450\t120", 3, P_LENGTH); }, 3, "", false, false},
        {"only its Length: its outline goes",
         [](t_parts_grid& g) { return paste_text_at(g, "450", 1, P_LENGTH); }, 1, resized("450", "200"),
         false, true},
        {"only its Length, written as it shows: nothing changes",
         [](t_parts_grid& g) { return paste_text_at(g, "300", 1, P_LENGTH); }, 1, row_text(filled), true,
         false},
        {"its Width and the cells right of it",
         [](t_parts_grid& g) { return paste_text_at(g, "120\t9", 1, P_WIDTH); }, 1,
         row_text_after(filled,
                        [](t_part& p)
                        {
                            p.width.parse("120");
                            p.quantity = 9;
                            p.shape = t_shape_ref();
                        }),
         false, true},
        {"its Quantity to its Label, the Rotation as it shows",
         [](t_parts_grid& g) { return paste_text_at(g, "9\tash\t0.0\t1\tgate", 1, P_QUANTITY); }, 1,
         row_text_after(filled,
                        [](t_part& p)
                        {
                            p.quantity = 9;
                            p.material = "ash";
                            p.label = "gate";
                        }),
         true, false},
        {"its Length refused, its Width taken: a new row all the same",
         [](t_parts_grid& g) { return paste_text_at(g, "1 200\t120", 1, P_LENGTH); }, 1, "", false, true},
        {"its Width refused, its Length taken: a new row all the same",
         [](t_parts_grid& g) { return paste_text_at(g, "450\t120 mm\t3", 1, P_LENGTH); }, 1, "", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        load_parts_around(filled, other);

        EXPECT_EQ(c.paste(*parts), c.lost) << "whether a row took or lost what no text of it shows";

        const bool made_new = c.kept.empty();
        EXPECT_EQ(transferred_part(c.row), made_new ? as_typed_part(c.row) : c.kept);
        t_shape_ref shape;
        EXPECT_EQ(copy_cell_shape(*parts, c.row, P_SHAPE, shape), c.shape_after);
        const std::string other_after = c.other_reached ? as_typed_part(2) : row_text(other);
        EXPECT_EQ(transferred_part(2), other_after) << "a row the paste did not reach keeps its record";
        if (c.capture != nullptr)
        {
            EXPECT_TRUE(capture_grid(parts, 4, c.capture));
        }
    }

    // The case of the boards: the second of two boards of one size copied
    // over the first, which has trims and an id.
    t_stock_item trimmed;
    trimmed.length.parse("1000");
    trimmed.width.parse("600");
    trimmed.label = "S_trimmed";
    trimmed.material = "wood";
    trimmed.id = 1;
    trimmed.trim.top.parse("100");
    trimmed.trim.left.parse("100");
    trimmed.trim.bottom.parse("100");
    trimmed.trim.right.parse("100");
    trimmed.shape = rectangle_ref(0, 0, 1000, 600);
    t_stock_item clean = trimmed;
    clean.label = "S_clean";
    clean.id = 2;
    clean.trim = t_stock_item().trim;
    clean.shape = t_shape_ref();
    struct StockCase
    {
        const char* why;
        std::function<bool(t_stock_grid&)> paste;
        std::string kept; // empty: a new row
        bool shape_after;
        bool lost;
        const char* capture = nullptr;
    };
    const std::vector<StockCase> stock_cases = {
        {"the board below copied over it: it carries that board",
         [](t_stock_grid& g)
         {
             const bool changed = copy_row_over(g, 1, 0, S_SHAPE, S_USE_IT);
             EXPECT_EQ(g.GetCellValue(0, S_LABEL), "S_clean");
             return changed;
         },
         row_text(clean), false, true, "stock_row_pasted_over_a_filled_row"},
        {"a spreadsheet's sizes over its sizes",
         [](t_stock_grid& g) { return paste_text_at(g, "2500\t1250", 0, S_LENGTH); }, "", false, true},
        {"only its Width: its outline goes",
         [](t_stock_grid& g) { return paste_text_at(g, "1250", 0, S_WIDTH); },
         row_text_after(trimmed,
                        [](t_stock_item& i)
                        {
                            i.width.parse("1250");
                            i.shape = t_shape_ref();
                        }),
         false, true},
        {"its Label and Price", [](t_stock_grid& g) { return paste_text_at(g, "birch\t7.5", 0, S_LABEL); },
         row_text_after(trimmed,
                        [](t_stock_item& i)
                        {
                            i.label = "birch";
                            i.price = 7.5;
                        }),
         true, false},
        {"its Quantity refused, its Label taken",
         [](t_stock_grid& g) { return paste_text_at(g, "99999999999\twood\tbirch", 0, S_QUANTITY); },
         row_text_after(trimmed, [](t_stock_item& i) { i.label = "birch"; }), true, false},
        {"its Length refused, its Width taken: a new row all the same",
         [](t_stock_grid& g) { return paste_text_at(g, "2500 mm\t1250\t2", 0, S_LENGTH); }, "", false, true},
    };
    for (const StockCase& c : stock_cases)
    {
        SCOPED_TRACE(std::string("stock: ") + c.why);
        stock->clear_rows();
        t_stock_list list;
        list.append(trimmed);
        list.append(clean);
        stock->load_list(list);

        EXPECT_EQ(c.paste(*stock), c.lost);

        const bool made_new = c.kept.empty();
        EXPECT_EQ(transferred_item(0), made_new ? as_typed_item(0) : c.kept);
        t_shape_ref shape;
        EXPECT_EQ(copy_cell_shape(*stock, 0, S_SHAPE, shape), c.shape_after);
        EXPECT_EQ(transferred_item(1), row_text(clean)) << "the board copied keeps its record";
        if (c.capture != nullptr)
        {
            EXPECT_TRUE(capture_grid(stock, 3, c.capture));
        }
    }
}

// Rows copied whole in the grid and pasted, onto themselves too, lost every
// field no column shows and their shapes, without a word: the same texts
// pasted back were new rows. So did rows whose every shown column was
// copied while a column was hidden, and a label holding a tab or a line
// break split its row. Rows the grid copied whole, as it shows them, now
// carry what they held wherever they land in it, cell for cell. A text
// other than the one copied, or one that does not lay whole rows where a
// row starts, is a spreadsheet's.
TEST_F(GridKeptRecordsTest, RowsCopiedWholeInTheGridLostWhatTheyHeld)
{
    t_part filled = part_with_unshown_fields();
    filled.shape = rectangle_ref(0, 0, 300, 200);
    filled.shape.filename = "door.dxf";
    t_part off = part_with_unshown_fields();
    off.label = "gate";
    off.id = 72;
    off.use_it = 0;
    off.color = 0x00ff0000;
    const t_part lined = plain_part("700", "door\nleft");
    t_part tabbed = part_with_unshown_fields();
    tabbed.label = "R\tstep90";
    tabbed.customer = "C3";
    const std::vector<t_part> loaded = {filled, off, plain_part("500", "shelf")};
    // What a row should give: a part loaded (its index), the part its texts
    // typed give, or no part at all.
    constexpr int k_typed = -1, k_none = -2;
    struct Case
    {
        const char* why;
        std::function<void(t_parts_grid&)> act;
        std::vector<int> rows; // from row 0; rows after these are not looked at
    };
    const std::vector<Case> cases = {
        {"rows 0 to 2 copied and pasted where they stand",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 2, P_SHAPE, P_USE_IT);
             EXPECT_FALSE(paste_at(g, 0, P_SHAPE));
         },
         {0, 1, 2, k_none}},
        {"rows 0 to 2 copied into the empty rows below",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 2, P_SHAPE, P_USE_IT);
             EXPECT_TRUE(paste_at(g, 3, P_SHAPE));
         },
         {0, 1, 2, 0, 1, 2}},
        {"rows 0 to 2 copied a row down, over themselves",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 2, P_SHAPE, P_USE_IT);
             EXPECT_TRUE(paste_at(g, 1, P_SHAPE));
         },
         {0, 0, 1, 2}},
        {"the row switched off over a row in use: its empty Use it goes too",
         [](t_parts_grid& g)
         {
             EXPECT_TRUE(copy_row_over(g, 1, 2, P_SHAPE, P_USE_IT));
             EXPECT_EQ(g.GetCellValue(2, P_USE_IT), "");
         },
         {0, 1, 1}},
        {"the clipboard's text changed since the copy",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 0, P_SHAPE, P_USE_IT);
             std::string text = clipboard_text();
             text.replace(text.find("door"), 4, "gate");
             put_on_clipboard(text);
             paste_at(g, 3, P_SHAPE);
         },
         {0, 1, 2, k_typed}},
        {"pasted with the cursor off the first column",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 0, P_SHAPE, P_USE_IT);
             paste_at(g, 3, P_LENGTH);
         },
         {0, 1, 2, k_none}},
        {"part of the rows, Length to Use it, copied over themselves",
         [](t_parts_grid& g)
         {
             copy_block(g, 0, 2, P_LENGTH, P_USE_IT);
             EXPECT_TRUE(paste_at(g, 0, P_LENGTH));
         },
         {k_typed, k_typed, k_typed}},
        {"a row whose label holds a line break, copied into an empty row",
         [&lined](t_parts_grid& g)
         {
             g.fill_row(lined, 2);
             copy_block(g, 2, 2, P_SHAPE, P_USE_IT);
             paste_at(g, 3, P_SHAPE);
             EXPECT_EQ(g.GetCellValue(3, P_LABEL), "door\nleft") << "the label whole, in one cell";
             EXPECT_EQ(g.GetCellValue(3, P_CUSTOMER), g.GetCellValue(2, P_CUSTOMER));
         },
         {0, 1, k_typed, k_typed, k_none}},
        {"a part whose label holds a tab, copied into an empty row: it carries its record",
         [this, &tabbed](t_parts_grid& g)
         {
             g.fill_row(tabbed, 2);
             copy_block(g, 2, 2, P_SHAPE, P_USE_IT);
             EXPECT_FALSE(paste_at(g, 2, P_SHAPE)) << "onto itself";
             EXPECT_TRUE(paste_at(g, 3, P_SHAPE));
             EXPECT_EQ(g.GetCellValue(3, P_LABEL), "R\tstep90");
             EXPECT_EQ(g.GetCellValue(3, P_CUSTOMER), "C3") << "no cell of the label's lands on another";
             EXPECT_EQ(g.GetCellValue(3, P_USE_IT), "1");
             EXPECT_EQ(transferred_part(2), row_text(tabbed));
             EXPECT_EQ(transferred_part(3), row_text(tabbed));
         },
         {0, 1}},
        {"every shown column, Mirror and Use it hidden, onto themselves and below",
         [](t_parts_grid& g)
         {
             g.HideCol(P_MIRROR);
             g.HideCol(P_USE_IT);
             copy_block(g, 0, 2, P_SHAPE, P_COLOR);
             EXPECT_FALSE(paste_at(g, 0, P_SHAPE)) << "onto themselves";
             EXPECT_TRUE(paste_at(g, 3, P_SHAPE));
             EXPECT_EQ(g.GetCellValue(4, P_USE_IT), "") << "the row switched off stays off";
         },
         {0, 1, 2, 0, 1, 2}},
        {"every shown column, the Shape hidden too, pasted at the Length where the rows start",
         [](t_parts_grid& g)
         {
             g.HideCol(P_SHAPE);
             g.HideCol(P_MIRROR);
             g.HideCol(P_USE_IT);
             copy_block(g, 0, 2, P_LENGTH, P_COLOR);
             EXPECT_TRUE(paste_at(g, 3, P_LENGTH));
         },
         {0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        for (int column = 0; column < parts->GetNumberCols(); ++column)
            parts->ShowCol(column);
        t_parts_list list;
        for (const t_part& part : loaded)
            list.append(part);
        parts->clear_rows();
        parts->load_list(list);

        c.act(*parts);

        for (size_t r = 0; r < c.rows.size(); ++r)
        {
            SCOPED_TRACE("row " + std::to_string(r));
            const int row = static_cast<int>(r);
            const int expected = c.rows[r];
            t_shape_ref shape;
            const bool has_shape = copy_cell_shape(*parts, row, P_SHAPE, shape);
            if (expected == k_none)
            {
                EXPECT_TRUE(parts->GetCellValue(row, P_LENGTH).empty() ||
                            parts->GetCellValue(row, P_WIDTH).empty());
                EXPECT_FALSE(has_shape);
                continue;
            }
            const int k = sized_rows_before(row);
            if (expected == k_typed)
            {
                EXPECT_EQ(transferred_part(k), as_typed_part(row));
                EXPECT_FALSE(has_shape);
                continue;
            }
            const t_part& source = loaded[static_cast<size_t>(expected)];
            EXPECT_EQ(transferred_part(k), row_text(source));
            EXPECT_EQ(has_shape, source.shape.shape != nullptr);
            if (has_shape)
            {
                EXPECT_STREQ(shape.filename.text, source.shape.filename.text);
            }
        }
    }

    // The stock grid carries a board's trims, grain, id and shape the same
    // way, and a row copied in the parts grid is no board of its.
    t_stock_item trimmed = board_with_unshown_fields();
    trimmed.shape = rectangle_ref(0, 0, 2800, 2070);
    t_stock_list boards;
    boards.append(trimmed);
    stock->clear_rows();
    stock->load_list(boards);
    copy_block(*stock, 0, 0, S_SHAPE, S_USE_IT);
    EXPECT_FALSE(paste_at(*stock, 0, S_SHAPE)) << "a board pasted onto itself";
    EXPECT_TRUE(paste_at(*stock, 1, S_SHAPE)) << "a board pasted into an empty row";
    // Every column the grid shows by default, Priority and Use it hidden.
    stock->HideCol(S_PRIORITY);
    stock->HideCol(S_USE_IT);
    copy_block(*stock, 0, 0, S_SHAPE, S_PRICE);
    EXPECT_FALSE(paste_at(*stock, 0, S_SHAPE)) << "every shown column pasted onto itself";
    EXPECT_TRUE(paste_at(*stock, 2, S_SHAPE)) << "every shown column pasted into an empty row";
    stock->ShowCol(S_PRIORITY);
    stock->ShowCol(S_USE_IT);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE("board " + std::to_string(k));
        EXPECT_EQ(transferred_item(k), row_text(trimmed));
        t_shape_ref shape;
        EXPECT_TRUE(copy_cell_shape(*stock, k, S_SHAPE, shape));
    }
    t_parts_list drawn;
    drawn.append(filled);
    parts->clear_rows();
    parts->load_list(drawn);
    copy_block(*parts, 0, 0, P_SHAPE, P_USE_IT);
    paste_at(*stock, 3, S_SHAPE);
    EXPECT_EQ(transferred_item(3), as_typed_item(3)) << "a parts row pasted into the stock grid";
    t_shape_ref shape;
    EXPECT_FALSE(copy_cell_shape(*stock, 3, S_SHAPE, shape));
}

// The Rotation cell was compared as a text: "0.0" typed over the "0" a
// grain part was filled with gave up its grain and table of angles, where
// "0" kept them. The step the row was filled with, however written, keeps
// the part's rule of turning; another step, an empty cell or a text that is
// not a number as a whole is the whole rule.
TEST_F(GridKeptRecordsTest, TheFilledStepWrittenOtherwiseGaveUpThePartsRuleOfTurning)
{
    const t_part by_grain = part_with_unshown_fields(); // step 0, grain 1, a table of angles
    t_part quarter = part_with_unshown_fields();
    quarter.rotation_step = 90.0;
    quarter.allow_rotation = 1;
    quarter.grain = 2;
    const double quarter_angles[] = {0.0, 90.0};
    quarter.set_rotation_table(quarter_angles, 2);
    t_part fine = part_with_unshown_fields();
    fine.rotation_step = 22.1234567;
    fine.allow_rotation = 0;
    struct Case
    {
        const char* why;
        const t_part* filled;
        const char* typed;
        bool keeps_rule;
    };
    const std::vector<Case> cases = {
        {"0 as shown", &by_grain, "0", true},
        {"0 with a decimal", &by_grain, "0.0", true},
        {"0 with decimals", &by_grain, "0.000", true},
        {"0 with a sign", &by_grain, "-0", true},
        {"0 behind a blank", &by_grain, " 0", true},
        {"another step", &by_grain, "45", false},
        {"half a degree", &by_grain, "0.5", false},
        {"an emptied cell", &by_grain, "", false},
        {"a text that is no number", &by_grain, "none", false},
        {"a number followed by a text", &by_grain, "0.0x", false},
        {"90 as shown", &quarter, "90", true},
        {"90 with a decimal", &quarter, "90.0", true},
        {"90 with six decimals", &quarter, "90.000000", true},
        {"45 over 90", &quarter, "45", false},
        {"90 and a half", &quarter, "90.5", false},
        {"a step shown rounded, as shown", &fine, "22.123457", true},
        {"a step shown rounded, written otherwise", &fine, "22.1234570", true},
        {"a step shown rounded, in full", &fine, "22.1234567", true},
        {"a step near the one shown", &fine, "22.12346", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.typed + "\"");
        parts->clear_rows();
        t_parts_list list;
        list.append(*c.filled);
        parts->load_list(list);
        if (c.filled == &fine)
        {
            ASSERT_EQ(parts->GetCellValue(0, P_ROTATION), "22.123457");
        }

        parts->SetCellValue(0, P_ROTATION, c.typed);

        t_part expected = *c.filled;
        if (!c.keeps_rule)
        {
            expected.rotation_step = text_to_real(c.typed);
            expected.allow_rotation = expected.rotation_step == 90.0 ? 1 : 0;
            expected.grain = -1;
            expected.set_rotation_table(nullptr, 0);
        }
        EXPECT_EQ(transferred_part(0), row_text(expected));
    }
}

} // namespace
