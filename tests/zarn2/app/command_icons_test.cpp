/*
 * Checks the command pictures in two stages: first as plain bitmaps asked for by kind and size,
 * then as a real main window carries them on its buttons and two menu items. The first test
 * compares what command_icon returns with the art provider's own picture and looks at the drawn
 * fallback by itself. The second reads the bitmaps back from the window, checks their sizes, and
 * then holds them against a list of commands meant to share a picture. Both rest on one pixel
 * comparison, which treats an invalid bitmap as equal to nothing, so a missing picture fails
 * instead of matching another missing one.
 */
#include "zarn2/app/command_icons.h"

#include "shown_window.h"

#include <wx/button.h>
#include <wx/menu.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int k_small = 16;
constexpr int k_large = 32;

// The list is kept by hand: a kind added to the enumeration is tested once it is added here too.
const t_command_icon k_every_kind[] = {
    t_command_icon::start,        t_command_icon::project,
    t_command_icon::settings,     t_command_icon::interface,
    t_command_icon::about,        t_command_icon::updates,
    t_command_icon::new_list,     t_command_icon::open_list,
    t_command_icon::save_list,    t_command_icon::print,
    t_command_icon::accept,       t_command_icon::undo_accept,
    t_command_icon::save_picture, t_command_icon::export_dxf,
    t_command_icon::statistics,   t_command_icon::original_view,
    t_command_icon::delete_item,  t_command_icon::properties,
    t_command_icon::insert_piece, t_command_icon::change_direction,
    t_command_icon::data_tab,     t_command_icon::results_tab,
};

// Two pictures with the same size, colours and transparency.
bool same_picture(const wxBitmap& a, const wxBitmap& b)
{
    // Equal sizes are settled first because the single pixel count below then bounds the reads
    // from both images' buffers.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    const size_t pixels = static_cast<size_t>(x.GetWidth()) * static_cast<size_t>(x.GetHeight());
    // wxImage keeps three colour bytes a pixel, so a 16 x 16 picture compares 768 bytes here.
    // Requiring both to have alpha, or neither, lets the last line ask x alone before it reads
    // both alpha buffers.
    if (std::memcmp(x.GetData(), y.GetData(), 3 * pixels) != 0 || x.HasAlpha() != y.HasAlpha() ||
        x.HasMask() != y.HasMask())
        return false;
    return !x.HasAlpha() || std::memcmp(x.GetAlpha(), y.GetAlpha(), pixels) == 0;
}

// Some pixel of the picture shows: not all of it is transparent.
bool shows_something(const wxBitmap& picture)
{
    // IsTransparent covers a mask as well as alpha, and by default counts alpha below 128 as
    // transparent, so a very faint picture does not pass.
    const wxImage image = picture.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y))
                return true;
    return false;
}

// The desktop's theme, which ./test.sh installs, has a picture for every
// command: a misspelt icon name would leave the drawn shape in its place.
TEST(CommandIcons, TheThemeHasEveryPictureAndTheDrawnShapesStandBehindIt)
{
    for (const t_command_icon kind : k_every_kind)
        for (const int size : {k_small, k_large})
        {
            const wxArtID id = command_icon_art_id(kind);
            SCOPED_TRACE(id.utf8_string() + " at " + std::to_string(size));
            // Asked of the art provider directly, not through command_icon, whose fallback could
            // hide a gap in the theme.
            const wxBitmap themed = wxArtProvider::GetBitmap(id, wxART_BUTTON, wxSize(size, size));
            ASSERT_TRUE(themed.IsOk()) << "the theme has no such picture";
            EXPECT_EQ(themed.GetSize(), wxSize(size, size));
            EXPECT_TRUE(same_picture(command_icon(kind, size), themed))
                << "the theme's picture is the one used";

            const wxBitmap drawn = drawn_command_icon(kind, size);
            ASSERT_TRUE(drawn.IsOk());
            EXPECT_EQ(drawn.GetSize(), wxSize(size, size));
            EXPECT_TRUE(shows_something(drawn));
        }
}

typedef ShownWindowTest CommandIconsWindowTest;

TEST_F(CommandIconsWindowTest, ButtonsShowTheirPicturesAndSharedOnesShowTheSame)
{
    t_main_zarn_window* w = make_window();
    struct Button
    {
        const char* why;
        wxButton* button;
        int size;
    };
    const std::vector<Button> buttons = {
        {"Start", w->start_button, k_large},
        {"Project", w->project_button, k_large},
        {"Settings", w->settings_button, k_large},
        {"Interface", w->interface_button, k_large},
        {"About", w->about_button, k_large},
        {"Updates", w->updates_button, k_large},
        {"Accept", w->accept_button, k_large},
        {"result Save", w->save_picture_button, k_large},
        {"result Export", w->export_dxf_button, k_large},
        {"result Print", w->print_image_button, k_large},
        {"result Preview", w->preview_image_button, k_large},
        {"result Statistics", w->statistics_button, k_large},
        {"parts New", w->new_parts_button, k_small},
        {"parts Load", w->load_parts_button, k_small},
        {"parts Save", w->save_parts_button, k_small},
        {"parts Save as", w->save_parts_as_button, k_small},
        {"parts Print", w->print_parts_button, k_small},
        {"stock Clear", w->clear_stock_button, k_small},
        {"stock Print", w->print_stock_button, k_small},
        {"stock Import", w->import_stock_button, k_small},
        {"Original", w->reset_view_button, k_small},
    };
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.why);
        // This stops the test on a null button before the shared list below calls GetBitmap
        // through the same pointers.
        ASSERT_NE(b.button, nullptr);
        const wxBitmap picture = b.button->GetBitmap();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(b.size, b.size));
    }

    struct Pair
    {
        const char* why;
        wxBitmap first;
        wxBitmap second;
    };
    const auto menu_picture = [](wxMenu* menu, int id)
    {
        wxMenuItem* item = menu != nullptr ? menu->FindItem(id) : nullptr;
        // A missing menu or item gives an invalid bitmap, which fails the comparison below instead
        // of crashing here.
        return item != nullptr ? item->GetBitmap() : wxBitmap();
    };
    const std::vector<Pair> shared = {
        {"parts New and stock Clear", w->new_parts_button->GetBitmap(), w->clear_stock_button->GetBitmap()},
        {"parts Load and stock Import", w->load_parts_button->GetBitmap(),
         w->import_stock_button->GetBitmap()},
        {"parts Save and Save as", w->save_parts_button->GetBitmap(), w->save_parts_as_button->GetBitmap()},
        {"the Print buttons of parts and stock", w->print_parts_button->GetBitmap(),
         w->print_stock_button->GetBitmap()},
        {"result Print and Preview", w->print_image_button->GetBitmap(),
         w->preview_image_button->GetBitmap()},
        {"the menu items Delete piece and Delete cut", menu_picture(w->piece_menu, 1000),
         menu_picture(w->cut_menu, 1003)},
    };
    for (const Pair& p : shared)
    {
        SCOPED_TRACE(p.why);
        EXPECT_TRUE(p.first.IsOk());
        EXPECT_TRUE(same_picture(p.first, p.second));
    }

    // Every other button tells its command by a picture of its own.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
        {
            const wxBitmap a = buttons[i].button->GetBitmap();
            const wxBitmap b = buttons[j].button->GetBitmap();
            bool paired = false;
            // Pairs are matched by picture, not by button, so the order of the two names in a
            // shared pair makes no difference once their pictures are equal.
            for (const Pair& p : shared)
                paired = paired || (same_picture(p.first, a) && same_picture(p.second, b));
            // Pictures of different sizes never compare equal, so a 16 and a 32 pixel button are
            // not set against each other: of the 210 button pairs, 102 have one size.
            if (!paired && a.GetSize() == b.GetSize())
            {
                EXPECT_FALSE(same_picture(a, b)) << buttons[i].why << " and " << buttons[j].why;
            }
        }

    EXPECT_TRUE(capture_window(w, "main_window_icons"));
}

} // namespace
