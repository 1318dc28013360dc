#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_CSV_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_CSV_H

#include <cstdint>
#include <cstdio>
#include <string>

struct t_statistics_print_options;

// One statistics table as the CSV file reads it: its columns with their
// current widths and labels, its rows with their labels and cell texts. All
// texts are UTF-8. The statistics window hands its grids over through a thin
// adapter; tests use tables made on the spot. Calls with an index outside
// the counts are never made.
class t_statistics_csv_table
{
  public:
    virtual ~t_statistics_csv_table() = default;
    virtual int32_t column_count() const = 0;
    // Pixels; a hidden column has width 0 and is left out of the file.
    virtual int32_t column_width(int32_t column) const = 0;
    virtual std::string column_label(int32_t column) const = 0;
    virtual int32_t row_count() const = 0;
    virtual std::string row_label(int32_t row) const = 0;
    virtual std::string cell_text(int32_t row, int32_t column) const = 0;
};

// The seven tables the file can hold, in file order. A null table counts as
// one without columns and rows.
struct t_statistics_csv_tables
{
    const t_statistics_csv_table* utilized_parts;
    const t_statistics_csv_table* utilized_sheets;
    const t_statistics_csv_table* cuts;
    const t_statistics_csv_table* reused_waste;
    const t_statistics_csv_table* disposed_scrap;
    const t_statistics_csv_table* materials;
    const t_statistics_csv_table* other_statistics;
};

// Writes the statistics file to an open stream: the UTF-8 byte-order mark,
// then one block per table whose flag in options is set, in the order of
// t_statistics_csv_tables. A block is an optional title line (options.title,
// the table's name in the current language), a header line "#" and the
// shown column labels, and one line per row; every field is followed by
// separator and every line ends with a line feed. An empty line closes each
// block except Other statistics, which is always the last. Labels lose their
// trailing blanks and are written as they are; cell texts lose them and are
// quoted when they hold the separator, a double quote or a line break. The
// materials table comes after the disposed scrap, so that Other statistics
// stays the last block. Returns false when a write failed.
bool write_statistics_csv(FILE* file, const t_statistics_csv_tables& tables,
                          const t_statistics_print_options& options, char separator);

// Writes the file at path (UTF-8) in full or not at all: true when every
// byte reached it; false, with a file already there left as it was, when
// it cannot be made or a write fails (a full disk included).
bool save_statistics_csv(const char* path, const t_statistics_csv_tables& tables,
                         const t_statistics_print_options& options, char separator);

#endif
