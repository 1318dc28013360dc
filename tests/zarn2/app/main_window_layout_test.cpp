/*
 * Checks how the main window is built, wired and laid out, working on a real frame and letting its
 * events run. Each test makes its own window through make_window; where it passes false, the
 * window is not yet shown, so the state before the first show can be read or the first show itself
 * put to the test. The first four tests walk tables of cases, and the later ones change the
 * arrangement or the size and compare the panes, sashes and buttons before and after. Values the
 * window takes from the global settings are written before make_window is called. Where the
 * toolkit or window manager answers late, a test pumps events or waits for a condition before it
 * measures.
 */
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "result_sheets_fixture.h"
#include "shown_window.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// Gives the shared fixture a name of its own here: TEST_F takes the suite name from the class name
// it is given, so these tests are reported as MainWindowLayoutTest without a new class.
typedef ShownWindowTest MainWindowLayoutTest;

// Reads the labels as the build leaves them, then shows the window at the end to measure what
// depends on a real layout. The order matters: after Show the blank captions in the table would no
// longer hold.
TEST_F(MainWindowLayoutTest, EveryControlCarriesItsBuilderCaption)
{
    // Not shown: the first show applies the texts of the language.
    t_main_zarn_window* w = make_window(false);
    // One control and the exact label it must have. A single blank and an empty text are different
    // expectations, since the labels are compared as whole strings.
    struct Case
    {
        // Goes into the failure message through SCOPED_TRACE, so a failed row can be told from its
        // neighbours.
        const char* why;
        wxWindow* control;
        const char* caption;
    };
    // The table copies the pointers out of the window once, so it must be filled after
    // make_window. A control that was never made shows up as a null entry and is caught in the
    // loop.
    const std::vector<Case> cases = {
        {"Start keeps its English caption", w->start_button, "Start"},
        {"the other main tools wait for the texts", w->project_button, " "},
        {"Settings", w->settings_button, " "},
        {"Interface", w->interface_button, " "},
        {"About", w->about_button, " "},
        {"Updates", w->updates_button, " "},
        {"the arrangement switch", w->two_panels_check, "2 Panels"},
        {"parts title", w->parts_caption, "Parts"},
        {"parts file text", w->parts_file_label, " "},
        {"parts New", w->new_parts_button, "New"},
        {"parts Load", w->load_parts_button, "Load"},
        {"parts Save", w->save_parts_button, "Save"},
        {"parts Save as", w->save_parts_as_button, "Save as"},
        {"parts Print", w->print_parts_button, "Print"},
        {"parts Shape column", w->parts_shape_check, "Shape"},
        {"parts Size columns", w->parts_sizes_check, "Size"},
        {"parts Mirror column", w->parts_mirror_check, "Mirror"},
        {"parts Customer column", w->parts_customer_check, "Customer"},
        {"parts Color column", w->parts_color_check, "Color"},
        {"parts Use it column", w->parts_use_it_check, "Use it"},
        {"stock title", w->stock_caption, "Stock"},
        {"stock Clear", w->clear_stock_button, "Clear"},
        {"stock Print", w->print_stock_button, "Print"},
        {"stock Import", w->import_stock_button, "Import"},
        {"stock Shape column", w->stock_shape_check, "Shape"},
        {"stock Size columns", w->stock_sizes_check, "Size"},
        {"stock Priority column", w->stock_priority_check, "Priority"},
        {"stock Use It column, capital I as built", w->stock_use_it_check, "Use It"},
        {"Accept, captioned by the layout's update of the button", w->accept_button, "Accept\n"},
        {"result Save", w->save_picture_button, " "},
        {"result Export", w->export_dxf_button, " "},
        {"result Print", w->print_image_button, " "},
        {"result Preview", w->preview_image_button, " "},
        {"result Statistics", w->statistics_button, " "},
        {"Piece's size", w->piece_size_box, ""},
        {"Waste's size", w->waste_size_box, ""},
        {"Piece's label", w->piece_label_box, ""},
        {"Color view", w->color_box, ""},
        {"Original", w->reset_view_button, " "},
        {"Move piece", w->move_piece_box, ""},
        {"the position text starts as nine blanks", w->position_label, "         "},
    };
    // A null control ends the whole test, because the label could not be read; a wrong label is
    // only recorded and the following rows still run.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->GetLabel(), c.caption);
    }

    EXPECT_TRUE(wxFont(w->parts_caption->GetFont()).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(wxFont(w->stock_caption->GetFont()).GetWeight() == wxFONTWEIGHT_BOLD);
    // Both grids must exist before their names and columns are read below, so a missing one stops
    // the test here.
    ASSERT_NE(w->parts_grid, nullptr);
    ASSERT_NE(w->stock_grid, nullptr);
    EXPECT_EQ(w->parts_grid->GetName(), "grid");
    EXPECT_GT(w->parts_grid->GetNumberCols(), 0) << "the grid's columns are set up";
    EXPECT_GT(w->stock_grid->GetNumberCols(), 0);

    // The arrangement after the build: side by side, the notebook hidden and empty.
    EXPECT_EQ(w->main_splitter->GetName(), "splitter");
    EXPECT_EQ(w->view_notebook->GetName(), "notebook");
    EXPECT_FALSE(w->view_notebook->IsShown());
    EXPECT_EQ(w->view_notebook->GetPageCount(), 0u);
    EXPECT_TRUE(w->main_splitter->IsSplit());
    // The split mode names the direction of the sash: a vertical sash puts the data side left of
    // the results side, while the horizontal one in the data splitter puts its panes one above the
    // other.
    EXPECT_EQ(w->main_splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(w->data_splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(w->main_splitter->GetMinimumPaneSize(), 100);
    EXPECT_EQ(w->data_splitter->GetMinimumPaneSize(), 100);
    // The order of the panes counts, since Window1 is the left one; the switch back from the
    // notebook is held to the same order in a later test.
    EXPECT_EQ(w->main_splitter->GetWindow1(), w->data_side_panel);
    EXPECT_EQ(w->main_splitter->GetWindow2(), w->results_side_panel);
    // Two pictures, indexes 0 and 1, one for each notebook page; the test of the two arrangements
    // expects index 1 on the second page.
    EXPECT_EQ(w->tab_images->GetImageCount(), 2);

    // The results side's heights and the strip's scrolling, once shown: the
    // tool panels are at least as high as built, and higher when their
    // buttons need it, so that no button is cut at the panel's edge.
    w->Show();
    // Sizes mean nothing until the frame has been laid out. By now the first show has also applied
    // the language texts, so the best sizes below are those of the real captions.
    wait_until_laid_out(w, w->diagram_panel);
    // Two lower bounds together: with a best button height of 30 the panel must still have 45, and
    // with a best height of 52 it must have 52.
    EXPECT_GE(w->result_tools_panel->GetSize().GetHeight(), 45);
    EXPECT_GE(w->result_tools_panel->GetSize().GetHeight(), w->accept_button->GetBestSize().GetHeight());
    EXPECT_GE(w->view_options_panel->GetSize().GetHeight(), 26);
    EXPECT_GE(w->view_options_panel->GetSize().GetHeight(), w->reset_view_button->GetBestSize().GetHeight());
    // Unlike the tool panels above, the results strip has a fixed height, so this is an exact
    // comparison.
    EXPECT_EQ(w->results_panel->GetSize().GetHeight(), 41);
    int step_x = 0;
    int step_y = 0;
    // The scroll step is given in pixels per unit, so one scroll unit moves the strip by 5 pixels
    // in either direction.
    w->results_panel->GetScrollPixelsPerUnit(&step_x, &step_y);
    EXPECT_EQ(step_x, 5);
    EXPECT_EQ(step_y, 5);
    EXPECT_TRUE(w->diagram_panel->IsDoubleBuffered());
    // With this style the toolkit does not erase the background before a paint event, so the paint
    // handler has to fill the panel itself; together with double buffering this avoids flicker.
    EXPECT_EQ(w->diagram_panel->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // Building and showing the window must not by itself pretend that there is a result.
    EXPECT_EQ(g_layout_view.result_state, 0);
}

// Every binding of the command table, found by taking it away: Unbind
// succeeds only for the exact event, handler and object bound.
TEST_F(MainWindowLayoutTest, EveryControlIsBoundToItsHandler)
{
    // The test uses this window up: each row that passes takes a binding away, so nothing that
    // needs a working control may be added after the loop.
    t_main_zarn_window* w = make_window();
    typedef t_main_zarn_window W;
    struct Case
    {
        const char* why;
        // Returns true when the binding was there and has now been removed. A second call would
        // return false, so a binding can be proved once and no row may be listed twice.
        std::function<bool()> unbind;
    };
    // Builds the closure for a button row without running it. It captures by value because it
    // outlives this call, whose parameters would be gone if they were held by reference. The
    // control is where the event was bound; w is the object whose method handles it.
    auto button = [w](wxWindow* control, void (W::*handler)(wxCommandEvent&))
    { return [w, control, handler]() { return control->Unbind(wxEVT_BUTTON, handler, w); }; };
    auto box = [w](wxWindow* control, void (W::*handler)(wxCommandEvent&))
    { return [w, control, handler]() { return control->Unbind(wxEVT_CHECKBOX, handler, w); }; };
    // Takes the event type as well, since a grid sends several kinds of event and each has a
    // handler of its own.
    auto grid =
        [w](wxWindow* control, const wxEventTypeTag<wxGridEvent>& type, void (W::*handler)(wxGridEvent&))
    { return [w, control, type, handler]() { return control->Unbind(type, handler, w); }; };
    // Needs no control argument: the mouse handlers looked for here are bound on the diagram
    // panel.
    auto mouse = [w](const wxEventTypeTag<wxMouseEvent>& type, void (W::*handler)(wxMouseEvent&))
    { return [w, type, handler]() { return w->diagram_panel->Unbind(type, handler, w); }; };
    // Filling the table unbinds nothing; the closures run one by one in the loop below. Events
    // with a handler signature that no helper fits have their closure written out in the row.
    const std::vector<Case> cases = {
        {"Start", button(w->start_button, &W::on_start)},
        {"Project", button(w->project_button, &W::on_project)},
        {"Settings", button(w->settings_button, &W::on_settings)},
        {"Interface", button(w->interface_button, &W::on_interface)},
        {"About", button(w->about_button, &W::on_about)},
        {"Updates", button(w->updates_button, &W::on_updates)},
        {"2 Panels", box(w->two_panels_check, &W::on_two_panels_toggled)},
        {"notebook page change", [w]()
         { return w->view_notebook->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &W::on_notebook_page_changed, w); }},
        {"parts New", button(w->new_parts_button, &W::on_new_parts)},
        {"parts Load", button(w->load_parts_button, &W::on_load_parts)},
        {"parts Save", button(w->save_parts_button, &W::on_save_parts)},
        {"parts Save as", button(w->save_parts_as_button, &W::on_save_parts_as)},
        {"parts Print", button(w->print_parts_button, &W::on_print_parts)},
        {"parts Shape", box(w->parts_shape_check, &W::on_parts_shape_column_toggled)},
        {"parts Size", box(w->parts_sizes_check, &W::on_parts_size_columns_toggled)},
        {"parts Mirror", box(w->parts_mirror_check, &W::on_parts_mirror_column_toggled)},
        {"parts Customer", box(w->parts_customer_check, &W::on_parts_customer_column_toggled)},
        {"parts Color", box(w->parts_color_check, &W::on_parts_color_column_toggled)},
        {"parts Use it", box(w->parts_use_it_check, &W::on_parts_use_it_column_toggled)},
        {"parts left click", grid(w->parts_grid, wxEVT_GRID_CELL_LEFT_CLICK, &W::on_parts_cell_left_click)},
        {"parts right click",
         grid(w->parts_grid, wxEVT_GRID_CELL_RIGHT_CLICK, &W::on_parts_grid_right_click)},
        {"parts cell changing", grid(w->parts_grid, wxEVT_GRID_CELL_CHANGING, &W::on_parts_cell_changing)},
        {"parts key down",
         [w]() { return w->parts_grid->Unbind(wxEVT_KEY_DOWN, &W::on_parts_grid_key_down, w); }},
        {"stock Clear", button(w->clear_stock_button, &W::on_clear_stock)},
        {"stock Print", button(w->print_stock_button, &W::on_print_stock)},
        {"stock Import", button(w->import_stock_button, &W::on_import_stock)},
        {"stock Shape", box(w->stock_shape_check, &W::on_stock_shape_column_toggled)},
        {"stock Size", box(w->stock_sizes_check, &W::on_stock_size_columns_toggled)},
        {"stock Priority", box(w->stock_priority_check, &W::on_stock_priority_column_toggled)},
        {"stock Use It", box(w->stock_use_it_check, &W::on_stock_use_it_column_toggled)},
        {"stock cell changing", grid(w->stock_grid, wxEVT_GRID_CELL_CHANGING, &W::on_stock_cell_changing)},
        {"stock left click", grid(w->stock_grid, wxEVT_GRID_CELL_LEFT_CLICK, &W::on_stock_cell_left_click)},
        {"stock right click",
         grid(w->stock_grid, wxEVT_GRID_CELL_RIGHT_CLICK, &W::on_stock_cell_right_click)},
        {"stock key down",
         [w]() { return w->stock_grid->Unbind(wxEVT_KEY_DOWN, &W::on_stock_grid_key_down, w); }},
        {"Accept", button(w->accept_button, &W::on_accept)},
        {"result Save", button(w->save_picture_button, &W::on_save_picture_clicked)},
        {"result Export", button(w->export_dxf_button, &W::on_export_dxf_clicked)},
        {"result Print", button(w->print_image_button, &W::OnPrintImageClicked)},
        {"result Preview", button(w->preview_image_button, &W::on_print_preview_image_clicked)},
        {"Statistics", button(w->statistics_button, &W::on_statistics)},
        {"Piece's size", box(w->piece_size_box, &W::on_show_piece_size)},
        {"Waste's size", box(w->waste_size_box, &W::on_show_waste_size)},
        {"Piece's label", box(w->piece_label_box, &W::on_show_piece_label)},
        {"Color view", box(w->color_box, &W::on_show_color)},
        {"Original", button(w->reset_view_button, &W::on_reset_view)},
        {"Move piece", box(w->move_piece_box, &W::on_move_pieces_toggled)},
        {"diagram paint", [w]() { return w->diagram_panel->Unbind(wxEVT_PAINT, &W::on_diagram_paint, w); }},
        {"diagram size", [w]() { return w->diagram_panel->Unbind(wxEVT_SIZE, &W::on_diagram_size, w); }},
        {"diagram motion", mouse(wxEVT_MOTION, &W::on_diagram_motion)},
        {"diagram wheel", mouse(wxEVT_MOUSEWHEEL, &W::on_diagram_wheel)},
        {"diagram left down", mouse(wxEVT_LEFT_DOWN, &W::on_diagram_left_down)},
        {"diagram left up", mouse(wxEVT_LEFT_UP, &W::on_diagram_left_up)},
        {"diagram right up", mouse(wxEVT_RIGHT_UP, &W::on_diagram_right_up)},
        {"diagram capture lost", [w]()
         { return w->diagram_panel->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &W::on_diagram_capture_lost, w); }},
    };
    // A missing binding is recorded without ending the test, so one run lists all the controls
    // that have lost their handler.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(c.unbind());
    }
}

// Sends each menu command to the frame as an event instead of opening the menu, then proves by
// unbinding that the named handler was the one that took it.
TEST_F(MainWindowLayoutTest, PopupMenuIdsAreUniqueAndReachTheirHandlersThroughTheFrame)
{
    // The window has to be shown, because two of the captions in the table are set by the first
    // show.
    t_main_zarn_window* w = make_window();
    typedef t_main_zarn_window W;
    // One menu command: where its item sits, its id and caption, and the frame method that must
    // receive it.
    struct Case
    {
        const char* why;
        // Null for the Exit command, which is in none of the popup menus; the item checks are
        // skipped for it.
        wxMenu* menu;
        int id;
        const char* caption;
        void (W::*handler)(wxCommandEvent&);
    };
    // Has to list each item of the six popup menus plus Exit, because the number of rows is
    // compared with the number of ids found. Here that is 11 items and Exit, so 12.
    const std::vector<Case> cases = {
        {"Delete piece", w->piece_menu, 1000, "Delete piece", &W::on_delete_piece},
        {"Insert piece", w->area_menu, 1001, "Insert piece", &W::on_insert_piece},
        {"Piece properties, as the first show captions it", w->piece_menu, 1002, "Properties",
         &W::on_piece_properties},
        {"Delete cut", w->cut_menu, 1003, "Delete cut", &W::on_delete_cut},
        {"Change direction, as the first show captions it", w->movable_cut_menu, 1004, "Change cut direction",
         &W::on_change_cut_direction},
        {"parts Copy", w->parts_grid_menu, 1013, "Copy", &W::on_copy_parts_cells},
        {"parts Paste", w->parts_grid_menu, 1014, "Paste", &W::on_paste_parts_cells},
        {"stock Copy", w->stock_grid_menu, 1015, "Copy", &W::on_copy_stock_cells},
        {"stock Paste", w->stock_grid_menu, 1016, "Paste", &W::on_paste_stock_cells},
        {"parts Delete row", w->parts_grid_menu, 1100, "Delete row", &W::on_delete_parts_row},
        {"stock Delete row", w->stock_grid_menu, 1101, "Delete row", &W::on_delete_stock_row},
        {"the Exit command", nullptr, wxID_EXIT, nullptr, &W::on_exit_command},
    };

    // No item id is used twice, by any menu or the Exit command.
    std::map<int, int> uses;
    // Counts by position rather than by the ids of the table, so an item the table does not know
    // is found too. A separator would be counted as well, under its own id.
    for (wxMenu* menu : {w->parts_grid_menu, w->stock_grid_menu, w->piece_menu, w->area_menu, w->cut_menu,
                         w->movable_cut_menu})
        for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
            ++uses[menu->FindItemByPosition(i)->GetId()];
    // Added by hand, since the loop over the menus cannot meet it.
    ++uses[wxID_EXIT];
    // The map has one entry for each distinct id. If two items shared 1013, there would be 11
    // entries instead of 12, and the loop below would report two uses of 1013.
    EXPECT_EQ(uses.size(), cases.size());
    for (const auto& use : uses)
        EXPECT_EQ(use.second, 1) << "id " << use.first;
    // The toolkit's own value, well above the popup ids, which run from 1000 to 1101.
    EXPECT_EQ(wxID_EXIT, 5006);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        if (c.menu != nullptr)
        {
            // The lookup must succeed before the item is read, so a missing item ends the test.
            wxMenuItem* item = c.menu->FindItem(c.id);
            ASSERT_NE(item, nullptr);
            // GetItemLabelText leaves out mnemonic marks and accelerators, so the comparison is
            // with the words the user reads.
            EXPECT_EQ(item->GetItemLabelText(), c.caption);
            EXPECT_EQ(item->GetHelp(), "");
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        }
        if (c.id == wxID_EXIT)
        {
            // Posting it would close the window; its binding is the proof.
            EXPECT_TRUE(w->Unbind(wxEVT_MENU, c.handler, w, c.id));
            // Exit stays unbound from here on, which disturbs no other row because the remaining
            // checks use different ids.
            continue;
        }
        // The handler really runs, on a window with nothing loaded or selected for it, so a
        // handler added to the table must cope with that state.
        wxCommandEvent command(wxEVT_MENU, c.id);
        command.SetEventObject(w);
        // True means that a handler took the event and did not skip it; one that calls Skip would
        // fail here although it had run.
        EXPECT_TRUE(w->ProcessWindowEvent(command)) << "a handler takes the command";
        // Without its own handler nothing else takes it: the one that did was it.
        ASSERT_TRUE(w->Unbind(wxEVT_MENU, c.handler, w, c.id));
        // A fresh event, so that nothing the first pass left in the old one can influence the
        // answer.
        wxCommandEvent again(wxEVT_MENU, c.id);
        again.SetEventObject(w);
        EXPECT_FALSE(w->ProcessWindowEvent(again));
        // Puts the binding back, so the window is complete again for the rows that follow.
        w->Bind(wxEVT_MENU, c.handler, w, c.id);
    }
}

// Reads the dialogs without opening them, as a modal dialog would stop the test to wait for a
// user.
TEST_F(MainWindowLayoutTest, FileDialogsHaveTheirCaptionsFiltersAndStyles)
{
    // Must be set before the window is made, so that the picture dialog can take it over. The
    // index counts from 0: PNG is 0, JPEG 1 and BMP 2.
    g_interface_store.settings.save_image_filter_index = 2;
    t_main_zarn_window* w = make_window();
    const long open = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const long save = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    struct Case
    {
        const char* why;
        wxFileDialog* dialog;
        const char* caption;
        // The whole wildcard text, in pairs of label and pattern parted by bars; the order of the
        // pairs decides what a filter index means.
        const char* filter;
        long style;
    };
    const std::vector<Case> cases = {
        {"parts lists open as XML or CSV", w->load_parts_dialog, "Load parts",
         "XML files (.xml)|*.xml|CSV files (.csv)|*.csv", open},
        {"stock is imported from XML", w->import_stock_dialog, "Import stock", "XML files (.xml)|*.xml",
         open},
        {"parts are saved as XML", w->save_parts_dialog, "Save parts", "XML files (.xml)|*.xml", save},
        {"projects open", w->open_files_dialog, "Open files", "XML files (.xml)|*.xml", open},
        {"projects are saved", w->save_files_dialog, "Save files", "XML files (.xml)|*.xml", save},
        {"pictures in three types", w->save_picture_dialog, "Save picture",
         "PNG (.png)|*.png|JPEG (.jpeg)|*.jpeg|BMP (.bmp)|*.bmp", save},
        {"DXF, its label naming no product", w->save_dxf_dialog, "Save DXF", "DXF (.dxf)|*.dxf", save},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_NE(c.dialog, nullptr);
        EXPECT_EQ(c.dialog->GetMessage(), c.caption);
        EXPECT_EQ(c.dialog->GetWildcard(), c.filter);
        // The mask leaves out the unrelated style bits a dialog may carry, but keeps both groups:
        // an open dialog that also had the overwrite prompt would still fail.
        EXPECT_EQ(c.dialog->GetWindowStyle() & (open | save), c.style);
        // No folder and no file name may be set beforehand in a new dialog.
        EXPECT_EQ(c.dialog->GetDirectory(), "");
        EXPECT_EQ(c.dialog->GetFilename(), "");
    }
    EXPECT_EQ(w->save_picture_dialog->GetFilterIndex(), 2) << "the stored picture type is offered first";
}

// Switches to the notebook and back three times, since a panel that is lost, doubled or given the
// wrong parent on one change may only show on the next.
TEST_F(MainWindowLayoutTest, TwoPanelsMovesTheSamePanelsBackAndForthAndKeepsTheGrids)
{
    // A stored width away from the middle, so that the sash check below can tell a return to the
    // middle from a return to the stored width.
    g_interface_layout->BasicDataWidth = 180;
    t_main_zarn_window* w = make_window();
    // Kept for comparing pointers after each change: the panels must be moved, and one built anew
    // would have another address.
    wxPanel* data_side = w->data_side_panel;
    wxPanel* results_side = w->results_side_panel;
    // Marks in both grids; they would be lost if a change of arrangement made or filled the grids
    // again.
    w->parts_grid->SetCellValue(0, 1, "1234");
    w->stock_grid->SetCellValue(2, 1, "777");

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        click_box(w->two_panels_check);
        pump_events();
        // An assertion, because GetPage and GetPageText below need both pages to be there.
        ASSERT_EQ(w->view_notebook->GetPageCount(), 2u);
        EXPECT_TRUE(w->view_notebook->IsShown());
        EXPECT_FALSE(w->main_splitter->IsShown());
        EXPECT_EQ(w->view_notebook->GetPage(0), data_side);
        EXPECT_EQ(w->view_notebook->GetPage(1), results_side);
        EXPECT_EQ(w->view_notebook->GetPageText(0), "Data");
        EXPECT_EQ(w->view_notebook->GetPageText(1), "Results");
        EXPECT_EQ(w->view_notebook->GetSelection(), 0);
        EXPECT_EQ(w->view_notebook->GetPageImage(1), 1);
        // One picture of the tabs is enough, and it has to be taken now, while the notebook is
        // showing.
        if (round == 0)
        {
            EXPECT_TRUE(capture_window(w, "main_window_tabs"));
        }

        // The second click clears the box again, so each round ends side by side, as it began.
        click_box(w->two_panels_check);
        pump_events();
        EXPECT_EQ(w->view_notebook->GetPageCount(), 0u);
        EXPECT_FALSE(w->view_notebook->IsShown());
        EXPECT_TRUE(w->main_splitter->IsShown());
        // The splitter must really be split again before its two windows and its sash are looked
        // at.
        ASSERT_TRUE(w->main_splitter->IsSplit());
        EXPECT_EQ(w->main_splitter->GetWindow1(), data_side);
        EXPECT_EQ(w->main_splitter->GetWindow2(), results_side);
        // As a page the panel was a child of the notebook; back in the splitter it must have that
        // as its parent again, and must be visible.
        EXPECT_EQ(data_side->GetParent(), w->main_splitter);
        EXPECT_TRUE(data_side->IsShown());
        EXPECT_TRUE(results_side->IsShown());
        // Back in the middle, not at the stored width.
        const int half = w->main_splitter->GetClientSize().GetWidth() / 2;
        // The tolerance leaves room for the width of the sash and rounding. With a client width of
        // 1000 the sash may lie from 490 to 510, so the stored 180 would fail.
        EXPECT_NEAR(w->main_splitter->GetSashPosition(), half, 10);
        EXPECT_EQ(w->parts_grid->GetCellValue(0, 1), "1234");
        EXPECT_EQ(w->stock_grid->GetCellValue(2, 1), "777");
    }
    EXPECT_TRUE(capture_window(w, "main_window_side_by_side"));
    // More than two colours means that the picture shows a painted window and not a blank or
    // nearly blank area.
    EXPECT_GT(colours_of(captured("main_window_side_by_side")), 2u);
    EXPECT_GT(colours_of(captured("main_window_tabs")), 2u);
}

TEST_F(MainWindowLayoutTest, ClearingTwoPanelsWhileSideBySideChangesNothing)
{
    g_interface_layout->BasicDataWidth = 300;
    t_main_zarn_window* w = make_window();
    // Taken after the window has settled at its start position. A needless switch back would put
    // the sash in the middle, which the comparison below would notice.
    const int sash = w->main_splitter->GetSashPosition();
    wxWindow* left = w->main_splitter->GetWindow1();
    wxWindow* right = w->main_splitter->GetWindow2();

    // The box is already clear, so a click would tick it. The event is made by hand with 0, the
    // value for unticked, to reach the handler while box and arrangement stay as they are.
    wxCommandEvent untick(wxEVT_CHECKBOX, w->two_panels_check->GetId());
    untick.SetEventObject(w->two_panels_check);
    untick.SetInt(0);
    // Runs the handler at once, before the call returns; the events pumped next carry out whatever
    // it may have queued.
    w->two_panels_check->GetEventHandler()->ProcessEvent(untick);
    pump_events();

    EXPECT_EQ(w->main_splitter->GetSashPosition(), sash);
    EXPECT_EQ(w->main_splitter->GetWindow1(), left);
    EXPECT_EQ(w->main_splitter->GetWindow2(), right);
    EXPECT_FALSE(w->view_notebook->IsShown());
    EXPECT_EQ(w->view_notebook->GetPageCount(), 0u);
}

// Asks for 30 and 20 pixels, far below the minimum of 100, and expects the splitters themselves to
// hold the limit.
TEST_F(MainWindowLayoutTest, SplittersKeepEveryPaneAtLeastTheMinimumWhenTheStoredSizesAreSmaller)
{
    g_interface_layout->BasicDataWidth = 30;
    g_interface_layout->PartsPanelHeight = 20;
    t_main_zarn_window* w = make_window();
    // Asks for the stored sizes directly, so the check does not depend on when the window applies
    // them itself.
    w->main_splitter->SetSashPosition(g_interface_layout->BasicDataWidth);
    w->data_splitter->SetSashPosition(g_interface_layout->PartsPanelHeight);
    pump_events();
    EXPECT_GE(w->main_splitter->GetSashPosition(), 100);
    EXPECT_GE(w->data_splitter->GetSashPosition(), 100);
}

// The buttons of the main and result tools shown smaller than their best
// size, by caption.
std::vector<std::string> squeezed_tool_buttons(t_main_zarn_window* w)
{
    std::vector<std::string> squeezed;
    // Looks at direct children of the two panels; a button inside a further nested panel would not
    // be found.
    for (wxPanel* panel : {w->main_tools_panel, w->result_tools_panel})
        for (wxWindow* child : panel->GetChildren())
            if (wxButton* button = dynamic_cast<wxButton*>(child))
            {
                const wxSize shown = button->GetSize();
                const wxSize best = button->GetBestSize();
                // One short side is enough: a button of 80 x 30 with a best size of 85 x 30 is
                // listed. A larger button is not, so an empty list means that no caption lacks
                // room.
                if (shown.GetWidth() < best.GetWidth() || shown.GetHeight() < best.GetHeight())
                    squeezed.push_back(std::string(button->GetLabel().utf8_str()));
            }
    return squeezed;
}

// Regression: the first show came while the toolkit still gave the frame its
// placeholder client area of 2 x 1 pixels (before the window manager hands
// over the real size), and the layout after the texts squeezed every button
// into it. A layout asked for in such a client area keeps the room the frame
// last had; the frame is laid out again once it has a real size.
TEST_F(MainWindowLayoutTest, ALayoutAskedInAPlaceholderClientAreaSqueezesNoButton)
{
    t_main_zarn_window* w = make_window();
    // The screen's room, in which every tool button fits.
    const wxRect area = wxGetClientDisplayRect();
    w->SetSize(area);
    // The window manager answers a size request later, so the test runs events until the size has
    // arrived.
    EXPECT_TRUE(run_events_until([&]() { return w->GetSize() == area.GetSize(); }))
        << "the window manager did not give the frame the screen's room";
    pump_events();
    // The starting point must be sound: if a button were squeezed even with the whole screen, the
    // later checks would say nothing about the placeholder area.
    ASSERT_EQ(squeezed_tool_buttons(w), std::vector<std::string>());
    // The last real client size, which the layout has to go on using while the frame is tiny.
    const wxSize room = w->GetClientSize();
    w->SetClientSize(wxSize(2, 1));
    // The result is not looked at here because the assertion that follows checks the same
    // condition. The limit of 16 allows for a frame that does not become exactly 2 pixels wide.
    run_events_until([&]() { return w->GetClientSize().GetWidth() < 16; });
    ASSERT_LT(w->GetClientSize().GetWidth(), 16) << "the frame takes a client area of a pixel or two";

    // Applying the texts asks for a new layout, here at the moment when the client area is far too
    // small for one.
    w->apply_language_texts();
    pump_events();
    EXPECT_EQ(squeezed_tool_buttons(w), std::vector<std::string>());
    EXPECT_EQ(w->main_tools_panel->GetSize().GetWidth(), room.GetWidth()) << "laid out in the room it had";

    // Smaller than the old room by 40 in both directions, so the two layouts can be told apart: if
    // the room was 1900 wide, the panel must now be 1860, and 1900 would mean that the old layout
    // was kept.
    const wxSize real(room.GetWidth() - 40, room.GetHeight() - 40);
    w->SetClientSize(real);
    run_events_until([&]() { return w->GetClientSize() == real; });
    // Without exactly this size the width compared below would prove nothing.
    ASSERT_EQ(w->GetClientSize(), real);
    pump_events();
    EXPECT_EQ(w->main_tools_panel->GetSize().GetWidth(), real.GetWidth()) << "laid out again in its own";
    EXPECT_EQ(squeezed_tool_buttons(w), std::vector<std::string>());
}

// Regression: the first show laid the frame out in the toolkit's placeholder
// client area, and again from inside the size event that brought the real
// size. The toolkit takes no new places while it sends that event: the
// controls of the results side kept on screen the places of the layout
// before, whatever later layouts gave them (Accept showed no caption; once a
// true-shape result hid three view options, Color and Original stayed where
// they had been). Each control now shows on screen where the layout puts it.
TEST_F(MainWindowLayoutTest, AfterTheFirstShowEachControlShowsWhereTheLayoutPutsIt)
{
    // Made without being shown, so that the first show happens here and is followed directly by
    // the layout under test.
    t_main_zarn_window* w = make_window(false);
    w->Show();
    wait_until_laid_out(w, w->diagram_panel);
    // A result comes, as at the end of a run.
    add_nest_result(1);
    // The list is filled from the new result first; then the controls are brought into line with
    // it, which hides options and so moves the ones beside them.
    w->fill_results_list();
    w->update_result_controls();
    pump_events();
    // A precondition: if these options stayed visible, Color and Original would not have to move
    // and the loop would miss the case.
    ASSERT_FALSE(w->piece_size_box->IsShown()) << "the true-shape result hides the rectangular options";
    // Controls that remain in use with a true-shape result, among them those whose place changes
    // when the options are hidden.
    for (wxWindow* control : std::vector<wxWindow*>{w->accept_button, w->color_box, w->reset_view_button,
                                                    w->move_piece_box, w->statistics_button})
    {
        SCOPED_TRACE(std::string(control->GetLabel().utf8_str()));
        // Judges by the painted picture, since the control's own position would look right even if
        // the screen still showed it in its old place.
        const wxImage shown = grab_painted_window(control);
        ASSERT_TRUE(shown.IsOk());
        // A caption, a box or a picture: more than the background and an edge.
        EXPECT_GT(colours_of(shown), 4u);
    }
}

} // namespace
