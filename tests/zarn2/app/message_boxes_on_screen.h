#ifndef ZARN_TESTS_ZARN2_APP_MESSAGE_BOXES_ON_SCREEN_H
#define ZARN_TESTS_ZARN2_APP_MESSAGE_BOXES_ON_SCREEN_H

#include "tests/support/gui/painted_window.h"
#include "tests/support/gui/screen_grab.h"

#include "app_test_support.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <dlfcn.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Lets the GUI library's own message boxes show while it lives, as the user
// sees them. Each box, once the X server shows it at one place over a few
// rounds of events, is recorded with that place and the place then of the
// window main_window gives, the screen is captured to
// captures/<name>_<n>.png, and the box is answered with OK as its button
// would answer it. A box that does not settle fails the test and is
// answered all the same. on_opening, when given, runs as each box opens,
// before the toolkit places it. Other dialogs are left to other hooks.
class t_message_boxes_on_screen : public wxModalDialogHook
{
  public:
    struct t_box
    {
        wxString text;
        wxString caption;
        wxRect place;       // the box's client area on the screen
        wxRect main_window; // the main window's, when the box stood settled
    };

    t_message_boxes_on_screen(std::function<const wxWindow*()> main_window, std::string name,
                              std::function<void()> on_opening = std::function<void()>())
        : window(std::move(main_window)), capture_name(std::move(name)), opening(std::move(on_opening))
    {
        Register();
    }
    ~t_message_boxes_on_screen() override { Unregister(); }
    t_message_boxes_on_screen(const t_message_boxes_on_screen&) = delete;
    t_message_boxes_on_screen& operator=(const t_message_boxes_on_screen&) = delete;

    std::vector<t_box> boxes;

  protected:
    int Enter(wxDialog* dialog) override
    {
        wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        if (opening)
            opening();
        const wxString text = box->GetMessage();
        const wxString caption = box->GetTitle();
        // The toolkit makes the box's widget and runs its modal loop only
        // after this hook; the box is looked at from inside that loop.
        dialog->CallAfter([this, dialog, text, caption]() { look_and_answer(dialog, text, caption); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

  private:
    void look_and_answer(wxDialog* dialog, const wxString& text, const wxString& caption)
    {
        wxRect last;
        int steady = 0;
        const bool settled = run_events_until(
            [&]()
            {
                const wxRect now = client_rect_by_server(dialog);
                steady = !now.IsEmpty() && now == last ? steady + 1 : 0;
                last = now;
                return steady >= 5;
            });
        EXPECT_TRUE(settled) << "the box \"" << caption << "\" did not stand still on screen";
        const wxRect main_window = client_rect_by_server(window());
        boxes.push_back({text, caption, settled ? last : wxRect(), main_window});
        if (settled)
        {
            install_missing_image_handlers();
            make_output_folder("captures");
            const wxImage screen = grab_screen_area(wxRect(0, 0, 1 << 15, 1 << 15));
            EXPECT_TRUE(screen.IsOk() &&
                        screen.SaveFile(wxString::Format("captures/%s_%d.png", capture_name.c_str(),
                                                         static_cast<int>(boxes.size())),
                                        wxBITMAP_TYPE_PNG));
        }
        typedef void (*t_dialog_response)(void*, int);
        static const t_dialog_response respond =
            reinterpret_cast<t_dialog_response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        // The toolkit's answer code of an OK button.
        constexpr int k_response_ok = -5;
        ASSERT_NE(respond, nullptr);
        ASSERT_NE(dialog->GetHandle(), nullptr);
        respond(dialog->GetHandle(), k_response_ok);
    }

    std::function<const wxWindow*()> window;
    std::string capture_name;
    std::function<void()> opening;
};

#endif
