#ifndef ZARN_PROJECT_GRID_COLUMNS_H
#define ZARN_PROJECT_GRID_COLUMNS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Column maps of the grids. Entry k of a map belongs to logical column k of
// its kind and holds the position at which a grid shows that column, or -1
// when the grid does not show it: a grid finds the cell of a part's quantity
// at parts[0].Quantity. Each kind except the waste kind has an XML form: one
// element per named entry, holding the position; the reader sets each entry
// whose element is present. The maps are set once at start-up and are not
// stored in the settings file. Plain values.

struct t_parts_columns
{
    int32_t Index, use_it, Shape, ShapeButton, Length, Width, Quantity, Material, Label;
    int32_t BandTop, BandLeft, BandBottom, BandRight;
    int32_t GrindingTop, GrindingLeft, GrindingBottom, GrindingRight;
    int32_t A1, A2, Customer, Rotation, Mirror, Grain, Color;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_stock_columns
{
    int32_t Index, use_it, Shape, ShapeButton, Length, Width, Quantity, Material, Label;
    int32_t TrimTop, TrimLeft, TrimBottom, TrimRight, Priority, Price, Grain;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

// Wastes of the statistics window; the entries have no names and no XML form.
struct t_waste_columns
{
    int32_t entries[9];
};

struct t_edge_band_columns
{
    int32_t index, name, thickness, price, label, quantity, color, button_color;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_extra_component_columns
{
    int32_t index, name, unit, price, quantity, label, color, button_color;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_band_library_columns
{
    int32_t index, name, thickness, label, color, button_color;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_sheets_columns
{
    int32_t Index, Length, Width, Quantity, Material, Label, Cuts, Waste, Waste_Percent, relative_cuts;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

// The unnamed entries have no element in the XML form.
struct t_material_statistics_columns
{
    int32_t Index, Material, UtilizedSize, unnamed_3, ReusedWaste, GarbageWaste, unnamed_6, unnamed_7;
    int32_t SizeOfStock, LengthOfCuts, Price, CountParts;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

// The unnamed entries have no element in the XML form.
struct t_run_summary_columns
{
    int32_t Index, UtilizedSize, ReusedWaste, GarbageWaste, unnamed_4, unnamed_5, unnamed_6;
    int32_t SizeOfStock, LengthOfCuts, Price, CountParts, RunningTime;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_cut_list_columns
{
    int32_t index, length, width, quantity, material, pieces, wastes;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

struct t_polygon_vertex_columns
{
    int32_t vertex_x, vertex_y, is_arc, arc_direction, arc_center_x, arc_center_y;
    void write_xml(pugi::xml_node node) const;
    void read_xml(pugi::xml_node node);
};

// The 28 maps in their fixed order; the comments name the readers of the
// maps that init_grid_columns fills.
struct t_grid_columns
{
    t_parts_columns parts[4]; // [0] parts grid, [3] utilised parts of the statistics
    t_stock_columns stock[4]; // [0] stock grid, [3] utilised stock of the statistics
    t_waste_columns waste[4]; // [0], [1] wastes of the statistics
    t_edge_band_columns edge_bands[2];
    t_extra_component_columns extra_components[2];
    t_band_library_columns band_library[2];
    t_sheets_columns sheets[2];                           // [0] sheets of the statistics
    t_material_statistics_columns material_statistics[3]; // [0], [2] material statistics
    t_run_summary_columns run_summary[3];                 // [0] run summary of the statistics
    t_cut_list_columns cut_list;
    t_polygon_vertex_columns polygon_vertices; // the shape editor's vertex table

    // Every entry -1, except the vertex table's 0 to 5.
    t_grid_columns();
    // The positions the grids of this program use.
    void set_program_positions();
};

#endif
