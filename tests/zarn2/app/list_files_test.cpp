/*
 * Drives the main window's commands for the parts and stock lists from the user's side and checks
 * the grids, the changed marks, the current file, the messages and the bytes on disk. A test
 * builds its files in the fixture's folder, sets a grid row and the modified mark, puts scripts in
 * place for the file chooser and the message boxes, and then clicks. The scripts must stand before
 * the click, because the command asks for its answers while it runs. The current file, the
 * project's lists and the result state are globals and one window serves a whole table of cases,
 * so the loops set again what an earlier case may have changed. One test leaves a chooser drawn to
 * look at the paints before a read, one captures the box in several languages, and the last runs a
 * load under a memory limit.
 */
#include "project/files/parts_file.h"
#include "project/job/parts_list.h"
#include "project/files/parts_text.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include "address_space_limit.h"
#include "every_language.h"
#include "message_boxes_on_screen.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

// A file chooser that stays drawn after its choice, as a chooser does while
// the program goes on without handling events: it is shown, and answers
// path. From then on every paint of the window is noted with what stood at
// that moment: the rows of list, the chooser on screen, the busy pointer.
class t_chooser_left_up : public wxEventFilter
{
  public:
    struct t_paint
    {
        // A copy of the count at the time of the paint, so that it can be compared with the count
        // before the click once the read has changed the list.
        int32_t rows;
        bool chooser_shown;
        bool busy;
    };

    // The path and the instance are stored before the runner is installed, since the static
    // answer() takes both from there. The runner that stood before is kept for the destructor.
    t_chooser_left_up(const wxString& path, wxWindow* window, const int32_t* rows)
        : window(window), rows(rows)
    {
        answer_path() = path;
        current() = this;
        previous = set_file_dialog_runner(&t_chooser_left_up::answer);
        // A filter sees the events before their handlers do, so paints of the window and of its
        // children are caught without changing the window.
        wxEvtHandler::AddFilter(this);
    }
    // Takes back in turn what the constructor installed. The filter has to leave wxWidgets' list
    // before this object ends, or the next event would be passed to a destroyed filter.
    ~t_chooser_left_up() override
    {
        wxEvtHandler::RemoveFilter(this);
        set_file_dialog_runner(previous);
        current() = nullptr;
    }
    // The object's own address stands in the filter list and in current(). A copy would not be
    // registered, yet its destructor would take down the runner and the instance of the first.
    t_chooser_left_up(const t_chooser_left_up&) = delete;
    t_chooser_left_up& operator=(const t_chooser_left_up&) = delete;

    // Notes a paint once the chooser is known and when the painted window belongs to the main
    // window. The chooser is a top-level window of its own, so its own paints do not count.
    int FilterEvent(wxEvent& event) override
    {
        // The source of an event may be null or no window at all; the cast then gives null and the
        // event is passed over.
        wxWindow* painted = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (chooser != nullptr && event.GetEventType() == wxEVT_PAINT && painted != nullptr &&
            wxGetTopLevelParent(painted) == window)
            paints.push_back({*rows, chooser->IsShown(), wxIsBusy()});
        // Event_Skip lets the event go on to its usual handlers; another answer would end its
        // handling here and the window would not be drawn.
        return Event_Skip;
    }

    // In the order of the paints, those before the read and those after it together; the test
    // tells them apart by their rows.
    std::vector<t_paint> paints;
    bool chooser_was_shown = false;

  private:
    // Kept in a static because the runner is a plain function and has no object to take the path
    // from.
    static wxString& answer_path()
    {
        static wxString path;
        return path;
    }
    // The instance that answer() reports to. There is room for one at a time: a second would
    // replace the first, and its destructor would leave null behind.
    static t_chooser_left_up*& current()
    {
        static t_chooser_left_up* one = nullptr;
        return one;
    }
    // Stands in for the modal run of the file dialog. It shows the chooser, waits until it is on
    // screen, hands back the stored path and leaves the chooser shown, so hiding it is up to the
    // command.
    static bool answer(wxFileDialog& dialog, const wxString&, wxString* path)
    {
        // Show returns at once, where ShowModal would wait for a user and hide the dialog at its
        // end.
        dialog.Show();
        // Events have to run here for the chooser to come up. The result is kept and not asserted
        // on the spot, and the test checks it after the click.
        current()->chooser_was_shown = run_events_until([&dialog]() { return dialog.IsShownOnScreen(); });
        // Set after the wait, so that paints of the window while the chooser comes up are not
        // noted as paints after the choice.
        current()->chooser = &dialog;
        *path = answer_path();
        return true;
    }

    wxWindow* window;
    // Points at the live count in the project's list, which has to outlive this object.
    const int32_t* rows;
    // Null until the chooser has been answered, which is also what keeps FilterEvent from noting
    // paints too early. The dialog belongs to the caller of the runner.
    wxDialog* chooser = nullptr;
    t_file_dialog_runner previous = nullptr;
};

// Adds writers for small input files to the window fixture. Their ASSERT checks return from the
// helper alone: the failure is recorded, but the test that called goes on.
class ListFilesTest : public WindowFixture
{
  protected:
    void write_text(const std::string& path, const std::string& text)
    {
        // Binary mode keeps the line ends as given, so a file saved back can be compared byte by
        // byte with the text written here.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // A parts file of one part 120 x 80, 3 pieces, in the form of its extension.
    void write_parts(const std::string& path, bool text_form)
    {
        // One part gives a list count of 1 after the load, which the paint test relies on; the
        // quantity of 3 is what shows up in the grid.
        t_parts_list parts;
        t_part part;
        part.length.parse("120");
        part.width.parse("80");
        part.quantity = 3;
        parts.append(part);
        if (text_form)
            ASSERT_EQ(export_parts_text(parts, path.c_str(), ';'), 1);
        else
            ASSERT_EQ(write_parts_file(parts, path.c_str()), 1);
    }
    // A stock file of one sheet 3000 x 1500, 2 pieces.
    void write_stock(const std::string& path)
    {
        // One row again, so the count is 1 after an import. The quantity of 2 differs from the 4
        // that the library tests type, which tells the imported stock from the old one.
        t_stock_list stock;
        t_stock_item item;
        item.length.parse("3000");
        item.width.parse("1500");
        item.quantity = 2;
        stock.append(item);
        ASSERT_EQ(write_stock_file(stock, path.c_str()), 1);
    }
};

// Between the choice and the read the window is drawn again, the chooser
// gone, under the busy pointer: a long read leaves neither the chooser's
// picture nor a window without a sign of the wait.
TEST_F(ListFilesTest, TheWindowIsDrawnWithoutTheChooserBeforeTheRead)
{
    make_window();
    // The window has to be on screen and drawn once before the command, as a window that is not
    // shown gets no paints to note.
    ASSERT_TRUE(show_painted(window));
    struct Case
    {
        const char* why;
        void (t_main_zarn_window::*command)(wxCommandEvent&);
        const char* file;
        // The address of the count the command changes. It is taken once for the table, so the two
        // lists must stay where they are while the cases run.
        const int32_t* rows;
    };
    const std::vector<Case> cases = {
        {"parts text loaded", &t_main_zarn_window::on_load_parts, "/parts.csv", &g_optimizer->parts->count},
        {"stock imported", &t_main_zarn_window::on_import_stock, "/stock_in.xml", &g_optimizer->stock->count},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure. A failed ASSERT in the loop leaves the whole test, so the
        // cases after it do not run.
        SCOPED_TRACE(c.why);
        const std::string path = folder + c.file;
        // The address of the count tells which list the case reads and so which kind of file to
        // write.
        if (c.rows == &g_optimizer->parts->count)
            write_parts(path, true);
        else
            write_stock(path);
        const int32_t before = *c.rows;
        // Both files hold one row. With a count of 1 before the click, a paint before the read
        // could not be told from one after it.
        ASSERT_NE(before, 1) << "the list already held what the file holds";
        t_message_script messages({});
        // Made anew in each turn: it goes at the end of the turn and puts the earlier runner back
        // before the next case installs its own.
        t_chooser_left_up chooser(wxString::FromUTF8(path), window, c.rows);

        click(c.command);

        ASSERT_TRUE(chooser.chooser_was_shown) << "the chooser never came on screen";
        EXPECT_EQ(*c.rows, 1) << "the file was read";
        // Without this flag the loop below would pass when no paint at all came before the read,
        // which is the very thing the test is to find.
        bool drawn_before_the_read = false;
        for (const t_chooser_left_up::t_paint& paint : chooser.paints)
            if (paint.rows == before)
            {
                drawn_before_the_read = true;
                EXPECT_FALSE(paint.chooser_shown) << "the chooser still stood over the window";
                EXPECT_TRUE(paint.busy) << "no busy pointer";
            }
        EXPECT_TRUE(drawn_before_the_read) << chooser.paints.size() << " paints, none before the read";
    }
    // Asked after both commands, so a busy pointer that either of them left on would show here.
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(ListFilesTest, SaveWithoutAFileProposesATimeStampedNameAndAddsXml)
{
    make_window();
    // Fixes the time that goes into the proposed name: 2021, 12, 16, 9, 30, 5 gives
    // PIECES_2021_12_16_09_30_05, with the hour and the second filled up to two digits.
    t_fixed_clock clock(2021, 12, 16, 9, 30, 5);
    set_parts_row(0, "100", "50", "2");
    // Set by hand so that the 0 expected after the save can come from the save alone.
    window->parts_grid->modified = 1;
    // Chosen without an extension: the file must be written as mine.xml, and that full name must
    // become the current file.
    const std::string chosen = folder + "/mine";
    t_file_dialog_script dialogs({wxString::FromUTF8(chosen)});
    t_message_script messages({});

    click(&t_main_zarn_window::on_save_parts);

    ASSERT_EQ(dialogs.runs().size(), 1u);
    EXPECT_EQ(dialogs.runs()[0].proposed_name, "PIECES_2021_12_16_09_30_05");
    EXPECT_EQ(dialogs.runs()[0].title, "Save parts");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(g_app_paths.parts_file, wxString::FromUTF8(chosen + ".xml"));
    // Where the window has no label for the file, the current file is compared with itself and the
    // check passes.
    EXPECT_EQ(window->parts_file_label == nullptr ? g_app_paths.parts_file
                                                  : window->parts_file_label->GetLabel(),
              g_app_paths.parts_file);
    EXPECT_EQ(window->parts_grid->modified, 0);
    // Read from disk twice. The second read is expected to replace the first row, so the quantity
    // goes from 2 to 7.
    t_parts_list read_back;
    ASSERT_EQ(read_parts_file(read_back, (chosen + ".xml").c_str()), 1);
    ASSERT_EQ(read_back.count, 1);
    EXPECT_EQ(read_back.items[0].quantity, 2);

    // With a current file Save writes there without asking.
    set_parts_row(0, "100", "50", "7");
    window->parts_grid->modified = 1;
    click(&t_main_zarn_window::on_save_parts);
    // Still the one run of the first save: the second went to the current file without a chooser.
    EXPECT_EQ(dialogs.runs().size(), 1u);
    ASSERT_EQ(read_parts_file(read_back, (chosen + ".xml").c_str()), 1);
    EXPECT_EQ(read_back.items[0].quantity, 7);
    EXPECT_EQ(window->parts_grid->modified, 0);
}

// Save as picks the form by the lower-cased extension; a name that gets no
// file written is reported and does not become the current file.
TEST_F(ListFilesTest, SaveAsWritesTheFormOfTheExtensionAndReportsWhatItCannotWrite)
{
    struct Case
    {
        const char* why;
        const char* name;
        bool written;
        const char* form_mark; // a text the written file holds
    };
    const std::vector<Case> cases = {
        {"capital CSV writes the ';' text form", "x.CSV", true, "100;50;2;"},
        {"xml writes the parts file", "y.xml", true, "<parts>"},
        {"another extension writes nothing", "x.txt", false, ""},
        {"a folder that is a plain file cannot hold the file", "plain/z.xml", false, ""},
    };
    make_window();
    // A plain file stands where plain/z.xml needs a folder, so opening that path for writing fails
    // whatever rights the test runs with.
    write_text(folder + "/plain", "not a folder");
    t_fixed_clock clock(2021, 12, 16, 9, 30, 5);
    const wxString earlier = wxString::FromUTF8(folder + "/earlier.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Set again for each case, because a save that works makes its own file the current one,
        // and the failing cases must find the earlier name unchanged.
        g_app_paths.parts_file = earlier;
        set_parts_row(0, "100", "50", "2");
        window->parts_grid->modified = 1;
        const std::string path = folder + "/" + c.name;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_script messages({});

        click(&t_main_zarn_window::on_save_parts_as);

        ASSERT_EQ(dialogs.runs().size(), 1u);
        EXPECT_EQ(dialogs.runs()[0].proposed_name, "PIECES_2021_12_16_09_30_05")
            << "a fresh name, never the current file's";
        if (c.written)
        {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(g_app_paths.parts_file, wxString::FromUTF8(path));
            EXPECT_EQ(window->parts_grid->modified, 0);
            // A mark of the form is enough here: 100;50;2; is how the row set above begins as
            // text, and <parts> stands in the XML form alone.
            EXPECT_NE(bytes_of(path).find(c.form_mark), std::string::npos);
        }
        else
        {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, "Cannot save the file: " + wxString::FromUTF8(path));
            EXPECT_EQ(messages.messages()[0].caption, "Error");
            EXPECT_EQ(g_app_paths.parts_file, earlier);
            EXPECT_EQ(window->parts_grid->modified, 1) << "the changes are still unsaved";
            // A refused extension must not leave an empty file behind either.
            EXPECT_FALSE(exists(path));
        }
    }
}

TEST_F(ListFilesTest, ALoadedTextFileIsSavedBackAsText)
{
    make_window();
    const std::string path = folder + "/list.csv";
    write_parts(path, true);
    // Holds one path, for the load. The Save further down has to use the current file and finds no
    // second answer here.
    t_file_dialog_script dialogs({wxString::FromUTF8(path)});
    t_message_script messages({});

    click(&t_main_zarn_window::on_load_parts);

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(g_app_paths.parts_file, wxString::FromUTF8(path));
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Length), "120");
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Quantity), "3");
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_EQ(dialogs.runs()[0].title, "Load parts");

    set_parts_row(0, "120", "80", "9");
    window->parts_grid->modified = 1;
    click(&t_main_zarn_window::on_save_parts);
    // rfind with position 0 looks at the start of the text alone, so this checks that the file
    // begins with the changed row. The fields after the quantity are left open.
    EXPECT_EQ(bytes_of(path).rfind("120;80;9;", 0), 0u) << bytes_of(path);
    EXPECT_EQ(window->parts_grid->modified, 0);
}

// A file that does not read changes nothing: not the current file, the
// labels, the grid or its mark; the next Save still goes to the old file.
TEST_F(ListFilesTest, AFileThatDoesNotLoadIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* why;
        const char* name;
        const char* content; // null: the file does not exist
    };
    const std::vector<Case> cases = {
        {"broken XML", "broken.xml", "<data><parts><row>"},
        {"XML without a parts list", "other.xml", "<?xml version=\"1.0\"?><data><stock/></data>"},
        {"a text file that cannot be opened", "missing.csv", nullptr},
    };
    make_window();
    const wxString earlier = wxString::FromUTF8(folder + "/earlier.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The current file and the label that shows it are set apart from each other, as a failed
        // load could change one and leave the other.
        g_app_paths.parts_file = earlier;
        window->show_parts_file(earlier);
        set_parts_row(0, "100", "50", "2");
        window->parts_grid->modified = 1;
        const std::string path = folder + "/" + c.name;
        if (c.content != nullptr)
            write_text(path, c.content);
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        // The modified mark makes the load ask first whether to save. No lets it go on to the
        // chooser and then to the error box, hence two messages below.
        t_message_script messages({wxNO});

        click(&t_main_zarn_window::on_load_parts);

        ASSERT_EQ(messages.messages().size(), 2u) << "the save question, then the error";
        EXPECT_EQ(messages.messages()[1].text, "Error loading file. " + wxString::FromUTF8(path));
        EXPECT_EQ(messages.messages()[1].caption, "Error");
        EXPECT_EQ(g_app_paths.parts_file, earlier);
        if (window->parts_file_label != nullptr)
        {
            EXPECT_EQ(window->parts_file_label->GetLabel(), earlier);
        }
        EXPECT_EQ(parts_cell(0, &t_parts_columns::Quantity), "2");
        EXPECT_EQ(window->parts_grid->modified, 1);
    }
}

TEST_F(ListFilesTest, LoadIgnoresOtherExtensionsAndStopsAtCancel)
{
    struct Case
    {
        const char* why;
        int answer;    // to the save question
        wxString path; // from the file dialog; empty: Cancel
        // How far the command came: 0 when the question ended it, 1 when the chooser was opened.
        size_t dialogs_run;
    };
    const std::vector<Case> cases = {
        {"Cancel to the question ends the command", wxCANCEL, "x.xml", 0},
        {"Cancel in the file dialog", wxNO, "", 1},
        {"another extension: nothing happens, no message", wxNO, "list.dat", 1},
    };
    make_window();
    // The content would read as a good parts row, so the extension is what keeps this file from
    // being loaded.
    write_text(folder + "/list.dat", "120;80;3;\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        set_parts_row(0, "100", "50", "2");
        window->parts_grid->modified = 1;
        // An empty path goes in as it is and stands for Cancel. Put after the folder it would
        // become the folder's name and count as a choice.
        t_file_dialog_script dialogs({c.path.empty() ? c.path : wxString::FromUTF8(folder) + "/" + c.path});
        t_message_script messages({c.answer});
        click(&t_main_zarn_window::on_load_parts);
        EXPECT_EQ(dialogs.runs().size(), c.dialogs_run);
        EXPECT_EQ(messages.messages().size(), 1u);
        // No case here sets a current file, so an empty name shows that none of the three commands
        // took one over.
        EXPECT_EQ(g_app_paths.parts_file, wxString());
        EXPECT_EQ(parts_cell(0, &t_parts_columns::Quantity), "2");
        EXPECT_EQ(window->parts_grid->modified, 1);
    }
}

TEST_F(ListFilesTest, NewAsksAboutChangedPartsAndOnlyCancelKeepsThem)
{
    struct Case
    {
        const char* why;
        int answer;
        bool emptied;
        size_t dialogs_run;
    };
    const std::vector<Case> cases = {
        {"Cancel keeps the grid and the file", wxCANCEL, false, 0},
        {"No empties without saving", wxNO, true, 0},
        {"Yes with the save dialog cancelled empties all the same", wxYES, true, 1},
    };
    make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // With no current file, the Yes case has to open the save chooser, which gives the one
        // dialog run that the case expects.
        g_app_paths.parts_file = wxString();
        set_parts_row(0, "100", "50", "2");
        window->parts_grid->modified = 1;
        // Stands for a result on show. It must go back to 0 when the parts are emptied and stay
        // when the user cancels.
        g_layout_view.result_state = 1;
        // No path is given, so the save chooser of the Yes case ends as cancelled. The parts are
        // emptied nevertheless.
        t_file_dialog_script dialogs({});
        t_message_script messages({c.answer});

        click(&t_main_zarn_window::on_new_parts);

        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "Do you want to save the parts?");
        EXPECT_EQ(messages.messages()[0].caption, "info");
        EXPECT_EQ(messages.messages()[0].style, wxYES_NO | wxCANCEL);
        EXPECT_EQ(dialogs.runs().size(), c.dialogs_run);
        EXPECT_EQ(parts_cell(0, &t_parts_columns::Length).empty(), c.emptied);
        EXPECT_EQ(window->parts_grid->modified, c.emptied ? 0 : 1);
        EXPECT_EQ(g_layout_view.result_state, c.emptied ? 0 : 1);
    }
}

TEST_F(ListFilesTest, ClearStockAsksWithYesAndNo)
{
    struct Case
    {
        const char* why;
        int answer;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"No keeps the rows", wxNO, false},
        {"Yes empties the grid and marks it changed", wxYES, true},
    };
    make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        set_stock_row(0, "2000", "1000", "1");
        // Starts unchanged, because clearing the stock sets the mark to 1. New parts does the
        // opposite and leaves its grid at 0.
        window->stock_grid->modified = 0;
        t_message_script messages({c.answer});

        click(&t_main_zarn_window::on_clear_stock);

        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "Do you want to delete the data?");
        EXPECT_EQ(messages.messages()[0].caption, "Info");
        EXPECT_EQ(messages.messages()[0].style, wxYES_NO);
        EXPECT_EQ(stock_cell(0, &t_stock_columns::Length).empty(), c.emptied);
        EXPECT_EQ(window->stock_grid->modified, c.emptied ? 1 : 0);
    }
}

TEST_F(ListFilesTest, TheStockLibraryGetsWhatTheGridShowsAndABackupNamedWithoutLeadingZeros)
{
    make_window();
    // One-digit values on purpose: 1, 5, 9, 3 and 7 go into the backup's name as they are, while a
    // proposed parts name fills them up to two digits.
    t_fixed_clock clock(2022, 1, 5, 9, 3, 7);
    set_stock_row(0, "2000", "1000", "4");
    window->stock_grid->modified = 1;
    t_message_script messages({});

    window->save_stock_library();

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(window->stock_grid->modified, 0);
    const std::string backup = folder + "/backup/stock_2022_1_5_9_3_7.xml";
    // One save has to give both files with the same stock: the library itself and the dated copy.
    for (const std::string& path : {folder + "/stock.xml", backup})
    {
        SCOPED_TRACE(path);
        t_stock_list stock;
        ASSERT_EQ(read_stock_file(stock, path.c_str()), 1);
        ASSERT_EQ(stock.count, 1);
        EXPECT_EQ(stock.items[0].quantity, 4);
    }
}

TEST_F(ListFilesTest, ImportSavesTheLibraryBeforeAndAfterWithTwoBackups)
{
    make_window();
    // The expected backups are named 9_3_7 and 9_3_8, one second apart, so this clock has to move
    // on between the two saves. With one fixed time both backups would get the same name.
    t_fixed_clock clock(2022, 1, 5, 9, 3, 7, true);
    // The quantity tells the stocks apart in the files: 4 is the old stock, 2 the one that
    // write_stock puts in the imported file.
    set_stock_row(0, "2000", "1000", "4");
    const std::string imported = folder + "/other.xml";
    write_stock(imported);
    t_file_dialog_script dialogs({wxString::FromUTF8(imported)});
    t_message_script messages({});
    g_layout_view.result_state = 1;

    click(&t_main_zarn_window::on_import_stock);

    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(dialogs.runs()[0].title, "Import stock");
    EXPECT_EQ(stock_cell(0, &t_stock_columns::Length), "3000");
    EXPECT_EQ(window->stock_grid->modified, 0);
    EXPECT_EQ(g_layout_view.result_state, 0);
    struct Expected
    {
        const char* why;
        std::string path;
        int quantity;
    };
    // The old stock must be found in the first backup alone, which shows that the library was
    // saved before the grid was filled from the file.
    const std::vector<Expected> files = {
        {"the backup before the import holds the old stock", folder + "/backup/stock_2022_1_5_9_3_7.xml", 4},
        {"the backup after it holds the imported stock", folder + "/backup/stock_2022_1_5_9_3_8.xml", 2},
        {"the library holds the imported stock", folder + "/stock.xml", 2},
    };
    for (const Expected& e : files)
    {
        SCOPED_TRACE(e.why);
        t_stock_list stock;
        ASSERT_EQ(read_stock_file(stock, e.path.c_str()), 1);
        ASSERT_EQ(stock.count, 1);
        EXPECT_EQ(stock.items[0].quantity, e.quantity);
    }
}

// Stock Import tells the rows a stock file left out as Parts Open tells
// those of a parts file: one "Info" box, a line per cause with its count, and
// the grid filled with the rows read. A file whose every row reads is told
// nothing.
TEST_F(ListFilesTest, ImportAndOpenTellTheRowsTheFileLeftOut)
{
    struct Case
    {
        const char* why;
        void (t_main_zarn_window::*command)(wxCommandEvent&);
        const char* file;
        std::string text;
        const char* told; // "" when nothing is told
        // The length expected in grid row 0. As bad rows come first in the files, it also shows
        // that a row left out leaves no gap: with abc and a bad trim ahead, 2500 stands at the
        // top.
        const char* first_length;
    };
    const char* size_told = "Rows left out because their length or width is not a valid number: 1";
    // A number with an apostrophe, as 2'800, is refused, while a unit after the number is dropped:
    // 2800mm reads as 2800. A row counts under one cause: abc under the size, the x in left_thick
    // under the trim.
    const std::vector<Case> cases = {
        {"stock imported with a Swiss-form length", &t_main_zarn_window::on_import_stock, "/stock_in.xml",
         "<data><stock><row><length>2'800</length><width>1250</width></row>"
         "<row><length>3000</length><width>1500</width></row></stock></data>",
         size_told, "3000"},
        {"stock imported with a size and a trim that are no number", &t_main_zarn_window::on_import_stock,
         "/stock_in.xml",
         "<data><stock><row><length>abc</length><width>1250</width></row>"
         "<row><length>2000</length><width>1000</width><trim><left_thick>x</left_thick></trim></row>"
         "<row><length>2500</length><width>1250</width></row></stock></data>",
         "Rows left out because their length or width is not a valid number: 1\n"
         "Rows left out because a trim or grinding is not a valid number: 1",
         "2500"},
        {"stock imported whole", &t_main_zarn_window::on_import_stock, "/stock_in.xml",
         "<data><stock><row><length>2800mm</length><width>1250</width></row></stock></data>", "", "2800"},
        {"parts opened with a Swiss-form length", &t_main_zarn_window::on_load_parts, "/parts_in.xml",
         "<data><parts><row><length>1'200</length><width>80</width></row>"
         "<row><length>300</length><width>80</width></row></parts></data>",
         size_told, "300"},
    };
    make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = folder + c.file;
        write_text(path, c.text);
        // An unsaved parts list would make Parts Open ask its save question, and that box would be
        // counted with the messages below.
        window->parts_grid->modified = 0;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_script messages({});

        click(c.command);

        const bool told = *c.told != 0;
        ASSERT_EQ(messages.messages().size(), told ? 1u : 0u);
        if (told)
        {
            EXPECT_EQ(messages.messages()[0].text, wxString::FromUTF8(c.told));
            EXPECT_EQ(messages.messages()[0].caption, "Info");
            EXPECT_FALSE(messages.messages()[0].busy) << "the box waited for the user under the busy cursor";
        }
        // The command tells which of the two grids was filled.
        const bool stock = c.command == &t_main_zarn_window::on_import_stock;
        EXPECT_EQ(stock ? stock_cell(0, &t_stock_columns::Length) : parts_cell(0, &t_parts_columns::Length),
                  c.first_length);
    }
}

// The write of a library that cannot be written is told, each time, in a box
// that waits for the user under the plain cursor, also where the write ends
// a longer wait: Import's fill and Project Open's (whose box waited under
// the busy cursor).
TEST_F(ListFilesTest, ALibraryThatCannotBeWrittenIsReported)
{
    struct Case
    {
        const char* why;
        // The chosen file and its contents, none for the write alone.
        const char* file;
        const char* text;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // window as their argument.
        void (*command)(t_main_zarn_window& window);
        // The number of tries to write the library, each of which must give its own box: 2 for
        // Import, before the chooser and after the fill, and 1 for the others.
        size_t writes;
    };
    const std::vector<Case> cases = {
        {"the library written alone, as Accept, Undo Accept and the close write it", nullptr, nullptr,
         [](t_main_zarn_window& window) { window.save_stock_library(); }, 1},
        {"Import, before the chooser and after the fill", "/stock_in.xml",
         "<data><stock><row><length>3000</length><width>1500</width></row></stock></data>",
         [](t_main_zarn_window& window)
         {
             wxCommandEvent click(wxEVT_BUTTON);
             window.on_import_stock(click);
         },
         2},
        {"Project Open with a stock section, after the fill", "/job.xml",
         "<data><stock><row><length>3000</length><width>1500</width></row></stock></data>",
         [](t_main_zarn_window& window) { window.load_project(); }, 1},
    };
    make_window();
    write_text(folder + "/plain", "not a folder");
    // The folder part of this path is a plain file, so a save of the library fails in each case.
    g_app_paths.stock_file = wxString::FromUTF8(folder + "/plain/stock.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The cases before may have left imported rows in the grid, and the row set next has to be
        // the whole stock.
        window->stock_grid->clear_rows();
        set_stock_row(0, "2000", "1000", "4");
        const std::string path = c.file != nullptr ? folder + c.file : std::string();
        if (c.file != nullptr)
            write_text(path, c.text);
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        // The project's options, as offered.
        t_modal_script options({[](wxDialog* dialog) { press_button(dialog, wxID_OK); }});
        t_message_script messages({});

        c.command(*window);

        ASSERT_EQ(messages.messages().size(), c.writes);
        for (const t_message_script::t_message& message : messages.messages())
        {
            EXPECT_EQ(message.text, "Cannot save the file: " + g_app_paths.stock_file);
            EXPECT_EQ(message.caption, "Error");
            EXPECT_FALSE(message.busy) << "the box waited for the user under the busy cursor";
        }
        // A library that cannot be written does not undo the fill: the imported 3000 stands in the
        // grid, while the write alone leaves the 2000 typed above.
        EXPECT_EQ(stock_cell(0, &t_stock_columns::Length), c.file != nullptr ? "3000" : "2000");
        EXPECT_FALSE(wxIsBusy());
    }
}

TEST_F(ListFilesTest, DeletePartsRowTakesOnlyRowsWithBothSizes)
{
    struct Case
    {
        const char* why;
        const char* width;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {"both sizes: the row goes", "50", true},
        {"a width of blanks counts as empty", "   ", false},
    };
    make_window();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        window->parts_grid->clear_rows();
        window->parts_grid->modified = 0;
        set_parts_row(0, "100", c.width, "1");
        // A second row makes the deletion visible: when row 0 goes, 200 moves up into its place.
        set_parts_row(1, "200", "60", "1");
        window->delete_parts_row(0);
        EXPECT_EQ(parts_cell(0, &t_parts_columns::Length), c.deleted ? "200" : "100");
        EXPECT_EQ(window->parts_grid->modified, c.deleted ? 1 : 0);
    }
}

// A parts file as the program writes it, whose rows hold, between them,
// every field the text form has no place for: a grain (grain mode), band
// thicknesses, end angles and ids; a turn flag without a step, a table of
// angles and a row left out of runs; a true shape; a label, a customer and
// a material holding the separator. The last row holds only what the text
// keeps.
const char* const k_parts_the_text_cannot_hold = R"(<?xml version="1.0"?>
<data>
	<parts>
		<row>
			<length>300</length>
			<width>200</width>
			<quantity>2</quantity>
			<grain>1</grain>
			<label>grained;left</label>
			<material>oak</material>
			<allow_mirror>1</allow_mirror>
			<rotation_step>0</rotation_step>
			<customer>C1</customer>
			<edge_band>
				<top_name>ABS</top_name>
				<top_thick>1</top_thick>
				<left_name>ABS</left_name>
				<left_thick>0.5</left_thick>
			</edge_band>
			<grinding>
				<top_thick>1</top_thick>
				<left_thick>2</left_thick>
				<bottom_thick>3</bottom_thick>
				<right_thick>4</right_thick>
			</grinding>
			<angle_1>45</angle_1>
			<angle_2>60</angle_2>
			<color>255</color>
			<id>71</id>
		</row>
		<row>
			<length>250</length>
			<width>150</width>
			<quantity>3</quantity>
			<label>table</label>
			<material>oak</material>
			<rotation_step>0</rotation_step>
			<rotation_table>0 180 </rotation_table>
			<customer>Wendt;Sohn</customer>
			<use_it>0</use_it>
		</row>
		<row>
			<shape>
				<main_shape>
					<polygon>
						<num_vertices>6</num_vertices>
						<vertex><x>0</x><y>0</y></vertex>
						<vertex><x>200</x><y>0</y></vertex>
						<vertex><x>200</x><y>60</y></vertex>
						<vertex><x>60</x><y>60</y></vertex>
						<vertex><x>60</x><y>150</y></vertex>
						<vertex><x>0</x><y>150</y></vertex>
					</polygon>
				</main_shape>
			</shape>
			<quantity>1</quantity>
			<allow_rotation>0</allow_rotation>
			<label>shaped</label>
			<material>oak;white</material>
			<id>5</id>
		</row>
		<row>
			<length>100</length>
			<width>50</width>
			<quantity>4</quantity>
			<allow_rotation>1</allow_rotation>
			<label>plain</label>
			<material>oak</material>
			<rotation_step>90</rotation_step>
			<customer>C4</customer>
			<color>65280</color>
		</row>
	</parts>
</data>
)";

// What a Save as text tells of the file above.
const char* const k_told_of_the_file =
    "A parts list saved as text has no place for some of what these parts hold. Not written, with the "
    "number of parts:\n"
    "Shape: 1\nTexture: 1\nAllow rotation: 1\nRotation angles: 1\nEdge bands: 1\nEnd angles: 1\nUse it: 1\n"
    "Label: 1\nMaterial: 1\nCustomer: 1\nID: 2\n"
    "An XML parts file or a project keeps them.";

// A Save as text of a list that holds what the text form has no place for
// used to drop it without a word. It now tells, in one "Info" box after the
// file is written, which fields were not written and for how many parts;
// the file is the text form as before. A list the text keeps whole (read
// from text, typed in the window) saves without a box, as does an XML save.
TEST_F(ListFilesTest, ASaveAsTextTellsTheFieldsItCouldNotWrite)
{
    struct Case
    {
        const char* why;
        // The file the list is loaded from (its name, its text); none for a
        // list typed in the grid by fill.
        const char* loaded;
        const char* loaded_text;
        // A std::function, as the fills need the test object and the column numbers, which a
        // function pointer could not carry.
        std::function<void()> fill;
        // The command that writes, and the file Save as is answered with
        // (none: Save writes to the file loaded).
        void (t_main_zarn_window::*save)(wxCommandEvent&);
        const char* saved;
        const char* told; // "" when nothing is told
        // The whole file expected, or null where the content is not compared.
        const char* bytes;
    };
    // The column numbers of the parts grid. The fills hold this by reference, so it has to live as
    // long as the table.
    const t_parts_columns& p = g_interface_store.columns.parts[0];
    // Eighteen fields to a row: length, width, quantity, material, rotation, label, the bands and
    // then the grindings as top, left, bottom, right, and last the customer, the rotation step,
    // the mirror flag and the colour. The rows stand exactly as the program writes them, so a load
    // and a save must give the same bytes.
    const char* const text_as_written = "300;200;2;wood;1;P_rot;BT;BL;BB;BR;1;2;3;4;C1;0.000000;1;255;\n"
                                        "250;150;3;wood;0;P_fixed;;;;;0;0;0;0;C2;90.000000;0;65280;\n";
    // In the text a separator inside a field becomes a blank: grained;left is written as grained
    // left. The polygon, 200 wide and 150 high, is written as its size 200;150. A row without a
    // colour gets 16777215. ID is told with 2 because two rows carry one, 71 and 5. A typed 125
    // 1/2 stays a fraction.
    const std::vector<Case> cases = {
        {"an XML parts file saved as text: every field the text has no place for is named", "parts.xml",
         k_parts_the_text_cannot_hold, nullptr, &t_main_zarn_window::on_save_parts_as, "parts.csv",
         k_told_of_the_file,
         "300;200;2;oak;-1;grained left;ABS;ABS;;;1;2;3;4;C1;0.000000;1;255;\n"
         "250;150;3;oak;1;table;;;;;0;0;0;0;Wendt Sohn;0.000000;0;16777215;\n"
         "200;150;1;oak white;0;shaped;;;;;0;0;0;0;;0.000000;0;16777215;\n"
         "100;50;4;oak;1;plain;;;;;0;0;0;0;C4;90.000000;0;65280;\n"},
        {"the same list saved as XML keeps everything", "parts.xml", k_parts_the_text_cannot_hold, nullptr,
         &t_main_zarn_window::on_save_parts_as, "kept.xml", "", nullptr},
        {"a text file saved back by Save", "parts.csv", text_as_written, nullptr,
         &t_main_zarn_window::on_save_parts, nullptr, "", text_as_written},
        {"a list typed in the window", nullptr, nullptr,
         [this, &p]()
         {
             set_parts_row(0, "600", "300", "2");
             window->parts_grid->SetCellValue(0, p.Rotation, "90");
             window->parts_grid->SetCellValue(0, p.Label, "door, left");
             window->parts_grid->SetCellValue(0, p.Material, "birch");
             set_parts_row(1, "250", "125 1/2", "3");
             window->parts_grid->SetCellValue(1, p.Mirror, "1");
         },
         &t_main_zarn_window::on_save_parts_as, "typed.csv", "",
         "600;300;2;birch;1;door, left;;;;;0;0;0;0;;90.000000;0;16777215;\n"
         "250;125 1/2;3;;0;;;;;;0;0;0;0;;0.000000;1;16777215;\n"},
        {"a typed row left out of runs, with the separator in its label", nullptr, nullptr,
         [this, &p]()
         {
             set_parts_row(0, "600", "300", "2");
             window->parts_grid->SetCellValue(0, p.Label, "left;right");
             window->parts_grid->SetCellValue(0, p.use_it, "");
             set_parts_row(1, "250", "125", "3");
         },
         &t_main_zarn_window::on_save_parts_as, "typed_off.csv",
         "A parts list saved as text has no place for some of what these parts hold. Not written, with the "
         "number of parts:\nUse it: 1\nLabel: 1\nAn XML parts file or a project keeps them.",
         "600;300;2;;0;left right;;;;;0;0;0;0;;0.000000;0;16777215;\n"
         "250;125;3;;0;;;;;;0;0;0;0;;0.000000;0;16777215;\n"},
    };
    make_window();
    t_fixed_clock clock(2021, 12, 16, 9, 30, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        window->parts_grid->clear_rows();
        // An earlier mark would bring up the save question at the load, and an earlier current
        // file would give Save a place to write to.
        window->parts_grid->modified = 0;
        g_app_paths.parts_file = wxString();
        // The answers in the order the choosers ask: first the file to load, then the name for
        // Save as. A case that does without one of them has a shorter list.
        std::vector<wxString> chosen;
        // Ends as the file the save must write: the Save as name if there is one, else the loaded
        // file, which Save writes over.
        std::string written;
        if (c.loaded != nullptr)
        {
            written = folder + "/" + c.loaded;
            write_text(written, c.loaded_text);
            chosen.push_back(wxString::FromUTF8(written));
        }
        if (c.saved != nullptr)
        {
            written = folder + "/" + c.saved;
            chosen.push_back(wxString::FromUTF8(written));
        }
        t_file_dialog_script dialogs(chosen);
        t_message_script messages({});
        if (c.loaded != nullptr)
        {
            click(&t_main_zarn_window::on_load_parts);
            // With no message from the load, the box counted after the save can come from the save
            // alone.
            ASSERT_TRUE(messages.messages().empty()) << "the file loads whole";
        }
        else
        {
            c.fill();
            window->parts_grid->modified = 1;
        }

        click(c.save);

        // As many choosers as answers: two for a load with Save as, one for a typed list, and one
        // for the text file that Save writes back without asking.
        EXPECT_EQ(dialogs.runs().size(), chosen.size());
        EXPECT_EQ(window->parts_grid->modified, 0);
        EXPECT_EQ(g_app_paths.parts_file, wxString::FromUTF8(written));
        if (*c.told == '\0')
        {
            // The text after << is worked out when the check fails, and then there is a first
            // message to show, so the index holds.
            EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0].text;
        }
        else
        {
            ASSERT_EQ(messages.messages().size(), 1u) << "one box per save";
            EXPECT_EQ(messages.messages()[0].text, wxString::FromUTF8(c.told));
            EXPECT_EQ(messages.messages()[0].caption, "Info");
            EXPECT_EQ(messages.messages()[0].style, wxOK | wxICON_INFORMATION);
            EXPECT_FALSE(messages.messages()[0].busy) << "the box waited for the user under the busy cursor";
        }
        if (c.bytes != nullptr)
        {
            // The whole file is compared, so a field that moved or a row too many fails as well.
            EXPECT_EQ(bytes_of(written), c.bytes);
        }
    }
}

// The box as the user sees it over the window, in each language: its
// sentences and the names of the fields in the language chosen, each field
// with its count: captured to captures/parts_text_not_written_<language>_1.png.
class SaveAsTextBoxTest : public ListFilesTest, public ::testing::WithParamInterface<const char*>
{
  protected:
    // The language is set for the whole program, and later tests compare English texts, so it goes
    // back before the fixture takes the window down.
    void TearDown() override
    {
        set_language_by_name("English");
        ListFilesTest::TearDown();
    }
};

TEST_P(SaveAsTextBoxTest, TheBoxOfASaveAsTextStandsOverTheWindow)
{
    const char* language = GetParam();
    // The window made in the language, as the start-up makes it.
    set_language_by_name(language);
    make_window();
    ASSERT_TRUE(show_painted(window));
    const std::string loaded = folder + "/parts.xml";
    write_text(loaded, k_parts_the_text_cannot_hold);
    const std::string saved = folder + "/" + language + ".csv";
    // Two answers for two choosers: the load takes the XML file, Save as the text file named after
    // the language.
    t_file_dialog_script dialogs({wxString::FromUTF8(loaded), wxString::FromUTF8(saved)});
    // Gives the window when it is asked for, so that the box can be placed against the window as
    // it stands at that time.
    t_message_boxes_on_screen boxes([this]() { return window; },
                                    std::string("parts_text_not_written_") + language);
    click(&t_main_zarn_window::on_load_parts);
    click(&t_main_zarn_window::on_save_parts_as);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    const t_message_boxes_on_screen::t_box& box = boxes.boxes[0];
    EXPECT_EQ(box.caption, "Info");
    EXPECT_TRUE(box.text.StartsWith(wxString::FromUTF8(g_txt_parts_text_not_written) + ":\n"));
    // These fields are held by one part each. The line breaks on both sides make the match a whole
    // line, so a count such as 11 would not pass for 1.
    for (const char* field : {g_txt_edge_bands, g_txt_rotation_angles, g_txt_end_angles})
    {
        EXPECT_TRUE(box.text.Contains("\n" + wxString::FromUTF8(field) + ": 1\n")) << field;
    }
    // Checked apart from the others because two of the parts have an id.
    EXPECT_TRUE(box.text.Contains("\n" + wxString::FromUTF8(g_txt_id) + ": 2\n"));
    EXPECT_TRUE(box.text.EndsWith("\n" + wxString::FromUTF8(g_txt_xml_parts_file_keeps_them)));
    // In English the box rightly reads as the English text, so the comparison is left to the other
    // languages.
    if (std::string(language) != "English")
    {
        EXPECT_NE(box.text, wxString::FromUTF8(k_told_of_the_file)) << "the box reads in the language";
    }
    EXPECT_TRUE(box.main_window.Contains(box.place)) << "over the window";
}

// The language also names the test, and GoogleTest takes letters, digits and underscores there and
// wants each name once; a new language in the list has to keep to that.
INSTANTIATE_TEST_SUITE_P(EachLanguage, SaveAsTextBoxTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace

// A parts file with rows left out names each cause on its own line: a size
// that is no number, and a grinding that is none.
TEST_F(ListFilesTest, ALoadNamesTheRowsItLeftOutByTheirCause)
{
    make_window();
    const std::string path = folder + "/parts.csv";
    // Row two has abc as its length, row three an x in field 11, the first of the four grindings.
    // Rows one and four are good, the last one with a unit on its length.
    write_text(path, "120;80;3;MDF;1;kept;\n"
                     "abc;80;3;MDF;1;no length;\n"
                     "120;80;3;MDF;1;no grinding;;;;;x;0;0;0;C;\n"
                     "120mm;80;2;MDF;1;a unit;\n");
    window->parts_grid->modified = 0;
    t_file_dialog_script dialogs({wxString::FromUTF8(path)});
    t_message_script messages({});

    click(&t_main_zarn_window::on_load_parts);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
              "Rows left out because their length or width is not a valid number: 1\n"
              "Rows left out because a trim or grinding is not a valid number: 1");
    EXPECT_EQ(messages.messages()[0].caption, "Info");
    // The good rows close up: the first keeps its quantity of 3, and the fourth row of the file,
    // with 2 pieces, lands in grid row 1.
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Quantity), "3");
    EXPECT_EQ(parts_cell(1, &t_parts_columns::Length), "120") << "a unit after the length reads the number";
    EXPECT_EQ(parts_cell(1, &t_parts_columns::Quantity), "2");
}

// A parts file too large for the memory the program can get ended the
// program with an exception no one caught. The load now fails with a
// message, the grid, the list and the current file as they were. The limit
// is the process's memory plus 1 GB, for the time of the command.
TEST_F(ListFilesTest, ALoadThatCannotGetItsMemorySaysSoAndChangesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer a failed allocation ends the process instead of throwing";
#else
    make_window();
    const std::string path = folder + "/ten_million.csv";
    {
        // The stream stands in a block of its own so that the file is flushed and closed before
        // the load reads it.
        std::ofstream out(path, std::ios::binary);
        const std::string row = "1;1;1\n";
        // Six bytes a row make a file of 60 MB, far below the limit. What has to run out of memory
        // are the parts made of it: 1 GB over ten million rows leaves about 107 bytes for each.
        for (int i = 0; i < 10000000; ++i)
            out << row;
    }
    set_parts_row(0, "100", "50", "2");
    window->parts_grid->modified = 0;
    const wxString earlier = wxString::FromUTF8(folder + "/earlier.xml");
    g_app_paths.parts_file = earlier;
    // Brings the typed row into the project's list, so that the list has a known count to compare
    // after the failed load.
    window->parts_grid->transfer_to_project(*g_optimizer->parts);
    const int32_t parts_before = g_optimizer->parts->count;
    t_file_dialog_script dialogs({wxString::FromUTF8(path)});
    t_message_script messages({});

    // Set as the last step before the click, so that the big file, the window and the scripts are
    // made without it.
    t_address_space_limit limit(rlim_t(1) << 30);
    // Without a limit in force the load could succeed, and the checks below would say nothing
    // about a failed allocation.
    ASSERT_TRUE(limit.held_now());
    click(&t_main_zarn_window::on_load_parts);
    // Lifted before the checks, which need memory themselves for their texts.
    ASSERT_TRUE(limit.restore());

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
              "There is not enough memory to load this file: " + wxString::FromUTF8(path));
    EXPECT_EQ(messages.messages()[0].caption, "Error");
    // The rows read before the memory ran out must not have reached the project's list.
    EXPECT_EQ(g_optimizer->parts->count, parts_before);
    EXPECT_EQ(parts_cell(0, &t_parts_columns::Quantity), "2");
    EXPECT_EQ(g_app_paths.parts_file, earlier);
#endif
}
