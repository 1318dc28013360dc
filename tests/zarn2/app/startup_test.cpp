#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/files/interface_file.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/files/project_file.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/files/stock_file.h"
#include "project/settings/interface_store.h"
#include "project/files/technical_file.h"
#include "project/settings/technical_parameters.h"
#include "texts/wx/choose_lang_window.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/prompts/message_box.h"
#include "drawing/layout_display_state.h"
#include "tests/support/failing_xml_blocks.h"

#include "address_space_limit.h"
#include "frame_configure_held.h"
#include "app_test_support.h"
#include "start_up_session.h"
#include "message_boxes_on_screen.h"
#include "title_bar.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/radiobox.h>
#include <wx/stdpaths.h>
#include <wx/thread.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// One interactive run of the program in this process: start-up, the main
// window closed as by the user, shutdown.
void start_and_close(const wxString* project = nullptr)
{
    start_common();
    start_interactive(project);
    // The window manager shows the window some events later; the user
    // sees it before closing it.
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    ASSERT_NE(g_main_window, nullptr);
    g_main_window->Close();
    pump_events();
    EXPECT_EQ(g_main_window, nullptr) << "the closed window is destroyed";
    shut_down(false);
}

// Selects the language of that name in the Language dialog and presses OK.
t_modal_script::t_action choose_language(const char* name)
{
    return [name](wxDialog* dialog)
    {
        t_choose_lang_window* window = dynamic_cast<t_choose_lang_window*>(dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Language");
        EXPECT_GE(dialog->GetSize().GetWidth(), title_bar_need(*dialog)) << "the title shows whole";
        EXPECT_TRUE(window_icon().IsOk()) << "the dialog's icon";
        capture_window(dialog, "language_dialog");
        window->radio_box->SetStringSelection(name);
        dialog->EndModal(wxID_OK);
    };
}

TEST(StartUp, FirstStartMakesTheFoldersAsksTheLanguageOnceAndWritesTheSettingsAtExit)
{
    use_fresh_home("first");
    const Folders folders;
    ASSERT_FALSE(folders.documents.empty());
    t_message_script messages({});
    t_modal_script dialogs({choose_language("German")});

    start_common();
    start_interactive(nullptr);
    // The window manager shows the window some events later; the user
    // sees it before closing it.
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    ASSERT_NE(g_main_window, nullptr);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(g_main_window->GetTitle(), "Zarnline");
    EXPECT_TRUE(g_main_window->IsShown());
    EXPECT_TRUE(exists(folders.settings));
    EXPECT_TRUE(exists(folders.backup));
    EXPECT_STREQ(g_interface_store.settings.language.text, "German");
    EXPECT_EQ(g_interface_store.first_start, 0);
    EXPECT_STREQ(g_interface_store.version.text, "2021.12.16.0.beta");
    EXPECT_GT(g_optimizer->parts->count, 0) << "the true-shape sample";
    EXPECT_FALSE(exists(folders.settings + "/interface.xml")) << "written at exit, not before";
    capture_window(g_main_window, "main_window");

    g_main_window->Close();
    pump_events();
    EXPECT_EQ(g_main_window, nullptr);
    shut_down(false);
    EXPECT_TRUE(exists(folders.settings + "/interface.xml"));
    EXPECT_TRUE(exists(folders.settings + "/technical.xml"));
    EXPECT_FALSE(exists(folders.settings + "/zarn.xml"));
    // The sample's parts fill the parts grid, which then counts as changed:
    // the close asks once (in German) whether to save them, and nothing else
    // is said.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, "info");

    // A second start of the program: the flag comes back from the file.
    g_interface_store.first_start = 1;
    g_interface_store.settings.language = "English";
    start_and_close();
    EXPECT_EQ(dialogs.shown, 1) << "no Language dialog at the second start";
    EXPECT_STREQ(g_interface_store.settings.language.text, "German");
}

// Writes a settings file holding the interface settings (marked by the
// picture size) and the technical parameters (marked by the fraction index)
// under one "data" element, as the older combined file does; either part can
// be left out.
void write_settings(const std::string& path, int picture_size, int fraction_index, bool with_interface,
                    bool with_technical)
{
    const std::string interface_part = path + ".interface";
    const std::string technical_part = path + ".technical";
    g_interface_store.first_start = 0;
    g_interface_store.settings.image_size_to_file = picture_size;
    ASSERT_TRUE(write_interface_file(g_interface_store, interface_part.c_str(), false, true, true));
    t_technical_parameters parameters;
    parameters.round_to_fractional_index = fraction_index;
    ASSERT_TRUE(write_technical_file(parameters, technical_part.c_str()));

    pugi::xml_document merged;
    pugi::xml_node data = merged.append_child("data");
    for (const std::string& part : {interface_part, technical_part})
    {
        const bool wanted = part == interface_part ? with_interface : with_technical;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(part.c_str()));
        if (wanted)
            for (pugi::xml_node child : doc.child("data").children())
                data.append_copy(child);
        std::remove(part.c_str());
    }
    ASSERT_TRUE(merged.save_file(path.c_str(), "\t"));
}

TEST(StartUp, EachSettingsFileFallsBackToTheOlderCombinedFileOnItsOwn)
{
    struct Case
    {
        const char* why;
        bool interface_file;
        bool technical_file;
        int expected_picture_size; // 100 older file, 200 interface.xml
        int expected_fraction;     // 1 older file, 2 technical.xml
    };
    const std::vector<Case> cases = {
        {"only the older file: both records come from it", false, false, 100, 1},
        {"interface.xml present, technical.xml missing", true, false, 200, 1},
        {"technical.xml present, interface.xml missing", false, true, 100, 2},
        {"both new files: the older one is not read", true, true, 200, 2},
    };
    t_message_script messages({});
    t_modal_script dialogs({});
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        use_fresh_home("case" + std::to_string(index++));
        const Folders folders;
        wxFileName::Mkdir(wxString::FromUTF8(folders.settings.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const std::string older = folders.settings + "/zarn.xml";
        write_settings(older, 100, 1, true, true);
        if (c.interface_file)
            write_settings(folders.settings + "/interface.xml", 200, 2, true, false);
        if (c.technical_file)
            write_settings(folders.settings + "/technical.xml", 200, 2, false, true);
        const std::string older_bytes = bytes_of(older);
        g_interface_store.first_start = 1;
        g_interface_store.settings.image_size_to_file = 0;

        start_common();
        start_interactive(nullptr);
        // The window manager shows the window some events later; the user
        // sees it before closing it.
        if (g_main_window != nullptr)
            wait_until_maximised(g_main_window);
        EXPECT_EQ(g_interface_store.settings.image_size_to_file, c.expected_picture_size);
        EXPECT_EQ(g_optimizer->parameters->round_to_fractional_index, c.expected_fraction);
        EXPECT_EQ(g_interface_store.first_start, 0);
        g_main_window->Close();
        pump_events();
        shut_down(false);

        EXPECT_EQ(bytes_of(older), older_bytes) << "the older file is only ever read";
        EXPECT_TRUE(exists(folders.settings + "/interface.xml"));
        EXPECT_TRUE(exists(folders.settings + "/technical.xml"));
    }
    EXPECT_EQ(dialogs.shown, 0) << "every settings file says the first start is over";
    EXPECT_TRUE(messages.messages().empty());
}

TEST(StartUp, ASettingsFileThatCannotBeWrittenIsReportedAndTheOtherStillWritten)
{
    use_fresh_home("unwritable");
    const Folders folders;
    t_message_script messages({});
    t_modal_script dialogs({choose_language("English")});
    start_common();
    start_interactive(nullptr);
    // The window manager shows the window some events later; the user
    // sees it before closing it.
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    g_main_window->Close();
    pump_events();
    // A folder in the place of the file: the save cannot replace it.
    wxFileName::Mkdir(g_app_paths.interface_file, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    shut_down(false);

    // First the close asks whether to save the sample's parts.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, "Do you want to save the parts?");
    EXPECT_EQ(messages.messages()[1].text,
              "Cannot save interface settings! Please contact us at zarnline@example.org");
    EXPECT_EQ(messages.messages()[1].caption, "Error");
    EXPECT_TRUE(exists(folders.settings + "/technical.xml"));
}

// Writes a project of one part, one stock item, one result of each sheet
// kind and thread counts no processor has.
std::string write_project_with_results(const std::string& folder)
{
    const std::string path = folder + "/with_results.xml";
    t_parts_list parts;
    t_part part;
    part.length = t_measure(120);
    part.width = t_measure(80);
    parts.append(part);
    t_stock_list stock;
    t_stock_item item;
    item.length = t_measure(1000);
    item.width = t_measure(500);
    stock.append(item);
    t_technical_parameters parameters;
    parameters.rectangular.num_threads = 100000;
    parameters.true_shape.num_threads = 100000;
    parameters.linear.num_threads = 100000;
    t_list sheets;
    t_list bars;
    t_list nests;
    sheets.append(new t_sheet_result());
    bars.append(new t_bar_result());
    nests.append(new t_nest_sheet());
    EXPECT_TRUE(save_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr, &sheets,
                                  &bars, &nests, true, nullptr, nullptr, nullptr, nullptr));
    delete_result_records<t_sheet_result>(sheets);
    delete_result_records<t_bar_result>(bars);
    delete_result_records<t_nest_sheet>(nests);
    return path;
}

TEST(StartUp, AProjectArgumentBringsItsListsAndSheetResultsWithTheThreadCountsLowered)
{
    struct Case
    {
        const char* why;
        bool readable;
        bool folder; // a folder named as the project
    };
    const std::vector<Case> cases = {
        {"a project with results", true, false},
        {"a project that does not load is ignored", false, false},
        // It was told as a project too large for the memory.
        {"a folder named as the project is a project that does not load", false, true},
    };
    t_message_script messages({});
    t_modal_script dialogs({});
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        use_fresh_home("project" + std::to_string(index));
        const std::string folder = fresh_test_folder("files" + std::to_string(index++));
        wxString project = wxString::FromUTF8(c.readable ? write_project_with_results(folder).c_str()
                                                         : "/nonexistent/p.xml");
        if (c.folder)
            project = wxString::FromUTF8(folder.c_str());
        g_interface_store.first_start = 0;
        g_layout_view.results_from_file = 0;
        g_layout_view.result_state = 1;

        start_common();
        start_interactive(&project);
        // The window manager shows the window some events later; the user
        // sees it before closing it.
        if (g_main_window != nullptr)
            wait_until_maximised(g_main_window);
        const t_optimizer& optimizer = *g_optimizer;
        const int processors = wxThread::GetCPUCount() == -1 ? 2 : wxThread::GetCPUCount();
        if (c.readable)
        {
            EXPECT_EQ(optimizer.parts->count, 1);
            EXPECT_EQ(optimizer.stock->count, 1);
            EXPECT_EQ(optimizer.results_2d->count, 1);
            EXPECT_EQ(optimizer.results_nest->count, 1);
            EXPECT_EQ(optimizer.results_1d->count, 0) << "bar results are not taken";
            EXPECT_EQ(optimizer.parameters->rectangular.num_threads, processors);
            EXPECT_EQ(optimizer.parameters->true_shape.num_threads, processors);
            EXPECT_EQ(optimizer.parameters->linear.num_threads, 100000) << "the bar count stays";
            EXPECT_EQ(g_layout_view.results_from_file, 1);
            EXPECT_EQ(g_layout_view.result_state, 0) << "nothing to accept";
            EXPECT_EQ(optimizer.stop_requested, 1);
        }
        else
        {
            EXPECT_EQ(optimizer.parts->count, 0);
            EXPECT_EQ(optimizer.results_2d->count, 0);
            EXPECT_EQ(g_layout_view.results_from_file, 0);
        }
        g_main_window->Close();
        pump_events();
        shut_down(false);
    }
    // The loaded parts fill the parts grid, which then counts as changed: the
    // close asks once whether to save them, and nothing else is said.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Do you want to save the parts?");
}

// Writes a project of two parts, the second with a length that is no number,
// one stock item, and a rectangular result holding a piece of each part.
std::string write_project_with_a_row_left_out(const std::string& folder)
{
    const std::string path = folder + "/left_out.xml";
    t_parts_list parts;
    for (int length : {120, 300})
    {
        t_part part;
        part.length = t_measure(length);
        part.width = t_measure(80);
        parts.append(part);
    }
    t_stock_list stock;
    t_stock_item item;
    item.length = t_measure(1000);
    item.width = t_measure(500);
    stock.append(item);
    const t_technical_parameters parameters;
    t_list sheets;
    t_sheet_result* sheet = new t_sheet_result();
    sheet->resize_pieces(2);
    sheet->pieces[0].row_index = 0;
    sheet->pieces[1].row_index = 1;
    sheets.append(sheet);
    EXPECT_TRUE(save_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr, &sheets,
                                  nullptr, nullptr, true, nullptr, nullptr, nullptr, nullptr));
    delete_result_records<t_sheet_result>(sheets);
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str()));
    doc.child("data").child("parts").child("row").next_sibling("row").child("length").text().set("abc");
    EXPECT_TRUE(doc.save_file(path.c_str()));
    return path;
}

// A project named on the command line lost the rows it left out in silence:
// the user's next Save wrote it without them. The start now tells what
// Project Open tells of the same file, in its Info box, over the main window
// once that is on screen; it shows no sections dialog and writes no stock
// library.
TEST(StartUp, AProjectArgumentThatLeftRowsOutSaysSoOverTheShownWindow)
{
    use_fresh_home("left_out");
    const Folders folders;
    const std::string folder = fresh_test_folder("left_out_files");
    const wxString project = wxString::FromUTF8(write_project_with_a_row_left_out(folder).c_str());
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string library = folders.product + "/stock.xml";
    {
        t_stock_list stock;
        t_stock_item item;
        item.length = t_measure(2500);
        item.width = t_measure(1250);
        stock.append(item);
        ASSERT_TRUE(write_stock_file(stock, library.c_str()));
    }
    const std::string library_bytes = bytes_of(library);
    g_interface_store.first_start = 0;
    t_boxes_over_window boxes;
    t_modal_script dialogs({});

    start_common();
    start_interactive(&project);
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    ASSERT_NE(g_main_window, nullptr);
    EXPECT_TRUE(run_events_until([]() { return !t_boxes_over_window::boxes().empty(); }))
        << "the rows left out are told";
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Rows left out because their length or width is not a valid number: 1\n"
                                     "Pieces and sheets of the results whose row was left out: 1");
    EXPECT_EQ(boxes.boxes()[0].caption, "Info");
    EXPECT_TRUE(boxes.boxes()[0].over_shown_window);
    EXPECT_EQ(boxes.boxes()[0].first_length, "120") << "told once the window shows the project";
    EXPECT_EQ(g_optimizer->parts->count, 1);
    EXPECT_EQ(g_optimizer->results_2d->count, 1);
    EXPECT_EQ(dialogs.shown, 0) << "no sections dialog";
    EXPECT_EQ(bytes_of(library), library_bytes) << "the start writes no stock library";

    g_main_window->Close();
    pump_events();
    shut_down(false);
    // Then only the close's question about the loaded parts.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, "Do you want to save the parts?");
}

// A stock library as the program writes it: two items.
std::string stock_library_text()
{
    const std::string path = fresh_test_folder("library_text") + "/stock.xml";
    t_stock_list stock;
    for (int length : {2500, 3000})
    {
        t_stock_item item;
        item.length = t_measure(length);
        item.width = t_measure(1250);
        stock.append(item);
    }
    EXPECT_TRUE(write_stock_file(stock, path.c_str()));
    return bytes_of(path);
}

// The lengths of the stock list's items.
std::vector<double> stock_lengths(const t_stock_list& stock)
{
    std::vector<double> lengths;
    for (int i = 0; i < stock.count; ++i)
        lengths.push_back(stock.items[i].length.to_double());
    return lengths;
}

bool is_symbolic_link(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// How a stock library is there at the start.
enum t_library
{
    k_missing,
    k_text,
    k_unreadable_file,
    k_failing_read,
};

// A start with a stock library and what comes of it.
struct t_library_start
{
    const char* why;
    t_library library;
    std::string text;
    // The one box told, its "{library}" standing for the library's path;
    // null when nothing is told. A library that is told is left byte for byte
    // by the close; one that is not is written by it.
    const char* told;
    const char* caption;
    std::vector<double> read; // the stock list's lengths after the start
};

// A time long before any test runs, in seconds since 1970.
constexpr time_t k_long_ago = 1000000000;

void set_modified_at(const std::string& path, time_t when)
{
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    EXPECT_EQ(utimes(path.c_str(), times), 0);
}

// The file's modification time; 0 when it is missing.
time_t modified_at(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

// Starts the program with each library as its own user, closes it, and
// checks the box told, the stock read and the library after the close.
void check_library_starts(const std::vector<t_library_start>& cases)
{
    int index = 0;
    for (const t_library_start& c : cases)
    {
        SCOPED_TRACE(c.why);
        use_fresh_home("library_start" + std::to_string(index++));
        const Folders folders;
        wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const std::string library = folders.product + "/stock.xml";
        if (c.library == k_text || c.library == k_unreadable_file)
            std::ofstream(library, std::ios::binary) << c.text;
        if (c.library == k_unreadable_file)
        {
            chmod(library.c_str(), 0);
            // Whoever may read every file (the superuser) cannot make this
            // case; the failing read stands for it.
            if (access(library.c_str(), R_OK) == 0)
                continue;
        }
        // A file that opens and whose every read fails: the memory of the
        // process, read from its start, which is never mapped.
        if (c.library == k_failing_read)
        {
            ASSERT_EQ(symlink("/proc/self/mem", library.c_str()), 0);
        }
        const std::string library_bytes = c.library == k_failing_read ? std::string() : bytes_of(library);
        // A library written again at close, even with the same bytes, shows
        // in its time.
        if (c.library == k_text)
            set_modified_at(library, k_long_ago);
        g_interface_store.first_start = 0;
        t_boxes_over_window boxes;
        t_modal_script dialogs({});

        start_common();
        start_interactive(nullptr);
        if (g_main_window != nullptr)
            wait_until_maximised(g_main_window);
        ASSERT_NE(g_main_window, nullptr);
        if (c.told != nullptr)
        {
            EXPECT_TRUE(run_events_until([]() { return !t_boxes_over_window::boxes().empty(); }))
                << "the library is told";
        }
        pump_events();
        EXPECT_EQ(stock_lengths(*g_optimizer->stock), c.read);
        g_main_window->Close();
        pump_events();
        EXPECT_EQ(g_main_window, nullptr);
        shut_down(false);

        if (c.told != nullptr)
        {
            wxString told = wxString::FromUTF8(c.told);
            told.Replace("{library}", wxString::FromUTF8(library.c_str()));
            ASSERT_EQ(boxes.boxes().size(), 1u) << "told once";
            EXPECT_EQ(boxes.boxes()[0].text, told);
            EXPECT_EQ(boxes.boxes()[0].caption, c.caption);
            EXPECT_TRUE(boxes.boxes()[0].over_shown_window);
            if (c.library == k_failing_read)
            {
                EXPECT_TRUE(is_symbolic_link(library)) << "the link stays";
            }
            else
            {
                EXPECT_TRUE(bytes_of(library) == library_bytes) << "the library is as it was";
            }
            if (c.library == k_unreadable_file)
            {
                struct stat info;
                EXPECT_EQ(stat(library.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0u) << "not replaced";
            }
        }
        else
        {
            EXPECT_TRUE(boxes.boxes().empty()) << "nothing is told";
            t_stock_list written;
            EXPECT_EQ(read_stock_file(written, library.c_str()), 1) << "written at close";
            EXPECT_EQ(stock_lengths(written), c.read);
            EXPECT_NE(modified_at(library), k_long_ago) << "written at close";
        }
    }
}

// The line that ends each box of a stock library the session will not save.
#define NOT_SAVED_LINE                                                                                       \
    "The stock library is not saved in this session, so that the file can be mended by hand."

constexpr const char* k_not_loaded = "Error loading file. {library}\n" NOT_SAVED_LINE;

// A stock library that was there but did not read (a file cut short by a
// crash, a hand edit's mistake) left the list empty with no word, and the
// close wrote the empty list over it: the user's whole library was gone. Now
// every library that exists but does not read is told once over the shown
// window, the list stays empty, and the close leaves the file as it was. A
// missing library, or one that reads (even with no items), is no fault:
// nothing is told and the close writes the grid's stock to it.
TEST(StartUp, AStockLibraryThatCannotBeReadIsToldAndLeftAsItIs)
{
    const std::string whole = stock_library_text();
    const size_t second_row = whole.find("<row>", whole.find("<row>") + 1);
    ASSERT_NE(second_row, std::string::npos);
    check_library_starts({
        {"a library cut short in its second record",
         k_text,
         whole.substr(0, second_row + 20),
         k_not_loaded,
         "Error",
         {}},
        {"a library cut short after its first record",
         k_text,
         whole.substr(0, second_row),
         k_not_loaded,
         "Error",
         {}},
        {"an empty file", k_text, "", k_not_loaded, "Error", {}},
        {"a file of blanks", k_text, "\n  \n", k_not_loaded, "Error", {}},
        {"a hand edit whose closing tag does not match",
         k_text,
         "<data><stock><row><length>2500</lenght><width>1250</width></row></stock></data>",
         k_not_loaded,
         "Error",
         {}},
        {"well-formed XML that holds no stock",
         k_text,
         "<data><parts><row/></parts></data>",
         k_not_loaded,
         "Error",
         {}},
        {"a file the reader may not open", k_unreadable_file, whole, k_not_loaded, "Error", {}},
        {"a file whose read fails", k_failing_read, "", k_not_loaded, "Error", {}},
        {"no library: the defaults", k_missing, "", nullptr, nullptr, {}},
        {"the library as the program writes it", k_text, whole, nullptr, nullptr, {2500, 3000}},
        {"a library of no items", k_text, "<data><stock/></data>", nullptr, nullptr, {}},
    });
}

// A stock library whose rows held a size that reads as no number ("2'800",
// the thousands mark of a hand-kept list) lost those rows in silence at the
// start, and the close wrote the library without them: a library of only
// such rows was emptied. Now the rows left out are told once over the shown
// window, with the library's path, the other rows are read, and the session
// never writes the library, so that the user can mend the rows in the file.
// A library whose every row reads is told nothing and written at close.
TEST(StartUp, AStockLibraryWithRowsLeftOutIsToldAndLeftAsItIs)
{
    const std::string good = "<length>2500</length><width>1250</width>";
    const std::string swiss = "<length>2'800</length><width>1250</width>";
    const std::string last = "<length>3000</length><width>1500</width>";
    const std::string no_trim =
        "<length>2000</length><width>1000</width><trim><top_thick>x</top_thick></trim>";
    check_library_starts({
        {"one row of a Swiss-form length among good rows",
         k_text,
         hand_kept_library({good, swiss, last}),
         "{library}\nRows left out because their length or width is not a valid number: 1\n" NOT_SAVED_LINE,
         "Info",
         {2500, 3000}},
        {"only rows of such sizes",
         k_text,
         hand_kept_library({swiss, "<length>1250</length><width>2'070</width>", swiss}),
         "{library}\nRows left out because their length or width is not a valid number: 3\n" NOT_SAVED_LINE,
         "Info",
         {}},
        {"a size and a trim that are no number",
         k_text,
         hand_kept_library({swiss, good, no_trim}),
         "{library}\nRows left out because their length or width is not a valid number: 1\n"
         "Rows left out because a trim or grinding is not a valid number: 1\n" NOT_SAVED_LINE,
         "Info",
         {2500}},
        {"a hand-kept library whose every row reads",
         k_text,
         hand_kept_library({good, "<length>2800mm</length><width>1250</width>", last}),
         nullptr,
         nullptr,
         {2500, 2800, 3000}},
        {"the library as the program writes it",
         k_text,
         stock_library_text(),
         nullptr,
         nullptr,
         {2500, 3000}},
    });
}

// The process of the window manager that this test program started for its
// display (a child of it named openbox); -1 when there is none.
pid_t window_manager_process()
{
    DIR* processes = opendir("/proc");
    if (processes == nullptr)
        return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(processes))
    {
        std::ifstream status(std::string("/proc/") + entry->d_name + "/stat");
        long pid = 0;
        std::string name;
        char state = 0;
        long parent = 0;
        if (status >> pid >> name >> state >> parent && name == "(openbox)" && parent == getpid())
            found = static_cast<pid_t>(pid);
    }
    closedir(processes);
    return found;
}

// Holds the window manager off, once, from hold() to release(): its process
// is stopped, so that the frame waits to be mapped and given its maximised
// size until release, as on a machine where the window manager answers late.
// So a test sees what the program does in the moments before the window
// manager answers, however fast it answers on this machine. A second hold
// does nothing; without a window manager of the test program's own nothing
// is held.
class t_window_manager_held
{
  public:
    t_window_manager_held() = default;
    ~t_window_manager_held() { release(); }
    t_window_manager_held(const t_window_manager_held&) = delete;
    t_window_manager_held& operator=(const t_window_manager_held&) = delete;

    void hold()
    {
        if (was_held)
            return;
        was_held = true;
        process = window_manager_process();
        if (process > 0)
            kill(process, SIGSTOP);
    }
    void release()
    {
        if (process > 0)
            kill(process, SIGCONT);
        process = -1;
    }
    bool held_once() const { return was_held; }

  private:
    pid_t process = -1;
    bool was_held = false;
};

// The stock library of a start that tells a box.
enum t_start_library
{
    k_library_whole,
    k_library_cut_short,
    k_library_with_a_row_left_out,
};

// A box the start-up tells, and what makes the start-up tell it.
struct t_start_box
{
    const char* capture;
    bool project; // a project argument that leaves a row out
    t_start_library library;
    const char* caption;
};

// Starts the program so that it tells that box, and checks that the box,
// shown as the user sees it, stands centred over the shown, maximised main
// window. The window manager is held off from the frame's first size event
// after the start-up until a box opens or a second and more of events have
// run, as on a machine where it answers late: the program's own main loop
// runs the events queued at the frame's first show before the window
// manager's answer comes in. Then, once the window manager has mapped and
// maximised the frame, its news of the frame's size is kept from the toolkit
// as long again, as when that news comes in late: the frame is shown and
// maximised while the toolkit still takes it for its placeholder. Only the
// first frame of a process waits for the window manager before its first
// show, as the program's main window does, so each box has a test, and so a
// process, of its own.
void check_start_box_centred(const t_start_box& c)
{
    use_fresh_home("home");
    const Folders folders;
    const std::string folder = fresh_test_folder("files");
    const wxString project = wxString::FromUTF8(write_project_with_a_row_left_out(folder).c_str());
    const std::string whole = stock_library_text();
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream library(folders.product + "/stock.xml", std::ios::binary);
    if (c.library == k_library_cut_short)
        library << whole.substr(0, whole.size() / 2);
    else if (c.library == k_library_with_a_row_left_out)
        library << hand_kept_library(
            {"<length>2'800</length><width>1250</width>", "<length>3000</length><width>1500</width>"});
    else
        library << whole;
    library.close();
    g_interface_store.first_start = 0;

    {
        t_window_manager_held window_manager;
        t_frame_configure_held configure([]() -> wxWindow* { return g_main_window; });
        t_message_boxes_on_screen boxes([]() { return g_main_window; }, c.capture,
                                        [&window_manager, &configure]()
                                        {
                                            window_manager.release();
                                            configure.release();
                                        });
        start_common();
        start_interactive(c.project ? &project : nullptr);
        ASSERT_NE(g_main_window, nullptr);
        // For the first frame of a process, the first size event after the
        // start-up is the toolkit's own, before it asks the server to show
        // the frame.
        g_main_window->Bind(wxEVT_SIZE,
                            [&window_manager](wxSizeEvent& event)
                            {
                                event.Skip();
                                window_manager.hold();
                            });
        bool shown = false;
        g_main_window->Bind(wxEVT_SHOW,
                            [&shown](wxShowEvent& event)
                            {
                                event.Skip();
                                shown = shown || event.IsShown();
                            });
        EXPECT_TRUE(run_events_until([&window_manager]() { return window_manager.held_once(); }));
        // A second and more of events with the window manager held, and as
        // many once it has mapped and maximised the frame while its news of
        // the frame's size is still kept from the toolkit: a box opened
        // meanwhile releases both.
        constexpr int k_held_rounds = 100;
        for (int round = 0; round < k_held_rounds && boxes.boxes.empty(); ++round)
            run_events_once();
        window_manager.release();
        run_events_until([&shown, &boxes]() { return shown || !boxes.boxes.empty(); });
        for (int round = 0; round < k_held_rounds && boxes.boxes.empty(); ++round)
            run_events_once();
        EXPECT_TRUE(boxes.boxes.empty() && configure.held_count() > 0)
            << "the frame was shown with its size held back and no box yet";
        configure.release();
        wait_until_maximised(g_main_window);
        EXPECT_TRUE(run_events_until([&boxes]() { return !boxes.boxes.empty(); })) << "the box is shown";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const t_message_boxes_on_screen::t_box& box = boxes.boxes[0];
        EXPECT_EQ(box.caption, c.caption);
        const wxRect window = client_rect_by_server(g_main_window);
        EXPECT_EQ(box.main_window, window) << "the window stood where it stands, maximised";
        ASSERT_FALSE(box.place.IsEmpty());
        const wxPoint box_centre(box.place.x + box.place.width / 2, box.place.y + box.place.height / 2);
        const wxPoint window_centre(window.x + window.width / 2, window.y + window.height / 2);
        EXPECT_NEAR(box_centre.x, window_centre.x, 4) << "centred across the window";
        // Within a title bar's height: the window manager's frames.
        EXPECT_NEAR(box_centre.y, window_centre.y, 30) << "centred down the window";
    }

    // The close's question on the loaded parts is answered without being shown.
    t_message_script messages({});
    g_main_window->Close();
    pump_events();
    shut_down(false);
}

// The start-up's boxes stood at the main window's top-left corner, over its
// tool buttons, while Project Open's box of the same rows stands in the
// middle of the window: they were opened at the frame's first show event,
// before the window manager had given the frame its size, and the toolkit
// centred them on the frame's placeholder of a pixel or two.
TEST(StartUp, TheBoxOfRowsLeftOutOfAProjectArgumentStandsCentredOverTheShownWindow)
{
    check_start_box_centred({"start_box_rows_left_out", true, k_library_whole, "Info"});
}

TEST(StartUp, TheBoxOfAStockLibraryThatCouldNotBeReadStandsCentredOverTheShownWindow)
{
    check_start_box_centred({"start_box_library_not_loaded", false, k_library_cut_short, "Error"});
}

TEST(StartUp, TheBoxOfRowsLeftOutOfTheStockLibraryStandsCentredOverTheShownWindow)
{
    check_start_box_centred(
        {"start_box_library_rows_left_out", false, k_library_with_a_row_left_out, "Info"});
}

// A stock library too large for the memory the program can get ended the
// start-up with an exception no one caught; had it been caught, the close
// would have written the empty list over the library. The start now tells
// it over the main window, with the list empty, and the session never writes
// the library: the close leaves it byte for byte. In a build without
// AddressSanitizer the limit is the process's memory plus 512 MB, for the
// time of the library's read alone (the toolkit's threads, which start as
// the window is made, are not held to it); under AddressSanitizer a smaller
// library cannot get its file's block.
TEST(StartUp, AStockLibraryTooLargeForTheMemoryIsToldAndLeftAsItIs)
{
#if defined(__SANITIZE_ADDRESS__)
    const int rows = 20000;
#else
    const int rows = 4000000;
#endif
    use_fresh_home("large_library");
    const Folders folders;
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string library = folders.product + "/stock.xml";
    {
        // Four million rows ask for a block of almost a gigabyte.
        std::ofstream out(library, std::ios::binary);
        out << "<data><stock>";
        for (int i = 0; i < rows; ++i)
            out << "<row/>";
        out << "</stock></data>";
    }
    const std::string library_bytes = bytes_of(library);
    g_interface_store.first_start = 0;
    t_boxes_over_window boxes;
    t_modal_script dialogs({});

    {
#if defined(__SANITIZE_ADDRESS__)
        t_failing_xml_blocks no_memory(library_bytes.size(), 0);
        start_common();
        start_interactive(nullptr);
        ASSERT_EQ(no_memory.failures(), 1);
#else
        t_address_space_limit_while_reading limit(library_bytes.size(), rlim_t(512) << 20);
        start_common();
        start_interactive(nullptr);
        ASSERT_EQ(limit.reads(), 1) << "the library's read was held to the limit";
        ASSERT_TRUE(limit.held());
#endif
    }

    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    ASSERT_NE(g_main_window, nullptr);
    EXPECT_TRUE(run_events_until([]() { return !t_boxes_over_window::boxes().empty(); }))
        << "the failed read is told";
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "There is not enough memory to load this file: " +
                                         wxString::FromUTF8(library.c_str()) + "\n" NOT_SAVED_LINE);
    EXPECT_EQ(boxes.boxes()[0].caption, "Error");
    EXPECT_TRUE(boxes.boxes()[0].over_shown_window);
    EXPECT_EQ(g_optimizer->stock->count, 0);

    g_main_window->Close();
    pump_events();
    EXPECT_EQ(g_main_window, nullptr);
    shut_down(false);
    EXPECT_EQ(boxes.boxes().size(), 1u) << "nothing else is said";
    EXPECT_TRUE(bytes_of(library) == library_bytes) << "the library is as it was";
}

} // namespace
