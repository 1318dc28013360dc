/*
 * Builds small layouts from known coordinates and copies them into result sheets, so that tests
 * can state the outcome of an edit in advance. A layout function returns plain numbers, and
 * fill_sheet turns them into measures. To act in the middle of a run, call_during_run leaves a
 * callback in a file-wide pointer, where the parameterless progress function finds it.
 */
#include "layout_edit_fixture.h"

#include "project/settings/technical_parameters.h"

namespace
{

std::function<void()>* g_during = nullptr;

void during_progress()
{
    if (g_during == nullptr)
        return;
    // Cleared before the call, so the callback runs once however often the run reports progress,
    // even if it causes progress itself.
    std::function<void()>* f = g_during;
    g_during = nullptr;
    (*f)();
}

t_measure value(double v)
{
    t_measure m;
    m = v;
    return m;
}

} // namespace

// The divisor d sets the unit: 1 gives 1000 by 600, 100 gives 10 by 6. Gaps of 5 / d between
// neighbours are the kerf, and each piece names the row of its own index.
fixture_layout three_piece_layout(double d)
{
    fixture_layout l;
    l.length = 1000 / d;
    l.width = 600 / d;
    l.pieces = {{{0, 0, 400 / d, 600 / d}, 0},
                {{405 / d, 0, 700 / d, 300 / d}, 1},
                {{405 / d, 305 / d, 800 / d, 600 / d}, 2}};
    l.cuts = {{{400 / d, 0, 400 / d, 600 / d}, 5 / d, 0},
              {{405 / d, 300 / d, 1000 / d, 300 / d}, 5 / d, 1},
              {{700 / d, 0, 700 / d, 300 / d}, 5 / d, 2},
              {{800 / d, 305 / d, 800 / d, 600 / d}, 5 / d, 2}};
    l.wastes = {{705 / d, 0, 1000 / d, 300 / d}, {805 / d, 305 / d, 1000 / d, 600 / d}};
    return l;
}

fixture_layout hundredths_layout()
{
    fixture_layout l;
    l.length = 4.0;
    l.width = 2.0;
    l.pieces = {{{0, 0, 1.13, 2.0}, 0}, {{1.13, 0, 2.26, 0.57}, 1}};
    l.cuts = {{{1.13, 0, 1.13, 2.0}, 0, 0}, {{1.13, 0.57, 4.0, 0.57}, 0, 1}, {{2.26, 0, 2.26, 0.57}, 0, 2}};
    l.wastes = {{2.26, 0, 4.0, 0.57}, {1.13, 0.57, 4.0, 2.0}};
    return l;
}

// One piece, one cut without kerf and one waste: 1000, 600 and 5 put the cut at y = 595.
fixture_layout strip_layout(double length, double width, double strip)
{
    fixture_layout l;
    l.length = length;
    l.width = width;
    l.pieces = {{{0, 0, length, width - strip}, 0}};
    l.cuts = {{{0, width - strip, length, width - strip}, 0, 0}};
    l.wastes = {{0, width - strip, length, width}};
    return l;
}

// Quantity returns to 1 and the covered area is summed from zero; costs and garbage are not set
// here, so callers set them afterwards.
void fill_sheet(t_sheet_result& sheet, const fixture_layout& layout, const char* material, double price)
{
    sheet.clear_arrays();
    sheet.sheet.length = value(layout.length);
    sheet.sheet.width = value(layout.width);
    sheet.sheet.material = material;
    sheet.sheet.sheet_price = price;
    sheet.quantity = 1;
    sheet.resize_pieces(static_cast<int32_t>(layout.pieces.size()));
    sheet.area_covered = t_measure();
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const fixture_piece& f = layout.pieces[i];
        t_placed_piece& p = sheet.pieces[i];
        p.top.x = value(f.r.x1);
        p.top.y = value(f.r.y1);
        p.bottom.x = value(f.r.x2);
        p.bottom.y = value(f.r.y2);
        p.length = value(f.r.x2 - f.r.x1);
        p.width = value(f.r.y2 - f.r.y1);
        p.row_index = f.row;
        sheet.area_covered += p.length * p.width;
    }
    sheet.resize_cuts(static_cast<int32_t>(layout.cuts.size()));
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        const fixture_cut& f = layout.cuts[i];
        t_cut& c = sheet.cuts[i];
        c.top_x = value(f.r.x1);
        c.top_y = value(f.r.y1);
        c.bottom_x = value(f.r.x2);
        c.bottom_y = value(f.r.y2);
        c.thickness = value(f.thickness);
        c.level = f.level;
    }
    sheet.resize_wastes(static_cast<int32_t>(layout.wastes.size()));
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const fixture_rect& f = layout.wastes[i];
        t_waste& w = sheet.wastes[i];
        w.top.x = value(f.x1);
        w.top.y = value(f.y1);
        w.bottom.x = value(f.x2);
        w.bottom.y = value(f.y2);
        w.length = value(f.x2 - f.x1);
        w.width = value(f.y2 - f.y1);
    }
}

bridge_fixture::bridge_fixture() : bridge(&optimizer, &view, &editor)
{
    // Replaces the preset useful size; tests about garbage set their own.
    optimizer.parameters->rectangular.minimal_useful_size = t_measure();
}

void call_during_run(t_optimizer& optimizer, const std::function<void()>& during)
{
    std::function<void()> copy = during;
    g_during = &copy;
    optimizer.run(&during_progress);
    // Needed if the run reported no progress: the pointer would otherwise outlive the local copy.
    g_during = nullptr;
}
