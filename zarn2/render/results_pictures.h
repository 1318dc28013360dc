#ifndef ZARN_ZARN2_RENDER_RESULTS_PICTURES_H
#define ZARN_ZARN2_RENDER_RESULTS_PICTURES_H

#include "zarn2/render/picture_file.h"

class wxString;
struct t_interface_settings;
struct t_list;

// Writes every result sheet as a picture (sheet_picture.h), numbered in one
// sequence from 1, the true-shape sheets (nest_sheets, t_nest_sheet*) first,
// then the rectangular ones (rect_sheets, t_sheet_result*): a path
// /x/plan.png gives /x/plan_1.png, /x/plan_2.png, ... Each name keeps the
// extension as given, and the format is matched to it as extension_case
// says. A path without extension gives names ending in a dot, which are no
// pictures. Null lists count as empty. Every sheet is tried; returns written
// when every picture was written, else what became of the first that was
// not. Main thread only.
t_picture_result export_results_images(const wxString& path, const t_list* nest_sheets,
                                       const t_list* rect_sheets, const t_interface_settings& settings,
                                       t_extension_case extension_case);

#endif
