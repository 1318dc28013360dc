/*
 * Checks the DXF files written for cut results: rectangular sheets, true-shape sheets and bars.
 * Each test builds results in memory, exports them and reads the saved file back, as text
 * summaries of its entities that are compared with expected lines, or through the program's own
 * import. The expected lines come from polyline, circle and text, so their format has to match
 * that of the readers. The order of the lines counts too: outlines first, then circles, then
 * texts.
 */
#include "zarn2/dxf/results_dxf_export.h"

#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "project/results/bar_piece.h"
#include "project/results/bar_result.h"
#include "project/settings/dxf_export_options.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/placed_piece.h"
#include "project/results/sheet_result.h"
#include "zarn2/dxf/dxf_writer.h"

#include "import_capture.h"
#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The bulge belongs to the edge that leaves this corner. In DXF it is the tangent of a quarter of
// the arc's sweep, positive for counter-clockwise: a half circle gives tan(45 degrees) = 1, a
// straight edge 0.
struct Corner
{
    double x;
    double y;
    double bulge;
};

std::string polyline(const char* layer, int colour, const std::vector<Corner>& corners)
{
    // Closed is fixed at 1, so an outline written as an open polyline fails the comparison.
    std::string line =
        std::string("lwpolyline: layer=") + layer + " colour=" + std::to_string(colour) + " closed=1";
    for (const Corner& c : corners)
        line += " (" + summary_number(c.x) + "," + summary_number(c.y) + "," + summary_number(c.bulge) + ")";
    return line;
}

std::string circle(const char* layer, int colour, double x, double y, double r)
{
    return std::string("circle: layer=") + layer + " colour=" + std::to_string(colour) + " (" +
           summary_number(x) + "," + summary_number(y) + ") r=" + summary_number(r);
}

std::string text(const char* layer, double x, double y, double h, const std::string& value)
{
    return std::string("text: layer=") + layer + " (" + summary_number(x) + "," + summary_number(y) +
           ") h=" + summary_number(h) + " [" + value + "]";
}

// The options with the three layers named apart.
t_dxf_export_options layered_options()
{
    t_dxf_export_options options;
    options.sheet_layer_name = "S";
    options.parts_layer_name = "P";
    options.text_layer_name = "T";
    return options;
}

// The corners run counter-clockwise from (x1, y1), so edge 1 is the right side, from (x2, y1) to
// (x2, y2). nest_sheet relies on this when it turns that edge into an arc.
t_polygon* rectangle_polygon(double x1, double y1, double x2, double y2)
{
    t_polygon* polygon = new t_polygon(4);
    const double corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i)
    {
        polygon->vertices[i].x = corners[i][0];
        polygon->vertices[i].y = corners[i][1];
    }
    return polygon;
}

// A true-shape sheet (100, 200) to (100 + w, 200 + h) with a round hole, a
// square part whose right edge is a half circle, with a round hole, and a
// round part.
std::unique_ptr<t_nest_sheet> nest_sheet(double w, double h, const char* label, int32_t quantity)
{
    std::unique_ptr<t_nest_sheet> sheet(new t_nest_sheet());
    // The sheet lies away from the origin on purpose: the export has to subtract (100, 200) from
    // everything on it, which shows in the expected coordinates.
    sheet->main_shape.polygon = rectangle_polygon(100, 200, 100 + w, 200 + h);
    sheet->main_shape.update_bounding_box();
    sheet->holes = new t_item_shape[1];
    sheet->num_holes = 1;
    sheet->holes[0].shape.circle = new t_circle(150, 250, 10);
    sheet->label = label;
    sheet->quantity = quantity;
    sheet->pieces = new t_nest_part[2];
    sheet->num_pieces = 2;
    t_polygon* square = rectangle_polygon(110, 210, 140, 240);
    // The centre (140, 225) is the middle of the right side and the radius 15 is half its length
    // of 30, so the arc joins both corners and bulges outwards to x = 155.
    t_arc& right = square->arcs[1];
    right.is_arc = 1;
    right.direction = 0;
    right.centre = t_point(140, 225);
    right.radius = 15;
    right.start_angle = 270;
    right.end_angle = 90;
    sheet->pieces[0].main_shape.polygon = square;
    sheet->pieces[0].holes = new t_item_shape[1];
    sheet->pieces[0].num_holes = 1;
    sheet->pieces[0].holes[0].shape.circle = new t_circle(125, 225, 3);
    sheet->pieces[1].main_shape.circle = new t_circle(300, 300, 20);
    return sheet;
}

// What nest_sheet(300, 150, ...) gives at offset y, with the layers apart;
// the caption is left to the caller.
std::vector<std::string> nest_sheet_entities(double y)
{
    // The coordinates are those of nest_sheet less (100, 200), plus y for the height. The hole at
    // (150, 250) becomes (50, y + 50) and the half circle becomes bulge 1 on the corner (40, y +
    // 10). Sheet holes are expected in colour 1, part holes in colour 5 and outer contours in
    // colour 0.
    return {polyline("S", 0, {{0, y, 0}, {300, y, 0}, {300, y + 150, 0}, {0, y + 150, 0}}),
            polyline("P", 0, {{10, y + 10, 0}, {40, y + 10, 1}, {40, y + 40, 0}, {10, y + 40, 0}}),
            circle("S", 1, 50, y + 50, 10), circle("P", 5, 25, y + 25, 3), circle("P", 0, 200, y + 100, 20)};
}

t_placed_piece piece(double x1, double y1, double x2, double y2, const char* label, const char* customer)
{
    t_placed_piece p;
    p.top.x = x1;
    p.top.y = y1;
    p.bottom.x = x2;
    p.bottom.y = y2;
    // The sizes are derived from the corners, so x2 and y2 must be the larger ones for the size
    // text to come out positive.
    p.length = x2 - x1;
    p.width = y2 - y1;
    p.label = label;
    p.customer = customer;
    return p;
}

std::unique_ptr<t_sheet_result> rect_sheet(double length, double width, const char* label, int32_t quantity,
                                           const std::vector<t_placed_piece>& pieces)
{
    std::unique_ptr<t_sheet_result> sheet(new t_sheet_result());
    sheet->sheet.length = length;
    sheet->sheet.width = width;
    sheet->sheet.label = label;
    sheet->quantity = quantity;
    sheet->num_pieces = static_cast<int32_t>(pieces.size());
    // An empty piece list leaves a null array with a count of 0.
    sheet->pieces = pieces.empty() ? nullptr : new t_placed_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
        sheet->pieces[i] = pieces[i];
    return sheet;
}

std::string save(t_dxf_writer& writer, const std::string& name)
{
    const std::string path = written_dxf_folder() + "/" + name;
    // A failed save is reported without ending the test, since the path is still returned; the
    // read that follows then fails as well.
    EXPECT_TRUE(writer.save(path.c_str()));
    return path;
}

TEST(ResultsDxfExport, ARectangularSheetWithItsCaptionAndPieceSizes)
{
    const auto sheet = rect_sheet(2800, 2070, "A1", 3, {piece(0, 0, 1000, 500, "L1", "C1")});
    t_dxf_writer writer;
    export_rect_sheet_dxf(writer, *sheet, layered_options());
    // The sheet outline starts at its top left corner and runs counter-clockwise, while the piece
    // starts at its lower left one and runs clockwise. The caption stands 10 above the top, 2070 +
    // 10. The single piece line sits half a text height below the middle: 250 - 25 = 225.
    expect_read_by_both(save(writer, "sheet.dxf"),
                        {polyline("S", 0, {{0, 2070, 0}, {0, 0, 0}, {2800, 0, 0}, {2800, 2070, 0}}),
                         polyline("P", 0, {{0, 0, 0}, {0, 500, 0}, {1000, 500, 0}, {1000, 0, 0}}),
                         text("T", 0, 2080, 50, "2800x2070:A1:3x"), text("T", 0, 225, 50, "1000x500")});

    // Without the sheet neither its rectangle nor its caption.
    t_dxf_export_options options = layered_options();
    options.export_sheet = 0;
    t_dxf_writer bare;
    export_rect_sheet_dxf(bare, *sheet, options);
    expect_read_by_both(save(bare, "bare.dxf"),
                        {polyline("P", 0, {{0, 0, 0}, {0, 500, 0}, {1000, 500, 0}, {1000, 0, 0}}),
                         text("T", 0, 225, 50, "1000x500")});
}

TEST(ResultsDxfExport, CaptionsTakeTheChosenParts)
{
    struct CaptionCase
    {
        const char* why;
        uint8_t size;
        uint8_t label;
        uint8_t quantity;
        const char* sheet_label;
        const char* rect_caption; // "" for none
        const char* nest_caption;
    };
    // The parts are joined with colons, and a part that is switched off or empty takes its colon
    // with it. The size goes into the caption of rectangular sheets alone, so a true shape with
    // nothing but the size chosen gets no text entity at all.
    const std::vector<CaptionCase> cases = {
        {"everything", 1, 1, 1, "A1", "2800x2070:A1:3x", "A1:3x"},
        {"an empty label is left out with its colon", 1, 1, 1, "", "2800x2070:3x", "3x"},
        {"label and quantity only", 0, 1, 1, "A1", "A1:3x", "A1:3x"},
        {"the size alone; true shapes have none", 1, 0, 0, "A1", "2800x2070", ""},
        {"no label and no quantity: no caption on a true shape", 1, 1, 0, "", "2800x2070", ""},
    };
    for (const CaptionCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_dxf_export_options options = layered_options();
        options.export_sheet_size = c.size;
        options.export_sheet_label = c.label;
        options.export_sheet_quantity = c.quantity;
        // The piece sizes are switched off so that the caption is the only text that can appear.
        options.export_parts_size = 0;
        const auto rect = rect_sheet(2800, 2070, c.sheet_label, 3, {});
        t_dxf_writer writer;
        export_rect_sheet_dxf(writer, *rect, options);
        std::vector<std::string> expected = {
            polyline("S", 0, {{0, 2070, 0}, {0, 0, 0}, {2800, 0, 0}, {2800, 2070, 0}})};
        if (c.rect_caption[0] != '\0')
            expected.push_back(text("T", 0, 2080, 50, c.rect_caption));
        EXPECT_EQ(read_with_dxflib(save(writer, "rect.dxf")).entities, expected);

        const auto nest = nest_sheet(300, 150, c.sheet_label, 3);
        t_dxf_writer nest_writer;
        export_nest_sheet_dxf(nest_writer, *nest, options);
        // The vector is assigned anew here, which drops the lines expected of the rectangular
        // sheet.
        expected = nest_sheet_entities(0);
        if (c.nest_caption[0] != '\0')
            expected.push_back(text("T", 0, 160, 50, c.nest_caption));
        EXPECT_EQ(read_with_dxflib(save(nest_writer, "nest.dxf")).entities, expected);
    }
}

TEST(ResultsDxfExport, PieceTextLinesSpreadAboutThePieceMiddle)
{
    struct LinesCase
    {
        const char* why;
        uint8_t size;
        uint8_t label;
        uint8_t customer;
        std::vector<std::string> texts;
    };
    // The piece runs from y 100 to 301: its middle is 200.5; fh 10.
    const std::vector<LinesCase> cases = {
        {"three lines: size 0.6 fh above the middle, customer 1.6 fh below",
         1,
         1,
         1,
         {text("T", 20, 206.5, 10, "80x201"), text("T", 20, 195.5, 10, "L1"),
          text("T", 20, 184.5, 10, "C1")}},
        {"two lines", 0, 1, 1, {text("T", 20, 201.5, 10, "L1"), text("T", 20, 189.5, 10, "C1")}},
        {"one line sits half a line below the middle", 0, 0, 1, {text("T", 20, 195.5, 10, "C1")}},
        {"no line", 0, 0, 0, {}},
    };
    for (const LinesCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_dxf_export_options options = layered_options();
        // Without the sheet its outline and caption are left out, so the file holds just the piece
        // and its lines.
        options.export_sheet = 0;
        options.font_height = 10;
        options.export_parts_size = c.size;
        options.export_parts_label = c.label;
        options.export_customer_name = c.customer;
        const auto sheet = rect_sheet(500, 400, "", 1, {piece(20, 100, 100, 301, "L1", "C1")});
        t_dxf_writer writer;
        write_rect_sheet_dxf(writer, *sheet, options, 0.0, k_dxf_caption_factor);
        std::vector<std::string> expected = {
            polyline("P", 0, {{20, 100, 0}, {20, 301, 0}, {100, 301, 0}, {100, 100, 0}})};
        // The texts follow the outline in the order size, label, customer, whichever of them are
        // switched on.
        expected.insert(expected.end(), c.texts.begin(), c.texts.end());
        EXPECT_EQ(read_with_dxflib(save(writer, "piece.dxf")).entities, expected);
    }
}

TEST(ResultsDxfExport, ATrueShapeSheetMovesToTheOriginOnItsLayersAndColours)
{
    const auto sheet = nest_sheet(300, 150, "Q7", 2);
    t_dxf_writer writer;
    export_nest_sheet_dxf(writer, *sheet, layered_options());
    std::vector<std::string> expected = nest_sheet_entities(0);
    expected.push_back(text("T", 0, 160, 50, "Q7:2x"));
    const std::string path = save(writer, "nest.dxf");
    expect_read_by_both(path, expected);
    // The number after group code 41 is the width of the drawing over its height, 300 / 150 = 2.
    EXPECT_NE(file_bytes(path).find("41\n2.000000\n"), std::string::npos) << "extents 300 x 150";

    // Without the sheet its outline and holes go, the caption stays.
    t_dxf_export_options options = layered_options();
    options.export_sheet = 0;
    t_dxf_writer bare;
    export_nest_sheet_dxf(bare, *sheet, options);
    expected = nest_sheet_entities(0);
    // The first erase takes the sheet outline away, which moves the rest down by one. The sheet's
    // hole, at index 2 before, is then at index 1, where the second erase finds it.
    expected.erase(expected.begin());
    expected.erase(expected.begin() + 1);
    expected.push_back(text("T", 0, 160, 50, "Q7:2x"));
    expect_read_by_both(save(bare, "bare.dxf"), expected);
}

// Two true-shape sheets and three rectangular ones, held as the controller
// holds its results.
struct Results
{
    // The unique_ptrs own the sheets and the lists hold plain pointers to the same objects. The
    // lists are declared last and so are destroyed first, before the sheets they point to.
    std::vector<std::unique_ptr<t_nest_sheet>> nest;
    std::vector<std::unique_ptr<t_sheet_result>> rect;
    t_list nest_list;
    t_list rect_list;

    Results()
    {
        nest.push_back(nest_sheet(300, 150, "N1", 1));
        nest.push_back(nest_sheet(200, 100, "N2", 1));
        rect.push_back(rect_sheet(1000, 400, "R1", 1, {piece(0, 0, 100, 50, "", "")}));
        rect.push_back(rect_sheet(800, 300, "R2", 2, {}));
        rect.push_back(rect_sheet(600, 200, "R3", 3, {}));
        // The pointers stay valid however the vectors move their elements, as the sheets
        // themselves live on the heap.
        for (auto& s : nest)
            nest_list.append(s.get());
        for (auto& s : rect)
            rect_list.append(s.get());
    }
};

TEST(ResultsDxfExport, InOneFileTheSheetsStandAboveEachOther)
{
    const Results results;
    t_dxf_export_options options = layered_options();
    options.export_all_diagrams = 1;
    options.export_all_diagrams_in_one_file = 1;
    // A unit other than the 4 that the per-sheet test reads back with the option left alone, so
    // the check below shows that the choice reaches the file.
    options.measurement_unit = 5;
    const std::string base = written_dxf_folder() + "/cut";
    ASSERT_TRUE(export_results_dxf(base.c_str(), results.nest_list, results.rect_list, options));
    EXPECT_FALSE(file_exists(base + "_1.dxf"));
    const std::string path = base + ".dxf";
    const DxflibSummary read = read_with_dxflib(path);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.units, 5);
    // The second sheet starts 1.4 fh (70) above the first one's top (150);
    // each next one above the one before.
    std::vector<std::string> sheets;
    // This picks the sheet outlines alone: holes on the same layer are circles and the parts are
    // on layer P.
    for (const std::string& e : read.entities)
        if (e.rfind("lwpolyline: layer=S", 0) == 0)
            sheets.push_back(e);
    // The heights add up as 0 to 150, 220 to 320, 390 to 790, 860 to 1160 and 1230 to 1430, with a
    // gap of 70 after each sheet. The fourth sheet is not compared itself, but an error in its
    // place would move the fifth.
    ASSERT_EQ(sheets.size(), 5u);
    EXPECT_EQ(sheets[1], polyline("S", 0, {{0, 220, 0}, {200, 220, 0}, {200, 320, 0}, {0, 320, 0}}));
    EXPECT_EQ(sheets[2], polyline("S", 0, {{0, 790, 0}, {0, 390, 0}, {1000, 390, 0}, {1000, 790, 0}}));
    EXPECT_EQ(sheets[4], polyline("S", 0, {{0, 1430, 0}, {0, 1230, 0}, {600, 1230, 0}, {600, 1430, 0}}));
    // Extents: the widest sheet (1000) over the top and its gap (1500).
    EXPECT_NE(file_bytes(path).find("41\n0.666667\n"), std::string::npos);
    const EzdxfSummary ezdxf = read_with_ezdxf(path);
    // The second reader is compared only if its summary is not marked as missing, so the test can
    // also pass on the first reader alone.
    if (!ezdxf.missing)
    {
        EXPECT_EQ(ezdxf.status, 0) << ezdxf.output;
        EXPECT_EQ(ezdxf.entities, read.entities);
    }
}

TEST(ResultsDxfExport, PerSheetFilesAreNumberedTrueShapesFirst)
{
    const Results results;
    t_dxf_export_options options = layered_options();
    // The one-file option stays as it is by default, which gives a file per sheet.
    options.export_all_diagrams = 1;
    const std::string base = written_dxf_folder() + "/cut";
    ASSERT_TRUE(export_results_dxf(base.c_str(), results.nest_list, results.rect_list, options));
    EXPECT_FALSE(file_exists(base + ".dxf"));
    EXPECT_FALSE(file_exists(base + "_6.dxf"));
    const char* const first_texts[] = {"N1:1x", "N2:1x", "1000x400:R1:1x", "800x300:R2:2x", "600x200:R3:3x"};
    for (int n = 1; n <= 5; ++n)
    {
        const std::string path = base + "_" + std::to_string(n) + ".dxf";
        SCOPED_TRACE(path);
        const DxflibSummary read = read_with_dxflib(path);
        ASSERT_TRUE(read.read);
        EXPECT_EQ(read.units, 4);
        std::vector<std::string> texts;
        // Each text is cut down to its value with the brackets, from "[" to the end, so position
        // and height play no part in this check.
        for (const std::string& e : read.entities)
            if (e.rfind("text:", 0) == 0)
                texts.push_back(e.substr(e.find('[')));
        // An empty list has to end the test here, because texts[0] is read next.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "[" + std::string(first_texts[n - 1]) + "]")
            << "one sheet per file, cleared after";
        // A true-shape sheet gives five shapes and its caption. The third file holds the sheet,
        // one piece, the caption and the piece size; the last two have no pieces, which leaves the
        // outline and the caption. More than this would mean that entities of an earlier sheet
        // were carried over.
        EXPECT_EQ(read.entities.size(), n <= 2 ? 6u : n == 3 ? 4u : 2u);
    }
    // The second sheet starts at height 0 in its own file instead of being stacked. Its round part
    // is centred on the sheet's corner (200, 100) and is still written whole.
    expect_read_by_both(base + "_2.dxf",
                        {polyline("S", 0, {{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}}),
                         polyline("P", 0, {{10, 10, 0}, {40, 10, 1}, {40, 40, 0}, {10, 40, 0}}),
                         circle("S", 1, 50, 50, 10), circle("P", 5, 25, 25, 3), circle("P", 0, 200, 100, 20),
                         text("T", 0, 110, 50, "N2:1x")});
}

TEST(ResultsDxfExport, PerSheetExportStopsAtTheFirstFileThatCannotBeWritten)
{
    const Results results;
    t_dxf_export_options options;
    const std::string base = written_dxf_folder() + "/cut";
    // A folder of that name cannot be opened as a file for writing, so the save of the second
    // sheet is sure to fail while the first one has already gone through.
    ASSERT_EQ(mkdir((base + "_2.dxf").c_str(), 0777), 0) << "a folder where the second file goes";
    EXPECT_FALSE(export_results_dxf(base.c_str(), results.nest_list, results.rect_list, options));
    EXPECT_TRUE(file_exists(base + "_1.dxf")) << "files written before stay";
    // The third sheet could be written, so its absence shows that the export ended at the failure
    // and did not skip over it.
    EXPECT_FALSE(file_exists(base + "_3.dxf"));

    const t_list none;
    const std::string empty_base = written_dxf_folder() + "/nothing";
    EXPECT_TRUE(export_results_dxf(empty_base.c_str(), none, none, options))
        << "no sheets, no file, no failure";
    EXPECT_FALSE(file_exists(empty_base + "_1.dxf"));
}

TEST(ResultsDxfExport, BarsStackFromTheLastWithMitredPieceEnds)
{
    // Bar 1 (drawn on top): 1000 x 20, pieces with ends 90/90, 45/135 and
    // 120/60; bar 2 (drawn first): 500 long without width.
    t_bar_result first;
    first.length = 1000;
    first.width = 20;
    first.label = "B1";
    first.quantity = 2;
    first.pieces = new t_bar_piece[3];
    first.num_pieces = 3;
    // The rows hold start, end, a1 and a2; the loop turns the end into a length, as in 300 - 100 =
    // 200 for the second piece.
    const double ends[3][4] = {{0, 100, 90, 90}, {100, 300, 45, 135}, {300, 500, 120, 60}};
    for (int i = 0; i < 3; ++i)
    {
        first.pieces[i].start_x = ends[i][0];
        first.pieces[i].length = ends[i][1] - ends[i][0];
        first.pieces[i].a1 = ends[i][2];
        first.pieces[i].a2 = ends[i][3];
    }
    first.pieces[1].label = "mitre";
    t_bar_result second;
    second.length = 500;
    // The list holds the addresses of the two local bars, which therefore have to outlive the
    // export.
    t_list bars;
    bars.append(&first);
    bars.append(&second);

    t_dxf_export_options options = layered_options();
    options.font_height = 10;
    options.export_parts_size = 0;
    options.export_parts_label = 1;
    t_dxf_writer writer;
    export_bar_results_dxf(writer, bars, options);
    // Bar 2 is fh (10) high; bar 1 starts 1.4 fh above it, at 24.
    expect_read_by_both(
        save(writer, "bars.dxf"),
        {polyline("0", 0, {{0, 10, 0}, {0, 0, 0}, {500, 0, 0}, {500, 10, 0}}),
         polyline("0", 0, {{0, 44, 0}, {0, 24, 0}, {1000, 24, 0}, {1000, 44, 0}}),
         polyline("P", 0, {{0, 24, 0}, {0, 44, 0}, {100, 44, 0}, {100, 24, 0}}),
         polyline("P", 0, {{280, 24, 0}, {300, 44, 0}, {120, 44, 0}, {100, 24, 0}}),
         polyline("P", 0, {{500, 24, 0}, {488.452995, 44, 0}, {300, 44, 0}, {311.547005, 24, 0}}),
         text("T", 250, -12, 10, "500x0:0x"), text("T", 500, 12, 10, "1000x20:B1:2x"),
         text("T", 120, 46, 10, "mitre")});
}

TEST(ResultsDxfExport, TheProgramsOwnImportReadsAWrittenSheetBack)
{
    // The sheet's parts come back as they were drawn, arc edge included,
    // each layer a group of its own.
    const auto sheet = nest_sheet(300, 150, "Q7", 2);
    t_dxf_writer writer;
    export_nest_sheet_dxf(writer, *sheet, layered_options());
    // The whole path is covered here: the arc is written as a bulge and has to come back as
    // centre, radius and angles.
    const ImportCapture read = import_file(save(writer, "sheet.dxf"), 0.01, 0);
    EXPECT_EQ(read.status, k_import_done);
    // The caption on layer T appears neither as a group nor as an item.
    EXPECT_EQ(read.groups, "0:0 | S:1 | P:2");
    // The part's outline comes back starting at (40, 10), the corner its arc leaves from, instead
    // of (10, 10) as written. The ring of corners and its direction are the same.
    EXPECT_EQ(read.items, "polygon [(0,0) (300,0) (300,150) (0,150)] | circle c(50,50) r10 | "
                          "polygon [(40,10)a{c(40,25) r15 s270 e90 w180 d0} (40,40) (10,40) (10,10)] | "
                          "circle c(25,25) r3 | circle c(200,100) r20");
}

} // namespace
