#ifndef ZARN_BENCH_DXF_OVERLAPPING_OUTLINES_DRAWING_H
#define ZARN_BENCH_DXF_OVERLAPPING_OUTLINES_DRAWING_H

// Drawings of outlines that lie near each other in great numbers, written
// into the temporary folder (dxf_bench_path) for the benches that read them.
// Each writer gives the file's path, or an empty text when it could not be
// written whole.

#include <cstdint>
#include <string>

// Overlapping circles (or squares) from levels levels of blocks, each
// placing the one below four times with a small offset and growth:
// 4^(levels-1) outlines, none inside another.
std::string write_overlapping_blocks(int32_t levels, bool squares);

// count concentric rings, each a closed polyline of two bulged vertices.
std::string write_two_vertex_rings(int32_t count);

#endif
