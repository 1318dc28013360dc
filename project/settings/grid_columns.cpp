/*
 * Keeps, for each grid, the position of every named column and stores these positions as XML. A
 * constant table per grid ties element names to position fields, and the write, read and hide
 * templates loop over it, so the XML methods are single calls. The constructor hides nearly
 * everything, and set_program_positions then lays out the program's own grids. Reading replaces
 * only the positions whose child is present, so whatever was set before serves as the default.
 */
#include "project/settings/grid_columns.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

#include <cstddef>
#include <iterator>

namespace
{
// Shown columns count from 0, so -1 cannot be mistaken for a position.
constexpr int32_t k_not_shown = -1;

// One table row, tying an element name to the field that holds the column's position. T is the
// column map, so a row made for one grid does not compile in the table of another.
template <class T> struct t_entry
{
    // Null for a column without an element; such rows must stay out of the tables given to
    // write_entries and read_entries.
    const char* name;
    int32_t T::*position;
};

// N is deduced from the table, so an added row is taken in without a count to maintain. Hidden
// columns are written too, as -1.
template <class T, size_t N>
void write_entries(pugi::xml_node node, const T& map, const t_entry<T> (&table)[N])
{
    for (const t_entry<T>& e : table)
        append_int_child(node, e.name, map.*e.position);
}

// A column without a child keeps the position it had, so a node that lacks some columns leaves
// their current layout alone.
template <class T, size_t N> void read_entries(pugi::xml_node node, T& map, const t_entry<T> (&table)[N])
{
    for (const t_entry<T>& e : table)
        read_int_keep(node, e.name, map.*e.position);
}

// Fields that are not in the table stay untouched, which is why maps with unnamed columns need a
// second call.
template <class T, size_t N> void hide_entries(T& map, const t_entry<T> (&table)[N])
{
    for (const t_entry<T>& e : table)
        map.*e.position = k_not_shown;
}

using P = t_parts_columns;
// Row order is the order of the stored children, not that on screen: Customer stands before
// Rotation here, yet set_parts_grid puts Rotation at 5 and Customer at 8.
constexpr t_entry<P> k_parts[] = {
    {"Index", &P::Index},
    {"use_it", &P::use_it},
    {"Shape", &P::Shape},
    {"ShapeButton", &P::ShapeButton},
    {"Length", &P::Length},
    {"Width", &P::Width},
    {"Quantity", &P::Quantity},
    {"Material", &P::Material},
    {"Label", &P::Label},
    {"BandTop", &P::BandTop},
    {"BandLeft", &P::BandLeft},
    {"BandBottom", &P::BandBottom},
    {"BandRight", &P::BandRight},
    {"GrindingTop", &P::GrindingTop},
    {"GrindingLeft", &P::GrindingLeft},
    {"GrindingBottom", &P::GrindingBottom},
    {"GrindingRight", &P::GrindingRight},
    {"A1", &P::A1},
    {"A2", &P::A2},
    {"Customer", &P::Customer},
    {"Rotation", &P::Rotation},
    {"Mirror", &P::Mirror},
    {"Grain", &P::Grain},
    {"Color", &P::Color},
};

using S = t_stock_columns;
// The strings are part of the stored form. If one is changed, reading existing settings no longer
// finds the child and the column keeps its current position.
constexpr t_entry<S> k_stock[] = {
    {"Index", &S::Index},         {"use_it", &S::use_it},
    {"Shape", &S::Shape},         {"ShapeButton", &S::ShapeButton},
    {"Length", &S::Length},       {"Width", &S::Width},
    {"Quantity", &S::Quantity},   {"Material", &S::Material},
    {"Label", &S::Label},         {"TrimTop", &S::TrimTop},
    {"TrimLeft", &S::TrimLeft},   {"TrimBottom", &S::TrimBottom},
    {"TrimRight", &S::TrimRight}, {"Priority", &S::Priority},
    {"Price", &S::Price},         {"Grain", &S::Grain},
};

using E = t_edge_band_columns;
// Names here begin in lower case, unlike those of the parts and stock grids; pugixml compares
// names with regard to case, so the spelling has to stay.
constexpr t_entry<E> k_edge_bands[] = {
    {"index", &E::index},         {"name", &E::name},
    {"thickness", &E::thickness}, {"price", &E::price},
    {"label", &E::label},         {"quantity", &E::quantity},
    {"color", &E::color},         {"button_color", &E::button_color},
};

using X = t_extra_component_columns;
constexpr t_entry<X> k_extra_components[] = {
    {"index", &X::index},       {"name", &X::name},
    {"unit", &X::unit},         {"price", &X::price},
    {"quantity", &X::quantity}, {"label", &X::label},
    {"color", &X::color},       {"button_color", &X::button_color},
};

using B = t_band_library_columns;
constexpr t_entry<B> k_band_library[] = {
    {"index", &B::index}, {"name", &B::name},   {"thickness", &B::thickness},
    {"label", &B::label}, {"color", &B::color}, {"button_color", &B::button_color},
};

using H = t_sheets_columns;
constexpr t_entry<H> k_sheets[] = {
    {"Index", &H::Index},
    {"Length", &H::Length},
    {"Width", &H::Width},
    {"Quantity", &H::Quantity},
    {"Material", &H::Material},
    {"Label", &H::Label},
    {"Cuts", &H::Cuts},
    {"Waste", &H::Waste},
    {"Waste_Percent", &H::Waste_Percent},
    {"relative_cuts", &H::relative_cuts},
};

using M = t_material_statistics_columns;
constexpr t_entry<M> k_material_statistics[] = {
    {"Index", &M::Index},
    {"Material", &M::Material},
    {"UtilizedSize", &M::UtilizedSize},
    {"ReusedWaste", &M::ReusedWaste},
    {"GarbageWaste", &M::GarbageWaste},
    {"SizeOfStock", &M::SizeOfStock},
    {"LengthOfCuts", &M::LengthOfCuts},
    {"Price", &M::Price},
    {"CountParts", &M::CountParts},
};
// These columns are hidden along with the others but never stored. Given to write_entries, this
// table would pass a null name on to append_int_child.
constexpr t_entry<M> k_material_statistics_unnamed[] = {
    {nullptr, &M::unnamed_3}, {nullptr, &M::unnamed_6}, {nullptr, &M::unnamed_7}};

using R = t_run_summary_columns;
constexpr t_entry<R> k_run_summary[] = {
    {"Index", &R::Index},
    {"UtilizedSize", &R::UtilizedSize},
    {"ReusedWaste", &R::ReusedWaste},
    {"GarbageWaste", &R::GarbageWaste},
    {"SizeOfStock", &R::SizeOfStock},
    {"LengthOfCuts", &R::LengthOfCuts},
    {"Price", &R::Price},
    {"CountParts", &R::CountParts},
    {"RunningTime", &R::RunningTime},
};
// As for the material statistics, this table serves only for hiding.
constexpr t_entry<R> k_run_summary_unnamed[] = {
    {nullptr, &R::unnamed_4}, {nullptr, &R::unnamed_5}, {nullptr, &R::unnamed_6}};

using C = t_cut_list_columns;
constexpr t_entry<C> k_cut_list[] = {
    {"index", &C::index},       {"length", &C::length}, {"width", &C::width},   {"quantity", &C::quantity},
    {"material", &C::material}, {"pieces", &C::pieces}, {"wastes", &C::wastes},
};

using V = t_polygon_vertex_columns;
constexpr t_entry<V> k_polygon_vertices[] = {
    {"vertex_x", &V::vertex_x},
    {"vertex_y", &V::vertex_y},
    {"is_arc", &V::is_arc},
    {"arc_direction", &V::arc_direction},
    {"arc_center_x", &V::arc_center_x},
    {"arc_center_y", &V::arc_center_y},
};

// Hides the table's columns in each map of a grid's array. The table comes as pointer and length,
// so the length passed must be that of the same table.
template <class T, size_t N> void hide_all(T (&maps)[N], const t_entry<T>* table, size_t entries)
{
    for (T& map : maps)
        for (size_t i = 0; i < entries; ++i)
            map.*table[i].position = k_not_shown;
}

// The shown columns fill 0 to 10 without a gap: Shape, Length, Width, Quantity, Material,
// Rotation, Mirror, Label, Customer, Color, use_it.
void set_parts_grid(t_parts_columns& p)
{
    // This has to come first, as it would wipe out any position set before it; columns not named
    // below stay hidden.
    hide_entries(p, k_parts);
    p.use_it = 10;
    p.Shape = 0;
    p.Length = 1;
    p.Width = 2;
    p.Quantity = 3;
    p.Material = 4;
    p.Label = 7;
    p.Customer = 8;
    p.Rotation = 5;
    p.Mirror = 6;
    p.Color = 9;
}

// Nine columns are shown, at 0 to 8, with Price at 6 before Priority at 7 and use_it last.
void set_stock_grid(t_stock_columns& s)
{
    hide_entries(s, k_stock);
    s.use_it = 8;
    s.Shape = 0;
    s.Length = 1;
    s.Width = 2;
    s.Quantity = 3;
    s.Material = 4;
    s.Label = 5;
    s.Priority = 7;
    s.Price = 6;
}

void set_statistics_wastes(t_waste_columns& w)
{
    // Entry i takes the i-th number, so the list is tied to the order of entries: 0 and 1 are
    // hidden, 2 to 5 stand at 0 to 3, and entry 8 at 7 comes before entries 6 and 7 at 8 and 9.
    // Positions 4 to 6 remain unused.
    const int32_t positions[9] = {-1, -1, 0, 1, 2, 3, 8, 9, 7};
    for (int i = 0; i < 9; ++i)
        w.entries[i] = positions[i];
}

// first: the position of Index; the other named columns follow it in order.
void set_material_statistics(t_material_statistics_columns& m, int32_t index_position, int32_t first)
{
    // Index has its own argument so that it can be hidden without moving the rest. With -1 and 0,
    // Material is at 0 and CountParts at 7; with 0 and 1, Index is at 0, Material at 1 and
    // CountParts at 8.
    m.Index = index_position;
    m.Material = first;
    m.UtilizedSize = first + 1;
    // No hide_entries call precedes these assignments, so each column of both tables, the unnamed
    // ones included, has to be set here.
    m.unnamed_3 = k_not_shown;
    m.ReusedWaste = first + 2;
    m.GarbageWaste = first + 3;
    m.unnamed_6 = k_not_shown;
    m.unnamed_7 = k_not_shown;
    m.SizeOfStock = first + 4;
    m.LengthOfCuts = first + 5;
    m.Price = first + 6;
    m.CountParts = first + 7;
}

void set_run_summary(t_run_summary_columns& r, int32_t index_position, int32_t first)
{
    // Works like set_material_statistics but without a Material column, so UtilizedSize takes
    // first. RunningTime ends at 7 when first is 0 and at 8 when it is 1.
    r.Index = index_position;
    r.UtilizedSize = first;
    r.ReusedWaste = first + 1;
    r.GarbageWaste = first + 2;
    r.unnamed_4 = r.unnamed_5 = r.unnamed_6 = k_not_shown;
    r.SizeOfStock = first + 3;
    r.LengthOfCuts = first + 4;
    r.Price = first + 5;
    r.CountParts = first + 6;
    r.RunningTime = first + 7;
}

// All six columns of the table are shown, so no hiding is needed beforehand.
void set_polygon_vertices(t_polygon_vertex_columns& v)
{
    v.vertex_x = 0;
    v.vertex_y = 1;
    v.is_arc = 2;
    v.arc_direction = 3;
    v.arc_center_x = 4;
    v.arc_center_y = 5;
}
} // namespace

// The XML methods from here on differ only in their table. Writer and reader of a grid must use
// the same one, and the children go straight into node, so the caller provides a separate element
// for each map.
void t_parts_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_parts);
}
void t_parts_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_parts);
}
void t_stock_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_stock);
}
void t_stock_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_stock);
}
void t_edge_band_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_edge_bands);
}
void t_edge_band_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_edge_bands);
}
void t_extra_component_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_extra_components);
}
void t_extra_component_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_extra_components);
}
void t_band_library_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_band_library);
}
void t_band_library_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_band_library);
}
void t_sheets_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_sheets);
}
void t_sheets_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_sheets);
}
void t_material_statistics_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_material_statistics);
}
// The unnamed columns are not in this table, so they keep the positions they had in memory.
void t_material_statistics_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_material_statistics);
}
void t_run_summary_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_run_summary);
}
void t_run_summary_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_run_summary);
}
void t_cut_list_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_cut_list);
}
void t_cut_list_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_cut_list);
}
void t_polygon_vertex_columns::write_xml(pugi::xml_node node) const
{
    write_entries(node, *this, k_polygon_vertices);
}
void t_polygon_vertex_columns::read_xml(pugi::xml_node node)
{
    read_entries(node, *this, k_polygon_vertices);
}

// A new record shows nothing but the polygon vertices, which have the same positions here as in
// set_program_positions.
t_grid_columns::t_grid_columns()
{
    hide_all(parts, k_parts, std::size(k_parts));
    hide_all(stock, k_stock, std::size(k_stock));
    // Waste maps hold a bare array of positions without names, so no table applies and the entries
    // are looped over directly.
    for (t_waste_columns& w : waste)
        for (int32_t& e : w.entries)
            e = k_not_shown;
    hide_all(edge_bands, k_edge_bands, std::size(k_edge_bands));
    hide_all(extra_components, k_extra_components, std::size(k_extra_components));
    hide_all(band_library, k_band_library, std::size(k_band_library));
    hide_all(sheets, k_sheets, std::size(k_sheets));
    hide_all(material_statistics, k_material_statistics, std::size(k_material_statistics));
    // Named and unnamed columns sit in separate tables, so it takes two calls to cover a map.
    hide_all(material_statistics, k_material_statistics_unnamed, std::size(k_material_statistics_unnamed));
    hide_all(run_summary, k_run_summary, std::size(k_run_summary));
    hide_all(run_summary, k_run_summary_unnamed, std::size(k_run_summary_unnamed));
    hide_entries(cut_list, k_cut_list);
    set_polygon_vertices(polygon_vertices);
}

// Overwrites the positions held so far, so it belongs before any read_xml; called afterwards, it
// would discard what was read.
void t_grid_columns::set_program_positions()
{
    set_parts_grid(parts[0]);
    hide_entries(parts[1], k_parts);
    hide_entries(parts[2], k_parts);
    set_parts_grid(parts[3]);
    // use_it has the last position, 10, so hiding it leaves 0 to 9 without a gap. The same holds
    // for the stock grid, where it is at 8.
    parts[3].use_it = k_not_shown;

    set_stock_grid(stock[0]);
    hide_entries(stock[1], k_stock);
    hide_entries(stock[2], k_stock);
    set_stock_grid(stock[3]);
    stock[3].use_it = k_not_shown;

    set_statistics_wastes(waste[0]);
    set_statistics_wastes(waste[1]);
    for (int m = 2; m < 4; ++m)
        for (int32_t& e : waste[m].entries)
            e = k_not_shown;

    hide_all(edge_bands, k_edge_bands, std::size(k_edge_bands));
    hide_all(extra_components, k_extra_components, std::size(k_extra_components));
    hide_all(band_library, k_band_library, std::size(k_band_library));

    // Six columns are shown at 0 to 5; Index, Waste, Waste_Percent and relative_cuts keep the -1
    // set by this call.
    hide_entries(sheets[0], k_sheets);
    sheets[0].Length = 0;
    sheets[0].Width = 1;
    sheets[0].Quantity = 2;
    sheets[0].Material = 3;
    sheets[0].Label = 4;
    sheets[0].Cuts = 5;
    hide_entries(sheets[1], k_sheets);

    set_material_statistics(material_statistics[0], k_not_shown, 0);
    hide_entries(material_statistics[1], k_material_statistics);
    // Maps 0 and 2 get their unnamed columns hidden by set_material_statistics; map 1 does not
    // pass through it and needs this call.
    hide_entries(material_statistics[1], k_material_statistics_unnamed);
    set_material_statistics(material_statistics[2], 0, 1);

    set_run_summary(run_summary[0], k_not_shown, 0);
    hide_entries(run_summary[1], k_run_summary);
    hide_entries(run_summary[1], k_run_summary_unnamed);
    // Index is shown at 0 here, which moves the other columns one place up from where map 0 has
    // them.
    set_run_summary(run_summary[2], 0, 1);

    // The whole cut list stays hidden until something else, such as its read_xml, gives a column a
    // position.
    hide_entries(cut_list, k_cut_list);
    set_polygon_vertices(polygon_vertices);
}
