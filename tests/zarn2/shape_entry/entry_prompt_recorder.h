#ifndef ZARN_TESTS_ZARN2_SHAPE_ENTRY_ENTRY_PROMPT_RECORDER_H
#define ZARN_TESTS_ZARN2_SHAPE_ENTRY_ENTRY_PROMPT_RECORDER_H

#include "zarn2/entry/entry_prompts.h"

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
        set_entry_message_box(record);
        set_entry_file_chooser(choose);
    }
    ~t_entry_prompt_recorder()
    {
        set_entry_message_box(nullptr);
        set_entry_file_chooser(nullptr);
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
    static wxString choose(wxWindow*, const wxString&, const wxString&, const wxString&, bool)
    {
        return answer();
    }
};

#endif
