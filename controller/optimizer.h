#ifndef ZARN_CONTROLLER_OPTIMIZER_H
#define ZARN_CONTROLLER_OPTIMIZER_H

#include "controller/run_outcome.h"
#include "project/job/component_usage_list.h"
#include "project/job/edge_band_list.h"
#include "project/results/garbage_waste_list.h"
#include "project/results/material_statistics_list.h"
#include "project/job/parts_list.h"
#include "project/results/reused_waste_list.h"
#include "project/job/stock_list.h"

#include <atomic>
#include <cstdint>

class TMorvek;
class TRectangularOptimizer;
class t_bar_merge;
class TTrueShapeOptimizer;
class t_engine_sheet_values;
struct TNestReleasedRecords;
struct t_component_stock_changes;
struct t_edge_band_stock_changes;
struct t_list;
struct t_nest_sheet;
struct t_sheet_result;
struct t_technical_parameters;

// The controller of the cutting job: owns the three engines, the job's parts
// and stock, the technical parameters, the three result lists with their
// summaries, the undo copies of an accepted result and the outcome of the
// last run. One instance, g_optimizer, made by the application before any
// window and deleted when the event loop has ended.
//
// Threads: run and every engine callback run on the thread that calls run
// (the worker thread, or the main thread in batch mode). Meanwhile the main
// thread may only call stop and read stop_requested and is_running; it
// reads the results and the outcome after the run has finished. Everything
// else is main-thread only. Not copyable.
//
// Units: measures in the job's units; the rectangular and bar engines work
// in integers of scale_2d and scale_1d (controller/integer_scale.h).
class t_optimizer
{
  public:
    // ---- undo copies of an accepted result, owned: null when nothing is
    // accepted (saved_parts decides)
    t_parts_list* saved_parts;
    t_stock_list* saved_stock;
    t_component_stock_changes* saved_component_stock_changes;
    t_component_usage_list* saved_component_usage;
    t_edge_band_stock_changes* saved_edge_band_stock_changes;

    // ---- integer units of the last rectangular and bar material
    double scale_1d;
    double scale_2d;
    int32_t digits_2d; // scale_2d = 10^digits_2d
    int32_t digits_1d;

    char version[16]; // "2021.01.24.2"

    // ---- counts of the engines' last solutions
    int32_t placed_count_2d;
    int32_t layout_count_2d;
    int32_t placed_count_1d;
    int32_t bar_count_1d;
    int32_t sheet_count_nest;
    int32_t placed_count_nest;

    // ---- bookings of accepted results, owned; made empty by the constructor
    t_edge_band_stock_changes* edge_band_stock_changes; // band lengths taken
    t_component_stock_changes* component_stock_changes; // component quantities taken
    t_component_usage_list component_usage;             // components the job uses

    // The function the current run reports to; null until the first run, and
    // a null function is none.
    t_progress_function progress;

    // ---- the engines, owned, from construction to destruction
    TRectangularOptimizer* rect_engine;
    TMorvek* bar_engine;
    TTrueShapeOptimizer* nest_engine;

    // Items of the first fractional and the first decimal value of the last
    // check; k_item_none when there is none. first_fractional_item stays set
    // after a run: the result converters write fractions while it names one.
    int32_t first_fractional_item;
    int32_t first_decimal_item;

    // 1 while idle and once a stop was asked, 0 while a run goes that was not
    // asked to stop. Written by either thread, hence atomic; it does not say
    // whether a run is going (see is_running).
    std::atomic<uint8_t> stop_requested;

    // Processor seconds of the last run's phases; 0 for a phase that did not run.
    double seconds_rectangular;
    double seconds_bar;
    double seconds_true_shape;

    // Set when a result was merged into an equal earlier one (its quantity raised).
    uint8_t grouped_2d;
    uint8_t grouped_nest;

    // 1: the nesting engine keeps the part and sheet records of a run's last
    // material (also of a feed a stop left) for take_engine_records instead
    // of freeing them before run returns, so that the window's worker frees
    // them after it has told the window the run is over. 0 after
    // construction (batch mode). Written by the thread that runs.
    uint8_t defer_engine_release;

    // ---- the job, owned
    t_parts_list* parts;
    t_stock_list* stock;
    t_technical_parameters* parameters;

    // ---- results; each list owns its records (t_sheet_result, t_bar_result,
    // t_nest_sheet), and a record taken out of a list is deleted
    t_list* results_2d;
    t_list* results_1d;
    t_list* results_nest;

    // ---- summaries derived from the result lists by the phases
    t_stock_list used_stock_2d;
    t_stock_list used_stock_1d;
    t_stock_list used_stock_nest;
    t_parts_list produced_parts_2d;
    t_parts_list produced_parts_1d;
    t_parts_list produced_parts_nest;
    t_garbage_waste_list garbage_waste_2d;
    t_garbage_waste_list garbage_waste_1d;
    t_reused_waste_list reused_waste_2d;
    t_reused_waste_list reused_waste_1d;
    t_edge_band_list edge_bands; // band lengths the rectangular results use
    t_material_statistics_list material_statistics_2d;
    t_material_statistics_list material_statistics_1d;
    t_material_statistics_list material_statistics_nest;

    t_run_outcome outcome; // of the last run

    // The bar phase's merge of equal bars into results_1d while the phase
    // runs, for on_bar_finished; null otherwise. Not owned.
    t_bar_merge* bar_merge = nullptr;
    // The true-shape phase's outcome while the phase runs, in which
    // on_nest_finished names the parts the engine could not take; null
    // otherwise. Not owned.
    t_run_outcome* nest_outcome = nullptr;

    t_optimizer();
    ~t_optimizer();
    t_optimizer(const t_optimizer&) = delete;
    t_optimizer& operator=(const t_optimizer&) = delete;

    // ---- object (optimizer.cpp)

    // Asks a running run to stop, from any thread: the engine that runs ends
    // at its next poll of its stop byte with its best result so far, an
    // engine about to start is not started, and run skips the phases still
    // to come. Changes nothing visible while idle.
    void stop();
    // True from the start of run until it has stored its outcome.
    bool is_running() const;
    void get_outcome(t_run_outcome& out) const;
    // Deletes every result record and empties the summaries of the three
    // modes; the counts, the outcome and the band summary stay.
    void clear_results();
    const char* get_version() const;
    const char* get_rect_engine_version() const;
    const char* get_bar_engine_version() const;
    const char* get_nest_engine_version() const;
    // Some used part has a used stock item of its material (case ignored).
    bool has_stock_for_used_parts() const;
    // Some placed piece of the rectangular results names a band on a side.
    bool results_use_edge_bands() const;

    // ---- run (optimizer_run.cpp)

    // One optimisation of the job on the calling thread: forgets an accepted
    // result, clears the results, refuses a job mixing decimal and fractional
    // values (code 10), otherwise runs the rectangular, bar and true-shape
    // phases until one is asked to stop. A stopped run that left pieces of
    // any used part unplaced, also of materials it never reached, ends with
    // code 9 unless a phase set a code. A run that cannot get the memory it
    // needs ends with code 11 and no results. Stores the outcome and returns it.
    t_run_outcome run(t_progress_function progress_function);
    // Hands over the records the nesting engine kept at the end of the last
    // run under defer_engine_release (empty lists when none). Called by the
    // thread that ran, before the main thread hears of the run's end.
    void take_engine_records(TNestReleasedRecords& records);
    // The whole part of the first value (parts, stock, then the parameters)
    // that is not an integer within the precision; sets first_decimal_item.
    double find_first_decimal_value();
    // The first value with a fraction, in the same order (the four sides of
    // a part or stock item taken top, left, bottom, right); sets
    // first_fractional_item.
    t_measure find_first_fractional_value();

    // ---- phases; each stores progress_function in progress at its start,
    // reports once per part record and once at its end, and leaves the loop
    // over the part records once a stop was asked

    // rectangular_phase.cpp: the materials whose used parts and stock hold
    // no true shape, material by material, into results_2d.
    t_run_outcome run_rectangular_phase(t_progress_function progress_function);
    // The rectangular parameters in engine units of scale.
    void set_rectangular_parameters(double scale);
    // One physical piece and one physical sheet per engine record, then the
    // run of which_optimization_engine; nothing when either quantity is 0.
    // False, with the count in refused and nothing run, when the engine did
    // not take one of the two counts (the same for the other two loaders).
    // Before the run, outcome names the rows of the parts the engine can
    // cut from no sheet (note_rect_parts_too_large; the bar loader the same
    // with note_bar_parts_too_large).
    bool load_rectangular_engine(const t_parts_list& selected_parts, int32_t part_quantity,
                                 const t_stock_list& selected_stock, int32_t stock_quantity, int64_t& refused,
                                 t_run_outcome& outcome);
    // Rebuild used_stock_2d, produced_parts_2d, the two 2D waste lists and
    // material_statistics_2d, and edge_bands, from results_2d.
    void summarize_rectangular_results();
    void summarize_edge_bands();
    // sheet_totals.cpp: after a hand edit of sheet, one of results_2d: its
    // totals stated again from its records (restate_sheet_totals; in a
    // project of fractions over scale, the integer units of the edit), then
    // every rectangular summary above rebuilt, so that the statistics,
    // produced parts, waste tables and edge bands are the edited layouts'.
    void summarize_edited_sheet(t_sheet_result& sheet, double scale);

    // bar_phase.cpp: groups of one material (case ignored) and one exact
    // width, into results_1d.
    t_run_outcome run_bar_phase(t_progress_function progress_function);
    // The linear parameters in engine units of scale.
    void set_bar_parameters(double scale);
    // One physical piece and one physical bar per engine record, then the
    // run; nothing when either quantity is 0.
    bool load_bar_engine(const t_parts_list& group_parts, int32_t part_quantity,
                         const t_stock_list& group_stock, int32_t stock_quantity, int64_t& refused,
                         t_run_outcome& outcome);
    // Rebuild used_stock_1d, produced_parts_1d, the two 1D waste lists and
    // material_statistics_1d from results_1d.
    void summarize_bar_results();

    // true_shape_phase.cpp: the materials with a used true shape in a part
    // or a stock item, with all their used sheet parts and stock, into
    // results_nest. Real coordinates, no integer units.
    t_run_outcome run_true_shape_phase(t_progress_function progress_function);
    void set_true_shape_parameters();
    // One physical part and one physical sheet per engine record, then the
    // run; nothing when either quantity is 0.
    bool load_true_shape_engine(const t_parts_list& selected_parts, int32_t part_quantity,
                                const t_stock_list& selected_stock, int32_t stock_quantity, int64_t& refused);
    // While the engine is fed: reports progress every so many records (fed
    // is the count so far) and answers whether a stop was asked.
    bool feed_interrupted(int32_t fed) const;
    // Rebuild used_stock_nest, produced_parts_nest and
    // material_statistics_nest from results_nest; both lists stay empty when
    // a result names a part or stock row that does not exist.
    void summarize_true_shape_results();
    // Appends to results_nest a sheet of two pieces without outline: part
    // part_index of parts as given, and its cutter-offset outline. The part
    // list must hold part_index and the stock list at least one item;
    // otherwise nothing happens.
    void prepare_single_part_nesting(int32_t part_index);
    // true_shape_results.cpp: every value of result sheet s of the finished
    // engine run, read into values; the result record those values make,
    // built into sheet (a new record) from values as read; and the two
    // outlines of engine part part_index after PrepareOffsetShapes.
    void read_nest_sheet_values(int32_t s, t_engine_sheet_values& values);
    void build_nest_sheet(t_engine_sheet_values& values, t_nest_sheet& sheet) const;
    void read_offset_shapes_sheet(t_nest_sheet& sheet, int32_t part_index);

    // ---- built-in sample jobs (sample_projects.cpp): each replaces parts
    // and stock, and both lists end not saved. The records keep row_index
    // -1 until the grids number them, except in the mixed job, which
    // numbers its rows (and stock ids) itself.
    void load_sample_true_shape_project();
    void load_sample_rectangular_project();
    void load_sample_mixed_project();
    void load_sample_bar_project();

    // ---- accepting (accept_results.cpp)

    // Applies the results to the parts and stock lists once, keeping copies
    // for undo_accept_results, and marks every result it booked accepted
    // (the view then edits none of them); nothing while an accepted state
    // is saved. Each placed piece, bar piece and placed part comes off the
    // part row it names while that row is still its part; once every such
    // piece is booked, a rectangular or bar piece of no such row is booked
    // by likeness (a placed part of none books nothing).
    void accept_results();
    // Restores the lists saved by accept_results; nothing when none are saved.
    void undo_accept_results();
    // The variant that books each placed piece against the part at its row
    // index and leaves true-shape results, components and bands alone.
    void accept_results_by_row();
    // Restores parts and stock only.
    void undo_accept_lists();

    // ---- part rows edited beside the results (part_rows.cpp); the results
    // name rows of parts, so neither may be called while an accepted result
    // is saved (its pieces name the rows of saved_parts)

    // Puts a copy of part into parts before the record at position (clamped
    // to the list; the count appends), numbers the records from there anew
    // and moves every row the results name from there on by one, so that
    // each piece still names its own part. Returns the position taken.
    int32_t insert_part_row(int32_t position, const t_part& part);
    // Removes the part at row (nothing for a row outside the list), numbers
    // the records after it anew and moves the rows the results name after
    // it back by one; pieces of the removed row name no row (-1).
    void remove_part_row(int32_t row);

    // ---- rectangular result list (result_list_utilities.cpp)

    // The rectangular results as ";"-separated text: a version line, the
    // number of distinct sheets, then each sheet's block with the tables
    // asked for. 1 when the file was written, 0 when it could not be
    // opened or written. unused is ignored.
    int32_t export_results_text(const char* path, int32_t unused, int32_t with_parts, int32_t with_wastes,
                                int32_t with_cuts) const;
    // Replaces every sheet of quantity q by q sheets of quantity 1; 1 when
    // some quantity was not 1. grouped_2d becomes 0.
    int32_t expand_identical_sheets();
    // Merges equal sheets of one stock row (within 1e-6, merges_into) into
    // the first of them, which gains the quantity of each sheet merged into
    // it; returns grouped_2d, 1 when anything merged.
    int32_t merge_identical_sheets();

    // ---- engine callbacks, context = the controller (optimizer.cpp and the phases)
    static void on_nest_progress(void* context);
    static void on_nest_finished(void* context);
    static void on_nest_preparation_time(void* context, double seconds);
    static void on_nest_offset_shapes(void* context);
    static void on_rect_progress(void* context);
    static void on_rect_solution(void* context);
    static void on_bar_progress(void* context);
    static void on_bar_finished(void* context);
    static void on_bar_heuristic_progress(void* context);
    static void on_bar_sweep_pass(void* context);

  private:
    friend void nest_progress_relay();

    // True from the start of run until its outcome is stored; written by the running thread.
    std::atomic<bool> running;

    // Calls progress when one is set.
    void report_progress() const;
    // The three phases in their order, each skipped once a stop was asked.
    t_run_outcome run_phases(t_progress_function progress_function);
    // Deletes the undo copies.
    void drop_undo_copies();
    // The body of both accepting operations (accept_results.cpp).
    void apply_results(bool by_row);
    // Takes the job's components and band lengths off their stock changes,
    // keeping copies for the undo.
    void book_components_and_bands();
    // Gives parts and stock back their saved records and clears the accepted flags.
    void restore_lists();
};

// The one controller; null before the application made it.
extern t_optimizer* g_optimizer;

// The plain progress function the true-shape phase hands to the nesting
// engine: on g_optimizer, forwards a stop request to the engine, then reports.
void nest_progress_relay();

#endif
