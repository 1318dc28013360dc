#ifndef ZARN_CONTROLLER_INTEGER_SCALE_H
#define ZARN_CONTROLLER_INTEGER_SCALE_H

#include <cstdint>

struct t_measure;
struct t_part;
struct t_parts_list;
struct t_sheet_result;
struct t_stock_list;
struct t_technical_parameters;

// The integer units of the rectangular and bar engines. A scale is 10 to the
// power of a digit count, kept beside it; a value goes to an engine as
// floor(value x scale + 0.5) and comes back divided by the scale (areas by
// its square). The scale of a job is the smallest power of ten that makes
// each of its values whole within 1e-6, taking the values one by one; neither
// the scale nor a scaled value may exceed k_integer_scale_limit.
//
// Every search returns false at the first value it cannot bring to the
// units, copies that value into offending, and leaves in scale and digits
// what it had reached. Pure functions of their arguments; any thread.

// INT32_MAX / 10, rounded down.
constexpr double k_integer_scale_limit = 214748364.0;

// Modes of compute_integer_scale.
constexpr int32_t k_scale_mode_bar = 1;
constexpr int32_t k_scale_mode_rectangular = 2;

// One value: when value x scale is not whole, multiplies scale by 10 (and the
// running product with it) until it is, one digit per step. Fails when the
// product or the scale passes the limit.
bool extend_integer_scale(const t_measure& value, double& scale, int32_t& digits, t_measure& offending);
// value x scale does not exceed the limit (only the upper side is tested).
bool check_scaled_range(const t_measure& value, t_measure& offending, double scale);

// The scale of one material's job, from 1: the used parts with a quantity
// (length and width; in the rectangular mode also their band thicknesses when
// bands are subtracted and their grinding when grinding is added; in the bar
// mode also their left and right grinding when it is added), the used stock
// items with a quantity (length, width, the four trims) and the mode's
// parameters; then the range of every one of those values at the final scale.
bool compute_integer_scale(const t_parts_list& parts, const t_stock_list& stock,
                           const t_technical_parameters& parameters, int32_t mode, double& scale,
                           int32_t& digits, t_measure& offending);

// The scale of a finished rectangular sheet (its used sheet, every placed
// piece with its bands and grinding, the rectangular parameters) and of a
// part to be inserted into it (its sizes, and its bands and grinding as the
// flags say), from 1.
bool compute_sheet_integer_scale(const t_sheet_result& sheet, const t_part& part,
                                 const t_technical_parameters& parameters, double& scale, int32_t& digits,
                                 t_measure& offending);
// The same without a part.
bool compute_sheet_integer_scale_alone(const t_sheet_result& sheet, const t_technical_parameters& parameters,
                                       double& scale, int32_t& digits, t_measure& offending);
// Widens the scale given so that the part fits too, then checks the range of
// everything compute_sheet_integer_scale checks.
bool extend_sheet_integer_scale(const t_sheet_result& sheet, const t_part& part,
                                const t_technical_parameters& parameters, double& scale, int32_t& digits,
                                t_measure& offending);

// v truncated toward zero to a 32-bit integer; beyond the range its nearest
// end, and 0 for NaN, so that no value makes the conversion undefined.
int32_t saturate_to_int32(double v);
// A value in engine units: floor(value x scale + 0.5), saturated.
int32_t to_engine_units(const t_measure& value, double scale);

#endif
