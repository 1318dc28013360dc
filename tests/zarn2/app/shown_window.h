#ifndef ZARN_TESTS_ZARN2_APP_SHOWN_WINDOW_H
#define ZARN_TESTS_ZARN2_APP_SHOWN_WINDOW_H

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"

#include "app_test_support.h"
#include "window_globals.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <set>

// A main window with its whole control tree, shown at a fixed size, with the
// controller and the layout record the start-up would have made. The view
// record and the interface settings are put back to their defaults around
// every test.
class ShownWindowTest : public WindowGlobalsTest
{
  protected:
    void SetUp() override
    {
        WindowGlobalsTest::SetUp();
        g_interface_store.settings.reset();
        reset_view();
    }
    void TearDown() override
    {
        WindowGlobalsTest::TearDown();
        reset_view();
        g_interface_store.settings.reset();
    }

    static void reset_view()
    {
        g_layout_view.clear();
        g_layout_view.current_sheet = nullptr;
        g_layout_view.current_nest_sheet = nullptr;
        g_layout_view.dragged_piece = nullptr;
        g_layout_view.zoom_step = g_layout_view.zoom_base;
        g_layout_view.selected_piece = -1;
        g_layout_view.zoom = 1.0;
        g_layout_view.fit_scale = 1.0;
    }

    // Shown, the window's first show fills the results strip from the
    // controller's results (and, once they exist, applies the texts).
    t_main_zarn_window* make_window(bool shown = true)
    {
        g_main_window = new t_main_zarn_window("Zarnline", wxPoint(0, 0), wxSize(1000, 720));
        if (shown)
        {
            g_main_window->Show();
            wait_until_laid_out(g_main_window, g_main_window->diagram_panel);
        }
        pump_events();
        return g_main_window;
    }
};

// A click on a check box as the user makes it: the tick changes, then its event.
inline void click_box(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

inline void click_button(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// How many colours a picture holds: a blank window gives one or two. A
// pixel of the colour before it is not looked up again: most pixels of a
// window's picture are, and a search for each of the million of a whole
// screen takes a second under the sanitizers.
inline size_t colours_of(const wxImage& picture)
{
    std::set<unsigned long> colours;
    const unsigned char* data = picture.GetData();
    const size_t pixels = static_cast<size_t>(picture.GetWidth()) * static_cast<size_t>(picture.GetHeight());
    unsigned long previous = 0;
    for (size_t i = 0; i < pixels; ++i)
    {
        const unsigned long colour = (static_cast<unsigned long>(data[3 * i]) << 16) |
                                     (static_cast<unsigned long>(data[3 * i + 1]) << 8) | data[3 * i + 2];
        if (i == 0 || colour != previous)
            colours.insert(colour);
        previous = colour;
    }
    return colours.size();
}

// The captured picture of a window written by capture_window.
inline wxImage captured(const char* name)
{
    wxImage picture;
    picture.LoadFile(wxString("captures/") + name + ".png", wxBITMAP_TYPE_PNG);
    return picture;
}

// What the diagram panel paints, at its client size, without the screen.
inline wxImage painted_diagram(t_main_zarn_window* window)
{
    const wxSize area = window->diagram_panel->GetClientSize();
    wxBitmap picture(area.GetWidth(), area.GetHeight(), 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        window->paint_diagram(dc, area.GetWidth(), area.GetHeight());
    }
    return picture.ConvertToImage();
}

// A painted picture written to captures/<name>.png below the test's working
// folder, beside the screen captures, to be looked at. False when not written.
inline bool save_painted_picture(const wxImage& picture, const char* name)
{
    wxInitAllImageHandlers();
    make_output_folder("captures");
    return picture.SaveFile(wxString("captures/") + name + ".png", wxBITMAP_TYPE_PNG);
}

#endif
