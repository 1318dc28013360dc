#ifndef ZARN_TESTS_ZARN2_DIALOGS_VIEW_TEST_PROMPTS_H
#define ZARN_TESTS_ZARN2_DIALOGS_VIEW_TEST_PROMPTS_H

#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <vector>

// Message boxes and file choices answered on the spot: the boxes are
// recorded, the file choice returns the path the test set (empty: cancel).
struct ViewPrompts
{
    struct Box
    {
        std::string message;
        std::string caption;
        long style;
    };
    static std::vector<Box>& boxes()
    {
        static std::vector<Box> shown;
        return shown;
    }
    static std::vector<std::string>& default_names()
    {
        static std::vector<std::string> asked;
        return asked;
    }
    static wxString& answer()
    {
        static wxString path;
        return path;
    }
    static int record_box(const wxString& message, const wxString& caption, long style, wxWindow*)
    {
        boxes().push_back({message.utf8_string(), caption.utf8_string(), style});
        return wxOK;
    }
    static bool choose(wxFileDialog&, const wxString& default_name, wxString* path)
    {
        default_names().push_back(default_name.utf8_string());
        if (answer().empty())
            return false;
        *path = answer();
        return true;
    }

    ViewPrompts()
    {
        boxes().clear();
        default_names().clear();
        answer().clear();
        set_message_box_function(record_box);
        set_file_dialog_runner(choose);
    }
    ~ViewPrompts()
    {
        set_message_box_function(nullptr);
        set_file_dialog_runner(nullptr);
    }
    ViewPrompts(const ViewPrompts&) = delete;
    ViewPrompts& operator=(const ViewPrompts&) = delete;
};

// Answers every modal dialog with what answer returns (wxID_NONE: show it
// and run its modal loop); counts them. Named apart from the ModalAnswer of
// dialog_test_support.h, which the same test program links.
class CountingModalAnswer : public wxModalDialogHook
{
  public:
    explicit CountingModalAnswer(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer))
    {
        Register();
    }
    ~CountingModalAnswer() override { Unregister(); }
    CountingModalAnswer(const CountingModalAnswer&) = delete;
    CountingModalAnswer& operator=(const CountingModalAnswer&) = delete;

    int calls = 0;

  protected:
    int Enter(wxDialog* dialog) override
    {
        ++calls;
        return m_answer(dialog);
    }

  private:
    std::function<int(wxDialog*)> m_answer;
};

#endif
