#ifndef ZARN_DRAWING_NEST_SHEET_DRAWING_H
#define ZARN_DRAWING_NEST_SHEET_DRAWING_H

#include <cstdint>

struct t_drawing;
struct t_interface_settings;
struct t_nest_sheet;

// Appends the drawing of a true-shape result sheet to drawing (which the
// caller has emptied) and updates the extent. Reads only
// show_color_pieces_2d of settings.
//  - Without the colour view one layer "sheet" holds the sheet outline and
//    the parts in black without fill, the parts' holes in blue without fill
//    and the sheet's holes in red filled white.
//  - In the colour view the layer order is the painting order: "sheet"
//    (index 0), then for every depth k from 0 to D = the largest
//    inside_other_part (0 without parts) the parts "p#k" (index 2k + 1),
//    filled in their colours, and their holes "h#k" (index 2k + 2), filled
//    white, then "sheet_holes" (2D + 3). A part lying in another part's hole
//    is thus painted over that hole's white fill. A hole of a part that lies
//    inside another of its holes (an island, material again) is painted in
//    the part's colour one depth further, with the parts laid in that hole,
//    a hole inside the island on that depth's holes layer, and so on; D
//    counts those depths too.
// The caption comes afterwards from add_sheet_caption. Main thread only.
void build_nest_sheet_drawing(const t_nest_sheet& sheet, t_drawing& drawing,
                              const t_interface_settings& settings);

// The index of the parts layer of depth k in the colour view; its holes
// layer follows it.
int32_t nest_parts_layer(int32_t depth);

#endif
