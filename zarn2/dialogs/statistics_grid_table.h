#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_GRID_TABLE_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_GRID_TABLE_H

#include "zarn2/dialogs/statistics_csv.h"

class wxGrid;

// A statistics grid as the CSV file reads it: current column widths, column
// and row labels and the grid table's values, converted to UTF-8 at the
// moment of reading. The grid is borrowed and must outlive the adapter; a
// grid without a table gives empty cells. Main thread only.
class t_statistics_grid_table : public t_statistics_csv_table
{
  public:
    explicit t_statistics_grid_table(const wxGrid& grid) : grid(grid) {}

    int32_t column_count() const override;
    int32_t column_width(int32_t column) const override;
    std::string column_label(int32_t column) const override;
    int32_t row_count() const override;
    std::string row_label(int32_t row) const override;
    std::string cell_text(int32_t row, int32_t column) const override;

  private:
    const wxGrid& grid;
};

#endif
