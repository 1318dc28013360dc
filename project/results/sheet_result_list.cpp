#include "project/results/sheet_result_list.h"

#include "geometry/list.h"
#include "project/record_block.h"
#include "project/results/sheet_result.h"

namespace
{
const double k_merge_tolerance = 1e-6;

// The first layout of kept equal to layout; null when there is none.
t_sheet_result* first_equal(const t_list& kept, const t_sheet_result& layout)
{
    for (t_list_node* node = kept.head; node != nullptr; node = node->next)
    {
        t_sheet_result* candidate = static_cast<t_sheet_result*>(node->item);
        if (candidate->equals(layout, k_merge_tolerance))
            return candidate;
    }
    return nullptr;
}

// layouts gives up its nodes and takes those of rebuilt, in order.
void replace_nodes(t_list& layouts, t_list& rebuilt)
{
    layouts.clear();
    layouts.append_nodes(&rebuilt);
}

} // namespace

void expand_sheet_quantities(t_list& layouts)
{
    t_list expanded;
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next)
    {
        t_sheet_result* layout = static_cast<t_sheet_result*>(node->item);
        const int32_t quantity = layout->quantity;
        expanded.append(layout);
        if (quantity < 2)
            continue;
        layout->quantity = 1;
        for (int32_t i = 1; i < quantity; ++i)
            expanded.append(new t_sheet_result(*layout));
    }
    replace_nodes(layouts, expanded);
}

void merge_equal_sheets(t_list& layouts)
{
    t_list kept;
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next)
    {
        t_sheet_result* layout = static_cast<t_sheet_result*>(node->item);
        t_sheet_result* equal = first_equal(kept, *layout);
        if (equal == nullptr)
        {
            kept.append(layout);
            continue;
        }
        // The merged layout stands for every sheet of both, also when the
        // later one already stood for several.
        equal->quantity = add_quantities(equal->quantity, layout->quantity);
        delete layout;
    }
    replace_nodes(layouts, kept);
}
