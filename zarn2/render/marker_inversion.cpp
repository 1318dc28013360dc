/*
 * Reduces each shape to horizontal spans, one or more per pixel row, and flips their bytes
 * directly in the picture's RGB data. The shape functions work out the first and last column of a
 * span, invert_span clips it to the picture, and invert_pixel changes the three channels. Since
 * 255 - (255 - c) is c, a second call with the same arguments restores the picture, which needs
 * each pixel to be flipped once per call.
 */
#include "zarn2/render/marker_inversion.h"

#include "drawing/screen_shape.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr int k_full_channel = 255;
constexpr double k_pixel_centre = 0.5;

// Checks no bounds: x and y must already lie inside the picture, as invert_span ensures. Rows
// follow each other without padding, so in a picture 10 wide pixel (2, 1) starts at byte 3 * (1 *
// 10 + 2) = 36.
void invert_pixel(unsigned char* data, int width, int x, int y)
{
    unsigned char* pixel =
        data + 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<unsigned char>(k_full_channel - pixel[channel]);
}

// Inverts the pixels from first to last (inclusive) of row y, clipped.
void invert_span(wxImage& picture, int y, int first, int last)
{
    if (y < 0 || y >= picture.GetHeight())
        return;
    // A span wholly left or right of the picture ends up with first greater than last, and the
    // loop does not run.
    first = std::max(first, 0);
    last = std::min(last, picture.GetWidth() - 1);
    unsigned char* data = picture.GetData();
    for (int x = first; x <= last; ++x)
        invert_pixel(data, picture.GetWidth(), x, y);
}

} // namespace

void invert_rectangle(wxImage& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!picture.IsOk() || width <= 0 || height <= 0)
        return;
    for (int32_t row = y; row < y + height; ++row)
        invert_span(picture, row, x, x + width - 1);
}

void invert_polygon(wxImage& picture, const t_screen_point* points, int32_t count, int32_t dx, int32_t dy)
{
    if (!picture.IsOk() || points == nullptr || count < 3)
        return;
    int32_t top = points[0].y;
    int32_t bottom = points[0].y;
    for (int32_t i = 1; i < count; ++i)
    {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    top = std::max(top + dy, 0);
    bottom = std::min(bottom + dy, picture.GetHeight() - 1);
    std::vector<double> crossings;
    for (int32_t row = top; row <= bottom; ++row)
    {
        const double scan_y = row + k_pixel_centre;
        crossings.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            const t_screen_point& a = points[i];
            // The remainder joins the last point to the first, so the caller need not repeat the
            // first point.
            const t_screen_point& b = points[(i + 1) % count];
            const double ay = a.y + dy;
            const double by = b.y + dy;
            // Half-open in y, so that a vertex on the scan line counts once.
            if ((ay <= scan_y) == (by <= scan_y))
                continue;
            const double t = (scan_y - ay) / (by - ay);
            crossings.push_back(a.x + dx + t * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // The pixels whose centres lie between the two crossings.
            const int first = static_cast<int>(std::ceil(crossings[i] - k_pixel_centre));
            // A centre exactly on the right crossing is left out and one on the left crossing is
            // taken, so spans that touch never flip a pixel twice. Crossings 2.0 and 5.0 give
            // columns 2 to 4.
            const int last = static_cast<int>(std::ceil(crossings[i + 1] - k_pixel_centre)) - 1;
            invert_span(picture, row, first, last);
        }
    }
}

void invert_ellipse(wxImage& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!picture.IsOk() || width <= 0 || height <= 0)
        return;
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    const double cx = x + rx;
    const double cy = y + ry;
    for (int32_t row = y; row < y + height; ++row)
    {
        // v is the row's distance from the centre as a fraction of the vertical radius, and the
        // half width is rx * sqrt(1 - v * v). For a 4 by 4 ellipse at (0, 0), row 0 has v = -0.75
        // and a half width of about 1.32, which gives columns 1 to 2; row 1 gives 0 to 3.
        const double v = (row + k_pixel_centre - cy) / ry;
        const double room = 1.0 - v * v;
        if (room < 0.0)
            continue;
        const double half = rx * std::sqrt(room);
        const int first = static_cast<int>(std::ceil(cx - half - k_pixel_centre));
        const int last = static_cast<int>(std::floor(cx + half - k_pixel_centre));
        invert_span(picture, row, first, last);
    }
}
