#include "zarn2/app/batch/batch_mode.h"

#include "controller/optimizer.h"
#include "controller/run_outcome.h"
#include "project/settings/interface_store.h"
#include "project/files/project_file.h"
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/batch/batch_arguments.h"
#include "zarn2/app/batch/batch_outcome_message.h"
#include "zarn2/app/batch/output_not_written.h"
#include "zarn2/app/batch/stop_file_watch.h"
#include "zarn2/app/run_outcome_message.h"
#include "zarn2/app/thread_counts.h"
#include "dxf/results_dxf_export.h"
#include "zarn2/render/results_pictures.h"

#include <wx/image.h>

#include <atomic>
#include <cerrno>

namespace
{
constexpr size_t k_project_argument = 1;
constexpr size_t k_first_output_argument = 2;

// Every output not written is named with the reason.
void report_not_written(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "Zarnline: cannot write %s: %s\n", path.c_str(), reason.c_str());
}

// Drawings and pictures show the true-shape and rectangular sheets alone: of
// a run without any (a bar job, or a run that placed nothing) they would
// show nothing, so none is written and the output is named with the reason.
void report_nothing_to_draw(const std::string& path)
{
    report_not_written(path, "the results hold no true-shape or rectangular sheet to draw");
}

// The first output's error text: the version line and "ERROR: " with the error.
void write_error_file(const std::string& path, const std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
    {
        report_not_written(path, system_reason(errno));
        return;
    }
    errno = 0;
    bool written = std::fprintf(file, "%s\nERROR: %s\n", g_interface_store.version.text, error.c_str()) > 0;
    int system_error = errno;
    if (std::fclose(file) != 0 && written)
    {
        written = false;
        system_error = errno;
    }
    if (!written)
        report_not_written(path, system_reason(system_error));
}

void report_error(const std::string& error)
{
    std::fprintf(stderr, "Zarnline: %s\n", error.c_str());
}

void run_batch_job(const std::vector<std::string>& arguments);

bool has_results(const t_optimizer& optimizer)
{
    return optimizer.results_2d->count > 0 || optimizer.results_1d->count > 0 ||
           optimizer.results_nest->count > 0;
}

bool has_sheets(const t_optimizer& optimizer)
{
    return optimizer.results_2d->count > 0 || optimizer.results_nest->count > 0;
}

// The folder with its separator and the file name without its extension.
std::string dxf_base_name(const std::string& path)
{
    const size_t name_start = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < name_start)
        return path;
    return path.substr(0, dot);
}
// The run finds each placed piece's part and each used sheet's stock item by
// its row index, which the grids give the records in the window; without
// them the records of a loaded project carry none.
void number_rows(t_optimizer& optimizer)
{
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        optimizer.parts->items[i].row_index = i;
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
        optimizer.stock->items[i].row_index = i;
}

// Set by the stop file watch once it has found the stop file; read by the
// run's progress steps on the main thread.
std::atomic<bool> g_stop_file_found{false};

// The stop file watch's call at every poll that finds the file: the first
// on the main thread before the run, the others on the watch's thread.
void stop_optimizer(void* optimizer)
{
    g_stop_file_found.store(true, std::memory_order_relaxed);
    static_cast<t_optimizer*>(optimizer)->stop();
}
} // namespace

void batch_stop_check()
{
    // The run calls this at every report, twice for every part it prepares
    // among others, so it only reads a flag: a look at the file system here
    // would slow a large job noticeably. The watch looks ten times a second,
    // whatever the step, and stops the run itself; a report only passes its
    // find on, since the run's start clears a stop asked for before it.
    if (g_stop_file_found.load(std::memory_order_relaxed))
        g_optimizer->stop();
}

int file_has_content(FILE* stream)
{
    if (stream == nullptr || std::fseek(stream, 0, SEEK_END) != 0)
        return 0;
    const long size = std::ftell(stream);
    if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0)
        return 0;
    return size > 0 ? 1 : 0;
}

void run_batch_mode(const std::vector<std::string>& arguments)
{
    if (arguments.size() <= k_first_output_argument || g_optimizer == nullptr)
        return;
    // The run itself ends a failed allocation with its own outcome; what the
    // reading and writing around it did not expect still ends here, with the
    // error text in the first output, never with an abort.
    try
    {
        run_batch_job(arguments);
    }
    catch (...)
    {
        report_error(g_txt_not_enough_memory);
        write_error_file(arguments[k_first_output_argument], g_txt_not_enough_memory);
    }
}

namespace
{
// The batch run of run_batch_mode, which catches what escapes it.
void run_batch_job(const std::vector<std::string>& arguments)
{
    const std::string& project = arguments[k_project_argument];
    g_app_paths.batch_project_file = wxString::FromUTF8(project.c_str());

    t_optimizer& optimizer = *g_optimizer;
    if (!load_project_file(project.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                           *optimizer.parameters, true, nullptr, false, *optimizer.results_2d, false,
                           *optimizer.results_1d, false, *optimizer.results_nest, false,
                           g_interface_store.settings, true, nullptr, nullptr))
    {
        write_error_file(arguments[k_first_output_argument], "Cannot open input file!");
        return;
    }
    // Batch mode reads no results: none can lose its row.
    t_rows_left_out left_out;
    left_out.sizes = optimizer.parts->rows_left_out + optimizer.stock->rows_left_out;
    left_out.allowances =
        optimizer.parts->rows_left_out_for_allowance + optimizer.stock->rows_left_out_for_allowance;
    for (const std::string& line : rows_left_out_lines(left_out))
        report_error(line);

    const t_batch_outputs outputs = sort_batch_arguments(arguments, k_first_output_argument);
    g_stop_file_path = wxString::FromUTF8(outputs.stop_file.c_str());
    limit_thread_counts(*optimizer.parameters);
    number_rows(optimizer);

    // Every refusal, and pieces left over, are named on standard error as
    // the window names them. Whatever results exist are written, and a run
    // that left pieces over writes its outputs all the same; a run refused
    // with nothing made (a count or a value too large, decimal and
    // fractional values mixed, no memory) leaves its error text in the
    // first output instead.
    // A watch of its own looks for the stop file: some steps of a run report
    // nothing for a long time, and others report many times a millisecond.
    t_run_outcome outcome;
    g_stop_file_found = false;
    {
        const t_stop_file_watch watch(outputs.stop_file, stop_optimizer, &optimizer,
                                      k_stop_file_poll_interval);
        outcome = optimizer.run(batch_stop_check);
    }
    const std::string message =
        batch_outcome_message(outcome, optimizer.parts->count, optimizer.stock->count);
    if (!message.empty())
    {
        report_error(message);
        if (outcome.code != k_outcome_not_placed && !has_results(optimizer))
        {
            write_error_file(arguments[k_first_output_argument], message);
            return;
        }
    }

    // a save that fails leaves the system's reason in errno
    errno = 0;
    if (!outputs.project.empty() &&
        !save_project_file(outputs.project.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                           *optimizer.parameters, true, nullptr, optimizer.results_2d, nullptr,
                           optimizer.results_nest, true, nullptr, nullptr, nullptr, nullptr))
        report_not_written(outputs.project, system_reason(errno));
    const bool drawable = has_sheets(optimizer);
    if (!outputs.dxf.empty())
    {
        errno = 0;
        if (!drawable)
            report_nothing_to_draw(outputs.dxf);
        else if (!export_results_dxf(dxf_base_name(outputs.dxf).c_str(), *optimizer.results_nest,
                                     *optimizer.results_2d, g_interface_store.settings.dxf_export_options))
            report_not_written(outputs.dxf, system_reason(errno));
    }
    if (!outputs.picture.empty())
    {
        if (!drawable)
            report_nothing_to_draw(outputs.picture);
        else
        {
            wxInitAllImageHandlers();
            // the output was taken for a picture by its lower-cased
            // extension, so "out.PNG" writes PNG pictures
            const t_picture_result pictures = export_results_images(
                wxString::FromUTF8(outputs.picture.c_str()), optimizer.results_nest, optimizer.results_2d,
                g_interface_store.settings, t_extension_case::any);
            if (!pictures.written())
                report_not_written(outputs.picture, picture_reason(pictures));
        }
    }
}
} // namespace
