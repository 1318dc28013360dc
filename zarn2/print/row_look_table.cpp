/*
 * Colours whole grid rows by giving each row one byte that names a shared look, a pair of text and
 * background colour, instead of storing an attribute for every cell. set_row_colour finds or makes
 * the look, removes that colour from the row's cells and records the number; GetAttr blends the
 * look in when the grid asks how to draw a cell. A cell's own colour wins over the row's, and the
 * row's over the column's. Looks are kept until the table is destroyed, so a recorded number stays
 * valid.
 */
#include "zarn2/print/row_look_table.h"

#include "zarn2/print/grid_rows.h"

#include <algorithm>

namespace
{
// The most looks a row's byte can name.
constexpr size_t k_most_looks = 255;

// Two unset colours count as the same and an unset one differs from a set one; the values are
// compared only when both are set.
bool same_colour(const wxColour& a, const wxColour& b)
{
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a == b);
}
} // namespace

t_row_look_table::t_row_look_table(int rows, int columns) : wxGridStringTable(rows, columns) {}

t_row_look_table::~t_row_look_table()
{
    // Gives back the table's own reference. An attribute that a caller of GetAttr still holds
    // lives on until that one is released too.
    for (t_look& look : looks)
        look.attr->DecRef();
}

void t_row_look_table::set_row_text_colour(int row, const wxColour& colour, int kept_column)
{
    set_row_colour(row, colour, t_colour_kind::text, kept_column);
}

void t_row_look_table::set_row_background_colour(int row, const wxColour& colour)
{
    // -1 matches no column, so the whole row takes the background.
    set_row_colour(row, colour, t_colour_kind::background, -1);
}

void t_row_look_table::set_row_colour(int row, const wxColour& colour, t_colour_kind kind, int kept_column)
{
    // Needs a grid attached to the table, since cell colours are read and refreshed through it;
    // without one, or for a row out of range, nothing changes.
    wxGrid* grid = GetView();
    if (grid == nullptr || row < 0 || row >= GetNumberRows())
        return;
    const bool text = kind == t_colour_kind::text;
    const int columns = GetNumberCols();
    const auto colour_cell = [grid, row, text](int col, const wxColour& c)
    {
        if (text)
            grid->SetCellTextColour(row, col, c);
        else
            grid->SetCellBackgroundColour(row, col, c);
        // The grid may have cached the cell's attribute, and without this it could go on drawing
        // the old colour.
        grid->RefreshAttr(row, col);
    };
    // Starts from the row's present look so that setting one colour keeps the other: a row with
    // red text that is given a grey background moves to the look red on grey.
    const uint8_t old = look_of(row);
    wxColour text_colour = old != 0 ? looks[old - 1].text : wxColour();
    wxColour background = old != 0 ? looks[old - 1].background : wxColour();
    (text ? text_colour : background) = colour;
    const uint8_t number = look_number(text_colour, background);
    // All 255 looks are taken: the cells are coloured one by one instead. The row keeps its old
    // number, but GetAttr puts the cells' own colours before it.
    if (number == 0)
    {
        for (int col = 0; col < columns; ++col)
            if (col != kept_column)
                colour_cell(col, colour);
        return;
    }

    // The kept cell goes on showing what it shows: its own colour, or else
    // the one it takes from the row or its column now, made its own when
    // the row's new colour would cover it.
    bool pin_kept = false;
    wxColour kept;
    if (kept_column >= 0 && kept_column < columns)
    {
        // Asking for kind Cell leaves the row's look out of the answer, so this is what the cell
        // itself was given.
        const wxGridCellAttrPtr own = wxGridStringTable::GetAttrPtr(row, kept_column, wxGridCellAttr::Cell);
        if (!own || !(text ? own->HasTextColour() : own->HasBackgroundColour()))
        {
            // Read before row_looks changes further down; afterwards the grid would report the
            // row's new colour instead of the one to keep.
            grid->RefreshAttr(row, kept_column);
            kept = text ? grid->GetCellTextColour(row, kept_column)
                        : grid->GetCellBackgroundColour(row, kept_column);
            pin_kept = !same_colour(kept, colour);
        }
    }
    // Colours the cells were given before give way to the row's.
    for (int col = 0; col < columns; ++col)
    {
        if (col == kept_column)
            continue;
        const wxGridCellAttrPtr own = wxGridStringTable::GetAttrPtr(row, col, wxGridCellAttr::Cell);
        const bool owned = own && (text ? own->HasTextColour() : own->HasBackgroundColour());
        // A null colour makes HasTextColour false again, so GetAttr falls through to the row's
        // look. The cell's other colour is left alone.
        if (owned && text)
            own->SetTextColour(wxNullColour);
        else if (owned)
            own->SetBackgroundColour(wxNullColour);
        if (owned)
            drop_empty_cell_attr(*grid, row, col);
        grid->RefreshAttr(row, col);
    }
    // The vector grows only as far as the highest coloured row; rows beyond its end count as 0, no
    // look.
    if (static_cast<size_t>(row) >= row_looks.size())
        row_looks.resize(static_cast<size_t>(row) + 1, 0);
    row_looks[static_cast<size_t>(row)] = number;
    if (pin_kept)
        colour_cell(kept_column, kept);
    else if (kept_column >= 0 && kept_column < columns)
        grid->RefreshAttr(row, kept_column);
}

// Returns the position plus one, because 0 means no look: the first pair stored is looks[0] and
// has number 1. Equal pairs share one entry, so the limit counts distinct pairs and not rows.
uint8_t t_row_look_table::look_number(const wxColour& text, const wxColour& background)
{
    for (size_t i = 0; i < looks.size(); ++i)
        if (same_colour(looks[i].text, text) && same_colour(looks[i].background, background))
            return static_cast<uint8_t>(i + 1);
    if (looks.size() >= k_most_looks)
        return 0;
    // Created with one reference, which the looks entry holds until the destructor. A colour that
    // is not set is left out, so the grid's default shows through.
    wxGridCellAttr* attr = new wxGridCellAttr();
    attr->SetKind(wxGridCellAttr::Merged);
    if (text.IsOk())
        attr->SetTextColour(text);
    if (background.IsOk())
        attr->SetBackgroundColour(background);
    looks.push_back({text, background, attr});
    return static_cast<uint8_t>(looks.size());
}

uint8_t t_row_look_table::look_of(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < row_looks.size() ? row_looks[static_cast<size_t>(row)] : 0;
}

wxGridCellAttr* t_row_look_table::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    wxGridCellAttr* attr = wxGridStringTable::GetAttr(row, col, kind);
    // Looks take part only in requests for Any, the combined attribute; requests for a cell's,
    // row's or column's own attribute get the base table's answer.
    const uint8_t number = kind == wxGridCellAttr::Any ? look_of(row) : 0;
    if (number == 0)
        return attr;
    const t_look& look = looks[number - 1];
    // A cell without attributes of its own or its column's shares the look.
    if (attr == nullptr)
    {
        // The caller releases what it receives, so the shared attribute needs one more reference
        // for each hand-out.
        look.attr->IncRef();
        return look.attr;
    }
    // The library hands back the cell's own attribute, its column's, or a
    // merge of the two; only a colour of the cell's own comes before the
    // row's.
    wxGridCellAttrPtr own;
    if (attr->GetKind() == wxGridCellAttr::Cell)
    {
        // The smart pointer takes over a reference without adding one, while attr's own is
        // released at the end; without this the cell's attribute would be released once too often.
        attr->IncRef();
        own = wxGridCellAttrPtr(attr);
    }
    else if (attr->GetKind() == wxGridCellAttr::Merged)
    {
        own = wxGridStringTable::GetAttrPtr(row, col, wxGridCellAttr::Cell);
    }
    // A new attribute is needed because attr may be the very object stored for the cell or column,
    // and writing to it would change that for good.
    wxGridCellAttr* merged = new wxGridCellAttr();
    merged->SetKind(wxGridCellAttr::Merged);
    if (own && own->HasTextColour())
        merged->SetTextColour(own->GetTextColour());
    else if (look.text.IsOk())
        merged->SetTextColour(look.text);
    if (own && own->HasBackgroundColour())
        merged->SetBackgroundColour(own->GetBackgroundColour());
    else if (look.background.IsOk())
        merged->SetBackgroundColour(look.background);
    // Fills in only what is still unset, such as font and alignment, so it must follow the
    // colours. A cell with its own red text in a row of blue on grey ends up red on grey.
    merged->MergeWith(attr);
    attr->DecRef();
    return merged;
}

bool t_row_look_table::InsertRows(size_t pos, size_t count)
{
    if (!wxGridStringTable::InsertRows(pos, count))
        return false;
    // Moves the looks below down with their rows: after 2 rows are inserted at 1, the look of row
    // 3 belongs to row 5. Past the vector's end there is nothing to move.
    if (pos < row_looks.size())
        row_looks.insert(row_looks.begin() + static_cast<std::ptrdiff_t>(pos), count, 0);
    return true;
}

bool t_row_look_table::DeleteRows(size_t pos, size_t count)
{
    if (!wxGridStringTable::DeleteRows(pos, count))
        return false;
    if (pos < row_looks.size())
    {
        // Deleted rows may reach beyond the recorded looks: with 5 entries, deleting 3 rows from 3
        // erases entries 3 and 4 only.
        const size_t end = std::min(row_looks.size(), pos + count);
        row_looks.erase(row_looks.begin() + static_cast<std::ptrdiff_t>(pos),
                        row_looks.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return true;
}
