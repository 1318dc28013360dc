#ifndef ZARN_BENCH_DXF_BLOCK_REDEFINITION_DRAWING_H
#define ZARN_BENCH_DXF_BLOCK_REDEFINITION_DRAWING_H

// Drawings whose block names are defined again round after round among the
// entities, written into the temporary folder (dxf_bench_path) for the
// benches that read them.

#include <cstdint>
#include <string>

// What Q's blocks hold besides a text, and what P's first block adds.
enum class t_round_kind
{
    texts_only,            // nothing placed, nothing left out
    first_p_with_a_circle, // every insert places the first P's circle
    q_with_an_ellipse,     // every Q leaves an ellipse out at each placing
};

// rounds of: Q defined again, P defined again placing Q, P inserted on a
// square grid on a pitch of 25. The file's path, or an empty text when it
// could not be written whole.
std::string write_two_names_defined_again(int32_t rounds, t_round_kind kind);

#endif
