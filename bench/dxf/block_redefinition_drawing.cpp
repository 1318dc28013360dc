/*
 * Writes a drawing that defines the blocks Q and P anew in each round, inside the ENTITIES
 * section, and then inserts P once. Q comes first in a round, so the insert inside P names a block
 * already defined. The whole text is built in memory and saved in one go at the end.
 */
#include "bench/dxf/block_redefinition_drawing.h"

#include "bench/dxf/dxf_bench_drawing.h"

#include <cmath>
#include <string>

namespace
{

// The drawing's text with the blocks and entities of these cases.
class t_drawing_text : public t_dxf_text
{
  public:
    void text_entity()
    {
        pair(0, "TEXT");
        pair(8, "0");
        real(10, 0.0);
        real(20, 0.0);
        real(30, 0.0);
        real(40, 1.0);
        pair(1, "T");
    }
    // A full ellipse, which the import leaves out and counts.
    void ellipse()
    {
        pair(0, "ELLIPSE");
        pair(8, "0");
        real(10, 0.0);
        real(20, 0.0);
        real(30, 0.0);
        real(11, 1.0);
        real(21, 0.0);
        real(31, 0.0);
        real(40, 0.5);
        // Parameters from 0 to 2 pi make the ellipse a closed curve.
        real(41, 0.0);
        real(42, 6.283185307179586);
    }
    void insert(const char* name, double x, double y)
    {
        pair(0, "INSERT");
        pair(8, "0");
        pair(2, name);
        real(10, x);
        real(20, y);
        real(30, 0.0);
    }
};

} // namespace

std::string write_two_names_defined_again(int32_t rounds, t_round_kind kind)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    // The shortest row that keeps the grid square: 10,000 rounds give 100 a row, so round 250
    // lands at x 1250, y 50.
    const int32_t per_row = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(rounds))));
    for (int32_t i = 0; i < rounds; ++i)
    {
        dxf.begin_block("Q");
        if (kind == t_round_kind::q_with_an_ellipse)
            dxf.ellipse();
        dxf.text_entity();
        dxf.end_block();
        dxf.begin_block("P");
        if (i == 0 && kind == t_round_kind::first_p_with_a_circle)
            dxf.circle(0.0, 0.0, 5.0);
        dxf.insert("Q", 0.0, 0.0);
        dxf.end_block();
        dxf.insert("P", 25.0 * (i % per_row), 25.0 * (i / per_row));
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    // Indexed by the value of kind, so the order must follow t_round_kind.
    const char* names[] = {"two_names_text.dxf", "two_names_circle.dxf", "two_names_ellipse.dxf"};
    const std::string path = dxf_bench_path(names[static_cast<int>(kind)]);
    return dxf.save(path) ? path : std::string();
}
