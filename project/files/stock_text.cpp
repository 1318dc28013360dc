/*
 * Exports stock lists as separated text in four layouts and imports the short one. Each exporter
 * passes the path, the item count and a line writer to export_text_lines, which calls back with an
 * item index; only the rectangular layout also supplies a header. The import works the other way
 * round: import_text_records hands over one line at a time, and the callback here splits it and
 * decides what becomes of the record.
 */
#include "project/files/stock_text.h"

#include "geometry/xml_text.h"
#include "project/job/stock_list.h"
#include "project/text_cells.h"
#include "project/text_export.h"
#include "project/files/text_import.h"
#include "texts/ui_text_table.h"

#include <initializer_list>

namespace
{

// The number of fields of a line of the short form.
constexpr int32_t k_short_form_fields = 3;

void write_rectangular_header(FILE* file, char separator)
{
    // Twelve captions in the order of the cells of write_rectangular_line, so a column added to
    // one must be added to the other. The trim caption stands four times, once for each side.
    const char* const captions[] = {g_txt_length,  g_txt_width, g_txt_quantity, g_txt_material,
                                    g_txt_texture, g_txt_label, g_txt_price,    g_txt_trim,
                                    g_txt_trim,    g_txt_trim,  g_txt_trim,     g_txt_priority};
    write_byte_order_mark(file);
    // The count is taken from the array itself and follows it when captions are added or removed.
    write_header_line(file, captions, static_cast<int32_t>(sizeof captions / sizeof captions[0]), separator);
}

void write_rectangular_line(FILE* file, const t_stock_item& item, char separator)
{
    write_measure_cell(file, item.length);
    std::fputc(separator, file);
    write_measure_cell(file, item.width);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", item.quantity, separator);
    write_text_cell(file, item.material.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", item.grain, separator);
    write_text_cell(file, item.label.text, separator);
    std::fputc(separator, file);
    // %lf prints six decimals, so a price of 12.5 gets the digits 12 and 500000.
    std::fprintf(file, "%lf%c", item.price, separator);
    // Top, left, bottom, right is the column order; the captions are all the same and don't show
    // it.
    for (const t_measure* trim : {&item.trim.top, &item.trim.left, &item.trim.bottom, &item.trim.right})
    {
        write_measure_cell(file, *trim);
        std::fputc(separator, file);
    }
    // The last cell has no separator after it, unlike in the other three layouts.
    std::fprintf(file, "%d", item.priority);
}

// Ends with a separator after the quantity. write_plain_line relies on this and goes straight on
// with the material cell.
void write_short_line(FILE* file, const t_stock_item& item, char separator)
{
    write_measure_cell(file, item.length);
    std::fputc(separator, file);
    write_measure_cell(file, item.width);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", item.quantity, separator);
}

void write_plain_line(FILE* file, const t_stock_item& item, char separator)
{
    write_short_line(file, item, separator);
    write_text_cell(file, item.material.text, separator);
    std::fputc(separator, file);
    write_text_cell(file, item.label.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%lf%c%d%c", item.price, separator, item.priority, separator);
}

// Its column order is its own: quantity comes before width, and the label follows the price
// instead of preceding it.
void write_linear_line(FILE* file, const t_stock_item& item, char separator)
{
    write_measure_cell(file, item.length);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", item.quantity, separator);
    write_measure_cell(file, item.width);
    std::fputc(separator, file);
    write_text_cell(file, item.material.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%lf%c", item.price, separator);
    write_text_cell(file, item.label.text, separator);
    std::fputc(separator, file);
    std::fprintf(file, "%d%c", item.priority, separator);
}

} // namespace

int32_t export_stock_text_rectangular(const t_stock_list& stock, const char* path, char separator)
{
    return export_text_lines(
        path, stock.count, [separator](FILE* file) { write_rectangular_header(file, separator); },
        [&stock, separator](FILE* file, int32_t i)
        { write_rectangular_line(file, stock.items[i], separator); });
}

int32_t export_stock_text_short(const t_stock_list& stock, const char* path, char separator)
{
    return export_text_lines(path, stock.count, no_header_line,
                             [&stock, separator](FILE* file, int32_t i)
                             { write_short_line(file, stock.items[i], separator); });
}

int32_t export_stock_text(const t_stock_list& stock, const char* path, char separator)
{
    return export_text_lines(path, stock.count, no_header_line,
                             [&stock, separator](FILE* file, int32_t i)
                             { write_plain_line(file, stock.items[i], separator); });
}

int32_t export_stock_text_linear(const t_stock_list& stock, const char* path, char separator)
{
    return export_text_lines(path, stock.count, no_header_line,
                             [&stock, separator](FILE* file, int32_t i)
                             { write_linear_line(file, stock.items[i], separator); });
}

// Accepts a line only when it has exactly three fields: length, width and quantity. The values are
// gathered in locals and reach the item at the very end, so a line that is turned down leaves the
// item unchanged.
int32_t import_stock_text_short(t_stock_list& stock, const char* path, char separator)
{
    return import_text_records(stock, path,
                               [separator](t_stock_item& item, const char* line, char* field)
                               {
                                   t_measure length;
                                   t_measure width;
                                   int32_t quantity = 0;
                                   bool sizes_read = true;
                                   // Columns are counted from 1. Fields past the third match no
                                   // branch but still count, so a line of five fields returns 5
                                   // and fails the test below.
                                   const int32_t fields = for_each_text_field(
                                       line, separator, field,
                                       [&](int32_t column, const char* text)
                                       {
                                           if (column == 1)
                                               sizes_read = length.parse_stored(text) && sizes_read;
                                           else if (column == 2)
                                               sizes_read = width.parse_stored(text) && sizes_read;
                                           else if (column == 3)
                                               quantity = text_to_int(text);
                                       });
                                   // The field count is judged before the sizes: a line with two
                                   // fields is refused even if its length is unreadable, while
                                   // three fields with an unreadable size give left_out.
                                   if (fields != k_short_form_fields)
                                       return t_text_record::refused;
                                   if (!sizes_read)
                                       return t_text_record::left_out;
                                   // Only these three fields are set; the item's other fields stay
                                   // as the importer handed them over.
                                   item.length = length;
                                   item.width = width;
                                   item.quantity = quantity;
                                   return t_text_record::taken;
                               });
}
