/*
 * Builds a column of eight check boxes over OK and Cancel and moves their state to and from a
 * t_statistics_print_options. The constructor gives the boxes a placeholder label; the show event
 * then runs apply_texts, which sets the real labels and fits the dialog again. set_options copies
 * flags into the boxes and get_options copies them back, so ticking a box changes no record until
 * get_options is called. The two must pair the same box with the same flag.
 */
#include "zarn2/print/print_statistics_options_window.h"

#include "project/settings/statistics_print_options.h"
#include "texts/ui_text_table.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cstdint>

namespace
{

constexpr int k_border = 10;
constexpr int k_icon_size = 16;
// Placeholder label of every box until its texts are applied.
const char* const k_placeholder = "Utilized Parts";

// The dialog's 16 x 16 icon: five coloured bands, a table in miniature.
wxIcon options_icon()
{
    static const unsigned char bands[5][3] = {
        {0x20, 0x40, 0xA0}, {0xF0, 0xF0, 0xF0}, {0x40, 0xA0, 0x40}, {0xF0, 0xC0, 0x30}, {0x90, 0x20, 0x20}};
    wxImage picture(k_icon_size, k_icon_size);
    for (int y = 0; y < k_icon_size; ++y)
    {
        // Integer division spreads 16 rows over 5 bands: y 0 to 3 gives band 0 (3 * 5 / 16 = 0), 4
        // to 6 band 1, 7 to 9 band 2, 10 to 12 band 3 and 13 to 15 band 4, so the index stays
        // below 5.
        const unsigned char* colour = bands[y * 5 / k_icon_size];
        for (int x = 0; x < k_icon_size; ++x)
            picture.SetRGB(x, y, colour[0], colour[1], colour[2]);
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(picture));
    return icon;
}

// Turns a box into a flag byte. A flag loaded as 5 ticks its box and comes back as 1, so the
// original non-zero value does not survive a round trip.
uint8_t flag_of(const wxCheckBox* box)
{
    return box->GetValue() ? 1 : 0;
}

} // namespace

t_print_statistics_options_window* g_print_statistics_options_dialog = nullptr;

t_print_statistics_options_window::t_print_statistics_options_window(wxWindow* parent,
                                                                     const wxString& caption,
                                                                     const wxPoint& position,
                                                                     const wxSize& size)
    : wxDialog(parent, wxID_ANY, caption, position, size, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    SetIcon(options_icon());
    const auto make_box = [this]()
    {
        return new wxCheckBox(this, wxID_ANY, k_placeholder, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "check");
    };
    // Creation order sets the Tab order and the sizer below sets the visible order: title is made
    // last but stands first in the column.
    utilized_parts = make_box();
    utilized_sheets = make_box();
    reused_waste = make_box();
    disposed_scrap = make_box();
    material = make_box();
    cuts = make_box();
    other_statistics = make_box();
    title = make_box();

    wxBoxSizer* boxes = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* box : {title, utilized_parts, utilized_sheets, reused_waste, disposed_scrap, material,
                            cuts, other_statistics})
        boxes->Add(box, 0, wxTOP, k_border);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives spare height to the boxes, so the button row keeps its own height at the
    // bottom.
    outer->Add(boxes, 1, wxEXPAND, 0);
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, k_border);
    SetSizer(outer);
    fit_dialog(*this);

    // Bound once all eight boxes exist, because on_show leads to apply_texts, which uses each of
    // them.
    Bind(wxEVT_SHOW, &t_print_statistics_options_window::on_show, this);
}

t_print_statistics_options_window::~t_print_statistics_options_window()
{
    // destroyed with its parent: the next use makes a new one
    if (g_print_statistics_options_dialog == this)
        g_print_statistics_options_dialog = nullptr;
}

// Some record names differ from the box names: utilized_stock goes with utilized_sheets,
// garbage_waste with disposed_scrap, materials with material and misc with other_statistics.
// SetValue sends no check box event.
void t_print_statistics_options_window::set_options(const t_statistics_print_options& options)
{
    title->SetValue(options.title != 0);
    utilized_parts->SetValue(options.utilized_parts != 0);
    utilized_sheets->SetValue(options.utilized_stock != 0);
    reused_waste->SetValue(options.reused_waste != 0);
    disposed_scrap->SetValue(options.garbage_waste != 0);
    material->SetValue(options.materials != 0);
    cuts->SetValue(options.cuts != 0);
    other_statistics->SetValue(options.misc != 0);
}

void t_print_statistics_options_window::get_options(t_statistics_print_options& options) const
{
    options.title = flag_of(title);
    options.utilized_parts = flag_of(utilized_parts);
    options.utilized_stock = flag_of(utilized_sheets);
    options.reused_waste = flag_of(reused_waste);
    options.garbage_waste = flag_of(disposed_scrap);
    options.materials = flag_of(material);
    options.cuts = flag_of(cuts);
    options.misc = flag_of(other_statistics);
}

// The g_txt buffers are read as UTF-8 at the moment of the call, so a changed language shows at
// the next showing and not in a dialog already open.
void t_print_statistics_options_window::apply_texts()
{
    SetTitle(wxString::FromUTF8(g_txt_statistics));
    title->SetLabel(wxString::FromUTF8(g_txt_title));
    utilized_parts->SetLabel(wxString::FromUTF8(g_txt_utilized_parts));
    utilized_sheets->SetLabel(wxString::FromUTF8(g_txt_utilized_sheets));
    reused_waste->SetLabel(wxString::FromUTF8(g_txt_reused_waste));
    disposed_scrap->SetLabel(wxString::FromUTF8(g_txt_disposed_scrap));
    material->SetLabel(wxString::FromUTF8(g_txt_material));
    cuts->SetLabel(wxString::FromUTF8(g_txt_cuts));
    other_statistics->SetLabel(wxString::FromUTF8(g_txt_other_statistics));
    // the boxes were sized for their placeholder: every label shows whole
    for (wxCheckBox* box : {title, utilized_parts, utilized_sheets, reused_waste, disposed_scrap, material,
                            cuts, other_statistics})
        box->SetInitialSize();
    // Comes after the loop, since the layout has to work from the boxes' new minimum sizes.
    fit_dialog(*this);
}

// wxEVT_SHOW arrives for hiding as well as for showing; the labels are renewed on showing alone.
void t_print_statistics_options_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
        apply_texts();
    // Lets other handlers of the same event run too.
    event.Skip();
}
