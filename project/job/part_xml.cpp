#include "project/job/part.h"

#include "geometry/xml_text.h"
#include "project/row_read.h"
#include "project/job/row_sizes.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace
{
const double k_quarter_turn = 90.0;
const double k_square_cut = 90.0;
const int32_t k_color_white = 16777215;

// Every value "%lg" followed by one blank, so the text ends with a blank.
void append_rotation_table(pugi::xml_node row, const double* table, int32_t count)
{
    std::string text;
    char value[k_real_text_size];
    for (int32_t i = 0; i < count; ++i)
    {
        format_real_short(value, sizeof value, table[i]);
        text += value;
        text += ' ';
    }
    append_text_child(row, "rotation_table", text.c_str());
}

// The values of a rotation table text, split at blanks; reading stops at the
// end of the text or at the first piece that is not a number.
std::vector<double> parse_rotation_table(const char* text)
{
    std::vector<double> values;
    const char* at = text;
    while (true)
    {
        while (*at == ' ')
            ++at;
        if (*at == '\0')
            break;
        double value = 0.0;
        const char* end = at;
        if (!text_to_real_prefix(at, &value, &end))
            break;
        values.push_back(value);
        // The rest of the piece, if any, is not part of the number.
        at = end;
        while (*at != ' ' && *at != '\0')
            ++at;
    }
    return values;
}

// The first character of the child's text as a digit; if_missing when the
// child is missing, empty or does not start with a digit.
uint8_t read_digit_or(pugi::xml_node row, const char* name, uint8_t if_missing)
{
    uint8_t value = if_missing;
    read_digit_keep(row, name, value);
    return value;
}
} // namespace

int32_t t_part::write_xml(pugi::xml_node row) const
{
    if (shape.shape != nullptr)
        shape.write_xml(row);
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    // Grain mode is a "grain" element: written for a grain code, and for -1
    // when the rotation follows the grain, so that both read back.
    if (grain != k_no_grain || allow_rotation == k_rotation_by_grain)
        append_int_child(row, "grain", grain);
    if (allow_rotation != k_rotation_by_grain)
        append_int_child(row, "allow_rotation", allow_rotation);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    append_int_child(row, "allow_mirror", allow_mirror);
    append_real_child(row, "rotation_step", rotation_step);
    if (rotation_table != nullptr && rotation_count > 0)
        append_rotation_table(row, rotation_table, rotation_count);
    append_string_child(row, "customer", customer);
    edge_band.write_xml(row.append_child("edge_band"));
    grinding.write_xml(row.append_child("grinding"));
    append_real_child(row, "angle_1", angle_1);
    append_real_child(row, "angle_2", angle_2);
    append_int_child(row, "color", color);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    append_int_child(row, "utilized_in_optimization", utilized_in_optimization);
    return 1;
}

int32_t t_part::write_xml_rectangular(pugi::xml_node row) const
{
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    append_int_child(row, "grain", grain);
    append_int_child(row, "allow_rotation", allow_rotation);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    append_string_child(row, "customer", customer);
    edge_band.write_xml(row.append_child("edge_band"));
    grinding.write_xml(row.append_child("grinding"));
    append_int_child(row, "color", color);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    append_int_child(row, "utilized_in_optimization", utilized_in_optimization);
    return 1;
}

int32_t t_part::write_xml_linear(pugi::xml_node row) const
{
    append_measure_child(row, "length", length);
    append_measure_child(row, "width", width);
    append_int_child(row, "quantity", quantity);
    append_string_child(row, "label", label);
    append_string_child(row, "material", material);
    append_string_child(row, "customer", customer);
    append_real_child(row, "angle_1", angle_1);
    append_real_child(row, "angle_2", angle_2);
    append_int_child(row, "color", color);
    append_int_child(row, "id", id);
    append_int_child(row, "use_it", use_it);
    append_int_child(row, "utilized_in_optimization", utilized_in_optimization);
    return 1;
}

int32_t t_part::read_xml(pugi::xml_node row)
{
    shape.release_shape();
    shape.read_xml(row);
    const bool sizes_read = read_row_sizes(row, shape, length, width);
    quantity = read_int_or(row, "quantity", 1);

    const pugi::xml_node grain_node = row.child("grain");
    if (grain_node)
    {
        // Grain mode: the rotation follows the grain and "allow_rotation" is not read.
        grain = grain_from_text(grain_node.child_value());
        allow_rotation = k_rotation_by_grain;
    }
    else
    {
        grain = k_no_grain;
        allow_rotation = static_cast<int8_t>(read_digit_or(row, "allow_rotation", 1));
    }

    read_string_keep(row, "label", label);
    read_string_keep(row, "material", material);
    read_string_keep(row, "customer", customer);
    const pugi::xml_node band_node = row.child("edge_band");
    if (band_node)
        edge_band.read_xml(band_node);
    const pugi::xml_node grinding_node = row.child("grinding");
    const bool grinding_read = !grinding_node || grinding.read_xml(grinding_node) == 1;

    allow_mirror = read_digit_or_zero(row, "allow_mirror");
    rotation_step = read_real_or(row, "rotation_step", 0.0);
    // kept: a quarter-turn step allows the quarter turn, in grain mode too.
    if (rotation_step == k_quarter_turn)
        allow_rotation = 1;

    set_rotation_table(nullptr, 0);
    const pugi::xml_node table_node = row.child("rotation_table");
    if (table_node)
    {
        const std::vector<double> values = parse_rotation_table(table_node.child_value());
        set_rotation_table(values.data(), static_cast<int32_t>(values.size()));
    }

    angle_1 = read_real_or(row, "angle_1", k_square_cut);
    angle_2 = read_real_or(row, "angle_2", k_square_cut);
    color = read_int_or(row, "color", k_color_white);
    id = read_int_or(row, "id", -1);
    if (row.child("use_it"))
        use_it = read_digit_or(row, "use_it", 1);
    else
        use_it = read_digit_or(row, "useit", 1);
    utilized_in_optimization = read_digit_or_zero(row, "utilized_in_optimization");
    return row_read_verdict(sizes_read, grinding_read);
}
