#ifndef ZARN_TESTS_ZARN2_APP_BATCH_WRITTEN_NESTS_H
#define ZARN_TESTS_ZARN2_APP_BATCH_WRITTEN_NESTS_H

#include "program_run.h"
#include "tests/support/nesting/layout_checks.h"
#include "tests/support/nesting/outline_checks.h"
#include "written_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

// The true-shape layouts a batch run wrote into its project file, read back
// (t_written_project) and checked as the nesting checks read a layout.

// How close two pieces may come, and how far a piece may leave its sheet, in
// drawing units: far below the 1 mm raster rows of the default parameters.
const double k_written_layout_tol = 0.01;

// An outline as a closed polyline: a circle in 1440 chords, which leave it
// by at most 2.4e-6 times its radius, far below k_written_layout_tol for the
// circles of these jobs.
inline t_ring ring_of(const t_shape& shape)
{
    if (shape.polygon != nullptr)
        return sample_outline(*shape.polygon);
    if (shape.circle == nullptr)
    {
        ADD_FAILURE() << "an outline that is neither a polygon nor a circle";
        return t_ring();
    }
    const int steps = 1440;
    t_ring ring;
    for (int k = 0; k < steps; ++k)
    {
        const double a = 6.283185307179586 * k / steps;
        ring.push_back(t_point(shape.circle->centre.x + shape.circle->radius * std::cos(a),
                               shape.circle->centre.y + shape.circle->radius * std::sin(a)));
    }
    return ring;
}

// A written layout as the nesting checks read one.
inline TCheckSheet check_sheet_of(const t_nest_sheet& sheet)
{
    TCheckSheet checked;
    checked.outline = ring_of(sheet.main_shape);
    for (int32_t h = 0; h < sheet.num_holes; ++h)
        checked.holes.push_back(ring_of(sheet.holes[h].shape));
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_nest_part& part = sheet.pieces[i];
        TCheckPiece piece;
        piece.part = i;
        piece.outline = ring_of(part.main_shape);
        for (int32_t h = 0; h < part.num_holes; ++h)
            piece.holes.push_back(ring_of(part.holes[h].shape));
        checked.pieces.push_back(piece);
    }
    return checked;
}

// The pieces of every written layout by their label, counted with the
// layout's quantity; each layout is checked to keep its pieces at least
// distance apart (and from the edges of the holes they lie in) and inside
// its sheet.
inline std::map<std::string, int> placed_nest_pieces_by_label(const t_written_project& written,
                                                              double distance = 0.0)
{
    std::map<std::string, int> placed;
    for (const t_list_node* node = written.nests.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            placed[sheet.pieces[i].label.text] += sheet.quantity;
        const std::vector<std::string> failures =
            CheckSheetPieces(check_sheet_of(sheet), distance, k_written_layout_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
    return placed;
}

// Batch mode on the test project tests/data/batch/<file>, asked for the
// project alone, in a fresh folder with a fresh home: its status and standard
// error in run, and written.read's answer for the project it wrote.
inline int run_batch_project(const std::string& file, t_program_run& run, t_written_project& written)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    run = run_program({std::string(TEST_DATA_DIR) + "/batch/" + file, work + "/out.xml"}, home);
    return written.read(work + "/out.xml");
}

#endif
