#include "tests/support/gui/test_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{

constexpr t_screen_size k_default_screen = {1600, 1000};
constexpr int k_colour_depth = 24;
// A loaded machine runs many tests at once; both children start in well
// under a second when it is idle, and in some seconds with dozens of test
// programs starting beside them.
constexpr std::chrono::milliseconds k_start_limit(90000);
constexpr std::chrono::milliseconds k_poll_step(20);
// Both children end within a tenth of a second of being asked when the
// machine is idle.
constexpr std::chrono::milliseconds k_end_limit(5000);

// In a child between fork and exec: ends with the test process, even when
// that one is killed, and writes its output into output (a descriptor, or
// -1 for none) instead of the test's.
void prepare_child(int output)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int target = output >= 0 ? output : open("/dev/null", O_WRONLY);
    if (target >= 0)
    {
        dup2(target, STDOUT_FILENO);
        dup2(target, STDERR_FILENO);
        close(target);
    }
}

// The last lines a child wrote into the file behind descriptor output.
std::string last_output(int output)
{
    if (output < 0)
        return std::string();
    std::string text;
    char buffer[4096];
    lseek(output, 0, SEEK_SET);
    for (ssize_t got = read(output, buffer, sizeof(buffer)); got > 0;
         got = read(output, buffer, sizeof(buffer)))
        text.append(buffer, static_cast<size_t>(got));
    constexpr size_t k_kept = 600;
    return text.size() > k_kept ? "..." + text.substr(text.size() - k_kept) : text;
}

// A file in the temporary folder, already unlinked, for a child's output.
int unnamed_output_file()
{
    char name[] = "/tmp/zarn_test_display_XXXXXX";
    const int file = mkstemp(name);
    if (file >= 0)
        unlink(name);
    return file;
}

// True once the child has ended (and is reaped), also when it was reaped
// before.
bool has_ended(pid_t child)
{
    int status = 0;
    const pid_t found = waitpid(child, &status, WNOHANG);
    return found == child || (found < 0 && errno == ECHILD);
}

// Asks the child to end and waits for that, at most k_end_limit; a child
// still there then (a server that waits on a client, say) is killed, so that
// the end of a test process never waits on its display.
void end_child(pid_t& child)
{
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + k_end_limit;
    bool ended = has_ended(child);
    while (!ended && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(k_poll_step);
        ended = has_ended(child);
    }
    if (!ended)
    {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }
    child = -1;
}

// True once a window manager has announced itself on the root window.
bool window_manager_running(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

} // namespace

t_screen_size test_screen_size(int argc, char** argv)
{
    t_screen_size size = k_default_screen;
    for (int i = 1; i < argc; ++i)
    {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[i], "--screen=%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            size = {width, height};
    }
    return size;
}

t_test_display::~t_test_display()
{
    stop();
}

bool t_test_display::start(const t_screen_size& size)
{
    if (!start_server(size) || !start_window_manager())
    {
        stop();
        return false;
    }
    return true;
}

void t_test_display::stop()
{
    end_child(window_manager);
    end_child(server);
}

bool t_test_display::start_server(const t_screen_size& size)
{
    // The server picks a free display number and writes it to the pipe once
    // it accepts connections, so parallel tests never race for one.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
    {
        why = "no pipe for the X server's display number";
        return false;
    }
    const std::string screen =
        std::to_string(size.width) + "x" + std::to_string(size.height) + "x" + std::to_string(k_colour_depth);
    const std::string fd = std::to_string(pipe_ends[1]);
    const int output = unnamed_output_file();
    server = fork();
    if (server == 0)
    {
        close(pipe_ends[0]);
        prepare_child(output >= 0 ? dup(output) : -1);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    if (server < 0)
    {
        close(pipe_ends[0]);
        why = "cannot start Xvfb";
        return false;
    }
    std::string number;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + k_start_limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd wait_for = {pipe_ends[0], POLLIN, 0};
        if (poll(&wait_for, 1, static_cast<int>(k_poll_step.count())) <= 0)
        {
            if (has_ended(server))
            {
                server = -1;
                ended = true;
                break;
            }
            continue;
        }
        char c = 0;
        if (read(pipe_ends[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipe_ends[0]);
    if (number.empty())
    {
        why = std::string(ended ? "Xvfb ended without a display number (is it installed?)"
                                : "Xvfb gave no display number within " +
                                      std::to_string(k_start_limit.count() / 1000) + " s") +
              "; it wrote: " + last_output(output);
    }
    if (output >= 0)
        close(output);
    if (number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // Cursors without animation: a test that reads the shown cursor from the
    // server finds the busy one by its name, which its animation's frames
    // do not carry.
    setenv("XCURSOR_ANIM", "false", 1);
    return true;
}

bool t_test_display::start_window_manager()
{
    window_manager = fork();
    if (window_manager == 0)
    {
        prepare_child(-1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (window_manager < 0)
    {
        why = "cannot start openbox";
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        why = "cannot open the test display";
        return false;
    }
    bool ready = false;
    const auto deadline = std::chrono::steady_clock::now() + k_start_limit;
    while (!ready && std::chrono::steady_clock::now() < deadline)
    {
        ready = window_manager_running(display);
        if (ready)
            break;
        if (has_ended(window_manager))
        {
            window_manager = -1;
            break;
        }
        std::this_thread::sleep_for(k_poll_step);
    }
    XCloseDisplay(display);
    if (!ready)
        why = window_manager < 0 ? "the window manager ended at its start (is openbox installed?)"
                                 : "the window manager did not take the screen within " +
                                       std::to_string(k_start_limit.count() / 1000) + " s";
    return ready;
}
