/*
 * Reads benchmark instances from disk into the structs the benches run: nesting jobs from JSON in
 * a strip or a bin form, rectangle jobs from a pair of CSV files, and bar jobs from a plain list
 * of numbers. The three read_ functions at the end are the entry points; each resets the instance,
 * names it after the file and hands the content to the helpers above. A helper that refuses its
 * input writes a message to error and returns false, and the callers pass that straight up. After
 * a failure the instance may be partly filled, so use it only when true came back.
 */
#include "bench/zarn/bench_instance.h"

#include "geometry/xml_text.h"
#include "tests/support/nesting/outline_checks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

using json = nlohmann::json;

// Vertices closer than this (relative to the outline's size) are one vertex.
const double k_relative_vertex_tol = 1e-9;

// Cuts the directories, then at most one known extension: "a/b.txt.json" gives "b.txt". A name
// that is nothing but the extension is kept, so the result does not become empty that way.
std::string base_name(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* extension : {".json", ".txt"})
    {
        const std::string e(extension);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size());
    }
    return name;
}

// Checks in this order because a const json may be indexed only by a key it holds. False covers an
// absent key, a value that is no number and one that is not finite; in the last case value has
// already been overwritten.
bool number_of(const json& node, const char* key, double& value)
{
    if (!node.is_object() || !node.contains(key) || !node[key].is_number())
        return false;
    value = node[key].get<double>();
    return std::isfinite(value);
}

// Drops a closing vertex equal to the first, turns the ring counter-clockwise
// and refuses rings of fewer than three vertices or no area.
bool finish_ring(std::vector<t_point>& ring, std::string& error)
{
    if (ring.size() >= 2)
    {
        double size = 0.0;
        for (const t_point& p : ring)
            size = std::max(size, std::max(std::fabs(p.x), std::fabs(p.y)));
        const t_point& a = ring.front();
        const t_point& b = ring.back();
        // The tolerance follows the largest absolute coordinate but does not sink below 1e-9: an
        // outline reaching 2000 closes within 2e-6, one reaching 0.5 within 1e-9. The closing
        // vertex must go before the count below, or a two-point chain that returns to its start
        // would pass as three vertices.
        const double tol = k_relative_vertex_tol * std::max(size, 1.0);
        if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
            ring.pop_back();
    }
    if (ring.size() < 3 || std::fabs(polyline_area(ring)) <= 0.0)
    {
        error = "an outline has fewer than three vertices or no area";
        return false;
    }
    // A negative signed area means the ring runs clockwise. With every ring turned the same way,
    // later sums of polyline_area need no absolute value.
    if (polyline_area(ring) < 0.0)
        std::reverse(ring.begin(), ring.end());
    return true;
}

bool read_json(const std::string& path, json& document, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    // The false turns off the parser's exceptions: broken text comes back as a discarded value,
    // which the next test catches together with valid JSON whose top level is not an object.
    document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        error = path + " is not a JSON object";
        return false;
    }
    return true;
}

// The jagua-rs form: strip_height, items[] with demand, allowed_orientations
// and shape.data (a vertex list).
bool read_strip(const json& document, t_nest_instance& instance, std::string& error)
{
    if (!number_of(document, "strip_height", instance.strip_height) || instance.strip_height <= 0.0)
    {
        error = "strip_height missing or not positive";
        return false;
    }
    if (!document.contains("items") || !document["items"].is_array() || document["items"].empty())
    {
        error = "items missing or empty";
        return false;
    }
    for (const json& item : document["items"])
    {
        t_bench_part part;
        double demand = 0.0;
        if (!number_of(item, "demand", demand) || demand < 1.0 || demand > 1e6)
        {
            error = "an item has no valid demand";
            return false;
        }
        // The range test above comes first so that the cast fits an int32_t. A fraction is cut
        // off: a demand of 2.7 gives 2 copies.
        part.copies = static_cast<int32_t>(demand);
        if (item.contains("allowed_orientations") && item["allowed_orientations"].is_array())
            for (const json& a : item["allowed_orientations"])
                if (a.is_number())
                    part.angles.push_back(a.get<double>());
        // A part without any numeric orientation may be placed at angle 0 alone, so the list of
        // angles holds at least one entry.
        if (part.angles.empty())
            part.angles.push_back(0.0);
        const json* data = nullptr;
        if (item.contains("shape") && item["shape"].is_object() && item["shape"].contains("data"))
            data = &item["shape"]["data"];
        if (!data || !data->is_array())
        {
            error = "an item has no shape data";
            return false;
        }
        for (const json& v : *data)
        {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            {
                error = "a vertex is not a pair of numbers";
                return false;
            }
            part.outline.emplace_back(v[0].get<double>(), v[1].get<double>());
        }
        // Closes the checks on this outline before the part is stored, so the parts in the list
        // have at least three vertices, an area and counter-clockwise order.
        if (!finish_ring(part.outline, error))
            return false;
        instance.parts.push_back(part);
    }
    return true;
}

// A closed chain of LineSegment elements, read as the list of their start points.
bool read_elements(const json& shape, std::vector<t_point>& ring, std::string& error)
{
    if (!shape.is_object() || !shape.contains("elements") || !shape["elements"].is_array())
    {
        error = "a shape has no elements";
        return false;
    }
    for (const json& e : shape["elements"])
    {
        double x = 0.0, y = 0.0;
        if (!e.is_object() || !e.contains("type") || e["type"] != "LineSegment" || !e.contains("start") ||
            !number_of(e["start"], "x", x) || !number_of(e["start"], "y", y))
        {
            error = "a shape element is not a line segment with a start point";
            return false;
        }
        // Only start points are kept: the end of each segment is taken to be the start of the next
        // and is not compared with it. Four segments round a rectangle thus give its four corners,
        // with no closing vertex to drop.
        ring.emplace_back(x, y);
    }
    return finish_ring(ring, error);
}

// The packingsolver form: bin_types (one type used) and item_types with
// copies, allowed_rotations and one shape each.
bool read_bins(const json& document, t_nest_instance& instance, std::string& error)
{
    // Indexing a const document needs the key to exist; read_nest_instance calls this function
    // only after it has found bin_types.
    const json& bins = document["bin_types"];
    if (!bins.is_array() || bins.size() != 1 || !document.contains("item_types") ||
        !document["item_types"].is_array())
    {
        error = "expected one bin type and a list of item types";
        return false;
    }
    std::vector<t_point> sheet;
    if (!read_elements(bins[0], sheet, error))
        return false;
    double min_x = sheet[0].x, min_y = sheet[0].y, max_x = min_x, max_y = min_y;
    for (const t_point& p : sheet)
    {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    // A four-vertex ring that fills its bounding box is that box. A diamond with corners at 5,0,
    // 10,5, 5,10 and 0,5 has area 50 against a box of 100 and is refused. The sheet's area is
    // positive here because read_elements has already turned the ring.
    if (sheet.size() != 4 || std::fabs(polyline_area(sheet) - (max_x - min_x) * (max_y - min_y)) >
                                 1e-9 * (max_x - min_x) * (max_y - min_y))
    {
        error = "the bin is not an axis-parallel rectangle";
        return false;
    }
    // Only the box's extents are kept, so a bin drawn away from the origin gives the same sheet as
    // one drawn at it.
    instance.sheet_length = max_x - min_x;
    instance.sheet_width = max_y - min_y;
    for (const json& item : document["item_types"])
    {
        t_bench_part part;
        // Copies are optional in this form and default to 1, whereas the strip form insists on a
        // demand. When the key is there, its value must pass the same range as a demand.
        double copies = 1.0;
        if (item.is_object() && item.contains("copies") &&
            (!number_of(item, "copies", copies) || copies < 1.0 || copies > 1e6))
        {
            error = "an item type has no valid copies";
            return false;
        }
        part.copies = static_cast<int32_t>(copies);
        if (item.contains("allowed_rotations") && item["allowed_rotations"].is_array())
            for (const json& r : item["allowed_rotations"])
            {
                double start = 0.0, end = 0.0;
                // Each rotation is a range, accepted only when its ends agree within 1e-9, since a
                // part holds a list of single angles. One wider range refuses the whole file.
                if (!number_of(r, "start", start) || !number_of(r, "end", end) ||
                    std::fabs(start - end) > 1e-9)
                {
                    error = "only single allowed rotations are supported";
                    return false;
                }
                part.angles.push_back(start);
            }
        if (part.angles.empty())
            part.angles.push_back(0.0);
        if (!item.contains("shapes") || !item["shapes"].is_array() || item["shapes"].size() != 1)
        {
            error = "an item type must have exactly one shape";
            return false;
        }
        if (!read_elements(item["shapes"][0], part.outline, error))
            return false;
        instance.parts.push_back(part);
    }
    // At most one sheet per part copy is ever needed.
    instance.sheet_count = instance.copy_count();
    return true;
}

// Splits one CSV line at commas; fields keep no surrounding blanks.
std::vector<std::string> split_csv(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
    {
        const size_t a = field.find_first_not_of(" \t\r");
        const size_t b = field.find_last_not_of(" \t\r");
        // A blank field stays as an empty string so that later columns keep their index: "7, ,30"
        // gives "7", "" and "30". The trimmed set includes the carriage return, so files with
        // Windows line ends read alike.
        fields.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
    }
    return fields;
}

bool parse_size(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise refuse
    // a good number. The test on end refuses trailing text such as "12x" or "12.5".
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 1 || v > (1L << 30))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Rows of ID,WIDTH,HEIGHT[,PROFIT] after a header line; has_profit tells
// whether the header names a fourth column.
bool read_csv_rects(const std::string& path, std::vector<t_bench_rect>& rects, bool& has_profit,
                    std::string& error)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
    {
        error = "cannot read " + path;
        return false;
    }
    const std::vector<std::string> header = split_csv(line);
    if (header.size() < 3 || header[0] != "ID" || header[1] != "WIDTH" || header[2] != "HEIGHT")
    {
        error = path + ": the header is not ID,WIDTH,HEIGHT";
        return false;
    }
    has_profit = header.size() >= 4 && header[3] == "PROFIT";
    // The header counts as row 1 and blank lines are counted too, so the row in an error message
    // matches the line in the file.
    int32_t row = 1;
    while (std::getline(in, line))
    {
        ++row;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const std::vector<std::string> f = split_csv(line);
        t_bench_rect r;
        int32_t id = 0;
        // An ID of 0 is let through by itself because parse_size takes nothing below 1; id then
        // keeps its initial 0.
        if (f.size() < 3 || !parse_size(f[1], r.length) || !parse_size(f[2], r.width) ||
            (f[0] != "0" && !parse_size(f[0], id)))
        {
            error = path + ": row " + std::to_string(row) + " is not ID,WIDTH,HEIGHT with positive sizes";
            return false;
        }
        r.id = static_cast<uint64_t>(id);
        rects.push_back(r);
    }
    if (rects.empty())
    {
        error = path + " has no rows";
        return false;
    }
    return true;
}

// One whole number of a BPPLIB file: digits only, from 1 to 2^30.
bool parse_bar_number(const std::string& token, int32_t& value)
{
    // The upper limit 2^30 is 1073741824, ten digits, so a longer token is refused before
    // conversion and the value cannot overflow 64 bits. Unlike parse_size, this refuses a leading
    // sign.
    if (token.empty() || token.size() > 10 || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int64_t v = text_to_int64(token.c_str());
    if (v < 1 || v > (int64_t(1) << 30))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

} // namespace

int32_t t_nest_instance::copy_count() const
{
    int32_t n = 0;
    for (const t_bench_part& p : parts)
        n += p.copies;
    return n;
}

double t_nest_instance::part_area_total() const
{
    double a = 0.0;
    // Needs no absolute value, because outlines read here run counter-clockwise. Three copies of
    // area 20 add 60.
    for (const t_bench_part& p : parts)
        a += p.copies * polyline_area(p.outline);
    return a;
}

double t_nest_instance::ample_strip_length() const
{
    double ample = 0.0;
    for (const t_bench_part& p : parts)
    {
        double min_x = p.outline[0].x, max_x = min_x, min_y = p.outline[0].y, max_y = min_y;
        for (const t_point& v : p.outline)
        {
            min_x = std::min(min_x, v.x);
            max_x = std::max(max_x, v.x);
            min_y = std::min(min_y, v.y);
            max_y = std::max(max_y, v.y);
        }
        // Adds the longer side of the part's bounding box once per copy: four copies of a 30 x 10
        // part add 120, enough to lay them in one row, lengthwise or turned a quarter. Each
        // outline must have a vertex, as finish_ring ensures.
        ample += p.copies * std::max(max_x - min_x, max_y - min_y);
    }
    return ample;
}

bool read_nest_instance(const std::string& path, t_nest_instance& instance, std::string& error)
{
    json document;
    if (!read_json(path, document, error))
        return false;
    instance = t_nest_instance();
    instance.name = base_name(path);
    // The presence of bin_types alone picks the form; every other object is read as a strip.
    if (document.contains("bin_types"))
        return read_bins(document, instance, error);
    if (!read_strip(document, instance, error))
        return false;
    // The strip has no length of its own, so this waits until read_strip has filled the parts the
    // length is summed from.
    instance.sheet_length = instance.ample_strip_length();
    instance.sheet_width = instance.strip_height;
    instance.sheet_count = 1;
    return true;
}

bool read_rect_instance(const std::string& items_path, t_rect_instance& instance, std::string& error)
{
    const std::string suffix = "_items.csv";
    if (items_path.size() <= suffix.size() ||
        items_path.compare(items_path.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
        error = items_path + ": expected a file named *_items.csv";
        return false;
    }
    // The stem leads to the second file and to the name: "a/c1_items.csv" gives "a/c1", so the
    // sheet comes from "a/c1_bins.csv" and the instance is called "c1".
    const std::string stem = items_path.substr(0, items_path.size() - suffix.size());
    instance = t_rect_instance();
    instance.name = base_name(stem);
    std::vector<t_bench_rect> bins;
    bool has_profit = false, bins_profit = false;
    if (!read_csv_rects(items_path, instance.pieces, has_profit, error) ||
        !read_csv_rects(stem + "_bins.csv", bins, bins_profit, error))
        return false;
    if (bins.size() != 1)
    {
        error = stem + "_bins.csv must hold exactly one sheet";
        return false;
    }
    instance.sheet_length = bins[0].length;
    instance.sheet_width = bins[0].width;
    // The header of the items file decides this; a PROFIT column in the bins file is read into
    // bins_profit and has no effect.
    instance.fill = has_profit;
    return true;
}

bool read_bar_instance(const std::string& path, t_bar_instance& instance, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read " + path;
        return false;
    }
    instance = t_bar_instance();
    instance.name = base_name(path);
    std::vector<std::string> tokens;
    std::string token;
    // Splits at any whitespace, so line breaks carry no meaning and the count, the bar length and
    // the piece lengths are told apart by position alone.
    while (in >> token)
        tokens.push_back(token);
    int32_t count = 0;
    if (tokens.size() < 2 || !parse_bar_number(tokens[0], count) ||
        !parse_bar_number(tokens[1], instance.bar_length))
    {
        error = path + ": expected the piece count and the bar length, whole numbers from 1 to 2^30";
        return false;
    }
    // With "3 100 50 40 30" there are five tokens, and the three after the first two match the
    // count. The size test above keeps this unsigned subtraction from wrapping.
    if (tokens.size() - 2 != static_cast<size_t>(count))
    {
        error = path + ": " + std::to_string(count) + " lengths announced, " +
                std::to_string(tokens.size() - 2) + " given";
        return false;
    }
    for (size_t i = 2; i < tokens.size(); ++i)
    {
        int32_t length = 0;
        if (!parse_bar_number(tokens[i], length))
        {
            // Lengths begin at token 2, so i - 1 numbers them from 1 in the message.
            error = path + ": length " + std::to_string(i - 1) + " (\"" + tokens[i] +
                    "\") is not a whole number from 1 to 2^30";
            return false;
        }
        instance.lengths.push_back(length);
    }
    return true;
}
