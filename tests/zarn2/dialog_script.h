#ifndef ZARN_TESTS_ZARN2_DIALOG_SCRIPT_H
#define ZARN_TESTS_ZARN2_DIALOG_SCRIPT_H

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <vector>

// What a modal-dialog hook answers to run action on dialog from inside the
// dialog's own modal loop, or to cancel it when there is no action.
inline int act_in_modal_loop(wxDialog* dialog, const std::function<void(wxDialog*)>& action)
{
    dialog->CallAfter(
        [dialog, action]()
        {
            if (action)
                action(dialog);
            else
                dialog->EndModal(wxID_CANCEL);
        });
    return wxID_NONE;
}

// Answers the modal dialogs shown while it lives: each dialog shown modally
// runs the next action of the script from inside its own modal loop (so its
// handlers run as for a user), or is cancelled when the script has run out.
// Counts the dialogs shown.
class t_dialog_script : public wxModalDialogHook
{
  public:
    typedef std::function<void(wxDialog*)> t_action;

    explicit t_dialog_script(std::vector<t_action> steps) : actions(std::move(steps)) { Register(); }
    ~t_dialog_script() override { Unregister(); }

    int shown = 0;

  protected:
    int Enter(wxDialog* dialog) override
    {
        const size_t step = static_cast<size_t>(shown++);
        return act_in_modal_loop(dialog, step < actions.size() ? actions[step] : t_action());
    }
    void Exit(wxDialog*) override {}

  private:
    std::vector<t_action> actions;
};

// Presses a button of dialog as a click would.
inline void press_button(wxDialog* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

#endif
