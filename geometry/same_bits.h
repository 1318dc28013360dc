#ifndef ZARN_GEOMETRY_SAME_BITS_H
#define ZARN_GEOMETRY_SAME_BITS_H

struct t_circle;
struct t_polygon;
struct t_shape;

// Whether two outlines hold the same numbers to the bit (double_bits): for a
// polygon the count, every vertex and every edge record with all its fields,
// and the derived area, perimeter and box; for a circle its radius, area,
// centre and box; for a shape the same outline (polygon with polygon, circle
// with circle, absent with absent) and the same box. Outlines that match so
// give the same result in every computation made on them, which a comparison
// within a tolerance cannot promise.
bool same_bits(const t_polygon& a, const t_polygon& b);
bool same_bits(const t_circle& a, const t_circle& b);
bool same_bits(const t_shape& a, const t_shape& b);
// Owned outlines: both absent, or both present and the same to the bit.
bool same_bits(const t_polygon* a, const t_polygon* b);
bool same_bits(const t_circle* a, const t_circle* b);

#endif
