#include "tests/support/gui/window_manager_sync.h"

#include "tests/support/gui/painted_window.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstring>

namespace
{

constexpr int k_poll_ms = 10;

// Whether the window manager names the request among those it answers
// (_NET_SUPPORTED on the root window).
bool manager_supports(Display* display, Atom request)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False,
                                          XA_ATOM, &type, &format, &count, &left, &data);
    bool found = false;
    if (status == Success && type == XA_ATOM && format == 32 && data != nullptr)
    {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == request;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

// A connection of the tests' own to the X server, with an unmapped window of
// its own to ask about; made on first use and kept for the process.
struct t_asking_connection
{
    Display* display = nullptr;
    Window asker = None;
    Atom request = None;
    Atom extents = None;
    bool supported = false;
};

t_asking_connection* asking_connection()
{
    static t_asking_connection* connection = nullptr;
    if (connection != nullptr)
        return connection;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    connection = new t_asking_connection();
    connection->display = display;
    connection->request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    connection->extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    connection->supported = manager_supports(display, connection->request);
    connection->asker = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, connection->asker, PropertyChangeMask);
    return connection;
}

// Asks the window manager for the frame extents of the connection's window
// and waits for the property it writes in answer.
bool round_trip(const t_asking_connection& connection)
{
    Display* display = connection.display;
    // An answer to an earlier question that came too late answers nothing.
    XSync(display, True);
    XEvent message;
    std::memset(&message, 0, sizeof(message));
    message.xclient.type = ClientMessage;
    message.xclient.window = connection.asker;
    message.xclient.message_type = connection.request;
    message.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    XFlush(display);
    bool answered = false;
    for (int round = 0; round < k_settle_rounds && !answered; ++round)
    {
        while (!answered && XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == PropertyNotify && event.xproperty.window == connection.asker &&
                       event.xproperty.atom == connection.extents;
        }
        if (!answered)
        {
            pollfd readable = {ConnectionNumber(display), POLLIN, 0};
            poll(&readable, 1, k_poll_ms);
        }
    }
    return answered;
}

// Sees every event before any handler; waits after each hide of a
// top-level window.
class t_hide_wait : public wxEventFilter
{
  public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SHOW || static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        const wxWindow* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
        if (window != nullptr && window->IsTopLevel() && !wait_for_window_manager())
            ADD_FAILURE() << "the window manager did not answer within " << k_settle_rounds
                          << " rounds of waiting after " << window_description(window) << " was hidden";
        return Event_Skip;
    }
};

} // namespace

bool wait_for_window_manager()
{
    // Everything the library has asked for reaches the server before the
    // question, which goes over another connection.
    Display* program = static_cast<Display*>(wxGetDisplay());
    if (program != nullptr)
        XSync(program, False);
    const t_asking_connection* connection = asking_connection();
    if (connection == nullptr)
        return false;
    return !connection->supported || round_trip(*connection);
}

void wait_for_window_manager_after_hides()
{
    static t_hide_wait* wait = nullptr;
    if (wait != nullptr)
        return;
    // Lives as long as the process: events reach it until the library ends.
    wait = new t_hide_wait();
    wxEvtHandler::AddFilter(wait);
}
