#include "zarn2/print/print_preview_frame.h"

#include <wx/print.h>
#include <wx/sizer.h>

namespace
{

const wxPoint k_preview_position(100, 100);
const wxSize k_preview_size(600, 650);

} // namespace

void open_print_preview_frame(wxPrintPreview* preview, wxWindow* parent)
{
    wxPreviewFrame* frame =
        new wxPreviewFrame(preview, parent, "Print Preview", k_preview_position, k_preview_size,
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    // With the desktop's icons and font the bar's buttons, page field and
    // zoom choice can need more than 600 pixels (about 670 on a plain GTK
    // desktop); squeezed, the toolkit cuts Close down to a sliver and warns
    // on standard error.
    const wxSize client = frame->GetClientSize();
    const int needed = frame->GetSizer() != nullptr ? frame->GetSizer()->CalcMin().GetWidth() : 0;
    if (needed > client.GetWidth())
    {
        frame->SetClientSize(wxSize(needed, client.GetHeight()));
        frame->Layout();
    }
    frame->Centre(wxBOTH);
    frame->Show();
}
