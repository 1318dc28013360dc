/*
 * Reads and reshapes results_2d, the optimizer's list of rectangular layouts: writes it out as
 * text, splits layouts that stand for several sheets, and folds equal ones back together.
 * Splitting and folding both drain results_2d from the front into a local list and then append
 * that list's nodes again, so the order of first appearance is kept. Both also set grouped_2d,
 * which afterwards tells whether a merge took place.
 */
#include "controller/optimizer.h"

#include "controller/result_merge.h"
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "project/results/sheet_text_block.h"
#include "texts/ui_text_table.h"

#include <cstdio>

int32_t t_optimizer::export_results_text(const char* path, int32_t, int32_t with_parts, int32_t with_wastes,
                                         int32_t with_cuts) const
{
    if (path == nullptr)
        return 0;
    FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return 0;
    std::fprintf(file, "VERSION;%s;\n", version);
    std::fprintf(file, "%s;%d;\n", g_txt_number_pieces, results_2d->count);
    int32_t number = 1;
    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next, ++number)
    {
        std::fprintf(file, "\n%s;%d;\n", g_txt_sheet, number);
        write_sheet_text_block(*static_cast<const t_sheet_result*>(node->item), file, with_parts != 0,
                               with_wastes != 0, with_cuts != 0);
    }
    // A full disk shows only here: such a file is not reported as written.
    const bool write_failed = std::ferror(file) != 0;
    // Closed in a statement of its own so that fclose runs even after a failed write; inside the
    // || below it would be skipped.
    const bool close_failed = std::fclose(file) != 0;
    return write_failed || close_failed ? 0 : 1;
}

int32_t t_optimizer::expand_identical_sheets()
{
    int32_t expanded = 0;
    t_list single;
    while (results_2d->count > 0)
    {
        t_sheet_result* sheet = static_cast<t_sheet_result*>(results_2d->first_item());
        // Only the node goes here; the layout is still used below and has no list until it is
        // appended to single.
        results_2d->remove_first();
        const int32_t quantity = sheet->quantity;
        if (quantity != 1)
            expanded = 1;
        // Set before the copies are made, so each copy carries 1 too. Quantity 3 gives the
        // original and two copies (i = 1, 2).
        sheet->quantity = 1;
        single.append(sheet);
        for (int32_t i = 1; i < quantity; ++i)
            single.append(new t_sheet_result(*sheet));
    }
    results_2d->append_nodes(&single);
    grouped_2d = 0;
    return expanded;
}

int32_t t_optimizer::merge_identical_sheets()
{
    grouped_2d = 0;
    t_list merged;
    while (results_2d->count > 0)
    {
        t_sheet_result* sheet = static_cast<t_sheet_result*>(results_2d->first_item());
        results_2d->remove_first();
        t_sheet_result* equal = nullptr;
        // Stops at the first equal layout, so the earliest one kept collects the quantities.
        for (t_list_node* node = merged.head; node != nullptr && equal == nullptr; node = node->next)
        {
            t_sheet_result* kept = static_cast<t_sheet_result*>(node->item);
            if (merges_into(*kept, *sheet))
                equal = kept;
        }
        if (equal == nullptr)
        {
            merged.append(sheet);
            continue;
        }
        // The merged sheet brings all the sheets it stands for; after
        // expand_identical_sheets that is 1 each.
        equal->quantity += sheet->quantity;
        grouped_2d = 1;
        // No list holds this layout any more, and its quantity has already been added.
        delete sheet;
    }
    results_2d->append_nodes(&merged);
    return grouped_2d;
}
