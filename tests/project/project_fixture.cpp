/*
 * Builds a filled-in job in memory, sends it through a project file and compares what comes back.
 * A test fills one t_project_records, saves it, loads the path into a second one and passes both
 * to expect_same_project, filled one first. The builders in the unnamed namespace supply one
 * record each, with fixed values, so a difference points at saving or loading. Result records are
 * made on the heap and handed to the project's lists, whose contents the destructor deletes.
 * Parts, stock and results are compared by index, so their order counts.
 */
#include "project_fixture.h"

#include "geometry/shape.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/files/project_file.h"
#include "project/files/project_info.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/shape_with_holes.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The fraction comes first and the whole last: mixed(3, 16, 1250) is 1250 3/16, that is 1250.1875.
t_measure mixed(int64_t numerator, int64_t denominator, double whole)
{
    return t_measure(numerator, denominator, whole);
}

// Goes through assignment from a double, so the builders hold measures set this way beside those
// built from a fraction.
t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

// The part with an outline. Its length and width repeat the size of the outer rectangle, 800.5 by
// 400.25, so change them together. The hole spans 150 to 250 in both directions and lies well
// inside.
t_part shaped_part()
{
    t_part part;
    part.shape.shape =
        new_shape_with_holes(new_rectangle_outline(0, 0, 800.5, 400.25), {new_circle_outline(200, 200, 50)});
    part.shape.filename = "bracket.dxf";
    part.length = decimal(800.5);
    part.width = decimal(400.25);
    part.quantity = 3;
    part.grain = 1;
    part.allow_rotation = -1; // the grain decides
    part.label = "first";
    part.material = "MDF";
    part.customer = "Smith";
    part.edge_band = t_part_edge_bands("ABS", "", "PVC", "ABS");
    // Four different values, a decimal, a zero, a fraction and a whole number, so sides that
    // change places can be told apart.
    part.grinding = t_grinding(decimal(0.5), t_measure(0), mixed(1, 16, 0), t_measure(1));
    part.rotation_step = 22.5;
    part.allow_mirror = 1;
    part.color = 0x00336699;
    return part;
}

// The bar counterpart of shaped_part: no width and no shape are set, and those members keep their
// defaults. The two end angles differ so that an exchange of them can be seen.
t_part bar_part()
{
    t_part part;
    part.length = mixed(3, 16, 1250);
    part.quantity = 7;
    part.label = "second";
    part.material = "pipe";
    part.angle_1 = 45;
    part.angle_2 = 60;
    part.use_it = 0;
    return part;
}

// Stock for the sheet side. The four trims all differ (10, 5.5, 2 1/8 and 3), so a trim that lands
// on the wrong edge does not pass for the right one.
t_stock_item sheet_item()
{
    t_stock_item item;
    item.length = decimal(2800);
    item.width = decimal(2070);
    item.quantity = 4;
    item.grain = 1;
    item.label = "first";
    item.material = "MDF";
    item.price = 12.5;
    item.trim.top = decimal(10);
    item.trim.left = decimal(5.5);
    item.trim.bottom = mixed(1, 8, 2);
    item.trim.right = t_measure(3);
    item.priority = 3;
    return item;
}

t_stock_item bar_item()
{
    t_stock_item item;
    item.length = decimal(6000);
    item.quantity = 10;
    item.label = "second";
    item.material = "pipe";
    item.price = 7.25;
    return item;
}

// Returns a heap record that the caller must own; fill_whole_project gives it to the sheets list.
// The label also goes on both pieces, so the pieces of two layouts differ as well.
t_sheet_result* new_layout(const char* label, int32_t quantity)
{
    t_sheet_result* layout = new t_sheet_result();
    layout->sheet.length = decimal(2800);
    layout->sheet.width = decimal(2070);
    layout->sheet.material = "MDF";
    layout->sheet.label = label;
    layout->sheet.sheet_price = 12.5;
    layout->num_pieces = 2;
    // The array has no length of its own: num_pieces, this size and the loop bound must stay
    // equal. The same holds for num_cuts and cuts below.
    layout->pieces = new t_placed_piece[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        t_placed_piece& piece = layout->pieces[i];
        piece.length = decimal(800.5);
        piece.width = decimal(400.25);
        // Pieces lie side by side along x with a gap of 10: the first runs from 0 to 800.5, the
        // second from 810.5 to 1611, within the sheet's 2800.
        piece.top = t_measure_point(decimal(i * 810.5), t_measure(0));
        piece.bottom = t_measure_point(decimal(i * 810.5 + 800.5), decimal(400.25));
        piece.label = label;
        piece.edge_band = t_part_edge_bands("ABS", "", "PVC", "ABS");
        piece.grinding = t_grinding(decimal(0.5), t_measure(0), mixed(1, 16, 0), t_measure(1));
        piece.grain = -1;
        piece.row_index = 0;
    }
    layout->num_cuts = 1;
    layout->cuts = new t_cut[1];
    // The cut stands at the middle of the gap between the pieces, (800.5 + 810.5) / 2 = 805.5, and
    // runs down to the sheet's full width of 2070.
    layout->cuts[0].top_x = decimal(805.5);
    layout->cuts[0].bottom_x = decimal(805.5);
    layout->cuts[0].bottom_y = decimal(2070);
    layout->cuts[0].thickness = decimal(3.2);
    layout->cuts[0].level = 1;
    layout->quantity = quantity;
    layout->area_covered = decimal(640400.25);
    layout->solution_cost = 12.5;
    layout->cut_length = decimal(2070);
    return layout;
}

// Like new_layout, a heap record for the caller to own, with num_pieces matching the array it
// allocates.
t_bar_result* new_bar(const char* label, int32_t quantity)
{
    t_bar_result* bar = new t_bar_result();
    bar->length = decimal(6000);
    bar->material = "pipe";
    bar->label = label;
    bar->quantity = quantity;
    bar->bar_price = 7.25;
    bar->num_pieces = 2;
    bar->pieces = new t_bar_piece[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        bar->pieces[i].length = mixed(3, 16, 1250);
        bar->pieces[i].label = label;
        bar->pieces[i].a1 = 45;
        bar->pieces[i].a2 = 60;
    }
    // The figures agree with the pieces: 2 x 1250 3/16 = 2500 3/8 used, and 6000 - 2500.375 =
    // 3499.625 left. Change the piece length, the bar length or the count and both need working
    // out again.
    bar->utilized_length = mixed(3, 8, 2500);
    bar->waste = decimal(3499.625);
    return bar;
}

t_nest_sheet* new_nest_sheet()
{
    t_nest_sheet* sheet = new t_nest_sheet();
    // The outline is assigned by value, and the unique_ptr deletes the heap original at the end of
    // the statement. The piece's outline below is handled the same way.
    sheet->main_shape = *std::unique_ptr<t_shape>(new_rectangle_outline(0, 0, 1000, 500));
    sheet->num_pieces = 1;
    sheet->pieces = new t_nest_part[1];
    sheet->pieces[0].main_shape = *std::unique_ptr<t_shape>(new_rectangle_outline(10, 10, 300, 200));
    sheet->pieces[0].rotated_angle = 90;
    sheet->pieces[0].label = "first";
    sheet->pieces[0].index = 0;
    sheet->quantity = 2;
    sheet->material = "Steel";
    sheet->label = "S1";
    sheet->trim = 5;
    sheet->priority = 2;
    return sheet;
}

} // namespace

// The lists do not carry the type of their records, so each call names it. The types must match
// what fill_whole_project appends and what expect_same_project casts to.
t_project_records::~t_project_records()
{
    delete_result_records<t_sheet_result>(sheets);
    delete_result_records<t_bar_result>(bars);
    delete_result_records<t_nest_sheet>(nests);
}

// Expects a newly made project: the records are appended, so a second call would double the lists.
void fill_whole_project(t_project_records& project)
{
    project.parts.append(shaped_part());
    project.parts.append(bar_part());
    project.stock.append(sheet_item());
    project.stock.append(bar_item());

    t_technical_parameters& p = project.parameters;
    p.rectangular.cutter_thickness = decimal(3.2);
    p.rectangular.precision = 0.5;
    p.rectangular.optimization_level = 40;
    p.rectangular.number_of_stages = 3;
    p.linear.cutter_thickness = mixed(1, 8, 0);
    p.linear.waste_less_equal_to = decimal(2.75);
    p.true_shape.resolution = 1.5;
    p.dxf.linking_distance = 0.125;
    p.round_to_fractional_index = 2;
    p.price_per_what = 1;

    // The defaults must come first, since the next line relabels the second material and needs it
    // to exist.
    project.materials.set_defaults();
    project.materials.items[1].label = "raw";

    project.settings.language = "German";
    project.settings.image_margin_2d = 33;
    project.settings.print_options.print_magnification = 87.5;
    project.demand_labels.num_rows = 9;
    project.demand_labels.label_margin = 0.75;
    project.inventory_labels.num_cols = 4;
    project.inventory_labels.text1 = "Workshop";

    // The quantities differ along with the labels, 3 for "first" and 1 for "second", so layouts
    // that come back in another order show up in both checks.
    project.sheets.append(new_layout("first", 3));
    project.sheets.append(new_layout("second", 1));
    project.bars.append(new_bar("first", 5));
    project.bars.append(new_bar("second", 1));
    project.nests.append(new_nest_sheet());
}

// Every section is passed, and only the information record depends on with_info: a null pointer
// stands for leaving it out. The function returns what save_project_file reports.
bool save_whole_project(const t_project_records& project, const std::string& path, bool with_info,
                        const char* comments)
{
    t_project_info info;
    info.demand_file_name = "parts.xml";
    info.inventory_file_name = "stock.xml";
    info.version = "2021.12.16.0";
    info.comments = comments;
    // Clearing comes before the year is set, or it would wipe it. No clock is read here, so the
    // creation time is the same on each run.
    info.creation_time.clear();
    info.creation_time.year = 121;
    return save_project_file(path.c_str(), project.parts, true, project.stock, true, project.parameters, true,
                             &project.materials, &project.sheets, &project.bars, &project.nests, true,
                             with_info ? &info : nullptr, &project.settings, &project.demand_labels,
                             &project.inventory_labels);
}

// Hands back the result of load_project_file for the test to judge. Result records that land in
// the lists belong to project and go with its destructor.
int32_t load_whole_project(t_project_records& project, const std::string& path)
{
    return load_project_file(path.c_str(), project.parts, true, project.stock, true, project.parameters, true,
                             &project.materials, true, project.sheets, true, project.bars, true,
                             project.nests, true, project.settings, true, &project.demand_labels,
                             &project.inventory_labels);
}

// Counts are checked with ASSERT because the loops after them index both sides. A failed ASSERT
// leaves only this function, not the calling test, while a failed EXPECT lets the remaining fields
// be reported.
void expect_same_project(const t_project_records& expected, const t_project_records& actual)
{
    ASSERT_EQ(actual.parts.count, expected.parts.count);
    for (int32_t i = 0; i < expected.parts.count; ++i)
    {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_TRUE(actual.parts.items[i].same_except_quantity(expected.parts.items[i]));
        EXPECT_EQ(actual.parts.items[i].quantity, expected.parts.items[i].quantity);
        // Compared with the position in the list, not with the expected part, whose row index the
        // builders never set.
        EXPECT_EQ(actual.parts.items[i].row_index, i);
    }
    ASSERT_EQ(actual.stock.count, expected.stock.count);
    for (int32_t i = 0; i < expected.stock.count; ++i)
    {
        SCOPED_TRACE("stock item " + std::to_string(i));
        EXPECT_TRUE(actual.stock.items[i].same_except_quantity(expected.stock.items[i]));
        EXPECT_EQ(actual.stock.items[i].quantity, expected.stock.items[i].quantity);
    }

    const t_technical_parameters& p = expected.parameters;
    const t_technical_parameters& q = actual.parameters;
    // Exact equality on doubles is meant: even 3.2, which has no exact binary form, has to come
    // back as the very same double.
    EXPECT_EQ(q.rectangular.cutter_thickness.to_double(), p.rectangular.cutter_thickness.to_double());
    EXPECT_EQ(q.rectangular.precision, p.rectangular.precision);
    EXPECT_EQ(q.rectangular.optimization_level, p.rectangular.optimization_level);
    EXPECT_TRUE(q.linear.cutter_thickness.equals(p.linear.cutter_thickness, 0.0))
        << "the bar settings travel too";
    EXPECT_EQ(q.linear.waste_less_equal_to.to_double(), p.linear.waste_less_equal_to.to_double());
    EXPECT_EQ(q.true_shape.resolution, p.true_shape.resolution);
    EXPECT_EQ(q.dxf.linking_distance, p.dxf.linking_distance);
    EXPECT_EQ(q.round_to_fractional_index, p.round_to_fractional_index);
    EXPECT_EQ(q.price_per_what, p.price_per_what);

    ASSERT_EQ(actual.materials.count, expected.materials.count);
    for (int32_t i = 0; i < expected.materials.count; ++i)
    {
        // STREQ compares the characters; EXPECT_EQ on these would compare the addresses of two
        // separate buffers.
        EXPECT_STREQ(actual.materials.items[i].name.text, expected.materials.items[i].name.text);
        EXPECT_STREQ(actual.materials.items[i].label.text, expected.materials.items[i].label.text);
        EXPECT_TRUE(actual.materials.items[i].thickness.equals(expected.materials.items[i].thickness, 0.0));
    }

    EXPECT_STREQ(actual.settings.language.text, expected.settings.language.text);
    EXPECT_EQ(actual.settings.image_margin_2d, expected.settings.image_margin_2d);
    EXPECT_EQ(actual.settings.print_options.print_magnification,
              expected.settings.print_options.print_magnification);
    EXPECT_EQ(actual.demand_labels.num_rows, expected.demand_labels.num_rows);
    EXPECT_EQ(actual.demand_labels.label_margin, expected.demand_labels.label_margin);
    EXPECT_EQ(actual.inventory_labels.num_cols, expected.inventory_labels.num_cols);
    EXPECT_STREQ(actual.inventory_labels.text1.text, expected.inventory_labels.text1.text);

    ASSERT_EQ(actual.sheets.count, expected.sheets.count);
    for (int32_t i = 0; i < expected.sheets.count; ++i)
    {
        SCOPED_TRACE("layout " + std::to_string(i));
        // The cast is unchecked, so each list must hold only the record type named here.
        const auto* a = static_cast<const t_sheet_result*>(actual.sheets.item_at(i));
        const auto* e = static_cast<const t_sheet_result*>(expected.sheets.item_at(i));
        EXPECT_TRUE(a->equals(*e, 0.0));
        EXPECT_STREQ(a->sheet.label.text, e->sheet.label.text) << "in file order";
        EXPECT_EQ(a->quantity, e->quantity);
        EXPECT_TRUE(a->area_covered.equals(e->area_covered, 0.0));
        EXPECT_EQ(a->solution_cost, e->solution_cost);
        EXPECT_EQ(a->pieces[0].grain, e->pieces[0].grain);
    }
    ASSERT_EQ(actual.bars.count, expected.bars.count);
    for (int32_t i = 0; i < expected.bars.count; ++i)
    {
        SCOPED_TRACE("bar " + std::to_string(i));
        const auto* a = static_cast<const t_bar_result*>(actual.bars.item_at(i));
        const auto* e = static_cast<const t_bar_result*>(expected.bars.item_at(i));
        EXPECT_TRUE(a->equals(*e));
        EXPECT_STREQ(a->label.text, e->label.text) << "in file order";
        EXPECT_EQ(a->quantity, e->quantity);
        // Waste gets its own check beside equals, as the quantity and label do, so a failure names
        // the field.
        EXPECT_TRUE(a->waste.equals(e->waste, 0.0));
    }
    ASSERT_EQ(actual.nests.count, expected.nests.count);
    for (int32_t i = 0; i < expected.nests.count; ++i)
    {
        const auto* a = static_cast<const t_nest_sheet*>(actual.nests.item_at(i));
        const auto* e = static_cast<const t_nest_sheet*>(expected.nests.item_at(i));
        EXPECT_TRUE(a->equals(*e, 0.0));
        EXPECT_EQ(a->quantity, e->quantity);
    }
}
