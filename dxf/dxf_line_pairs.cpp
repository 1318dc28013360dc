#include "dxf/dxf_line_pairs.h"

#include "geometry/xml_text.h"

#include <dl_codes.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// dxflib reads a line with fgets into DL_DXF_MAXLINE bytes: the line feed and
// the terminator must fit, or the rest of the line becomes the next line.
constexpr size_t k_longest_line = DL_DXF_MAXLINE - 2;
// Group codes have at most four digits; nine keep any accepted code in an int.
constexpr size_t k_most_code_digits = 9;
// A whole number of fewer digits is below 10^308, so below the largest double.
constexpr size_t k_most_digits_below_overflow = 309;

constexpr int32_t k_code_entity = 0;
constexpr int32_t k_code_variable = 9; // dxflib starts a new entity on it too
constexpr int32_t k_code_comment = 999;
constexpr int32_t k_code_x = 10;
constexpr int32_t k_code_bulge = 42;
constexpr int32_t k_code_vertex_count = 90;
constexpr int32_t k_code_knot_count = 72;
constexpr int32_t k_code_control_point_count = 73;
constexpr int32_t k_code_fit_point_count = 74;
constexpr int32_t k_code_leader_vertex_count = 76;

// The UTF-8 byte-order mark (EF BB BF) that some editors write at the start
// of a text file.
constexpr char k_byte_order_mark[] = "\xEF\xBB\xBF";
constexpr size_t k_byte_order_mark_size = sizeof k_byte_order_mark - 1;

// The group codes whose values dxflib converts to doubles.
struct t_code_range
{
    int32_t first;
    int32_t last;
};
constexpr t_code_range k_real_codes[] = {{10, 59}, {110, 149}, {210, 239}, {1010, 1059}};

// The entities whose groups dxflib keeps in arrays of its own.
enum t_entity_kind
{
    k_other_entity,
    k_lwpolyline,
    k_spline,
    k_leader
};

// The bytes of a file, read in blocks.
struct t_file_bytes
{
    explicit t_file_bytes(FILE* f) : file(f), block(k_block_size), begin(0), end(0) {}

    // Reads the next block once the last is used up; false at the end of the
    // file or on a fault (stored in fault).
    bool fill(t_dxf_line_pair_fault& fault)
    {
        if (begin < end)
            return true;
        begin = 0;
        end = std::fread(block.data(), 1, block.size(), file);
        if (end == 0 && std::ferror(file) != 0)
            fault = k_dxf_pairs_unreadable;
        return end > 0;
    }

    static constexpr size_t k_block_size = 1 << 16;
    FILE* file;
    std::vector<char> block;
    size_t begin;
    size_t end;
};

// One line at a time, without its line feed, from a file read as bytes.
struct t_line_source
{
    t_file_bytes* bytes;
    char text[DL_DXF_MAXLINE];
    size_t length;

    // 1 a line, 0 the end of the file, -1 a fault (stored in fault): a NUL
    // byte, or a line longer than dxflib reads whole, whichever comes first.
    int32_t next(t_dxf_line_pair_fault& fault)
    {
        length = 0;
        t_dxf_line_pair_fault read_fault = k_dxf_pairs_ok;
        while (bytes->fill(read_fault))
        {
            // Byte by byte: the lines are short. A NUL byte among the bytes
            // that fit, else a byte beyond them, ends the reading.
            const char* block = bytes->block.data();
            size_t i = bytes->begin;
            for (; i < bytes->end; ++i)
            {
                const char c = block[i];
                if (c == '\n')
                    break;
                if (c == '\0')
                {
                    fault = k_dxf_pairs_not_text;
                    return -1;
                }
                if (length == k_longest_line)
                {
                    fault = k_dxf_pairs_line_too_long;
                    return -1;
                }
                text[length++] = c;
            }
            if (i < bytes->end)
            {
                bytes->begin = i + 1;
                text[length] = '\0';
                return 1;
            }
            bytes->begin = i;
        }
        if (read_fault != k_dxf_pairs_ok)
        {
            fault = read_fault;
            return -1;
        }
        text[length] = '\0';
        return length > 0 ? 1 : 0;
    }

    // The line as dxflib keeps it: without leading blanks and tabs and without
    // trailing carriage returns, blanks and tabs.
    const char* stripped()
    {
        size_t end = length;
        while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == ' ' || text[end - 1] == '\t'))
            --end;
        text[end] = '\0';
        size_t begin = 0;
        while (text[begin] == ' ' || text[begin] == '\t')
            ++begin;
        return text + begin;
    }
};

// Whether s is a whole number of at most nine digits with its sign, and its value.
bool read_whole_number(const char* s, int32_t& value)
{
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-')
        ++s;
    const size_t digits = std::strlen(s);
    if (digits == 0 || digits > k_most_code_digits)
        return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i)
    {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = 10 * value + (s[i] - '0');
    }
    value = negative ? -value : value;
    return true;
}

// Whether the code line s is a group code, and its value. The file's first
// code may follow a byte-order mark when it is 0, as every DXF file's first
// code is: dxflib's conversion stops at the mark and reads 0 whatever
// follows, so no other code may stand there.
bool read_code(const char* s, bool first, int32_t& code)
{
    if (first && std::strncmp(s, k_byte_order_mark, k_byte_order_mark_size) == 0)
    {
        // the code after the mark is indented as any other
        s += k_byte_order_mark_size;
        while (*s == ' ' || *s == '\t')
            ++s;
        return read_whole_number(s, code) && code == k_code_entity;
    }
    return read_whole_number(s, code);
}

bool is_real_code(int32_t code)
{
    for (const t_code_range& range : k_real_codes)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

// The white space the number conversion skips.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A value in which dxflib's number conversion, a stream that skips white
// space, finds nothing at all: it then fails before it writes its result.
// Letters or a lone sign are not blank: the conversion reads 0 for them.
bool is_blank(const char* value)
{
    for (; *value != '\0'; ++value)
        if (!is_space(*value))
            return false;
    return true;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether dxflib's number conversion, a stream that reads a decimal number
// (sign, digits, point, exponent) after blanks, with every comma taken for a
// point, meets a number too large for a double: it then gives the largest
// double. Texts it reads as 0 ("inf", "nan", letters) are not too large.
bool overflows_a_double(const char* value)
{
    while (is_space(*value))
        ++value;
    const char* p = value;
    if (*p == '+' || *p == '-')
        ++p;
    const char* whole = p;
    while (is_digit(*p))
        ++p;
    const size_t whole_digits = static_cast<size_t>(p - whole);
    const char* point = p;
    size_t fraction_digits = 0;
    if (*p == '.' || *p == ',')
        for (++p; is_digit(*p); ++p)
            ++fraction_digits;
    if (whole_digits + fraction_digits == 0)
        return false;
    const char* exponent = p;
    if (*exponent == 'e' || *exponent == 'E')
    {
        ++exponent;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (!is_digit(*exponent))
            exponent = p;
        while (is_digit(*exponent))
            ++exponent;
    }
    // Without an exponent, a number of fewer digits before the point is
    // below 10^308 and so below the largest double.
    if (exponent == p && whole_digits < k_most_digits_below_overflow)
        return false;
    std::string number(value, static_cast<size_t>(whole + whole_digits - value));
    if (point != p)
        number.append(".").append(point + 1, fraction_digits);
    number.append(p, static_cast<size_t>(exponent - p));
    return std::isinf(text_to_real(number.c_str()));
}

t_entity_kind entity_kind(const char* name)
{
    if (std::strcmp(name, "LWPOLYLINE") == 0)
        return k_lwpolyline;
    if (std::strcmp(name, "SPLINE") == 0)
        return k_spline;
    if (std::strcmp(name, "LEADER") == 0)
        return k_leader;
    return k_other_entity;
}

bool is_count_code(t_entity_kind kind, int32_t code)
{
    switch (kind)
    {
    case k_lwpolyline:
        return code == k_code_vertex_count;
    case k_spline:
        return code == k_code_knot_count || code == k_code_control_point_count ||
               code == k_code_fit_point_count;
    case k_leader:
        return code == k_code_leader_vertex_count;
    default:
        return false;
    }
}

// The pairs of an LWPOLYLINE in the order dxflib can take them.
struct t_polyline_order
{
    bool count_seen = false;
    bool vertex_since_count = false;
};

// The number of lines up to the last one that is not blank.
// The number of lines up to the last one that is not blank (a line of
// blanks, tabs and carriage returns only is blank), byte by byte; the faults
// as t_line_source finds them.
t_dxf_line_pair_fault count_lines(FILE* file, int64_t& lines)
{
    t_file_bytes bytes(file);
    t_dxf_line_pair_fault fault = k_dxf_pairs_ok;
    int64_t read = 0;
    size_t length = 0;
    bool blank = true;
    lines = 0;
    while (bytes.fill(fault))
    {
        const char* block = bytes.block.data();
        for (size_t i = bytes.begin; i < bytes.end; ++i)
        {
            const char c = block[i];
            if (c == '\n')
            {
                ++read;
                lines = blank ? lines : read;
                length = 0;
                blank = true;
                continue;
            }
            if (c == '\0')
                return k_dxf_pairs_not_text;
            if (length >= k_longest_line)
                return k_dxf_pairs_line_too_long;
            ++length;
            blank = blank && (c == ' ' || c == '\t' || c == '\r');
        }
        bytes.begin = bytes.end;
    }
    if (fault != k_dxf_pairs_ok)
        return fault;
    // a last line without its line feed
    if (length > 0 && !blank)
        lines = read + 1;
    return k_dxf_pairs_ok;
}

t_dxf_line_pair_fault check_pairs(FILE* file, int64_t pairs)
{
    t_file_bytes bytes(file);
    t_line_source code_line;
    t_line_source value_line;
    code_line.bytes = &bytes;
    value_line.bytes = &bytes;
    t_dxf_line_pair_fault fault = k_dxf_pairs_ok;
    t_entity_kind kind = k_other_entity;
    t_polyline_order order;
    for (int64_t pair = 0; pair < pairs; ++pair)
    {
        if (code_line.next(fault) < 0 || value_line.next(fault) < 0)
            return fault;
        const char* code_text = code_line.stripped();
        const char* value = value_line.stripped();
        int32_t code = 0;
        if (!read_code(code_text, pair == 0, code))
            return k_dxf_pairs_code_not_integer;
        if (is_real_code(code) && is_blank(value))
            return k_dxf_pairs_real_value_blank;
        if (is_real_code(code) && overflows_a_double(value))
            return k_dxf_pairs_real_value_overflows;
        const int64_t pairs_left = pairs - pair - 1;
        if (pairs_left == 0 && (code != k_code_entity || std::strcmp(value, "EOF") != 0))
            return k_dxf_pairs_no_end;

        if (code == k_code_entity || code == k_code_variable)
        {
            if (kind == k_lwpolyline && !order.count_seen)
                return k_dxf_pairs_vertex_before_count;
            kind = value[0] == '$' ? k_other_entity : entity_kind(value);
            order = t_polyline_order();
            continue;
        }
        if (code == k_code_comment)
            continue;
        if (is_count_code(kind, code))
        {
            // dxflib reads the count as a long cut to an int.
            const int32_t count = static_cast<int32_t>(text_to_int64(value));
            if (count > pairs_left)
                return k_dxf_pairs_count_too_large;
        }
        if (kind != k_lwpolyline)
            continue;
        if (code == k_code_vertex_count)
        {
            order.count_seen = true;
            order.vertex_since_count = false;
        }
        else if (code == k_code_x || code == k_code_bulge)
        {
            if (!order.count_seen)
                return k_dxf_pairs_vertex_before_count;
            if (code == k_code_bulge && !order.vertex_since_count)
                return k_dxf_pairs_bulge_before_vertex;
            order.vertex_since_count = order.vertex_since_count || code == k_code_x;
        }
    }
    return k_dxf_pairs_ok;
}
} // namespace

t_dxf_line_pair_fault check_dxf_line_pairs(const char* path)
{
    if (path == nullptr)
        return k_dxf_pairs_unreadable;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return k_dxf_pairs_unreadable;
    int64_t lines = 0;
    t_dxf_line_pair_fault fault = count_lines(file, lines);
    if (fault == k_dxf_pairs_ok && (lines == 0 || lines % 2 != 0))
        fault = k_dxf_pairs_no_end;
    if (fault == k_dxf_pairs_ok)
    {
        std::rewind(file);
        fault = check_pairs(file, lines / 2);
    }
    std::fclose(file);
    return fault;
}
