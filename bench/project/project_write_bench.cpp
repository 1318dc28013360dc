// The project writer on one board of many placed pieces, as a save after a
// run writes it. ProjectWriteBoard/<pieces> lays that many pieces of 25 x 20
// in rows of 240 on a 6000 x 6000 board (72,000 fill it), every other row
// 0.5 lower, so that half the coordinates are whole and half carry a
// decimal, and writes the project (one parts row, one board, the default
// technical parameters and the layout) to a file in the temporary folder at
// each iteration. ZARN_PROJECT_WRITE_OUT names a path that receives the
// written file, to be compared byte for byte with another build's. Under
// callgrind, --toggle-collect='save_project_file*' counts the writer alone.

#include "geometry/list.h"
#include "geometry/xml_text.h"
#include "project/files/project_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

constexpr int32_t k_pieces_per_row = 240;
constexpr int k_piece_length = 25;
constexpr int k_piece_width = 20;
constexpr int k_board_side = 6000;

void lay_board(t_sheet_result& sheet, int32_t pieces)
{
    sheet.sheet.length = t_measure(k_board_side);
    sheet.sheet.width = t_measure(k_board_side);
    sheet.sheet.usable_bottom = t_measure_point(t_measure(k_board_side), t_measure(k_board_side));
    sheet.sheet.label = "board";
    sheet.sheet.material = "board";
    sheet.sheet.stock_index = 0;
    sheet.resize_pieces(pieces);
    for (int32_t i = 0; i < pieces; ++i)
    {
        t_placed_piece& piece = sheet.pieces[i];
        const int32_t row = i / k_pieces_per_row;
        const double x = static_cast<double>((i % k_pieces_per_row) * k_piece_length);
        const double y = row * k_piece_width + (row % 2 != 0 ? 0.5 : 0.0);
        piece.length = t_measure(k_piece_length);
        piece.width = t_measure(k_piece_width);
        piece.top.x = x;
        piece.top.y = y;
        piece.bottom.x = x + k_piece_length;
        piece.bottom.y = y + k_piece_width;
        piece.label = "s";
        piece.row_index = 0;
    }
    sheet.quantity = 1;
}

void ProjectWriteBoard(benchmark::State& state)
{
    const int32_t pieces = static_cast<int32_t>(state.range(0));
    t_parts_list parts;
    t_part part;
    part.length = t_measure(k_piece_length);
    part.width = t_measure(k_piece_width);
    part.quantity = pieces;
    part.label = "s";
    part.material = "board";
    part.row_index = 0;
    parts.append(part);
    t_stock_list stock;
    t_stock_item board;
    board.length = t_measure(k_board_side);
    board.width = t_measure(k_board_side);
    board.label = "board";
    board.material = "board";
    board.row_index = 0;
    stock.append(board);
    t_technical_parameters parameters;
    t_sheet_result* sheet = new t_sheet_result();
    lay_board(*sheet, pieces);
    t_list sheets;
    sheets.append(sheet);

    char pid[k_int_text_size];
    format_int(pid, sizeof pid, static_cast<int64_t>(getpid()));
    const char* out = std::getenv("ZARN_PROJECT_WRITE_OUT");
    const std::string path = out != nullptr && *out != '\0'
                                 ? std::string(out)
                                 : std::string("/tmp/zarn_project_write_bench_") + pid + ".xml";
    bool written = true;
    for (auto _ : state)
        written = save_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr,
                                    &sheets, nullptr, nullptr, true, nullptr, nullptr, nullptr, nullptr) &&
                  written;
    if (out == nullptr || *out == '\0')
        std::remove(path.c_str());
    sheets.clear();
    delete sheet;
    if (!written)
        state.SkipWithError("the project could not be written");
    state.counters["pieces"] = pieces;
}
BENCHMARK(ProjectWriteBoard)->Arg(72000)->Unit(benchmark::kMillisecond);

} // namespace
