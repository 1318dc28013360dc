/*
 * Drives the DXF export command as a user would and checks what it asks, writes and reports. The
 * tests build a Window with a few result sheets, put scripted answers for the options dialog and
 * the file prompt in place, and only then run the command. What they examine afterwards is the
 * options record, the prompts that were recorded, or the files on disk read back through a DXF
 * reader. The dialog pointer and the options record live in the Window, so a second run on the
 * same Window sees what the first one left.
 */
#include "zarn2/view/export_dxf_command.h"

#include "geometry/list.h"
#include "geometry/polygon.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "texts/init_texts.h"
#include "zarn2/view/export_dxf_options_window.h"

#include "view_test_prompts.h"
#include "zarn2/dxf/written_dxf_readers.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

// A main window stand-in with the command's state: the result lists, the
// shown sheet, the options record and the dialog it keeps.
struct Window
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Zarnline");
    std::vector<std::unique_ptr<t_nest_sheet>> nest;
    std::vector<std::unique_ptr<t_sheet_result>> rect;
    t_list results_nest;
    t_list results_2d;
    t_dxf_export_options options;
    // Null until a run of the command gets as far as the options dialog; tests read it to tell
    // whether one was made.
    t_export_dxf_options_window* dialog = nullptr; // a child of frame

    // The English texts are loaded first because the tests compare titles and messages with
    // English wording, and a message buffer is empty until an initialiser has run.
    Window(int nest_count, int rect_count)
    {
        init_texts_english();
        for (int i = 0; i < nest_count; ++i)
        {
            nest.emplace_back(new t_nest_sheet());
            // Only two coordinates are set, the others stay zero: sheet 0 is the triangle (0,0),
            // (100,0), (0,50), and sheet 1 would reach x = 101, so the sheets can be told apart.
            t_polygon* outline = new t_polygon(3);
            outline->vertices[1].x = 100.0 + i;
            outline->vertices[2].y = 50.0;
            nest.back()->main_shape.polygon = outline;
            // Has to follow the vertex assignments, as the box is worked out from them.
            nest.back()->main_shape.update_bounding_box();
            nest.back()->quantity = 1;
            // The list gets the bare address while the unique_ptr keeps ownership, so taking an
            // entry out of the list does not end the sheet's life.
            results_nest.append(nest.back().get());
        }
        for (int i = 0; i < rect_count; ++i)
        {
            rect.emplace_back(new t_sheet_result());
            rect.back()->sheet.length = 2800.0 + i;
            rect.back()->sheet.width = 2070.0;
            rect.back()->quantity = 1;
            results_2d.append(rect.back().get());
        }
    }
    // The dialog is a child of the frame and goes with it, so it needs no deletion of its own.
    ~Window() { frame->Destroy(); }
    // A copy would share the frame and destroy it a second time.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Offers the first rectangular sheet as the shown one, or null when there is none, together
    // with both result lists. A test that needs another shown sheet changes the returned copy.
    t_export_dxf_sources shown_rect()
    {
        t_export_dxf_sources sources;
        sources.shown_sheet = rect.empty() ? nullptr : rect[0].get();
        sources.results_nest = &results_nest;
        sources.results_2d = &results_2d;
        return sources;
    }
    void export_dxf(const t_export_dxf_sources& sources) { on_export_dxf(frame, sources, options, dialog); }
};

std::string folder()
{
    return written_dxf_folder();
}

// Both result lists hold a sheet here, so it is the missing shown sheet alone that stops the
// command, before either the options dialog or the file prompt.
TEST(ExportDxfCommand, NothingHappensWithoutAShownSheet)
{
    const ViewPrompts prompts;
    Window window(1, 1);
    const ModalAnswer answer([](wxDialog*) { return wxID_OK; });
    t_export_dxf_sources sources = window.shown_rect();
    sources.shown_sheet = nullptr;
    window.export_dxf(sources);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(window.dialog, nullptr);
    EXPECT_TRUE(prompts.default_names().empty());
}

// Runs the command twice on one Window to separate the two places where the user can cancel: at
// the options dialog nothing is taken over, at the file prompt the options already are.
TEST(ExportDxfCommand, CancellingTheOptionsWritesNothingAndKeepsTheRecord)
{
    const ViewPrompts prompts;
    Window window(1, 2);
    // The user ticks boxes, then cancels.
    const ModalAnswer answer(
        [](wxDialog* dialog)
        {
            t_export_dxf_options_window* options = dynamic_cast<t_export_dxf_options_window*>(dialog);
            options->export_all_box->SetValue(true);
            options->sheet_layer_text->SetValue("changed");
            return wxID_CANCEL;
        });
    window.export_dxf(window.shown_rect());
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(window.options.export_all_diagrams, 0);
    EXPECT_STREQ(window.options.sheet_layer_name.text, "0");
    EXPECT_TRUE(prompts.default_names().empty()) << "no file was asked for";

    // Cancelling the file choice after OK: the options were taken, nothing written.
    const ModalAnswer ok(
        [](wxDialog* dialog)
        {
            dynamic_cast<t_export_dxf_options_window*>(dialog)->sheet_layer_text->SetValue("S2");
            return wxID_OK;
        });
    window.export_dxf(window.shown_rect());
    EXPECT_STREQ(window.options.sheet_layer_name.text, "S2");
    EXPECT_EQ(window.options.export_all_diagrams, 0) << "the cancelled tick was not kept";
    // One name in total, which belongs to the second run; the cancelled first run added none.
    ASSERT_EQ(prompts.default_names().size(), 1u);
    // regex_match compares the whole string, so the proposed name must be DXF_ with one four-digit
    // and five two-digit groups, and carry no extension.
    EXPECT_TRUE(std::regex_match(prompts.default_names()[0],
                                 std::regex("DXF_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}")))
        << prompts.default_names()[0];
    EXPECT_TRUE(prompts.boxes().empty());
}

TEST(ExportDxfCommand, TheDialogIsMadeOnceAsAChildOfTheWindow)
{
    const ViewPrompts prompts;
    Window window(0, 2);
    std::vector<std::string> titles;
    std::vector<bool> export_all_enabled;
    // The answer runs while the dialog is being shown, so it captures the title and the box as the
    // user would meet them on that run.
    const ModalAnswer answer(
        [&](wxDialog* dialog)
        {
            titles.push_back(dialog->GetTitle().utf8_string());
            export_all_enabled.push_back(
                dynamic_cast<t_export_dxf_options_window*>(dialog)->export_all_box->IsEnabled());
            return wxID_CANCEL;
        });
    window.export_dxf(window.shown_rect());
    t_export_dxf_options_window* first = window.dialog;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParent(), window.frame);
    // Leaves one result sheet of two. The shown sheet is entry 0 and stays, so the second run
    // still reaches the dialog, now with the export-all box disabled.
    window.results_2d.remove_at(1);
    window.export_dxf(window.shown_rect());
    EXPECT_EQ(window.dialog, first) << "kept for later uses";
    EXPECT_EQ(titles, (std::vector<std::string>{"DXF Options", "DXF Options"}));
    EXPECT_EQ(export_all_enabled, (std::vector<bool>{true, false}))
        << "enabled for the number of result sheets";
}

// Each case presets the record, accepts the dialog unchanged and chooses plan.txt. One nest sheet
// and two rectangular ones give plan_1 to plan_3, so a plan_4 would mean a sheet too many.
TEST(ExportDxfCommand, WritesTheShownSheetOrEverySheetUnderTheChosenName)
{
    struct CommandCase
    {
        const char* why;
        int nest_count;
        int rect_count;
        uint8_t export_all;
        uint8_t one_file;
        // File names relative to the case's own directory; those in the second list must not exist
        // after the export.
        std::vector<std::string> written;
        std::vector<std::string> not_written;
    };
    const std::vector<CommandCase> cases = {
        {"the shown sheet goes to the chosen path as it is",
         1,
         2,
         0,
         0,
         {"plan.txt"},
         {"plan_1.dxf", "plan.dxf"}},
        {"every sheet, one file each, named after the chosen name without its extension",
         1,
         2,
         1,
         0,
         {"plan_1.dxf", "plan_2.dxf", "plan_3.dxf"},
         {"plan.txt", "plan_4.dxf"}},
        {"every sheet in one file", 1, 2, 1, 1, {"plan.dxf"}, {"plan.txt", "plan_1.dxf"}},
        {"one sheet only: a kept tick still exports through the files",
         0,
         1,
         1,
         0,
         {"plan_1.dxf"},
         {"plan.txt"}},
    };
    for (const CommandCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ViewPrompts prompts;
        Window window(c.nest_count, c.rect_count);
        window.options.export_all_diagrams = c.export_all;
        window.options.export_all_diagrams_in_one_file = c.one_file;
        // The position of the case in the vector names its directory, 0 to 3, so a file from one
        // case cannot satisfy or spoil the checks of another. This needs c to be a reference into
        // cases, not a copy.
        const std::string dir = folder() + "/" + std::to_string(&c - &cases[0]);
        // The export needs an existing directory; the next test relies on a missing one making it
        // fail.
        mkdir(dir.c_str(), 0777);
        ViewPrompts::answer() = wxString::FromUTF8(dir + "/plan.txt");
        // Accepts without touching a control, so the preset options have to survive the way
        // through the dialog and back.
        const ModalAnswer answer([](wxDialog*) { return wxID_OK; });
        window.export_dxf(window.shown_rect());
        EXPECT_TRUE(prompts.boxes().empty());
        for (const std::string& name : c.written)
        {
            const DxflibSummary read = read_with_dxflib(dir + "/" + name);
            EXPECT_TRUE(read.read) << name;
            EXPECT_FALSE(read.entities.empty()) << name;
        }
        for (const std::string& name : c.not_written)
            EXPECT_FALSE(file_exists(dir + "/" + name)) << name;
    }
}

// The chosen path lies in a directory that this test does not create, so opening the file fails. A
// single export names the path in its message, an export of every sheet does not.
TEST(ExportDxfCommand, AFileThatCannotBeWrittenIsReported)
{
    struct FailureCase
    {
        const char* why;
        uint8_t export_all;
        std::string message;
    };
    const std::string missing = folder() + "/missing/plan.dxf";
    const std::vector<FailureCase> cases = {
        {"the shown sheet names the path", 0, "Cannot create file: " + missing},
        {"every sheet", 1, "Cannot create file!"},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const ViewPrompts prompts;
        Window window(1, 1);
        window.options.export_all_diagrams = c.export_all;
        ViewPrompts::answer() = wxString::FromUTF8(missing);
        const ModalAnswer answer([](wxDialog*) { return wxID_OK; });
        window.export_dxf(window.shown_rect());
        // Exactly one box, also in the second case, where two sheets are to be exported.
        ASSERT_EQ(prompts.boxes().size(), 1u);
        EXPECT_EQ(prompts.boxes()[0].message, c.message);
        EXPECT_EQ(prompts.boxes()[0].caption, "Error");
        EXPECT_TRUE((prompts.boxes()[0].style & wxICON_ERROR) != 0);
    }
}

// Both kinds of sheet are offered as shown. The file must hold the 100 by 50 triangle of the nest
// sheet and nothing of the 2800 by 2070 rectangle.
TEST(ExportDxfCommand, ATrueShapeSheetShownGoesBeforeARectangularOne)
{
    const ViewPrompts prompts;
    Window window(1, 1);
    const std::string path = folder() + "/shown.dxf";
    ViewPrompts::answer() = wxString::FromUTF8(path);
    const ModalAnswer answer([](wxDialog*) { return wxID_OK; });
    t_export_dxf_sources sources = window.shown_rect();
    sources.shown_nest_sheet = window.nest[0].get();
    window.export_dxf(sources);
    const DxflibSummary read = read_with_dxflib(path);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.entities,
              (std::vector<std::string>{"lwpolyline: layer=0 colour=0 closed=1 (0.000000,0.000000,0.000000) "
                                        "(100.000000,0.000000,0.000000) (0.000000,50.000000,0.000000)",
                                        "text: layer=0 (0.000000,60.000000) h=50.000000 [1x]"}));
}

} // namespace
