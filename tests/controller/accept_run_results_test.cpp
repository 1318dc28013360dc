#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/files/project_file.h"
#include "geometry/circle.h"
#include "geometry/shape.h"
#include "project/job/shape_with_holes.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Accept after a real run: each part row gives up exactly the pieces the run
// placed of it, whatever size the band and grinding switches made the engine
// cut, turned or not, beside twins of its label and cut size and beside rows
// left out of the run, true-shape parts and bar pieces too, also once the
// project was saved and opened again; Undo Accept gives both lists back as
// they were.

namespace
{

// Bands named after their sides, each side of another thickness.
t_part_edge_bands bands_2_3_4_6()
{
    t_part_edge_bands bands("T", "L", "B", "R");
    bands.top_thick = 2.0;
    bands.left_thick = 3.0;
    bands.bottom_thick = 4.0;
    bands.right_thick = 6.0;
    return bands;
}

t_grinding grinding_1_2_3_4()
{
    return t_grinding(t_measure(1), t_measure(2), t_measure(3), t_measure(4));
}

t_part banded_part(double length, double width, int32_t quantity, int8_t allow_rotation,
                   const t_part_edge_bands& bands, const t_grinding& grinding)
{
    t_part part = make_part(length, width, quantity, "wood");
    part.allow_rotation = allow_rotation;
    part.edge_band = bands;
    part.grinding = grinding;
    return part;
}

// Every record of a list as the row the program writes for it, with its
// row number: two lists compare in every field a file keeps.
template <typename L> std::vector<std::string> rows_of(const L& list)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < list.count; ++i)
    {
        pugi::xml_document document;
        pugi::xml_node row = document.append_child("row");
        list.items[i].write_xml(row);
        std::ostringstream text;
        document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        rows.push_back(std::to_string(list.items[i].row_index) + " " + text.str());
    }
    return rows;
}

// How many pieces of each part row, and how many sheets or bars of each
// stock row, the run's results use, by the rows the run gave them.
struct t_used
{
    std::map<int32_t, int32_t> pieces;
    std::map<int32_t, int32_t> stock;
    int32_t turned = 0;
    int32_t unturned = 0;
};

t_used used_by_results(const t_optimizer& optimizer)
{
    t_used used;
    for (const t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& layout = *static_cast<const t_nest_sheet*>(node->item);
        used.stock[layout.index] += layout.quantity;
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            used.pieces[layout.pieces[i].index] += layout.quantity;
    }
    for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        used.stock[layout.sheet.stock_index] += layout.quantity;
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            used.pieces[layout.pieces[i].row_index] += layout.quantity;
            (layout.pieces[i].rotated != 0 ? used.turned : used.unturned) += layout.quantity;
        }
    }
    for (const t_list_node* node = optimizer.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        used.stock[bar.stock_index] += bar.quantity;
        for (int32_t i = 0; i < bar.num_pieces; ++i)
            used.pieces[bar.pieces[i].row_index] += bar.quantity;
    }
    return used;
}

// Every piece of the run names the row it was cut from: a row in use, of
// its layout's material, that the piece is of (its size under the switches,
// bands, grindings and texts; a true-shape part's label; a bar piece's
// length, texts and end angles as entered), and no row gives more pieces
// than it asks for.
void expect_pieces_name_their_rows(const t_optimizer& optimizer, const t_used& used)
{
    const t_parts_list& parts = *optimizer.parts;
    const uint8_t subtract_bands = optimizer.parameters->rectangular.subtract_band_thickness_from_part_size;
    const uint8_t add_grinding = optimizer.parameters->rectangular.add_grinding_thickness_to_part_size;
    const auto row_of = [&parts](int32_t row, const t_string& material) -> const t_part*
    {
        if (row < 0 || row >= parts.count || parts.items[row].use_it == 0 ||
            !parts.items[row].material.equals_nocase(material))
            return nullptr;
        return &parts.items[row];
    };
    for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            const t_placed_piece& piece = layout.pieces[i];
            const t_part* part = row_of(piece.row_index, layout.sheet.material);
            ASSERT_NE(part, nullptr) << "piece " << i << " names row " << piece.row_index;
            EXPECT_TRUE(piece.matches_part(*part, subtract_bands, add_grinding)) << "piece " << i;
        }
    }
    for (const t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& layout = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            const t_part* part = row_of(layout.pieces[i].index, layout.material);
            ASSERT_NE(part, nullptr) << "part " << i << " names row " << layout.pieces[i].index;
            EXPECT_TRUE(layout.pieces[i].label.equals_nocase(part->label)) << "part " << i;
        }
    }
    for (const t_list_node* node = optimizer.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t i = 0; i < bar.num_pieces; ++i)
        {
            const t_part* part = row_of(bar.pieces[i].row_index, bar.material);
            ASSERT_NE(part, nullptr) << "bar piece " << i << " names row " << bar.pieces[i].row_index;
            EXPECT_TRUE(bar.pieces[i].matches_part(*part)) << "bar piece " << i;
        }
    }
    for (const auto& row : used.pieces)
    {
        ASSERT_TRUE(row.first >= 0 && row.first < parts.count) << "row " << row.first;
        EXPECT_LE(row.second, parts.items[row.first].quantity) << "row " << row.first;
    }
}

// What a list must hold after Accept: each row less what the run used of
// it, the rows used up gone.
template <typename L>
std::vector<std::string> left_after(const L& before, const std::map<int32_t, int32_t>& used)
{
    L left;
    for (int32_t i = 0; i < before.count; ++i)
    {
        const auto found = used.find(before.items[i].row_index);
        const int32_t taken = found != used.end() ? found->second : 0;
        if (before.items[i].quantity == taken)
            continue;
        left.append(before.items[i]);
        left.items[left.count - 1].quantity -= taken;
    }
    return rows_of(left);
}

// The pieces all rows of a list ask for.
int32_t quantity_of(const t_parts_list& parts)
{
    int32_t quantity = 0;
    for (int32_t i = 0; i < parts.count; ++i)
        quantity += parts.items[i].quantity;
    return quantity;
}

// The job and results of optimizer saved as a project and opened in opened,
// rows numbered as the window numbers them.
bool save_and_open(const t_optimizer& optimizer, t_optimizer& opened)
{
    const std::string path = ::testing::TempDir() + "accept_run_results.xml";
    if (!save_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                           *optimizer.parameters, true, nullptr, optimizer.results_2d, optimizer.results_1d,
                           optimizer.results_nest, true, nullptr, nullptr, nullptr, nullptr))
        return false;
    t_interface_settings settings;
    if (!load_project_file(path.c_str(), *opened.parts, true, *opened.stock, true, *opened.parameters, true,
                           nullptr, false, *opened.results_2d, true, *opened.results_1d, true,
                           *opened.results_nest, true, settings, false, nullptr, nullptr))
        return false;
    number_rows(opened);
    return true;
}

// A used part of that label, size and quantity of wood; its Use it off
// when told.
t_part labelled_part(const char* label, double length, double width, int32_t quantity, uint8_t use_it = 1)
{
    t_part part = make_part(length, width, quantity, "wood");
    part.label = label;
    part.use_it = use_it;
    return part;
}

// A "Side" with one band named "ABS" of that thickness on its top edge.
t_part side(double width, double band, int32_t quantity)
{
    t_part part = labelled_part("Side", 400, width, quantity);
    part.allow_rotation = 0;
    part.edge_band.top_name = "ABS";
    part.edge_band.top_thick = band;
    return part;
}

// A used bar part of that label, length, end angles and quantity of pipe;
// its Use it off when told.
t_part bar_part(const char* label, double length, double angle_1, double angle_2, int32_t quantity,
                uint8_t use_it = 1)
{
    t_part part = make_part(length, 0, quantity, "pipe");
    part.label = label;
    part.angle_1 = angle_1;
    part.angle_2 = angle_2;
    part.use_it = use_it;
    return part;
}

// The job of a case file: its parts, stock and technical parameters.
void load_case(t_optimizer& optimizer, const char* name)
{
    const std::string path = std::string(TEST_DATA_DIR) + "/accept/" + name;
    t_interface_settings settings;
    ASSERT_TRUE(load_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                                  *optimizer.parameters, true, nullptr, false, *optimizer.results_2d, false,
                                  *optimizer.results_1d, false, *optimizer.results_nest, false, settings,
                                  false, nullptr, nullptr));
}

// A disc of radius 50 of steel, not turned: a true-shape part.
t_part disc(const char* label, int32_t quantity, uint8_t use_it = 1)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    shape->main_shape->circle = new t_circle(50, 50, 50);
    shape->update_bounding_boxes();
    t_part part = make_part(100, 100, quantity, "steel");
    part.shape.shape = shape;
    part.rotation_step = 0;
    part.label = label;
    part.use_it = use_it;
    return part;
}

enum class t_turns
{
    none,
    all,
    any
};

struct t_accept_case
{
    const char* why;
    uint8_t subtract_bands;
    uint8_t add_grinding;
    std::function<void(t_optimizer&)> fill;
    t_turns turns;  // how the run lays the pieces, as the case means it
    bool left_over; // the run leaves pieces of some row unplaced
    // A project file keeps no piece's row: opened from one, pieces are
    // booked by likeness, which books as the run did unless like rows were
    // cut to different sizes.
    bool likeness_books_as_the_run = true;
};

} // namespace

TEST(AcceptRunResults, EachRowGivesUpWhatTheRunPlacedOfItAndUndoGivesBothListsBack)
{
    const std::vector<t_accept_case> cases = {
        {"no switch, bands and grindings on the part: the part's own size, as always", 0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(400, 200, 5, 0, bands_2_3_4_6(), grinding_1_2_3_4()));
             o.stock->append(make_stock(800, 400, 1, "wood"));
         },
         t_turns::none, true},
        {"a plain job of two equal rows", 0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(make_part(300, 200, 2, "wood"));
             o.parts->append(make_part(300, 200, 3, "wood"));
             o.stock->append(make_stock(1000, 1000, 2, "wood"));
         },
         t_turns::any, false},
        {"grindings of 5 with their switch: cut 510 x 310", 0, 1,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(500, 300, 4, 0, t_part_edge_bands(),
                                         t_grinding(t_measure(5), t_measure(5), t_measure(5), t_measure(5))));
             o.stock->append(make_stock(1000, 600, 4, "wood"));
         },
         t_turns::none, false},
        {"bands of 5 with their switch: cut 490 x 290, two rows of one size told apart by their bands", 1, 0,
         [](t_optimizer& o)
         {
             t_part_edge_bands fives("E", "E", "E", "E");
             fives.top_thick = fives.left_thick = fives.bottom_thick = fives.right_thick = 5.0;
             o.parts->append(banded_part(500, 300, 4, 0, fives, t_grinding()));
             o.parts->append(banded_part(500, 300, 2, 0, t_part_edge_bands(), t_grinding()));
             o.stock->append(make_stock(1000, 600, 1, "wood"));
         },
         t_turns::none, true},
        {"bands differing per side with their switch, turned on a narrow board: cut 491 x 294 laid 294 "
         "across",
         1, 0,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(500, 300, 6, 1, bands_2_3_4_6(), t_grinding()));
             o.stock->append(make_stock(300, 2000, 1, "wood"));
         },
         t_turns::all, true},
        {"grindings differing per side with their switch, turned: cut 506 x 304 laid 304 across", 0, 1,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(500, 300, 5, 1, t_part_edge_bands(), grinding_1_2_3_4()));
             o.stock->append(make_stock(310, 1100, 2, "wood"));
         },
         t_turns::all, true},
        {"both switches, sides differing: cut 397 x 198", 1, 1,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(400, 200, 6, 0, bands_2_3_4_6(), grinding_1_2_3_4()));
             o.stock->append(make_stock(800, 400, 1, "wood"));
         },
         t_turns::none, true},
        {"both switches, turned: the part's own sides size it, not those it lies on", 1, 1,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(400, 200, 3, 1, bands_2_3_4_6(), grinding_1_2_3_4()));
             o.stock->append(make_stock(200, 1200, 1, "wood"));
         },
         t_turns::all, false},
        {"the grinding switch: a row of the ground size is not the row the ground pieces came from", 0, 1,
         [](t_optimizer& o)
         {
             o.parts->append(banded_part(510, 310, 3, 0, t_part_edge_bands(), t_grinding()));
             o.parts->append(banded_part(500, 300, 3, 0, t_part_edge_bands(),
                                         t_grinding(t_measure(5), t_measure(5), t_measure(5), t_measure(5))));
             o.stock->append(make_stock(1020, 620, 1, "wood"));
         },
         t_turns::none, true},
        {"a row left out of the run beside its twin (Use it off): only the twin that was cut gives up "
         "pieces",
         0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(labelled_part("Door", 600, 400, 4, 0));
             o.parts->append(labelled_part("Door", 600, 400, 3));
             o.stock->append(make_stock(2440, 1220, 5, "wood"));
         },
         t_turns::any, true},
        {"two Sides of one label cut to one size by the band switch, pieces left over: each books its own", 1,
         0,
         [](t_optimizer& o)
         {
             o.parts->append(side(300, 2.0, 3));
             o.parts->append(side(299, 1.0, 5));
             o.stock->append(make_stock(800, 600, 1, "wood"));
         },
         t_turns::none, true},
        {"two rows of one size on many boards, pieces left over: copies of a layout and merged layouts", 0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(labelled_part("Shelf", 500, 300, 9));
             o.parts->append(labelled_part("Shelf", 500, 300, 14));
             o.parts->append(labelled_part("Shelf", 500, 300, 6, 0));
             o.stock->append(make_stock(1000, 600, 5, "wood"));
         },
         t_turns::any, true},
        {"rows of two materials in turn, each material's twins on its own boards", 0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(labelled_part("Top", 400, 300, 3));
             t_part glass = labelled_part("Top", 400, 300, 5);
             glass.material = "glass";
             o.parts->append(glass);
             o.parts->append(labelled_part("Top", 400, 300, 4));
             o.parts->append(glass);
             o.stock->append(make_stock(800, 600, 2, "wood"));
             t_stock_item pane = make_stock(800, 600, 2, "glass");
             o.stock->append(pane);
         },
         t_turns::any, true},
        {"true-shape twins of the same texts, and one left out of the run: copies of a layout on the "
         "boards of each row stand apart",
         0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(disc("Lid", 2, 0));
             o.parts->append(disc("Lid", 3));
             o.parts->append(disc("Lid", 6));
             o.stock->append(make_stock(200, 200, 2, "steel"));
         },
         t_turns::any, true},
        {"a bar job under every switch: the bar piece keeps its part's length", 1, 1,
         [](t_optimizer& o)
         {
             o.parameters->linear.add_grinding_thickness_to_part_size = 1;
             t_part bar_part = make_part(1000, 0, 9, "pipe");
             bar_part.grinding = grinding_1_2_3_4();
             o.parts->append(bar_part);
             o.stock->append(make_stock(3000, 0, 2, "pipe"));
         },
         t_turns::any, true},
        {"a bar row left out of the run beside its twin (Use it off), as the file has it: only the twin "
         "that was cut gives up pieces",
         0, 0, [](t_optimizer& o) { load_case(o, "a_bar_row_left_unticked_beside_its_twin.xml"); },
         t_turns::any, true},
        {"three bar rows of one label and length, all in use, the later two ground to 1100 with the grinding "
         "switch, pieces left over: the run cuts the ground ones, and each books its own, not the first row "
         "of the label and length",
         0, 0,
         [](t_optimizer& o)
         {
             o.parameters->linear.add_grinding_thickness_to_part_size = 1;
             const t_grinding ground(t_measure(0), t_measure(50), t_measure(0), t_measure(50));
             o.parts->append(bar_part("Post", 1000, 90, 90, 3));
             o.parts->append(bar_part("Post", 1000, 90, 90, 2));
             o.parts->items[1].grinding = ground;
             o.parts->append(bar_part("Post", 1000, 90, 90, 1));
             o.parts->items[2].grinding = ground;
             o.stock->append(make_stock(3300, 0, 1, "pipe"));
         },
         t_turns::any, true, false},
        {"mitred bar rows beside a square-cut row of one label and length, and a mitred twin left out of the "
         "run before the last: pieces laid turned over on the bar book the rows they were cut from",
         0, 0,
         [](t_optimizer& o)
         {
             o.parts->append(bar_part("Frame", 800, 45, 45, 4));
             o.parts->append(bar_part("Frame", 800, 90, 90, 3));
             o.parts->append(bar_part("Frame", 800, 45, 45, 2, 0));
             o.parts->append(bar_part("Frame", 800, 45, 45, 3));
             o.stock->append(make_stock(2500, 0, 3, "pipe"));
         },
         t_turns::any, true},
    };
    for (const t_accept_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        t_technical_parameters& parameters = *optimizer.parameters;
        parameters.rectangular.optimization_level = 1;
        parameters.rectangular.random_seed = 7;
        parameters.rectangular.subtract_band_thickness_from_part_size = c.subtract_bands;
        parameters.rectangular.add_grinding_thickness_to_part_size = c.add_grinding;
        c.fill(optimizer);
        // No offcuts: the stock rows are what the run left of them.
        parameters.rectangular.minimal_useful_size = 100000.0;
        parameters.linear.minimal_useful_size = 100000.0;
        number_rows(optimizer);
        optimizer.run(nullptr);

        const t_used used = used_by_results(optimizer);
        ASSERT_FALSE(used.pieces.empty()) << "the run placed nothing";
        expect_pieces_name_their_rows(optimizer, used);
        if (c.turns == t_turns::none)
        {
            ASSERT_EQ(used.turned, 0);
        }
        if (c.turns == t_turns::all)
        {
            ASSERT_EQ(used.unturned, 0);
        }
        const std::vector<std::string> parts_before = rows_of(*optimizer.parts);
        const std::vector<std::string> stock_before = rows_of(*optimizer.stock);
        const std::vector<std::string> parts_left = left_after(*optimizer.parts, used.pieces);
        const std::vector<std::string> stock_left = left_after(*optimizer.stock, used.stock);
        ASSERT_EQ(c.left_over, !parts_left.empty());

        optimizer.accept_results();
        EXPECT_EQ(rows_of(*optimizer.parts), parts_left);
        EXPECT_EQ(rows_of(*optimizer.stock), stock_left);

        optimizer.undo_accept_results();
        EXPECT_EQ(rows_of(*optimizer.parts), parts_before);
        EXPECT_EQ(rows_of(*optimizer.stock), stock_before);

        // Results read from a file know no stock row: only the parts are booked.
        t_optimizer opened;
        ASSERT_TRUE(save_and_open(optimizer, opened));
        ASSERT_EQ(rows_of(*opened.parts), parts_before);
        opened.accept_results();
        if (c.likeness_books_as_the_run)
        {
            EXPECT_EQ(rows_of(*opened.parts), parts_left) << "opened from a file";
        }
        else
        {
            int32_t placed = 0;
            for (const auto& row : used.pieces)
                placed += row.second;
            EXPECT_EQ(quantity_of(*opened.parts), quantity_of(*optimizer.parts) - placed)
                << "opened from a file, every piece is booked to a like row";
        }
        opened.undo_accept_results();
        EXPECT_EQ(rows_of(*opened.parts), parts_before) << "opened from a file";
    }
}
