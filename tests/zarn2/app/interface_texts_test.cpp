/*
 * Checks which captions, check boxes and grid columns the main window shows after its first show,
 * after a switch to German, and with stored layout and view settings. Each test sets global state
 * first, such as the layout, the settings or the language, then makes and paints a window and
 * reads the controls back. Two of the tests switch the language with a window open: the global
 * texts change first, then the window is told to apply them, and the labels are compared with
 * those same globals. The fixture puts English back after each test, since the language outlives
 * the window.
 */
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include "window_fixture.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Counts the check box clicks that reach any handler.
class t_check_click_counter : public wxEventFilter
{
  public:
    // A filter added here sees events before their handlers do, for whichever window they are
    // meant. The object must therefore exist before the window whose set-up is watched, and the
    // destructor takes it out again so that no pointer to a dead object stays registered.
    t_check_click_counter() { wxEvtHandler::AddFilter(this); }
    ~t_check_click_counter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_CHECKBOX)
            ++clicks;
        // Event_Skip lets the event go on to its handlers as if no filter were there, so counting
        // does not change what the window does.
        return Event_Skip;
    }
    int clicks = 0;
};

class InterfaceTextsTest : public WindowFixture
{
  protected:
    void TearDown() override
    {
        // The texts are globals shared by the whole process. Without this line, a test that
        // switched to German would leave the next one comparing German captions with English
        // words.
        set_language_by_name("English");
        WindowFixture::TearDown();
    }
    static wxString item_label(wxMenu* menu, int id)
    {
        // A missing menu or item gives a text that no expected caption equals, so the check fails
        // with a readable message instead of using a null pointer.
        if (menu == nullptr || menu->FindItem(id) == nullptr)
            return "(no item)";
        return menu->GetLabel(id);
    }
};

// One row of a caption table. The caption is read through a function that takes the window,
// because a table can be filled before the window exists and the label must be fetched at the
// moment of the check.
struct Caption
{
    // Names the row in a failure message, as all rows share one comparison.
    const char* why;
    std::function<wxString(t_main_zarn_window&)> read;
    wxString expected;
};

// Takes a null control for the same reason as item_label: the row fails with "(no control)" and
// the remaining rows are still checked.
wxString label_of(const wxWindow* control)
{
    return control != nullptr ? control->GetLabel() : wxString("(no control)");
}

TEST_F(InterfaceTextsTest, TheFirstShowCaptionsEveryControlInEnglish)
{
    typedef t_main_zarn_window W;
    // Labels are compared exactly, so a trailing newline or blank counts: "Save" and "Save\n" are
    // different captions, on the parts button and the result button.
    const std::vector<Caption> captions = {
        {"parts caption", [](W& w) { return label_of(w.parts_caption); }, "PIECES"},
        {"parts New", [](W& w) { return label_of(w.new_parts_button); }, "Clear"},
        {"parts Load", [](W& w) { return label_of(w.load_parts_button); }, "Open"},
        {"parts Save", [](W& w) { return label_of(w.save_parts_button); }, "Save"},
        {"parts Save as", [](W& w) { return label_of(w.save_parts_as_button); }, "Save as"},
        {"parts Print", [](W& w) { return label_of(w.print_parts_button); }, "Print"},
        {"Start, the same in every language", [](W& w) { return label_of(w.start_button); }, "Start\n"},
        {"result Save", [](W& w) { return label_of(w.save_picture_button); }, "Save\n"},
        {"Export alone ends in a blank and a newline", [](W& w) { return label_of(w.export_dxf_button); },
         "Export \n"},
        {"result Print", [](W& w) { return label_of(w.print_image_button); }, "Print\n"},
        {"result Preview", [](W& w) { return label_of(w.preview_image_button); }, "Preview\n"},
        {"About", [](W& w) { return label_of(w.about_button); }, "About\n"},
        {"Settings", [](W& w) { return label_of(w.settings_button); }, "Settings\n"},
        {"Updates", [](W& w) { return label_of(w.updates_button); }, "Updates\n"},
        {"Interface", [](W& w) { return label_of(w.interface_button); }, "Interface\n"},
        {"Statistics", [](W& w) { return label_of(w.statistics_button); }, "Statistics\n"},
        {"Accept without an accepted result", [](W& w) { return label_of(w.accept_button); }, "Accept\n"},
        {"Project", [](W& w) { return label_of(w.project_button); }, "Project\n"},
        {"parts Shape box", [](W& w) { return label_of(w.parts_shape_check); }, "Shape"},
        {"parts Color box", [](W& w) { return label_of(w.parts_color_check); }, "Color"},
        {"parts Customer box", [](W& w) { return label_of(w.parts_customer_check); }, "Customer"},
        {"parts Mirror box", [](W& w) { return label_of(w.parts_mirror_check); }, "Mirror"},
        {"parts Use it box", [](W& w) { return label_of(w.parts_use_it_check); }, "Use it"},
        {"parts Size box", [](W& w) { return label_of(w.parts_sizes_check); }, "Sizes"},
        {"stock Priority box", [](W& w) { return label_of(w.stock_priority_check); }, "Priority"},
        {"stock Shape box", [](W& w) { return label_of(w.stock_shape_check); }, "Shape"},
        {"stock Use It box", [](W& w) { return label_of(w.stock_use_it_check); }, "Use it"},
        {"stock Size box", [](W& w) { return label_of(w.stock_sizes_check); }, "Sizes"},
        {"2 Panels box", [](W& w) { return label_of(w.two_panels_check); }, "2 panels"},
        {"stock caption", [](W& w) { return label_of(w.stock_caption); }, "STOCK"},
        {"stock Clear", [](W& w) { return label_of(w.clear_stock_button); }, "Clear"},
        {"stock Print", [](W& w) { return label_of(w.print_stock_button); }, "Print"},
        {"stock Import, never translated", [](W& w) { return label_of(w.import_stock_button); }, "Import"},
        {"view Piece's size", [](W& w) { return label_of(w.piece_size_box); }, "Piece's size"},
        {"view Waste's size", [](W& w) { return label_of(w.waste_size_box); }, "Waste's size"},
        {"view Piece's label", [](W& w) { return label_of(w.piece_label_box); }, "Piece's label"},
        {"view Color", [](W& w) { return label_of(w.color_box); }, "Color"},
        {"Original, the same in every language", [](W& w) { return label_of(w.reset_view_button); },
         "Original"},
        {"Move piece", [](W& w) { return label_of(w.move_piece_box); }, "Move piece"},
        {"Delete piece item", [](W& w) { return item_label(w.piece_menu, 1000); }, "Delete piece"},
        {"Properties item", [](W& w) { return item_label(w.piece_menu, 1002); }, "Properties"},
        {"Insert piece item", [](W& w) { return item_label(w.area_menu, 1001); }, "Insert piece"},
        {"parts Delete row item", [](W& w) { return item_label(w.parts_grid_menu, 1100); }, "Delete row"},
        {"stock Delete row item", [](W& w) { return item_label(w.stock_grid_menu, 1101); }, "Delete row"},
        {"Change direction item", [](W& w) { return item_label(w.movable_cut_menu, 1004); },
         "Change cut direction"},
        {"parts Copy, never translated", [](W& w) { return item_label(w.parts_grid_menu, 1013); }, "Copy"},
        {"parts Paste, never translated", [](W& w) { return item_label(w.parts_grid_menu, 1014); }, "Paste"},
        {"Delete cut, never translated", [](W& w) { return item_label(w.cut_menu, 1003); }, "Delete cut"},
    };
    // Nothing below can be read without a window, so a failed show ends the test here.
    ASSERT_TRUE(show_painted(make_window()));
    for (const Caption& c : captions)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.read(*window), c.expected);
    }
    // The column is found through the index kept in the store, not through a fixed position.
    EXPECT_EQ(window->parts_grid->GetColLabelValue(g_interface_store.columns.parts[0].Length), "Length");
}

// After a switch to German the translated captions change; the fixed ones
// and those this step never touches stay.
TEST_F(InterfaceTextsTest, ASwitchToGermanKeepsTheFixedCaptions)
{
    ASSERT_TRUE(show_painted(make_window()));
    // This is a copy of the English label, taken before the switch, so it can still be compared
    // once the button has changed.
    const wxString english_save = label_of(window->save_parts_button);
    set_language_by_name("German");

    window->apply_language_texts();

    typedef t_main_zarn_window W;
    // Paste is read from the stock grid's menu here, while the English table reads it from the
    // parts grid's.
    const std::vector<Caption> fixed = {
        {"Import", [](W& w) { return label_of(w.import_stock_button); }, "Import"},
        {"Copy", [](W& w) { return item_label(w.parts_grid_menu, 1013); }, "Copy"},
        {"Paste", [](W& w) { return item_label(w.stock_grid_menu, 1016); }, "Paste"},
        {"Delete cut", [](W& w) { return item_label(w.cut_menu, 1003); }, "Delete cut"},
        {"Start", [](W& w) { return label_of(w.start_button); }, "Start\n"},
        {"Original", [](W& w) { return label_of(w.reset_view_button); }, "Original"},
    };
    for (const Caption& c : fixed)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.read(*window), c.expected);
    }
    // g_txt_save is read after the switch, so it holds the German bytes, which are UTF-8 and need
    // converting before the comparison.
    EXPECT_EQ(label_of(window->save_parts_button), wxString::FromUTF8(g_txt_save));
    EXPECT_NE(label_of(window->save_parts_button), english_save) << "German has its own word";
    // The blank and newline are added outside the translated word: with "Export" as the text the
    // label is "Export \n", and another language keeps the same ending.
    EXPECT_EQ(label_of(window->export_dxf_button), wxString::FromUTF8(g_txt_export) + " \n");
    EXPECT_EQ(label_of(window->accept_button), wxString::FromUTF8(g_txt_accept) + "\n");
}

TEST_F(InterfaceTextsTest, WhileAcceptedTheSwitchShowsTheNewLanguagesUndoAccept)
{
    ASSERT_TRUE(show_painted(make_window()));
    // Set after the show and before the texts are applied, so it is apply_language_texts that has
    // to choose between the Accept and Undo Accept captions.
    g_layout_view.result_state = 2;
    set_language_by_name("German");

    window->apply_language_texts();

    EXPECT_EQ(label_of(window->accept_button), wxString::FromUTF8(g_txt_undo_accept) + "\n");
    // Guards against a pass in which the global text itself had stayed English, since the check
    // above would then hold too.
    EXPECT_NE(label_of(window->accept_button), "Undo Accept\n");
}

// The stored layout decides the arrangement and the columns at the first
// show; setting the boxes runs none of their handlers.
TEST_F(InterfaceTextsTest, TheStoredLayoutIsAppliedWithoutRunningTheBoxesHandlers)
{
    // The flags are written before the window is made, because the first show reads them. Shown
    // and hidden columns are mixed, so a window that ignored the flags and treated all columns
    // alike would fail.
    g_interface_layout->two_panels = 1;
    g_interface_layout->show_parts_customer_column = 0;
    g_interface_layout->show_stock_priority_column = 0;
    g_interface_layout->show_parts_color_column = 1;
    // Made before the window, so that clicks sent during its construction are counted as well.
    t_check_click_counter clicks;
    ASSERT_TRUE(show_painted(make_window()));

    EXPECT_EQ(clicks.clicks, 0);
    // The next line uses the pointer, so a null one must end the test here.
    ASSERT_NE(window->view_notebook, nullptr);
    EXPECT_EQ(window->view_notebook->GetPageCount(), 2u) << "tabbed";
    EXPECT_TRUE(window->two_panels_check->GetValue());
    EXPECT_FALSE(window->parts_customer_check->GetValue());
    EXPECT_FALSE(window->parts_grid->IsColShown(g_interface_store.columns.parts[0].Customer));
    EXPECT_TRUE(window->parts_color_check->GetValue());
    EXPECT_FALSE(window->stock_priority_check->GetValue());
    EXPECT_FALSE(window->stock_grid->IsColShown(g_interface_store.columns.stock[0].Priority));
    EXPECT_EQ(g_interface_layout->show_parts_customer_column, 0) << "no handler wrote the flag back";
}

TEST_F(InterfaceTextsTest, TheViewBoxesFollowTheSettingsAndGoBack)
{
    // The four flags alternate 1, 0, 1, 0, so boxes that all took one value, or a box tied to its
    // neighbour's flag, would show up.
    g_interface_store.settings.show_info_2d.show_part_size_2d = 1;
    g_interface_store.settings.show_info_2d.show_waste_size_2d = 0;
    g_interface_store.settings.show_info_2d.show_part_label_2d = 1;
    g_interface_store.settings.show_info_2d.show_color_pieces_2d = 0;
    g_interface_store.settings.move_pieces = 1;
    ASSERT_TRUE(show_painted(make_window()));

    EXPECT_TRUE(window->piece_size_box->GetValue());
    EXPECT_FALSE(window->waste_size_box->GetValue());
    EXPECT_TRUE(window->piece_label_box->GetValue());
    EXPECT_FALSE(window->color_box->GetValue());
    EXPECT_TRUE(window->move_piece_box->GetValue());

    // SetValue sends no check box event, so the new values reach the settings through the explicit
    // store_view_options call below.
    window->waste_size_box->SetValue(true);
    window->move_piece_box->SetValue(false);
    window->store_view_options();
    EXPECT_EQ(g_interface_store.settings.show_info_2d.show_waste_size_2d, 1);
    EXPECT_EQ(g_interface_store.settings.move_pieces, 0);
    // This box was not touched, so storing must write its old value back and not clear it.
    EXPECT_EQ(g_interface_store.settings.show_info_2d.show_part_size_2d, 1);
}

} // namespace
