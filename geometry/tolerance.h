#ifndef ZARN_GEOMETRY_TOLERANCE_H
#define ZARN_GEOMETRY_TOLERANCE_H

#include <cstdint>

// Tolerance, rounding and sign functions. Every comparison of reals takes its
// tolerance as an argument; pure and re-entrant, callable from any thread.

extern const int32_t g_powers_of_ten[10]; // 1, 10, ... 1,000,000,000

constexpr double k_pi = 3.141592653589793;
constexpr double k_half_pi = 1.5707963267948966;
constexpr double k_two_pi = 6.283185307179586;

double min_of(double a, double b);
double max_of(double a, double b);

// |a - b| <= eps.
bool is_equal(double a, double b, double eps);

// 0 when |a - b| <= eps; otherwise -1 when a < b, else 1.
int32_t compare_with_tolerance(double a, double b, double eps);

// asin and acos in radians with arguments near or beyond +-1 clamped to the end values.
double clamped_asin(double x, double eps);
double clamped_acos(double x, double eps);

// 0 for x within eps of zero or negative, else sqrt(x).
double safe_sqrt(double x, double eps);

// x to n decimals, halves away from zero; follows the binary value (no decimal correction).
double round_to_decimals(int32_t n, double x);

// x cut toward zero to n decimals for 0 <= n <= 9; x itself for any other n.
double truncate_to_decimals(int32_t n, double x);

// Ceiling of x * 10^n; an excess of at most 1e-10 over an integer is ignored.
int64_t scaled_ceil(int32_t n, double x);

// floor(x + 0.5): halves go up, also for negative x.
int64_t round_to_int(double x);

// 1 when x >= 0 or |x| <= 1e-6, else -1.
int32_t sign_of(double x);

// A new text holding x printed with "%lf" (inf and nan as "inf", "-inf", "nan").
// The caller owns it and frees it with delete[].
char* double_to_new_string(double x);

#endif
