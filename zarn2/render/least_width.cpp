#include "zarn2/render/least_width.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/window.h>
#include <wx/wrapsizer.h>

#include <algorithm>

namespace
{

int item_least_width(wxSizerItem& item)
{
    if (!item.IsShown())
        return 0;
    int inner = 0;
    if (item.IsSizer())
    {
        inner = least_width(*item.GetSizer());
    }
    else if (item.IsWindow())
    {
        // A scrolled window shows what it can of its content in any width
        // but the least one it was given.
        if (dynamic_cast<wxScrollHelperBase*>(item.GetWindow()) == nullptr)
            inner = item.CalcMin().GetWidth();
        else
            inner = std::max(0, item.GetWindow()->GetMinSize().GetWidth());
    }
    else
    {
        inner = item.CalcMin().GetWidth();
    }
    const int flags = item.GetFlag();
    const int border = item.GetBorder();
    return inner + ((flags & wxLEFT) != 0 ? border : 0) + ((flags & wxRIGHT) != 0 ? border : 0);
}

} // namespace

int least_width(wxSizer& sizer)
{
    wxBoxSizer* box = dynamic_cast<wxBoxSizer*>(&sizer);
    if (box == nullptr)
        return sizer.CalcMin().GetWidth();
    const bool row = box->GetOrientation() == wxHORIZONTAL;
    // A wrapping row may give each item a line of its own.
    const bool wraps = row && dynamic_cast<wxWrapSizer*>(&sizer) != nullptr;
    int width = 0;
    for (wxSizerItem* item : sizer.GetChildren())
    {
        const int item_width = item_least_width(*item);
        width = row && !wraps ? width + item_width : std::max(width, item_width);
    }
    return width;
}
