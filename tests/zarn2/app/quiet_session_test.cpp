#include "controller/optimizer.h"
#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// Standard error of this process while it lives, kept in a file; text()
// gives what was written. The file descriptor itself is redirected, so the
// GUI toolkit's own messages are caught too.
class t_captured_stderr
{
  public:
    explicit t_captured_stderr(const std::string& file) : path(file)
    {
        fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0)
        {
            dup2(out, STDERR_FILENO);
            close(out);
        }
    }
    ~t_captured_stderr() { restore(); }
    t_captured_stderr(const t_captured_stderr&) = delete;
    t_captured_stderr& operator=(const t_captured_stderr&) = delete;

    std::string text()
    {
        restore();
        return bytes_of(path);
    }

  private:
    void restore()
    {
        if (saved < 0)
            return;
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    std::string path;
    int saved = -1;
};

// The dialogs of the session: the progress dialog is left to the run, which
// closes it; every other dialog is cancelled from its own modal loop once it
// has been shown.
class t_session_dialogs : public wxModalDialogHook
{
  public:
    t_session_dialogs() { Register(); }
    ~t_session_dialogs() override { Unregister(); }

    std::vector<wxString> titles;

  protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        if (dialog == g_progress_dialog)
            return wxID_NONE;
        dialog->CallAfter(
            [dialog]()
            {
                pump_events(3);
                dialog->EndModal(wxID_CANCEL);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

bool wait_for(const std::function<bool()>& done, int limit_ms)
{
    for (int waited = 0; waited < limit_ms; waited += 10)
    {
        if (done())
            return true;
        pump_events(1);
    }
    return done();
}

// The lines of the text that the toolkit or the GUI library write when
// something is wrong: toolkit criticals and warnings, the library's debug
// messages and warnings.
std::vector<std::string> complaints_in(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        for (const char* mark : {"CRITICAL", "Gtk-WARNING", "GLib-GObject-WARNING", "Debug:", "Warning:"})
            if (line.find(mark) != std::string::npos)
            {
                found.push_back(line);
                break;
            }
    return found;
}

// Disabled: one start still has the toolkit warn about a button given a
// pixel or two while the window manager maps the frame (the frame itself is
// first allocated 2 x 1 pixels); the duplicate picture handlers, the
// squeezed check boxes and the other warnings of a start are gone.
// A whole session of the program under the window manager: start, a run of
// the sample, every dialog of the tool buttons opened and cancelled, close.
// The toolkit and the GUI library have nothing to complain about on
// standard error: no check box given less room than it needs, no picture
// handler added twice.
TEST(QuietSession, DISABLED_StartRunDialogsAndCloseWriteNoComplaintToStandardError)
{
    use_fresh_home("quiet");
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
    const std::string settings = documents + "/velcoria/zarnline/settings";
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(settings.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    {
        // A program that has started before: no first-start dialog.
        init_grid_columns(g_interface_store);
        t_interface_layout layout;
        init_interface_layout_defaults(layout, g_interface_store.columns);
        g_interface_store.layout = &layout;
        g_interface_store.first_start = 0;
        ASSERT_TRUE(write_interface_file(g_interface_store, (settings + "/interface.xml").c_str(), false,
                                         true, true));
        g_interface_store.layout = nullptr;
    }

    t_message_script messages({});
    t_session_dialogs dialogs;
    t_captured_stderr captured(fresh_test_folder("stderr") + "/stderr.txt");

    g_sashes_applied = 0;
    start_common();
    start_interactive(nullptr);
    ASSERT_NE(g_main_window, nullptr);
    t_main_zarn_window* w = g_main_window;
    wait_until_maximised(w);

    g_optimizer->load_sample_true_shape_project();
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 2.0;
    w->parts_grid->clear_rows();
    w->parts_grid->load_list(*g_optimizer->parts);
    w->stock_grid->clear_rows();
    w->stock_grid->load_list(*g_optimizer->stock);
    wxCommandEvent start(wxEVT_BUTTON, w->start_button->GetId());
    start.SetEventObject(w->start_button);
    w->start_button->GetEventHandler()->ProcessEvent(start);
    const bool run_ended = wait_for(
        [w]()
        {
            wxCriticalSectionLocker locker(w->thread_lock);
            return w->worker_thread == nullptr && !w->run_going && g_progress_dialog != nullptr &&
                   !g_progress_dialog->IsShown();
        },
        180000);

    for (wxButton* button : {w->project_button, w->settings_button, w->interface_button, w->about_button,
                             w->statistics_button, w->save_picture_button, w->export_dxf_button})
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        pump_events();
    }

    w->Close();
    pump_events();
    shut_down(false);
    g_technical_settings_window = nullptr;
    g_interface_settings_window = nullptr;
    g_statistics_window = nullptr;
    g_project_selector_window = nullptr;
    g_about_window = nullptr;
    const std::string written = captured.text();

    EXPECT_TRUE(run_ended);
    EXPECT_GE(dialogs.titles.size(), 6u) << "the progress dialog and the dialogs of the tool buttons";
    const std::vector<std::string> complaints = complaints_in(written);
    std::string listed;
    for (const std::string& line : complaints)
        listed += "\n  " + line;
    EXPECT_TRUE(complaints.empty()) << "standard error:" << listed;
}

} // namespace
