#ifndef ZARN_PROJECT_ROW_READ_H
#define ZARN_PROJECT_ROW_READ_H

#include <cstdint>

// What reading one part or stock row of a file gave (t_part::read_xml,
// t_stock_item::read_xml, the text imports). A row is left out when no
// finite number starts one of its sizes, trims or grindings
// (t_measure::parse_stored); the lists count each cause on its own. A row
// with both kinds of fault counts under its size.
enum t_row_read : int32_t
{
    k_row_size_not_a_number = 0,      // a length or width: left out
    k_row_read = 1,                   // the row joins its list
    k_row_allowance_not_a_number = 2, // a trim or grinding: left out
};

// The verdict of a row from what was read of its sizes and its trims or grindings.
inline t_row_read row_read_verdict(bool sizes_read, bool allowances_read)
{
    if (!sizes_read)
        return k_row_size_not_a_number;
    return allowances_read ? k_row_read : k_row_allowance_not_a_number;
}

#endif
