#ifndef ZARN_TESTS_ZARN2_PRINT_PRINTOUT_PAGES_H
#define ZARN_TESTS_ZARN2_PRINT_PRINTOUT_PAGES_H

#include "zarn2/print/dc_resolution.h"

#include "zarn2/print/window_capture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>

#include <algorithm>
#include <vector>

// A sheet of paper as a picture: its size in device pixels and the
// resolutions the printout is told (the page's own, through the replaced
// resolution function, and the screen's).
struct t_test_paper
{
    int width;
    int height;
    int page_ppi;
    int screen_ppi;
};

// The page's resolution while a printout is drawn on a picture page.
inline int& test_page_ppi()
{
    static int ppi = 72;
    return ppi;
}

inline wxSize test_page_resolution(const wxDC&)
{
    return wxSize(test_page_ppi(), test_page_ppi());
}

// A printout after the page count as a printer would ask for it.
struct t_test_document
{
    int min_page = -1;
    int max_page = -1;
    int from = -1;
    int to = -1;
};

// Prints printout on paper as the printing framework would, each page onto a
// white picture through a memory DC, and keeps page n as
// PRINT_CAPTURE_DIR/<name>_<n>.png when name is given. Every page from 1
// while HasPage says so.
inline std::vector<wxImage> print_to_pictures(wxPrintout& printout, const t_test_paper& paper,
                                              const wxString& name, t_test_document* document = nullptr)
{
    test_page_ppi() = paper.page_ppi;
    const t_dc_resolution_function previous = set_dc_resolution_function(test_page_resolution);
    std::vector<wxImage> pages;
    wxBitmap page(paper.width, paper.height, 24);
    {
        wxMemoryDC dc(page);
        printout.SetDC(&dc);
        printout.SetPPIScreen(paper.screen_ppi, paper.screen_ppi);
        printout.SetPPIPrinter(paper.page_ppi, paper.page_ppi);
        printout.SetPageSizePixels(paper.width, paper.height);
        printout.SetPaperRectPixels(wxRect(0, 0, paper.width, paper.height));
        printout.OnPreparePrinting();
        t_test_document info;
        printout.GetPageInfo(&info.min_page, &info.max_page, &info.from, &info.to);
        if (document != nullptr)
            *document = info;
        printout.OnBeginPrinting();
        printout.OnBeginDocument(info.from, info.to);
        for (int p = 1; printout.HasPage(p); ++p)
        {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(*wxNORMAL_FONT);
            dc.SetTextForeground(*wxBLACK);
            printout.OnPrintPage(p);
            dc.SelectObject(wxNullBitmap);
            pages.push_back(page.ConvertToImage());
            dc.SelectObject(page);
            if (!name.empty())
                keep_picture(pages.back(), wxString::Format("%s_%d", name, p));
        }
        printout.OnEndDocument();
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    set_dc_resolution_function(previous);
    return pages;
}

// The box around everything that is not white on picture; empty for a
// blank picture.
inline wxRect ink_box(const wxImage& picture)
{
    int left = picture.GetWidth();
    int top = picture.GetHeight();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) != 255 || picture.GetGreen(x, y) != 255 || picture.GetBlue(x, y) != 255)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return wxRect();
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

#endif
