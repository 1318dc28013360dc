// The DXF import of drawings whose block names are defined again round after
// round among the entities, each round's definitions followed by an insert.
// Two names, P placing Q, both defined again every round and P inserted:
// each new block of Q changes what P may place, and that must cost a look at
// what Q makes now, not a walk of every block of P so far, or the import
// grows with the square of the rounds while placing nothing. The files are
// written once per case into the temporary folder; each iteration is one
// whole import, and the counters give the parts and holes it found.

#include "bench/dxf/block_redefinition_drawing.h"
#include "bench/dxf/dxf_bench_drawing.h"
#include "dxf/shape_importer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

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
