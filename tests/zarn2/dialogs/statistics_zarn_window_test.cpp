/*
 * Drives the statistics window through its real wxWidgets controls and compares the grids, saved
 * bytes, clipboard and printed pages with fixed expectations. A case fills the optimizer's result
 * lists, shows the window modally so that it refills its tables from them, and then reads the
 * grids back or sends events to the controls. Message boxes, the file dialog, the popup menu and
 * the printer are replaced by functions that answer at once and note the call in one shared
 * record, which is emptied before each case. Results come in two kinds, true-shape in the nest
 * lists and rectangular in the 2d lists, and many expectations turn on how the window merges them.
 */
#include "zarn2/dialogs/statistics_zarn_window.h"

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/cut.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_settings.h"
#include "project/results/material_statistics.h"
#include "project/job/parts_list.h"
#include "project/job/shape_with_holes.h"
#include "project/results/sheet_result.h"
#include "project/settings/statistics_print_options.h"
#include "project/job/stock_list.h"
#include "project/results/waste_summary.h"
#include "texts/init_texts.h"
#include "texts/set_language_by_name.h"
#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/dialogs/statistics_export.h"
#include "zarn2/dialogs/statistics_window_services.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/print_statistics_options_window.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include "zarn2/dialog_script.h"
#include "drawing/result_sheets.h"
#include "zarn2/print/printout_pages.h"
#include "zarn2/print/window_capture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/settings.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// What the window handed to the system while a case ran.
struct Recorded
{
    // One message box as the window asked for it, kept as UTF-8 so that it compares with plain
    // literals.
    struct Box
    {
        std::string message;
        std::string caption;
    };
    std::vector<Box> boxes;
    // One entry per file dialog reached, so an empty list proves that a save stopped before it.
    std::vector<std::string> proposed_names;
    std::string answer_path; // empty: the file dialog is cancelled
    int popups = 0;
    int prints = 0;
    // Holds the pages of the latest print only; each print replaces them.
    std::vector<wxImage> printed_pages;
};

// The replacement functions are plain functions without a context argument, so they reach the
// record through this static object. It outlives a case, which is why SetUp assigns a new Recorded
// to it.
Recorded& recorded()
{
    static Recorded r;
    return r;
}

// Returns wxOK straight away, so no modal box waits for a user during a run.
int record_box(const wxString& message, const wxString& caption, long, wxWindow*)
{
    recorded().boxes.push_back({message.utf8_string(), caption.utf8_string()});
    return wxOK;
}

// Answers in place of the user. The expectations on title, filter and flags run whenever a case
// gets as far as the file dialog; on a cancel, path is left untouched.
bool answer_file(wxFileDialog& dialog, const wxString& default_name, wxString* path)
{
    EXPECT_EQ(dialog.GetMessage(), "Save files");
    EXPECT_EQ(dialog.GetWildcard(), "CSV files (.csv)|*.csv");
    EXPECT_TRUE(dialog.HasFlag(wxFD_SAVE) && dialog.HasFlag(wxFD_OVERWRITE_PROMPT));
    // Noted before the cancel is decided, so a cancelled dialog still leaves its proposed name
    // behind.
    recorded().proposed_names.push_back(default_name.utf8_string());
    if (recorded().answer_path.empty())
        return false;
    *path = wxString::FromUTF8(recorded().answer_path);
    return true;
}

// Only counts: a menu that really opened would wait for a choice. Cases send the menu command
// themselves.
void record_popup(wxWindow*, wxMenu*)
{
    ++recorded().popups;
}

// Prints the first page onto a picture instead of a printer.
wxPrinterError print_on_picture(wxWindow*, wxPrintout& printout, wxPrintDialogData&)
{
    // Counted before the pages are drawn, so a refused print can be told from one that gave no
    // pages.
    ++recorded().prints;
    recorded().printed_pages = print_to_pictures(printout, {800, 1000, 72, 72}, "statistics_print");
    return wxPRINTER_NO_ERROR;
}

// Reads in binary mode so that the byte order mark and the line ends are compared as written. A
// file that cannot be opened gives an empty string.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A failure comes back as a text in brackets, so the comparison in the case fails and shows the
// reason. The clipboard is closed before returning because the window has to open it for its next
// copy.
std::string clipboard_text()
{
    if (!wxTheClipboard->Open())
        return "(clipboard not open)";
    wxTextDataObject data;
    const bool read = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return read ? data.GetText().utf8_string() : std::string("(no text)");
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, not the calling case.
// The clipboard takes ownership of the data object, so it is not deleted here.
void put_on_clipboard(const char* text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

bool file_exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Sizes are whole units. The shape is left as constructed, which makes the part a row without
// outline until a case assigns one, as fill_both_kinds does for the flange.
t_part make_part(int length, int width, int quantity, const char* material, const char* label)
{
    t_part part;
    part.length = t_measure(length);
    part.width = t_measure(width);
    part.quantity = quantity;
    part.material = material;
    part.label = label;
    return part;
}

// The counterpart of make_part for sheets; here too the shape stays unset unless the case adds it.
t_stock_item make_sheet(int length, int width, int quantity, const char* material, const char* label)
{
    t_stock_item item;
    item.length = t_measure(length);
    item.width = t_measure(width);
    item.quantity = quantity;
    item.material = material;
    item.label = label;
    return item;
}

// Made on the heap because the entries lists take pointers. The reused waste and scrap figures are
// not set and show as 0 in the materials table.
t_material_statistics* make_material(const char* material, int used, int stock, int cuts, double price,
                                     int32_t parts)
{
    t_material_statistics* m = new t_material_statistics();
    m->material = material;
    m->used_size = t_measure(used);
    m->stock_size = t_measure(stock);
    m->cut_length = t_measure(cuts);
    m->price = price;
    m->part_count = parts;
    return m;
}

// The argument order is also the order in the Cuts cell: 0, 600, 2000, 600 is shown as
// (0#600#2000#600).
void set_cut(t_cut& cut, int tx, int ty, int bx, int by)
{
    cut.top_x = t_measure(tx);
    cut.top_y = t_measure(ty);
    cut.bottom_x = t_measure(bx);
    cut.bottom_y = t_measure(by);
}

// A triangle on a base of the given size with a height of 0.8 times that. For 300 the corners are
// (0, 0), (300, 0) and (150, 240).
t_shape_ref triangle_ref(double size)
{
    t_shape_ref ref;
    ref.shape = new t_shape_with_holes();
    *ref.shape->main_shape =
        t_shape(new t_polygon(t_vertex(0, 0, 0), t_vertex(size, 0, 0), t_vertex(size / 2, size * 0.8, 0)));
    // The outline was put together from bare vertices, so its bounding box has to be computed
    // before the shape is used.
    ref.shape->main_shape->update_bounding_box();
    return ref;
}

t_shape_ref rectangle_ref(double length, double width)
{
    t_shape_ref ref;
    ref.shape = new t_shape_with_holes();
    *ref.shape->main_shape = rectangle_shape(0, 0, length, width);
    return ref;
}

// The shape renderer on a cell: whether there is one, and whether it holds a shape.
struct ShapeCell
{
    // False when the cell is drawn by another kind of renderer; true with a null shape means a
    // shape renderer that has nothing to draw.
    bool shape_renderer = false;
    // Points into the renderer, so it can be used only as long as the cell keeps that renderer; a
    // refill may replace it.
    const t_shape_ref* shape = nullptr;
};

ShapeCell shape_cell(wxGrid* grid, int row, int col)
{
    ShapeCell cell;
    // GetCellRenderer hands out a counted reference, so a DecRef has to follow after the last use
    // of the pointer.
    wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
    const MyGridCellRenderer* shape_renderer = dynamic_cast<const MyGridCellRenderer*>(renderer);
    cell.shape_renderer = shape_renderer != nullptr;
    cell.shape = shape_renderer != nullptr ? shape_renderer->shape : nullptr;
    renderer->DecRef(); // the cell keeps its own reference
    return cell;
}

// Gives each case a new window over its own optimizer, settings and layout, plus an empty folder
// for files. The window works on these objects directly: a case changes them and sees the effect
// at the next showing, and the window writes chosen options and raised widths back into them.
class StatisticsWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Labels, captions and messages are compared in English, so the texts must be in place
        // before the window builds its controls.
        init_texts_english();
        recorded() = Recorded();
        set_message_box_function(record_box);
        set_file_dialog_runner(answer_file);
        set_statistics_popup(record_popup);
        set_print_function(print_on_picture);
        // The layout defaults are derived from the columns, so the columns need their positions
        // first.
        columns.set_program_positions();
        init_interface_layout_defaults(layout, columns);
        window = new t_statistics_zarn_window(nullptr, "Statistics", wxPoint(50, 50), wxSize(450, 340),
                                              optimizer, settings, layout);
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/zarn_statistics_window_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Destroy only schedules a dialog for deletion. The idle pass carries it out here, while
        // the optimizer, settings and layout the window uses still exist.
        window->Destroy();
        wxTheApp->ProcessIdle();
        set_message_box_function(nullptr);
        set_file_dialog_runner(nullptr);
        set_statistics_popup(nullptr);
        set_print_function(nullptr);
        // rmdir removes only an empty folder, so the file goes first. In cases that saved nothing
        // the remove simply fails, and its result is ignored.
        std::remove((folder + "/s.csv").c_str());
        rmdir(folder.c_str());
    }

    // Shows the window as its opener does and runs action inside it.
    int run_window(const std::vector<t_dialog_script::t_action>& steps)
    {
        // The script must exist before ShowModal, which blocks until the dialog ends. Steps are
        // used up one per dialog in the order the dialogs open: with press_save and
        // options_cancel, the first acts on the statistics window and the second on the options
        // dialog which that click opens.
        t_dialog_script script(steps);
        window->Centre(wxBOTH);
        return window->ShowModal();
    }
    // One showing that only refills the tables.
    void refill()
    {
        // Ending with Cancel matters: the tables are filled anew on showing, but no column widths
        // are stored.
        run_window({[](wxDialog* d) { d->EndModal(wxID_CANCEL); }});
    }

    // True-shape and rectangular results of two materials, filled straight
    // into the controller's lists.
    void fill_both_kinds()
    {
        // The flange is the only part with a shape, mirroring, a rotation step and a colour, so
        // those columns differ visibly between a true-shape row and a rectangular one.
        t_part flange = make_part(300, 200, 4, "metal", "flange");
        flange.shape = triangle_ref(300);
        flange.allow_mirror = 1;
        flange.rotation_step = 22.5;
        flange.color = 0x00FF8000; // blue 255, green 128, red 0
        optimizer.produced_parts_nest.append(flange);
        optimizer.produced_parts_2d.append(make_part(600, 400, 2, "wood", "door"));
        optimizer.produced_parts_2d.append(make_part(500, 250, 3, "wood", "shelf"));
        t_stock_item plate = make_sheet(3000, 1500, 1, "metal", "plate");
        plate.shape = rectangle_ref(3000, 1500);
        optimizer.used_stock_nest.append(plate);
        optimizer.used_stock_2d.append(make_sheet(2000, 1000, 2, "wood", "board"));

        // A result with two cuts for two identical sheets. Its row in the cuts table shows
        // quantity 2 once; it is not repeated per sheet.
        t_sheet_result* with_cuts = new t_sheet_result();
        with_cuts->sheet.length = t_measure(2000);
        with_cuts->sheet.width = t_measure(1000);
        with_cuts->sheet.material = "wood";
        with_cuts->sheet.label = "board";
        with_cuts->quantity = 2;
        // Makes the two slots that set_cut writes into below, so it has to come before them. The
        // number of cuts in use is set separately in num_cuts.
        with_cuts->resize_cuts(2);
        with_cuts->num_cuts = 2;
        // The first cut runs the full length of 2000 at y 600; the second stands at x 1200 and
        // goes from y 0 up to the first.
        set_cut(with_cuts->cuts[0], 0, 600, 2000, 600);
        set_cut(with_cuts->cuts[1], 1200, 0, 1200, 600);
        optimizer.results_2d->append(with_cuts);
        // Cuts, material and label stay unset here, so the table must still show a row, with an
        // empty Cuts text.
        t_sheet_result* without_cuts = new t_sheet_result();
        without_cuts->sheet.length = t_measure(800);
        without_cuts->sheet.width = t_measure(600);
        without_cuts->quantity = 1;
        optimizer.results_2d->append(without_cuts);

        // Reused waste and scrap differ in size and count (800 by 400 twice, 20 by 10 five times),
        // so a table fed from the wrong list would be noticed.
        t_waste_summary* reused = new t_waste_summary();
        reused->length = t_measure(800);
        reused->width = t_measure(400);
        reused->count = 2;
        reused->material = "wood";
        optimizer.reused_waste_2d.entries.append(reused);
        t_waste_summary* scrap = new t_waste_summary();
        scrap->length = t_measure(20);
        scrap->width = t_measure(10);
        scrap->count = 5;
        scrap->material = "wood";
        optimizer.garbage_waste_2d.entries.append(scrap);

        // The two entries add up to the totals the cases expect: used 1000 + 2000 = 3000, sheets
        // 4500 + 4000 = 8500, cuts 0 + 7000, price 12.5 + 30 = 42.5, parts 4 + 5 = 9.
        optimizer.material_statistics_nest.entries.append(make_material("metal", 1000, 4500, 0, 12.5, 4));
        optimizer.material_statistics_2d.entries.append(make_material("wood", 2000, 4000, 7000, 30, 5));
        // The running time shown is 1.5 + 2 = 3.5 seconds. The bar value is large so that adding
        // it by mistake would stand out as 103.5.
        optimizer.seconds_rectangular = 1.5;
        optimizer.seconds_true_shape = 2;
        optimizer.seconds_bar = 100;
    }

    wxGrid* grid(int page) const { return window->page_grid(page); }
    std::string cell(int page, int row, int col) const
    {
        return grid(page)->GetCellValue(row, col).utf8_string();
    }
    // Reads a column from top to bottom. Comparing the result with a list also checks the number
    // of rows, since a row too many or too few changes its length.
    std::vector<std::string> column(int page, int col) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid(page)->GetNumberRows(); ++row)
            texts.push_back(cell(page, row, col));
        return texts;
    }

    t_optimizer optimizer;
    t_interface_settings settings;
    t_grid_columns columns;
    t_interface_layout layout;
    // Created in SetUp and given up through Destroy, since a wxWidgets top-level window is not
    // deleted directly.
    t_statistics_zarn_window* window = nullptr;
    std::string folder;
};

// The pages whose row count follows the results. The page of other statistics is left out because
// its eight rows of sums are there even without results.
const int k_list_pages[] = {k_statistics_parts_page,          k_statistics_sheets_page,
                            k_statistics_cuts_page,           k_statistics_reused_waste_page,
                            k_statistics_disposed_scrap_page, k_statistics_materials_page};

// Shows the window three times over the same optimizer: untouched, filled and cleared. The last
// showing proves that no row or sum of the second is left standing.
TEST_F(StatisticsWindowTest, BeforeAnyRunAndAfterClearingTheSumsAreZero)
{
    refill();
    for (int page : k_list_pages)
        EXPECT_EQ(grid(page)->GetNumberRows(), 0) << "page " << page;
    // The second and third rows, reused waste and discarded scrap, are blank and not 0; they stay
    // blank with results too.
    const std::vector<std::string> before = {"0", "", "", "0", "0", "0", "0", "0s"};
    EXPECT_EQ(column(k_statistics_other_page, 0), before);

    fill_both_kinds();
    refill();
    EXPECT_EQ(grid(k_statistics_parts_page)->GetNumberRows(), 3);
    // The sum of the part counts in the material statistics, 4 + 5, and not the three rows of the
    // parts table.
    EXPECT_EQ(cell(k_statistics_other_page, k_other_part_count, 0), "9");

    optimizer.clear_results();
    refill();
    for (int page : k_list_pages)
        EXPECT_EQ(grid(page)->GetNumberRows(), 0) << "page " << page;
    const std::vector<std::string> cleared = {"0", "", "", "0", "0", "0", "0", "3.5s"};
    EXPECT_EQ(column(k_statistics_other_page, 0), cleared) << "Running time keeps the last run's seconds";
}

// The two kinds use different labels and materials, so the order of the texts in a column tells
// which list the window read first.
TEST_F(StatisticsWindowTest, TablesShowBothKindsInTheirOrder)
{
    fill_both_kinds();
    refill();
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_label),
              (std::vector<std::string>{"flange", "door", "shelf"}))
        << "true-shape parts first";
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_length),
              (std::vector<std::string>{"300", "600", "500"}));
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_quantity), (std::vector<std::string>{"4", "2", "3"}));
    EXPECT_EQ(column(k_statistics_sheets_page, k_sheets_material),
              (std::vector<std::string>{"metal", "wood"}))
        << "true-shape sheets first";
    EXPECT_EQ(column(k_statistics_materials_page, k_materials_material),
              (std::vector<std::string>{"wood", "metal"}))
        << "rectangular materials first";

    // Each cut becomes one bracketed group of four coordinates joined by #, and groups follow each
    // other without a separator. The second result has no cuts and gives an empty text in a row of
    // its own.
    EXPECT_EQ(column(k_statistics_cuts_page, k_cuts_cuts),
              (std::vector<std::string>{"(0#600#2000#600)(1200#0#1200#600)", ""}));
    EXPECT_EQ(column(k_statistics_cuts_page, k_cuts_quantity), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(column(k_statistics_reused_waste_page, k_waste_length), (std::vector<std::string>{"800"}));
    EXPECT_EQ(column(k_statistics_disposed_scrap_page, k_waste_quantity), (std::vector<std::string>{"5"}));

    // Rows in order: used area, reused waste, discarded scrap, sheet area, cut length, price, part
    // count and running time.
    const std::vector<std::string> totals = {"3000", "", "", "8500", "7000", "42.5", "9", "3.5s"};
    EXPECT_EQ(column(k_statistics_other_page, 0), totals) << "running time without the bar phase";

    // The cuts and the two waste tables are filled from rectangular results alone, and their tabs
    // say so; the parts tab covers both kinds and carries no such note.
    wxNotebook* pages = window->page_notebook();
    EXPECT_EQ(pages->GetPageText(k_statistics_cuts_page), "Cuts (Rectangular)");
    EXPECT_EQ(pages->GetPageText(k_statistics_reused_waste_page), "Reused waste (Rectangular)");
    EXPECT_EQ(pages->GetPageText(k_statistics_disposed_scrap_page), "Disposed scrap (Rectangular)");
    EXPECT_EQ(pages->GetPageText(k_statistics_parts_page), "Utilized parts");

    // The window as the user sees it, with results. A capture that did not
    // come about has failed the case with its message; the window closes
    // either way.
    wxImage picture;
    // The step can write to the local picture by reference because run_window returns only after
    // the dialog has ended.
    run_window({[&picture](wxDialog* d)
                {
                    picture = capture_window(d, "statistics_window");
                    d->EndModal(wxID_CANCEL);
                }});
    ASSERT_TRUE(picture.IsOk());
    // An empty capture would be a single colour; more than two means that something was really
    // drawn.
    EXPECT_GT(colour_count(picture), 2u);
}

// Checks both sides of the copy: a different shape object with equal content right after the
// refill, and a shown shape that survives the release of its source.
TEST_F(StatisticsWindowTest, ShapeCellsHoldTheirOwnCopyOfTheRowsShape)
{
    fill_both_kinds();
    refill();
    struct Case
    {
        const char* why;
        int page;
        int row;
        int col;
        const t_shape_ref* source; // null: the row has no shape
    };
    // The source pointers reach into the optimizer's lists, so those lists must not change until
    // the loop is done.
    const std::vector<Case> cases = {
        {"a true-shape part shows its outline", k_statistics_parts_page, 0, k_parts_shape,
         &optimizer.produced_parts_nest.items[0].shape},
        {"a rectangular part has a renderer without shape", k_statistics_parts_page, 1, k_parts_shape,
         nullptr},
        {"a true-shape sheet shows its outline", k_statistics_sheets_page, 0, k_sheets_shape,
         &optimizer.used_stock_nest.items[0].shape},
        {"a rectangular sheet has a renderer without shape", k_statistics_sheets_page, 1, k_sheets_shape,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ShapeCell shown = shape_cell(grid(c.page), c.row, c.col);
        EXPECT_TRUE(shown.shape_renderer);
        if (c.source == nullptr)
        {
            EXPECT_EQ(shown.shape, nullptr);
            continue;
        }
        // Both levels are asserted because the lines below dereference them.
        ASSERT_NE(shown.shape, nullptr);
        ASSERT_NE(shown.shape->shape, nullptr);
        EXPECT_NE(shown.shape->shape, c.source->shape) << "the cell owns a copy, not the controller's shape";
        // Together with the different address above, equality shows a full copy and not an empty
        // or shared shape.
        EXPECT_TRUE(shown.shape->equals(*c.source));
    }
    // The flange allows mirroring and shows 1; a rectangular part shows a blank and not 0.
    EXPECT_EQ(cell(k_statistics_parts_page, 0, k_parts_mirroring), "1");
    EXPECT_EQ(cell(k_statistics_parts_page, 1, k_parts_mirroring), "");
    EXPECT_EQ(cell(k_statistics_parts_page, 0, k_parts_rotation), "22.5");
    // 0x00FF8000 read from the low byte up is 00, 80, FF, which gives red 0, green 128 and blue
    // 255.
    EXPECT_EQ(grid(k_statistics_parts_page)->GetCellBackgroundColour(0, k_parts_color), wxColour(0, 128, 255))
        << "the colour keeps red in its low byte";

    // The controller's lists change; the shown rows keep their copies until
    // the next show, which gives a row without shape an empty renderer.
    optimizer.produced_parts_nest.items[0].shape.release_shape();
    // The part in the list has given up its shape, yet the cell still holds one, because nothing
    // has been shown since.
    EXPECT_NE(shape_cell(grid(k_statistics_parts_page), 0, k_parts_shape).shape, nullptr);
    refill();
    EXPECT_EQ(shape_cell(grid(k_statistics_parts_page), 0, k_parts_shape).shape, nullptr);
    // The sheet's shape was not released, so the same refill that emptied the part's cell gives
    // the sheet its outline again.
    EXPECT_NE(shape_cell(grid(k_statistics_sheets_page), 0, k_sheets_shape).shape, nullptr);
}

// With nothing in the 2d lists, the parts, sheets and materials tables still get their one
// true-shape row each, while the tables fed only by rectangular results must stay without rows.
TEST_F(StatisticsWindowTest, OnlyTrueShapeResultsLeaveTheRectangularTablesEmpty)
{
    optimizer.produced_parts_nest.append(make_part(300, 200, 4, "metal", "flange"));
    optimizer.used_stock_nest.append(make_sheet(3000, 1500, 1, "metal", "plate"));
    optimizer.material_statistics_nest.entries.append(make_material("metal", 1000, 4500, 0, 12.5, 4));
    refill();
    for (int page :
         {k_statistics_cuts_page, k_statistics_reused_waste_page, k_statistics_disposed_scrap_page})
        EXPECT_EQ(grid(page)->GetNumberRows(), 0) << "page " << page;
    EXPECT_EQ(grid(k_statistics_parts_page)->GetNumberRows(), 1);
    EXPECT_EQ(grid(k_statistics_sheets_page)->GetNumberRows(), 1);
    EXPECT_EQ(column(k_statistics_materials_page, 0), (std::vector<std::string>{"metal"}));
}

// The blocks run in order and build on each other: the options kept by the second block are the
// ones the later saves use. No results are filled in, so the files hold headers and zero sums
// only.
TEST_F(StatisticsWindowTest, SaveWritesTheShownTablesAndReportsFailures)
{
    const std::string path = folder + "/s.csv";
    // The expected file starts with the UTF-8 byte order mark. Each table is a header line opened
    // by # for the row labels, its rows, and a blank line before the next table; every field is
    // followed by the separator. The parts header has no mirroring field, as that column is
    // hidden.
    const std::string empty_window_bytes =
        "\xEF\xBB\xBF"
        "#;Shape;Length;Width;Quantity;Material;Rotation;Label;Customer;Color;\n\n"
        "#;Shape;Length;Width;Quantity;Material;Label;Price;\n\n"
        "#;Length;Width;Quantity;Material;Label;Cuts;\n\n"
        "#;Length;Width;Quantity;Material;\n\n"
        "#;Length;Width;Quantity;Material;\n\n"
        "#;Material;Total used area;Reused waste;Disposed scrap;Area of utilized sheets;The length of the "
        "cut;Price;Number of utilized parts;\n\n"
        "#;Value;\n"
        "Total used area;0;\n"
        "All reused waste;;\n"
        "All discarded scrap;;\n"
        "Area of utilized sheets;0;\n"
        "The length of the cut;0;\n"
        "Price;0;\n"
        "Number of utilized parts;0;\n"
        "Running time;0s;\n";
    // First step of each save: clicks the first direct child button labelled Save. The label is
    // compared in English, which SetUp guarantees.
    const auto press_save = [](wxDialog* d)
    {
        wxButton* save = nullptr;
        for (wxWindow* child : d->GetChildren())
            if (wxButton* button = dynamic_cast<wxButton*>(child))
                if (button->GetLabel() == "Save" && save == nullptr)
                    save = button;
        ASSERT_NE(save, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, save->GetId());
        click.SetEventObject(save);
        // ProcessEvent returns only when the click has been handled, so the options dialog and the
        // file dialog have both come and gone before the window is closed below.
        save->GetEventHandler()->ProcessEvent(click);
        d->EndModal(wxID_CANCEL);
    };
    // The second step of a script, which gets the options dialog opened by the Save click.
    const auto options_ok = [](wxDialog* d) { d->EndModal(wxID_OK); };
    const auto options_cancel = [](wxDialog* d) { d->EndModal(wxID_CANCEL); };

    {
        SCOPED_TRACE("Cancel in the options dialog writes nothing and keeps the options");
        // Starts from an unticked box so that a change of the settings would show. The file answer
        // is a usable path, so only the cancelled options dialog can prevent the file.
        settings.print_statistics_options_2d.cuts = 0;
        recorded().answer_path = path;
        run_window({press_save, options_cancel});
        EXPECT_FALSE(file_exists(path));
        EXPECT_TRUE(recorded().proposed_names.empty());
        EXPECT_EQ(settings.print_statistics_options_2d.cuts, 0);
    }
    {
        SCOPED_TRACE("Cancel in the file dialog writes nothing but keeps the new options");
        // An empty answer makes answer_file report a cancel.
        recorded().answer_path.clear();
        run_window({press_save, [](wxDialog* d)
                    {
                        // The boxes stand for the record; untick nothing, tick all.
                        t_statistics_print_options all;
                        // The cast holds because the second dialog to open in this script is the
                        // options dialog.
                        static_cast<t_print_statistics_options_window*>(d)->set_options(all);
                        d->EndModal(wxID_OK);
                    }});
        EXPECT_FALSE(file_exists(path));
        // The earlier block left this at 0, so the 1 can only come from the options confirmed
        // here.
        EXPECT_EQ(settings.print_statistics_options_2d.cuts, 1);
        // Exactly one name, since the first block never reached the file dialog.
        ASSERT_EQ(recorded().proposed_names.size(), 1u);
        // The name holds the current date and time, so only its pattern can be checked: a year of
        // four digits and five groups of two, without an extension.
        EXPECT_TRUE(
            std::regex_match(recorded().proposed_names[0],
                             std::regex("Statistics_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}")))
            << recorded().proposed_names[0];
    }
    {
        SCOPED_TRACE("OK in both writes the window's tables as they show");
        recorded().answer_path = path;
        // The options dialog is confirmed unchanged; it carries the fully ticked options kept by
        // the block before, so every table is written.
        run_window({press_save, options_ok});
        EXPECT_EQ(read_file(path), empty_window_bytes);
        // A successful save stays silent; only failures bring up a box.
        EXPECT_TRUE(recorded().boxes.empty());
    }
    struct Failure
    {
        const char* why;
        std::string path;
    };
    // The two fail at different moments. The first path cannot be opened at all. On Linux
    // /dev/full opens normally and refuses the data with a no-space error, so the failure shows
    // only when the bytes are really written out.
    const std::vector<Failure> failures = {
        {"a folder that does not exist", folder + "/missing/s.csv"},
        {"a full disk after the file opened", "/dev/full"},
    };
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.why);
        // Cleared per failure so that the count below means one box for this save.
        recorded().boxes.clear();
        recorded().answer_path = f.path;
        run_window({press_save, options_ok});
        ASSERT_EQ(recorded().boxes.size(), 1u);
        EXPECT_EQ(recorded().boxes[0].message, "Cannot save the file");
        EXPECT_EQ(recorded().boxes[0].caption, "Info");
    }
}

// Calls the export directly, without the dialogs, to check which tables the options select, their
// titles and their order.
TEST_F(StatisticsWindowTest, TickedMaterialWritesTheMaterialsTableBeforeTheOtherStatistics)
{
    fill_both_kinds();
    refill();
    // A reference into the settings the window was built with, so the changes below act without
    // any dialog.
    t_statistics_print_options& options = settings.print_statistics_options_2d;
    // Four tables are switched off. Scrap, materials and the other statistics keep their default
    // ticks and are the three that appear in the file.
    options.utilized_parts = options.utilized_stock = options.cuts = options.reused_waste = 0;
    // Puts a line with the table's name above each header.
    options.title = 1;
    const std::string path = folder + "/s.csv";
    ASSERT_TRUE(export_statistics_csv(*window, wxString::FromUTF8(path), ';'));
    // The byte order mark is a literal of its own for a reason: the D of Disposed is a hexadecimal
    // digit and would be read as part of the last escape if the two were joined. The rows start
    // with their number, as in 1;20;10;5;wood; for the scrap, and no blank line follows the last
    // table.
    EXPECT_EQ(read_file(path),
              "\xEF\xBB\xBF"
              "Disposed scrap\n"
              "#;Length;Width;Quantity;Material;\n"
              "1;20;10;5;wood;\n"
              "\n"
              "Statistics for each type of material\n"
              "#;Material;Total used area;Reused waste;Disposed scrap;Area of utilized sheets;"
              "The length of the cut;Price;Number of utilized parts;\n"
              "1;wood;2000;0;0;4000;7000;30;5;\n"
              "2;metal;1000;0;0;4500;0;12.5;4;\n"
              "\n"
              "Other statistics\n"
              "#;Value;\n"
              "Total used area;3000;\n"
              "All reused waste;;\n"
              "All discarded scrap;;\n"
              "Area of utilized sheets;8500;\n"
              "The length of the cut;7000;\n"
              "Price;42.5;\n"
              "Number of utilized parts;9;\n"
              "Running time;3.5s;\n")
        << "the rows as the window shows them, rectangular materials first";
}

// Adds the same three parts and three sheets to tables in two states, first without rows and then
// with blank ones.
TEST_F(StatisticsWindowTest, AddedRowsTakeBlankRowsFirstInListOrder)
{
    t_parts_list parts;
    parts.append(make_part(100, 50, 1, "wood", "first"));
    parts.append(make_part(200, 60, 2, "wood", "second"));
    parts.append(make_part(300, 70, 3, "wood", "third"));
    t_stock_list stock;
    stock.append(make_sheet(2000, 1000, 1, "wood", "first"));
    stock.append(make_sheet(2500, 1250, 1, "wood", "second"));
    stock.append(make_sheet(3000, 1500, 1, "wood", "third"));

    // The optimizer is still empty, so both tables start with no rows and each added item needs a
    // new one.
    refill();
    window->add_part_rows(parts);
    window->add_stock_rows(stock);
    const std::vector<std::string> in_order = {"first", "second", "third"};
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_label), in_order) << "an empty table grows row by row";
    EXPECT_EQ(column(k_statistics_sheets_page, k_sheets_label), in_order);
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_length),
              (std::vector<std::string>{"100", "200", "300"}));

    // Rows whose sizes are blank are filled before any row is added.
    fill_both_kinds(); // three parts, two sheets
    // Leaves three part rows and two sheet rows, which the resets below blank but do not remove.
    // Three parts then fit exactly, while the third sheet needs a new row. Appending without using
    // the blank rows would give six and five rows and fail the comparison.
    refill();
    window->reset_parts_table();
    window->reset_stock_table();
    window->add_part_rows(parts);
    window->add_stock_rows(stock);
    EXPECT_EQ(column(k_statistics_parts_page, k_parts_label), in_order) << "the three blank rows, in order";
    EXPECT_EQ(column(k_statistics_sheets_page, k_sheets_label), in_order)
        << "the two blank rows, then one more";
}

// Checks texts, text colours and shape renderers after a reset, on tables made longer than they
// are wide.
TEST_F(StatisticsWindowTest, ResetEmptiesEveryCellAndKeepsTheRows)
{
    struct Case
    {
        const char* why;
        int page;
        int columns;
        int shape_column;
    };
    const std::vector<Case> cases = {
        {"the parts table", k_statistics_parts_page, k_parts_table_columns, k_parts_shape},
        {"the sheets table", k_statistics_sheets_page, k_sheets_table_columns, k_sheets_shape},
    };
    fill_both_kinds();
    refill();
    t_parts_list parts;
    t_stock_list stock;
    // No row is blank at this point, so all twelve are appended: 3 + 12 = 15 part rows and 2 + 12
    // = 14 sheet rows.
    for (int i = 0; i < 12; ++i)
    {
        parts.append(make_part(100 + i, 50, 1, "wood", "part"));
        stock.append(make_sheet(2000 + i, 1000, 1, "wood", "sheet"));
    }
    window->add_part_rows(parts);
    window->add_stock_rows(stock);
    const wxColour marked(200, 0, 0);
    const wxColour button_text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    // If the theme's button text had the marking colour, recoloured and untouched rows could not
    // be told apart.
    ASSERT_NE(marked, button_text);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxGrid* g = grid(c.page);
        const int rows = g->GetNumberRows();
        ASSERT_GT(rows, c.columns) << "more rows than columns, so some rows keep their colour";
        // Marks every cell, hidden columns included, so that whatever the reset recolours stands
        // out.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < g->GetNumberCols(); ++col)
                g->SetCellTextColour(row, col, marked);

        if (c.page == k_statistics_parts_page)
            window->reset_parts_table();
        else
            window->reset_stock_table();

        // The reset empties the rows but must not delete them; add_part_rows and add_stock_rows
        // fill such rows again.
        EXPECT_EQ(g->GetNumberRows(), rows);
        for (int row = 0; row < rows; ++row)
        {
            SCOPED_TRACE("row " + std::to_string(row));
            for (int col = 0; col < g->GetNumberCols(); ++col)
                EXPECT_EQ(cell(c.page, row, col), "") << "column " << col;
            // A reset recolours only as many rows as the table has columns. Row indexes below
            // c.columns take the button text colour and later rows keep the mark, seen here in the
            // first and the last column.
            const wxColour expected = row < c.columns ? button_text : marked;
            EXPECT_EQ(g->GetCellTextColour(row, c.columns - 1), expected);
            EXPECT_EQ(g->GetCellTextColour(row, 0), expected);
            const ShapeCell shape = shape_cell(g, row, c.shape_column);
            EXPECT_TRUE(shape.shape_renderer);
            EXPECT_EQ(shape.shape, nullptr) << "a fresh renderer holds no shape";
        }
    }
}

// Follows the remembered cell through three copies: after the click, after a refill with the same
// results, and after a refill that leaves the table empty.
TEST_F(StatisticsWindowTest, CopyPutsTheClickedCutsCellOnTheClipboard)
{
    fill_both_kinds();
    refill();
    wxGrid* cuts = grid(k_statistics_cuts_page);
    // A right click on row 0 of the Cuts column, built by hand. The window remembers the cell and
    // asks for the menu, which record_popup only counts.
    wxGridEvent click(cuts->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, cuts, 0, k_cuts_cuts);
    cuts->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(recorded().popups, 1);
    // The id of the menu's Copy command. It is sent to the window directly because the menu never
    // opens here.
    wxCommandEvent copy(wxEVT_MENU, 2001);
    window->GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(clipboard_text(), "(0#600#2000#600)(1200#0#1200#600)");

    // The clicked cell outlives a refill: Copy without a new click copies it again.
    put_on_clipboard("other");
    // The text put on the clipboard just before makes the second copy visible; without it, the
    // result of the first copy would pass the check.
    refill();
    window->GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(clipboard_text(), "(0#600#2000#600)(1200#0#1200#600)");

    // A refill that leaves no such row: Copy does nothing.
    put_on_clipboard("other");
    // The remembered cell is still row 0, but the table has no rows now, so the placed text has to
    // survive the Copy command.
    optimizer.clear_results();
    refill();
    window->GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(clipboard_text(), "other");
}

// Row heights are compared only with the height before the step, since exact pixels depend on the
// font.
TEST_F(StatisticsWindowTest, CutsRowsRefitWhenTheCutsColumnOrTheWindowChangesSize)
{
    fill_both_kinds();
    refill();
    wxGrid* cuts = grid(k_statistics_cuts_page);
    struct Step
    {
        const char* why;
        // Set on the Cuts column before the event is sent, also in the steps whose event concerns
        // something else.
        int cuts_width;
        enum
        {
            cuts_column_sized,
            other_column_sized,
            window_sized
        } event;
        int expected; // -1 lower, 0 the same, 1 higher than before the step
    };
    // The order matters, as each step starts from the height the last one left. The second step
    // makes the column narrow without a refit, so the third has something to wrap; the fourth
    // undoes it.
    const std::vector<Step> steps = {
        {"a wide Cuts column holds the text on one line", 1000, Step::cuts_column_sized, -1},
        {"another column's resize leaves the heights alone", 40, Step::other_column_sized, 0},
        {"a resize of the window wraps the narrow column again", 40, Step::window_sized, 1},
        {"the Cuts column widened again", 1000, Step::cuts_column_sized, -1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.why);
        const int before = cuts->GetRowSize(0);
        // Setting a width from code does not send the grid's column size event, which stands for a
        // drag by the user. The width therefore changes silently and the event follows separately.
        cuts->SetColSize(k_cuts_cuts, step.cuts_width);
        if (step.event == Step::window_sized)
        {
            // Carries the window's present size: it is the event that triggers the refit, not a
            // real change of size.
            wxSizeEvent sized(window->GetSize(), window->GetId());
            sized.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(sized);
        }
        else
        {
            // The label column serves as the other column, whose event must leave the heights as
            // they are.
            const int column = step.event == Step::cuts_column_sized ? k_cuts_cuts : k_cuts_label;
            wxGridSizeEvent sized(cuts->GetId(), wxEVT_GRID_COL_SIZE, cuts, column);
            cuts->GetEventHandler()->ProcessEvent(sized);
        }
        const int after = cuts->GetRowSize(0);
        if (step.expected < 0)
            EXPECT_LT(after, before);
        else if (step.expected > 0)
            EXPECT_GT(after, before);
        else
            EXPECT_EQ(after, before);
    }
}

TEST_F(StatisticsWindowTest, FractionalSizesAddUpExactly)
{
    // Imperial sizes: the sums are measure additions, not decimals.
    t_material_statistics* wood = make_material("wood", 0, 0, 0, 0.1, 1);
    // The arguments are numerator, denominator and whole part, so 1, 2, 10 is 10 1/2.
    wood->used_size = t_measure(1, 2, 10);  // 10 1/2
    wood->stock_size = t_measure(3, 8, 20); // 20 3/8
    wood->cut_length = t_measure(1, 16, 7); // 7 1/16
    t_material_statistics* metal = make_material("metal", 0, 0, 0, 0.2, 2);
    metal->used_size = t_measure(1, 4, 5);    // 5 1/4
    metal->stock_size = t_measure(1, 8, 0);   // 1/8
    metal->cut_length = t_measure(15, 16, 2); // 2 15/16
    optimizer.material_statistics_2d.entries.append(wood);
    optimizer.material_statistics_nest.entries.append(metal);
    refill();
    EXPECT_EQ(cell(k_statistics_materials_page, 0, k_materials_used_area), "10 1/2");
    // 10 1/2 + 5 1/4 = 15 3/4, which needs a common denominator.
    EXPECT_EQ(cell(k_statistics_other_page, k_other_used_area, 0), "15 3/4");
    // 20 3/8 + 1/8 = 20 4/8, shown reduced as 20 1/2.
    EXPECT_EQ(cell(k_statistics_other_page, k_other_sheets_area, 0), "20 1/2");
    // 7 1/16 + 2 15/16 = 9 16/16, which carries into the whole part and is shown without a
    // fraction.
    EXPECT_EQ(cell(k_statistics_other_page, k_other_cut_length, 0), "10");
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so this also checks that the
    // price is rounded for display.
    EXPECT_EQ(cell(k_statistics_other_page, k_other_price, 0), "0.3");
    EXPECT_EQ(cell(k_statistics_other_page, k_other_part_count, 0), "3");
}

// Prints once from a page without rows and once from one with rows, and counts the jobs that reach
// the print function.
TEST_F(StatisticsWindowTest, PrintOnlyAPageWithRows)
{
    fill_both_kinds();
    refill();
    // Builds a step for one page. The inner function keeps page by value because it runs later,
    // when the outer call has already returned.
    const auto press_print_on = [](int page)
    {
        return [page](wxDialog* d)
        {
            // Print works on the selected page, so the page is chosen before the button is
            // clicked.
            static_cast<t_statistics_zarn_window*>(d)->page_notebook()->SetSelection(page);
            for (wxWindow* child : d->GetChildren())
                if (wxButton* button = dynamic_cast<wxButton*>(child))
                    if (button->GetLabel() == "Print")
                    {
                        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                        click.SetEventObject(button);
                        button->GetEventHandler()->ProcessEvent(click);
                    }
            d->EndModal(wxID_CANCEL);
        };
    };
    // Only the reused waste is taken away. The next showing refills the tables, so that page has
    // no rows by the time Print is clicked.
    optimizer.reused_waste_2d.clear();
    run_window({press_print_on(k_statistics_reused_waste_page)});
    EXPECT_EQ(recorded().prints, 0) << "a page without rows is not printed";
    run_window({press_print_on(k_statistics_cuts_page)});
    EXPECT_EQ(recorded().prints, 1);
    // Stops the case before the first page is indexed if no page was drawn.
    ASSERT_FALSE(recorded().printed_pages.empty());
    EXPECT_GT(colour_count(recorded().printed_pages[0]), 2u);
}

// Follows a width between the grid and the layout record: a showing reads it from the record, and
// only store_column_widths writes a dragged one back.
TEST_F(StatisticsWindowTest, DraggedWidthsLiveOnlyWhenStored)
{
    // Entry 0 of a width record belongs to the row labels, so grid column c is found at c + 1.
    const int stored = layout.CutsColsWidth2D.widths[k_cuts_cuts + 1];
    layout.CutsColsWidth2D.widths[k_cuts_length + 1] = 10;
    refill();
    EXPECT_EQ(layout.CutsColsWidth2D.widths[k_cuts_length + 1], 25)
        << "a width below 25 is raised in the record";
    EXPECT_EQ(grid(k_statistics_cuts_page)->GetColSize(k_cuts_cuts), stored);

    // Plays the user's drag. The refill that follows must put the recorded width back.
    grid(k_statistics_cuts_page)->SetColSize(k_cuts_cuts, 123);
    refill(); // ended with Cancel: nothing stored
    EXPECT_EQ(grid(k_statistics_cuts_page)->GetColSize(k_cuts_cuts), stored);

    grid(k_statistics_cuts_page)->SetColSize(k_cuts_cuts, 123);
    grid(k_statistics_cuts_page)->SetRowLabelSize(44);
    // Copies the present widths of the tables into the record, which is what makes the 123 outlast
    // the next refill.
    window->store_column_widths(layout);
    EXPECT_EQ(layout.CutsColsWidth2D.widths[k_cuts_cuts + 1], 123);
    EXPECT_EQ(layout.CutsColsWidth2D.widths[0], 44);
    EXPECT_EQ(layout.DemandUtilizationColsWidth2D.widths[k_parts_mirroring + 1], 0)
        << "a hidden column stores 0";
    refill();
    EXPECT_EQ(grid(k_statistics_cuts_page)->GetColSize(k_cuts_cuts), 123);
}

// The labels of every table that do not fit their room: a column label
// wider than its column or taller than the row of labels, a row label wider
// than the row labels' column.
std::vector<std::string> cut_labels(t_statistics_zarn_window& window)
{
    std::vector<std::string> cut;
    for (int page = 0; page < k_statistics_page_count; ++page)
    {
        wxGrid* g = window.page_grid(page);
        // Measures with the grid's own label font, so that the extents can be compared with the
        // room the labels really have.
        wxClientDC dc(g);
        dc.SetFont(g->GetLabelFont());
        wxCoord width = 0;
        wxCoord height = 0;
        for (int col = 0; col < g->GetNumberCols(); ++col)
        {
            // For a label of several lines this gives the widest line and the height of all lines
            // together, hence the check in both directions.
            dc.GetMultiLineTextExtent(g->GetColLabelValue(col), &width, &height);
            // Hidden columns are skipped, since their labels take no room. An entry names the page
            // and the label so that a failure can be read directly.
            if (g->IsColShown(col) && (width > g->GetColSize(col) || height > g->GetColLabelSize()))
                cut.push_back("page " + std::to_string(page) + ": " + g->GetColLabelValue(col).utf8_string());
        }
        for (int row = 0; row < g->GetNumberRows(); ++row)
        {
            dc.GetMultiLineTextExtent(g->GetRowLabelValue(row), &width, &height);
            // Row labels are checked for width only.
            if (width > g->GetRowLabelSize())
                cut.push_back("page " + std::to_string(page) + ": " + g->GetRowLabelValue(row).utf8_string());
        }
    }
    return cut;
}

// OK stores the widths, but those the window only fitted to the labels of
// one language are stored as their defaults, so that a showing in another
// language fits them to its labels. Before, the English widths were stored
// as the user's, and after a switch into Russian the totals' row labels and
// the materials' column labels were cut on both sides ("спользованная",
// "изированные от"); the totals' row labels were never fitted at all.
TEST_F(StatisticsWindowTest, WidthsFittedToOneLanguageFollowTheNextAfterOk)
{
    fill_both_kinds();
    refill();
    EXPECT_TRUE(cut_labels(*window).empty());
    // Differs from the fitted width, so the window has to treat it as the user's choice and keep
    // it when storing.
    grid(k_statistics_cuts_page)->SetColSize(k_cuts_label, 150); // dragged by the user
    window->store_column_widths(layout);
    // Set against the dragged 150 below: the record takes back the default for a column nobody
    // touched.
    EXPECT_EQ(layout.MaterialStatisticsColsWidth2D.widths[1 + k_materials_used_area], 65)
        << "a width only fitted is stored as the default";
    EXPECT_EQ(layout.MiscelColsWidth2D.widths[0], 200) << "so are the totals' row labels";
    EXPECT_EQ(layout.CutsColsWidth2D.widths[1 + k_cuts_label], 150);

    // The texts change first and the refill then puts them on the labels and fits the widths.
    // English comes last, so the run ends in the language it began with.
    for (const char* language : {"Russian", "Hindi", "English"})
    {
        SCOPED_TRACE(language);
        set_language_by_name(language);
        refill();
        // Covers the dragged column too, so 150 has to be wide enough for its label in each of the
        // three languages.
        const std::vector<std::string> cut = cut_labels(*window);
        EXPECT_TRUE(cut.empty()) << cut.size() << " labels cut, the first: " << (cut.empty() ? "" : cut[0]);
        EXPECT_EQ(grid(k_statistics_cuts_page)->GetColSize(k_cuts_label), 150) << "the dragged width stays";
    }
}

} // namespace
