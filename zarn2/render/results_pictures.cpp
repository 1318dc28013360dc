/*
 * Splits the path once, then walks the two linked lists in turn and hands each sheet to the
 * renderer for its kind under the next numbered name. A failure does not stop the walk; only the
 * first one is remembered for the caller.
 */
#include "zarn2/render/results_pictures.h"

#include "geometry/list.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/render/picture_file.h"
#include "zarn2/render/sheet_picture.h"

#include <wx/string.h>

t_picture_result export_results_images(const wxString& path, const t_list* nest_sheets,
                                       const t_list* rect_sheets, const t_interface_settings& settings,
                                       t_extension_case extension_case)
{
    wxString folder;
    wxString name;
    wxString extension;
    split_picture_path(path, &folder, &name, &extension);
    const auto numbered = [&](int number)
    { return folder + name + wxString::Format("_%d.", number) + extension; };
    t_picture_result first_unwritten;
    const auto keep_first = [&](const t_picture_result& result)
    {
        // first_unwritten starts as written, so it takes results until one is a failure; from then
        // on later results are dropped.
        if (first_unwritten.written())
            first_unwritten = result;
    };
    int number = 1;
    if (nest_sheets != nullptr)
        for (const t_list_node* node = nest_sheets->head; node != nullptr; node = node->next)
            keep_first(render_nest_sheet_bitmap(static_cast<const t_nest_sheet*>(node->item),
                                                numbered(number++), settings, extension_case));
    // The number runs on from the first list: after two nest sheets the first rectangular sheet
    // gets 3, so the two kinds never share a name.
    if (rect_sheets != nullptr)
        for (const t_list_node* node = rect_sheets->head; node != nullptr; node = node->next)
            keep_first(render_sheet_bitmap(static_cast<const t_sheet_result*>(node->item), numbered(number++),
                                           settings, extension_case));
    return first_unwritten;
}
