#ifndef ZARN_TESTS_ZARN2_APP_FRAME_CONFIGURE_HELD_H
#define ZARN_TESTS_ZARN2_APP_FRAME_CONFIGURE_HELD_H

#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <vector>

// Keeps from the toolkit, from its making to release(), the X server's news
// of the size and place the window manager gave one top-level window
// (ConfigureNotify), as when that news comes in late on a busy machine: the
// toolkit goes on taking the window for the size it had, after the window
// manager mapped and maximised it. release() hands the news back in its
// order.
class t_frame_configure_held
{
  public:
    explicit t_frame_configure_held(std::function<wxWindow*()> window);
    ~t_frame_configure_held();
    t_frame_configure_held(const t_frame_configure_held&) = delete;
    t_frame_configure_held& operator=(const t_frame_configure_held&) = delete;

    void release();
    std::size_t held_count() const { return held.size(); }

  private:
    // The X event, as the toolkit's filter hands it (an XEvent).
    struct t_event
    {
        long words[24];
    };
    static int filter(void* x_event, void* event, void* data);

    std::function<wxWindow*()> frame;
    bool holding = true;
    std::vector<t_event> held;
};

#endif
