#ifndef ZARN_TESTS_ZARN2_APP_FRAME_EVENTS_HELD_H
#define ZARN_TESTS_ZARN2_APP_FRAME_EVENTS_HELD_H

#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <vector>

// Keeps from the toolkit, from its making to release(), the X server's
// events of one kind for one top-level window, as when that news comes in
// late on a busy machine: ConfigureNotify, the size and place the window
// manager gave the window (the toolkit goes on taking the window for the
// size it had after it was mapped and maximised), or MapNotify, that it is
// on the screen (the toolkit takes it for not yet shown while the window
// manager has maximised it). release() hands them back in their order.
class t_frame_events_held
{
  public:
    // The kinds held, by the X protocol's numbers (its header's names clash
    // with the test framework's).
    static constexpr int k_map_notify = 19;
    static constexpr int k_configure_notify = 22;

    t_frame_events_held(std::function<wxWindow*()> window, int x_event_type);
    ~t_frame_events_held();
    t_frame_events_held(const t_frame_events_held&) = delete;
    t_frame_events_held& operator=(const t_frame_events_held&) = delete;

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
    int type;
    bool holding = true;
    std::vector<t_event> held;
};

#endif
