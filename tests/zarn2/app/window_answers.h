#ifndef ZARN_TESTS_ZARN2_APP_WINDOW_ANSWERS_H
#define ZARN_TESTS_ZARN2_APP_WINDOW_ANSWERS_H

#include "zarn2/prompts/file_choice.h"

#include "zarn2/dialog_script.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>
#include <vector>

// Answers what the main window's commands ask while it lives:
// - a message box is recorded (text, caption, style, whether it had a
//   parent) and answered with the next reply (wxID_OK once they have run
//   out), without being shown;
// - any other modal dialog runs the next action from inside its own modal
//   loop, or is cancelled once the actions have run out;
// - a file choice is recorded (the dialog's title, the proposed name) and
//   answered with the next path, an empty path meaning Cancel.
class t_window_answers : public wxModalDialogHook
{
  public:
    typedef std::function<void(wxDialog*)> t_action;

    struct t_message
    {
        wxString text;
        wxString caption;
        long style;
        bool has_parent;
    };
    struct t_file_question
    {
        wxString title;
        wxString proposed_name;
    };

    t_window_answers(std::vector<int> message_replies, std::vector<t_action> dialog_actions,
                     std::vector<wxString> chosen_paths = {})
        : replies(std::move(message_replies)), actions(std::move(dialog_actions))
    {
        Register();
        current() = this;
        paths = std::move(chosen_paths);
        previous_choice = set_file_dialog_runner(&t_window_answers::choose);
    }
    ~t_window_answers() override
    {
        set_file_dialog_runner(previous_choice);
        current() = nullptr;
        Unregister();
    }

    std::vector<t_message> messages;
    std::vector<t_file_question> file_questions;
    int dialogs_shown = 0;

  protected:
    int Enter(wxDialog* dialog) override
    {
        wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box != nullptr)
        {
            messages.push_back({box->GetMessage(), box->GetTitle(), box->GetMessageDialogStyle(),
                                box->GetParent() != nullptr});
            const size_t index = messages.size() - 1;
            return index < replies.size() ? replies[index] : wxID_OK;
        }
        const size_t step = static_cast<size_t>(dialogs_shown++);
        return act_in_modal_loop(dialog, step < actions.size() ? actions[step] : t_action());
    }
    void Exit(wxDialog*) override {}

  private:
    static t_window_answers*& current()
    {
        static t_window_answers* answers = nullptr;
        return answers;
    }
    static bool choose(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
    {
        t_window_answers* self = current();
        const size_t index = self->file_questions.size();
        self->file_questions.push_back({dialog.GetMessage(), proposed_name});
        if (index >= self->paths.size() || self->paths[index].empty())
            return false;
        *path = self->paths[index];
        return true;
    }

    std::vector<int> replies;
    std::vector<t_action> actions;
    std::vector<wxString> paths;
    t_file_dialog_runner previous_choice;
};

#endif
