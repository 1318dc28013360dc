#ifndef ZARN_TESTS_ZARN2_DIALOGS_DIALOG_TEST_SUPPORT_H
#define ZARN_TESTS_ZARN2_DIALOGS_DIALOG_TEST_SUPPORT_H

#include "geometry/wx/measurement_checks.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/prompts/message_box.h"

#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/fontdata.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

// Message boxes, browser starts and font choices answered on the spot and
// recorded. The font chooser confirms `font_answer` when it is set, else
// cancels.
struct DialogServices
{
    struct Box
    {
        std::string message;
        std::string caption;
    };
    struct FontAsk
    {
        wxFont initial;
        bool symbols_allowed;
        bool effects_shown;
    };
    static std::vector<Box>& boxes()
    {
        static std::vector<Box> shown;
        return shown;
    }
    static std::vector<std::string>& launched()
    {
        static std::vector<std::string> addresses;
        return addresses;
    }
    static std::vector<FontAsk>& font_asks()
    {
        static std::vector<FontAsk> asks;
        return asks;
    }
    static wxFont& font_answer()
    {
        static wxFont font;
        return font;
    }
    // The window that had the keyboard focus when each box was shown.
    static std::vector<wxWindow*>& focus_at_box()
    {
        static std::vector<wxWindow*> focus;
        return focus;
    }
    static void record_box(const wxString& message, const wxString& caption)
    {
        boxes().push_back({message.utf8_string(), caption.utf8_string()});
        focus_at_box().push_back(wxWindow::FindFocus());
    }
    static int record_message_box(const wxString& message, const wxString& caption, long, wxWindow*)
    {
        record_box(message, caption);
        return wxOK;
    }
    static bool record_launch(const wxString& address)
    {
        launched().push_back(address.utf8_string());
        return true;
    }
    static bool answer_font(wxWindow*, const wxFontData& data, wxFont* chosen)
    {
        wxFontData copy = data;
        font_asks().push_back({copy.GetInitialFont(), copy.GetAllowSymbols(), copy.GetEnableEffects()});
        if (!font_answer().IsOk())
            return false;
        *chosen = font_answer();
        return true;
    }

    DialogServices()
    {
        boxes().clear();
        launched().clear();
        font_asks().clear();
        focus_at_box().clear();
        font_answer() = wxFont();
        set_measurement_message_sink(record_box);
        set_message_box_function(record_message_box);
        set_browser_launcher(record_launch);
        set_font_chooser(answer_font);
    }
    ~DialogServices()
    {
        set_measurement_message_sink(nullptr);
        set_message_box_function(nullptr);
        set_browser_launcher(nullptr);
        set_font_chooser(nullptr);
        font_answer() = wxFont();
    }
    DialogServices(const DialogServices&) = delete;
    DialogServices& operator=(const DialogServices&) = delete;
};

// Answers every modal dialog with what answer returns (wxID_NONE: show it and
// run its modal loop).
class ModalAnswer : public wxModalDialogHook
{
  public:
    explicit ModalAnswer(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~ModalAnswer() override { Unregister(); }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

  protected:
    int Enter(wxDialog* dialog) override { return m_answer(dialog); }
    void Exit(wxDialog*) override {}

  private:
    std::function<int(wxDialog*)> m_answer;
};

// Runs dialog modally; once it is on screen, `act` runs inside its modal loop
// (fill controls, press buttons). Returns what ShowModal returned.
inline int run_modal(wxDialog* dialog, const std::function<void()>& act)
{
    const ModalAnswer answer(
        [&](wxDialog* shown)
        {
            if (shown == dialog)
                dialog->CallAfter(act);
            return wxID_NONE;
        });
    return dialog->ShowModal();
}

// A button press as the user makes it: the button's click event.
inline void press(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

inline void press_id(wxDialog* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    if (button != nullptr)
        press(button);
}

// A click on a check box: the tick changes, then its event.
inline void click(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// The window as the screen shows it once it has painted, saved as
// DIALOG_CAPTURE_DIR/<name>.png; returns how many colours it holds (a blank
// window gives one or two; 0, the test failed with a message naming the
// window, when it did not settle).
inline size_t capture(wxWindow* window, const char* name)
{
    const wxImage picture = grab_painted_window(window);
    if (!picture.IsOk())
        return 0;
    make_output_folder(DIALOG_CAPTURE_DIR);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler());
    picture.SaveFile(wxString(DIALOG_CAPTURE_DIR "/") + name + ".png", wxBITMAP_TYPE_PNG);
    std::set<unsigned long> colours;
    const unsigned char* rgb = picture.GetData();
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i)
        colours.insert((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    return colours.size();
}

struct DialogDeleter
{
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

#endif
