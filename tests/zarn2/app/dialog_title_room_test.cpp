#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/export_dxf_options_window.h"
#include "zarn2/dialogs/interface_settings_window.h"
#include "zarn2/dialogs/piece_properties_window.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/dialogs/technical_settings_window.h"
#include "zarn2/dialogs/updates_window.h"
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/outline_parameter_dialogs.h"
#include "zarn2/entry/polygon_vertex_dialog.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/print_statistics_options_window.h"
#include "zarn2/render/image_size_window.h"
#include "drawing/layout_display_state.h"

#include "caption_walk.h"
#include "every_language.h"
#include "result_sheets_fixture.h"
#include "title_bar.h"
#include "tests/support/gui/painted_window.h"
#include "window_globals.h"
#include "tests/support/output_folder.h"

#include <wx/filename.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Rows of the screen above a dialog taken into its picture.
constexpr int k_room_above = 24;
// The shape editor's frame, as its openers make it: it can be resized.
constexpr long k_shape_editor_style =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;
// The dialog as the screen shows it, title bar and frame included, kept as
// captures/<name>.png below the build tree; a dialog with pages once per page
// (<name>_page<k>).
bool capture(wxDialog* dialog, const std::string& name)
{
    wxBookCtrlBase* pages = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (pages == nullptr)
            pages = dynamic_cast<wxBookCtrlBase*>(child);
    const size_t count = pages != nullptr ? pages->GetPageCount() : 1;
    bool kept = true;
    for (size_t page = 0; page < count; ++page)
    {
        if (pages != nullptr)
            pages->SetSelection(page);
        dialog->Raise();
        // The title bar of a title in a script with taller letters is taller
        // than the toolkit takes it for: some room above the window.
        const wxImage picture = grab_repainted_window(dialog, k_room_above);
        if (!picture.IsOk())
            return false;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler());
        make_output_folder(PRINT_CAPTURE_DIR);
        const std::string file = pages != nullptr ? name + "_page" + std::to_string(page) : name;
        kept = picture.SaveFile(wxString(PRINT_CAPTURE_DIR) + "/" + file + ".png", wxBITMAP_TYPE_PNG) && kept;
    }
    if (pages != nullptr)
        pages->SetSelection(0);
    return kept;
}

struct t_dialog_kind
{
    const char* name;
    // Builds the dialog as its opener does, with no parent.
    std::function<wxDialog*()> make;
};

// Every dialog the program builds itself, each with the title its opener
// gives it (the toolkit's message boxes and file choosers are not among them;
// the first start's language window is looked at by the start-up's tests).
std::vector<t_dialog_kind> dialog_kinds()
{
    const wxPoint at(50, 50);
    const wxSize size(450, 340);
    return {
        {"technical_settings",
         []
         {
             return new t_technical_settings_zarn_window(nullptr, "Technical Settings", wxPoint(50, 50),
                                                         wxSize(650, 340), wxNullIcon);
         }},
        {"interface_settings",
         []
         {
             return new t_interface_settings_window(nullptr, "Interface Settings", wxPoint(50, 0),
                                                    wxSize(450, -1), wxNullIcon, g_interface_store.settings);
         }},
        {"statistics",
         [at, size]
         {
             return new t_statistics_zarn_window(nullptr, "Statistics", at, size, *g_optimizer,
                                                 g_interface_store.settings, *g_interface_layout);
         }},
        {"project",
         [] {
             return new t_project_selector_window(nullptr, "Project", wxDefaultPosition, wxDefaultSize,
                                                  wxNullIcon);
         }},
        {"project_options",
         []
         {
             return new t_project_save_load_options_window(nullptr, "Options", wxDefaultPosition,
                                                           wxDefaultSize, wxNullIcon);
         }},
        {"about", [at, size] { return new t_about_window_zarn(nullptr, "About", at, size); }},
        // Its title is the language's at its first opening, and stays.
        {"updates",
         []
         {
             return new t_updates_window(nullptr, wxString::FromUTF8(g_txt_updates), wxDefaultPosition,
                                         wxDefaultSize, wxNullIcon);
         }},
        {"progress",
         []
         {
             return new t_progress_dialog_window(nullptr, "Optimizing...", wxPoint(50, 50), wxSize(550, 340),
                                                 wxCAPTION, wxNullIcon);
         }},
        {"dxf_options",
         [at, size] { return new t_export_dxf_options_window(nullptr, "DXF Options", at, size); }},
        {"statistics_options", [at, size]
         { return new t_print_statistics_options_window(nullptr, "Print Statistics Options", at, size); }},
        {"print_direction",
         []
         {
             return new t_print_direction_selector_window(nullptr, wxString::FromUTF8(g_txt_print),
                                                          wxDefaultPosition, wxDefaultSize, wxNullIcon);
         }},
        {"picture_size",
         []
         {
             return new t_image_size_window(nullptr, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxNullIcon, 720);
         }},
        {"piece_properties",
         [at, size] { return new t_piece_properties_window(nullptr, "Properties", at, size, wxNullIcon); }},
        {"insert_piece",
         [at, size]
         {
             return new t_insert_piece_rectangular_window(nullptr, "Insert piece", at, size,
                                                          *g_optimizer->parameters);
         }},
        {"shape_editor",
         [at, size]
         {
             return new t_manual_draw_shapes_window(nullptr, "Manual Draw", at, size, k_shape_editor_style,
                                                    {g_optimizer->parameters, g_interface_layout,
                                                     &g_interface_store.settings, g_layout_view.zoom_base});
         }},
        {"polygon_vertices",
         [at] {
             return new t_manual_polygon_window(nullptr, "Manual Polygon", at, wxSize(650, 340),
                                                g_interface_layout);
         }},
        {"circle", [at, size] { return new t_manual_circle_window(nullptr, "Manual Circle", at, size); }},
        {"rectangle",
         [at, size] { return new t_manual_rectangle_window(nullptr, "Manual Rectangle", at, size); }},
        {"regular_polygon", [at, size]
         { return new t_manual_regular_polygon_window(nullptr, "Manual Regular Polygon", at, size); }},
        {"l_outline", [at, size] { return new t_manual_L_window(nullptr, "Manual L", at, size); }},
        {"j_outline", [at, size] { return new t_manual_J_window(nullptr, "Manual J", at, size); }},
    };
}

class DialogTitleRoomTest : public WindowGlobalsTest, public ::testing::WithParamInterface<const char*>
{
  protected:
    void TearDown() override
    {
        WindowGlobalsTest::TearDown();
        set_language_by_name("English");
    }
};

// Each dialog, shown first in English and then again after a switch into the
// language (as a dialog kept between openings is), is at least as wide as
// its title needs in the window manager's title bar, and every caption of it,
// on every page, has its room. Each is captured after the switch.
TEST_P(DialogTitleRoomTest, EveryDialogHoldsItsTitleAndCaptionsAfterASwitch)
{
    const char* language = GetParam();
    // The statistics window with a row in every table.
    add_rows_and_a_result();
    for (const t_dialog_kind& kind : dialog_kinds())
    {
        SCOPED_TRACE(kind.name);
        set_language_by_name("English");
        wxDialog* dialog = kind.make();
        // Centred before each showing, as by every opener: the title bar
        // stays on the screen and in the picture.
        dialog->Centre(wxBOTH);
        EXPECT_TRUE(show_painted(dialog));
        dialog->Hide();
        pump_events(2);

        set_language_by_name(language);
        dialog->Centre(wxBOTH);
        // Fitted to the new texts by its show event, which comes once the
        // window manager has mapped it.
        EXPECT_TRUE(show_painted(dialog));
        settle_layout(dialog);
        EXPECT_GE(dialog->GetSize().GetWidth(), title_bar_need(*dialog))
            << "\"" << utf8(dialog->GetTitle()) << "\" in a dialog of " << dialog->GetSize().GetWidth()
            << " px";
        const std::vector<std::string> cut = cut_captions_on_every_page(dialog);
        EXPECT_TRUE(cut.empty()) << joined(cut);
        EXPECT_TRUE(capture(dialog, std::string("dialog_") + kind.name + "_" + language));
        dialog->Hide();
        dialog->Destroy();
        pump_events(2);
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, DialogTitleRoomTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
