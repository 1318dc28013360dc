// The DXF import, from reading the file to the parts with their holes, on two
// large drawings of the kind workshops bring: a perforated plate (one outline,
// many square holes as closed polylines) and one block of loose lines inserted
// many times (every insert a part of its own, linked line by line). The files
// are written once per case into the temporary folder; each iteration is one
// whole import, and the counters give the parts and holes it found.

#include "bench/dxf/dxf_bench_drawing.h"
#include "geometry/xml_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{

constexpr double k_pi = 3.141592653589793;

// The drawing's text with the outlines and lines of these cases.
class t_drawing_text : public t_dxf_text
{
  public:
    void closed_square(double x, double y, double side)
    {
        pair(0, "LWPOLYLINE");
        pair(8, "0");
        integer(90, 4);
        integer(70, 1);
        const double corners[4][2] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
        for (const auto& corner : corners)
        {
            real(10, corner[0]);
            real(20, corner[1]);
        }
    }
    void line(double x1, double y1, double x2, double y2)
    {
        pair(0, "LINE");
        pair(8, "0");
        real(10, x1);
        real(20, y1);
        real(11, x2);
        real(21, y2);
    }
};

// A plate of columns x rows square holes of side 2 on a pitch of 4, inside
// one square outline.
std::string write_perforated_plate(int32_t columns, int32_t rows)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    const double pitch = 4.0;
    dxf.pair(0, "LWPOLYLINE");
    dxf.pair(8, "0");
    dxf.integer(90, 4);
    dxf.integer(70, 1);
    const double length = columns * pitch + pitch;
    const double width = rows * pitch + pitch;
    const double outline[4][2] = {{0.0, 0.0}, {length, 0.0}, {length, width}, {0.0, width}};
    for (const auto& corner : outline)
    {
        dxf.real(10, corner[0]);
        dxf.real(20, corner[1]);
    }
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            dxf.closed_square(pitch + column * pitch, pitch + row * pitch, 2.0);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path("plate.dxf");
    return dxf.save(path) ? path : std::string();
}

// One block of `sides` loose lines forming a regular polygon of radius 10
// (every other line drawn backwards), inserted `inserts` times on a pitch of
// 25, each insert turned by a few degrees more than the one before.
std::string write_inserted_block(int32_t sides, int32_t inserts)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "BLOCKS");
    dxf.pair(0, "BLOCK");
    dxf.pair(8, "0");
    dxf.pair(2, "RING");
    dxf.integer(70, 0);
    dxf.real(10, 0.0);
    dxf.real(20, 0.0);
    dxf.real(30, 0.0);
    const double radius = 10.0;
    for (int32_t k = 0; k < sides; ++k)
    {
        const double a = 2.0 * k_pi * k / sides;
        const double b = 2.0 * k_pi * (k + 1) / sides;
        const double ax = radius * std::cos(a);
        const double ay = radius * std::sin(a);
        const double bx = radius * std::cos(b);
        const double by = radius * std::sin(b);
        if (k % 2 == 0)
            dxf.line(ax, ay, bx, by);
        else
            dxf.line(bx, by, ax, ay);
    }
    dxf.pair(0, "ENDBLK");
    dxf.pair(8, "0");
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    const int32_t per_row = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(inserts))));
    for (int32_t i = 0; i < inserts; ++i)
    {
        dxf.pair(0, "INSERT");
        dxf.pair(8, "0");
        dxf.pair(2, "RING");
        dxf.real(10, 25.0 * (i % per_row));
        dxf.real(20, 25.0 * (i / per_row));
        dxf.real(30, 0.0);
        dxf.real(50, 7.0 * (i % 50));
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path("inserts.dxf");
    return dxf.save(path) ? path : std::string();
}

// A plate of 200 x 100 square holes (range: the number of rows).
void BM_ImportPerforatedPlate(benchmark::State& state)
{
    run_dxf_imports(state, write_perforated_plate(200, static_cast<int32_t>(state.range(0))), 0);
}

// A block of 200 lines inserted range times.
void BM_ImportInsertedBlock(benchmark::State& state)
{
    run_dxf_imports(state, write_inserted_block(200, static_cast<int32_t>(state.range(0))), 0);
}

// ---- Blocks defined among the entities --------------------------------------
// Some writers put each block's definition right before its first INSERT, in
// the ENTITIES section. Every insert must then find the blocks defined so far
// without the blocks before being looked at again, so these files import as
// fast as the same blocks defined in the BLOCKS section.

void insert_entity(t_drawing_text& dxf, const std::string& name, double x, double y)
{
    dxf.pair(0, "INSERT");
    dxf.pair(8, "0");
    dxf.pair(2, name.c_str());
    dxf.real(10, x);
    dxf.real(20, y);
    dxf.real(30, 0.0);
}

// The name of block i: the prefix and the number.
std::string block_name(int32_t i, const char* prefix = "B")
{
    char number[k_int_text_size];
    format_int(number, sizeof number, i);
    return std::string(prefix) + number;
}

// Where insert i of count goes: a square grid on a pitch of 25.
void grid_point(int32_t i, int32_t count, double& x, double& y)
{
    const int32_t per_row = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    x = 25.0 * (i % per_row);
    y = 25.0 * (i / per_row);
}

// Blocks B0 to Bcount-1 of one circle each, every one inserted once on the
// grid: each definition followed by its insert among the entities, or all
// definitions in the BLOCKS section and the inserts in the same order after.
std::string write_one_circle_blocks(int32_t count, bool among_entities)
{
    t_drawing_text dxf;
    if (!among_entities)
    {
        dxf.pair(0, "SECTION");
        dxf.pair(2, "BLOCKS");
        for (int32_t i = 0; i < count; ++i)
        {
            dxf.begin_block(block_name(i));
            dxf.circle(0.0, 0.0, 5.0);
            dxf.end_block();
        }
        dxf.pair(0, "ENDSEC");
    }
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    for (int32_t i = 0; i < count; ++i)
    {
        if (among_entities)
        {
            dxf.begin_block(block_name(i));
            dxf.circle(0.0, 0.0, 5.0);
            dxf.end_block();
        }
        double x = 0.0;
        double y = 0.0;
        grid_point(i, count, x, y);
        insert_entity(dxf, block_name(i), x, y);
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path(among_entities ? "among_entities.dxf" : "blocks_section.dxf");
    return dxf.save(path) ? path : std::string();
}

// Blocks in groups of four among the entities, each defined and then
// inserted: a block of one circle that also inserts the next block of its
// group, 3 units to the right, before that block is defined (so its insert
// finds it only later). At the end of each group its first block is inserted
// again and places the group's four circles.
std::string write_blocks_placing_the_next(int32_t count)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    const int32_t inserts = count + count / 4;
    int32_t placed = 0;
    double x = 0.0;
    double y = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        dxf.begin_block(block_name(i));
        dxf.circle(0.0, 0.0, 1.0);
        if (i % 4 != 3 && i + 1 < count)
            insert_entity(dxf, block_name(i + 1), 3.0, 0.0);
        dxf.end_block();
        grid_point(placed++, inserts, x, y);
        insert_entity(dxf, block_name(i), x, y);
        if (i % 4 == 3)
        {
            grid_point(placed++, inserts, x, y);
            insert_entity(dxf, block_name(i - 3), x, y);
        }
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path("placing_the_next.dxf");
    return dxf.save(path) ? path : std::string();
}

// range blocks of one circle, each defined among the entities right before
// its insert.
void BM_ImportBlocksAmongTheEntities(benchmark::State& state)
{
    run_dxf_imports(state, write_one_circle_blocks(static_cast<int32_t>(state.range(0)), true), 0);
}

// The same blocks and inserts with the blocks in the BLOCKS section.
void BM_ImportBlocksInTheBlocksSection(benchmark::State& state)
{
    run_dxf_imports(state, write_one_circle_blocks(static_cast<int32_t>(state.range(0)), false), 0);
}

// range blocks in groups of four placing each other, among the entities.
void BM_ImportBlocksPlacingTheNextAmongTheEntities(benchmark::State& state)
{
    run_dxf_imports(state, write_blocks_placing_the_next(static_cast<int32_t>(state.range(0))), 0);
}
// ---- end of the blocks defined among the entities -----------------------------

// Many separate circles: a row of them, and one circle placed by blocks nested
// ten levels deep, each block placing the one below four times. Every circle
// is a part of its own; the sort into outlines and holes must not test every
// circle against every other.

// count circles of radius 1 on a pitch of 3 along x.
std::string write_circles_in_a_row(int32_t count)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    for (int32_t i = 0; i < count; ++i)
        dxf.circle(3.0 * i, 0.0, 1.0);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path("circle_row.dxf");
    return dxf.save(path) ? path : std::string();
}

// Block C0 holds one circle of radius 0.4 (with squares, one square of side
// 0.8); block Ck places C(k-1) four times, at x = 0, 1, 2 and 3, so that most
// of the 4^(levels-1) circles lie on top of others (28 places for ten levels)
// and none inside another. The drawing places the last block once.
std::string write_nested_blocks(int32_t levels, bool squares)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "BLOCKS");
    for (int32_t level = 0; level < levels; ++level)
    {
        dxf.begin_block(block_name(level, "C"));
        if (level == 0 && squares)
            dxf.closed_square(-0.4, -0.4, 0.8);
        else if (level == 0)
            dxf.circle(0.0, 0.0, 0.4);
        for (int32_t k = 0; level > 0 && k < 4; ++k)
            insert_entity(dxf, block_name(level - 1, "C"), k, 0.0);
        dxf.end_block();
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    insert_entity(dxf, block_name(levels - 1, "C"), 0.0, 0.0);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path(squares ? "nested_squares.dxf" : "nested_circles.dxf");
    return dxf.save(path) ? path : std::string();
}

// range circles in one row.
void BM_ImportCirclesInARow(benchmark::State& state)
{
    run_dxf_imports(state, write_circles_in_a_row(static_cast<int32_t>(state.range(0))), 0);
}

// One circle through range levels of blocks: 4^(range-1) circles.
void BM_ImportNestedCircleBlocks(benchmark::State& state)
{
    run_dxf_imports(state, write_nested_blocks(static_cast<int32_t>(state.range(0)), false), 0);
}

// One square through range levels of blocks: 4^(range-1) squares, most of
// them on top of others.
void BM_ImportNestedSquareBlocks(benchmark::State& state)
{
    run_dxf_imports(state, write_nested_blocks(static_cast<int32_t>(state.range(0)), true), 0);
}

// ---- One block name defined again before each of its inserts ---------------
// A writer that puts each block's definition right before its insert may
// reuse one name for all of them. Every insert places every block of that
// name defined so far; blocks that copy nothing (a text only) must cost no
// walk over the earlier definitions, or the import grows with the square of
// the rounds while the bound on copied entities never stops it.

void text_entity(t_drawing_text& dxf, double x, double y)
{
    dxf.pair(0, "TEXT");
    dxf.pair(8, "0");
    dxf.real(10, x);
    dxf.real(20, y);
    dxf.real(30, 0.0);
    dxf.real(40, 1.0);
    dxf.pair(1, "T");
}

// rounds of: block P defined among the entities, then inserted on the grid.
// Each definition holds a text only, or the first also a circle of radius
// 5, which every insert then places again.
std::string write_one_name_defined_again(int32_t rounds, bool first_with_circle)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    for (int32_t i = 0; i < rounds; ++i)
    {
        dxf.begin_block("P");
        if (i == 0 && first_with_circle)
            dxf.circle(0.0, 0.0, 5.0);
        text_entity(dxf, 0.0, 0.0);
        dxf.end_block();
        double x = 0.0;
        double y = 0.0;
        grid_point(i, rounds, x, y);
        insert_entity(dxf, "P", x, y);
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path(first_with_circle ? "one_name_circle.dxf" : "one_name_text.dxf");
    return dxf.save(path) ? path : std::string();
}

// range rounds of one name defined again with a text only: nothing placed.
void BM_ImportOneNameDefinedAgainBeforeEachInsert(benchmark::State& state)
{
    run_dxf_imports(state, write_one_name_defined_again(static_cast<int32_t>(state.range(0)), false), 0);
}

// range rounds whose first definition also holds a circle: range circles.
void BM_ImportOneNameDefinedAgainFirstWithACircle(benchmark::State& state)
{
    run_dxf_imports(state, write_one_name_defined_again(static_cast<int32_t>(state.range(0)), true), 0);
}
// ---- end of one block name defined again --------------------------------------

// ---- Outlines piled up and nested in each other ---------------------------
// Outlines of two kinds on top of each other (every circle inside every
// square, or every square inside every circle) and rings nested in each
// other (each pair a part with one hole). Each outline taken must not make
// the sort look again at the outlines taken before it. These cases import
// with layers mixed, as the shape editor does by default.

// The closed square of side 2 half about the origin.
void centred_square(t_drawing_text& dxf, double half)
{
    dxf.closed_square(-half, -half, 2.0 * half);
}

// Block P0 holds a square of side 2 with a circle of radius 0.5 in it (or a
// square of side 1 in a circle of radius 1); block Pk places P(k-1) twice at
// the origin. The drawing places the last block once: 2^(levels-1) squares
// and as many circles, all on one place.
std::string write_piled_pairs(int32_t levels, bool circles_in_squares)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "BLOCKS");
    for (int32_t level = 0; level < levels; ++level)
    {
        dxf.begin_block(block_name(level, "P"));
        if (level == 0 && circles_in_squares)
        {
            centred_square(dxf, 1.0);
            dxf.circle(0.0, 0.0, 0.5);
        }
        else if (level == 0)
        {
            centred_square(dxf, 0.5);
            dxf.circle(0.0, 0.0, 1.0);
        }
        for (int32_t k = 0; level > 0 && k < 2; ++k)
            insert_entity(dxf, block_name(level - 1, "P"), 0.0, 0.0);
        dxf.end_block();
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    insert_entity(dxf, block_name(levels - 1, "P"), 0.0, 0.0);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path =
        dxf_bench_path(circles_in_squares ? "piled_circles_in_squares.dxf" : "piled_squares_in_circles.dxf");
    return dxf.save(path) ? path : std::string();
}

// count squares about the origin, of sides 2, 4, 6 and so on, written from
// the largest in or from the smallest out.
std::string write_concentric_squares(int32_t count, bool outermost_first)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    for (int32_t i = 0; i < count; ++i)
        centred_square(dxf, outermost_first ? count - i : i + 1);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path =
        dxf_bench_path(outermost_first ? "squares_outermost_first.dxf" : "squares_innermost_first.dxf");
    return dxf.save(path) ? path : std::string();
}

// Block R0 holds a circle of radius 1 (or a square of side 2) about the
// origin; block Rk places R(k-1) at scale 1 and at scale 1.001^(2^(k-1)),
// so that the last block, placed once, gives 2^(levels-1) rings of scales
// 1.001^j, one inside the next.
std::string write_scaled_rings(int32_t levels, bool squares)
{
    t_drawing_text dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "BLOCKS");
    double step = 1.001;
    for (int32_t level = 0; level < levels; ++level)
    {
        dxf.begin_block(block_name(level, "R"));
        if (level == 0 && squares)
            centred_square(dxf, 1.0);
        else if (level == 0)
            dxf.circle(0.0, 0.0, 1.0);
        if (level > 0)
        {
            insert_entity(dxf, block_name(level - 1, "R"), 0.0, 0.0);
            insert_entity(dxf, block_name(level - 1, "R"), 0.0, 0.0);
            dxf.real(41, step);
            dxf.real(42, step);
            step *= step;
        }
        dxf.end_block();
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    insert_entity(dxf, block_name(levels - 1, "R"), 0.0, 0.0);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const std::string path = dxf_bench_path(squares ? "scaled_square_rings.dxf" : "scaled_circle_rings.dxf");
    return dxf.save(path) ? path : std::string();
}

// 2^(range-1) circles piled up inside as many squares.
void BM_ImportPiledCirclesInSquares(benchmark::State& state)
{
    run_dxf_imports(state, write_piled_pairs(static_cast<int32_t>(state.range(0)), true), 1);
}

// 2^(range-1) squares piled up inside as many circles.
void BM_ImportPiledSquaresInCircles(benchmark::State& state)
{
    run_dxf_imports(state, write_piled_pairs(static_cast<int32_t>(state.range(0)), false), 1);
}

// range(0) concentric squares, the largest written first when range(1) is 1.
void BM_ImportConcentricSquares(benchmark::State& state)
{
    run_dxf_imports(state,
                    write_concentric_squares(static_cast<int32_t>(state.range(0)), state.range(1) == 1), 1);
}

// 2^(range-1) concentric circles from scaled blocks.
void BM_ImportScaledCircleRings(benchmark::State& state)
{
    run_dxf_imports(state, write_scaled_rings(static_cast<int32_t>(state.range(0)), false), 1);
}

// 2^(range-1) concentric squares from scaled blocks.
void BM_ImportScaledSquareRings(benchmark::State& state)
{
    run_dxf_imports(state, write_scaled_rings(static_cast<int32_t>(state.range(0)), true), 1);
}
// ---- end of the outlines piled up and nested in each other ------------------

} // namespace

BENCHMARK(BM_ImportPerforatedPlate)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportInsertedBlock)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Blocks defined among the entities.
BENCHMARK(BM_ImportBlocksAmongTheEntities)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportBlocksInTheBlocksSection)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportBlocksPlacingTheNextAmongTheEntities)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Many separate circles.
BENCHMARK(BM_ImportCirclesInARow)
    ->Arg(65536)
    ->Arg(131072)
    ->Arg(262144)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportNestedCircleBlocks)->Arg(8)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportNestedSquareBlocks)->Arg(7)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

// One block name defined again before each of its inserts.
BENCHMARK(BM_ImportOneNameDefinedAgainBeforeEachInsert)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportOneNameDefinedAgainFirstWithACircle)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Outlines piled up and nested in each other.
BENCHMARK(BM_ImportPiledCirclesInSquares)->DenseRange(9, 14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportPiledSquaresInCircles)->DenseRange(9, 14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportConcentricSquares)
    ->ArgsProduct({{1250, 2500, 5000, 10000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportScaledCircleRings)->DenseRange(10, 14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportScaledSquareRings)->DenseRange(10, 14)->Unit(benchmark::kMillisecond)->Iterations(1);
