#ifndef ZARN_TESTS_ZARN2_ENTRY_ENTRY_TEST_SUPPORT_H
#define ZARN_TESTS_ZARN2_ENTRY_ENTRY_TEST_SUPPORT_H

#include "drawing/result_sheets.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/settings/technical_parameters.h"
#include "texts/init_texts.h"
#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include <sys/stat.h>

// The settings a grid or dialog reads, as the shell makes them at start-up.
struct t_entry_settings
{
    t_interface_store store;
    t_interface_layout layout;
    t_technical_parameters parameters;

    t_entry_settings()
    {
        init_texts_english();
        init_grid_columns(store);
        init_interface_layout_defaults(layout, store.columns);
        store.layout = &layout;
    }
};

// A shape of one rectangle outline from (x, y), length by width.
inline t_shape_ref rectangle_ref(double x, double y, double length, double width)
{
    t_shape_ref ref;
    ref.shape = new t_shape_with_holes();
    *ref.shape->main_shape = rectangle_shape(x, y, length, width);
    return ref;
}

// One message box as shown: its text and caption.
struct t_shown_message
{
    std::string text;
    std::string caption;
};

// Catches every message box shown while it lives and answers it with OK
// without showing it; other modal dialogs are left alone.
class t_message_catcher : public wxModalDialogHook
{
  public:
    t_message_catcher() { Register(); }
    ~t_message_catcher() override { Unregister(); }

    std::vector<t_shown_message> shown;

  protected:
    int Enter(wxDialog* dialog) override
    {
        wxMessageDialogBase* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        shown.push_back({box->GetMessage().utf8_string(), box->GetTitle().utf8_string()});
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Writes what window shows on screen, from the X server's pixels, into
// ENTRY_CAPTURE_DIR/name.png, once it has painted. False, the test failed
// with a message naming the window, when it did not settle.
inline bool capture_window(wxWindow* window, const std::string& name)
{
    const wxImage picture = grab_painted_window(window);
    make_output_folder(ENTRY_CAPTURE_DIR);
    wxImage::AddHandler(new wxPNGHandler());
    return picture.IsOk() &&
           picture.SaveFile(std::string(ENTRY_CAPTURE_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Writes the first rows of grid, as the grid draws them, into
// ENTRY_CAPTURE_DIR/name.png (white behind).
inline bool capture_grid(wxGrid* grid, int rows, const std::string& name)
{
    make_output_folder(ENTRY_CAPTURE_DIR);
    wxImage::AddHandler(new wxPNGHandler());
    const wxSize size(900, 320);
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    grid->Render(memory, wxPoint(0, 0), size, wxGridCellCoords(0, 0),
                 wxGridCellCoords(rows - 1, grid->GetNumberCols() - 1), wxGRID_DRAW_DEFAULT);
    memory.SelectObject(wxNullBitmap);
    return bitmap.SaveFile(std::string(ENTRY_CAPTURE_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The text the clipboard holds, "<nothing>" when it cannot be read.
inline std::string clipboard_text()
{
    std::string text = "<nothing>";
    if (!wxTheClipboard->Open())
        return text;
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data))
        text = data.GetText().utf8_string();
    wxTheClipboard->Close();
    return text;
}

#endif
