// A whole session of the program under the window manager, as a user has it:
// the start, a run, every dialog the main window opens, the close. Standard
// error is kept for the whole of it: the toolkit and the GUI library must
// have nothing to complain about.

#include "controller/optimizer.h"
#include "project/files/interface_file.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "texts/wx/choose_lang_window.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/dialogs/interface_settings_window.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/dialogs/technical_settings_window.h"
#include "zarn2/dialogs/updates_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/printout_pages.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/render/image_size_window.h"
#include "zarn2/dialogs/export_dxf_options_window.h"
#include "zarn2/dialogs/piece_properties_window.h"

#include "app_test_support.h"
#include "tests/support/gui/captured_stderr.h"
#include "standard_error_complaints.h"
#include "tests/support/gui/input_waits.h"
#include "loopback_http_server.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

// The menu ids of the diagram's Insert piece and Piece properties.
constexpr int k_insert_piece_item = 1001;
constexpr int k_piece_properties_item = 1002;
// The answer queued for the shape editor that presses its Load (the file
// queued for the choice) and then its OK.
constexpr int k_load_then_ok = -2;
// The keys a user types into a free parts row, each cell ended by Tab: the
// last Tab goes from Rotation step into Label, and on a narrow data side the
// grid scrolls sideways to show it.
const char* const k_typed_cells[] = {"300", "200", "4", "board", "90"};
// A version newer than any the program has, as the update server answers it.
const char* const k_newer_version = "2099.1.1.0\n";

// The session's modal dialogs while it lives. The progress dialog is left to
// the run, which closes it. A message box is answered No without being shown.
// Every other dialog, once shown, ends from inside its own modal loop with
// the next queued answer (OK as its OK button would give it), or is
// cancelled when none is queued. The kind of every dialog shown is kept.
class t_session_dialogs : public wxModalDialogHook
{
  public:
    t_session_dialogs() { Register(); }
    ~t_session_dialogs() override { Unregister(); }
    t_session_dialogs(const t_session_dialogs&) = delete;
    t_session_dialogs& operator=(const t_session_dialogs&) = delete;

    void answer_next(std::vector<int> codes) { queued = std::move(codes); }

    std::set<std::string> kinds;

  protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
            return wxID_NO;
        const wxDialog& shown = *dialog;
        kinds.insert(typeid(shown).name());
        if (dialog == g_progress_dialog)
            return wxID_NONE;
        int code = wxID_CANCEL;
        if (!queued.empty())
        {
            code = queued.front();
            queued.erase(queued.begin());
        }
        dialog->CallAfter(
            [dialog, code]()
            {
                pump_events(3);
                t_manual_draw_shapes_window* editor = dynamic_cast<t_manual_draw_shapes_window*>(dialog);
                if (code == k_load_then_ok && editor != nullptr)
                {
                    wxButton* load = editor->button("Load");
                    wxCommandEvent pressed(wxEVT_BUTTON, load->GetId());
                    pressed.SetEventObject(load);
                    load->GetEventHandler()->ProcessEvent(pressed);
                    pump_events(3);
                    press_button(dialog, wxID_OK);
                }
                else if (code == wxID_OK && dialog->FindWindow(wxID_OK) != nullptr)
                    press_button(dialog, wxID_OK);
                else
                    dialog->EndModal(code);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

  private:
    std::vector<int> queued;
};

// The file choices of the session: each takes the next queued path, an empty
// one or none meaning Cancel.
std::vector<wxString>& chosen_paths()
{
    static std::vector<wxString> paths;
    return paths;
}

bool choose_queued_path(wxFileDialog&, const wxString&, wxString* path)
{
    if (chosen_paths().empty())
        return false;
    *path = chosen_paths().front();
    chosen_paths().erase(chosen_paths().begin());
    return !path->empty();
}

// Prints on picture pages, as a printer would be handed the pages.
int& pages_printed()
{
    static int pages = 0;
    return pages;
}

wxPrinterError print_on_pictures(wxWindow*, wxPrintout& printout, wxPrintDialogData&)
{
    pages_printed() += static_cast<int>(print_to_pictures(printout, {850, 1100, 100, 96}, wxString()).size());
    return wxPRINTER_NO_ERROR;
}

bool open_no_browser(const wxString&)
{
    return true;
}

bool wait_for(const std::function<bool()>& done, int limit_ms)
{
    for (int waited = 0; waited < limit_ms; waited += 10)
    {
        if (done())
            return true;
        pump_events(1);
    }
    return done();
}

void click(wxButton* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
    pump_events();
}

void fire_menu(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame->GetEventHandler()->ProcessEvent(command);
    pump_events();
}

// The first row of the grid whose size cell is empty.
int first_free_row(const wxGrid& grid, int length_column)
{
    int row = 0;
    while (row < grid.GetNumberRows() && !grid.GetCellValue(row, length_column).empty())
        ++row;
    return row;
}

// The print preview the Preview command opened, captured as name and closed
// again; false when none was open.
bool close_print_preview(const std::string& name)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (wxPreviewFrame* preview = dynamic_cast<wxPreviewFrame*>(window))
        {
            pump_events();
            capture_window(preview, name.c_str());
            preview->Close();
            pump_events();
            return true;
        }
    return false;
}

// The one line the toolkit writes itself: a grid scrolled (sideways, by a
// Tab into a column off screen, or back) after one of its cells was edited.
// The GUI library moves every window inside the scrolled grid, the hidden
// editor control of the finished edit too, and the toolkit refuses a place
// for a hidden widget. A plain grid of the library writes it the same way.
bool is_grid_scroll_line(const std::string& line)
{
    const std::string domain = "): Gtk-CRITICAL **: ";
    const std::string message = "gtk_widget_set_allocation: assertion '_gtk_widget_get_visible (widget) || "
                                "_gtk_widget_is_toplevel (widget)' failed";
    // "(program:pid): Gtk-CRITICAL **: hh:mm:ss.mmm: message"
    const size_t at = line.find(domain);
    if (line.empty() || line[0] != '(' || at == std::string::npos)
        return false;
    const size_t time_end = line.find(": ", at + domain.size());
    return time_end != std::string::npos && line.substr(time_end + 2) == message;
}

template <class T> std::string kind_of()
{
    return typeid(T).name();
}

// How the program starts: the very first time (the language dialog, the
// built-in sample), or later with stored settings in one arrangement and
// language; the language the session switches into at run time.
struct t_start
{
    const char* name;
    bool first;
    uint8_t two_panels;
    const char* language;
    const char* switch_to;
    // The Tab into Label scrolls the parts grid sideways (a laptop's
    // screen, English column widths).
    bool tab_scrolls_grid;
};

// Names the start in test listings, not its bytes.
void PrintTo(const t_start& start, std::ostream* out)
{
    *out << start.name;
}

class QuietSession : public ::testing::TestWithParam<t_start>
{
};

std::string capture_name(const t_start& start, const char* what)
{
    return std::string("quiet_session_") + start.name + "_" + what;
}

// Start, a parts row typed cell by cell with Tab, a run that gives
// true-shape and rectangular layouts, every dialog the main window opens
// (its tool and result buttons, the print commands with their preview, the
// shape editor of a parts row, Insert piece and Piece properties of the
// diagram, the project's options) answered as a user would, a switch into
// another language through the Interface dialog with the kept dialogs
// opened again in it, the typed row's outline loaded from a drawing in the
// shape editor (Load, then OK), the close. Nothing comes on standard error
// but the toolkit's own line of a grid scrolled after an edit
// (is_grid_scroll_line): no control given less room than it needs (the start
// once laid the frame out in the toolkit's placeholder of 2 x 1 pixels; the
// technical settings squeezed a check box with a Devanagari caption; a
// dialog opened again in a wider language squeezed its check boxes and radio
// buttons while the window manager was still giving it its new size; on a
// laptop's screen the view options ran past the pane in Greek), no picture
// handler added twice.
TEST_P(QuietSession, StartRunDialogsAndCloseWriteNoComplaintToStandardError)
{
    const t_start& start = GetParam();
    use_fresh_home(std::string("quiet_") + start.name);
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
    const std::string settings = documents + "/velcoria/zarnline/settings";
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(settings.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    if (!start.first)
    {
        init_grid_columns(g_interface_store);
        t_interface_layout layout;
        init_interface_layout_defaults(layout, g_interface_store.columns);
        layout.two_panels = start.two_panels;
        g_interface_store.layout = &layout;
        g_interface_store.first_start = 0;
        g_interface_store.settings.language = start.language;
        ASSERT_TRUE(write_interface_file(g_interface_store, (settings + "/interface.xml").c_str(), false,
                                         true, true));
        g_interface_store.layout = nullptr;
    }
    const wxString project = wxString::FromUTF8((fresh_test_folder("project") + "/session.xml").c_str());

    t_message_script messages({});
    t_session_dialogs dialogs;
    const t_file_dialog_runner previous_files = set_file_dialog_runner(choose_queued_path);
    const t_print_function previous_print = set_print_function(print_on_pictures);
    const t_browser_launcher previous_browser = set_browser_launcher(open_no_browser);
    chosen_paths().clear();
    pages_printed() = 0;
    t_captured_stderr captured(fresh_test_folder("stderr") + "/stderr.txt");

    g_sashes_applied = 0;
    start_common();
    start_interactive(nullptr);
    ASSERT_NE(g_main_window, nullptr);
    t_main_zarn_window* w = g_main_window;
    wait_until_maximised(w);
    EXPECT_TRUE(capture_window(w, capture_name(start, "start").c_str()));

    // The sample, quickly, and a board material of plain rectangles beside
    // it, typed as a user would, so that both kinds of layout come out.
    g_optimizer->load_sample_true_shape_project();
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 2.0;
    w->parts_grid->clear_rows();
    w->parts_grid->load_list(*g_optimizer->parts);
    w->stock_grid->clear_rows();
    w->stock_grid->load_list(*g_optimizer->stock);
    const t_parts_columns& pc = g_interface_store.columns.parts[0];
    const t_stock_columns& sc = g_interface_store.columns.stock[0];
    const int part_row = first_free_row(*w->parts_grid, pc.Length);
    {
        t_parts_grid& grid = *w->parts_grid;
        grid.SetGridCursor(part_row, pc.Length);
        grid.MakeCellVisible(part_row, pc.Length);
        grid.SetFocus();
        ASSERT_TRUE(wait_for_focus_in(&grid));
        const int view_start = grid.GetViewStart().x;
        wxUIActionSimulator keys;
        for (const char* cell : k_typed_cells)
        {
            for (const char* key = cell; *key != '\0'; ++key)
                ASSERT_TRUE(type_key(keys, *key));
            ASSERT_TRUE(type_key(keys, WXK_TAB));
        }
        pump_events();
        const int typed_columns[] = {pc.Length, pc.Width, pc.Quantity, pc.Material, pc.Rotation};
        for (size_t k = 0; k < std::size(typed_columns); ++k)
            EXPECT_EQ(grid.GetCellValue(part_row, typed_columns[k]), k_typed_cells[k]);
        EXPECT_EQ(grid.GetGridCursorCol(), pc.Label) << "the last Tab goes into Label";
        if (start.tab_scrolls_grid)
        {
            EXPECT_GT(grid.GetViewStart().x, view_start) << "the grid scrolled sideways to show Label";
        }
        EXPECT_TRUE(capture_window(w, capture_name(start, "typed").c_str()));
    }
    w->parts_grid->SetCellValue(part_row, pc.use_it, "1");
    const int stock_row = first_free_row(*w->stock_grid, sc.Length);
    w->stock_grid->SetCellValue(stock_row, sc.Length, "1000");
    w->stock_grid->SetCellValue(stock_row, sc.Width, "600");
    w->stock_grid->SetCellValue(stock_row, sc.Quantity, "2");
    w->stock_grid->SetCellValue(stock_row, sc.Material, "board");
    w->stock_grid->SetCellValue(stock_row, sc.use_it, "1");
    click(w->start_button);
    const bool run_ended = wait_for(
        [w]()
        {
            wxCriticalSectionLocker locker(w->thread_lock);
            return w->worker_thread == nullptr && !w->run_going && g_progress_dialog != nullptr &&
                   !g_progress_dialog->IsShown();
        },
        180000);
    ASSERT_TRUE(run_ended);
    const int32_t nest_sheets = g_optimizer->results_nest->count;
    EXPECT_GT(nest_sheets, 0);
    EXPECT_GT(g_optimizer->results_2d->count, 0);
    EXPECT_TRUE(capture_window(w, capture_name(start, "results").c_str()));

    // The tool buttons' dialogs; the update server has a newer version.
    {
        t_loopback_http_server server("HTTP/1.0 200 OK", k_newer_version);
        setenv("ZARNLINE_VERSION_ADDRESS", server.address().c_str(), 1);
        for (wxButton* button : {w->settings_button, w->interface_button, w->about_button, w->updates_button,
                                 w->statistics_button})
            click(button);
        unsetenv("ZARNLINE_VERSION_ADDRESS");
    }
    // The result buttons: picture size, DXF options, the print direction
    // for printing and for the preview, which is closed again.
    click(w->save_picture_button);
    click(w->export_dxf_button);
    dialogs.answer_next({wxID_OK});
    click(w->print_image_button);
    dialogs.answer_next({wxID_OK});
    click(w->preview_image_button);
    EXPECT_TRUE(close_print_preview(capture_name(start, "preview")));
    click(w->print_parts_button);
    click(w->print_stock_button);
    EXPECT_GT(pages_printed(), 2) << "the sheets, the parts and the stock";

    // The shape editor of the first parts row; Insert piece on a rectangular
    // layout and on a true-shape one, and the properties of a part.
    click_cell(*w->parts_grid, 0, pc.Shape);
    if (g_optimizer->results_2d->count > 0)
    {
        w->show_result(nest_sheets);
        g_layout_view.insert_index = 0;
        fire_menu(w, k_insert_piece_item);
    }
    w->show_result(0);
    g_layout_view.selected_part = 0;
    fire_menu(w, k_piece_properties_item);
    g_layout_view.insert_index = 0;
    fire_menu(w, k_insert_piece_item);

    // The project: saved with the options asked (cancelled), saved whole,
    // loaded again with the options confirmed.
    dialogs.answer_next({k_project_choice_save});
    click(w->project_button);
    chosen_paths() = {project};
    dialogs.answer_next({k_project_choice_save_everything});
    click(w->project_button);
    EXPECT_TRUE(wxFileExists(project));
    chosen_paths() = {project};
    dialogs.answer_next({k_project_choice_load, wxID_OK});
    click(w->project_button);

    // The language switched as the Interface dialog's OK switches it, and
    // the dialogs kept between openings shown again in the new language.
    g_interface_store.settings.language = start.switch_to;
    dialogs.answer_next({wxID_OK});
    click(w->interface_button);
    EXPECT_EQ(std::string(g_interface_store.settings.language.text), start.switch_to);
    EXPECT_TRUE(capture_window(w, capture_name(start, "switched").c_str()));
    for (wxButton* button : {w->settings_button, w->about_button, w->statistics_button,
                             w->save_picture_button, w->export_dxf_button})
        click(button);
    dialogs.answer_next({wxID_OK});
    click(w->print_image_button);
    click_cell(*w->parts_grid, 0, pc.Shape);
    w->show_result(0);
    g_layout_view.selected_part = 0;
    fire_menu(w, k_piece_properties_item);

    // The outline of the typed row loaded from a drawing in the shape editor
    // (its Load, then OK), the grid scrolled back to the row's Shape cell.
    w->parts_grid->MakeCellVisible(part_row, pc.Shape);
    chosen_paths() = {wxString::FromUTF8(TEST_DATA_DIR "/dxf/seed_square_with_hole.dxf")};
    dialogs.answer_next({k_load_then_ok});
    click_cell(*w->parts_grid, part_row, pc.Shape);
    EXPECT_TRUE(chosen_paths().empty()) << "the Load asked for the drawing";
    EXPECT_EQ(w->parts_grid->GetCellValue(part_row, pc.Length), "4")
        << "the drawing's 4 x 4 outline is the part's";
    EXPECT_TRUE(capture_window(w, capture_name(start, "shape_loaded").c_str()));

    w->Close();
    pump_events();
    shut_down(false);
    // Children of the main window, gone with it.
    g_technical_settings_window = nullptr;
    g_interface_settings_window = nullptr;
    g_statistics_window = nullptr;
    g_project_selector_window = nullptr;
    g_project_options_window = nullptr;
    g_about_window = nullptr;
    g_updates_window = nullptr;
    g_progress_dialog = nullptr;
    g_image_size_dialog = nullptr;
    g_print_direction_dialog = nullptr;
    g_manual_draw_shapes_window = nullptr;
    const std::string written = captured.text();
    set_file_dialog_runner(previous_files);
    set_print_function(previous_print);
    set_browser_launcher(previous_browser);

    std::set<std::string> expected = {kind_of<t_progress_dialog_window>(),
                                      kind_of<t_technical_settings_zarn_window>(),
                                      kind_of<t_interface_settings_window>(),
                                      kind_of<t_about_window_zarn>(),
                                      kind_of<t_updates_window>(),
                                      kind_of<t_statistics_zarn_window>(),
                                      kind_of<t_image_size_window>(),
                                      kind_of<t_export_dxf_options_window>(),
                                      kind_of<t_print_direction_selector_window>(),
                                      kind_of<t_manual_draw_shapes_window>(),
                                      kind_of<t_insert_piece_rectangular_window>(),
                                      kind_of<t_piece_properties_window>(),
                                      kind_of<t_project_selector_window>(),
                                      kind_of<t_project_save_load_options_window>()};
    if (start.first)
        expected.insert(kind_of<t_choose_lang_window>());
    for (const std::string& kind : expected)
        EXPECT_EQ(dialogs.kinds.count(kind), 1u) << "not shown: " << kind;
    std::vector<std::string> complaints = complaints_in(written);
    complaints.erase(std::remove_if(complaints.begin(), complaints.end(), is_grid_scroll_line),
                     complaints.end());
    EXPECT_TRUE(complaints.empty()) << "standard error:" << listed_complaints(complaints);
}

// The first start in English; later starts side by side and in tabs; a
// laptop's screen side by side, in Chinese switched into Greek and in
// English switched into Russian (the test list runs those on a screen of
// 1366 x 768 only, where the Tab into Label scrolls the parts grid
// sideways). Between their starts and their switches the sessions speak
// English, German, Russian, Thai, Hindi (whose technical settings once
// squeezed a check box), Arabic, Chinese and Greek.
INSTANTIATE_TEST_SUITE_P(EachStart, QuietSession,
                         ::testing::Values(t_start{"FirstStart", true, 0, "English", "German", false},
                                           t_start{"SideBySide", false, 0, "Russian", "Thai", false},
                                           t_start{"Tabbed", false, 1, "Hindi", "Arabic", false},
                                           t_start{"LaptopScreen", false, 0, "Chinese", "Greek", false},
                                           t_start{"LaptopScreenEnglish", false, 0, "English", "Russian",
                                                   true}),
                         [](const ::testing::TestParamInfo<t_start>& info) { return info.param.name; });

} // namespace
