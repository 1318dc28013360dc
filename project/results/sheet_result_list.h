#ifndef ZARN_PROJECT_SHEET_RESULT_LIST_H
#define ZARN_PROJECT_SHEET_RESULT_LIST_H

struct t_list;

// Operations over a t_list of rectangular layouts: every item is a
// t_sheet_result made with new, owned by the list's owner (the list itself
// owns none). Layouts these operations create join the list and belong to
// that owner too; layouts they drop are deleted.

// Every layout of quantity q >= 2 becomes q layouts of quantity 1: the
// layout itself and q - 1 deep copies right after it, so list order holds.
void expand_sheet_quantities(t_list& layouts);

// Keeps the first of each group of layouts equal within 1e-6
// (t_sheet_result::equals), in list order; each later equal layout adds its
// quantity to the kept one and is deleted.
void merge_equal_sheets(t_list& layouts);

#endif
