// The parts and stock text imports (columns split by a separator) on any
// bytes. The first byte picks the separator the user chose in the import
// dialog; the rest is the file.
#include "fuzz/fuzz_input.h"

#include "project/parts_list.h"
#include "project/parts_text.h"
#include "project/stock_list.h"
#include "project/stock_text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char separators[] = {',', ';', '\t', ' '};
    const char separator = separators[data[0] % sizeof separators];
    const t_fuzz_file file(data + 1, size - 1, ".txt");
    if (file.name().empty())
        return 0;
    const char* path = file.name().c_str();
    t_parts_list parts;
    import_parts_text(parts, path, separator);
    t_parts_list short_parts;
    import_parts_text_short(short_parts, path, separator);
    t_stock_list stock;
    import_stock_text_short(stock, path, separator);
    return 0;
}
