#ifndef ZARN_TESTS_ZARN2_APP_WINDOW_SESSION_H
#define ZARN_TESTS_ZARN2_APP_WINDOW_SESSION_H

#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/dialogs/project_selector_window.h"

#include "app_test_support.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <string>

// A session of the program as a user has it: started with a project as its
// argument, its buttons pressed, closed. HOME is the test's already.

// Presses a button of the main window as a click does.
inline void press_window_button(wxButton* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The program started as `zarnline project` (null: without an argument) by
// a user who chose the language long ago.
inline t_main_zarn_window* start_session(const std::string* project)
{
    g_interface_store.first_start = 0;
    start_common();
    const wxString argument = project != nullptr ? wxString::FromUTF8(project->c_str()) : wxString();
    start_interactive(project != nullptr ? &argument : nullptr);
    if (g_main_window != nullptr)
        wait_until_maximised(g_main_window);
    return g_main_window;
}

inline void close_session_and_forget_dialogs()
{
    if (g_main_window != nullptr)
        g_main_window->Close();
    pump_events();
    shut_down(false);
    // The dialogs went with the window; a later session in this process
    // makes its own, and starts without a parts file.
    g_project_selector_window = nullptr;
    g_project_options_window = nullptr;
    g_statistics_window = nullptr;
    g_app_paths.parts_file = wxString();
}

// Start pressed: the run goes on its worker behind the progress dialog,
// whose loop ends when the run's finished event has been handled.
inline void press_start_and_wait(t_main_zarn_window& window)
{
    press_window_button(window.start_button);
    ASSERT_TRUE(run_events_until([&window]() { return !window.run_going; })) << "the run did not end";
    pump_events();
}

// The Project button's dialog answered with one of its commands
// (k_project_choice_...).
inline t_window_answers::t_action choose_project_command(int command)
{
    return [command](wxDialog* dialog)
    {
        t_project_selector_window* selector = dynamic_cast<t_project_selector_window*>(dialog);
        ASSERT_NE(selector, nullptr);
        wxButton* button = command == k_project_choice_load   ? selector->load_button
                           : command == k_project_choice_save ? selector->save_button
                                                              : selector->save_everything_button;
        press_button(dialog, button->GetId());
    };
}

// A dialog answered with OK (the sections dialog after the Project command's
// Save or Load).
inline t_window_answers::t_action press_ok()
{
    return [](wxDialog* dialog) { press_button(dialog, wxID_OK); };
}

// The Project button's "save everything" command, to path.
inline void save_everything(t_main_zarn_window& window, const std::string& path)
{
    t_window_answers answers({}, {choose_project_command(k_project_choice_save_everything)},
                             {wxString::FromUTF8(path.c_str())});
    press_window_button(window.project_button);
}

#endif
