// The DXF import of drawings whose block names are defined again round after
// round among the entities, each round's definitions followed by an insert.
// Two names, P placing Q, both defined again every round and P inserted:
// each new block of Q changes what P may place, and that must cost a look at
// what Q makes now, not a walk of every block of P so far, or the import
// grows with the square of the rounds while placing nothing. The files are
// written once per case into the temporary folder; each iteration is one
// whole import, and the counters give the parts and holes it found.

#include "bench/dxf/dxf_bench_drawing.h"
#include "dxf/shape_importer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{

// The drawing's text with the blocks and entities of these cases.
class t_drawing_text : public t_dxf_text
{
  public:
    void begin_block(const char* name)
    {
        pair(0, "BLOCK");
        pair(8, "0");
        pair(2, name);
        pair(70, "0");
        real(10, 0.0);
        real(20, 0.0);
        real(30, 0.0);
    }
    void end_block()
    {
        pair(0, "ENDBLK");
        pair(8, "0");
    }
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
    void circle(double radius)
    {
        pair(0, "CIRCLE");
        pair(8, "0");
        real(10, 0.0);
        real(20, 0.0);
        real(30, 0.0);
        real(40, radius);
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

// What Q's blocks hold besides a text, and what P's first block adds.
enum class t_round_kind
{
    texts_only,            // nothing placed, nothing left out
    first_p_with_a_circle, // every insert places the first P's circle
    q_with_an_ellipse,     // every Q leaves an ellipse out at each placing
};

// rounds of: Q defined again, P defined again placing Q, P inserted on a
// square grid on a pitch of 25.
std::string write_two_names_defined_again(int32_t rounds, t_round_kind kind)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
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
            dxf.circle(5.0);
        dxf.insert("Q", 0.0, 0.0);
        dxf.end_block();
        dxf.insert("P", 25.0 * (i % per_row), 25.0 * (i / per_row));
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const char* names[] = {"two_names_text.dxf", "two_names_circle.dxf", "two_names_ellipse.dxf"};
    const std::string path = dxf_bench_path(names[static_cast<int>(kind)]);
    return dxf.save(path) ? path : std::string();
}

void run_imports(benchmark::State& state, t_round_kind kind)
{
    t_dxf_left_out left_out;
    run_dxf_imports(state, write_two_names_defined_again(static_cast<int32_t>(state.range(0)), kind), 0,
                    &left_out);
    state.counters["ellipses"] = static_cast<double>(left_out.ellipses);
}

// range rounds of two names defined again, one placing the other; texts
// only, so nothing is placed.
void BM_ImportTwoNamesDefinedAgainEachRound(benchmark::State& state)
{
    run_imports(state, t_round_kind::texts_only);
}

// The same, the first block of the inserted name also with a circle of
// radius 5: range circles.
void BM_ImportTwoNamesDefinedAgainFirstWithACircle(benchmark::State& state)
{
    run_imports(state, t_round_kind::first_p_with_a_circle);
}

// The same, every block of the placed name with an ellipse: what each insert
// leaves out grows with the rounds, and so must not make them walk again.
void BM_ImportTwoNamesDefinedAgainWithAnEllipse(benchmark::State& state)
{
    run_imports(state, t_round_kind::q_with_an_ellipse);
}

} // namespace

BENCHMARK(BM_ImportTwoNamesDefinedAgainEachRound)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportTwoNamesDefinedAgainFirstWithACircle)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportTwoNamesDefinedAgainWithAnEllipse)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
