// The parts and stock text imports (columns split by a separator) on any
// bytes. The first byte picks the separator the user chose in the import
// dialog; the rest is the file.
#include "fuzz/fuzz_input.h"

#include "geometry/xml_characters.h"
#include "project/job/parts_list.h"
#include "project/files/parts_text.h"
#include "project/job/stock_list.h"
#include "project/files/stock_text.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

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

// Every field of every record of list, with the import's result and counts.
template <typename List> std::string read_back(const List& list, int32_t result)
{
    pugi::xml_document doc;
    list.write_xml(doc.append_child("list"));
    std::ostringstream out;
    out << result << ' ' << list.count << ' ' << list.rows_left_out << ' '
        << list.rows_left_out_for_allowance;
    doc.save(out);
    return out.str();
}

std::string all_imports(const char* path, char separator)
{
    t_parts_list parts;
    std::string read = read_back(parts, import_parts_text(parts, path, separator));
    t_parts_list short_parts;
    read += read_back(short_parts, import_parts_text_short(short_parts, path, separator));
    t_stock_list stock;
    read += read_back(stock, import_stock_text_short(stock, path, separator));
    return read;
}

// The file with a carriage return put before every line feed that has none.
std::string with_windows_line_ends(const uint8_t* data, size_t size)
{
    std::string text;
    text.reserve(size + size / 8);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))
            text += '\r';
        text += static_cast<char>(data[i]);
    }
    return text;
}

const std::string k_byte_order_mark = "\xEF\xBB\xBF";

// Whether the file of text reads otherwise than read, the reading of another
// form of the same file.
bool reads_otherwise(const std::string& text, char separator, const std::string& read)
{
    const t_fuzz_file file(reinterpret_cast<const uint8_t*>(text.data()), text.size(), ".txt");
    return !file.name().empty() && all_imports(file.name().c_str(), separator) != read;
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
    // Every text cell is read as clean UTF-8, whatever encoding and bytes
    // the file held.
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        for (const t_string* text :
             {&part.material, &part.label, &part.customer, &part.edge_band.top_name,
              &part.edge_band.left_name, &part.edge_band.bottom_name, &part.edge_band.right_name})
            if (!is_xml_clean_text(text->text))
                fuzz_fault(k_target, "an imported text is not clean UTF-8");
    }
    t_parts_list short_parts;
    import_parts_text_short(short_parts, path, separator);
    check_sizes(short_parts);
    t_stock_list stock;
    import_stock_text_short(stock, path, separator);
    check_sizes(stock);
    const std::string read = all_imports(path, separator);
    const std::string text = fuzz_text(data + 1, size - 1);
    // The same file with Windows line ends reads into the same lists.
    if (reads_otherwise(with_windows_line_ends(data + 1, size - 1), separator, read))
        fuzz_fault(k_target, "a file with Windows line ends reads otherwise than with line feeds");
    // So does the file with a line feed after its last line, or without one.
    const bool ends_in_line_feed = !text.empty() && text.back() == '\n';
    if (reads_otherwise(ends_in_line_feed ? text.substr(0, text.size() - 1) : text + '\n', separator, read))
        fuzz_fault(k_target, "a file reads otherwise with or without a line feed after its last line");
    // And the file after a byte-order mark, unless it starts with one itself.
    if (text.compare(0, k_byte_order_mark.size(), k_byte_order_mark) != 0 &&
        reads_otherwise(k_byte_order_mark + text, separator, read))
        fuzz_fault(k_target, "a file reads otherwise after a byte-order mark");
    return 0;
}
