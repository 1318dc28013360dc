#include "zarn2/app/paste_box.h"

#include "geometry/xml_text.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/grid_clipboard.h"

#include <wx/grid.h>

namespace
{

// The most texts or cells of one kind that one box names; a column of a
// long list that no cell of passes would otherwise fill the screen.
constexpr size_t k_named_at_most = 5;

wxString number_text(int64_t value)
{
    char text[k_int_text_size];
    format_int(text, sizeof text, value);
    return wxString::FromAscii(text);
}

void add_line(wxString& message, const wxString& line)
{
    if (!message.empty())
        message += '\n';
    message += line;
}

// "PIECES row # 5, Label: 1-2"; a cell right of the grid's last column went
// into no cell, and its row alone names it.
wxString spanning_cell_line(const wxGrid& grid, const char* list_name,
                            const t_grid_paste::t_spanning_cell& cell)
{
    wxString line = wxString::FromUTF8(list_name) + " " + wxString::FromUTF8(g_txt_row) + " # " +
                    number_text(static_cast<int64_t>(cell.row) + 1);
    if (cell.column >= 0 && cell.column < grid.GetNumberCols())
        line += ", " + grid.GetColLabelValue(cell.column);
    return line + ": " + number_text(static_cast<int64_t>(cell.first_line)) + "-" +
           number_text(static_cast<int64_t>(cell.last_line));
}

} // namespace

wxString refused_text_line(const wxString& text)
{
    return wxString::FromUTF8(g_txt_invalid_number) + ":" + text;
}

wxString cleaned_text_line()
{
    return wxString::FromUTF8(g_txt_some_invalid_values_have);
}

wxString paste_box_text(const wxGrid& grid, const char* list_name, const t_grid_paste& paste,
                        bool name_spanning)
{
    wxString message;
    if (paste.cleaned)
        message += cleaned_text_line();
    for (size_t i = 0; i < paste.refused.size() && i < k_named_at_most; ++i)
        add_line(message, refused_text_line(paste.refused[i].text));
    if (paste.refused.size() > k_named_at_most)
        add_line(message, "...");
    if (!name_spanning || paste.spanning.empty())
        return message;
    add_line(message, wxString::FromUTF8(g_txt_pasted_cell_took_lines) + ":");
    for (size_t i = 0; i < paste.spanning.size() && i < k_named_at_most; ++i)
        message += "\n" + spanning_cell_line(grid, list_name, paste.spanning[i]);
    if (paste.spanning.size() > k_named_at_most)
        message += "\n...";
    return message;
}
