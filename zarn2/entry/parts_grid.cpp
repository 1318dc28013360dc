#include "zarn2/entry/parts_grid.h"

#include "geometry/list.h"
#include "geometry/number_text.h"
#include "geometry/wx/data_text.h"
#include "geometry/xml_text.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/results/sheet_result.h"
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
#include <vector>

namespace
{
constexpr int k_start_rows = 50;
constexpr int k_default_col_width = 65;
constexpr int k_row_label_width = 35;
constexpr int k_min_col_width = 30;
constexpr int k_min_row_height = 20;
constexpr double k_quarter_turn = 90.0;
constexpr double k_quarter_turn_tolerance = 1e-6;
// Whole numbers below 2^53 print and read back exactly.
constexpr double k_whole_steps_written_exactly = 9007199254740992.0;
constexpr long k_least_quantity = 1;

// 0x00BBGGRR, red in the low byte.
int32_t colour_code(const wxColour& colour)
{
    return static_cast<int32_t>(colour.Red()) + static_cast<int32_t>(colour.Green()) * 256 +
           static_cast<int32_t>(colour.Blue()) * 65536;
}

wxColour colour_of_code(int32_t code)
{
    return wxColour(static_cast<unsigned char>(code & 0xff), static_cast<unsigned char>((code >> 8) & 0xff),
                    static_cast<unsigned char>((code >> 16) & 0xff), wxALPHA_OPAQUE);
}

// The Rotation cell's text of a rotation step.
wxString rotation_text(double step)
{
    char number[k_number_text_size];
    format_number(number, step);
    return wxString::FromUTF8(number);
}

// The quarter-turn flag a typed rotation step gives: 1 exactly at 90.
int8_t quarter_turn_flag(double step)
{
    return std::fabs(step - k_quarter_turn) <= k_quarter_turn_tolerance ? 1 : 0;
}

// The step the Rotation cell's text of step reads back as: step itself, or
// step rounded to the decimals the cell shows.
double step_read_back(double step)
{
    char shown[k_number_text_size];
    format_number(shown, step);
    return text_to_real(shown);
}

// Whether the Rotation cell's text of step reads back as step itself. A
// whole number of degrees, as nearly every step is, does (format_number
// writes it without decimals); only another step is written and read back,
// which would cost a long list's fill a tenth more for every row.
bool shows_step_exactly(double step)
{
    if (step == std::floor(step) && std::fabs(step) < k_whole_steps_written_exactly)
        return true;
    return step_read_back(step) == step;
}

// Whether a Rotation text is one number as a whole, as the transfer reads
// a step (blanks before it allowed); *value is what it reads.
bool reads_as_one_number(const char* text, double* value)
{
    const char* end = nullptr;
    return text_to_real_prefix(text, value, &end) && end != nullptr && *end == '\0';
}

// Whether the Rotation cell's text reads as the step the row was filled
// with, in whatever writing ("0.0" or "0" for 0): the record's rule of
// turning then holds. The text is read as the transfer reads a step, and
// counts as that step when it gives the record's own, or what the text the
// cell was filled with gives (a step the cell shows rounded). An empty cell,
// or one that is not a number as a whole, gives another step.
bool reads_as_filled_step(const wxString& cell, double filled_step)
{
    const wxScopedCharBuffer text = cell.utf8_str();
    double value = 0.0;
    if (!reads_as_one_number(text.data(), &value))
        return false;
    return value == filled_step || value == step_read_back(filled_step);
}

bool is_zero(const t_measure& value)
{
    return value.to_double() == 0.0;
}

// Whether the row's cells give the part back whole: every field no column
// shows as a new part has it, and the step, turn flag and grain that the
// Rotation cell's text gives. A row filled from such a part needs no copy of
// it: the long lists of plain parts that text files hold would otherwise
// cost the grid a third more memory and time.
bool cells_give_back(const t_part& part)
{
    static const t_part fresh;
    const t_part_edge_bands& bands = part.edge_band;
    return shows_step_exactly(part.rotation_step) &&
           part.allow_rotation == quarter_turn_flag(part.rotation_step) && part.grain == k_no_grain &&
           part.rotation_count == 0 && part.kind == fresh.kind && part.id == fresh.id && bands.is_empty() &&
           is_zero(bands.top_thick) && is_zero(bands.left_thick) && is_zero(bands.bottom_thick) &&
           is_zero(bands.right_thick) && bands.rotated == 0 && part.grinding.is_empty() &&
           part.grinding.rotated == 0 && part.angle_1 == fresh.angle_1 && part.angle_2 == fresh.angle_2 &&
           part.length_format == fresh.length_format && part.width_format == fresh.width_format &&
           part.utilized_in_optimization == fresh.utilized_in_optimization;
}

typedef t_kept_record_table<t_part> t_kept_parts;
} // namespace

t_parts_grid::t_parts_grid(wxWindow* parent, t_interface_store& store_,
                           const t_technical_parameters& parameters_)
    : wxGrid(parent, wxID_ANY), modified(0), store(store_), parameters(parameters_), kept_records(nullptr),
      copied_rows(new t_copied_rows<t_part>())
{
}

t_parts_grid::~t_parts_grid() = default;

void t_parts_grid::set_up_columns()
{
    const t_parts_columns& c = store.columns.parts[0];
    t_interface_layout& layout = *store.layout;
    SetWindowVariant(wxWINDOW_VARIANT_LARGE);
    SetDefaultColSize(k_default_col_width, false);
    const int columns = layout.PartsColsWidth.count > 1 ? layout.PartsColsWidth.count - 1 : 0;
    // A string table whose rows keep their text and background colours once
    // each: a list of a million rows would otherwise hold eleven million
    // cell attributes for two or three colours.
    kept_records = new t_kept_parts(k_start_rows, columns, c.Length, c.Width);
    SetTable(kept_records, true, wxGridSelectCells);

    const auto valid = [columns](int col) { return col >= 0 && col < columns; };
    for (int col : {c.Label, c.Customer})
        if (valid(col))
        {
            wxGridCellAttr* attr = new wxGridCellAttr();
            attr->SetEditor(new wxGridCellTextEditor());
            SetColAttr(col, attr);
        }
    for (int col : {c.Mirror, c.use_it})
        if (valid(col))
        {
            wxGridCellAttr* attr = new wxGridCellAttr();
            attr->SetEditor(new wxGridCellBoolEditor());
            attr->SetRenderer(new wxGridCellBoolRenderer());
            attr->SetReadOnly(true);
            SetColAttr(col, attr);
        }
    if (valid(c.Color))
    {
        wxGridCellAttr* attr = new wxGridCellAttr();
        attr->SetReadOnly(true);
        SetColAttr(c.Color, attr);
    }
    if (valid(c.Shape))
    {
        wxGridCellAttr* attr = new wxGridCellAttr();
        attr->SetRenderer(new MyGridCellRenderer());
        attr->SetReadOnly(true);
        SetColAttr(c.Shape, attr);
    }
    EnableDragColMove(false);
    for (int row = 0; row < k_start_rows; ++row)
    {
        set_cell_text(*this, row, c.use_it, "1");
        if (valid(c.Color))
            SetCellBackgroundColour(row, c.Color, *wxWHITE);
    }
    SetRowLabelSize(k_row_label_width);
    SetColMinimalAcceptableWidth(k_min_col_width);
    SetRowMinimalAcceptableHeight(k_min_row_height);

    wxFont font = GetFont();
    apply_font_record(font, store.settings.font_grid);
    SetLabelFont(font);
    SetDefaultCellFont(font);
    fit_rows();
}

void t_parts_grid::apply_column_labels()
{
    const t_parts_columns& c = store.columns.parts[0];
    const std::pair<int, const char*> captions[] = {
        {c.Shape, g_txt_shape},       {c.Length, g_txt_length},     {c.Width, g_txt_width},
        {c.Quantity, g_txt_quantity}, {c.Material, g_txt_material}, {c.Rotation, g_txt_rotation_step},
        {c.Mirror, g_txt_mirroring},  {c.Label, g_txt_label},       {c.Color, g_txt_color},
        {c.Customer, g_txt_customer}, {c.use_it, g_txt_use_it}};
    for (const auto& caption : captions)
        if (caption.first >= 0 && caption.first < GetNumberCols())
            SetColLabelValue(caption.first, wxString::FromUTF8(caption.second));
}

bool t_parts_grid::validate_rows()
{
    const t_parts_columns& c = store.columns.parts[0];
    const int32_t round_index = parameters.round_to_fractional_index;
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        const t_row_sizes sizes =
            check_row_sizes(*this, row, c.Length, c.Width, c.use_it, c.Mirror, round_index, g_txt_pieces);
        if (sizes == t_row_sizes::refused)
            return false;
        if (sizes == t_row_sizes::empty)
        {
            if (c.Color >= 0 && c.Color < GetNumberCols())
                SetCellBackgroundColour(row, c.Color, *wxWHITE);
            continue;
        }
        if (!check_count_cell(*this, row, c.Quantity, k_least_quantity, "1", g_txt_pieces, g_txt_quantity))
            return false;
    }
    return true;
}

void t_parts_grid::transfer_to_project(t_parts_list& list)
{
    const t_parts_columns& c = store.columns.parts[0];
    const uint8_t saved = list.saved;
    list.clear();
    list.saved = saved;
    int count = 0;
    for (int row = 0; row < GetNumberRows(); ++row)
        if (has_both_sizes(*this, row, c.Length, c.Width))
            ++count;
    if (count == 0)
        return;
    list.reserve(count);
    list.saved = saved;
    int k = 0;
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        if (!has_both_sizes(*this, row, c.Length, c.Width))
            continue;
        t_part& part = list.items[k];
        // A row filled from a list starts from its record, so that what no
        // column shows stays as the file gave it; a typed row from a new part.
        const t_part* kept = kept_records != nullptr ? kept_records->kept_record(row) : nullptr;
        if (kept != nullptr)
            part = *kept;
        copy_cell_shape(*this, row, c.Shape, part.shape);
        // Validation ran before: the texts read as they stand.
        part.length.parse(stripped_cell_text(*this, row, c.Length).utf8_str().data());
        part.width.parse(stripped_cell_text(*this, row, c.Width).utf8_str().data());
        part.quantity = text_to_int(stripped_cell_text(*this, row, c.Quantity).utf8_str().data());
        part.label = stripped_cell_text(*this, row, c.Label).utf8_str().data();
        part.customer = stripped_cell_text(*this, row, c.Customer).utf8_str().data();
        part.material = stripped_cell_text(*this, row, c.Material).utf8_str().data();
        part.allow_mirror = is_switch_on(stripped_cell_text(*this, row, c.Mirror)) ? 1 : 0;
        // The Rotation cell stands for the part's whole rule of turning: the
        // step, the quarter-turn flag, the grain and the table of angles.
        // While it holds the step the row was filled with, however written,
        // the record's rule holds (a grain, a flag without a step, a table);
        // another step the user gave is the whole rule: a quarter turn
        // exactly at 90, no grain and no table, which would otherwise
        // overrule the typed step.
        const wxString rotation = stripped_cell_text(*this, row, c.Rotation);
        if (kept == nullptr || !reads_as_filled_step(rotation, kept->rotation_step))
        {
            part.rotation_step = text_to_real(rotation.utf8_str().data());
            part.allow_rotation = quarter_turn_flag(part.rotation_step);
            part.grain = k_no_grain;
            part.set_rotation_table(nullptr, 0);
        }
        part.use_it = is_switch_on(stripped_cell_text(*this, row, c.use_it)) ? 1 : 0;
        if (c.Color >= 0 && c.Color < GetNumberCols())
            part.color = colour_code(GetCellBackgroundColour(row, c.Color));
        part.row_index = k;
        ++k;
    }
    list.count = k;
}

t_grid_copy t_parts_grid::copy_cells()
{
    const t_grid_copy copy = copy_grid_selection(this);
    const t_parts_columns& c = store.columns.parts[0];
    if (kept_records != nullptr)
        copied_rows->remember(*this, *kept_records, copy, {c.Shape, c.Color});
    return copy;
}

void t_parts_grid::forget_copied_rows()
{
    copied_rows->forget();
}

t_grid_paste t_parts_grid::paste_cells()
{
    const t_parts_columns& c = store.columns.parts[0];
    if (kept_records == nullptr)
        return paste_into_grid(this, true, c.use_it);
    const auto check = [this](int column, const wxString& text) { return accepts_cell_text(column, text); };
    return paste_grid_rows(*this, *kept_records, *copied_rows, {c.Shape, c.Color}, c.use_it, check);
}

bool t_parts_grid::accepts_cell_text(int column, const wxString& stripped) const
{
    return is_valid_parts_cell(stripped.utf8_str(), column, store.columns, parameters.rectangular.precision);
}

void t_parts_grid::fill_row(const t_part& part, int row)
{
    show_part(part, row);
    if (kept_records != nullptr)
        kept_records->note_filled_row(row, part, cells_give_back(part));
}

void t_parts_grid::show_part(const t_part& part, int row)
{
    const t_parts_columns& c = store.columns.parts[0];
    set_cell_text(*this, row, c.Length, dimension_text(part.length));
    set_cell_text(*this, row, c.Width, dimension_text(part.width));
    char number[k_number_text_size];
    format_int(number, sizeof number, part.quantity);
    set_cell_text(*this, row, c.Quantity, wxString::FromUTF8(number));
    set_cell_text(*this, row, c.Label, data_text(part.label.text));
    set_cell_text(*this, row, c.Material, data_text(part.material.text));
    set_cell_text(*this, row, c.Customer, data_text(part.customer.text));
    if (c.Color >= 0 && c.Color < GetNumberCols())
        SetCellBackgroundColour(row, c.Color, colour_of_code(part.color));
    set_cell_text(*this, row, c.Rotation, rotation_text(part.rotation_step));
    set_cell_text(*this, row, c.Mirror, part.allow_mirror != 0 ? "1" : "");
    if (c.use_it >= 0 && c.use_it < GetNumberCols())
    {
        const bool on = part.use_it != 0;
        set_cell_text(*this, row, c.use_it, on ? "1" : "");
        // A row without pieces (a quantity of 0 or less from a file) takes no
        // part in a run either, and looks so.
        set_row_text_colour(
            this, row,
            wxSystemSettings::GetColour(part.takes_part() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    }
    if (c.Shape >= 0 && c.Shape < GetNumberCols())
        put_shape_renderer(*this, row, c.Shape, &part.shape);
}

void t_parts_grid::load_list(const t_parts_list& list)
{
    BeginBatch();
    if (list.count > GetNumberRows())
        AppendRows(list.count - GetNumberRows());
    for (int32_t i = 0; i < list.count; ++i)
        fill_row(list.items[i], i);
    wxFont font = GetFont();
    apply_font_record(font, store.settings.font_grid);
    SetDefaultCellFont(font);
    fit_rows();
    EndBatch();
}

int t_parts_grid::add_part_row(const t_part& part)
{
    const t_parts_columns& c = store.columns.parts[0];
    int row = 0;
    while (row < GetNumberRows() && !(stripped_cell_text(*this, row, c.Length).empty() &&
                                      stripped_cell_text(*this, row, c.Width).empty()))
        ++row;
    if (row == GetNumberRows())
        AppendRows(1);
    // A part added by hand holds nothing but what its row shows: the row
    // is a typed one and keeps no record.
    show_part(part, row);
    if (kept_records != nullptr)
        kept_records->forget_record(row);
    return row;
}

void t_parts_grid::add_part_rows(const t_parts_list& list)
{
    for (int32_t i = 0; i < list.count; ++i)
        add_part_row(list.items[i]);
}

void t_parts_grid::clear_rows()
{
    const t_parts_columns& c = store.columns.parts[0];
    BeginBatch();
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        for (int col = 0; col < GetNumberCols(); ++col)
            SetCellValue(row, col, wxString());
        set_row_background_colour(this, row, *wxWHITE);
        set_row_text_colour(this, row, text);
        if (c.Shape >= 0 && c.Shape < GetNumberCols())
            put_shape_renderer(*this, row, c.Shape, nullptr);
        set_cell_text(*this, row, c.use_it, "1");
    }
    EndBatch();
}

void t_parts_grid::update_row_colours()
{
    const t_parts_columns& c = store.columns.parts[0];
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        const wxColour& colour = is_switch_on(stripped_cell_text(*this, row, c.use_it)) ? normal : grey;
        set_row_text_colour(this, row, colour, c.Color);
    }
    ForceRefresh();
}

void t_parts_grid::mark_unplaced_rows(const t_list& nest_results, const t_list& rectangular_results)
{
    const t_parts_columns& c = store.columns.parts[0];
    t_parts_list left;
    transfer_to_project(left);
    // Copies still wanted per record; wider than the records' counts so that
    // many sheets cannot wrap them.
    std::vector<long long> wanted(static_cast<size_t>(left.count));
    for (int32_t k = 0; k < left.count; ++k)
        wanted[static_cast<size_t>(k)] = left.items[k].quantity;
    const auto take = [&wanted](int32_t index, int32_t copies)
    {
        if (index >= 0 && static_cast<size_t>(index) < wanted.size())
            wanted[static_cast<size_t>(index)] -= copies;
    };
    for (const t_list_node* node = nest_results.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet* sheet = static_cast<const t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet->num_pieces; ++i)
            take(sheet->pieces[i].index, sheet->quantity);
    }
    for (const t_list_node* node = rectangular_results.head; node != nullptr; node = node->next)
    {
        const t_sheet_result* sheet = static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet->num_pieces; ++i)
            take(sheet->pieces[i].row_index, sheet->quantity);
    }
    int k = 0;
    for (int row = 0; row < GetNumberRows() && k < left.count; ++row)
    {
        if (!has_both_sizes(*this, row, c.Length, c.Width))
            continue;
        if (wanted[static_cast<size_t>(k)] >= 1)
            set_row_text_colour(this, row, *wxRED, c.Color);
        ++k;
    }
    ForceRefresh();
}

void t_parts_grid::apply_column_visibility(const t_grid_columns& parts_columns)
{
    const t_parts_columns& c = parts_columns.parts[0];
    const t_interface_layout& layout = *store.layout;
    const auto show = [this](int col, uint8_t on) { show_grid_column(*this, col, on); };
    show(c.Shape, layout.show_parts_shape_column);
    show(c.Color, layout.show_parts_color_column);
    show(c.Customer, layout.show_parts_customer_column);
    show(c.Mirror, layout.show_parts_mirror_column);
    show(c.Width, layout.show_parts_size_columns);
    show(c.Length, layout.show_parts_size_columns);
    show(c.use_it, layout.show_parts_use_it_column);
}

void t_parts_grid::apply_column_widths()
{
    t_interface_layout& layout = *store.layout;
    apply_width_list(*this, layout.PartsColsWidth.widths, layout.PartsColsWidth.count, fitted_widths);
    fit_row_labels_to_row_numbers(*this, GetLabelFont(), fitted_widths);
}

void t_parts_grid::fit_rows()
{
    fit_row_heights(*this, store.columns.parts[0].Shape);
    fit_row_labels_to_row_numbers(*this, GetLabelFont(), fitted_widths);
}

void t_parts_grid::fit_labels(const wxFont& label_font)
{
    if (store.layout == nullptr)
        return;
    t_interface_layout defaults;
    init_interface_layout_defaults(defaults, store.columns);
    ::fit_default_columns(*this, store.layout->PartsColsWidth.widths, defaults.PartsColsWidth.widths,
                          store.layout->PartsColsWidth.count, label_font, fitted_widths);
    fit_column_label_height(*this, label_font);
}

void t_parts_grid::store_column_widths()
{
    if (store.layout == nullptr)
        return;
    t_interface_layout& layout = *store.layout;
    store_width_list(*this, layout.PartsColsWidth.widths, layout.PartsColsWidth.count, fitted_widths);
}

bool is_valid_parts_cell(const char* text, int column, const t_grid_columns& parts_columns, double minimum)
{
    if (text == nullptr || text[0] == '\0')
        return true;
    const t_parts_columns& c = parts_columns.parts[0];
    if (column == c.Length || column == c.Width)
        return is_valid_dimension_text(text, minimum);
    if (column == c.Quantity)
    {
        long value = 0;
        return parse_long_strict(text, &value) && value >= k_least_quantity && value <= INT32_MAX;
    }
    if (column == c.Rotation)
    {
        // Any other text would turn the part at a step of 0 and take its
        // rule of turning away.
        double step = 0.0;
        return reads_as_one_number(text, &step) && std::isfinite(step);
    }
    return true;
}
