/*
 * Runs the save and open file choices with a runner of the test's own in place of the previous
 * one, and checks the dialog each builds and the path each gives back. The runner copies the
 * dialog's title, wildcard, style and parent into a shared record and answers from a shared path.
 * The object that installs it must be made before the choice is called, because its constructor
 * also empties the record that the checks read afterwards.
 */
#include "zarn2/prompts/file_choice.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace
{

// What the dialog of one choice held when its runner was asked, and how the
// runner answers: an empty answer is Cancel, after scribbling on *path.
struct t_asked
{
    wxString title;
    wxString wildcard;
    long style = 0;
    wxWindow* parent = nullptr;
    wxString proposed_name;
    int runs = 0;
};

t_asked& asked()
{
    // The runner gets no context argument, so the record it fills has to be reachable without one.
    static t_asked record;
    return record;
}

wxString& answer()
{
    static wxString path;
    return path;
}

bool record_and_answer(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
{
    t_asked& a = asked();
    a.title = dialog.GetMessage();
    a.wildcard = dialog.GetWildcard();
    a.style = dialog.GetWindowStyle();
    a.parent = dialog.GetParent();
    a.proposed_name = proposed_name;
    ++a.runs;
    // The path is written even on Cancel: a caller that ignored the false result would give
    // "/not/chosen" where the cancelled cases expect an empty string.
    if (answer().empty())
    {
        *path = "/not/chosen";
        return false;
    }
    *path = answer();
    return true;
}

struct t_runner_in_place
{
    // The runner that was set before comes back from the call and is kept for the destructor.
    // Emptying the record makes runs count from 0 in each case.
    t_runner_in_place() : previous(set_file_dialog_runner(record_and_answer)) { asked() = t_asked(); }
    ~t_runner_in_place() { set_file_dialog_runner(previous); }
    t_runner_in_place(const t_runner_in_place&) = delete;
    t_runner_in_place& operator=(const t_runner_in_place&) = delete;
    t_file_dialog_runner previous;
};

TEST(FileChoice, EachKindRunsADialogOfItsStyleAndGivesTheAnswer)
{
    typedef wxString (*t_choose)(wxWindow*, const wxString&, const wxString&, const wxString&);
    struct t_case
    {
        const char* why;
        t_choose choose;
        long wanted_flags;
        long unwanted_flags;
        const char* answer;
    };
    const long save_flags = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const long open_flags = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const std::vector<t_case> cases = {
        {"a file to save asks before replacing one", choose_file_to_save, save_flags, open_flags,
         "/tmp/out.dxf"},
        {"a file to open must exist", choose_file_to_open, open_flags, save_flags, "/tmp/in.dxf"},
        {"a cancelled save gives no path, whatever the runner left", choose_file_to_save, save_flags,
         open_flags, ""},
        {"a cancelled open gives no path, whatever the runner left", choose_file_to_open, open_flags,
         save_flags, ""},
    };
    // Shown: a dialog takes a hidden window for no parent at all.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
    frame->Show();
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_runner_in_place runner;
        answer() = c.answer;
        const wxString path = c.choose(frame, "Save dxf", "DXF files (.dxf)|*.dxf", "DXF_2026");
        EXPECT_EQ(path, wxString(c.answer));
        ASSERT_EQ(asked().runs, 1);
        EXPECT_EQ(asked().title, "Save dxf");
        EXPECT_EQ(asked().wildcard, "DXF files (.dxf)|*.dxf");
        EXPECT_EQ(asked().proposed_name, "DXF_2026");
        EXPECT_EQ(asked().parent, frame);
        EXPECT_EQ(asked().style & c.wanted_flags, c.wanted_flags);
        // The wanted flags alone would also pass a style that mixed the save and the open flags.
        EXPECT_EQ(asked().style & c.unwanted_flags, 0);
    }
    frame->Destroy();
}

} // namespace
