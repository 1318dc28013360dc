#include "zarn2/app/window_redraw.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// The toolkit's own call. The build has the GUI library's headers but not
// the toolkit's, whose declaration this repeats; the library is the one the
// GUI library runs on.
extern "C"
{
    typedef struct _GtkContainer GtkContainer;

    void gtk_container_check_resize(GtkContainer* container);
}

void redraw_now(wxWindow& window)
{
    // The toolkit places the widgets of a control changed since it last laid
    // the window out (a button given a new label and image) only when it
    // next handles events; drawn before that, such a button shows an empty
    // frame through the whole step. They are placed first.
    wxWindow* top = wxGetTopLevelParent(&window);
    if (top != nullptr && top->GetHandle() != nullptr)
        gtk_container_check_resize(reinterpret_cast<GtkContainer*>(top->GetHandle()));
    window.Refresh();
    window.Update();
}

void redraw_without_dialog(wxWindow& window, wxDialog& dialog)
{
    if (dialog.IsShown())
        dialog.Hide();
    redraw_now(window);
}
