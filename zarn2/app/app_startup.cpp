#include "zarn2/app/app_startup.h"

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/files/project_sections.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"
#include "texts/wx/choose_lang_window.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/app_version.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/program_folders.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/app/run_heap_growth.h"
#include "zarn2/app/run_outcome_message.h"
#include "zarn2/app/settings_files.h"
#include "zarn2/app/thread_counts.h"
#include "zarn2/app/window_icon.h"
#include "drawing/layout_display_state.h"
#include "zarn2/render/gui_font.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/stdpaths.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace
{
constexpr const char* k_english = "English";
const wxPoint k_main_window_position(50, 50);
const wxSize k_main_window_size(450, 340);

void validate_fonts(t_interface_settings& settings)
{
    validate_font_record(settings.font);
    validate_font_record(settings.font_print);
    validate_font_record(settings.font_grid);
}

void choose_first_language()
{
    g_choose_lang_window =
        new t_choose_lang_window(g_main_window, "Language", wxDefaultPosition, wxDefaultSize, window_icon());
    fit_dialog(*g_choose_lang_window);
    g_choose_lang_window->CentreOnScreen(wxBOTH);
    // The dialog has only OK: its answer does not matter, its selection does.
    g_choose_lang_window->ShowModal();
    g_interface_store.settings.language =
        g_choose_lang_window->radio_box->GetStringSelection().utf8_str().data();
    g_interface_store.first_start = 0;
    g_optimizer->load_sample_true_shape_project();
}

// What the start-up tells the user once the main window is on screen.
struct t_start_notices
{
    wxString stock_library_without_memory;  // the library's path when it could not get its memory
    wxString stock_library_not_loaded;      // its path when it exists but did not read for another cause
    wxString stock_library_read_in_part;    // its path when it read with rows left out
    t_rows_left_out stock_library_left_out; // what the library's read left out
    wxString project_without_memory;        // the project's path when it could not get its memory
    t_rows_left_out left_out;               // what the project's read left out
};

bool has_notices(const t_start_notices& notices)
{
    return !notices.stock_library_without_memory.empty() || !notices.stock_library_not_loaded.empty() ||
           !rows_left_out_lines(notices.stock_library_left_out).empty() ||
           !notices.project_without_memory.empty() || !rows_left_out_lines(notices.left_out).empty();
}

void tell_start_notices(const t_start_notices& notices, wxWindow* parent)
{
    // Each box of the stock library ends by saying that the session leaves
    // the file as it is.
    const std::string not_saved = g_txt_stock_library_not_saved_session;
    if (!notices.stock_library_without_memory.empty())
        report_no_memory_to_load(notices.stock_library_without_memory.utf8_str().data(), parent, not_saved);
    if (!notices.stock_library_not_loaded.empty())
        report_file_not_loaded(notices.stock_library_not_loaded.utf8_str().data(), parent, not_saved);
    // The user named no file: the box names the library the rows were left out of.
    report_rows_left_out_of(notices.stock_library_read_in_part.utf8_str().data(),
                            notices.stock_library_left_out, parent, not_saved);
    if (!notices.project_without_memory.empty())
        report_no_memory_to_load(notices.project_without_memory.utf8_str().data(), parent);
    report_rows_left_out(notices.left_out, parent);
}

// The notices come over the main window once it has been shown and the
// toolkit has laid it out in the size the window manager gave it. The first
// show event comes while the toolkit may still have the frame's placeholder
// of a pixel or two: the window manager has mapped and maximised the frame,
// but its news of the frame's size has not yet come in (or, for the first
// frame of a process, the frame is not even mapped). A box opened then is
// centred on that placeholder, at the screen's top-left corner, or may end up
// behind the frame. The frame's own client size is no sign: it is the size
// asked for. The toolkit's size is looked at after each round of events
// (the news of a new size may leave the frame's client size as it was).
void tell_once_shown(t_main_zarn_window& window, const t_start_notices& notices)
{
    if (!has_notices(notices))
        return;
    struct t_progress
    {
        bool shown = false;
        bool told = false;
    };
    const std::shared_ptr<t_progress> progress = std::make_shared<t_progress>();
    const auto tell_once_placed = [&window, notices, progress]()
    {
        if (!progress->shown || progress->told || !window.has_room_of_its_own())
            return;
        progress->told = true;
        // After the event: the frame lays itself out in its new size first.
        window.CallAfter([&window, notices]() { tell_start_notices(notices, &window); });
    };
    window.Bind(wxEVT_SHOW,
                [progress, tell_once_placed](wxShowEvent& event)
                {
                    event.Skip();
                    if (!event.IsShown())
                        return;
                    progress->shown = true;
                    tell_once_placed();
                });
    window.Bind(wxEVT_IDLE,
                [tell_once_placed](wxIdleEvent& event)
                {
                    event.Skip();
                    tell_once_placed();
                });
}

// Reads the stock library, a file that exists, into the controller's stock
// list. A library that does not read, whatever the cause (it does not open,
// was cut short, is no XML, holds no stock, cannot get its memory), leaves
// the list as it was and is told, and the window never writes it in this
// session: the user's file may still hold the stock the list lacks. An
// empty file is such a library too: the program writes even an empty list
// as a library that reads, so an empty file is a damaged one. A library
// that reads with rows left out (a size, trim or grinding that is no
// number: a library kept by hand or by another program) is told with their
// count and never written in this session either, so that the user can mend
// those rows in the file.
void read_stock_library(const wxString& path, t_start_notices& notices)
{
    int32_t read = 0;
    try
    {
        read = read_stock_file(*g_optimizer->stock, path.utf8_str());
    }
    catch (const std::bad_alloc&)
    {
        g_main_window->stock_library_unread = true;
        notices.stock_library_without_memory = path;
        return;
    }
    if (read == 0)
    {
        g_main_window->stock_library_unread = true;
        notices.stock_library_not_loaded = path;
        return;
    }
    const t_stock_list& stock = *g_optimizer->stock;
    const t_rows_left_out left_out = {stock.rows_left_out, stock.rows_left_out_for_allowance, 0};
    if (rows_left_out_lines(left_out).empty())
        return;
    g_main_window->stock_library_unread = true;
    notices.stock_library_read_in_part = path;
    notices.stock_library_left_out = left_out;
}

// The project named on the command line, read as the Project command reads
// every section of it; what the read left out is told as that command tells
// it. A file that does not read is passed over in silence; one that cannot
// get its memory leaves the lists as they were and is told.
void load_project_argument(const wxString& path, t_start_notices& notices)
{
    t_optimizer& optimizer = *g_optimizer;
    const t_project_sections every_section;
    int32_t results_without_row = 0;
    int32_t loaded = 0;
    try
    {
        loaded =
            read_project(path, every_section, optimizer, g_interface_store.settings, &results_without_row);
    }
    catch (const std::bad_alloc&)
    {
        notices.project_without_memory = path;
        return;
    }
    if (loaded == 0)
        return;
    // The project's stock is the session's: a library the session does not
    // write does not hold it.
    g_main_window->stock_list_changed = true;
    notices.left_out = rows_left_out_by_read(every_section, optimizer, results_without_row);
    limit_thread_counts(*optimizer.parameters);
    optimizer.summarize_true_shape_results();
    optimizer.summarize_rectangular_results();
    optimizer.stop_requested = 1;
    g_layout_view.result_state = 0;
    validate_fonts(g_interface_store.settings);
    g_layout_view.results_from_file = 1;
}
} // namespace

void start_common()
{
    g_stop_file_path = wxString();
    g_interface_store.version = (std::string(k_app_base_version) + k_app_release_mark).c_str();
    g_optimizer = new t_optimizer();
}

void start_interactive(const wxString* project_file)
{
    grow_run_heaps_whole();
    g_interface_layout = new t_interface_layout();
    g_interface_store.layout = g_interface_layout;
    init_grid_columns(g_interface_store);
    init_interface_layout_defaults(*g_interface_layout, g_interface_store.columns);

    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    if (documents.empty())
        show_message_box("Documents path does not exist. Please contact us at " +
                             wxString::FromUTF8(k_app_contact_address),
                         "Error", wxOK | wxCENTRE, nullptr);
    const wxString product_folder = make_program_folders(documents, g_app_paths);

    read_settings_files(g_interface_store, *g_optimizer->parameters, g_app_paths);
    validate_fonts(g_interface_store.settings);

    g_main_window = new t_main_zarn_window("Zarnline", k_main_window_position, k_main_window_size);
    // English first, so that a message the chosen language lacks stays readable.
    set_language_by_name(k_english);
    if (g_interface_store.first_start != 0)
        choose_first_language();
    set_language_by_name(g_interface_store.settings.language.text);

    t_start_notices notices;
    g_app_paths.stock_file = product_folder + "stock.xml";
    if (wxFileExists(g_app_paths.stock_file))
        read_stock_library(g_app_paths.stock_file, notices);

    if (project_file != nullptr)
        load_project_argument(*project_file, notices);
    tell_once_shown(*g_main_window, notices);

    // The frame takes the screen's work area before it is shown, and is
    // maximised: a window manager maximises a window only once it is mapped,
    // and a first layout in the small frame the constructor makes would
    // squeeze the tool buttons to nothing (the toolkit warns about each).
    g_main_window->SetSize(wxGetClientDisplayRect());
    g_main_window->Maximize();
    g_main_window->Show();
}

void shut_down(bool batch_mode)
{
    if (!batch_mode && g_optimizer != nullptr)
    {
        write_settings_files(g_interface_store, *g_optimizer->parameters, g_app_paths);
        g_interface_store.layout = nullptr;
        delete g_interface_layout;
        g_interface_layout = nullptr;
        // The language dialog was a child of the main window and went with it.
        g_choose_lang_window = nullptr;
        free_window_icon();
    }
    delete g_optimizer;
    g_optimizer = nullptr;
    delete g_layout_editor;
    g_layout_editor = nullptr;
}
