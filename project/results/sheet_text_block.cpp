/*
 * Prints one layout as lines of cells into an open file. A scope object first switches the calling
 * thread's number format, then the sheet's own line is written, then the requested tables in the
 * order pieces, wastes, cuts. The table writers share the measure and corner helpers and rely on
 * the scope still being alive; its destructor puts the former locale back.
 */
#include "project/results/sheet_text_block.h"

#include "geometry/measure.h"
#include "project/results/sheet_result.h"
#include "texts/ui_text_table.h"

#include <locale.h>

namespace
{

// While it lives, the calling thread writes numbers in the numeric locale
// of the environment (LC_ALL, LC_NUMERIC, LANG); the process's locale and
// other threads are untouched. When the environment names no locale that
// can be loaded, the thread's locale stays as it was.
class t_environment_numeric_scope
{
  public:
    // m_own stays zero until a locale has been made, and the destructor reads that as nothing to
    // undo.
    t_environment_numeric_scope() : m_previous(static_cast<locale_t>(0)), m_own(static_cast<locale_t>(0))
    {
        // uselocale with a zero handle only asks for the current locale. The copy is needed
        // because newlocale may change or free its base, and because the current handle may be the
        // global one, which is not a valid base.
        locale_t base = duplocale(uselocale(static_cast<locale_t>(0)));
        if (base == static_cast<locale_t>(0))
            return;
        // Only the numeric category is replaced; the others come from base. On success base
        // belongs to the new locale and must not be freed here.
        m_own = newlocale(LC_NUMERIC_MASK, "", base);
        if (m_own == static_cast<locale_t>(0))
        {
            // A failed newlocale leaves base untouched, so it still has to be freed here.
            freelocale(base);
            return;
        }
        m_previous = uselocale(m_own);
    }
    ~t_environment_numeric_scope()
    {
        if (m_own == static_cast<locale_t>(0))
            return;
        // The former locale goes back first, since a locale must not be freed while a thread uses
        // it.
        uselocale(m_previous);
        freelocale(m_own);
    }
    // A copy would restore and free the same locale a second time.
    t_environment_numeric_scope(const t_environment_numeric_scope&) = delete;
    t_environment_numeric_scope& operator=(const t_environment_numeric_scope&) = delete;

  private:
    locale_t m_previous;
    locale_t m_own;
};

// The measure's text and a ";".
void write_measure_cell(FILE* file, const t_measure& value)
{
    char text[k_measure_text_size];
    value.format(text);
    std::fprintf(file, "%s;", text);
}

// The order matches the captions top X, top Y, bottom X, bottom Y in the piece and waste tables.
void write_corner_cells(FILE* file, const t_measure_point& top, const t_measure_point& bottom)
{
    write_measure_cell(file, top.x);
    write_measure_cell(file, top.y);
    write_measure_cell(file, bottom.x);
    write_measure_cell(file, bottom.y);
}

void write_pieces(const t_sheet_result& layout, FILE* file)
{
    std::fprintf(file, "%s;%d;\n", g_txt_pieces_2, layout.num_pieces);
    // Eleven captions for the eleven cells of each row below; a column added or moved here needs
    // the same change in the loop.
    std::fprintf(file, "%s;%s;%s X;%s Y;%s X;%s Y;%s;%s;%s;%s;%s;\n", g_txt_length, g_txt_width, g_txt_top,
                 g_txt_top, g_txt_bottom, g_txt_bottom, g_txt_texture_direction, g_txt_rotation, g_txt_label,
                 g_txt_customer, g_txt_color);
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const t_placed_piece& piece = layout.pieces[i];
        write_measure_cell(file, piece.length);
        write_measure_cell(file, piece.width);
        write_corner_cells(file, piece.top, piece.bottom);
        std::fprintf(file, "%d;%d;%s;%s;%d;\n", piece.grain, piece.rotated, piece.label.text,
                     piece.customer.text, piece.color);
    }
    std::fprintf(file, "\n");
}

void write_wastes(const t_sheet_result& layout, FILE* file)
{
    // With no wastes the count line, captions and closing empty line are still written, and the
    // null array is never touched.
    std::fprintf(file, "%s;%d;\n", g_txt_waste, layout.num_wastes);
    std::fprintf(file, "%s;%s;%s X;%s Y;%s X;%s Y;\n", g_txt_length, g_txt_width, g_txt_top, g_txt_top,
                 g_txt_bottom, g_txt_bottom);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        const t_waste& waste = layout.wastes[i];
        write_measure_cell(file, waste.length);
        write_measure_cell(file, waste.width);
        write_corner_cells(file, waste.top, waste.bottom);
        std::fprintf(file, "\n");
    }
    std::fprintf(file, "\n");
}

void write_cuts(const t_sheet_result& layout, FILE* file)
{
    std::fprintf(file, "%s;%d;\n", g_txt_cuts, layout.num_cuts);
    std::fprintf(file, "%s X;%s Y;%s X;%s Y;%s\n", g_txt_top, g_txt_top, g_txt_bottom, g_txt_bottom,
                 g_txt_thickness);
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const t_cut& cut = layout.cuts[i];
        // A cut holds four separate coordinates and not two points, so write_corner_cells does not
        // fit here.
        write_measure_cell(file, cut.top_x);
        write_measure_cell(file, cut.top_y);
        write_measure_cell(file, cut.bottom_x);
        write_measure_cell(file, cut.bottom_y);
        write_measure_cell(file, cut.thickness);
        std::fprintf(file, "\n");
    }
    std::fprintf(file, "\n");
}

} // namespace

void write_sheet_text_block(const t_sheet_result& layout, FILE* file, uint8_t with_pieces,
                            uint8_t with_wastes, uint8_t with_cuts)
{
    // The block goes to the user's spreadsheet, so its decimal separators
    // follow the user's locale; only this thread switches, and only while the
    // block is written, so the worker and every later file keep theirs.
    const t_environment_numeric_scope user_numbers;
    std::fprintf(file, "%s;%s;%s;%s;%s;\n", g_txt_length, g_txt_width, g_txt_quantity, g_txt_label,
                 g_txt_priority);
    write_measure_cell(file, layout.sheet.length);
    write_measure_cell(file, layout.sheet.width);
    // The quantity is printed as a cell, so one block stands for all the equal sheets and is not
    // repeated for each.
    std::fprintf(file, "%d;%s;%d;\n", layout.quantity, layout.sheet.label.text, layout.sheet.priority);
    if (with_pieces != 0)
        write_pieces(layout, file);
    if (with_wastes != 0)
        write_wastes(layout, file);
    if (with_cuts != 0)
        write_cuts(layout, file);
}
