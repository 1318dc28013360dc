#include "controller/optimizer.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/list_file_names.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/prompts/file_choice.h"
#include "drawing/layout_display_state.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include "tests/support/gui/input_waits.h"
#include "app_test_support.h"
#include "every_language.h"
#include "message_boxes_on_screen.h"
#include "start_up_session.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <utility>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// A stock item as the grid shows it: its length and how many there are.
struct t_stock_row
{
    double length;
    int quantity;
    bool operator==(const t_stock_row& other) const
    {
        return length == other.length && quantity == other.quantity;
    }
};

std::vector<t_stock_row> rows_of(const t_stock_list& stock)
{
    std::vector<t_stock_row> rows;
    for (int32_t i = 0; i < stock.count; ++i)
        rows.push_back({stock.items[i].length.to_double(), stock.items[i].quantity});
    return rows;
}

// The rows the stock grid shows, as a save would take them.
std::vector<t_stock_row> grid_rows(t_main_zarn_window& window)
{
    t_stock_list stock;
    window.stock_grid->transfer_to_project(stock);
    return rows_of(stock);
}

// The rows a stock file holds; none when it does not read.
std::vector<t_stock_row> stored_rows(const std::string& path)
{
    t_stock_list stock;
    if (read_stock_file(stock, path.c_str()) == 0)
        return {};
    return rows_of(stock);
}

// A stock library as the program writes it: five boards, three of each.
std::string written_library(const std::string& path)
{
    t_stock_list stock;
    for (int length : {2500, 2600, 2700, 2800, 3000})
    {
        t_stock_item item;
        item.length = t_measure(length);
        item.width = t_measure(1250);
        item.quantity = 3;
        stock.append(item);
    }
    EXPECT_TRUE(write_stock_file(stock, path.c_str()));
    return bytes_of(path);
}

// The same five boards and, as a hand-kept list writes it, a sixth whose
// length carries a thousands mark ("2'800"), which leaves its row out.
std::string library_with_a_row_left_out(const std::string& path)
{
    written_library(path);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str()));
    pugi::xml_node stock = document.child("data").child("stock");
    pugi::xml_node sixth = stock.append_copy(stock.child("row"));
    sixth.child("length").text().set("2'800");
    EXPECT_TRUE(document.save_file(path.c_str()));
    return bytes_of(path);
}

// The five boards cut off in their third row, as after a crash.
std::string library_cut_short(const std::string& path)
{
    const std::string whole = written_library(path);
    size_t third = whole.find("<row>");
    for (int row = 1; row < 3 && third != std::string::npos; ++row)
        third = whole.find("<row>", third + 1);
    EXPECT_NE(third, std::string::npos);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, third + 12);
    return bytes_of(path);
}

typedef std::string (*t_library_writer)(const std::string& path);

// A clock one second later at each reading, so that every backup copy of a
// session has a name of its own.
void ticking_clock(struct tm* now)
{
    static int ticks = 0;
    *now = {};
    now->tm_year = 2026 - 1900;
    now->tm_mon = 0;
    now->tm_mday = 5;
    now->tm_hour = 9 + ticks / 3600 % 12;
    now->tm_min = ticks / 60 % 60;
    now->tm_sec = ticks % 60;
    ++ticks;
}

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.insert(entry->d_name);
    closedir(dir);
    return names;
}

time_t modified_at(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// A time long before any test runs, in seconds since 1970.
constexpr time_t k_long_ago = 1000000000;

// What the user does with the stock between the start and the close.
enum t_session_step
{
    k_nothing,
    k_accept,
    k_accept_and_undo,
    k_type_row,
    k_paste_row, // Ctrl+V of a board copied in another program
    k_import,
    k_open_project,
    k_project_argument, // a project with stock named on the command line
};

// Parts that the five boards hold: the run uses some of them.
void put_parts_for_a_run()
{
    t_part part;
    part.length = t_measure(1200);
    part.width = t_measure(600);
    part.quantity = 6;
    g_optimizer->parts->append(part);
}

// Runs the parts from Start to its end; the progress dialog is left to the
// run, which closes it.
void run_to_the_end(t_main_zarn_window& window)
{
    t_modal_script dialogs({[](wxDialog*) {}});
    window.start();
    const bool over = run_events_until(
        [&window]()
        {
            wxCriticalSectionLocker locker(window.thread_lock);
            return window.worker_thread == nullptr && !window.run_going;
        });
    ASSERT_TRUE(over);
    ASSERT_EQ(g_layout_view.result_state, 1) << "a result to accept";
}

void accept(t_main_zarn_window& window)
{
    wxCommandEvent click(wxEVT_BUTTON);
    window.on_accept(click);
}

// The first row of grid whose length is empty; the row count when none is.
int first_free_row(const wxGrid& grid, int length_column)
{
    int row = 0;
    while (row < grid.GetNumberRows() && !grid.GetCellValue(row, length_column).empty())
        ++row;
    return row;
}

// Types a board of 1500 by 700, 4 of them, into the stock grid's first free
// row, as the user types it.
void type_row(t_main_zarn_window& window)
{
    t_stock_grid& grid = *window.stock_grid;
    const t_stock_columns& c = g_interface_store.columns.stock[0];
    const int row = first_free_row(grid, c.Length);
    ASSERT_LT(row, grid.GetNumberRows());
    grid.SetFocus();
    ASSERT_TRUE(wait_for_focus_in(&grid));
    wxUIActionSimulator keys;
    const std::pair<int, const char*> cells[] = {{c.Length, "1500"}, {c.Width, "700"}, {c.Quantity, "4"}};
    for (const auto& cell : cells)
    {
        grid.SetGridCursor(row, cell.first);
        grid.MakeCellVisible(row, cell.first);
        for (const char* key = cell.second; *key != '\0'; ++key)
            ASSERT_TRUE(type_key(keys, *key));
        ASSERT_TRUE(type_key(keys, WXK_TAB));
        EXPECT_EQ(grid.GetCellValue(row, cell.first), cell.second);
    }
    pump_events();
}

// Pastes a board of 1600 by 800, 3 of them, into the stock grid's first free
// row with Ctrl+V, as copied from a spreadsheet.
void paste_row(t_main_zarn_window& window)
{
    t_stock_grid& grid = *window.stock_grid;
    const t_stock_columns& c = g_interface_store.columns.stock[0];
    const int row = first_free_row(grid, c.Length);
    ASSERT_LT(row, grid.GetNumberRows());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("1600\t800\t3\r\n"));
    wxTheClipboard->Close();
    grid.SetGridCursor(row, c.Length);
    grid.MakeCellVisible(row, c.Length);
    grid.SetFocus();
    ASSERT_TRUE(wait_for_focus_in(&grid));
    wxUIActionSimulator keys;
    ASSERT_TRUE(type_key(keys, 'v', wxMOD_CONTROL));
    pump_events();
    EXPECT_EQ(grid.GetCellValue(row, c.Quantity), "3");
}

// Writes a project of one part and two boards of 1800 by 900.
std::string write_project_with_stock(const std::string& folder)
{
    const std::string path = folder + "/project.xml";
    t_parts_list parts;
    t_part part;
    part.length = t_measure(300);
    part.width = t_measure(200);
    parts.append(part);
    t_stock_list stock;
    t_stock_item item;
    item.length = t_measure(1800);
    item.width = t_measure(900);
    item.quantity = 2;
    stock.append(item);
    const t_technical_parameters parameters;
    EXPECT_TRUE(save_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr, nullptr,
                                  nullptr, nullptr, true, nullptr, nullptr, nullptr, nullptr));
    return path;
}

// Carries out the step on the shown window.
void take_step(t_session_step step, t_main_zarn_window& window, const std::string& folder)
{
    switch (step)
    {
    case k_nothing:
    case k_project_argument:
        break;
    case k_accept:
    case k_accept_and_undo:
    {
        run_to_the_end(window);
        const std::vector<t_stock_row> before = grid_rows(window);
        accept(window);
        ASSERT_EQ(g_layout_view.result_state, 2);
        EXPECT_NE(grid_rows(window), before) << "the run used boards";
        if (step == k_accept_and_undo)
        {
            accept(window);
            EXPECT_EQ(grid_rows(window), before);
        }
        break;
    }
    case k_type_row:
        type_row(window);
        break;
    case k_paste_row:
        paste_row(window);
        break;
    case k_import:
    {
        const std::string file = folder + "/imported.xml";
        t_stock_list stock;
        t_stock_item item;
        item.length = t_measure(2100);
        item.width = t_measure(1000);
        item.quantity = 7;
        stock.append(item);
        ASSERT_TRUE(write_stock_file(stock, file.c_str()));
        t_window_answers answers({}, {}, {wxString::FromUTF8(file.c_str())});
        wxCommandEvent click(wxEVT_BUTTON);
        window.on_import_stock(click);
        ASSERT_EQ(answers.file_questions.size(), 1u);
        break;
    }
    case k_open_project:
    {
        // Every section, as the options dialog offers them.
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }},
                                 {wxString::FromUTF8(write_project_with_stock(folder).c_str())});
        window.load_project();
        ASSERT_EQ(answers.dialogs_shown, 1);
        break;
    }
    }
}

constexpr const char* k_close_parts_question = "Do you want to save the parts?";
constexpr const char* k_not_saved = "The stock library was not saved in this session.\n"
                                    "The stock of this session is kept in the backup copy:\n";

// What the close tells.
enum t_told
{
    k_nothing_told,
    k_told_backup,    // the backup copy that holds the session's stock
    k_told_no_backup, // that not even a backup copy could be written
};

// A session from the start to the close, and what its close tells. In a
// session whose close tells that no backup copy could be written, a file
// stands where the backup folder was.
struct t_session
{
    const char* name;
    const char* why;
    t_library_writer library;
    bool library_read_whole;
    t_session_step step;
    t_told told;
};

// Starts the program with the library, takes the step and closes the
// window. A close that tells names, in one Info box over the window, the
// backup copy it wrote itself, which holds the stock the window showed,
// and leaves the library byte for byte; a close that does not tell writes
// the library when it read whole and leaves it otherwise.
void check_session(const t_session& c)
{
    use_fresh_home("session");
    const Folders folders;
    const std::string folder = fresh_test_folder("session_files");
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string library = folders.product + "/stock.xml";
    const std::string library_bytes = c.library(library);
    struct timeval long_ago[2] = {{k_long_ago, 0}, {k_long_ago, 0}};
    ASSERT_EQ(utimes(library.c_str(), long_ago), 0);
    g_interface_store.first_start = 0;
    t_boxes_over_window boxes;

    start_common();
    if (c.step == k_accept || c.step == k_accept_and_undo)
        put_parts_for_a_run();
    const wxString project = wxString::FromUTF8(write_project_with_stock(folder).c_str());
    start_interactive(c.step == k_project_argument ? &project : nullptr);
    ASSERT_NE(g_main_window, nullptr);
    t_main_zarn_window& window = *g_main_window;
    wait_until_maximised(&window);
    const size_t told_at_start = c.library_read_whole ? 0u : 1u;
    EXPECT_TRUE(
        run_events_until([told_at_start]() { return t_boxes_over_window::boxes().size() >= told_at_start; }));
    pump_events();
    ASSERT_EQ(boxes.boxes().size(), told_at_start);

    // Once the start-up has made the backup folder, as when a user
    // removes it while the window is open.
    if (c.told == k_told_no_backup)
    {
        ASSERT_EQ(rmdir(folders.backup.c_str()), 0);
        std::ofstream(folders.backup, std::ios::binary) << "not a folder";
    }
    take_step(c.step, window, folder);
    const std::vector<t_stock_row> shown = grid_rows(window);
    const std::set<std::string> backups_before = names_in(folders.backup);
    const size_t boxes_before = boxes.boxes().size();

    window.Close();
    pump_events();
    EXPECT_EQ(g_main_window, nullptr) << "the window closes as ever";
    shut_down(false);

    std::vector<t_boxes_over_window::t_box> at_close;
    for (size_t i = boxes_before; i < boxes.boxes().size(); ++i)
        if (boxes.boxes()[i].text != k_close_parts_question)
            at_close.push_back(boxes.boxes()[i]);
    if (c.told == k_told_no_backup)
    {
        ASSERT_EQ(at_close.size(), 1u) << "told once";
        EXPECT_EQ(at_close[0].caption, "Error");
        EXPECT_TRUE(at_close[0].over_shown_window);
        EXPECT_TRUE(at_close[0].text.StartsWith("The stock library was not saved in this session.\n"
                                                "Cannot save the file: " +
                                                wxString::FromUTF8((folders.backup + "/stock_").c_str())))
            << at_close[0].text;
    }
    else if (c.told == k_told_backup)
    {
        ASSERT_EQ(at_close.size(), 1u) << "told once";
        EXPECT_EQ(at_close[0].caption, "Info");
        EXPECT_TRUE(at_close[0].over_shown_window);
        const wxString prefix = k_not_saved;
        ASSERT_TRUE(at_close[0].text.StartsWith(prefix)) << at_close[0].text;
        const std::string backup = at_close[0].text.Mid(prefix.size()).utf8_str().data();
        const std::string backup_folder = folders.backup + "/";
        ASSERT_EQ(backup.compare(0, backup_folder.size(), backup_folder), 0) << backup;
        EXPECT_EQ(backups_before.count(backup.substr(backup_folder.size())), 0u)
            << "the copy the close wrote";
        EXPECT_TRUE(exists(backup));
        EXPECT_EQ(stored_rows(backup), shown) << "the copy holds the session's stock";
    }
    else
    {
        EXPECT_TRUE(at_close.empty()) << "nothing is told at close";
    }
    if (c.library_read_whole)
    {
        EXPECT_NE(modified_at(library), k_long_ago) << "written at close";
        EXPECT_EQ(stored_rows(library), shown);
    }
    else
    {
        EXPECT_TRUE(bytes_of(library) == library_bytes) << "the library is as it was";
    }
}

// A session whose stock library could not be read whole (rows left out, a
// file cut short) never writes it, and the stock the session changed (an
// accepted result, boards typed in, a stock file imported) went, at the
// close, only to a backup copy, with no word: the next start showed the old
// quantities, so boards already cut showed as still there. The start-up's
// box now says the library is not saved in the session, and the close of
// such a session that changed the stock names the backup copy that holds
// it. A session that changed nothing, or whose library read whole, tells
// nothing at close. Each session is a test of its own: a start of the
// program takes seconds under the sanitizers, many more on a busy machine.
const t_session k_sessions[] = {
    {"RowLeftOutResultAccepted", "a library with a row left out, a result accepted",
     &library_with_a_row_left_out, false, k_accept, k_told_backup},
    {"RowLeftOutResultAcceptedAndTakenBack",
     "a library with a row left out, a result accepted and taken back", &library_with_a_row_left_out, false,
     k_accept_and_undo, k_told_backup},
    {"RowLeftOutStockImported", "a library with a row left out, a stock file imported",
     &library_with_a_row_left_out, false, k_import, k_told_backup},
    {"RowLeftOutProjectOpened", "a library with a row left out, a project opened with its stock",
     &library_with_a_row_left_out, false, k_open_project, k_told_backup},
    {"RowLeftOutProjectOnTheCommandLine",
     "a library with a row left out, a project with stock named on the command line",
     &library_with_a_row_left_out, false, k_project_argument, k_told_backup},
    {"RowLeftOutNothingChanged", "a library with a row left out, nothing changed",
     &library_with_a_row_left_out, false, k_nothing, k_nothing_told},
    {"CutShortBoardTyped", "a library cut short, a board typed into the stock grid", &library_cut_short,
     false, k_type_row, k_told_backup},
    {"CutShortBoardPasted", "a library cut short, a board pasted into the stock grid", &library_cut_short,
     false, k_paste_row, k_told_backup},
    {"CutShortNothingChanged", "a library cut short, nothing changed", &library_cut_short, false, k_nothing,
     k_nothing_told},
    {"CutShortBoardTypedNoBackupFolder", "a library cut short, a board typed in, and no backup folder",
     &library_cut_short, false, k_type_row, k_told_no_backup},
    {"WrittenResultAccepted", "the library as the program writes it, a result accepted", &written_library,
     true, k_accept, k_nothing_told},
    {"WrittenBoardTyped", "the library as the program writes it, a board typed in", &written_library, true,
     k_type_row, k_nothing_told},
    {"WrittenBoardPasted", "the library as the program writes it, a board pasted", &written_library, true,
     k_paste_row, k_nothing_told},
};

void PrintTo(const t_session& c, std::ostream* out)
{
    *out << c.name;
}

class StockLibrarySession : public ::testing::TestWithParam<t_session>
{
};

TEST_P(StockLibrarySession, ASessionThatDoesNotSaveTheLibrarySaysWhereItsStockWent)
{
    const t_session& c = GetParam();
    SCOPED_TRACE(c.why);
    const t_app_clock previous_clock = set_app_clock(&ticking_clock);
    check_session(c);
    set_app_clock(previous_clock);
}

INSTANTIATE_TEST_SUITE_P(EachSession, StockLibrarySession, ::testing::ValuesIn(k_sessions),
                         [](const ::testing::TestParamInfo<t_session>& info)
                         { return std::string(info.param.name); });

// The stock file a chooser answers with; the chooser is not shown.
std::string& chosen_stock_file()
{
    static std::string path;
    return path;
}

bool choose_stock_file(wxFileDialog&, const wxString&, wxString* path)
{
    *path = wxString::FromUTF8(chosen_stock_file().c_str());
    return true;
}

// The start-up's box and the close's box of a session that does not save
// the library, as the user sees them over the window, in each language:
// captured to captures/stock_library_session_<language>_1.png and _2.png.
class StockLibraryBoxesTest : public ::testing::TestWithParam<const char*>
{
  protected:
    void TearDown() override
    {
        g_interface_store.settings.language = "English";
        set_language_by_name("English");
    }
};

TEST_P(StockLibraryBoxesTest, TheBoxesOfASessionThatDoesNotSaveTheLibraryStandOverTheWindow)
{
    const char* language = GetParam();
    use_fresh_home("boxes");
    const Folders folders;
    const std::string folder = fresh_test_folder("boxes_files");
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    library_with_a_row_left_out(folders.product + "/stock.xml");
    chosen_stock_file() = folder + "/imported.xml";
    written_library(chosen_stock_file());
    g_interface_store.first_start = 0;
    // No settings file: the start-up applies the language the settings hold.
    g_interface_store.settings.language = language;
    const t_file_dialog_runner previous = set_file_dialog_runner(&choose_stock_file);
    {
        t_message_boxes_on_screen boxes([]() { return g_main_window; },
                                        std::string("stock_library_session_") + language);
        start_common();
        start_interactive(nullptr);
        ASSERT_NE(g_main_window, nullptr);
        wait_until_maximised(g_main_window);
        EXPECT_TRUE(run_events_until([&boxes]() { return !boxes.boxes.empty(); })) << "the start-up's box";
        wxCommandEvent click(wxEVT_BUTTON);
        g_main_window->on_import_stock(click);
        g_main_window->Close();
        pump_events();
        shut_down(false);

        ASSERT_EQ(boxes.boxes.size(), 2u);
        for (const t_message_boxes_on_screen::t_box& box : boxes.boxes)
        {
            SCOPED_TRACE(box.text.utf8_str().data());
            EXPECT_EQ(box.caption, "Info");
            EXPECT_TRUE(box.main_window.Contains(box.place)) << "over the window";
        }
        EXPECT_TRUE(boxes.boxes[0].text.Contains("\n" + wxString::FromUTF8(g_txt_rows_left_out) + ": 1\n"));
        EXPECT_TRUE(
            boxes.boxes[0].text.EndsWith("\n" + wxString::FromUTF8(g_txt_stock_library_not_saved_session)));
        EXPECT_TRUE(boxes.boxes[1].text.StartsWith(wxString::FromUTF8(g_txt_stock_library_was_not_saved) +
                                                   "\n" + wxString::FromUTF8(g_txt_session_stock_in_backup) +
                                                   ":\n"));
        if (std::string(language) != "English")
        {
            EXPECT_FALSE(boxes.boxes[1].text.StartsWith(k_not_saved)) << "the box reads in the language";
        }
    }
    set_file_dialog_runner(previous);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, StockLibraryBoxesTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
