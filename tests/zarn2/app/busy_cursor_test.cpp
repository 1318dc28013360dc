#include "project/files/parts_file.h"
#include "project/files/project_sections.h"
#include "project/files/stock_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "zarn2/app/long_step.h"
#include "zarn2/app/project_transfer.h"
#include "zarn2/prompts/file_choice.h"

#include "main_window_fixture.h"
#include "tests/support/gui/input_waits.h"
#include "tests/support/gui/screen_grab.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Rows of a file whose step the test holds as long as it looks: more than
// a grid shows.
constexpr int32_t k_held_list_rows = 200;
// How far the frame a window manager draws around a dialog reaches beyond
// the dialog, its title bar included.
constexpr int k_frame_room = 40;

// The busy cursor of the theme by the name the X server gives it (the test
// display shows cursors without animation, which keep their names).
const char* const k_busy_cursor = "watch";
// The diagram's own cursor, by the same name.
const char* const k_diagram_cursor = "crosshair";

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

// The cursor shown once the X server has handled every request the program
// has sent: the program's cursor after its last step, before the program
// has handled any event that came meanwhile.
std::string cursor_after_the_program(Display* display)
{
    XSync(static_cast<Display*>(wxGetDisplayInfo().dpy), False);
    return shown_cursor(display);
}

// The main window's client area as the X server shows it, on the screen.
wxRect client_area_on_screen(wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// Reads the shown cursor from the X server on a connection and a thread of
// its own while the main thread runs a command without handling events.
// Once armed (as the last dialog closes), it waits for the busy cursor where
// the pointer was left (the dialog's place), then moves the pointer to another
// place over the main window (over the diagram, where it stays) and waits for
// it there. A wait ends when the busy cursor shows or once the command has
// ended. The command's first long step after the arming waits for both
// looks (t_step_held_for_looks), as a long list's read would keep it, on a
// machine of any speed.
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
    // From the main thread inside the command: once armed, waits until both
    // looks are taken, at most limit (the busy cursor that never shows).
    void wait_for_the_looks(std::chrono::milliseconds limit)
    {
        if (!armed)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        looks_taken.wait_for(lock, limit, [this]() { return looked; });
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
            {
                const std::lock_guard<std::mutex> lock(mutex);
                looked = true;
            }
            looks_taken.notify_all();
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
    std::mutex mutex;
    std::condition_variable looks_taken;
    bool looked = false;
    std::thread thread;
};

// Holds the first long step of a command that begins once the watch is
// armed (the dialog closed, the busy cursor on) until the watch has taken its
// looks: the main thread handles no events meanwhile, as through a long
// list's read. A busy cursor that does not show is given k_hold_limit.
class t_step_held_for_looks
{
  public:
    explicit t_step_held_for_looks(t_cursor_watch* watch)
    {
        current() = watch;
        previous = set_long_step_watcher(&t_step_held_for_looks::hold);
    }
    ~t_step_held_for_looks()
    {
        set_long_step_watcher(previous);
        current() = nullptr;
    }
    t_step_held_for_looks(const t_step_held_for_looks&) = delete;
    t_step_held_for_looks& operator=(const t_step_held_for_looks&) = delete;

  private:
    static t_cursor_watch*& current()
    {
        static t_cursor_watch* watch = nullptr;
        return watch;
    }
    static void hold(t_long_step)
    {
        if (current() != nullptr)
            current()->wait_for_the_looks(k_hold_limit);
    }

    static constexpr std::chrono::milliseconds k_hold_limit{20000};

    t_long_step_watcher previous = nullptr;
};

// Every cursor the X server shows while it lives, by name and in order, from
// the server's news of each change on a connection of its own, read on a
// thread of its own while the main thread runs a command: a cursor that
// shows only for a moment between two others is there too.
class t_cursor_changes
{
  public:
    t_cursor_changes()
    {
        display = XOpenDisplay(nullptr);
        int error_base = 0;
        if (display == nullptr || !XFixesQueryExtension(display, &event_base, &error_base))
            return;
        XFixesSelectCursorInput(display, DefaultRootWindow(display), XFixesDisplayCursorNotifyMask);
        XSync(display, False);
        connected = true;
        thread = std::thread([this]() { run(); });
    }
    ~t_cursor_changes()
    {
        ended = true;
        if (thread.joinable())
            thread.join();
        if (display != nullptr)
            XCloseDisplay(display);
    }
    t_cursor_changes(const t_cursor_changes&) = delete;
    t_cursor_changes& operator=(const t_cursor_changes&) = delete;

    // From the main thread: how many changes there have been, those the
    // program's requests so far made included.
    size_t count_now()
    {
        XSync(static_cast<Display*>(wxGetDisplayInfo().dpy), False);
        const std::lock_guard<std::mutex> lock(mutex);
        if (!connected)
            return 0;
        // The news of a change the server made before it answers comes before
        // the answer.
        XSync(display, False);
        read_news();
        return names.size();
    }
    // The cursors shown from change from on to change to.
    std::vector<std::string> between(size_t from, size_t to)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        to = std::min(to, names.size());
        return from < to ? std::vector<std::string>(names.begin() + from, names.begin() + to)
                         : std::vector<std::string>();
    }

    bool connected = false;

  private:
    void run()
    {
        while (!ended)
        {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                read_news();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void read_news()
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != event_base + XFixesCursorNotify)
                continue;
            const XFixesCursorNotifyEvent& news = reinterpret_cast<const XFixesCursorNotifyEvent&>(event);
            char* name = news.cursor_name != None ? XGetAtomName(display, news.cursor_name) : nullptr;
            names.push_back(name != nullptr ? name : "");
            if (name != nullptr)
                XFree(name);
        }
    }

    Display* display = nullptr;
    int event_base = 0;
    std::mutex mutex;
    std::vector<std::string> names;
    std::atomic<bool> ended{false};
    std::thread thread;
};

// The cursors among shown that came after the first busy one and are not
// busy ones, each with the one before it: none when the wait showed as one.
std::string cursors_breaking_the_wait(const std::vector<std::string>& shown)
{
    std::string breaks;
    bool busy_seen = false;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        if (busy_seen && shown[i] != k_busy_cursor)
            breaks += " \"" + shown[i] + "\" after \"" + shown[i - 1] + "\";";
        busy_seen = busy_seen || shown[i] == k_busy_cursor;
    }
    return busy_seen ? breaks : "no busy cursor at all";
}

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
        // A colour the main window never shows: a picture that holds it
        // holds the chooser.
        SetBackgroundColour(k_chooser_colour);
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

    static const wxColour k_chooser_colour;
};

const wxColour t_stand_in_chooser::k_chooser_colour(255, 0, 255);

// How many pixels of picture show the stand-in chooser's colour.
int chooser_pixels(const wxImage& picture)
{
    int count = 0;
    const wxColour& colour = t_stand_in_chooser::k_chooser_colour;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) == colour.Red() && picture.GetGreen(x, y) == colour.Green() &&
                picture.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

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

// A place over the diagram that the dialog did not cover, low on its left
// where there is one (a place inside it, else).
wxPoint uncovered_place(const wxRect& diagram, const wxRect& covered)
{
    constexpr int k_step = 10;
    for (int y = diagram.GetBottom() - k_step; y > diagram.GetTop(); y -= k_step)
        for (int x = diagram.GetLeft() + k_step; x < diagram.GetRight(); x += k_step)
            if (!covered.Contains(x, y))
                return wxPoint(x, y);
    return diagram.GetPosition() + wxPoint(k_step, k_step);
}

// Closes every modal dialog as a user does, with the pointer or a key from the
// X server, once it is on the screen (captured as <capture>_dialog first); as
// it closes, notes where it stood and arms the watch, when there is one,
// with a place over the diagram that the dialog did not cover. Nothing here
// handles events after the input is sent: the dialog's own modal loop
// handles it and returns at once, as for the user, and the toolkit has not
// yet seen where the pointer went. A dialog that the input does not close
// within k_close_limit is cancelled and the test fails.
class t_closed_by_user : public wxModalDialogHook
{
  public:
    t_closed_by_user(t_closing closing, t_main_zarn_window* main_window, t_cursor_watch* watch,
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

    // Where each dialog stood on the screen when it closed, in order.
    std::vector<wxRect> closed_places;
    // With cursor_changes set, how many there had been as each closed.
    t_cursor_changes* cursor_changes = nullptr;
    std::vector<size_t> closed_at_change;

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
        closed_places.push_back(dialog->GetScreenRect());
        if (cursor_changes != nullptr)
            closed_at_change.push_back(cursor_changes->count_now());
        if (cursor_watch == nullptr)
            return;
        const wxRect covered = dialog->GetScreenRect();
        ASSERT_NE(window_below->diagram_panel, nullptr);
        const wxRect diagram = window_below->diagram_panel->GetScreenRect();
        const wxPoint other = uncovered_place(diagram, covered);
        EXPECT_FALSE(covered.Contains(other)) << "the whole diagram lay under the dialog";
        cursor_watch->arm(other);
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
    t_main_zarn_window* window_below;
    t_cursor_watch* cursor_watch;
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

// What the screen showed as a long step of the program began.
struct t_step_look
{
    t_long_step step;
    // Where the pointer was as the step began.
    std::string cursor_in_place;
    // The main window's client area, as the screen showed it.
    wxImage window;
    // After the pointer moved over the diagram, where it stays.
    std::string cursor_over_diagram;
    // With the watch's cursor changes, how many there had been.
    size_t cursor_changes = 0;
};

// Holds each long step of the program at its start and looks at the screen
// meanwhile, on the main thread that the step keeps from handling events,
// once the X server has handled what the program sent before: the cursor
// where the pointer is, the main window's picture, and the cursor once the
// pointer has moved over the diagram.
class t_step_watch
{
  public:
    t_step_watch(t_main_zarn_window* window, Display* display, t_cursor_changes* changes = nullptr)
        : window(window), display(display), cursor_changes(changes)
    {
        current() = this;
        previous = set_long_step_watcher(&t_step_watch::look);
    }
    ~t_step_watch()
    {
        set_long_step_watcher(previous);
        current() = nullptr;
    }
    t_step_watch(const t_step_watch&) = delete;
    t_step_watch& operator=(const t_step_watch&) = delete;

    std::vector<t_step_look> looks;

  private:
    static t_step_watch*& current()
    {
        static t_step_watch* one = nullptr;
        return one;
    }
    static void look(t_long_step step)
    {
        t_step_watch& watch = *current();
        t_step_look look;
        look.step = step;
        if (watch.cursor_changes != nullptr)
            look.cursor_changes = watch.cursor_changes->count_now();
        look.cursor_in_place = cursor_after_the_program(watch.display);
        look.window = grab_screen_area(client_area_on_screen(watch.window));
        const wxRect diagram = watch.window->diagram_panel->GetScreenRect();
        XWarpPointer(watch.display, None, DefaultRootWindow(watch.display), 0, 0, 0, 0,
                     diagram.x + diagram.width / 2, diagram.y + diagram.height / 2);
        XSync(watch.display, False);
        look.cursor_over_diagram = shown_cursor(watch.display);
        watch.looks.push_back(look);
    }

    t_main_zarn_window* window;
    Display* display;
    t_cursor_changes* cursor_changes;
    t_long_step_watcher previous = nullptr;
};

class BusyCursorTest : public MainWindowFixture
{
  protected:
    // A file of rows rows for command.
    std::string write_long_file(t_command command, int32_t rows = k_held_list_rows)
    {
        t_parts_list parts;
        t_stock_list stock;
        for (int32_t row = 0; row < rows; ++row)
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
// the window during the wait. Where the pointer rests at the end, over the
// diagram, the diagram's own cursor is back at once: it used to show the
// arrow until the pointer crossed an edge again.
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
            t_step_held_for_looks held(&watch);
            t_closed_by_user user(c.closing, window, &watch, c.capture);
            run(c.command, window);
            watch.end_of_command();
        }

        ASSERT_TRUE(watch.connected) << "the watch could not reach the X server";
        ASSERT_TRUE(watch.was_armed) << "no dialog closed";
        EXPECT_EQ(c.command == t_command::stock_import ? g_optimizer->stock->count
                                                       : g_optimizer->parts->count,
                  k_held_list_rows)
            << "the list was not read";
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_TRUE(watch.at_dialog_place.shows_busy_cursor())
            << "where the dialog was: " << watch.at_dialog_place.description();
        EXPECT_TRUE(watch.at_other_place.shows_busy_cursor())
            << "the pointer moved over the diagram: " << watch.at_other_place.description();
        EXPECT_EQ(cursor_after_the_program(display), k_diagram_cursor)
            << "the diagram's cursor was not back where the pointer rests";
        pump_events();
        EXPECT_EQ(shown_cursor(display), k_diagram_cursor) << "once the events since were handled";
        EXPECT_FALSE(wxIsBusy());
        EXPECT_TRUE(capture_window(window, (std::string(c.capture) + "_filled").c_str()));
    }
    XCloseDisplay(display);
}

// The rows of grid from first to last (those it shows) as bands of picture,
// a picture of window's client area: a few pixels in from the lines between
// them, where only the cells' texts draw.
std::vector<wxRect> row_bands(wxGrid& grid, wxWindow* window, int first, int last)
{
    std::vector<wxRect> bands;
    wxWindow* cells = grid.GetGridWindow();
    const wxRect shown(cells->ClientToScreen(wxPoint(0, 0)), cells->GetClientSize());
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    for (int row = first; row <= last; ++row)
    {
        const wxRect cell = grid.CellToRect(row, 0);
        const wxPoint top = cells->ClientToScreen(grid.CalcScrolledPosition(cell.GetPosition()));
        wxRect band = wxRect(top.x, top.y + 3, shown.width, cell.height - 6).Intersect(shown);
        band.Offset(-origin.x, -origin.y);
        bands.push_back(band);
    }
    return bands;
}

// Whether the band of picture holds the dark pixels of a text.
bool holds_text(const wxImage& picture, const wxRect& band)
{
    for (int y = band.GetTop(); y <= band.GetBottom(); ++y)
        for (int x = band.GetLeft(); x <= band.GetRight(); ++x)
            if (x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight() &&
                picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 96)
                return true;
    return false;
}

bool same_pictures(const wxImage& one, const wxImage& other)
{
    return one.IsOk() && other.IsOk() && one.GetSize() == other.GetSize() &&
           std::memcmp(one.GetData(), other.GetData(), 3 * one.GetWidth() * one.GetHeight()) == 0;
}

// window's client area as the X server shows it once two reads in a row
// agree.
wxImage settled_client_area(wxWindow* window)
{
    wxImage last = grab_screen_area(client_area_on_screen(window));
    const bool settled = run_events_until(
        [&]()
        {
            const wxImage now = grab_screen_area(client_area_on_screen(window));
            const bool same = same_pictures(now, last);
            last = now;
            return same;
        });
    EXPECT_TRUE(settled) << "the window's picture kept changing";
    return last;
}

// How many pixels of area (a screen rectangle) differ between two pictures
// of window's client area.
int differing_pixels(const wxImage& one, const wxImage& other, wxWindow* window, wxRect area)
{
    const wxPoint origin = client_area_on_screen(window).GetPosition();
    area.Offset(-origin.x, -origin.y);
    area.Intersect(wxRect(one.GetSize()));
    int count = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (one.GetRed(x, y) != other.GetRed(x, y) || one.GetGreen(x, y) != other.GetGreen(x, y) ||
                one.GetBlue(x, y) != other.GetBlue(x, y))
                ++count;
    return count;
}

void save_look(const t_step_look& look, const std::string& name)
{
    install_missing_image_handlers();
    make_output_folder("captures");
    EXPECT_TRUE(look.window.IsOk() && look.window.SaveFile("captures/" + name + ".png", wxBITMAP_TYPE_PNG));
}

// Project Open looked through the chosen file for its sections, seconds for
// a large one, under the plain cursor and with the chooser's picture still
// over the window. While it does (held by the test as long as it looks),
// the busy cursor shows where the chooser was and over the diagram, and the
// window is drawn without the chooser and its frame; the cursor shows again
// while the stock library is written after the read. The diagram's cursor
// is back at once where the pointer rests.
TEST_F(BusyCursorTest, ProjectOpenShowsTheWaitOverTheWindowWithoutTheChooserWhileItProbesTheFile)
{
    t_main_zarn_window* window = make_window();
    ASSERT_TRUE(wait_until_painted(window));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string path = write_long_file(t_command::project_open, k_held_list_rows);
    g_optimizer->parts->clear();
    g_optimizer->stock->clear();
    const wxImage before = settled_client_area(window);
    t_message_script messages({});
    t_chosen_file file(wxString::FromUTF8(path.c_str()), true);
    t_cursor_changes changes;
    ASSERT_TRUE(changes.connected) << "the X server tells no cursor changes";
    std::vector<t_step_look> looks;
    wxRect chooser_place;
    size_t options_closed_at = 0;
    {
        t_step_watch steps(window, display, &changes);
        t_closed_by_user user(t_closing::open_button_clicked, window, nullptr, "busy_cursor_project_probe");
        user.cursor_changes = &changes;
        run(t_command::project_open, window);
        looks = steps.looks;
        ASSERT_EQ(user.closed_places.size(), 2u) << "the chooser and the options";
        chooser_place = user.closed_places[0];
        options_closed_at = user.closed_at_change[1];
    }

    EXPECT_EQ(g_optimizer->parts->count, k_held_list_rows) << "the project was not read";
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(looks.size(), 2u) << "the probe and the library's write after the read";
    EXPECT_EQ(looks[0].step, t_long_step::project_probe);
    EXPECT_EQ(looks[0].cursor_in_place, k_busy_cursor) << "the probe, where the chooser was closed";
    EXPECT_EQ(looks[0].cursor_over_diagram, k_busy_cursor) << "the probe, over the diagram";
    save_look(looks[0], "busy_cursor_project_probe_window");
    EXPECT_EQ(chooser_pixels(looks[0].window), 0) << "the chooser's picture stood over the window";
    // With the frame the window manager drew around it.
    chooser_place.Inflate(k_frame_room, k_frame_room);
    EXPECT_EQ(differing_pixels(before, looks[0].window, window, chooser_place), 0)
        << "the window was not drawn where the chooser stood";
    EXPECT_EQ(looks[1].step, t_long_step::stock_library_write);
    EXPECT_EQ(looks[1].cursor_in_place, k_busy_cursor) << "the library's write";
    EXPECT_EQ(cursors_breaking_the_wait(changes.between(options_closed_at, looks[1].cursor_changes)), "")
        << "from the options' OK to the library's write";
    // The loaded rows show while the library is written: the project's one
    // stock row and its parts.
    save_look(looks[1], "busy_cursor_project_open_write");
    std::vector<wxRect> bands = row_bands(*window->stock_grid, window, 0, 0);
    const std::vector<wxRect> parts_bands = row_bands(*window->parts_grid, window, 0, 2);
    bands.insert(bands.end(), parts_bands.begin(), parts_bands.end());
    for (const wxRect& band : bands)
    {
        ASSERT_FALSE(band.IsEmpty()) << "the grids show too few rows to tell";
        EXPECT_FALSE(holds_text(before, band)) << "a row shown before the command, at " << band.y;
        EXPECT_TRUE(holds_text(looks[1].window, band)) << "no loaded row at " << band.y << " in the picture";
    }
    EXPECT_EQ(differing_pixels(before, looks[1].window, window, window->accept_button->GetScreenRect()), 0)
        << "the Accept button was not drawn as at rest";
    EXPECT_EQ(cursor_after_the_program(display), k_diagram_cursor)
        << "the diagram's cursor was not back where the pointer rests";
    EXPECT_FALSE(wxIsBusy());
    XCloseDisplay(display);
}

// Stock Import wrote the stock library before the chooser and after the fill
// under the plain cursor, the second time with the imported rows not yet
// drawn. Both writes show the busy cursor, and the second the imported rows
// in the grid. The diagram's cursor is back at once where the pointer rests.
TEST_F(BusyCursorTest, StockImportShowsTheWaitAndTheImportedRowsWhileTheLibraryIsWritten)
{
    t_main_zarn_window* window = make_window();
    const wxString backup_folder = g_app_paths.backup_folder;
    g_app_paths.backup_folder = wxString::FromUTF8((folder + "/backup").c_str());
    wxFileName::Mkdir(g_app_paths.backup_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The library of one sheet that the window shows.
    t_stock_list library;
    t_stock_item sheet;
    sheet.length = 2500;
    sheet.width = 1250;
    sheet.quantity = 1;
    library.append(sheet);
    window->stock_grid->clear_rows();
    window->stock_grid->load_list(library);
    ASSERT_TRUE(wait_until_painted(window));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string path = write_long_file(t_command::stock_import, k_held_list_rows);
    wxUIActionSimulator input;
    // The pointer where the user clicked Import: over the stock grid.
    ASSERT_TRUE(move_pointer(input, window->stock_grid->GetScreenRect().GetPosition() + wxPoint(40, 40)));
    const wxImage at_rest = settled_client_area(window);
    t_message_script messages({});
    t_chosen_file file(wxString::FromUTF8(path.c_str()), true);
    t_cursor_changes changes;
    ASSERT_TRUE(changes.connected) << "the X server tells no cursor changes";
    std::vector<t_step_look> looks;
    size_t chooser_closed_at = 0;
    {
        t_step_watch steps(window, display, &changes);
        t_closed_by_user user(t_closing::open_button_clicked, window, nullptr, "busy_cursor_stock_saves");
        user.cursor_changes = &changes;
        run(t_command::stock_import, window);
        looks = steps.looks;
        ASSERT_EQ(user.closed_at_change.size(), 1u) << "the chooser";
        chooser_closed_at = user.closed_at_change[0];
    }

    EXPECT_EQ(g_optimizer->stock->count, k_held_list_rows) << "the stock was not read";
    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(looks.size(), 2u) << "the library written before the chooser and after the fill";
    const std::vector<wxRect> bands = row_bands(*window->stock_grid, window, 1, 2);
    for (size_t i = 0; i < looks.size(); ++i)
    {
        SCOPED_TRACE(i == 0 ? "the write before the chooser" : "the write after the fill");
        EXPECT_EQ(looks[i].step, t_long_step::stock_library_write);
        EXPECT_EQ(looks[i].cursor_in_place, k_busy_cursor);
        EXPECT_EQ(looks[i].cursor_over_diagram, k_busy_cursor);
        save_look(looks[i], i == 0 ? "busy_cursor_stock_save_before" : "busy_cursor_stock_save_after");
        for (const wxRect& band : bands)
        {
            ASSERT_FALSE(band.IsEmpty()) << "the grid shows too few rows to tell";
            // Before, the library's one row; after, the imported ones.
            EXPECT_EQ(holds_text(looks[i].window, band), i == 1)
                << "the band of rows at " << band.y << " in the picture";
        }
        EXPECT_EQ(differing_pixels(at_rest, looks[i].window, window, window->accept_button->GetScreenRect()),
                  0)
            << "the Accept button was not drawn as at rest";
    }
    // From the read through the fill to the write after it, one wait.
    EXPECT_EQ(cursors_breaking_the_wait(changes.between(chooser_closed_at, looks[1].cursor_changes)), "")
        << "from the chooser's close to the library's write after the fill";
    EXPECT_EQ(cursor_after_the_program(display), k_diagram_cursor)
        << "the diagram's cursor was not back where the pointer rests";
    EXPECT_FALSE(wxIsBusy());
    XCloseDisplay(display);
    g_app_paths.backup_folder = backup_folder;
}

// The saves wrote under the plain cursor, Project Save under the main
// window's own cursor, which the toolkit did not send to the screen after a
// chooser closed under the pointer, and Save as with the chooser's picture
// still over the window; the stock library's write after Accept, Undo Accept
// or at the close showed no wait at all. Each write, held by the test as
// long as it looks, shows the busy cursor where the pointer is and over the
// diagram, over a window drawn without the chooser, and the diagram's cursor
// is back at once where the pointer rests.
struct t_save_case
{
    const char* why;
    const char* file; // the chosen file, none for the library
    t_long_step step; // the write the command holds
    void (*command)(t_main_zarn_window& window);
};

TEST_F(BusyCursorTest, SavesShowTheWaitOverTheWindowWithoutTheChooser)
{
    const std::vector<t_save_case> cases = {
        {"the parts list saved under a new name", "parts.xml", t_long_step::parts_list_write,
         [](t_main_zarn_window& window) { window.save_parts_under_new_name(); }},
        {"a project saved with everything", "job.xml", t_long_step::project_write,
         [](t_main_zarn_window& window) { window.save_project_everything(); }},
        {"the stock library written as Accept, Undo Accept and the close write it", nullptr,
         t_long_step::stock_library_write, [](t_main_zarn_window& window) { window.save_stock_library(); }},
    };
    t_main_zarn_window* window = make_window();
    write_long_file(t_command::parts_open, k_held_list_rows);
    ASSERT_TRUE(wait_until_painted(window));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const t_save_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = c.file != nullptr ? folder + "/" + c.file : std::string();
        wxUIActionSimulator input;
        // Where the user clicked the command: over the parts grid.
        ASSERT_TRUE(move_pointer(input, window->parts_grid->GetScreenRect().GetPosition() + wxPoint(40, 40)));
        t_message_script messages({});
        t_chosen_file file(wxString::FromUTF8(path.c_str()), c.file != nullptr);
        std::vector<t_step_look> looks;
        {
            t_step_watch steps(window, display);
            t_closed_by_user user(t_closing::open_button_clicked, window, nullptr, "busy_cursor_save");
            c.command(*window);
            looks = steps.looks;
        }
        EXPECT_TRUE(messages.messages().empty());
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].step, c.step);
        EXPECT_EQ(looks[0].cursor_in_place, k_busy_cursor) << "where the pointer was";
        EXPECT_EQ(looks[0].cursor_over_diagram, k_busy_cursor) << "over the diagram";
        EXPECT_EQ(chooser_pixels(looks[0].window), 0) << "the chooser's picture stood over the window";
        save_look(looks[0],
                  std::string("busy_cursor_save_") + (c.file != nullptr ? c.file : "stock_library"));
        const bool written = c.file == nullptr || wxFileExists(wxString::FromUTF8(path.c_str()));
        EXPECT_TRUE(written) << "nothing was written";
        EXPECT_EQ(cursor_after_the_program(display), k_diagram_cursor)
            << "the diagram's cursor was not back where the pointer rests";
        EXPECT_FALSE(wxIsBusy());
    }
    XCloseDisplay(display);
}

// A paste of many rows keeps the main thread for a second: the busy cursor
// shows from its start, where the pointer is and over the rest of the
// window, and is gone once the rows are in.
TEST_F(BusyCursorTest, APasteShowsTheWaitWhereThePointerIs)
{
    t_main_zarn_window* window = make_window();
    ASSERT_TRUE(wait_until_painted(window));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (bool parts : {true, false})
    {
        SCOPED_TRACE(parts ? "parts" : "stock");
        wxGrid& grid = parts ? static_cast<wxGrid&>(*window->parts_grid) : *window->stock_grid;
        const int length =
            parts ? g_interface_store.columns.parts[0].Length : g_interface_store.columns.stock[0].Length;
        // As a spreadsheet leaves rows on the clipboard.
        wxString text;
        for (int row = 0; row < k_held_list_rows; ++row)
            text << (1000 + row) << "\t" << 500 << "\t" << 2 << "\r\n";
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        grid.SetGridCursor(0, length);
        grid.SetFocus();
        ASSERT_TRUE(wait_for_focus_in(&grid));
        wxUIActionSimulator input;
        // Ctrl+V typed with the pointer over the grid.
        ASSERT_TRUE(move_pointer(input, grid.GetScreenRect().GetPosition() + wxPoint(40, 40)));
        t_message_script messages({});
        std::vector<t_step_look> looks;
        {
            t_step_watch steps(window, display);
            ASSERT_TRUE(type_key(input, 'v', wxMOD_CONTROL));
            looks = steps.looks;
        }
        EXPECT_TRUE(messages.messages().empty());
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].step, t_long_step::grid_paste);
        EXPECT_EQ(looks[0].cursor_in_place, k_busy_cursor) << "where the pointer was";
        EXPECT_EQ(looks[0].cursor_over_diagram, k_busy_cursor) << "over the diagram";
        EXPECT_EQ(grid.GetCellValue(k_held_list_rows - 1, length), wxString()
                                                                       << (1000 + k_held_list_rows - 1));
        EXPECT_EQ(cursor_after_the_program(display), k_diagram_cursor)
            << "the diagram's cursor was not back where the pointer rests";
        EXPECT_FALSE(wxIsBusy());
    }
    XCloseDisplay(display);
}

} // namespace
