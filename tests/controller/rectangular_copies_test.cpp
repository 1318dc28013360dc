// Identical sheets of a rectangular run get copies of one layout, filled with
// further pieces of the same size. Read as the project keeps the results, on
// jobs where one size stands in rows that differ in the turn flag or in the
// grain: every piece of every layout and copy lies as its row and the
// sheet's grain allow, its rotated byte says how it lies, and its edge bands
// lie along the edges of its part they were given for.
#include "controller/optimizer.h"

#include "controller/run_outcome.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/files/project_file.h"
#include "project/job/edge_band_list.h"
#include "project/results/sheet_result.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"
#include "tests/support/rectangular/layout_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Reads the job of a project file into the controller, rows numbered as
// batch mode numbers them.
bool load_job(t_optimizer& optimizer, const std::string& file)
{
    t_interface_settings settings;
    const std::string path = std::string(TEST_DATA_DIR) + "/batch/" + file;
    if (!load_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                           *optimizer.parameters, true, nullptr, false, *optimizer.results_2d, false,
                           *optimizer.results_1d, false, *optimizer.results_nest, false, settings, false,
                           nullptr, nullptr))
        return false;
    number_rows(optimizer);
    return true;
}

// The parts as they may lie on a sheet of that grain. The first part of the
// material decides for all: its rotation never set (-1), the grain rules,
// and the engine then holds every part free to turn where grain allows it.
std::vector<layout_checks::TCheckPart> parts_on_sheet(const t_parts_list& parts, int8_t sheet_grain)
{
    const bool by_grain = parts.count > 0 && parts.items[0].allow_rotation == -1;
    std::vector<layout_checks::TCheckPart> ways;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        const uint8_t allow = by_grain ? 1 : static_cast<uint8_t>(part.allow_rotation != 0 ? 1 : 0);
        const int8_t grain = by_grain ? part.grain : -1;
        ways.push_back(layout_checks::PartOnSheet(nearest_whole(part.length), nearest_whole(part.width),
                                                  allow, grain, sheet_grain));
    }
    return ways;
}

} // namespace

TEST(RectangularCopies, NoCopyTurnsAPieceItsRowOrGrainForbids)
{
    struct Case
    {
        const char* why;
        const char* file;
        int32_t engine;
        int32_t first_row_quantity; // -1: as in the file
    };
    const std::vector<Case> cases = {
        {"follow the contour, as the file says: the first layout's copy put B pieces in A's turned places",
         "same_size_rows_one_may_not_turn.xml", 1, -1},
        {"edge to edge", "same_size_rows_one_may_not_turn.xml", 0, -1},
        {"multiple stages", "same_size_rows_one_may_not_turn.xml", 2, -1},
        {"edge to edge with 3 A, which the search turns", "same_size_rows_one_may_not_turn.xml", 0, 3},
        {"multiple stages with 3 A, which the search turns", "same_size_rows_one_may_not_turn.xml", 2, 3},
        {"grain 0, 1 and 2 on boards of grain 2, edge to edge, as the file says",
         "same_size_rows_of_three_grains_on_grained_boards.xml", 0, -1},
        {"grain 0, 1 and 2 on boards of grain 2, follow the contour",
         "same_size_rows_of_three_grains_on_grained_boards.xml", 1, -1},
        {"grain 0, 1 and 2 on boards of grain 2, multiple stages",
         "same_size_rows_of_three_grains_on_grained_boards.xml", 2, -1},
        {"a row the grain offers turned beside a row of its turned size offered as given, edge to edge: "
         "copies "
         "wrote the byte of the place, not of the piece",
         "one_size_offered_turned_and_as_given_on_grained_boards.xml", 0, -1},
        {"the same, follow the contour", "one_size_offered_turned_and_as_given_on_grained_boards.xml", 1, -1},
        {"the same, multiple stages", "one_size_offered_turned_and_as_given_on_grained_boards.xml", 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        ASSERT_TRUE(load_job(optimizer, c.file));
        optimizer.parameters->rectangular.which_optimization_engine = c.engine;
        if (c.first_row_quantity >= 0)
            optimizer.parts->items[0].quantity = c.first_row_quantity;
        const t_parts_list& parts = *optimizer.parts;

        const t_run_outcome outcome = optimizer.run(nullptr);
        EXPECT_TRUE(outcome.code == k_outcome_done || outcome.code == k_outcome_not_placed) << outcome.code;

        ASSERT_GT(optimizer.results_2d->count, 0);
        std::vector<int32_t> placed(static_cast<size_t>(parts.count), 0);
        int32_t total = 0;
        double band_along_parts = 0.0; // the lengths of the banded part edges placed
        for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
        {
            const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
            const layout_checks::TCheckLayout layout = check_layout(sheet);
            EXPECT_TRUE(layout_checks::CheckNoOverlap(layout));
            EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(layout));
            EXPECT_TRUE(layout_checks::CheckOrientations(layout, parts_on_sheet(parts, sheet.sheet.grain)))
                << "a layout of quantity " << sheet.quantity << " on a sheet of grain "
                << int(sheet.sheet.grain);
            for (const layout_checks::TCheckPiece& piece : layout.pieces)
            {
                ASSERT_TRUE(piece.part_index >= 0 && piece.part_index < parts.count);
                placed[static_cast<size_t>(piece.part_index)] += sheet.quantity;
                total += sheet.quantity;
                const t_part& part = parts.items[piece.part_index];
                if (!part.edge_band.top_name.is_empty())
                    band_along_parts += part.length.to_double() * sheet.quantity;
            }
        }
        int32_t demanded = 0;
        for (int32_t row = 0; row < parts.count; ++row)
        {
            EXPECT_LE(placed[static_cast<size_t>(row)], parts.items[row].quantity) << "row " << row;
            demanded += parts.items[row].quantity;
        }
        EXPECT_EQ(outcome.code == k_outcome_done, total == demanded)
            << total << " of " << demanded << " placed";

        // A band given for a part's top edge runs along its length however the
        // piece lies, when the rotated byte turned it with the piece.
        const int32_t band = optimizer.edge_bands.index_of(t_edge_band("T"));
        if (band_along_parts > 0.0)
        {
            ASSERT_GE(band, 0);
            EXPECT_NEAR(band_along_parts, optimizer.edge_bands.items[band].quantity.to_double(), 1e-6);
        }
    }
}
