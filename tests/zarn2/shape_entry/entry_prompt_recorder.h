#ifndef ZARN_TESTS_ZARN2_SHAPE_ENTRY_ENTRY_PROMPT_RECORDER_H
#define ZARN_TESTS_ZARN2_SHAPE_ENTRY_ENTRY_PROMPT_RECORDER_H

#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <wx/string.h>

#include <vector>

// Records the message boxes of the entry windows instead of showing them, and
// answers file choices with a path set by the test. Installed while it lives.
struct t_entry_prompt_recorder
{
    struct t_message
    {
        wxString text;
        wxString caption;
    };

    t_entry_prompt_recorder()
    {
        messages().clear();
        answer() = wxString();
        set_message_box_function(record);
        set_file_dialog_runner(choose);
    }
    ~t_entry_prompt_recorder()
    {
        set_message_box_function(nullptr);
        set_file_dialog_runner(nullptr);
    }

    static std::vector<t_message>& messages()
    {
        static std::vector<t_message> shown;
        return shown;
    }
    // The path the next file choices return (empty: cancelled).
    static wxString& answer()
    {
        static wxString path;
        return path;
    }
    static int record(const wxString& text, const wxString& caption, long, wxWindow*)
    {
        messages().push_back({text, caption});
        return wxOK;
    }
    static bool choose(wxFileDialog&, const wxString&, wxString* path)
    {
        if (answer().empty())
            return false;
        *path = answer();
        return true;
    }
};

#endif
