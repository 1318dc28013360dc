#include "controller/optimizer.h"
#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"

#include "app_test_support.h"
#include "tests/support/gui/input_waits.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>

namespace
{

// A sash dragged by the mouse lands within this many pixels of the pointer's
// end point (the grab point inside the sash).
constexpr int k_drag_tolerance = 4;

// The program's settings folder below the documents folder of the current HOME.
std::string settings_folder()
{
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
    return documents + "/velcoria/zarnline/settings";
}

// An "interface.xml" of a program that has started before, with the sizes
// of its two panes.
void write_stored_sashes(int data_width, int parts_height)
{
    const std::string folder = settings_folder();
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    t_interface_layout layout;
    init_interface_layout_defaults(layout, g_interface_store.columns);
    layout.BasicDataWidth = data_width;
    layout.PartsPanelHeight = parts_height;
    g_interface_store.layout = &layout;
    g_interface_store.first_start = 0;
    const bool written =
        write_interface_file(g_interface_store, (folder + "/interface.xml").c_str(), false, true, true);
    g_interface_store.layout = nullptr;
    ASSERT_TRUE(written);
}

// The two pane sizes that "interface.xml" holds.
void read_stored_sashes(int& data_width, int& parts_height)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((settings_folder() + "/interface.xml").c_str()));
    const pugi::xml_node layout = doc.child("data").child("interface_layout");
    data_width = layout.child("BasicDataWidth").text().as_int(-1);
    parts_height = layout.child("PartsPanelHeight").text().as_int(-1);
}

// One start of the program in this process as a new process would make it.
t_main_zarn_window* start_program()
{
    g_sashes_applied = 0;
    start_common();
    start_interactive(nullptr);
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    return g_main_window;
}

void close_program()
{
    t_message_script messages({wxNO});
    g_main_window->Close();
    pump_events();
    shut_down(false);
}

// The pane sizes as the user sees them: the width of the data side and the
// height of the parts panel.
int shown_data_width(const t_main_zarn_window* w)
{
    return w->data_side_panel->GetSize().GetWidth();
}
int shown_parts_height(const t_main_zarn_window* w)
{
    return w->data_splitter->GetWindow1()->GetSize().GetHeight();
}

// Drags the sash of the splitter with the mouse by that many pixels.
void drag_sash(wxSplitterWindow* splitter, int by)
{
    const int sash = splitter->GetSashPosition() + splitter->GetSashSize() / 2;
    const wxSize size = splitter->GetClientSize();
    const bool vertical = splitter->GetSplitMode() == wxSPLIT_VERTICAL;
    const wxPoint from = splitter->ClientToScreen(vertical ? wxPoint(sash, size.GetHeight() / 2)
                                                           : wxPoint(size.GetWidth() / 2, sash));
    const wxPoint to = vertical ? wxPoint(from.x + by, from.y) : wxPoint(from.x, from.y + by);
    wxUIActionSimulator mouse;
    if (!move_pointer(mouse, from))
        return;
    mouse.MouseDown();
    for (int step = 1; step <= 5; ++step)
        if (!move_pointer(mouse, from + (to - from) * step / 5))
            break;
    mouse.MouseUp();
    // The release comes back from the X server some events later; the
    // splitter moves its sash then.
    const int wanted = splitter->GetSashPosition() + by;
    run_events_until([&]() { return std::abs(splitter->GetSashPosition() - wanted) <= k_drag_tolerance; });
    pump_events();
}

// The sizes of the two panes the user stored, on screen at the start under
// a window manager; what the user drags is what the next start shows.
TEST(StoredLayout, TheStoredPaneSizesAreShownAndTheDraggedOnesComeBack)
{
    use_fresh_home("sashes");
    init_grid_columns(g_interface_store);
    write_stored_sashes(500, 400);

    t_main_zarn_window* w = start_program();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsMaximized());
    EXPECT_EQ(w->main_splitter->GetSashPosition(), 500);
    EXPECT_EQ(w->data_splitter->GetSashPosition(), 400);
    EXPECT_EQ(shown_data_width(w), 500);
    EXPECT_EQ(shown_parts_height(w), 400);
    capture_window(w, "stored_sashes_start");

    drag_sash(w->main_splitter, 180);
    drag_sash(w->data_splitter, -120);
    const int dragged_width = w->main_splitter->GetSashPosition();
    const int dragged_height = w->data_splitter->GetSashPosition();
    EXPECT_NEAR(dragged_width, 680, k_drag_tolerance);
    EXPECT_NEAR(dragged_height, 280, k_drag_tolerance);
    close_program();

    int stored_width = 0;
    int stored_height = 0;
    read_stored_sashes(stored_width, stored_height);
    EXPECT_EQ(stored_width, dragged_width) << "what the user saw is written";
    EXPECT_EQ(stored_height, dragged_height);

    w = start_program();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown_data_width(w), dragged_width);
    EXPECT_EQ(shown_parts_height(w), dragged_height);
    capture_window(w, "stored_sashes_again");
    close_program();
}

} // namespace
