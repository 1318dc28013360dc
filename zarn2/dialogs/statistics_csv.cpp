/*
 * Turns the statistics tables into CSV text, block by block, and puts the file in place only when
 * all of it was written. The options pick the blocks, and each block asks its table for widths,
 * labels and texts while it is written. Write errors are not reported step by step: the output
 * object remembers them and the result is asked for once at the end. Saving to a path wraps the
 * same writer around a replacing file, whose commit comes last.
 */
#include "zarn2/dialogs/statistics_csv.h"

#include "geometry/text_buffer.h"
#include "project/replacing_file.h"
#include "project/settings/statistics_print_options.h"
#include "texts/ui_text_table.h"

#include <memory>

namespace
{

// Lets spreadsheet programs recognise the text as UTF-8 rather than take it for the local code
// page.
const unsigned char k_utf8_byte_order_mark[] = {0xEF, 0xBB, 0xBF};

std::string without_trailing_blanks(std::string text)
{
    // Only the end is trimmed: " ab  " becomes " ab", and a text of blanks alone becomes empty.
    while (!text.empty() && text_buffer::is_space(text.back()))
        text.pop_back();
    return text;
}

// Quotes by content alone: a text holding the separator, a double quote or a
// line break is quoted. The string type's own CSV rule spares texts starting
// with the digit 0, so a cell "0;5" would split into two fields when read
// back; it is not used here.
std::string quoted_if_needed(const std::string& text, char separator)
{
    bool needs_quotes = false;
    for (const char c : text)
        if (c == '\n' || c == '\r' || c == separator || c == '"')
            needs_quotes = true;
    if (!needs_quotes)
        return text;
    // The quoted copy is an array the caller owns, hence the array form of unique_ptr.
    const std::unique_ptr<char[]> quoted(text_buffer::new_csv_quoted(text.c_str()));
    return std::string(quoted.get());
}

class t_csv_output
{
  public:
    t_csv_output(FILE* file, char separator) : file(file), separator(separator), failed(false) {}

    void put(const std::string& text)
    {
        // A short write sets the flag for good; later puts still run but cannot clear it.
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
            failed = true;
    }
    void put_field(const std::string& text)
    {
        put(text);
        // The separator follows the last field too, so a row of label 1 and cell 600 reads
        // "1;600;" with a semicolon as separator.
        put(std::string(1, separator));
    }
    void end_line() { put("\n"); }
    bool ok() const { return !failed && std::ferror(file) == 0; }

    // Borrowed: the stream is neither flushed nor closed here, which stays with whoever opened it.
    FILE* file;
    const char separator;

  private:
    bool failed;
};

void write_block(t_csv_output& out, const t_statistics_csv_table* table, const char* title, bool with_title,
                 bool closing_empty_line)
{
    if (with_title)
    {
        out.put(title);
        out.end_line();
    }
    // With a null table both loops run zero times, and the block is just its title, if wanted, and
    // a header holding "#".
    const int32_t columns = table == nullptr ? 0 : table->column_count();
    const int32_t rows = table == nullptr ? 0 : table->row_count();
    // Heads the row-label column, so that the column labels stand above their cells.
    out.put_field("#");
    for (int32_t c = 0; c < columns; ++c)
        if (table->column_width(c) > 0)
            out.put_field(without_trailing_blanks(table->column_label(c)));
    out.end_line();
    for (int32_t r = 0; r < rows; ++r)
    {
        out.put_field(without_trailing_blanks(table->row_label(r)));
        for (int32_t c = 0; c < columns; ++c)
            if (table->column_width(c) > 0)
                out.put_field(
                    quoted_if_needed(without_trailing_blanks(table->cell_text(r, c)), out.separator));
        out.end_line();
    }
    if (closing_empty_line)
        out.end_line();
}

} // namespace

bool write_statistics_csv(FILE* file, const t_statistics_csv_tables& tables,
                          const t_statistics_print_options& options, char separator)
{
    if (file == nullptr)
        return false;
    t_csv_output out(file, separator);
    // The length is given because the array has no terminating zero.
    out.put(
        std::string(reinterpret_cast<const char*>(k_utf8_byte_order_mark), sizeof k_utf8_byte_order_mark));
    const bool titles = options.title != 0;
    if (options.utilized_parts != 0)
        write_block(out, tables.utilized_parts, g_txt_utilized_parts, titles, true);
    if (options.utilized_stock != 0)
        write_block(out, tables.utilized_sheets, g_txt_utilized_sheets, titles, true);
    if (options.cuts != 0)
        write_block(out, tables.cuts, g_txt_cuts, titles, true);
    if (options.reused_waste != 0)
        write_block(out, tables.reused_waste, g_txt_reused_waste, titles, true);
    if (options.garbage_waste != 0)
        write_block(out, tables.disposed_scrap, g_txt_disposed_scrap, titles, true);
    // Titled as its page; it comes before Other statistics, which stays last.
    if (options.materials != 0)
        write_block(out, tables.materials, g_txt_statistics_for_each_type, titles, true);
    // Other statistics is always the last block; no empty line follows it.
    if (options.misc != 0)
        write_block(out, tables.other_statistics, g_txt_other_statistics, titles, false);
    return out.ok();
}

bool save_statistics_csv(const char* path, const t_statistics_csv_tables& tables,
                         const t_statistics_print_options& options, char separator)
{
    t_replacing_file target(path);
    if (target.file() == nullptr)
        return false;
    // After a failed write the && below skips commit, so the old file at path is not replaced.
    const bool written = write_statistics_csv(target.file(), tables, options, separator);
    // Without commit the half-written temporary file is removed.
    return written && target.commit();
}
