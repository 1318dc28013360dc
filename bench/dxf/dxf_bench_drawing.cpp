/*
 * Builds DXF text in memory, saves it to a temporary file and measures importing it. The entity
 * and block helpers all end in pair, which appends one group code and its value. run_dxf_imports
 * makes a new importer for each iteration, and count_parts, its completion callback, tallies the
 * result into a t_import_count shared by all iterations. The drawing must be saved before the run,
 * which deletes it at the end.
 */
#include "bench/dxf/dxf_bench_drawing.h"

#include "geometry/xml_text.h"
#include "dxf/shape_importer.h"

#include <cstdio>
#include <unistd.h>

namespace
{

// The linking distance of the technical parameters' defaults.
constexpr double k_linking_distance = 0.01;

struct t_import_count
{
    // Set to the iteration's importer before the import and cleared after it, since that importer
    // dies with the iteration.
    t_shape_importer* importer = nullptr;
    int64_t parts = 0;
    int64_t holes = 0;
};

// Counts what the import built, while its groups exist.
void count_parts(void* user)
{
    t_import_count& count = *static_cast<t_import_count*>(user);
    // Starting from zero makes the counters those of one import, not a sum over the iterations.
    count.parts = 0;
    count.holes = 0;
    for (int32_t g = 0; g < count.importer->get_group_count(); ++g)
    {
        char name[256];
        count.importer->get_group_name(g, name, sizeof name);
        const int32_t parts = count.importer->get_part_count(name);
        for (int32_t p = 0; p < parts; ++p)
        {
            t_imported_outline outline;
            if (count.importer->get_part_info(name, p, outline))
            {
                ++count.parts;
                count.holes += outline.hole_count;
            }
        }
    }
}

} // namespace

// Code and value each take a line, so pair(0, "EOF") adds "0", "EOF" and their line ends; a line
// break inside value would shift every pair after it.
void t_dxf_text::pair(int code, const char* value)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, code);
    text += number;
    text += '\n';
    text += value;
    text += '\n';
}

void t_dxf_text::real(int code, double value)
{
    char number[k_real_text_size];
    format_real(number, sizeof number, value);
    pair(code, number);
}

void t_dxf_text::integer(int code, int64_t value)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, value);
    pair(code, number);
}

void t_dxf_text::begin_block(const std::string& name)
{
    pair(0, "BLOCK");
    pair(8, "0");
    pair(2, name.c_str());
    integer(70, 0);
    // A base point at the origin means an insert moves the contents by exactly its own position: a
    // circle at 0, 0 inserted at 25, 0 is centred there.
    real(10, 0.0);
    real(20, 0.0);
    real(30, 0.0);
}

void t_dxf_text::end_block()
{
    pair(0, "ENDBLK");
    pair(8, "0");
}

void t_dxf_text::circle(double x, double y, double radius)
{
    pair(0, "CIRCLE");
    pair(8, "0");
    real(10, x);
    real(20, y);
    real(30, 0.0);
    real(40, radius);
}

bool t_dxf_text::save(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail only when flushed.
    return std::fclose(file) == 0 && written;
}

std::string dxf_bench_path(const char* name)
{
    char pid[k_int_text_size];
    format_int(pid, sizeof pid, static_cast<int64_t>(getpid()));
    // The process id keeps benches running at the same time from overwriting each other's
    // drawings.
    return std::string("/tmp/zarn_dxf_bench_") + pid + "_" + name;
}

void run_dxf_imports(benchmark::State& state, const std::string& path, uint32_t allow_mix_layers,
                     t_dxf_left_out* left_out)
{
    if (path.empty())
    {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    t_import_count count;
    for (auto _ : state)
    {
        t_shape_importer importer;
        count.importer = &importer;
        importer.set_linking_distance(k_linking_distance);
        importer.set_link_mode(0);
        importer.set_allow_mix_layers(allow_mix_layers);
        // Must be registered before import_dxf, as the groups can only be counted while they
        // exist.
        importer.set_completion_callback(count_parts, &count);
        importer.import_dxf(path.c_str());
        int32_t status = -1;
        double gap = 0.0;
        importer.get_status(status, gap);
        if (status != k_import_done)
            state.SkipWithError("the import did not end done");
        if (left_out != nullptr)
            importer.get_left_out(*left_out);
        count.importer = nullptr;
    }
    state.counters["parts"] = static_cast<double>(count.parts);
    state.counters["holes"] = static_cast<double>(count.holes);
    std::remove(path.c_str());
}
