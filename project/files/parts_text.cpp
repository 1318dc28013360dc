#include "project/files/parts_text.h"

#include "geometry/xml_characters.h"
#include "geometry/xml_text.h"
#include "project/job/parts_list.h"
#include "project/text_cells.h"
#include "project/text_export.h"
#include "project/files/text_import.h"
#include "texts/ui_text_table.h"

#include <initializer_list>

namespace
{

// The columns of the text exchange, numbered from 1 as the lines hold them.
enum t_parts_text_column : int32_t
{
    k_column_length = 1,
    k_column_width,
    k_column_quantity,
    k_column_material,
    k_column_allow_rotation,
    k_column_label,
    k_column_band_top,
    k_column_band_left,
    k_column_band_bottom,
    k_column_band_right,
    k_column_grinding_top,
    k_column_grinding_left,
    k_column_grinding_bottom,
    k_column_grinding_right,
    k_column_customer,
    k_column_rotation_step,
    k_column_allow_mirror,
    k_column_color
};

// Columns that files written before the last three existed may leave out.
constexpr int32_t k_first_optional_column = k_column_rotation_step;
// The number of fields of a line of the short form.
constexpr int32_t k_short_form_fields = 3;

// What the fields of one line held that leaves the line out: a size, or a
// grinding, from whose start no finite number can be read.
struct t_line_faults
{
    bool size = false;
    bool grinding = false;

    t_text_record outcome() const { return text_record_of(row_read_verdict(!size, !grinding)); }
};

// A text cell as the records keep it: a cell a spreadsheet wrote in
// Windows-1252 is read as such, and no character a data file may not hold
// is taken (xml_clean_text).
void store_text(t_string& text, const char* field)
{
    text = xml_clean_text(field).c_str();
}

// Stores field in its column's member of part, noting in faults a size or
// grinding that is not a valid number (t_measure::parse_stored).
void store_field(t_part& part, int32_t column, const char* field, t_line_faults& faults)
{
    if (column >= k_first_optional_column && field[0] == '\0')
        return;
    switch (column)
    {
    case k_column_length:
        faults.size = !part.length.parse_stored(field) || faults.size;
        break;
    case k_column_width:
        faults.size = !part.width.parse_stored(field) || faults.size;
        break;
    case k_column_quantity:
        part.quantity = text_to_int(field);
        break;
    case k_column_material:
        store_text(part.material, field);
        break;
    case k_column_allow_rotation:
        part.allow_rotation = text_to_int(field) > 0 ? 1 : 0;
        break;
    case k_column_label:
        store_text(part.label, field);
        break;
    case k_column_band_top:
        store_text(part.edge_band.top_name, field);
        break;
    case k_column_band_left:
        store_text(part.edge_band.left_name, field);
        break;
    case k_column_band_bottom:
        store_text(part.edge_band.bottom_name, field);
        break;
    case k_column_band_right:
        store_text(part.edge_band.right_name, field);
        break;
    case k_column_grinding_top:
        faults.grinding = !part.grinding.top.parse_stored(field) || faults.grinding;
        break;
    case k_column_grinding_left:
        faults.grinding = !part.grinding.left.parse_stored(field) || faults.grinding;
        break;
    case k_column_grinding_bottom:
        faults.grinding = !part.grinding.bottom.parse_stored(field) || faults.grinding;
        break;
    case k_column_grinding_right:
        faults.grinding = !part.grinding.right.parse_stored(field) || faults.grinding;
        break;
    case k_column_customer:
        store_text(part.customer, field);
        break;
    case k_column_rotation_step:
    {
        // Read as the step was written: in the thread's numeric locale.
        t_measure step;
        step.parse(field);
        part.rotation_step = step.to_double();
        break;
    }
    case k_column_allow_mirror:
        part.allow_mirror = static_cast<uint8_t>(text_to_int(field));
        break;
    case k_column_color:
        part.color = text_to_int(field);
        break;
    default: // later columns are not read
        break;
    }
}

void write_exchange_line(FILE* file, const t_part& part, char separator)
{
    write_measure_cell(file, part.length);
    std::fputc(separator, file);
    write_measure_cell(file, part.width);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.quantity, separator);
    write_text_cell(file, part.material.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.allow_rotation, separator);
    write_text_cell(file, part.label.text, separator);
    std::fputc(separator, file);
    for (const t_string* name : {&part.edge_band.top_name, &part.edge_band.left_name,
                                 &part.edge_band.bottom_name, &part.edge_band.right_name})
    {
        write_text_cell(file, name->text, separator);
        std::fputc(separator, file);
    }
    for (const t_measure* grinding :
         {&part.grinding.top, &part.grinding.left, &part.grinding.bottom, &part.grinding.right})
    {
        write_measure_cell(file, *grinding);
        std::fputc(separator, file);
    }
    write_text_cell(file, part.customer.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%lf%c%d%c%d%c", part.rotation_step, separator, part.allow_mirror, separator,
                 part.color, separator);
}

void write_rectangular_header(FILE* file, char separator)
{
    const char* const captions[] = {g_txt_length,     g_txt_width,      g_txt_quantity,   g_txt_material,
                                    g_txt_texture,    g_txt_label,      g_txt_edge_bands, g_txt_edge_bands,
                                    g_txt_edge_bands, g_txt_edge_bands, g_txt_grinding,   g_txt_grinding,
                                    g_txt_grinding,   g_txt_grinding,   g_txt_customer};
    write_byte_order_mark(file);
    write_header_line(file, captions, static_cast<int32_t>(sizeof captions / sizeof captions[0]), separator);
}

void write_rectangular_line(FILE* file, const t_part& part, char separator)
{
    write_measure_cell(file, part.length);
    std::fputc(separator, file);
    write_measure_cell(file, part.width);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.quantity, separator);
    write_text_cell(file, part.material.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.grain, separator);
    write_text_cell(file, part.label.text, separator);
    std::fputc(separator, file);
    for (const t_string* name : {&part.edge_band.top_name, &part.edge_band.left_name,
                                 &part.edge_band.bottom_name, &part.edge_band.right_name})
    {
        write_text_cell(file, name->text, separator);
        std::fputc(separator, file);
    }
    for (const t_measure* grinding :
         {&part.grinding.top, &part.grinding.left, &part.grinding.bottom, &part.grinding.right})
    {
        write_measure_cell(file, *grinding);
        std::fputc(separator, file);
    }
    write_text_cell(file, part.customer.text, separator);
}

void write_short_line(FILE* file, const t_part& part, char separator)
{
    write_measure_cell(file, part.length);
    std::fputc(separator, file);
    write_measure_cell(file, part.width);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.quantity, separator);
}

void write_linear_line(FILE* file, const t_part& part, char separator)
{
    write_measure_cell(file, part.length);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", part.quantity, separator);
    write_measure_cell(file, part.width);
    std::fputc(separator, file);
    write_text_cell(file, part.material.text, separator);
    std::fputc(separator, file);
    write_text_cell(file, part.label.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%lf%c%lf%c", part.angle_1, separator, part.angle_2, separator);
    write_text_cell(file, part.customer.text, separator);
    std::fputc(separator, file);
}

} // namespace

int32_t export_parts_text(const t_parts_list& parts, const char* path, char separator)
{
    return export_text_lines(path, parts.count, no_header_line,
                             [&parts, separator](FILE* file, int32_t i)
                             { write_exchange_line(file, parts.items[i], separator); });
}

int32_t import_parts_text(t_parts_list& parts, const char* path, char separator)
{
    return import_text_records(parts, path,
                               [separator](t_part& part, const char* line, char* field)
                               {
                                   t_line_faults faults;
                                   for_each_text_field(line, separator, field,
                                                       [&part, &faults](int32_t column, const char* text)
                                                       { store_field(part, column, text, faults); });
                                   return faults.outcome();
                               });
}

int32_t export_parts_text_rectangular(const t_parts_list& parts, const char* path, char separator)
{
    return export_text_lines(
        path, parts.count, [separator](FILE* file) { write_rectangular_header(file, separator); },
        [&parts, separator](FILE* file, int32_t i)
        { write_rectangular_line(file, parts.items[i], separator); });
}

int32_t export_parts_text_short(const t_parts_list& parts, const char* path, char separator)
{
    return export_text_lines(path, parts.count, no_header_line,
                             [&parts, separator](FILE* file, int32_t i)
                             { write_short_line(file, parts.items[i], separator); });
}

int32_t export_parts_text_linear(const t_parts_list& parts, const char* path, char separator)
{
    return export_text_lines(path, parts.count, no_header_line,
                             [&parts, separator](FILE* file, int32_t i)
                             { write_linear_line(file, parts.items[i], separator); });
}

int32_t import_parts_text_short(t_parts_list& parts, const char* path, char separator)
{
    return import_text_records(parts, path,
                               [separator](t_part& part, const char* line, char* field)
                               {
                                   t_part read;
                                   t_line_faults faults;
                                   const int32_t fields =
                                       for_each_text_field(line, separator, field,
                                                           [&read, &faults](int32_t column, const char* text)
                                                           { store_field(read, column, text, faults); });
                                   if (fields != k_short_form_fields)
                                       return t_text_record::refused;
                                   const t_text_record outcome = faults.outcome();
                                   if (outcome == t_text_record::taken)
                                       part.swap(read);
                                   return outcome;
                               });
}
