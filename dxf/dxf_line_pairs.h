#ifndef ZARN_DXF_DXF_LINE_PAIRS_H
#define ZARN_DXF_DXF_LINE_PAIRS_H

#include <cstdint>

// What a look at a DXF file's code and value lines found before the file goes
// to dxflib's reader, which trusts them: it writes outside its arrays for
// misplaced polyline groups, allocates whatever a count says, splits long
// lines into misaligned pairs, drops a last entity without its end, takes
// a blank real for a number it never set and the largest double for a
// number beyond it.
enum t_dxf_line_pair_fault : int32_t
{
    k_dxf_pairs_ok = 0,
    k_dxf_pairs_unreadable = 1,           // cannot be opened or read
    k_dxf_pairs_not_text = 2,             // holds a NUL byte
    k_dxf_pairs_line_too_long = 3,        // longer than the reader's line buffer
    k_dxf_pairs_code_not_integer = 4,     // a code line is not a whole number
    k_dxf_pairs_no_end = 5,               // the last pair is not 0 / EOF, or lacks its value
    k_dxf_pairs_vertex_before_count = 6,  // LWPOLYLINE: a 10 or 42 before its 90, or no 90
    k_dxf_pairs_bulge_before_vertex = 7,  // LWPOLYLINE: a 42 before the first 10 after the 90
    k_dxf_pairs_count_too_large = 8,      // a count (90, 72, 73, 74, 76) above the pairs left
    k_dxf_pairs_real_value_blank = 9,     // a real-valued code with an empty or blank value
    k_dxf_pairs_real_value_overflows = 10 // a real-valued code whose number is beyond a double
};

// Reads the file at path (UTF-8, as bytes; twice, the first time to count its
// lines) and tells whether dxflib may read it. It interprets no entity beyond
// the groups above; blank lines after the last pair are allowed, and so are
// lines ending in a carriage return and a line feed, a last line without its
// line feed, and a UTF-8 byte-order mark before the first code (0). A value of
// a real-valued code (10-59, 110-149, 210-239, 1010-1059) must hold more than
// blanks: dxflib's number conversion leaves its result unset for one, and the
// import would take whatever that held for a coordinate. Nor may its number
// be too large for a double ("1e999", "-1e999"): the conversion gives the
// largest double for it, which would become geometry. A number too small for
// a double's full precision (a subnormal) reads as the conversion reads it.
// Other values may be blank (an integer code then reads 0, a text code the
// empty text). Nothing but reading.
t_dxf_line_pair_fault check_dxf_line_pairs(const char* path);

#endif
