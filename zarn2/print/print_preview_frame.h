#ifndef ZARN_ZARN2_PRINT_PRINT_PREVIEW_FRAME_H
#define ZARN_ZARN2_PRINT_PRINT_PREVIEW_FRAME_H

class wxPrintPreview;
class wxWindow;

// Opens the "Print Preview" frame of the print commands over parent: name
// "frame", floating on parent, at (100, 100) and 600 x 650 pixels, then
// centred, application-modal and shown. The frame takes preview (which must
// be usable) and destroys both when it is closed. When its bar of controls
// (print, pages, zoom, Close) needs more width than that, the frame gets it,
// so that no control is squeezed. Main thread only.
void open_print_preview_frame(wxPrintPreview* preview, wxWindow* parent);

#endif
