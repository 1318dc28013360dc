// Hand edits of rectangular layouts whose pieces carry bands, grindings and
// grain, made in the window as a person makes them: a job opened and run,
// pieces turned by the right button while dragged, one deleted and one
// inserted from the diagram's menus, then Accept, Undo Accept and a Project
// Save. What the window and the file state afterwards is checked against
// the layouts the file holds, read back and summed here.

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "geometry/xml_text.h"
#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/colour_choice.h"
#include "zarn2/app/diagram/popup_menu_choice.h"
#include "zarn2/dialogs/piece_properties_window.h"
#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/parts_grid.h"
#include "drawing/diagram_hit_tests.h"
#include "drawing/layout_display_state.h"

#include "zarn2/app/shown_window.h"
#include "zarn2/app/window_session.h"
#include "zarn2/app/diagram/diagram_pointer.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

constexpr int k_delete_piece = 1000;
constexpr int k_insert_piece = 1001;
constexpr int k_properties = 1002;
// Room left around a piece dropped into a waste: more than a pixel's worth
// of model units at the window's fit, so that the drop lands inside.
constexpr double k_drop_margin = 10.0;
// Sums of products of measures compare within this, relative to the value.
constexpr double k_area_tolerance = 1e-9;

std::string case_file(const char* leaf)
{
    return std::string(TEST_DATA_DIR) + "/hand_edits/" + leaf;
}

// ---- the diagram, as the mouse reaches it

int popup_answer = wxID_NONE;

int answer_popup(wxWindow*, wxMenu&)
{
    return popup_answer;
}

// The shown sheet's piece with that label, the n-th of them; null when none.
t_placed_piece* piece_labelled(const char* label, int n = 0)
{
    t_sheet_result* sheet = g_layout_view.current_sheet;
    for (int32_t i = 0; sheet != nullptr && i < sheet->num_pieces; ++i)
        if (std::string(sheet->pieces[i].label.text) == label && n-- == 0)
            return &sheet->pieces[i];
    return nullptr;
}

// Presses the piece in its middle, moves it, right-clicks on the way when
// turn is asked, and lets it go where the marker's corner lies at model
// (x, y), one pixel beyond as the drop cuts toward the top left. Answers
// whether the piece was marked to turn when it was let go.
bool drag_piece(t_main_zarn_window* w, const t_placed_piece& piece, double x, double y, bool turn)
{
    const int x0 = px(w, (piece.top.x.to_double() + piece.bottom.x.to_double()) / 2);
    const int y0 = py(w, (piece.top.y.to_double() + piece.bottom.y.to_double()) / 2);
    mouse(w, wxEVT_MOTION, x0, y0);
    mouse(w, wxEVT_LEFT_DOWN, x0, y0, true);
    EXPECT_NE(nullptr, g_layout_view.dragged_piece) << "the piece was grabbed";
    const int x1 = x0 + (px(w, x) - w->marker_x) + 1;
    const int y1 = y0 + (py(w, y) - w->marker_y) + 1;
    mouse(w, wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2, true);
    if (turn)
        mouse(w, wxEVT_RIGHT_UP, (x0 + x1) / 2, (y0 + y1) / 2, true);
    const bool marked =
        g_layout_view.dragged_piece != nullptr && g_layout_view.dragged_piece->manually_rotated;
    mouse(w, wxEVT_MOTION, x1, y1, true);
    mouse(w, wxEVT_LEFT_UP, x1, y1);
    return marked;
}

// The corner, inside a waste of the shown sheet, of a length x width
// rectangle (and, with both_ways, of its turned one too) with the margin
// around it; the largest such waste. False when there is none.
bool room_for(double length, double width, bool both_ways, double& x, double& y)
{
    const t_sheet_result* sheet = g_layout_view.current_sheet;
    double best = -1.0;
    for (int32_t i = 0; sheet != nullptr && i < sheet->num_wastes; ++i)
    {
        const t_waste& waste = sheet->wastes[i];
        const double along_x = waste.bottom.x.to_double() - waste.top.x.to_double();
        const double along_y = waste.bottom.y.to_double() - waste.top.y.to_double();
        auto holds = [&](double l, double w)
        { return l + 2 * k_drop_margin <= along_x && w + 2 * k_drop_margin <= along_y; };
        if (!holds(length, width) || (both_ways && !holds(width, length)) || along_x * along_y <= best)
            continue;
        best = along_x * along_y;
        x = waste.top.x.to_double() + k_drop_margin;
        y = waste.top.y.to_double() + k_drop_margin;
    }
    return best > 0.0;
}

// Presses the strip's entry of the first rectangular layout that chosen
// picks; what names it in a failure.
void show_first_layout(t_main_zarn_window* w, const std::function<bool(const t_sheet_result&)>& chosen,
                       const std::string& what)
{
    const int nest_count = g_optimizer->results_nest->count;
    for (int index = 0; index < g_optimizer->results_2d->count; ++index)
    {
        const t_sheet_result* sheet =
            static_cast<const t_sheet_result*>(g_optimizer->results_2d->item_at(index));
        if (!chosen(*sheet))
            continue;
        wxToggleButton* entry =
            wxDynamicCast(w->results_panel->FindWindow(nest_count + index), wxToggleButton);
        ASSERT_NE(nullptr, entry);
        entry->SetValue(true);
        wxCommandEvent click(wxEVT_TOGGLEBUTTON, entry->GetId());
        click.SetEventObject(entry);
        entry->GetEventHandler()->ProcessEvent(click);
        pump_events();
        ASSERT_EQ(sheet, g_layout_view.current_sheet);
        return;
    }
    FAIL() << "no layout " << what;
}

void show_layout_of(t_main_zarn_window* w, const char* material)
{
    show_first_layout(
        w, [material](const t_sheet_result& s) { return std::string(s.sheet.material.text) == material; },
        std::string("of ") + material);
}

void show_layout_on_board(t_main_zarn_window* w, const char* label)
{
    show_first_layout(
        w, [label](const t_sheet_result& s) { return std::string(s.sheet.label.text) == label; },
        std::string("on board ") + label);
}

// Insert piece chosen from the diagram's menu at model (x, y), the dialog
// filled with the size and label given, Allow rotation off.
void insert_piece_at(t_main_zarn_window* w, double x, double y, const char* length, const char* width,
                     const char* label)
{
    t_window_answers answers({}, {[=](wxDialog* d)
                                  {
                                      t_insert_piece_rectangular_window* p =
                                          static_cast<t_insert_piece_rectangular_window*>(d);
                                      p->length_text->SetValue(length);
                                      p->width_text->SetValue(width);
                                      p->label_text->SetValue(label);
                                      p->rotation_check->SetValue(false);
                                      press_button(d, wxID_OK);
                                  }});
    popup_answer = k_insert_piece;
    mouse(w, wxEVT_RIGHT_UP, px(w, x) + 1, py(w, y) + 1);
}

// ---- what the saved file holds, read here

struct t_sides
{
    std::string names[4]; // top, left, bottom, right
    double bands[4];
    double grindings[4];
};

// The sides of a "row" (a part) or a "piece" element.
t_sides sides_of(pugi::xml_node node)
{
    static const char* const names[4] = {"top", "left", "bottom", "right"};
    t_sides sides;
    for (int i = 0; i < 4; ++i)
    {
        const std::string side = names[i];
        sides.names[i] = node.child("edge_band").child_value((side + "_name").c_str());
        sides.bands[i] = text_to_real(node.child("edge_band").child_value((side + "_thick").c_str()));
        sides.grindings[i] = text_to_real(node.child("grinding").child_value((side + "_thick").c_str()));
    }
    return sides;
}

// The part's sides where a piece lying a quarter turn against it has them,
// as a run lays a turned piece: its top on the piece's left side.
t_sides turned(const t_sides& part)
{
    t_sides piece;
    const int from[4] = {3, 0, 1, 2}; // top <- right, left <- top, bottom <- left, right <- bottom
    for (int i = 0; i < 4; ++i)
    {
        piece.names[i] = part.names[from[i]];
        piece.bands[i] = part.bands[from[i]];
        piece.grindings[i] = part.grindings[from[i]];
    }
    return piece;
}

double value_of(pugi::xml_node node, const char* child)
{
    return text_to_real(node.child_value(child));
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= k_area_tolerance * std::max(1.0, std::fabs(b));
}

// A table row of the statistics window or the same row summed here.
typedef std::tuple<std::string, double, double, double> t_row;

bool same_rows(std::vector<t_row> a, std::vector<t_row> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::get<0>(a[i]) != std::get<0>(b[i]) || !near(std::get<1>(a[i]), std::get<1>(b[i])) ||
            !near(std::get<2>(a[i]), std::get<2>(b[i])) || !near(std::get<3>(a[i]), std::get<3>(b[i])))
            return false;
    return true;
}

std::string rows_text(const std::vector<t_row>& rows)
{
    std::string text;
    for (const t_row& r : rows)
        text += "\n  " + std::get<0>(r) + " " + std::to_string(std::get<1>(r)) + " " +
                std::to_string(std::get<2>(r)) + " " + std::to_string(std::get<3>(r));
    return text;
}

// What the layouts of a saved project hold and what they add up to, summed
// from the file's records by the rules of the statistics window:
// - produced: label, the part's length and width (crosswise for a turned
//   piece), pieces in all sheets of the layout;
// - reused and garbage: material, the waste's two sides, count; a waste is
//   reused when its length reaches the minimal useful size and its width
//   does too or is none;
// - materials: material, covered area, area of the wastes with a side
//   below the useful size, pieces.
struct t_saved_layouts
{
    std::map<std::string, int> pieces_of;
    std::vector<t_row> produced, reused, garbage, materials;
};

// Reads the project at path and checks each layout's own figures against
// its records; every piece inside its board less the trims and a cutter's
// width from every other; the bands and grindings of every piece against
// its part's, and its turn against the grain.
t_saved_layouts read_saved_layouts(const std::string& path)
{
    t_saved_layouts saved;
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    const pugi::xml_node data = document.child("data");
    std::map<std::string, pugi::xml_node> parts;
    for (pugi::xml_node row : data.child("parts").children("row"))
        parts[row.child_value("label")] = row;
    const pugi::xml_node rectangular = data.child("technical_parameters").child("rectangular");
    const double useful = value_of(rectangular, "minimal_useful_size");
    const double kerf = value_of(rectangular, "cutter_thickness");
    const pugi::xml_node sheets = data.child("results").child("rectangular");
    EXPECT_TRUE(sheets.child("sheet")) << "the project holds its layouts";
    std::map<std::string, std::tuple<double, double, double>> per_material;
    std::map<std::tuple<std::string, double, double>, double> produced;
    for (pugi::xml_node sheet : sheets.children("sheet"))
    {
        const pugi::xml_node board = sheet.child("board");
        const std::string material = board.child_value("material");
        SCOPED_TRACE("a layout of " + material);
        const int quantity = text_to_int(sheet.child_value("quantity"));
        const int board_grain = text_to_int(board.child_value("grain"));
        double covered = 0.0, wastes = 0.0, garbage = 0.0, cuts = 0.0;
        int pieces = 0;
        // The board less its trims, as the file states them.
        const pugi::xml_node trim = board.child("trim");
        const double usable_left = value_of(trim, "left_thick");
        const double usable_top = value_of(trim, "top_thick");
        const double usable_right = value_of(board, "length") - value_of(trim, "right_thick");
        const double usable_bottom = value_of(board, "width") - value_of(trim, "bottom_thick");
        std::vector<std::tuple<double, double, double, double>> laid;
        for (pugi::xml_node piece : sheet.child("pieces").children("piece"))
        {
            ++pieces;
            const std::string label = piece.child_value("label");
            SCOPED_TRACE("piece " + label);
            const double length = value_of(piece, "length");
            const double width = value_of(piece, "width");
            const bool is_turned = text_to_int(piece.child_value("rotated")) != 0;
            covered += length * width;
            saved.pieces_of[label] += quantity;
            produced[std::make_tuple(label, is_turned ? width : length, is_turned ? length : width)] +=
                quantity;
            EXPECT_TRUE(near(value_of(piece, "bottom_x") - value_of(piece, "top_x"), length));
            EXPECT_TRUE(near(value_of(piece, "bottom_y") - value_of(piece, "top_y"), width));
            const double x1 = value_of(piece, "top_x"), y1 = value_of(piece, "top_y");
            const double x2 = value_of(piece, "bottom_x"), y2 = value_of(piece, "bottom_y");
            EXPECT_TRUE(x1 >= usable_left - 1e-6 && y1 >= usable_top - 1e-6 && x2 <= usable_right + 1e-6 &&
                        y2 <= usable_bottom + 1e-6)
                << "inside the board less its trims: (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2
                << ")";
            for (const auto& other : laid)
            {
                const bool apart =
                    x2 + kerf <= std::get<0>(other) + 1e-6 || std::get<2>(other) + kerf <= x1 + 1e-6 ||
                    y2 + kerf <= std::get<1>(other) + 1e-6 || std::get<3>(other) + kerf <= y1 + 1e-6;
                EXPECT_TRUE(apart) << "a cutter's width from every other piece: (" << x1 << ", " << y1
                                   << ") and (" << std::get<0>(other) << ", " << std::get<1>(other) << ")";
            }
            laid.emplace_back(x1, y1, x2, y2);

            const auto part = parts.find(label);
            EXPECT_NE(part, parts.end()) << "a piece of a part of the job";
            if (part == parts.end())
                continue;
            EXPECT_TRUE(near(value_of(part->second, "length"), is_turned ? width : length));
            // Each band and grinding lies on the edge of the part it was on.
            const t_sides own = sides_of(part->second);
            const t_sides expected = is_turned ? turned(own) : own;
            const t_sides got = sides_of(piece);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_EQ(expected.names[i], got.names[i]) << "side " << i;
                EXPECT_TRUE(near(expected.bands[i], got.bands[i])) << "side " << i;
                EXPECT_TRUE(near(expected.grindings[i], got.grindings[i])) << "side " << i;
            }
            // The band of the part's top edge runs along the part's length,
            // wherever the piece lies.
            const double top_edge = value_of(part->second, "length");
            for (int i = 0; i < 4; ++i)
            {
                if (got.names[i].empty() || got.names[i] != own.names[0])
                    continue;
                EXPECT_TRUE(near(i % 2 == 0 ? length : width, top_edge)) << "the top band's edge";
            }
            // A piece whose grain decides (its part's -1, written 255) lies
            // along the board's grain.
            const int grain = text_to_int(piece.child_value("grain"));
            const bool grain_decides = text_to_int(piece.child_value("allow_rotation")) == 255;
            if (grain_decides && grain > 0 && board_grain > 0)
            {
                EXPECT_EQ(grain == board_grain ? 0 : 1, is_turned ? 1 : 0) << "no piece across its grain";
            }
        }
        for (pugi::xml_node waste : sheet.child("wastes").children("waste"))
        {
            const double length = value_of(waste, "length");
            const double width = value_of(waste, "width");
            EXPECT_TRUE(near(value_of(waste, "bottom_x") - value_of(waste, "top_x"), length));
            EXPECT_TRUE(near(value_of(waste, "bottom_y") - value_of(waste, "top_y"), width));
            wastes += length * width;
            const bool is_garbage = length < useful - 1e-6 || width < useful - 1e-6;
            if (is_garbage)
                garbage += length * width;
            const bool reusable = length >= useful - 1e-6 && (width >= useful - 1e-6 || width <= 1e-6);
            (reusable ? saved.reused : saved.garbage).push_back(t_row(material, length, width, quantity));
        }
        for (pugi::xml_node cut : sheet.child("cuts").children("cut"))
            cuts += (value_of(cut, "bottom_x") - value_of(cut, "top_x")) +
                    (value_of(cut, "bottom_y") - value_of(cut, "top_y"));
        EXPECT_EQ(pieces, text_to_int(sheet.child_value("num_pieces")));
        EXPECT_TRUE(near(value_of(sheet, "area_covered"), covered)) << sheet.child_value("area_covered");
        EXPECT_TRUE(near(value_of(sheet, "waste_surface"), wastes)) << sheet.child_value("waste_surface");
        EXPECT_TRUE(near(value_of(sheet, "garbage_waste"), garbage)) << sheet.child_value("garbage_waste");
        EXPECT_TRUE(near(value_of(sheet, "cut_length"), cuts)) << sheet.child_value("cut_length");
        const double board_area = value_of(board, "length") * value_of(board, "width");
        EXPECT_NEAR(value_of(board, "sheet_price") * covered / board_area, value_of(sheet, "solution_cost"),
                    1e-6);
        std::tuple<double, double, double>& m = per_material[material];
        std::get<0>(m) += covered * quantity;
        std::get<1>(m) += garbage * quantity;
        std::get<2>(m) += pieces * quantity;
    }
    for (const auto& p : produced)
        saved.produced.push_back(
            t_row(std::get<0>(p.first), std::get<1>(p.first), std::get<2>(p.first), p.second));
    for (const auto& m : per_material)
        saved.materials.push_back(
            t_row(m.first, std::get<0>(m.second), std::get<1>(m.second), std::get<2>(m.second)));
    // Equal wastes of a material make one row.
    for (std::vector<t_row>* rows : {&saved.reused, &saved.garbage})
    {
        std::map<std::tuple<std::string, double, double>, double> merged;
        for (const t_row& r : *rows)
            merged[std::make_tuple(std::get<0>(r), std::get<1>(r), std::get<2>(r))] += std::get<3>(r);
        rows->clear();
        for (const auto& m : merged)
            rows->push_back(
                t_row(std::get<0>(m.first), std::get<1>(m.first), std::get<2>(m.first), m.second));
    }
    return saved;
}

// ---- what the statistics window shows

double cell_value(wxGrid* grid, int row, int column)
{
    return text_to_real(grid->GetCellValue(row, column).utf8_str().data());
}

std::string cell_text(wxGrid* grid, int row, int column)
{
    return grid->GetCellValue(row, column).utf8_str().data();
}

struct t_statistics_shown
{
    std::vector<t_row> produced, reused, garbage, materials;
};

// The Statistics button pressed and its tables read, as rows of the form
// the saved layouts are summed in.
t_statistics_shown statistics_shown(t_main_zarn_window* w)
{
    t_statistics_shown shown;
    t_window_answers answers(
        {}, {[&shown](wxDialog* dialog)
             {
                 t_statistics_zarn_window* s = dynamic_cast<t_statistics_zarn_window*>(dialog);
                 ASSERT_NE(nullptr, s);
                 wxGrid* g = s->page_grid(k_statistics_parts_page);
                 for (int row = 0; row < g->GetNumberRows(); ++row)
                     if (!cell_text(g, row, k_parts_length).empty())
                         shown.produced.push_back(
                             t_row(cell_text(g, row, k_parts_label), cell_value(g, row, k_parts_length),
                                   cell_value(g, row, k_parts_width), cell_value(g, row, k_parts_quantity)));
                 const std::pair<wxGrid*, std::vector<t_row>*> wastes[] = {
                     {s->page_grid(k_statistics_reused_waste_page), &shown.reused},
                     {s->page_grid(k_statistics_disposed_scrap_page), &shown.garbage}};
                 for (const auto& table : wastes)
                     for (int row = 0; row < table.first->GetNumberRows(); ++row)
                         if (!cell_text(table.first, row, k_waste_length).empty())
                             table.second->push_back(t_row(cell_text(table.first, row, k_waste_material),
                                                           cell_value(table.first, row, k_waste_length),
                                                           cell_value(table.first, row, k_waste_width),
                                                           cell_value(table.first, row, k_waste_quantity)));
                 g = s->page_grid(k_statistics_materials_page);
                 for (int row = 0; row < g->GetNumberRows(); ++row)
                     if (!cell_text(g, row, k_materials_material).empty())
                         shown.materials.push_back(t_row(cell_text(g, row, k_materials_material),
                                                         cell_value(g, row, k_materials_used_area),
                                                         cell_value(g, row, k_materials_disposed_scrap),
                                                         cell_value(g, row, k_materials_part_count)));
                 dialog->EndModal(wxID_CANCEL);
             }});
    press_window_button(w->statistics_button);
    return shown;
}

void expect_statistics_of(const t_statistics_shown& shown, const t_saved_layouts& saved)
{
    EXPECT_TRUE(same_rows(shown.produced, saved.produced))
        << "produced parts shown:" << rows_text(shown.produced) << "\nheld:" << rows_text(saved.produced);
    EXPECT_TRUE(same_rows(shown.reused, saved.reused))
        << "reused wastes shown:" << rows_text(shown.reused) << "\nheld:" << rows_text(saved.reused);
    EXPECT_TRUE(same_rows(shown.garbage, saved.garbage))
        << "garbage shown:" << rows_text(shown.garbage) << "\nheld:" << rows_text(saved.garbage);
    EXPECT_TRUE(same_rows(shown.materials, saved.materials))
        << "materials shown:" << rows_text(shown.materials) << "\nheld:" << rows_text(saved.materials);
}

// The controller's parts list as label and quantity.
std::map<std::string, int> parts_left()
{
    std::map<std::string, int> left;
    for (int32_t i = 0; i < g_optimizer->parts->count; ++i)
        left[g_optimizer->parts->items[i].label.text] += g_optimizer->parts->items[i].quantity;
    return left;
}

// Accept pressed: every part gives up exactly the pieces the layouts hold of
// it, by label (a part left with none leaves the list). Undo Accept gives
// the list back.
void expect_accept_books(t_main_zarn_window* w, const std::map<std::string, int>& held)
{
    const std::map<std::string, int> before = parts_left();
    ASSERT_TRUE(w->accept_button->IsEnabled()) << "the edited result may be accepted";
    press_window_button(w->accept_button);
    ASSERT_EQ(2, g_layout_view.result_state);
    std::map<std::string, int> expected;
    for (const auto& part : before)
    {
        const auto pieces = held.find(part.first);
        const int left = part.second - (pieces != held.end() ? pieces->second : 0);
        EXPECT_GE(left, 0) << part.first << ": the layouts hold no more than the part asks";
        if (left > 0)
            expected[part.first] = left;
    }
    for (const auto& pieces : held)
        EXPECT_NE(before.end(), before.find(pieces.first)) << pieces.first << " is a part of the list";
    EXPECT_EQ(expected, parts_left());
    press_window_button(w->accept_button);
    EXPECT_EQ(before, parts_left()) << "Undo Accept gives the parts back";
}

class HandEditSession : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        popup_answer = wxID_NONE;
        set_popup_menu_function(answer_popup);
        // Every box of the session is answered, the close's question too.
        messages.reset(new t_message_script({}));
    }
    void TearDown() override
    {
        set_popup_menu_function(nullptr);
        close_session_and_forget_dialogs();
        messages.reset();
    }

    std::unique_ptr<t_message_script> messages;

    // The job started, run and shown with Move piece ticked.
    t_main_zarn_window* run_job(const std::string& project, const char* home)
    {
        use_fresh_home(home);
        t_main_zarn_window* w = start_session(&project);
        if (w == nullptr)
            return nullptr;
        press_start_and_wait(*w);
        if (!w->move_piece_box->GetValue())
            click_box(w->move_piece_box);
        pump_events();
        return w;
    }
};

// Regression: a piece the run laid turned, with a band on its part's top
// edge, dragged back unturned by hand kept the band where the run had turned
// it: the file wrote it on a 150 edge of a 200 x 150 piece, and Accept
// booked none of the part's one piece.
TEST_F(HandEditSession, APieceTurnedBackByHandTakesItsBandBackToItsEdge)
{
    const std::string folder = fresh_test_folder("turned_back");
    t_main_zarn_window* w = run_job(case_file("a_banded_piece_turned_by_hand.xml"), "turned_back");
    ASSERT_NE(nullptr, w);
    show_layout_of(w, "wood");
    t_placed_piece* piece = piece_labelled("B");
    ASSERT_NE(nullptr, piece);
    ASSERT_EQ(1, piece->rotated) << "the run lays the piece turned";
    double x = 0, y = 0;
    ASSERT_TRUE(room_for(200, 150, false, x, y));
    EXPECT_TRUE(drag_piece(w, *piece, x, y, true));
    EXPECT_EQ(0, piece->rotated) << "dropped unturned";
    EXPECT_STREQ("BT", piece->edge_band.top_name.text);

    pump_events();
    EXPECT_TRUE(save_painted_picture(painted_diagram(w), "hand_edit_turned_back"));

    const std::map<std::string, int> held = {{"B", 1}};
    expect_accept_books(w, held);
    const std::string saved_path = folder + "/saved.xml";
    save_everything(*w, saved_path);
    const t_saved_layouts saved = read_saved_layouts(saved_path);
    EXPECT_EQ(held, saved.pieces_of);
    expect_statistics_of(statistics_shown(w), saved);
}

// A banded, a grained and a plain piece each turned by hand and dragged, a
// piece deleted and one inserted. Afterwards the bands sit on the edges
// they were on, no piece lies across its grain (the grained piece's turn is
// refused, as is one of the inserted piece, which may not turn), the window
// and the file state the figures of the edited layouts, and Accept books
// exactly the pieces they hold.
TEST_F(HandEditSession, EditedLayoutsKeepBandsAndGrainAndStateTheirOwnFigures)
{
    const std::string folder = fresh_test_folder("edits");
    t_main_zarn_window* w = run_job(case_file("bands_grain_and_plain_pieces.xml"), "edits");
    ASSERT_NE(nullptr, w);
    double x = 0, y = 0;

    show_layout_of(w, "wood");
    for (const char* label : {"banded", "plain"})
    {
        SCOPED_TRACE(label);
        t_placed_piece* piece = piece_labelled(label);
        ASSERT_NE(nullptr, piece);
        const uint8_t turn = piece->rotated;
        ASSERT_TRUE(room_for(piece->width.to_double(), piece->length.to_double(), false, x, y));
        EXPECT_TRUE(drag_piece(w, *piece, x, y, true));
        EXPECT_NE(turn, piece->rotated) << "the piece turned";
    }

    // The other plain piece deleted.
    const t_placed_piece* other = piece_labelled("plain", 1);
    ASSERT_NE(nullptr, other);
    popup_answer = k_delete_piece;
    mouse(w, wxEVT_RIGHT_UP, px(w, (other->top.x.to_double() + other->bottom.x.to_double()) / 2),
          py(w, (other->top.y.to_double() + other->bottom.y.to_double()) / 2));
    ASSERT_EQ(nullptr, piece_labelled("plain", 1)) << "deleted";

    // A piece inserted into free space, with Allow rotation off.
    ASSERT_TRUE(room_for(120, 80, false, x, y));
    insert_piece_at(w, x, y, "120", "80", "added");
    t_placed_piece* added = piece_labelled("added");
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(0, added->allow_rotation) << "the dialog's Allow rotation";
    // A piece that may not turn is not turned by the right button.
    ASSERT_TRUE(room_for(120, 80, true, x, y));
    EXPECT_FALSE(drag_piece(w, *added, x, y, true));
    EXPECT_EQ(0, added->rotated);
    EXPECT_NEAR(120, added->length.to_double(), 1e-9);
    pump_events();
    EXPECT_TRUE(save_painted_picture(painted_diagram(w), "hand_edits_wood"));
    EXPECT_TRUE(capture_window(w, "hand_edits_window"));

    // The grained piece lies along the board's grain and may not turn.
    show_layout_of(w, "oak");
    t_placed_piece* grained = piece_labelled("grained");
    ASSERT_NE(nullptr, grained);
    ASSERT_EQ(0, grained->rotated);
    ASSERT_TRUE(room_for(grained->length.to_double(), grained->width.to_double(), true, x, y));
    const std::pair<double, double> from(grained->top.x.to_double(), grained->top.y.to_double());
    EXPECT_FALSE(drag_piece(w, *grained, x, y, true)) << "no turn across the grain";
    EXPECT_EQ(0, grained->rotated);
    EXPECT_NE(from, std::make_pair(grained->top.x.to_double(), grained->top.y.to_double()))
        << "the piece moved";
    pump_events();
    EXPECT_TRUE(save_painted_picture(painted_diagram(w), "hand_edits_oak"));

    const t_statistics_shown shown = statistics_shown(w);
    // Accept on the lists as the run and the edits left them.
    const std::map<std::string, int> held = {{"added", 1}, {"banded", 1}, {"grained", 2}, {"plain", 1}};
    expect_accept_books(w, held);
    const std::string saved_path = folder + "/saved.xml";
    save_everything(*w, saved_path);
    const t_saved_layouts saved = read_saved_layouts(saved_path);
    EXPECT_EQ(held, saved.pieces_of);
    expect_statistics_of(shown, saved);
}

// Regression: the diagram's editor was loaded without the board's trims, and
// the wastes a run leaves along the board's right and bottom edges hold the
// trim. On a 1000 x 600 board with trims of 10, a piece 100 x 50 inserted
// into the strip (218, 542)-(1000, 600) below the run's pieces was laid to
// y = 592, in the bottom trim, and a piece dragged against the board's
// right edge landed in the right trim. The window and the file then stated
// a layout no workshop could cut.
TEST_F(HandEditSession, NoInsertionOrDragLaysAPieceInTheBoardsTrims)
{
    const std::string folder = fresh_test_folder("trims");
    t_main_zarn_window* w = run_job(case_file("a_board_with_trims_to_edit_by_hand.xml"), "trims");
    ASSERT_NE(nullptr, w);
    show_layout_on_board(w, "B");
    t_sheet_result& sheet = *g_layout_view.current_sheet;
    const int32_t pieces = sheet.num_pieces;

    insert_piece_at(w, 230, 550, "100", "50", "too high");
    EXPECT_EQ(nullptr, piece_labelled("too high")) << "the strip holds 48 above the trim";
    EXPECT_EQ(pieces, sheet.num_pieces);
    insert_piece_at(w, 230, 550, "100", "48", "low");
    const t_placed_piece* low = piece_labelled("low");
    ASSERT_NE(nullptr, low);
    EXPECT_NEAR(218, low->top.x.to_double(), 1e-9);
    EXPECT_NEAR(542, low->top.y.to_double(), 1e-9);
    EXPECT_NEAR(590, low->bottom.y.to_double(), 1e-9) << "on the trim line";

    // The second E, (622, 10)-(772, 210), dragged into the waste right of
    // the pieces, (776, 10)-(1000, 414), as far right as it goes.
    t_placed_piece* dragged = piece_labelled("E", 1);
    ASSERT_NE(nullptr, dragged);
    ASSERT_NEAR(622, dragged->top.x.to_double(), 1e-9);
    drag_piece(w, *dragged, 900, 100, false);
    EXPECT_NEAR(990, dragged->bottom.x.to_double(), 1e-9) << "against the right trim";
    EXPECT_NEAR(840, dragged->top.x.to_double(), 1e-9);
    EXPECT_NEAR(10, dragged->top.y.to_double(), 1e-9);
    // "low" dropped with its corner in the top trim, above the room E left,
    // (622, 10)-(840, 414): it does not go into the trim.
    t_placed_piece* low_again = piece_labelled("low");
    ASSERT_NE(nullptr, low_again);
    drag_piece(w, *low_again, 650, 4, false);
    EXPECT_GE(low_again->top.y.to_double(), 10 - 1e-9) << "out of the top trim";
    pump_events();
    EXPECT_TRUE(save_painted_picture(painted_diagram(w), "hand_edits_off_the_trims"));

    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& p = sheet.pieces[i];
        SCOPED_TRACE(std::string("piece ") + p.label.text);
        EXPECT_GE(p.top.x.to_double(), 10 - 1e-9);
        EXPECT_GE(p.top.y.to_double(), 10 - 1e-9);
        EXPECT_LE(p.bottom.x.to_double(), 990 + 1e-9);
        EXPECT_LE(p.bottom.y.to_double(), 590 + 1e-9);
    }
    const std::string saved_path = folder + "/saved.xml";
    save_everything(*w, saved_path);
    const t_saved_layouts saved = read_saved_layouts(saved_path);
    expect_statistics_of(statistics_shown(w), saved);
    EXPECT_EQ(1, saved.pieces_of.at("low"));
}

// Regression: a true-shape part turned by the right button while dragged
// kept the angle 0, so its Properties showed 0 and a saved project wrote 0;
// and Properties with a new angle moved the part's box to the corner typed
// and then turned it about its middle, so that the box lay beside that
// corner.
TEST_F(HandEditSession, ATrueShapePartTurnedByHandKeepsItsAngleAndLandsWhereTyped)
{
    const std::string folder = fresh_test_folder("true_shape_turns");
    t_main_zarn_window* w = run_job(case_file("an_l_bracket_to_turn_by_hand.xml"), "true_shape_turns");
    ASSERT_NE(nullptr, w);
    t_nest_sheet* sheet = g_layout_view.current_nest_sheet;
    ASSERT_NE(nullptr, sheet);
    ASSERT_EQ(1, sheet->num_pieces);
    t_nest_part& bracket = sheet->pieces[0];
    ASSERT_EQ(0, bracket.rotated_angle) << "the run lays the bracket (0, 0)-(150, 100) as drawn";

    // Pressed on its bar at (30, 20), turned a quarter by the right button
    // and let go where it was pressed.
    const int x = px(w, 30);
    const int y = py(w, 20);
    mouse(w, wxEVT_MOTION, x, y);
    mouse(w, wxEVT_LEFT_DOWN, x, y, true);
    ASSERT_EQ(0, g_layout_view.selected_piece);
    mouse(w, wxEVT_RIGHT_UP, x, y, true);
    mouse(w, wxEVT_LEFT_UP, x, y);
    EXPECT_NEAR(90, bracket.rotated_angle, 1e-9);
    EXPECT_NEAR(100, bracket.main_shape.box.L, 1e-6);
    EXPECT_NEAR(150, bracket.main_shape.box.W, 1e-6);

    // Its properties show the turn; a new corner and a further quarter turn
    // typed there put its box at that corner.
    double shown_x = 0.0, shown_y = 0.0, shown_angle = 0.0;
    {
        t_window_answers answers({}, {[&](wxDialog* d)
                                      {
                                          t_piece_properties_window* p =
                                              static_cast<t_piece_properties_window*>(d);
                                          p->get_values(shown_x, shown_y, shown_angle);
                                          p->grid->SetCellValue(1, 0, "300");
                                          p->grid->SetCellValue(2, 0, "200");
                                          p->grid->SetCellValue(6, 0, "180");
                                          press_button(d, wxID_OK);
                                      }});
        popup_answer = k_properties;
        mouse(w, wxEVT_RIGHT_UP, x, y);
        EXPECT_EQ(1, answers.dialogs_shown);
    }
    EXPECT_NEAR(90, shown_angle, 1e-9) << "the Properties show the turn";
    EXPECT_NEAR(300, bracket.main_shape.box.min.x, 1e-6) << "the box at the corner typed";
    EXPECT_NEAR(200, bracket.main_shape.box.min.y, 1e-6);
    EXPECT_NEAR(150, bracket.main_shape.box.L, 1e-6);
    EXPECT_NEAR(180, bracket.rotated_angle, 1e-9);
    pump_events();
    EXPECT_TRUE(save_painted_picture(painted_diagram(w), "true_shape_turned_by_hand"));

    const std::string saved_path = folder + "/saved.xml";
    save_everything(*w, saved_path);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(saved_path.c_str()));
    const pugi::xml_node piece = document.child("data")
                                     .child("results")
                                     .child("true_shape")
                                     .child("sheet_true_shape")
                                     .child("pieces")
                                     .child("piece");
    ASSERT_TRUE(piece);
    EXPECT_NEAR(180, value_of(piece, "rotated_angle"), 1e-6) << "the project holds the turn";
    double min_x = 1e300, min_y = 1e300;
    for (pugi::xml_node vertex : piece.child("main_shape").child("polygon").children("vertex"))
    {
        min_x = std::min(min_x, value_of(vertex, "x"));
        min_y = std::min(min_y, value_of(vertex, "y"));
    }
    EXPECT_NEAR(300, min_x, 1e-6);
    EXPECT_NEAR(200, min_y, 1e-6);
}

bool choose_red(wxWindow*, const wxColour&, wxColour* chosen)
{
    *chosen = *wxRED;
    return true;
}

// The labels of the controller's parts, in order.
std::vector<std::string> part_labels()
{
    std::vector<std::string> labels;
    for (int32_t i = 0; i < g_optimizer->parts->count; ++i)
        labels.push_back(g_optimizer->parts->items[i].label.text);
    return labels;
}

// The pieces of the shown sheet as "label row colour", sorted.
std::vector<std::string> pieces_shown()
{
    std::vector<std::string> pieces;
    const t_sheet_result* sheet = g_layout_view.current_sheet;
    for (int32_t i = 0; sheet != nullptr && i < sheet->num_pieces; ++i)
        pieces.push_back(std::string(sheet->pieces[i].label.text) + " " +
                         std::to_string(sheet->pieces[i].row_index) + " " +
                         std::to_string(sheet->pieces[i].color));
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// The pieces of a saved project, each as "label of the piece, label of the
// row it names, colour of the piece, colour of that row", sorted.
std::vector<std::string> saved_pieces_and_rows(const std::string& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    const pugi::xml_node data = document.child("data");
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : data.child("parts").children("row"))
        rows.push_back(row);
    std::vector<std::string> pieces;
    for (pugi::xml_node sheet : data.child("results").child("rectangular").children("sheet"))
        for (pugi::xml_node piece : sheet.child("pieces").children("piece"))
        {
            const int row = text_to_int(piece.child_value("row_index"));
            const bool named = row >= 0 && static_cast<size_t>(row) < rows.size();
            pieces.push_back(std::string(piece.child_value("label")) + " " +
                             (named ? rows[static_cast<size_t>(row)].child_value("label") : "-") + " " +
                             piece.child_value("color") + " " +
                             (named ? rows[static_cast<size_t>(row)].child_value("color") : "-"));
        }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// Regression: Insert piece appended its part to the list the results index
// while the parts grid took it into the first empty row, above rows of the
// job. A save, which numbers the rows from the grid, then wrote the pieces
// of the rows below naming other rows, Accept after it left those rows and
// the new one asking for pieces that were cut, and a colour chosen for such
// a row went to the pieces of another. And a colour chosen after the run
// was given to the pieces only: Accept found the recoloured pieces no part,
// and their row still asked for them. The new part now takes its row where
// the grid shows it, every piece keeps naming its own row, and the list
// takes the colour too.
TEST_F(HandEditSession, APartInsertedIntoAnEmptyRowTakesItsPlaceAmongTheRowsThePiecesName)
{
    struct t_flow
    {
        const char* why;
        bool save_first;
    };
    const std::vector<t_flow> flows = {
        {"Accept straight after the edits, then a save", false},
        {"a save, then Accept", true},
    };
    const std::string red = std::to_string(0x0000FF);
    const std::string white = std::to_string(0xFFFFFF);
    for (const t_flow& flow : flows)
    {
        SCOPED_TRACE(flow.why);
        const std::string folder = fresh_test_folder("empty_row");
        use_fresh_home("empty_row");
        const std::string project = case_file("twin_rows_about_a_row_to_empty.xml");
        t_main_zarn_window* w = start_session(&project);
        ASSERT_NE(nullptr, w);
        // The middle row emptied before the run: the grid keeps an empty
        // row between the two rows of doors.
        const t_parts_columns& c = g_interface_store.columns.parts[0];
        w->parts_grid->SetCellValue(1, c.Length, "");
        w->parts_grid->SetCellValue(1, c.Width, "");
        press_start_and_wait(*w);
        if (!w->move_piece_box->GetValue())
            click_box(w->move_piece_box);
        pump_events();
        show_layout_of(w, "wood");
        ASSERT_EQ((std::vector<std::string>{"Door 0 " + white, "Door 0 " + white, "Door 1 " + white,
                                            "Door 1 " + white, "Door 1 " + white}),
                  pieces_shown())
            << "the run places every door";

        double x = 0, y = 0;
        ASSERT_TRUE(room_for(120, 80, false, x, y));
        {
            t_window_answers answers({}, {[](wxDialog* d)
                                          {
                                              t_insert_piece_rectangular_window* p =
                                                  static_cast<t_insert_piece_rectangular_window*>(d);
                                              p->length_text->SetValue("120");
                                              p->width_text->SetValue("80");
                                              p->label_text->SetValue("added");
                                              press_button(d, wxID_OK);
                                          }});
            popup_answer = k_insert_piece;
            mouse(w, wxEVT_RIGHT_UP, px(w, x) + 1, py(w, y) + 1);
        }
        EXPECT_EQ("added", w->parts_grid->GetCellValue(1, c.Label)) << "the grid's empty row takes the part";
        EXPECT_EQ((std::vector<std::string>{"Door", "added", "Door"}), part_labels());

        // The second row of doors turned red.
        const t_colour_chooser previous = set_colour_chooser(choose_red);
        click_cell(*w->parts_grid, 2, c.Color);
        set_colour_chooser(previous);
        EXPECT_EQ((std::vector<std::string>{"Door 0 " + white, "Door 0 " + white, "Door 2 " + red,
                                            "Door 2 " + red, "Door 2 " + red, "added 1 " + white}),
                  pieces_shown());

        const std::vector<std::string> saved = {
            "Door Door " + white + " " + white, "Door Door " + white + " " + white,
            "Door Door " + red + " " + red,     "Door Door " + red + " " + red,
            "Door Door " + red + " " + red,     "added added " + white + " " + white};
        const std::string saved_path = folder + "/saved.xml";
        if (flow.save_first)
        {
            save_everything(*w, saved_path);
            EXPECT_EQ(saved, saved_pieces_and_rows(saved_path)) << "each saved piece names its own row";
        }

        // Every row was placed whole: Accept leaves no part, Undo gives all back.
        press_window_button(w->accept_button);
        ASSERT_EQ(2, g_layout_view.result_state);
        EXPECT_EQ(std::vector<std::string>(), part_labels());
        press_window_button(w->accept_button);
        EXPECT_EQ((std::vector<std::string>{"Door", "added", "Door"}), part_labels());

        if (!flow.save_first)
        {
            save_everything(*w, saved_path);
            EXPECT_EQ(saved, saved_pieces_and_rows(saved_path)) << "each saved piece names its own row";
        }
        close_session_and_forget_dialogs();
    }
}

} // namespace
