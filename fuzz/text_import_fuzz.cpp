// The parts and stock text imports (columns split by a separator) on any
// bytes. The first byte picks the separator the user chose in the import
// dialog; the rest is the file.
#include "fuzz/fuzz_input.h"

#include "project/job/parts_list.h"
#include "project/files/parts_text.h"
#include "project/job/stock_list.h"
#include "project/files/stock_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace
{

const char* const k_target = "text_import";

// A size that is not a number is left out with its line, never read as an
// infinite or undefined length.
template <typename List> void check_sizes(const List& list)
{
    for (int32_t i = 0; i < list.count; ++i)
        if (!std::isfinite(list.items[i].length.to_double()) ||
            !std::isfinite(list.items[i].width.to_double()))
            fuzz_fault(k_target, "an imported row has a size that is not finite");
}

} // namespace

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
    check_sizes(parts);
    // A grinding that is not a number is left out with its line as a size is.
    for (int32_t i = 0; i < parts.count; ++i)
        for (const t_measure* side : {&parts.items[i].grinding.top, &parts.items[i].grinding.left,
                                      &parts.items[i].grinding.bottom, &parts.items[i].grinding.right})
            if (!std::isfinite(side->to_double()))
                fuzz_fault(k_target, "an imported row has a grinding that is not finite");
    t_parts_list short_parts;
    import_parts_text_short(short_parts, path, separator);
    check_sizes(short_parts);
    t_stock_list stock;
    import_stock_text_short(stock, path, separator);
    check_sizes(stock);
    return 0;
}
