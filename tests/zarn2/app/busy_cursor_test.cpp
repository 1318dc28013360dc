#include "project/files/parts_file.h"
#include "project/files/project_sections.h"
#include "project/files/stock_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/prompts/file_choice.h"

#include "main_window_fixture.h"
#include "tests/support/gui/input_waits.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Rows enough that reading and filling them keeps the main thread busy for
// some seconds in the test build, while the cursor is read many times.
constexpr int32_t k_long_list_rows = 10000;

// The busy cursor of the theme by the name the X server gives it (the test
// display shows cursors without animation, which keep their names).
const char* const k_busy_cursor = "watch";

// The name of the cursor the X server shows at the pointer, "" for one
// without a name.
std::string shown_cursor(Display* display)
{
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr)
        return std::string();
    const std::string name = image->name != nullptr ? image->name : "";
    XFree(image);
    return name;
}

// Reads the shown cursor from the X server on a connection and a thread of
// its own while the main thread runs a command without handling events.
// Once armed (as the last dialog closes), it waits for the busy cursor where
// the pointer was left (the dialog's place), then moves the pointer to another
// place over the main window and waits for it there. A wait ends when the
// busy cursor shows or once the command has ended.
class t_cursor_watch
{
  public:
    struct t_look
    {
        std::string cursor;
        // The cursor was read while the command still ran.
        bool during_command = false;

        bool shows_busy_cursor() const { return during_command && cursor == k_busy_cursor; }
        std::string description() const
        {
            return "\"" + cursor + "\" " +
                   (during_command ? "while the command ran" : "when the command had ended (the last read)");
        }
    };

    t_cursor_watch() : thread([this]() { run(); }) {}
    ~t_cursor_watch() { end_of_command(); }
    t_cursor_watch(const t_cursor_watch&) = delete;
    t_cursor_watch& operator=(const t_cursor_watch&) = delete;

    // From the main thread: the dialog has closed; other_place is the second
    // place to read the cursor at (screen coordinates).
    void arm(const wxPoint& other_place)
    {
        other_x = other_place.x;
        other_y = other_place.y;
        armed = true;
    }
    // From the main thread once the command has returned; the looks are
    // complete afterwards.
    void end_of_command()
    {
        ended = true;
        if (thread.joinable())
            thread.join();
    }

    bool connected = false;
    bool was_armed = false;
    t_look at_dialog_place;
    t_look at_other_place;

  private:
    void run()
    {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return;
        connected = true;
        while (!armed && !ended)
            std::this_thread::sleep_for(k_poll_step);
        was_armed = armed;
        if (was_armed)
        {
            at_dialog_place = wait_for_busy_cursor(display);
            XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, other_x, other_y);
            XSync(display, False);
            at_other_place = wait_for_busy_cursor(display);
        }
        XCloseDisplay(display);
    }
    t_look wait_for_busy_cursor(Display* display) const
    {
        t_look look;
        for (;;)
        {
            look.cursor = shown_cursor(display);
            // Not ended after the answer came: the command ran when it was read.
            look.during_command = !ended;
            if (!look.during_command || look.cursor == k_busy_cursor)
                return look;
            std::this_thread::sleep_for(k_poll_step);
        }
    }

    static constexpr std::chrono::milliseconds k_poll_step{5};

    std::atomic<bool> armed{false};
    std::atomic<bool> ended{false};
    std::atomic<int> other_x{0};
    std::atomic<int> other_y{0};
    std::thread thread;
};

// How a test closes a dialog: the ways a file chooser is closed on a file.
enum class t_closing
{
    open_button_clicked,
    file_double_clicked,
    return_typed,
};

// Stands in for the system's file chooser, which answers no modal-dialog hook:
// the file to open in a list (a double click, or Return, on it opens it) and
// an Open button. Over its parent's middle.
class t_stand_in_chooser : public wxDialog
{
  public:
    t_stand_in_chooser(wxWindow* parent, const wxString& file)
        : wxDialog(parent, wxID_ANY, "Open", wxDefaultPosition, wxSize(420, 300))
    {
        files = new wxListBox(this, wxID_ANY);
        files->Append(file);
        files->SetSelection(0);
        files->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndModal(wxID_OK); });
        wxButton* open = new wxButton(this, wxID_OK, "Open");
        open->SetDefault();
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(files, 1, wxEXPAND | wxALL, 10);
        sizer->Add(open, 0, wxALIGN_RIGHT | wxALL, 10);
        SetSizer(sizer);
        CentreOnParent();
    }

    // A child of the dialog, destroyed with it.
    wxListBox* files = nullptr;
};

// Answers every file choice with the path through the stand-in chooser, or
// at once without one.
class t_chosen_file
{
  public:
    t_chosen_file(const wxString& path, bool through_chooser)
    {
        chosen() = path;
        shown() = through_chooser;
        previous = set_file_dialog_runner(&t_chosen_file::choose);
    }
    ~t_chosen_file() { set_file_dialog_runner(previous); }
    t_chosen_file(const t_chosen_file&) = delete;
    t_chosen_file& operator=(const t_chosen_file&) = delete;

  private:
    static wxString& chosen()
    {
        static wxString path;
        return path;
    }
    static bool& shown()
    {
        static bool through_chooser = false;
        return through_chooser;
    }
    static bool choose(wxFileDialog& dialog, const wxString&, wxString* path)
    {
        if (shown())
        {
            t_stand_in_chooser chooser(dialog.GetParent(), wxFileName(chosen()).GetFullName());
            if (chooser.ShowModal() != wxID_OK)
                return false;
        }
        *path = chosen();
        return true;
    }

    t_file_dialog_runner previous;
};

// Closes every modal dialog as a user does, with the pointer or a key from the
// X server, once it is on the screen (captured as <capture>_dialog first); as
// it closes, arms the watch with a place over the main window that the dialog
// did not cover. Nothing here handles events after the input is sent: the
// dialog's own modal loop handles it and returns at once, as for the user,
// and the toolkit has not yet seen where the pointer went. A dialog that the
// input does not close within k_close_limit is cancelled and the test fails.
class t_closed_by_user : public wxModalDialogHook
{
  public:
    t_closed_by_user(t_closing closing, wxWindow* main_window, t_cursor_watch& watch,
                     const std::string& capture)
        : how(closing), window_below(main_window), cursor_watch(watch), capture_name(capture + "_dialog")
    {
        Register();
        give_up.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { cancel(); });
    }
    ~t_closed_by_user() override
    {
        give_up.Stop();
        Unregister();
    }

  protected:
    int Enter(wxDialog* dialog) override
    {
        open_dialog = dialog;
        dialog->CallAfter([this, dialog]() { close(dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        give_up.Stop();
        open_dialog = nullptr;
        const wxRect covered = dialog->GetScreenRect();
        const wxRect window = window_below->GetScreenRect();
        // Low on the left, over the stock grid.
        const wxPoint other(window.GetLeft() + window.GetWidth() / 10,
                            window.GetBottom() - window.GetHeight() / 10);
        EXPECT_FALSE(covered.Contains(other)) << "the second place lay under the dialog";
        cursor_watch.arm(other);
    }

  private:
    void close(wxDialog* dialog)
    {
        wxWindow* target = dialog->FindWindow(wxID_OK);
        t_stand_in_chooser* chooser = dynamic_cast<t_stand_in_chooser*>(dialog);
        if (chooser != nullptr && how != t_closing::open_button_clicked)
            target = chooser->files;
        wxUIActionSimulator input;
        bool sent = target != nullptr && capture_window(dialog, capture_name.c_str()) &&
                    move_pointer(input, target->GetScreenRect().GetPosition() + wxPoint(20, 10));
        if (sent && how == t_closing::return_typed)
        {
            target->SetFocus();
            sent = wait_for_focus_in(target);
        }
        if (sent)
        {
            switch (how)
            {
            case t_closing::open_button_clicked:
                sent = input.MouseClick();
                break;
            case t_closing::file_double_clicked:
                sent = input.MouseDblClick();
                break;
            case t_closing::return_typed:
                sent = input.Char(WXK_RETURN);
                break;
            }
        }
        if (!sent)
        {
            cancel();
            return;
        }
        give_up.StartOnce(static_cast<int>(k_close_limit.count()));
    }
    void cancel()
    {
        if (open_dialog == nullptr)
            return;
        ADD_FAILURE() << window_description(open_dialog) << " was not closed by the user's input";
        open_dialog->EndModal(wxID_CANCEL);
    }

    static constexpr std::chrono::milliseconds k_close_limit{60000};

    t_closing how;
    wxWindow* window_below;
    t_cursor_watch& cursor_watch;
    std::string capture_name;
    wxDialog* open_dialog = nullptr;
    wxTimer give_up;
};

enum class t_command
{
    parts_open,
    stock_import,
    project_open,
};

class BusyCursorTest : public MainWindowFixture
{
  protected:
    // A file of k_long_list_rows rows for command.
    std::string write_long_file(t_command command)
    {
        t_parts_list parts;
        t_stock_list stock;
        for (int32_t row = 0; row < k_long_list_rows; ++row)
        {
            t_part part;
            part.length = 100 + row % 900;
            part.width = 50 + row % 400;
            part.quantity = 1 + row % 5;
            parts.append(part);
            t_stock_item item;
            item.length = 2000 + row % 1000;
            item.width = 1000 + row % 500;
            item.quantity = 1;
            stock.append(item);
        }
        const std::string path = folder + "/long.xml";
        switch (command)
        {
        case t_command::parts_open:
            EXPECT_EQ(write_parts_file(parts, path.c_str()), 1);
            break;
        case t_command::stock_import:
            EXPECT_EQ(write_stock_file(stock, path.c_str()), 1);
            break;
        case t_command::project_open:
        {
            // Written from the controller's lists, which the command fills again.
            g_optimizer->parts->append_list(parts);
            g_optimizer->stock->append(stock.items[0]);
            const t_project_sections all;
            EXPECT_TRUE(write_project(wxString::FromUTF8(path.c_str()), all, *g_optimizer, nullptr, nullptr));
            break;
        }
        }
        return path;
    }

    void run(t_command command, t_main_zarn_window* window)
    {
        wxCommandEvent click(wxEVT_BUTTON);
        switch (command)
        {
        case t_command::parts_open:
            window->on_load_parts(click);
            break;
        case t_command::stock_import:
            window->on_import_stock(click);
            break;
        case t_command::project_open:
            window->load_project();
            break;
        }
    }
};

// A command that reads and fills a long list after a dialog closed under the
// pointer used to leave the arrow for the whole wait: the toolkit held the
// pointer to be in the closed dialog and sent the busy cursor nowhere. The
// busy cursor shows where the dialog was and wherever the pointer moves over
// the window during the wait, and the arrow is back afterwards.
TEST_F(BusyCursorTest, ShowsAfterTheDialogClosedUnderThePointer)
{
    struct Case
    {
        const char* why;
        t_command command;
        t_closing closing;
        const char* capture;
    };
    const std::vector<Case> cases = {
        {"parts Open, the chooser's Open button clicked", t_command::parts_open,
         t_closing::open_button_clicked, "busy_cursor_parts_open_clicked"},
        {"parts Open, the file double-clicked", t_command::parts_open, t_closing::file_double_clicked,
         "busy_cursor_parts_open_double_clicked"},
        {"parts Open, Return typed on the file", t_command::parts_open, t_closing::return_typed,
         "busy_cursor_parts_open_return"},
        {"stock Import, the chooser's Open button clicked", t_command::stock_import,
         t_closing::open_button_clicked, "busy_cursor_stock_import_clicked"},
        {"Project Open, the options dialog's OK clicked", t_command::project_open,
         t_closing::open_button_clicked, "busy_cursor_project_open_clicked"},
    };
    t_main_zarn_window* window = make_window();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    t_message_script messages({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_optimizer->parts->clear();
        g_optimizer->stock->clear();
        const std::string path = write_long_file(c.command);
        g_optimizer->parts->clear();
        g_optimizer->stock->clear();
        const bool through_chooser = c.command != t_command::project_open;
        t_chosen_file file(wxString::FromUTF8(path.c_str()), through_chooser);
        t_cursor_watch watch;
        {
            t_closed_by_user user(c.closing, window, watch, c.capture);
            run(c.command, window);
            watch.end_of_command();
        }

        ASSERT_TRUE(watch.connected) << "the watch could not reach the X server";
        ASSERT_TRUE(watch.was_armed) << "no dialog closed";
        EXPECT_EQ(c.command == t_command::stock_import ? g_optimizer->stock->count
                                                       : g_optimizer->parts->count,
                  k_long_list_rows)
            << "the list was not read";
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_TRUE(watch.at_dialog_place.shows_busy_cursor())
            << "where the dialog was: " << watch.at_dialog_place.description();
        EXPECT_TRUE(watch.at_other_place.shows_busy_cursor())
            << "the pointer moved over the window: " << watch.at_other_place.description();
        const bool restored =
            run_events_until([display]() { return shown_cursor(display) != k_busy_cursor; });
        EXPECT_TRUE(restored) << "the busy cursor stayed after the command";
        EXPECT_FALSE(wxIsBusy());
        EXPECT_TRUE(capture_window(window, (std::string(c.capture) + "_filled").c_str()));
    }
    XCloseDisplay(display);
}

} // namespace
