/*
 * Keeps cutting patterns together with the sheet layouts that realise them, and carries them in
 * lists of untyped pointers. AppendPattern and PatternOf are the two ends of one convention, so
 * what one stores the other must read back through the same base type. Ownership runs one way: a
 * sheet layout passes from the layout list into a pattern, and the pattern deletes it.
 */
#include "rectangular/plan/rect_cutting_pattern.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/list.h"
#include "rectangular/model/rect_sheet_solution.h"

TRectCuttingPattern::TRectCuttingPattern() : TCuttingPattern(), layout(nullptr) {}

TRectCuttingPattern::TRectCuttingPattern(int32_t n) : TCuttingPattern(n), layout(nullptr) {}

TRectCuttingPattern::~TRectCuttingPattern()
{
    delete layout;
    layout = nullptr;
}

void TRectCuttingPattern::Clear()
{
    TCuttingPattern::Clear();
    delete layout;
    // The null matters because a pattern is refilled after Clear, and the destructor would
    // otherwise delete the same layout again.
    layout = nullptr;
}

void TRectCuttingPattern::Dump(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    t_c_numeric_scope c_numbers;
    std::fprintf(stream, "%s\n", title != nullptr ? title : "");
    std::fprintf(stream, "stock index = %d\n", stock_index);
    std::fprintf(stream, "repetitions = %lf\n", repetitions);
    std::fputs("parts_quantity = ", stream);
    for (int32_t i = 0; i < count; ++i)
        std::fprintf(stream, "%d, ", parts_quantity[i]);
    std::fputs("\n", stream);
}

void AppendPattern(t_list& patterns, TRectCuttingPattern* pattern)
{
    patterns.append(static_cast<TCuttingPattern*>(pattern));
}

TRectCuttingPattern* PatternOf(const t_list_node* node)
{
    return static_cast<TRectCuttingPattern*>(static_cast<TCuttingPattern*>(node->item));
}

void FreePatternList(t_list& patterns)
{
    // Only the item is deleted here, so the node and its next link stay readable until clear()
    // drops the nodes.
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
        delete PatternOf(node);
    patterns.clear();
}

void LayoutsToPatterns(t_list& layouts, int32_t type_count, const int32_t* piece_map, int32_t piece_map_size,
                       const int32_t* stock_map, int32_t stock_map_size, t_list& patterns)
{
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next)
    {
        TRectSheetSolution* sheet = static_cast<TRectSheetSolution*>(node->item);
        TRectCuttingPattern* pattern = new TRectCuttingPattern(type_count);
        const TSheetLayout& layout = sheet->layout;
        for (int32_t p = 0; p < layout.num_pieces; ++p)
        {
            const int32_t index = layout.pieces[p].index;
            if (index < 0 || index >= piece_map_size)
                continue;
            // The mapped type is checked as well as the index: a negative entry leaves the piece
            // uncounted, though it stays in the layout.
            const int32_t type = piece_map[index];
            if (type >= 0 && type < type_count)
                ++pattern->parts_quantity[type];
        }
        pattern->leftover = sheet->waste_surface;
        pattern->utilized_part_length = sheet->covered_area_by_parts_full;
        const int32_t sheet_index = sheet->index_repository;
        if (sheet_index >= 0 && sheet_index < stock_map_size)
            pattern->stock_index = stock_map[sheet_index];
        // From here the pattern's destructor deletes the sheet, so the caller must not free it.
        pattern->layout = sheet;
        AppendPattern(patterns, pattern);
    }
    layouts.clear();
}
