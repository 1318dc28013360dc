#ifndef ZARN_ZARN2_RENDER_RESULTS_PICTURES_H
#define ZARN_ZARN2_RENDER_RESULTS_PICTURES_H

class wxString;
struct t_interface_settings;
struct t_list;

// Writes every result sheet as a picture (sheet_picture.h), numbered in one
// sequence from 1, the true-shape sheets (nest_sheets, t_nest_sheet*) first,
// then the rectangular ones (rect_sheets, t_sheet_result*): a path
// /x/plan.png gives /x/plan_1.png, /x/plan_2.png, ... A path without
// extension gives names ending in a dot, which are no pictures. Null lists
// count as empty. Every sheet is tried; true when every picture was written.
// Main thread only.
bool export_results_images(const wxString& path, const t_list* nest_sheets, const t_list* rect_sheets,
                           const t_interface_settings& settings);

#endif
