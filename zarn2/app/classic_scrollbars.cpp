#include "zarn2/app/classic_scrollbars.h"

#include <wx/window.h>

// The toolkit's own calls. The build has the GUI library's headers but not
// the toolkit's, whose declarations these repeat (a type is an unsigned
// long, a boolean an int); the libraries are the ones the GUI library runs
// on.
extern "C"
{
    unsigned long gtk_scrolled_window_get_type(void);
    int g_type_check_instance_is_a(void* instance, unsigned long type);
    void gtk_scrolled_window_set_overlay_scrolling(GtkWidget* scrolled_window, int overlay_scrolling);
}

void use_classic_scrollbars(wxWindow* window)
{
    // A window with scrollbars is a scrolled window of the toolkit holding
    // the window the GUI library draws in.
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget == nullptr || !g_type_check_instance_is_a(widget, gtk_scrolled_window_get_type()))
        return;
    gtk_scrolled_window_set_overlay_scrolling(widget, 0);
}
