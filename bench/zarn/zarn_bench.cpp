// zarn_bench: runs one engine on one public instance and prints one row of the
// Markdown benchmark table (bench/run.sh runs it over every instance, one
// process per row, so that peak memory is the run's own).
//
//   zarn_bench [--header] [--level N] [--seed N] [--rows N] [--scale K]
//              [--type edge|contour|stages] [--kerf] [INSTANCE]
//
// INSTANCE is a nesting instance (.json, strip or bin packing), a
// rectangular *_items.csv with its *_bins.csv beside it, or a bar instance
// (.txt, BPPLIB). Exit status: 0 when the row was printed and its layouts are
// valid (or the engine is not in this build), 1 when a layout is invalid, 2 on
// bad arguments or input. --scale K repeats every part (piece, bar piece) K
// times, and the sheets of a bin-packing instance with them, to see how the
// engines' times grow with the size of the job; sheet and bar counts are then
// held against K times the best known (best_known.h).

#include "bench/zarn/bar_bench_run.h"
#include "bench/zarn/bench_instance.h"
#include "bench/zarn/bench_table.h"
#include "bench/zarn/best_known.h"
#include "bench/zarn/first_fit_decreasing.h"
#include "bench/zarn/layout_digest.h"
#include "bench/zarn/nest_bench_run.h"
#include "bench/zarn/rect_bench_run.h"
#include "bench/zarn/run_usage.h"
#include "bench/zarn/scaled_instance.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Goes into the result column when a run function returns false. Such a row still counts as
// printed, with exit status 0.
const char* const k_not_available = "engine not available";
// Indexed by t_bench_options::type, so the order must match the numbers parse_options assigns to
// edge, contour and stages.
const char* const k_type_names[3] = {"edge to edge", "follow contour", "multi-stage"};

// The defaults hold for whatever the command line leaves out. Not every option reaches every kind
// of instance: rows is used by nesting alone, type and kerf by rectangular runs alone.
struct t_bench_options
{
    bool header = false;
    bool kerf = false;
    int32_t level = 1;
    int32_t seed = 1;
    int32_t rows = 100;
    int32_t type = 0;
    int32_t scale = 1;
    std::string instance;
};

// Goes to stderr, so that stdout carries nothing but the table.
void usage()
{
    std::fprintf(stderr, "usage: zarn_bench [--header] [--level N] [--seed N] [--rows N] [--scale K] "
                         "[--type edge|contour|stages] [--kerf] [INSTANCE.json | INSTANCE_items.csv | "
                         "INSTANCE.txt]\n");
}

// Accepts text only if all of it is a decimal number within low..high; otherwise value keeps what
// it had. An empty text leaves end at its start, and "12x" leaves it at the x. The bounds must lie
// within int32_t, or the cast below would lose digits.
bool parse_int(const char* text, int32_t low, int32_t high, int32_t& value)
{
    char* end = nullptr;
    // strtol sets errno when a number is out of range but does not clear it on success, so an old
    // error would make a good number fail.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Returns false at the first argument it can't use. An option missing its value, such as a closing
// --level, fails its own branch and ends in the last one, because it starts with a dash. A second
// INSTANCE ends there too. When an option is repeated, the later value wins.
bool parse_options(int argc, char** argv, t_bench_options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--header")
            options.header = true;
        else if (arg == "--kerf")
            options.kerf = true;
        else if (arg == "--level" && has_value)
        {
            // Stepping i here consumes the value, so the loop does not take it for an instance
            // name.
            if (!parse_int(argv[++i], 1, 1000000, options.level))
                return false;
        }
        else if (arg == "--seed" && has_value)
        {
            // The lower bound of 0 refuses negative seeds; the upper one is the largest int32_t.
            if (!parse_int(argv[++i], 0, 2147483647, options.seed))
                return false;
        }
        else if (arg == "--scale" && has_value)
        {
            if (!parse_int(argv[++i], 1, 1000, options.scale))
                return false;
        }
        else if (arg == "--rows" && has_value)
        {
            if (!parse_int(argv[++i], 1, 100000, options.rows))
                return false;
        }
        else if (arg == "--type" && has_value)
        {
            const std::string type = argv[++i];
            if (type == "edge")
                options.type = 0;
            else if (type == "contour")
                options.type = 1;
            else if (type == "stages")
                options.type = 2;
            else
                return false;
        }
        else if (!arg.empty() && arg[0] != '-' && options.instance.empty())
            options.instance = arg;
        else
            return false;
    }
    // Without an instance the only valid call is for the header; --kerf needs something to run on.
    return !options.instance.empty() || (options.header && !options.kerf);
}

// ", scale K" for a scaled run, else nothing.
std::string scale_text(const t_bench_options& options)
{
    return options.scale > 1 ? ", scale " + std::to_string(options.scale) : std::string();
}

bool ends_with(const std::string& text, const std::string& end)
{
    // The size test has to come first: for a text shorter than the ending, the unsigned
    // subtraction would wrap and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fills the best known figure and the ratio (1 = equal to it, below 1 worse).
// A scaled count names its factor: "20 (4 x 5)".
void set_best(t_bench_row& row, const std::string& name, int32_t scale, double ours, int decimals,
              bool with_ratio)
{
    const t_best_known best = best_known_for(name, scale);
    // An instance without a known figure keeps the row's defaults, with neither a best nor a
    // ratio.
    if (!best.known)
        return;
    row.best = fixed_text(best.value, decimals);
    if (best.times > 1)
        row.best += " (" + std::to_string(best.times) + " x " + fixed_text(best.published, decimals) + ")";
    // Nothing achieved means no ratio. This also keeps a count of 0 from becoming a divisor below.
    if (!with_ratio || ours <= 0.0)
        return;
    row.has_ratio = true;
    // The division is turned round for counts so that worse is below 1 in both cases: 25 sheets
    // against 20 gives 0.8, and an area of 28230 against 56460 gives 0.5.
    row.ratio = best.smaller_is_better ? best.value / ours : ours / best.value;
}

// Reads, scales, runs and judges a nesting instance, filling the row on the way. Returns the exit
// status; on 2 the reason has gone to stderr and the row is not to be printed.
int run_nesting(const t_bench_options& options, t_bench_row& row)
{
    t_nest_instance instance;
    std::string error;
    if (!read_nest_instance(options.instance, instance, error))
    {
        std::fprintf(stderr, "zarn_bench: %s\n", error.c_str());
        return 2;
    }
    // Has to come before the run and before copy_count, so that the engine's job and the number of
    // parts expected from it are both the scaled ones.
    scale_nest_instance(instance, options.scale);
    row.instance = instance.name;
    row.settings = "nesting, level " + std::to_string(options.level) + ", seed " +
                   std::to_string(options.seed) + ", " + std::to_string(options.rows) + " rows" +
                   scale_text(options);
    t_nest_bench_settings settings;
    settings.level = options.level;
    settings.seed = options.seed;
    settings.rows = options.rows;
    t_nest_bench_result result;
    // Built after reading and scaling, so the processor time covers run_nest_bench alone. The peak
    // memory can't be split like that and includes the reading.
    const t_run_usage usage;
    if (!run_nest_bench(instance, settings, result))
    {
        row.ours = k_not_available;
        // The best figure is shown even without an engine; the 0.0 is not used, as no ratio is
        // asked for.
        set_best(row, instance.name, options.scale, 0.0, instance.is_strip() ? 2 : 0, false);
        return 0;
    }
    // Read before the digest and the texts are made, so that their cost stays out of the row.
    row.cpu_seconds = usage.cpu_seconds();
    row.peak_mib = t_run_usage::peak_mib();
    row.layout = nest_layout_digest(result);
    const int32_t copies = instance.copy_count();
    // A layout can pass its checks and still leave parts out, which makes the row invalid as well.
    // A fault already found is kept, since it says more than the count.
    if (result.valid.empty() && result.placed != copies)
        result.valid =
            std::to_string(copies - result.placed) + " of " + std::to_string(copies) + " parts unplaced";
    if (instance.is_strip())
    {
        // Share of the used strip that is covered, over the full strip height: parts of area 29
        // within a length of 5 on a strip 10 high give 58 %. With no used length the density is 0
        // instead of a division by zero.
        const double density = result.used_length > 0.0
                                   ? 100.0 * result.placed_area / (result.used_length * instance.strip_height)
                                   : 0.0;
        row.ours = fixed_text(density, 2) + " %";
        set_best(row, instance.name, options.scale, density, 2, true);
    }
    else
    {
        row.ours = std::to_string(result.sheets) + " sheets";
        set_best(row, instance.name, options.scale, result.sheets, 0, true);
    }
    row.valid = result.valid.empty() ? "yes" : "no: " + result.valid;
    return result.valid.empty() ? 0 : 1;
}

// The kerf model: the blade-0 layout with every piece shrunk by the blade at
// its far corner and every cut moved back onto the freed strip must be a valid
// blade layout of the shrunk instance on the shrunk sheet.
std::string shrink_check(const t_rect_bench_result& zero, int32_t blade)
{
    // Works on copies, because the caller still needs the blade-0 layouts unchanged for the
    // digest.
    std::vector<t_rect_out_layout> layouts = zero.layouts;
    std::vector<t_rect_demand> demand = zero.demand;
    // With a blade of 2 on a length of 100, pieces at 0..50 and 50..100 become 0..48 and 50..98.
    // The cut at 50 moves to 48 and fills the gap of 2 between them.
    for (t_rect_demand& d : demand)
    {
        d.length -= blade;
        d.width -= blade;
    }
    for (t_rect_out_layout& layout : layouts)
    {
        // The piece at the far edge shrinks as well, so the sheet can give up the same strip: 100
        // becomes 98, where the last piece now ends.
        layout.length -= blade;
        layout.width -= blade;
        for (t_rect_out_piece& p : layout.pieces)
        {
            p.x2 -= blade;
            p.y2 -= blade;
        }
        for (t_rect_out_cut& c : layout.cuts)
        {
            // A cut's position and far end move back; its near end stays.
            if (c.x1 == c.x2)
            {
                // Equal x means the cut runs along y. One over the full width 0..200 ends at 198
                // after a blade of 2, which is the shrunk sheet's edge.
                c.x1 -= blade;
                c.x2 -= blade;
                c.y2 -= blade;
            }
            else
            {
                // The same for a cut along x, with the axes swapped.
                c.y1 -= blade;
                c.y2 -= blade;
                c.x2 -= blade;
            }
            c.thickness = blade;
        }
    }
    // Shrinking drops no piece, so the count reported by the blade-0 run still applies. The
    // guillotine check can be asked for because run_kerf turns the contour type away.
    return check_rect_layouts(layouts, demand, zero.placed, blade, true);
}

// Runs the instance with blade 0 and its shrunk form with a real blade, and puts both in one row.
// The row is valid when the blade-0 layout, shrunk by shrink_check, passes as a blade layout and
// the blade run passes its own checks.
int run_kerf(const t_bench_options& options, const t_rect_instance& instance, t_bench_row& row)
{
    const int32_t blade = 2;
    row.instance = instance.name + " kerf";
    row.settings = std::string(k_type_names[options.type]) + ", level " + std::to_string(options.level) +
                   ", blade 0 layout shrunk by " + std::to_string(blade) + " / blade " +
                   std::to_string(blade) + " run" + scale_text(options);
    // The shrunk layout is checked for a guillotine tree, which the contour type does not promise.
    // Status 2 keeps the row, filled only in part so far, from being printed.
    if (options.type == 1 || !instance.fill)
    {
        std::fprintf(stderr, "zarn_bench: --kerf needs a fill instance and a guillotine type\n");
        return 2;
    }
    // Sheet and pieces each lose one blade, which keeps the same rows of pieces possible: two
    // pieces of 50 fill 100, and two of 48 with one gap of 2 fill 98. There is one gap fewer than
    // pieces, hence the single blade off the sheet.
    t_rect_instance shrunk = instance;
    shrunk.sheet_length -= blade;
    shrunk.sheet_width -= blade;
    for (t_bench_rect& r : shrunk.pieces)
    {
        r.length -= blade;
        r.width -= blade;
        // A piece must keep at least 1 in both directions: with a blade of 2, a side of 3 passes
        // and a side of 2 is refused.
        if (r.length < 1 || r.width < 1)
        {
            std::fprintf(stderr, "zarn_bench: a piece is not larger than the blade\n");
            return 2;
        }
    }
    t_rect_bench_settings settings;
    settings.type = options.type;
    settings.level = options.level;
    settings.seed = options.seed;
    t_rect_bench_result zero, real;
    // Spans both runs, so the row gives their processor time together.
    const t_run_usage usage;
    if (!run_rect_bench(instance, settings, zero))
    {
        row.ours = k_not_available;
        return 0;
    }
    // Set only now, as the first run needs blade 0. Type, level and seed stay the same for both
    // runs.
    settings.blade = blade;
    // The return value only tells whether the component is there, which the first run has already
    // shown.
    run_rect_bench(shrunk, settings, real);
    row.cpu_seconds = usage.cpu_seconds();
    row.peak_mib = t_run_usage::peak_mib();
    // One digest takes in the layouts of both runs, blade 0 first. Swapping the order could change
    // the text for equal layouts.
    t_layout_digest digest;
    add_rect_layouts(digest, zero.layouts);
    add_rect_layouts(digest, real.layouts);
    row.layout = digest.text();
    // Covered areas of the pieces as each run's sheet holds them (the blade
    // run's pieces are the shrunk ones).
    row.ours = "blade " + std::to_string(blade) + " run places " + std::to_string(real.placed) +
               " covering " + fixed_text(real.covered, 0) + " of " +
               fixed_text(static_cast<double>(shrunk.sheet_length) * shrunk.sheet_width, 0) +
               ", blade 0 placed " + std::to_string(zero.placed) + " covering " +
               fixed_text(zero.covered, 0) + " of " +
               fixed_text(static_cast<double>(instance.sheet_length) * instance.sheet_width, 0);
    // A blade-0 layout that failed its own checks is not shrunk, as its fault would only show up
    // again in another form.
    std::string fault = zero.valid.empty() ? shrink_check(zero, blade) : "blade 0 run: " + zero.valid;
    // The blade run's fault is named only when the blade-0 side has none, so the row carries a
    // single reason.
    if (fault.empty() && !real.valid.empty())
        fault = "blade " + std::to_string(blade) + " run: " + real.valid;
    else if (!fault.empty())
        fault = "shrunk layout: " + fault;
    row.valid = fault.empty() ? "yes" : "no: " + fault;
    return fault.empty() ? 0 : 1;
}

int run_rectangular(const t_bench_options& options, t_bench_row& row)
{
    t_rect_instance instance;
    std::string error;
    if (!read_rect_instance(options.instance, instance, error))
    {
        std::fprintf(stderr, "zarn_bench: %s\n", error.c_str());
        return 2;
    }
    // Scaled before the kerf branch, so that run_kerf gets the repeated pieces too.
    scale_rect_instance(instance, options.scale);
    if (options.kerf)
        return run_kerf(options, instance, row);
    row.instance = instance.name;
    // The 3 is the default of t_rect_bench_settings::stages, which is not set here; the text has
    // to follow if that default changes.
    row.settings = std::string(k_type_names[options.type]) + (options.type == 2 ? " (3 stages)" : "") +
                   ", level " + std::to_string(options.level) + ", seed " + std::to_string(options.seed) +
                   ", blade 0" + scale_text(options);
    t_rect_bench_settings settings;
    settings.type = options.type;
    settings.level = options.level;
    settings.seed = options.seed;
    t_rect_bench_result result;
    const t_run_usage usage;
    // The contour type is no guillotine cut: the guillotine optimum does not bound it.
    const bool with_ratio = options.type != 1;
    if (!run_rect_bench(instance, settings, result))
    {
        row.ours = k_not_available;
        set_best(row, instance.name, options.scale, 0.0, 0, false);
        return 0;
    }
    row.cpu_seconds = usage.cpu_seconds();
    row.peak_mib = t_run_usage::peak_mib();
    t_layout_digest digest;
    add_rect_layouts(digest, result.layouts);
    row.layout = digest.text();
    if (instance.fill)
    {
        // The cast makes the product a double: a sheet of 50000 x 50000 has an area of 2500000000,
        // more than an int32_t holds.
        row.ours = fixed_text(result.covered, 0) + " of " +
                   fixed_text(static_cast<double>(instance.sheet_length) * instance.sheet_width, 0);
        set_best(row, instance.name, options.scale, result.covered, 0, with_ratio);
    }
    else
    {
        // Only bin packing has to place every piece. A fill instance gets enough records of each
        // piece to cover the sheet alone, so leftovers are normal there and are not reported.
        const int32_t pieces = static_cast<int32_t>(instance.pieces.size());
        if (result.valid.empty() && result.placed != pieces)
            result.valid =
                std::to_string(pieces - result.placed) + " of " + std::to_string(pieces) + " pieces unplaced";
        row.ours = std::to_string(result.layouts.size()) + " sheets";
        // One layout counts as one sheet. The ratio is left out for the contour type here as well.
        set_best(row, instance.name, options.scale, static_cast<double>(result.layouts.size()), 0,
                 with_ratio);
    }
    row.valid = result.valid.empty() ? "yes" : "no: " + result.valid;
    return result.valid.empty() ? 0 : 1;
}

// Bars used against the optimum and against first-fit decreasing, which the
// driver computes itself.
int run_bar(const t_bench_options& options, t_bench_row& row)
{
    t_bar_instance instance;
    std::string error;
    if (!read_bar_instance(options.instance, instance, error))
    {
        std::fprintf(stderr, "zarn_bench: %s\n", error.c_str());
        return 2;
    }
    // Comes before first-fit decreasing and the engine, so that both bar counts are for the same
    // scaled job.
    scale_bar_instance(instance, options.scale);
    row.instance = instance.name;
    row.settings = "bar, level " + std::to_string(options.level) + ", seed " + std::to_string(options.seed) +
                   ", blade 0, one bar per piece" + scale_text(options);
    t_bar_bench_settings settings;
    settings.level = options.level;
    settings.seed = options.seed;
    t_bar_bench_result result;
    // Computed before usage is built, which keeps its time out of the engine's figure. It is also
    // shown when the engine is not available, so the row still has a bar count.
    const int32_t ffd = first_fit_decreasing_bars(instance);
    const t_run_usage usage;
    if (!run_bar_bench(instance, settings, result))
    {
        row.ours = std::string(k_not_available) + " (first-fit decreasing " + std::to_string(ffd) + ")";
        set_best(row, instance.name, options.scale, 0.0, 0, false);
        return 0;
    }
    row.cpu_seconds = usage.cpu_seconds();
    row.peak_mib = t_run_usage::peak_mib();
    const int32_t pieces = static_cast<int32_t>(instance.lengths.size());
    // As with the other kinds, pieces left out make a passing layout invalid, and an earlier fault
    // is not overwritten.
    if (result.valid.empty() && result.placed != pieces)
        result.valid =
            std::to_string(pieces - result.placed) + " of " + std::to_string(pieces) + " pieces unplaced";
    row.ours = std::to_string(result.bars) + " bars (first-fit decreasing " + std::to_string(ffd) + ")";
    // The digest text comes ready with the result; the rectangular runs build theirs here from the
    // layouts.
    row.layout = result.layout;
    set_best(row, instance.name, options.scale, result.bars, 0, true);
    row.valid = result.valid.empty() ? "yes" : "no: " + result.valid;
    return result.valid.empty() ? 0 : 1;
}

} // namespace

// Picks the run by the ending of the instance's name and passes its status on as the exit status.
int main(int argc, char** argv)
{
    t_bench_options options;
    if (!parse_options(argc, argv, options))
    {
        usage();
        return 2;
    }
    // Printed before the instance is looked at, so the table head appears even when the instance
    // then fails.
    if (options.header)
        std::fputs(bench_table_header().c_str(), stdout);
    if (options.instance.empty())
        return 0;
    t_bench_row row;
    // Starts as bad input, so a name with none of the known endings keeps 2 and prints no row.
    int status = 2;
    // With --kerf the nesting and bar engines are not started at all; the message for that follows
    // below.
    if (ends_with(options.instance, ".json"))
        status = options.kerf ? 2 : run_nesting(options, row);
    else if (ends_with(options.instance, "_items.csv"))
        status = run_rectangular(options, row);
    else if (ends_with(options.instance, ".txt"))
        status = options.kerf ? 2 : run_bar(options, row);
    else
        std::fprintf(stderr, "zarn_bench: %s is neither a .json, an _items.csv nor a .txt instance\n",
                     options.instance.c_str());
    // An invalid layout (1) still gets its row, which names the fault. After a 2 the row may be
    // empty or half filled, so it is held back.
    if (status != 2)
        std::fputs(bench_table_row(row).c_str(), stdout);
    else if (options.kerf && (ends_with(options.instance, ".json") || ends_with(options.instance, ".txt")))
        std::fprintf(stderr, "zarn_bench: --kerf applies to rectangular instances\n");
    return status;
}
