/*
 * Registers wxWidgets' picture handlers one format at a time. The library's global list is asked
 * first for each type, so a second call adds nothing.
 */
#include "zarn2/render/image_handlers.h"

#include <wx/image.h>

namespace
{

template <class T_handler> void add_image_handler_if_missing(wxBitmapType type)
{
    // wxImage takes ownership of an added handler and deletes it at cleanup, so nothing here frees
    // it.
    if (wxImage::FindHandler(type) == nullptr)
        wxImage::AddHandler(new T_handler());
}

} // namespace

void install_missing_image_handlers()
{
    // BMP is not in this list because wxImage installs that handler itself.
    add_image_handler_if_missing<wxPNGHandler>(wxBITMAP_TYPE_PNG);
    add_image_handler_if_missing<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
    add_image_handler_if_missing<wxTIFFHandler>(wxBITMAP_TYPE_TIFF);
    add_image_handler_if_missing<wxGIFHandler>(wxBITMAP_TYPE_GIF);
    add_image_handler_if_missing<wxPNMHandler>(wxBITMAP_TYPE_PNM);
    add_image_handler_if_missing<wxPCXHandler>(wxBITMAP_TYPE_PCX);
    add_image_handler_if_missing<wxIFFHandler>(wxBITMAP_TYPE_IFF);
    add_image_handler_if_missing<wxICOHandler>(wxBITMAP_TYPE_ICO);
    add_image_handler_if_missing<wxCURHandler>(wxBITMAP_TYPE_CUR);
    add_image_handler_if_missing<wxANIHandler>(wxBITMAP_TYPE_ANI);
    add_image_handler_if_missing<wxTGAHandler>(wxBITMAP_TYPE_TGA);
    add_image_handler_if_missing<wxXPMHandler>(wxBITMAP_TYPE_XPM);
}
