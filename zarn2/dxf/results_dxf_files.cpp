/*
 * Exports all result sheets either as one drawing with the sheets stacked upwards or as one
 * numbered file per sheet. In the stacked form a shared running state passes from the nested
 * sheets to the rectangular ones, and its final values become the extents. In the numbered form
 * one writer is reused, and it is emptied after each save.
 */
#include "zarn2/dxf/results_dxf_export.h"

#include "geometry/bounding_box.h"
#include "geometry/list.h"
#include "geometry/measure.h"
#include "geometry/xml_text.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/dxf/dxf_writer.h"
#include "zarn2/dxf/results_dxf_drawing.h"

#include <string>

namespace
{

// The running state of a stacked drawing: where the next sheet starts and
// the widest sheet so far.
struct t_stack
{
    // Grows by each sheet's height plus a gap, so at the end it includes the gap after the last
    // sheet.
    double y = 0.0;
    double widest = 0.0;
};

void stack_nest_sheets(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options,
                       t_stack& stack)
{
    for (const t_list_node* node = sheets.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        write_nest_sheet_dxf(writer, sheet, options, stack.y, k_dxf_caption_factor);
        // The same box the drawing was shifted by, so the next sheet starts clear of this one.
        // With height 100, a gap factor of 3 and fh 10, y rises by 130.
        const t_bounding_box box = dxf_nest_sheet_box(sheet);
        stack.y += box.max.y - box.min.y + k_dxf_sheet_gap_factor * options.font_height;
        if (box.max.x - box.min.x > stack.widest)
            stack.widest = box.max.x - box.min.x;
    }
}

void stack_rect_sheets(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options,
                       t_stack& stack)
{
    for (const t_list_node* node = sheets.head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        write_rect_sheet_dxf(writer, sheet, options, stack.y, k_dxf_caption_factor);
        // The sheet's width is its height in the drawing. It is added even when the sheet's own
        // outline is switched off, because the pieces still take up that room.
        stack.y += sheet.sheet.width.to_double() + k_dxf_sheet_gap_factor * options.font_height;
        if (sheet.sheet.length.to_double() > stack.widest)
            stack.widest = sheet.sheet.length.to_double();
    }
}

// Saves the drawing as base_n.dxf and empties the writer for the next one.
bool save_numbered(t_dxf_writer& writer, const char* base, int32_t n)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, n);
    const std::string path = std::string(base) + "_" + number + ".dxf";
    const bool saved = writer.save(path.c_str());
    // The writer is emptied even after a failed save, so nothing carries over into another
    // drawing.
    writer.clear();
    return saved;
}

} // namespace

void export_all_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& nest_sheets, const t_list& rect_sheets,
                                   const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    t_stack stack;
    stack_nest_sheets(writer, nest_sheets, options, stack);
    // Continues from the y and widest left by the nested sheets.
    stack_rect_sheets(writer, rect_sheets, options, stack);
    // The extents can be set only now, when each sheet has been counted; without sheets they are
    // all 0.
    writer.set_extents(0.0, 0.0, stack.widest, stack.y);
}

void export_nest_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& nest_sheets,
                                    const t_dxf_export_options& options)
{
    // An empty list adds nothing to the stack, so the shared function serves for one kind of sheet
    // too.
    const t_list none;
    export_all_sheets_stacked_dxf(writer, nest_sheets, none, options);
}

void export_rect_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& rect_sheets,
                                    const t_dxf_export_options& options)
{
    const t_list none;
    export_all_sheets_stacked_dxf(writer, none, rect_sheets, options);
}

bool export_results_dxf(const char* base, const t_list& nest_sheets, const t_list& rect_sheets,
                        const t_dxf_export_options& options)
{
    if (base == nullptr)
        return false;
    t_dxf_writer writer;
    if (options.export_all_diagrams_in_one_file != 0)
    {
        export_all_sheets_stacked_dxf(writer, nest_sheets, rect_sheets, options);
        // This file is saved even when both lists are empty, while the numbered form then writes
        // none and returns true.
        return writer.save((std::string(base) + ".dxf").c_str());
    }
    // The number runs on across both lists: two nested and three rectangular sheets give _1 to _5,
    // with the rectangular ones from _3.
    int32_t n = 0;
    for (const t_list_node* node = nest_sheets.head; node != nullptr; node = node->next)
    {
        export_nest_sheet_dxf(writer, *static_cast<const t_nest_sheet*>(node->item), options);
        // The first failed save ends the export; files saved before it stay on disk.
        if (!save_numbered(writer, base, ++n))
            return false;
    }
    for (const t_list_node* node = rect_sheets.head; node != nullptr; node = node->next)
    {
        export_rect_sheet_dxf(writer, *static_cast<const t_sheet_result*>(node->item), options);
        if (!save_numbered(writer, base, ++n))
            return false;
    }
    return true;
}
