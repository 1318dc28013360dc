#ifndef ZARN_TESTS_ZARN2_HEADLESS_PICTURE_H
#define ZARN_TESTS_ZARN2_HEADLESS_PICTURE_H

#include <wx/defs.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/dcgraph.h>
#include <wx/image.h>

#include <cstdint>
#include <functional>

// A picture painted through a wxGCDC over the image's own graphics context,
// which needs no display. Pixels read back as 0x00BBGGRR like the drawing's
// colours. Antialiasing is off so that probes see whole pixels.
class t_picture
{
  public:
    t_picture(int width, int height, uint32_t background) : image(width, height, false)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetRGB(x, y, background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
    }

    void paint(const std::function<void(wxDC&)>& painter)
    {
        wxGraphicsContext* context = wxGraphicsContext::Create(image);
        context->EnableOffset(true);
        context->SetAntialiasMode(wxANTIALIAS_NONE);
        wxGCDC dc(context); // owns the context, which writes the image back when destroyed
        painter(dc);
    }

    uint32_t at(int x, int y) const
    {
        return static_cast<uint32_t>(image.GetRed(x, y)) | static_cast<uint32_t>(image.GetGreen(x, y)) << 8 |
               static_cast<uint32_t>(image.GetBlue(x, y)) << 16;
    }

    // Pixels of the rectangle [x0, x1) x [y0, y1) for which test holds.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& test) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(x, y)))
                    ++n;
        return n;
    }

    int width() const { return image.GetWidth(); }
    int height() const { return image.GetHeight(); }

    wxImage image;
};

#endif
