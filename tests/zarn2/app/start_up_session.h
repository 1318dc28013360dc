#ifndef ZARN_TESTS_ZARN2_APP_START_UP_SESSION_H
#define ZARN_TESTS_ZARN2_APP_START_UP_SESSION_H

#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/prompts/message_box.h"

#include <wx/stdpaths.h>

#include <string>
#include <vector>

// What the tests of a whole session share: the program started as the
// user starts it, told and closed.

// The program's folders as the start-up makes them below the documents
// folder the platform names for the current HOME.
struct Folders
{
    std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
    std::string product = documents + "/velcoria/zarnline";
    std::string settings = product + "/settings";
    std::string backup = product + "/backup";
};

// The message boxes while it lives, each with whether it came over the main
// window on screen and what the parts grid's first Length cell held then
// (its first show event fills the grid); every box is answered wxOK.
class t_boxes_over_window
{
  public:
    struct t_box
    {
        wxString text;
        wxString caption;
        bool over_shown_window;
        wxString first_length;
    };

    t_boxes_over_window()
    {
        boxes().clear();
        previous = set_message_box_function(&t_boxes_over_window::record);
    }
    ~t_boxes_over_window() { set_message_box_function(previous); }
    t_boxes_over_window(const t_boxes_over_window&) = delete;
    t_boxes_over_window& operator=(const t_boxes_over_window&) = delete;

    static std::vector<t_box>& boxes()
    {
        static std::vector<t_box> all;
        return all;
    }

  private:
    static int record(const wxString& text, const wxString& caption, long, wxWindow* parent)
    {
        const t_main_zarn_window* window = g_main_window;
        const bool over = window != nullptr && parent == window && window->IsShownOnScreen();
        wxString first_length;
        const int length_column = g_interface_store.columns.parts[0].Length;
        if (window != nullptr && window->parts_grid != nullptr && window->parts_grid->GetNumberRows() > 0 &&
            length_column >= 0 && length_column < window->parts_grid->GetNumberCols())
            first_length = window->parts_grid->GetCellValue(0, length_column).Strip(wxString::both);
        boxes().push_back({text, caption, over, first_length});
        return wxOK;
    }

    t_message_box_function previous;
};

// A stock library kept by hand, one "row" a line.
inline std::string hand_kept_library(const std::vector<std::string>& rows)
{
    std::string text = "<data>\n<stock>\n";
    for (const std::string& row : rows)
        text += "<row>" + row + "</row>\n";
    return text + "</stock>\n</data>\n";
}

#endif
