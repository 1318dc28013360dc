/*
 * Checks the stored state of the interface: which grid column stands at which position, the orders
 * of the import columns, and the column widths and flags of the layout. The parts depend on each
 * other in one direction: init_grid_columns fills the column maps and import orders of a store,
 * and init_interface_layout_defaults then reads those maps to choose widths. Column maps are
 * mostly compared through their XML form, which gives names and values in one list. The reader
 * tests concentrate on missing, surplus and out-of-range input, because the lists have a limited
 * size.
 */
#include "project/settings/grid_columns.h"
#include "project/settings/import_order.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Texts = std::vector<std::pair<std::string, std::string>>;

// Writes the map into a throwaway document and returns its children as name and text pairs, in the
// order written. Numbers therefore appear as strings, and any map type with a write_xml can be
// passed.
template <class T> Texts map_texts(const T& map)
{
    pugi::xml_document doc;
    map.write_xml(doc.append_child("map"));
    return child_texts(doc.child("map"));
}

// In these maps -1 stands for a hidden column, and a number from 0 up is the column's position in
// the grid. A new set of maps hides its columns until init_grid_columns assigns positions; the
// vertex table has its positions from the start.
TEST(GridColumns, ConstructorHidesEveryColumnButTheVertexTable)
{
    t_grid_columns columns;
    EXPECT_EQ(map_texts(columns.parts[0]).size(), 24u);
    for (const auto& entry : map_texts(columns.parts[0]))
        EXPECT_EQ(entry.second, "-1") << entry.first;
    // These entries are read directly from the maps, one from the waste array and one from a
    // member that has no column name.
    EXPECT_EQ(columns.waste[1].entries[8], -1);
    EXPECT_EQ(columns.material_statistics[2].unnamed_7, -1);
    const Texts vertices = {{"vertex_x", "0"},      {"vertex_y", "1"},     {"is_arc", "2"},
                            {"arc_direction", "3"}, {"arc_center_x", "4"}, {"arc_center_y", "5"}};
    EXPECT_EQ(map_texts(columns.polygon_vertices), vertices);
}

TEST(GridColumns, ProgramPositionsOfTheMapsTheGridsRead)
{
    t_interface_store store;
    // Without this call the maps would still be in the hidden state that the previous test
    // describes.
    init_grid_columns(store);
    const t_grid_columns& c = store.columns;
    struct Case
    {
        const char* why;
        Texts written;
        Texts expected;
    };
    // The lists follow the order in which the elements are written, not the order on screen. In
    // the parts grid, for example, use_it is written second but stands at position 10, the last
    // one. The visible columns there take the positions 0 to 10 without a gap, so moving one
    // column means renumbering others.
    const std::vector<Case> cases = {
        {"parts grid",
         map_texts(c.parts[0]),
         {{"Index", "-1"},         {"use_it", "10"},      {"Shape", "0"},         {"ShapeButton", "-1"},
          {"Length", "1"},         {"Width", "2"},        {"Quantity", "3"},      {"Material", "4"},
          {"Label", "7"},          {"BandTop", "-1"},     {"BandLeft", "-1"},     {"BandBottom", "-1"},
          {"BandRight", "-1"},     {"GrindingTop", "-1"}, {"GrindingLeft", "-1"}, {"GrindingBottom", "-1"},
          {"GrindingRight", "-1"}, {"A1", "-1"},          {"A2", "-1"},           {"Customer", "8"},
          {"Rotation", "5"},       {"Mirror", "6"},       {"Grain", "-1"},        {"Color", "9"}}},
        {"utilised parts: the parts grid without use_it",
         map_texts(c.parts[3]),
         {{"Index", "-1"},         {"use_it", "-1"},      {"Shape", "0"},         {"ShapeButton", "-1"},
          {"Length", "1"},         {"Width", "2"},        {"Quantity", "3"},      {"Material", "4"},
          {"Label", "7"},          {"BandTop", "-1"},     {"BandLeft", "-1"},     {"BandBottom", "-1"},
          {"BandRight", "-1"},     {"GrindingTop", "-1"}, {"GrindingLeft", "-1"}, {"GrindingBottom", "-1"},
          {"GrindingRight", "-1"}, {"A1", "-1"},          {"A2", "-1"},           {"Customer", "8"},
          {"Rotation", "5"},       {"Mirror", "6"},       {"Grain", "-1"},        {"Color", "9"}}},
        {"stock grid",
         map_texts(c.stock[0]),
         {{"Index", "-1"},
          {"use_it", "8"},
          {"Shape", "0"},
          {"ShapeButton", "-1"},
          {"Length", "1"},
          {"Width", "2"},
          {"Quantity", "3"},
          {"Material", "4"},
          {"Label", "5"},
          {"TrimTop", "-1"},
          {"TrimLeft", "-1"},
          {"TrimBottom", "-1"},
          {"TrimRight", "-1"},
          {"Priority", "7"},
          {"Price", "6"},
          {"Grain", "-1"}}},
        {"utilised stock: the stock grid without use_it", map_texts(c.stock[3]),
         [&]
         {
             // Takes the stock grid's list and hides its second element, use_it. That column had
             // position 8, the last, so the others keep their numbers. The index 1 depends on the
             // order in which the map is written.
             Texts t = map_texts(c.stock[0]);
             t[1].second = "-1";
             return t;
         }()},
        {"sheets of the statistics",
         map_texts(c.sheets[0]),
         {{"Index", "-1"},
          {"Length", "0"},
          {"Width", "1"},
          {"Quantity", "2"},
          {"Material", "3"},
          {"Label", "4"},
          {"Cuts", "5"},
          {"Waste", "-1"},
          {"Waste_Percent", "-1"},
          {"relative_cuts", "-1"}}},
        {"material statistics without an index column",
         map_texts(c.material_statistics[0]),
         {{"Index", "-1"},
          {"Material", "0"},
          {"UtilizedSize", "1"},
          {"ReusedWaste", "2"},
          {"GarbageWaste", "3"},
          {"SizeOfStock", "4"},
          {"LengthOfCuts", "5"},
          {"Price", "6"},
          {"CountParts", "7"}}},
        {"material statistics with an index column",
         map_texts(c.material_statistics[2]),
         {{"Index", "0"},
          {"Material", "1"},
          {"UtilizedSize", "2"},
          {"ReusedWaste", "3"},
          {"GarbageWaste", "4"},
          {"SizeOfStock", "5"},
          {"LengthOfCuts", "6"},
          {"Price", "7"},
          {"CountParts", "8"}}},
        {"run summary",
         map_texts(c.run_summary[0]),
         {{"Index", "-1"},
          {"UtilizedSize", "0"},
          {"ReusedWaste", "1"},
          {"GarbageWaste", "2"},
          {"SizeOfStock", "3"},
          {"LengthOfCuts", "4"},
          {"Price", "5"},
          {"CountParts", "6"},
          {"RunningTime", "7"}}},
        {"run summary with an index column",
         map_texts(c.run_summary[2]),
         {{"Index", "0"},
          {"UtilizedSize", "1"},
          {"ReusedWaste", "2"},
          {"GarbageWaste", "3"},
          {"SizeOfStock", "4"},
          {"LengthOfCuts", "5"},
          {"Price", "6"},
          {"CountParts", "7"},
          {"RunningTime", "8"}}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.written, k.expected) << k.why;

    // Waste columns have no names here, so they are checked by index: entry 2 is at position 0 and
    // entry 6 at position 8. Positions 4 to 6 are not given to any entry. Maps 0 and 1 are the
    // same, and map 2 stays hidden.
    const int32_t wastes[9] = {-1, -1, 0, 1, 2, 3, 8, 9, 7};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(c.waste[0].entries[i], wastes[i]) << "waste entry " << i;
        EXPECT_EQ(c.waste[1].entries[i], wastes[i]) << "waste entry " << i;
        EXPECT_EQ(c.waste[2].entries[i], -1) << "waste entry " << i;
    }
    // The unnamed members do not occur in the written lists above, so a wrong position in them
    // would go unnoticed without a direct check.
    EXPECT_EQ(c.material_statistics[0].unnamed_3, -1);
    EXPECT_EQ(c.run_summary[2].unnamed_5, -1);
    for (const auto& entry : map_texts(c.parts[1]))
        EXPECT_EQ(entry.second, "-1") << "maps no grid reads stay hidden: " << entry.first;
}

TEST(GridColumns, ReaderSetsOnlyTheEntriesPresent)
{
    t_stock_columns map;
    t_grid_columns fresh;
    // Starts from the hidden state, so that Label can show that an entry without an element keeps
    // its -1. The unknown element Bogus is passed over.
    map = fresh.stock[0];
    pugi::xml_document doc;
    map.read_xml(parse_element(doc, "<stock><Price>4</Price><Grain>12</Grain><Bogus>3</Bogus></stock>"));
    EXPECT_EQ(map.Price, 4);
    EXPECT_EQ(map.Grain, 12);
    EXPECT_EQ(map.Label, -1);
}

TEST(InterfaceStore, InitGridColumnsGivesBothImportOrdersZeroEntries)
{
    t_interface_store store;
    EXPECT_EQ(store.first_start, 1);
    EXPECT_EQ(store.layout, nullptr);
    EXPECT_EQ(store.import_parts_order.entries, nullptr);
    init_grid_columns(store);
    init_grid_columns(store); // a second call must not leak the first orders
    // The counts are asserted before the loops, since a shorter order would make the loops read
    // past its entries.
    ASSERT_EQ(store.import_parts_order.count, 18);
    ASSERT_EQ(store.import_stock_order.count, 13);
    for (int32_t k = 0; k < 18; ++k)
        EXPECT_EQ(store.import_parts_order.entries[k], 0) << "parts order entry " << k;
    for (int32_t k = 0; k < 13; ++k)
        EXPECT_EQ(store.import_stock_order.entries[k], 0) << "stock order entry " << k;
    // The edge band order is not set up by init_grid_columns: it stays empty, with a null pointer.
    EXPECT_EQ(store.import_edge_bands_order.count, 0);
    EXPECT_EQ(store.import_edge_bands_order.entries, nullptr);
}

TEST(ImportOrder, ReaderSizesFromCountAndRefusesCountsNoDialogHas)
{
    struct Case
    {
        const char* why;
        const char* xml;
        std::vector<int32_t> expected; // the entries after reading into {5, 6}
    };
    // Two outcomes are told apart. A count from 0 to 4096 replaces the order: count 3 with just i1
    // gives {-1, 7, -1}, and a missing count acts as 0. A count outside that range leaves the old
    // entries {5, 6} in place, and no memory is requested for it.
    const std::vector<Case> cases = {
        {"a missing entry reads -1", "<o><count>3</count><i1>7</i1></o>", {-1, 7, -1}},
        {"entries beyond the count are ignored", "<o><count>1</count><i0>4</i0><i1>9</i1></o>", {4}},
        {"a missing count reads 0 and frees the entries", "<o><i0>4</i0></o>", {}},
        {"count 0 leaves no entries", "<o><count>0</count></o>", {}},
        {"a negative count leaves the order as it was", "<o><count>-1</count></o>", {5, 6}},
        {"a huge count must not size an allocation", "<o><count>2000000000</count></o>", {5, 6}},
        {"just above the largest count accepted", "<o><count>4097</count></o>", {5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_import_order order;
        // Two entries of 5, the second of which becomes 6; different values show that a refused
        // read keeps the order of the entries as well.
        order.assign(2, 5);
        order.entries[1] = 6;
        pugi::xml_document doc;
        order.read_xml(parse_element(doc, c.xml));
        ASSERT_EQ(order.count, static_cast<int32_t>(c.expected.size()));
        // An empty order must have a null pointer, not an allocation of length zero.
        if (c.expected.empty())
        {
            EXPECT_EQ(order.entries, nullptr);
        }
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(order.entries[k], c.expected[k]) << "entry " << k;
    }
    // The counterpart of the 4097 case: together they fix the limit from both sides.
    t_import_order largest;
    pugi::xml_document doc;
    largest.read_xml(parse_element(doc, "<o><count>4096</count></o>"));
    EXPECT_EQ(largest.count, 4096) << "the largest count accepted";
}

TEST(InterfaceLayout, DefaultsGiveTheCutsColumnOfTheStatisticsItsWidth)
{
    t_interface_layout constructed;
    EXPECT_EQ(constructed.show_stock_priority_column, 1) << "set by the constructor alone";
    EXPECT_EQ(constructed.PartsColsWidth.count, 0);

    t_interface_store store;
    init_grid_columns(store);
    t_interface_layout layout;
    init_interface_layout_defaults(layout, store.columns);
    EXPECT_EQ(layout.show_stock_priority_column, 0);
    ASSERT_EQ(layout.CutsColsWidth2D.count, 7);
    // The first width is 30 and the others are 65, except for the cuts column. The sheets map
    // places Cuts at position 5, so widths[5] becomes 300. This is why init_grid_columns has to
    // run before the layout defaults.
    const int32_t cuts[7] = {30, 65, 65, 65, 65, 300, 65};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(layout.CutsColsWidth2D.widths[k], cuts[k]) << "width " << k;

    // Before init_grid_columns the sheets map shows no cuts column: no width
    // may be written outside the list.
    t_grid_columns hidden;
    t_interface_layout early;
    init_interface_layout_defaults(early, hidden);
    // With Cuts at -1 there is no position to widen, so entry 5 keeps the common 65.
    EXPECT_EQ(early.CutsColsWidth2D.widths[5], 65);
}

TEST(InterfaceLayout, WidthListsAreWrittenByModeAndCount)
{
    t_interface_layout layout;
    // The counts cover the different cases: a grid list with one width and an empty one, an empty
    // and a filled rectangular list, and a bar-mode list that must stay out of the first document
    // although it is not empty.
    layout.PartsColsWidth.count = 1;
    layout.PartsColsWidth.widths[0] = 44;
    layout.StockColsWidth.count = 0;
    layout.ReusedWasteColsWidth2D.count = 0;
    layout.DiagramColsWidth2D.count = 2;
    layout.DemandUtilizationColsWidth1D.count = 1;
    pugi::xml_document doc;
    layout.write_xml(doc.append_child("l"), false, true, true);
    // This first document is written in the rectangular mode.
    pugi::xml_node l = doc.child("l");
    EXPECT_TRUE(l.child("StockColsWidth")) << "the grids' lists are written even when empty";
    EXPECT_FALSE(l.child("StockColsWidth").first_child());
    EXPECT_FALSE(l.child("ReusedWasteColsWidth2D")) << "a rectangular list of count 0 writes no element";
    // A count of 2 gives the elements w0 and w1, so the presence of w1 shows that the list is
    // written to its end.
    EXPECT_TRUE(l.child("DiagramColsWidth2D").child("w1"));
    EXPECT_FALSE(l.child("DemandUtilizationColsWidth1D")) << "bar-mode lists only in the bar mode";
    EXPECT_FALSE(l.child("show_parts_angles_columns")) << "bar-mode flag only in the bar mode";
    // As the count is not stored, a reader has to know it already; the layout must have its
    // defaults before it is read.
    EXPECT_FALSE(l.child("PartsColsWidth").child("count")) << "the count is not written";
    EXPECT_STREQ(l.child("PartsColsWidth").child_value("w0"), "44");

    // The same layout again in the bar mode, into a document of its own, so nothing from the first
    // write can satisfy the checks.
    pugi::xml_document bars;
    layout.write_xml(bars.append_child("l"), true, false, false);
    l = bars.child("l");
    EXPECT_TRUE(l.child("show_parts_angles_columns"));
    EXPECT_TRUE(l.child("DemandUtilizationColsWidth1D"));
    EXPECT_TRUE(l.child("ImportPartsColsWidth")) << "written in the bar mode, even when empty";
    EXPECT_FALSE(l.child("DiagramColsWidth2D"));
    EXPECT_FALSE(l.child("show_parts_shape_column"));
    EXPECT_FALSE(l.child("ManualPolygonColsWidth"));
}

TEST(InterfaceLayout, ReaderTakesAtMostTheCurrentCountAndKeepsIt)
{
    // Builds 31 widths, w0 to w30 with the values 100 to 130, which is far more than the 12
    // columns of the parts grid.
    std::string xml = "<l><PartsColsWidth>";
    for (int k = 0; k <= 30; ++k)
        xml += "<w" + std::to_string(k) + ">" + std::to_string(100 + k) + "</w" + std::to_string(k) + ">";
    xml += "</PartsColsWidth><StockColsWidth><w0>7</w0></StockColsWidth>";
    xml += "<GarbageWasteColsWidth2D><w0>9</w0></GarbageWasteColsWidth2D></l>";

    t_interface_store store;
    init_grid_columns(store);
    t_interface_layout layout;
    // Sets the counts that the reader relies on; in a newly constructed layout the parts list has
    // count 0 and would take no width.
    init_interface_layout_defaults(layout, store.columns);
    // Entry 12 is the first one after the 12 in use. If the reader went one step too far, it would
    // hold 112 instead of -5.
    layout.PartsColsWidth.widths[12] = -5; // beyond the count
    pugi::xml_document doc;
    layout.read_xml(parse_element(doc, xml.c_str()));
    ASSERT_EQ(layout.PartsColsWidth.count, 12) << "a read never changes the count";
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(layout.PartsColsWidth.widths[k], 100 + k) << "width " << k;
    EXPECT_EQ(layout.PartsColsWidth.widths[12], -5) << "w12 to w30 are ignored";
    // A single child changes the first width, and the second keeps the default of 65.
    EXPECT_EQ(layout.StockColsWidth.widths[0], 7);
    EXPECT_EQ(layout.StockColsWidth.widths[1], 65) << "fewer children keep the other widths";
    EXPECT_EQ(layout.GarbageWasteColsWidth2D.widths[0], 9);
    EXPECT_EQ(layout.show_parts_angles_columns, 1) << "a missing angles flag reads 1";
    EXPECT_EQ(layout.show_stock_index_column, 0)
        << "a missing stock index flag reads 0 although the default is 1";
    EXPECT_EQ(layout.PartsPanelHeight, 400) << "missing sizes keep their value";
}

TEST(InterfaceLayout, ReaderCopesWithACountBeyondTheCapacity)
{
    t_interface_layout layout;
    // The list itself holds two widths, so neither the reader nor the writer may trust the count
    // alone; each has to stop at the capacity as well.
    layout.MiscelColsWidth2D.count = 50; // set by a caller that overran the list
    pugi::xml_document doc;
    layout.read_xml(
        parse_element(doc, "<l><MiscelColsWidth2D><w0>1</w0><w1>2</w1><w2>3</w2></MiscelColsWidth2D></l>"));
    // Of the three widths offered, the first two are stored and the third is dropped.
    EXPECT_EQ(layout.MiscelColsWidth2D.widths[0], 1);
    EXPECT_EQ(layout.MiscelColsWidth2D.widths[1], 2);
    pugi::xml_document out;
    // The count may still be too large after the read, so the writer is checked on the same
    // layout.
    layout.write_xml(out.append_child("l"), false, true, false);
    EXPECT_EQ(child_names(out.child("l").child("MiscelColsWidth2D")).size(), 2u)
        << "no more widths than the list holds are written";
}

} // namespace
