#ifndef ZARN_DXF_RESULTS_DXF_EXPORT_H
#define ZARN_DXF_RESULTS_DXF_EXPORT_H

struct t_dxf_export_options;
struct t_list;
struct t_nest_sheet;
struct t_sheet_result;
class t_dxf_writer;

// The DXF drawings of result sheets, through the program's writer. A
// true-shape sheet gives its outline, holes and placed parts (with their
// holes), a rectangular sheet its rectangle and its pieces with their text
// lines, on the three layers the options name: the sheet layer (outline
// colour 0, holes 1), the parts layer (outlines 0, part holes 5) and the text
// layer (0). Each sheet may carry a caption above its top; every text is
// options.font_height (fh) high. Lists are t_lists of record pointers
// (t_nest_sheet*, t_sheet_result*, t_bar_result*), read from head to tail and
// never changed; y offsets and coordinates are drawing units. Main thread.

// Every caller's caption factor: a caption stands 0.2 fh above its sheet.
constexpr double k_dxf_caption_factor = 1.2;
// Stacked sheets follow each other with a gap of this many fh.
constexpr double k_dxf_sheet_gap_factor = 1.4;

// One sheet added to the writer, its bottom at y_offset. A true-shape sheet
// is moved so that its outline's stored box starts at (0, y_offset); a
// rectangular sheet keeps its own coordinates, raised by y_offset.
void write_nest_sheet_dxf(t_dxf_writer& writer, const t_nest_sheet& sheet,
                          const t_dxf_export_options& options, double y_offset, double caption_factor);
void write_rect_sheet_dxf(t_dxf_writer& writer, const t_sheet_result& sheet,
                          const t_dxf_export_options& options, double y_offset, double caption_factor);

// One sheet as a drawing of its own: the unit, the sheet's extents and the
// sheet at offset 0.
void export_nest_sheet_dxf(t_dxf_writer& writer, const t_nest_sheet& sheet,
                           const t_dxf_export_options& options);
void export_rect_sheet_dxf(t_dxf_writer& writer, const t_sheet_result& sheet,
                           const t_dxf_export_options& options);

// The sheets stacked bottom to top, true-shape sheets first, each gap
// k_dxf_sheet_gap_factor fh; the extents reach the widest sheet and the top.
void export_all_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& nest_sheets, const t_list& rect_sheets,
                                   const t_dxf_export_options& options);
void export_nest_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& nest_sheets,
                                    const t_dxf_export_options& options);
void export_rect_sheets_stacked_dxf(t_dxf_writer& writer, const t_list& rect_sheets,
                                    const t_dxf_export_options& options);

// Bars drawn from the last of the list to the first, each above the one
// before: the bar's rectangle on layer "0" with its caption below it, each
// piece's outline with its mitred ends and its text lines.
void export_bar_results_dxf(t_dxf_writer& writer, const t_list& bars, const t_dxf_export_options& options);

// The files of an export of every sheet: with export_all_diagrams_in_one_file
// one file base + ".dxf" of all sheets stacked; otherwise one file per sheet,
// base + "_n.dxf", n counting from 1 over the true-shape sheets and then the
// rectangular ones, stopping at the first that cannot be written (the files
// before it stay). base is a UTF-8 path without extension. True when every
// file was written (after a failure errno holds the system's reason); no
// sheets in per-sheet mode write nothing and give true.
bool export_results_dxf(const char* base, const t_list& nest_sheets, const t_list& rect_sheets,
                        const t_dxf_export_options& options);

#endif
