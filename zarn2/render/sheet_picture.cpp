/*
 * Turns one result sheet into a picture file. Each public function builds the drawing for its kind
 * of sheet and passes it to write_picture together with a lambda that adds the texts, the one step
 * that differs between the kinds. write_picture then fits the frame, adds the texts, paints and
 * saves. That order is fixed: the frame sets the image size, the texts are measured on a DC over
 * that image, and painting needs the finished drawing.
 */
#include "zarn2/render/sheet_picture.h"

#include "project/settings/interface_settings.h"
#include "drawing/drawing.h"
#include "drawing/nest_sheet_drawing.h"
#include "drawing/picture_frame.h"
#include "drawing/sheet_drawing.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/picture_file.h"
#include "zarn2/render/sheet_texts.h"

#include <wx/graphics.h>
// after graphics.h, which enables it
#include <wx/dcgraph.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>

namespace
{

constexpr int32_t k_upright = 0;
constexpr double k_picture_zoom = 1.0;
// Used both for measuring the texts and for painting them; with two different values the painted
// texts would not have the size they were placed for.
constexpr double k_picture_font_factor = 1.0;

// Adds the texts of the sheet, measured on the picture's own DC.
typedef std::function<void(wxDC& dc, const t_picture_frame& frame)> t_text_step;

// Paints drawing with its texts into a new picture and writes it. The
// picture is drawn through a graphics context over the image, which needs no
// display, and copied back into the image when that context goes.
t_picture_result write_picture(t_drawing& drawing, const t_interface_settings& settings, const wxString& path,
                               t_extension_case extension_case, const t_text_step& add_texts)
{
    // A default result counts as written, so each early return has to set a fault first.
    t_picture_result unwritten;
    t_picture_frame frame;
    // The frame is fitted before the texts are added, so texts do not enlarge the picture.
    if (!fit_picture_frame(drawing, settings.image_size_to_file, settings.image_margin_2d, &frame))
    {
        unwritten.fault = t_picture_fault::nothing_to_draw;
        return unwritten;
    }
    wxImage picture(frame.width, frame.height);
    {
        wxGraphicsContext* context = wxGraphicsContext::Create(picture);
        if (context == nullptr)
        {
            unwritten.fault = t_picture_fault::not_painted;
            return unwritten;
        }
        context->EnableOffset(true);
        // whole pixels, as a memory bitmap would get them
        context->SetAntialiasMode(wxANTIALIAS_NONE);
        wxGCDC dc(context); // owns the context
        // Only adds text entities to the drawing; their pixels appear when paint_drawing paints
        // them with the rest.
        add_texts(dc, frame);
        paint_drawing(drawing, dc, frame.width, frame.height, k_upright, frame.scale, k_picture_font_factor,
                      frame.offset_x, frame.offset_y);
    }
    // The block above must have closed by now: destroying dc deletes the context, and only then
    // does the image hold the painted pixels. Saving inside the block could write a picture
    // without the drawing.
    return save_bitmap_by_extension(picture, path, extension_case);
}

} // namespace

t_picture_result render_nest_sheet_bitmap(const t_nest_sheet* sheet, const wxString& path,
                                          const t_interface_settings& settings,
                                          t_extension_case extension_case)
{
    if (sheet == nullptr)
        return t_picture_result();
    t_drawing drawing;
    build_nest_sheet_drawing(*sheet, drawing, settings);
    // The lambda refers to the local drawing, the same object write_picture paints, so what it
    // adds is seen there. It captures by reference, which holds because write_picture calls it
    // before returning and does not keep it.
    return write_picture(drawing, settings, path, extension_case,
                         [&](wxDC& dc, const t_picture_frame& frame)
                         {
                             add_sheet_caption(dc, *sheet, drawing, settings.font, frame.width, frame.height,
                                               frame.margin, k_picture_zoom, k_picture_font_factor);
                         });
}

t_picture_result render_sheet_bitmap(const t_sheet_result* sheet, const wxString& path,
                                     const t_interface_settings& settings, t_extension_case extension_case)
{
    if (sheet == nullptr)
        return t_picture_result();
    t_drawing drawing;
    build_sheet_drawing(*sheet, drawing, settings);
    // Same path as for a nest sheet, but this text step also needs the full settings besides the
    // font.
    return write_picture(drawing, settings, path, extension_case,
                         [&](wxDC& dc, const t_picture_frame& frame)
                         {
                             annotate_sheet_drawing(dc, *sheet, drawing, settings, settings.font, frame.width,
                                                    frame.height, frame.margin, k_picture_zoom,
                                                    k_picture_font_factor);
                         });
}
