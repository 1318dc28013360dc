#ifndef ZARN_PROJECT_PART_H
#define ZARN_PROJECT_PART_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/job/grinding.h"
#include "project/job/part_edge_bands.h"
#include "project/job/shape_ref.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One line of the demand: a piece to cut, how many, from which material, with
// its outline, banding, grinding, rotation and mirroring rules. Owns its
// strings, its shape (through shape) and rotation_table (new[] of
// rotation_count values, null exactly when rotation_count is 0); copies are
// deep. With a shape, length and width are the main outline's box after
// reading. Angles in degrees. kind, row_index and the two format bytes are in
// no file form.
// The tolerance within which a part's reals compare equal (same_except_quantity).
constexpr double k_part_tolerance = 1e-6;
// The grain code of a part, stock item or used sheet without grain: a piece
// turns by its allow_rotation alone. The rectangular engine takes the codes
// as they are.
constexpr int8_t k_no_grain = -1;
// A part's allow_rotation when its grain decides how it may lie.
constexpr int8_t k_rotation_by_grain = -1;

struct t_part
{
    uint8_t kind; // k_item_bar or k_item_sheet
    t_measure length;
    t_measure width;
    int32_t quantity;
    int8_t grain;          // grain code for the rectangular engine; k_no_grain none
    int8_t allow_rotation; // 1 may turn a quarter, 0 may not, k_rotation_by_grain the grain decides
    t_string label;
    int32_t row_index; // position in its list or grid; -1 none
    int32_t id;
    t_string material; // compared without regard to case
    uint8_t use_it;    // 0: left out of optimisation
    t_string customer;
    t_part_edge_bands edge_band;
    double angle_1; // end angles of a bar item; 90 is a square cut
    double angle_2;
    t_grinding grinding;
    t_shape_ref shape;      // the true outline and holes; none for rectangles and bars
    double rotation_step;   // for the nesting engine
    double* rotation_table; // allowed rotations
    int32_t rotation_count;
    uint8_t allow_mirror;
    uint8_t length_format; // 0: bar results write the placed length as a fraction
    uint8_t width_format;
    int32_t color; // 0x00BBGGRR
    uint8_t utilized_in_optimization;

    // A sheet item, quantity 1, grain and allow_rotation -1, row_index and id
    // -1, use_it 1, end angles 90, formats 2, white; everything else empty or 0.
    t_part();
    t_part(const t_part& other);
    t_part& operator=(const t_part& other);
    ~t_part();

    // Exchanges every field with other, owned buffers included; nothing is copied.
    void swap(t_part& other);
    // Replaces the rotation table by a copy of count values (none for count < 1).
    void set_rotation_table(const double* values, int32_t count);

    // Equal in everything that defines a piece: sizes, grain, allow_rotation,
    // use_it, material, label and customer (case ignored), band names,
    // grinding, allow_mirror, the format bytes, step and end angles, color,
    // shape and rotation table. kind, quantity, row_index, id and
    // utilized_in_optimization are not compared. Reals within 1e-6.
    bool same_except_quantity(const t_part& other) const;

    // The engine a part goes to rests on these.
    // A bar item, or without shape a length or width of exactly 0.
    bool is_linear() const;
    // An axis-parallel rectangle the rectangular engine can cut: not a bar
    // item; the step 0, 90, 180, 270 or 360; without shape both sizes above
    // 0, with one a plain rectangular outline without holes.
    bool is_rectangular() const;
    // As is_rectangular, except that a part without shape needs only both
    // sizes above 0.
    bool is_rectangular_outline() const;
    bool is_true_shape() const;
    bool is_two_dimensional() const;
    // The part takes part in a run: use_it set and at least one piece. A
    // quantity of 0 or less (a damaged or hand-written file) leaves the row
    // out as if use_it were off.
    bool takes_part() const;

    // The size the rectangular engine cuts the part to: with subtract_bands
    // the length less the left and right band thicknesses and the width less
    // the top and bottom ones, with add_grinding both plus the grinding of
    // the same sides. The sides are the part's own, unturned; a placed piece
    // carries this size.
    void cut_size(uint8_t subtract_bands, uint8_t add_grinding, t_measure& length_out,
                  t_measure& width_out) const;

    // Rounds the first of length, width (up) and the four grindings (down)
    // that is off the denominator n; true when one changed.
    bool round_to_denominator(int32_t n);

    // The children of a "row" element. write_xml writes the full form the
    // program saves; the other two are the older rectangular and linear forms.
    // read_xml reads a row of any form into a freshly constructed part. Each
    // returns 1; read_xml returns a t_row_read (row_read.h): 1 for a row read,
    // another code for a row not to be used because a length, width or
    // grinding in it is not a valid number.
    int32_t write_xml(pugi::xml_node row) const;
    int32_t write_xml_rectangular(pugi::xml_node row) const;
    int32_t write_xml_linear(pugi::xml_node row) const;
    int32_t read_xml(pugi::xml_node row);
};

#endif
