#ifndef ZARN_TESTS_SUPPORT_GUI_TEST_DISPLAY_H
#define ZARN_TESTS_SUPPORT_GUI_TEST_DISPLAY_H

#include <sys/types.h>

#include <string>

// The screen size of the GUI tests in pixels: 1600 x 1000, or the one an
// argument "--screen=<width>x<height>" of the test program names.
struct t_screen_size
{
    int width;
    int height;
};
t_screen_size test_screen_size(int argc, char** argv);

// A private X server (Xvfb) with a window manager (Openbox) for the GUI tests
// of one process, as a desktop has one: frames get decorations, maximising
// and placement are the window manager's. start() sets DISPLAY (and
// XCURSOR_ANIM: cursors without animation) and returns once the window
// manager has taken the screen; stop() ends both, within some seconds
// whatever they do. Both children are ended when this process dies, whatever
// way it dies.
// Not copyable: it owns the two child processes.
class t_test_display
{
  public:
    t_test_display() = default;
    ~t_test_display();
    t_test_display(const t_test_display&) = delete;
    t_test_display& operator=(const t_test_display&) = delete;

    bool start(const t_screen_size& size);
    void stop();
    // Why start() failed.
    const std::string& failure() const { return why; }

  private:
    bool start_server(const t_screen_size& size);
    bool start_window_manager();

    pid_t server = -1;
    pid_t window_manager = -1;
    std::string why;
};

#endif
