/*
 * Moves stock items between the project's list and an editable grid, where column positions come
 * from the stored settings. set_up_columns must run first, since it installs the table that also
 * keeps the records rows were filled from. load_list then fills the rows, validate_rows checks
 * them and completes blank prices, and transfer_to_project rebuilds the list from the cells,
 * starting each item from its kept record. That record carries what no cell shows, such as trims
 * and grain, so filling, copying and pasting all have to keep it in step with the row.
 */
#include "zarn2/entry/stock_grid.h"

#include "geometry/number_text.h"
#include "geometry/wx/data_text.h"
#include "geometry/xml_text.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/copied_rows.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/grid_row_heights.h"
#include "zarn2/entry/grid_widths.h"
#include "zarn2/entry/kept_record_table.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/print/grid_rows.h"
#include "zarn2/print/row_look_table.h"
#include "zarn2/render/gui_font.h"

#include <wx/settings.h>

#include <climits>
#include <cmath>

namespace
{
constexpr int k_start_rows = 50;
constexpr int k_default_col_width = 65;
constexpr int k_row_label_width = 35;
constexpr int k_min_col_width = 30;
constexpr int k_min_row_height = 20;
// Lower bounds shared by the check of single cells and the validation of whole rows, so both
// agree: a quantity starts at 1, a priority at 0.
constexpr long k_least_quantity = 1;
constexpr long k_least_priority = 0;
// A column the stock grid does not have: it has a single switch column
// and no colour column.
constexpr int k_no_column = -1;

// A typed price: the whole text a finite number of 0 or more. An infinite
// price would reach the engines and the statistics as a cost.
bool is_valid_price(const wxString& text)
{
    double value = 0.0;
    // ToCDouble takes the point as decimal sign whatever the locale and fails unless the whole
    // text is a number, so "12.5" passes and "12.5x" does not.
    if (!text.ToCDouble(&value))
        return false;
    // The finite test also refuses not-a-number.
    return std::isfinite(value) && value >= 0.0;
}

// Whether the row's cells give the item back whole: its trims, grain, id
// and the fields no file holds as a new item has them. As in the parts grid,
// a row filled from such an item needs no copy of it.
bool cells_give_back(const t_stock_item& item)
{
    // One default item serves as the yardstick for all calls. A field that has no cell must be
    // compared here as well, or a row would be taken as complete and the field's value dropped on
    // transfer.
    static const t_stock_item fresh;
    return item.trim.is_empty() && item.grain == fresh.grain && item.id == fresh.id &&
           item.kind == fresh.kind && item.length_format == fresh.length_format &&
           item.width_format == fresh.width_format;
}

typedef t_kept_record_table<t_stock_item> t_kept_stock;
} // namespace

// kept_records stays null until set_up_columns installs the table, which is why the methods that
// use it test it first.
t_stock_grid::t_stock_grid(wxWindow* parent, t_interface_store& store_,
                           const t_technical_parameters& parameters_)
    : wxGrid(parent, wxID_ANY), modified(0), store(store_), parameters(parameters_), kept_records(nullptr),
      copied_rows(new t_copied_rows<t_stock_item>())
{
}

t_stock_grid::~t_stock_grid() = default;

// Needs store.layout to be set, because the number of columns is taken from its width list.
void t_stock_grid::set_up_columns()
{
    const t_stock_columns& c = store.columns.stock[0];
    t_interface_layout& layout = *store.layout;
    SetDefaultColSize(k_default_col_width, false);
    // The width list has one entry more than the grid has columns: 10 entries give 9 columns,
    // while 0 or 1 entry gives none instead of a negative count.
    const int columns = layout.StockColsWidth.count > 1 ? layout.StockColsWidth.count - 1 : 0;
    // As in the parts grid: rows keep their colours once each, and the
    // records they were filled from.
    kept_records = new t_kept_stock(k_start_rows, columns, c.Length, c.Width);
    // The grid owns the table from here on and deletes it; kept_records is only a typed pointer to
    // the same object.
    SetTable(kept_records, true, wxGridSelectCells);

    // Positions come from the settings and may lie outside the grid, so each is tested before an
    // attribute is attached to it.
    const auto valid = [columns](int col) { return col >= 0 && col < columns; };
    for (int col : {c.Label, c.Price})
        if (valid(col))
        {
            // SetColAttr takes over the attribute's reference, so each column gets an object of
            // its own.
            wxGridCellAttr* attr = new wxGridCellAttr();
            attr->SetEditor(new wxGridCellTextEditor());
            SetColAttr(col, attr);
        }
    if (valid(c.use_it))
    {
        wxGridCellAttr* attr = new wxGridCellAttr();
        attr->SetEditor(new wxGridCellBoolEditor());
        attr->SetRenderer(new wxGridCellBoolRenderer());
        // Read-only stops the grid from opening its own editor on the cell; setting the value from
        // code still works.
        attr->SetReadOnly(true);
        SetColAttr(c.use_it, attr);
    }
    if (valid(c.Shape))
    {
        wxGridCellAttr* attr = new wxGridCellAttr();
        attr->SetRenderer(new MyGridCellRenderer());
        attr->SetReadOnly(true);
        SetColAttr(c.Shape, attr);
    }
    EnableDragColMove(false);
    // Starting rows are switched on, the same state clear_rows leaves behind.
    for (int row = 0; row < k_start_rows; ++row)
        set_cell_text(*this, row, c.use_it, "1");
    SetRowLabelSize(k_row_label_width);
    SetColMinimalAcceptableWidth(k_min_col_width);
    SetRowMinimalAcceptableHeight(k_min_row_height);

    wxFont font = GetFont();
    apply_font_record(font, store.settings.font_grid);
    SetLabelFont(font);
    SetDefaultCellFont(font);
    // Comes after the fonts, since the row labels are measured with the label font just set.
    fit_rows();
}

// The texts are read at every call, so calling it again shows captions that have changed since.
// Columns outside the grid are skipped.
void t_stock_grid::apply_column_labels()
{
    const t_stock_columns& c = store.columns.stock[0];
    const std::pair<int, const char*> captions[] = {
        {c.Shape, g_txt_shape},       {c.Length, g_txt_length},     {c.Width, g_txt_width},
        {c.Quantity, g_txt_quantity}, {c.Material, g_txt_material}, {c.Label, g_txt_label},
        {c.Price, g_txt_price},       {c.Priority, g_txt_priority}, {c.use_it, g_txt_use_it}};
    for (const auto& caption : captions)
        if (caption.first >= 0 && caption.first < GetNumberCols())
            SetColLabelValue(caption.first, wxString::FromUTF8(caption.second));
}

// Stops at the first refused row and returns false. Blank prices filled in up to then stay in the
// grid. A true result is what transfer_to_project builds on, since that method converts the cells
// without reporting anything.
bool t_stock_grid::validate_rows()
{
    const t_stock_columns& c = store.columns.stock[0];
    const int32_t round_index = parameters.round_to_fractional_index;
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        const t_row_sizes sizes =
            check_row_sizes(*this, row, c.Length, c.Width, c.use_it, k_no_column, round_index, g_txt_stock);
        if (sizes == t_row_sizes::refused)
            return false;
        // A row without sizes is no stock item, so text in its other cells is not checked.
        if (sizes == t_row_sizes::empty)
            continue;
        if (!check_count_cell(*this, row, c.Quantity, k_least_quantity, "1", g_txt_stock, g_txt_quantity))
            return false;
        const wxString price = stripped_cell_text(*this, row, c.Price);
        // A blank price becomes a visible "0", so the cell shows the value the transfer will read.
        if (price.empty())
            set_cell_text(*this, row, c.Price, "0");
        else if (!is_valid_price(price))
        {
            report_invalid_cell(*this, row, c.Price, g_txt_stock, g_txt_price, price);
            return false;
        }
        if (!check_count_cell(*this, row, c.Priority, k_least_priority, "0", g_txt_stock, g_txt_priority))
            return false;
    }
    return true;
}

// Replaces the whole list. A first pass counts the rows with both sizes so that storage is
// reserved once; the second pass uses the same test, so k stays within that reserve.
void t_stock_grid::transfer_to_project(t_stock_list& list)
{
    const t_stock_columns& c = store.columns.stock[0];
    list.clear();
    int count = 0;
    for (int row = 0; row < GetNumberRows(); ++row)
        if (has_both_sizes(*this, row, c.Length, c.Width))
            ++count;
    if (count > 0)
        list.reserve(count);
    int k = 0;
    for (int row = 0; row < GetNumberRows() && count > 0; ++row)
    {
        if (!has_both_sizes(*this, row, c.Length, c.Width))
            continue;
        t_stock_item& item = list.items[k];
        // A row filled from a list starts from its record (its trims, grain
        // and id stay as the file gave them); a typed row from a new item.
        if (const t_stock_item* kept = kept_records != nullptr ? kept_records->kept_record(row) : nullptr)
            item = *kept;
        // From here the cells overrule the record: whatever the user changed since the row was
        // filled wins, and only fields without a cell keep the record's value.
        item.length.parse(stripped_cell_text(*this, row, c.Length).utf8_str().data());
        item.width.parse(stripped_cell_text(*this, row, c.Width).utf8_str().data());
        item.quantity = text_to_int(stripped_cell_text(*this, row, c.Quantity).utf8_str().data());
        item.label = stripped_cell_text(*this, row, c.Label).utf8_str().data();
        item.material = stripped_cell_text(*this, row, c.Material).utf8_str().data();
        item.price = text_to_real(stripped_cell_text(*this, row, c.Price).utf8_str().data());
        item.priority = text_to_int(stripped_cell_text(*this, row, c.Priority).utf8_str().data());
        item.use_it = is_switch_on(stripped_cell_text(*this, row, c.use_it)) ? 1 : 0;
        // The outline is taken from the shape cell too, not from the kept record.
        copy_cell_shape(*this, row, c.Shape, item.shape);
        // Counts items, not grid rows: if rows 0, 2 and 5 hold sizes, their items get 0, 1 and 2.
        item.row_index = k;
        ++k;
    }
    // Set once the items are complete; with no usable row it is 0.
    list.count = k;
    // Whatever the rows hold, the list no longer stands for its file.
    list.saved = 0;
}

// The text is copied first because its result tells remember which cells were taken. The
// remembered rows let a later paste bring back more than the text can hold.
t_grid_copy t_stock_grid::copy_cells()
{
    const t_grid_copy copy = copy_grid_selection(this);
    if (kept_records != nullptr)
        copied_rows->remember(*this, *kept_records, copy, {store.columns.stock[0].Shape, k_no_column});
    return copy;
}

void t_stock_grid::forget_copied_rows()
{
    copied_rows->forget();
}

t_grid_paste t_stock_grid::paste_cells()
{
    const t_stock_columns& c = store.columns.stock[0];
    // Without the record table only text can be pasted, and then the cell check below is not
    // applied.
    if (kept_records == nullptr)
        return paste_into_grid(this, true, c.use_it);
    const auto check = [this](int column, const wxString& text) { return accepts_cell_text(column, text); };
    return paste_grid_rows(*this, *kept_records, *copied_rows, {c.Shape, k_no_column}, c.use_it, check);
}

// Gives a single cell the same verdict as is_valid_stock_cell, with the rectangular nesting
// precision as the smallest length or width.
bool t_stock_grid::accepts_cell_text(int column, const wxString& stripped) const
{
    return is_valid_stock_cell(stripped.utf8_str(), column, store.columns, parameters.rectangular.precision);
}

// Shows the item and notes it as the row's record, so transfer_to_project can start from it.
// add_stock_row deliberately takes the other path and leaves no record.
void t_stock_grid::fill_row(const t_stock_item& item, int row)
{
    show_item(item, row);
    if (kept_records != nullptr)
        kept_records->note_filled_row(row, item, cells_give_back(item));
}

// Writes cells only and leaves the row's record alone; the callers decide whether to note one or
// forget it.
void t_stock_grid::show_item(const t_stock_item& item, int row)
{
    const t_stock_columns& c = store.columns.stock[0];
    set_cell_text(*this, row, c.Length, dimension_text(item.length));
    set_cell_text(*this, row, c.Width, dimension_text(item.width));
    // One buffer serves three numbers in turn; each is copied into a wxString before the next
    // overwrites it.
    char number[k_number_text_size];
    format_int(number, sizeof number, item.quantity);
    set_cell_text(*this, row, c.Quantity, wxString::FromUTF8(number));
    format_int(number, sizeof number, item.priority);
    set_cell_text(*this, row, c.Priority, wxString::FromUTF8(number));
    set_cell_text(*this, row, c.Label, data_text(item.label.text));
    set_cell_text(*this, row, c.Material, data_text(item.material.text));
    format_number(number, item.price);
    set_cell_text(*this, row, c.Price, wxString::FromUTF8(number));
    if (c.use_it >= 0 && c.use_it < GetNumberCols())
    {
        // Off is an empty text, not "0". The row's colour is set in this block too, so it is left
        // unchanged when the grid has no such column.
        const bool on = item.use_it != 0;
        set_cell_text(*this, row, c.use_it, on ? "1" : "");
        // A row without pieces (a quantity of 0 or less from a file) takes no
        // part in a run either, and looks so.
        set_row_text_colour(
            this, row,
            wxSystemSettings::GetColour(item.takes_part() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    }
    if (c.Shape >= 0 && c.Shape < GetNumberCols())
        put_shape_renderer(*this, row, c.Shape, &item.shape);
}

// Fills from row 0 and adds only the rows that are short: 60 items in a grid of 50 append 10. Rows
// beyond the list keep their contents, so a shorter list does not empty the grid.
void t_stock_grid::load_list(const t_stock_list& list)
{
    BeginBatch();
    if (list.count > GetNumberRows())
        AppendRows(list.count - GetNumberRows());
    for (int32_t i = 0; i < list.count; ++i)
        fill_row(list.items[i], i);
    wxFont font = GetFont();
    apply_font_record(font, store.settings.font_grid);
    SetDefaultCellFont(font);
    // Appended rows bring longer row numbers, so the labels are measured again along with the
    // heights.
    fit_rows();
    EndBatch();
}

// Uses the first row whose length and width are both blank and returns its index. A row with just
// one of them counts as taken; other text in the chosen row is overwritten.
int t_stock_grid::add_stock_row(const t_stock_item& item)
{
    const t_stock_columns& c = store.columns.stock[0];
    BeginBatch();
    int found = -1;
    for (int row = 0; row < GetNumberRows() && found < 0; ++row)
        if (stripped_cell_text(*this, row, c.Length).empty() &&
            stripped_cell_text(*this, row, c.Width).empty())
            found = row;
    if (found < 0)
    {
        AppendRows(1);
        found = GetNumberRows() - 1;
    }
    // As the parts grid's add_part_row: a row as if typed, without a record.
    show_item(item, found);
    // Drops a record left from an earlier filling; otherwise the transfer would give the new item
    // the old one's trims, grain and id.
    if (kept_records != nullptr)
        kept_records->forget_record(found);
    EndBatch();
    return found;
}

// Each item searches from the top again, so gaps fill first: with rows 0 and 2 taken, three items
// land in 1, 3 and 4.
void t_stock_grid::add_stock_rows(const t_stock_list& list)
{
    for (int32_t i = 0; i < list.count; ++i)
        add_stock_row(list.items[i]);
}

// Empties the rows but keeps their number, and resets colour and shape as well, since these are
// not part of the cell text.
void t_stock_grid::clear_rows()
{
    const t_stock_columns& c = store.columns.stock[0];
    BeginBatch();
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        for (int col = 0; col < GetNumberCols(); ++col)
            SetCellValue(row, col, wxString());
        set_row_text_colour(this, row, text);
        if (c.Shape >= 0 && c.Shape < GetNumberCols())
            put_shape_renderer(*this, row, c.Shape, nullptr);
        // Has to follow the loop above, which blanks this column too.
        set_cell_text(*this, row, c.use_it, "1");
    }
    EndBatch();
}

// Positions come from the argument, the switches from the stored layout. Length and width share
// one switch, so they appear and disappear together.
void t_stock_grid::apply_column_visibility(const t_grid_columns& stock_columns)
{
    const t_stock_columns& c = stock_columns.stock[0];
    const t_interface_layout& layout = *store.layout;
    const auto show = [this](int col, uint8_t on) { show_grid_column(*this, col, on); };
    // The Price column is always shown, whatever the layout's price switch says.
    show(c.Shape, layout.show_stock_shape_column);
    show(c.Length, layout.show_stock_size_columns);
    show(c.Width, layout.show_stock_size_columns);
    show(c.Priority, layout.show_stock_priority_column);
    show(c.use_it, layout.show_stock_use_it_column);
}

void t_stock_grid::apply_column_widths()
{
    t_interface_layout& layout = *store.layout;
    apply_width_list(*this, layout.StockColsWidth.widths, layout.StockColsWidth.count, fitted_widths);
    fit_row_labels_to_row_numbers(*this, GetLabelFont(), fitted_widths);
}

// Call it after a change of font or row count, since both affect the heights or the label width.
void t_stock_grid::fit_rows()
{
    fit_row_heights(*this, store.columns.stock[0].Shape);
    fit_row_labels_to_row_numbers(*this, GetLabelFont(), fitted_widths);
}

void t_stock_grid::fit_labels(const wxFont& label_font)
{
    if (store.layout == nullptr)
        return;
    t_interface_layout defaults;
    // Default widths are built for the current column positions, because the fit takes them side
    // by side with the stored ones.
    init_interface_layout_defaults(defaults, store.columns);
    ::fit_default_columns(*this, store.layout->StockColsWidth.widths, defaults.StockColsWidth.widths,
                          store.layout->StockColsWidth.count, label_font, fitted_widths);
    fit_column_label_height(*this, label_font);
}

// The counterpart of apply_column_widths: it writes the grid's widths back into the layout, and
// does nothing when there is none.
void t_stock_grid::store_column_widths()
{
    if (store.layout == nullptr)
        return;
    t_interface_layout& layout = *store.layout;
    store_width_list(*this, layout.StockColsWidth.widths, layout.StockColsWidth.count, fitted_widths);
}

// Judges one cell on its own, before the row is complete, so a blank or null text passes in every
// column. Columns without a rule accept any text.
bool is_valid_stock_cell(const char* text, int column, const t_grid_columns& stock_columns, double minimum)
{
    if (text == nullptr || text[0] == '\0')
        return true;
    const t_stock_columns& c = stock_columns.stock[0];
    if (column == c.Length || column == c.Width)
        return is_valid_dimension_text(text, minimum);
    long whole = 0;
    // The upper bound keeps the value within 32 bits where long is wider: 2147483647 passes,
    // 2147483648 does not.
    if (column == c.Quantity)
        return parse_long_strict(text, &whole) && whole >= k_least_quantity && whole <= INT32_MAX;
    if (column == c.Priority)
        return parse_long_strict(text, &whole) && whole >= k_least_priority && whole <= INT32_MAX;
    if (column == c.Price)
    {
        // Not-a-number passes here; validation at the start of a run refuses it.
        double value = 0.0;
        // Written as a negation because not-a-number fails every comparison; value >= 0.0 would
        // refuse it here.
        return parse_double_strict(text, &value) && !(value < 0.0);
    }
    return true;
}
