#include "zarn2/app/toolkit_allocation.h"

// The toolkit's own call. The build has the GUI library's headers but not
// the toolkit's; the rectangle is the toolkit's GtkAllocation.
extern "C"
{
    struct t_toolkit_rectangle
    {
        int x;
        int y;
        int width;
        int height;
    };
    void gtk_widget_get_allocation(GtkWidget* widget, t_toolkit_rectangle* allocation);
}

wxSize toolkit_allocation(const wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr)
        return wxSize();
    t_toolkit_rectangle allocation{0, 0, 0, 0};
    gtk_widget_get_allocation(widget, &allocation);
    return wxSize(allocation.width, allocation.height);
}
