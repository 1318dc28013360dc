#ifndef ZARN_BENCH_ZARN2_ENTRY_BENCH_WINDOW_H
#define ZARN_BENCH_ZARN2_ENTRY_BENCH_WINDOW_H

#include <wx/event.h>
#include <wx/string.h>

class t_main_zarn_window;
class wxWindow;

// One round of what the event loop does between two user actions: the
// queued events and idle work, the toolkit's events, a sleep of 10 ms.
void run_bench_events_once();

// Counts the paints of a window while it lives. The window must outlive it.
class t_paint_count
{
  public:
    explicit t_paint_count(wxWindow* window);
    ~t_paint_count();
    t_paint_count(const t_paint_count&) = delete;
    t_paint_count& operator=(const t_paint_count&) = delete;

    int paints = 0;

  private:
    void on_paint(wxPaintEvent& event);

    wxWindow* window;
};

// The main window as the program's start-up builds it, for a case that
// drives it: HOME at a folder of the case's own, made here and removed with
// this object, as for a user who has run the program before (no Language
// dialog, no sample, no stock library); the window maximised on the bench's
// own screen. While this object lives every file chooser answers with the
// path given to choose() and every message box is counted and answered with
// OK. Its end destroys the window without the close handler's questions and
// saves and shuts the program down. One at a time; main thread only.
class t_bench_window
{
  public:
    t_bench_window();
    ~t_bench_window();
    t_bench_window(const t_bench_window&) = delete;
    t_bench_window& operator=(const t_bench_window&) = delete;

    // Starts the program (with project_file loaded at start, as a project
    // named on the command line is, when not null) and runs its events until
    // the window is maximised at one size and its parts grid has painted;
    // false, with no window or one that did not come about, otherwise.
    bool start(const wxString* project_file = nullptr);
    // The program's main window, or null before start().
    t_main_zarn_window* window() const;
    // The file that every file chooser answers with from now on.
    void choose(const wxString& path);
    // The message boxes shown since this object was made.
    int boxes() const;

  private:
    wxString folder;
};

#endif
