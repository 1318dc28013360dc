#ifndef ZARN_TESTS_ZARN2_APP_DIAGRAM_DIAGRAM_POINTER_H
#define ZARN_TESTS_ZARN2_APP_DIAGRAM_DIAGRAM_POINTER_H

#include "drawing/diagram_hit_tests.h"
#include "zarn2/app/main_zarn_window.h"

#include <wx/event.h>
#include <wx/panel.h>

// The mouse on the diagram of a main window as a hand moves it: the pixel
// of a model coordinate by the window's fit and offsets, and a mouse event
// sent to the diagram panel there. Main thread only.

inline int px(t_main_zarn_window* w, double v)
{
    return diagram_pixel_x(w->diagram_hit_view(), v);
}

inline int py(t_main_zarn_window* w, double v)
{
    return diagram_pixel_y(w->diagram_hit_view(), v);
}

// A mouse event of type at pixel (x, y) of the diagram, with the left button
// held when left is set.
inline void mouse(t_main_zarn_window* w, wxEventType type, int x, int y, bool left = false)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left);
    event.SetEventObject(w->diagram_panel);
    w->diagram_panel->GetEventHandler()->ProcessEvent(event);
}

#endif
