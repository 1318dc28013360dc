#include "dxf/containment_index.h"

#include "geometry/text_buffer.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace
{

// The circles and closed contours of one drawing, owned, in the order the
// import numbers them.
struct Drawing
{
    std::vector<t_dxf_chain*> contours;
    std::vector<t_dxf_circle*> circles;

    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing()
    {
        for (t_dxf_chain* contour : contours)
            delete_dxf_chain_with_vertices(contour);
        for (t_dxf_circle* circle : circles)
            delete circle;
    }

    void circle(double x, double y, double radius, const char* layer = "0")
    {
        t_dxf_circle* c = new t_dxf_circle();
        c->circle.centre = t_point(x, y);
        c->circle.radius = radius;
        c->layer = text_buffer::new_copy(layer);
        circles.push_back(c);
    }
    // The closed straight-edged contour through corners.
    void polygon(std::initializer_list<std::pair<double, double>> corners, const char* layer)
    {
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = text_buffer::new_copy(layer);
        for (const auto& corner : corners)
        {
            t_dxf_vertex* v = new t_dxf_vertex();
            v->x = corner.first;
            v->y = corner.second;
            chain->vertices.append(v);
        }
        chain->flags = 1;
        contours.push_back(chain);
    }
    // The square of side 2 half about (x, y).
    void square(double x, double y, double half, const char* layer = "0")
    {
        polygon({{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}},
                layer);
    }
    // The triangle of base 2 about (x, y) whose apex lies height above it
    // (below it when height is negative).
    void triangle(double x, double y, double height, const char* layer = "0")
    {
        polygon({{x - 1.0, y}, {x + 1.0, y}, {x, y + height}}, layer);
    }
    // The half disc of radius r over (x, y): an arc edge counter-clockwise
    // from (x + r, y) over the top to (x - r, y), then straight back. Its
    // highest point is the arc's top, above both vertices.
    void half_disc(double x, double y, double r, const char* layer = "0")
    {
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = text_buffer::new_copy(layer);
        t_dxf_vertex* right = new t_dxf_vertex();
        right->x = x + r;
        right->y = y;
        right->is_arc = 1;
        right->centre_x = x;
        right->centre_y = y;
        right->radius = r;
        right->start_angle = 0.0;
        right->end_angle = 180.0;
        right->sweep = 180.0;
        chain->vertices.append(right);
        t_dxf_vertex* left = new t_dxf_vertex();
        left->x = x - r;
        left->y = y;
        chain->vertices.append(left);
        chain->flags = 1;
        contours.push_back(chain);
    }
};

// Whether item lies in another item of that place on its own layer, by the
// pair test run against every other item.
bool inside_any_by_every_pair(const t_containment_index& index, const Drawing& drawing, int32_t item,
                              t_containment_index::t_place place)
{
    const auto layer = [&](int32_t i)
    {
        const size_t contours = drawing.contours.size();
        return std::string(static_cast<size_t>(i) < contours
                               ? drawing.contours[static_cast<size_t>(i)]->layer
                               : drawing.circles[static_cast<size_t>(i) - contours]->layer);
    };
    for (int32_t other = 0; other < index.item_count(); ++other)
        if (other != item && index.place_of(other) == place && layer(other) == layer(item) &&
            index.inside(item, other))
            return true;
    return false;
}

struct DrawingCase
{
    const char* why;
    std::function<void(Drawing&)> draw;
};

TEST(ContainmentIndex, SearchesFindWhatATestOfEveryPairFinds)
{
    const std::vector<DrawingCase> cases = {
        {"circles of three sizes piled up at five places, on two layers",
         [](Drawing& d)
         {
             for (int32_t copy = 0; copy < 3; ++copy)
                 for (int32_t place = 0; place < 5; ++place)
                     for (double radius : {3.0, 1.0, 2.0})
                         d.circle(2.5 * place, 0.0, radius, (copy + place) % 2 == 0 ? "0" : "A");
         }},
        {"circles just inside, touching and just outside a larger one",
         [](Drawing& d)
         {
             d.circle(0.0, 0.0, 2.0);
             d.circle(0.999999, 0.0, 1.0);
             d.circle(1.0, 0.0, 1.0);
             d.circle(1.000001, 0.0, 1.0);
             d.circle(0.0, 0.0, 2.0 - 1e-12);
         }},
        {"squares around circles around squares, and circles crossing squares",
         [](Drawing& d)
         {
             for (int32_t place = 0; place < 6; ++place)
             {
                 const double x = 10.0 * place;
                 d.square(x, 0.0, 4.0);
                 d.circle(x, 0.0, 3.0);
                 d.square(x, 0.0, 2.0);
                 d.circle(x, 0.0, 1.0);
                 d.circle(x + 4.0, 0.0, 1.0);
                 d.square(x, 0.0, 2.0, "A");
             }
         }},
        {"equal squares on top of each other, with smaller squares and circles in them and at their top",
         [](Drawing& d)
         {
             for (int32_t copy = 0; copy < 3; ++copy)
             {
                 d.square(0.0, 0.0, 2.0);
                 d.square(0.0, 1.0, 1.0);
                 d.square(0.0, 0.5, 1.0);
                 d.circle(0.0, 2.0, 0.5);
                 d.circle(0.0, 1.9, 0.05);
                 d.square(0.0, 0.0, 2.0, "A");
             }
         }},
        {"half discs, whose top is above their vertices, around squares and circles higher than the vertices",
         [](Drawing& d)
         {
             for (int32_t place = 0; place < 4; ++place)
             {
                 const double x = 10.0 * place;
                 d.half_disc(x, 0.0, 4.0);
                 d.square(x, 2.0, 0.5);
                 d.circle(x, 3.0, 0.5);
                 d.square(x, 3.9, 0.05);
                 d.square(x, 4.0, 0.05);
                 d.half_disc(x, 0.0, 4.0);
                 d.half_disc(x, 1.0, 2.0);
             }
         }},
        {"a circle whose radius is not a number is tested against every item",
         [](Drawing& d)
         {
             d.square(0.0, 0.0, 5.0);
             d.circle(0.0, 0.0, std::numeric_limits<double>::quiet_NaN());
             d.circle(0.0, 0.0, 1.0);
             d.circle(0.0, 0.0, 7.0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Drawing drawing;
        c.draw(drawing);
        t_containment_index index(drawing.contours, drawing.circles);
        // Every item still to sort, then every third one taken as a hole.
        for (int32_t round = 0; round < 2; ++round)
        {
            if (round == 1)
                for (int32_t item = 0; item < index.item_count(); item += 3)
                    index.set_place(item, t_containment_index::k_hole);
            for (int32_t item = 0; item < index.item_count(); ++item)
            {
                for (t_containment_index::t_place place :
                     {t_containment_index::k_to_sort, t_containment_index::k_hole})
                    EXPECT_EQ(index.inside_any_on_layer(item, place),
                              inside_any_by_every_pair(index, drawing, item, place))
                        << "item " << item << ", place " << static_cast<int>(place) << ", round " << round;
                std::vector<int32_t> candidates;
                index.candidates_inside(item, t_containment_index::k_to_sort, candidates);
                EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
                for (int32_t other = 0; other < index.item_count(); ++other)
                {
                    const bool lies_in = other != item &&
                                         index.place_of(other) == t_containment_index::k_to_sort &&
                                         index.inside(other, item);
                    EXPECT_TRUE(!lies_in || std::binary_search(candidates.begin(), candidates.end(), other))
                        << "item " << other << " lies in " << item << ", round " << round;
                }
            }
        }
    }
}

// A row of circles made every circle span the grid's whole height, so each
// was looked at by every search; circles, and then contours, on top of each
// other all shared one cell and were tested against each other.
TEST(ContainmentIndex, ManySeparateCirclesAreNotEachComparedWithAllOthers)
{
    constexpr int32_t k_count = 4096;
    const std::vector<DrawingCase> cases = {
        {"equal circles in a row",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(3.0 * i, 0.0, 1.0);
         }},
        {"equal circles on top of each other",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(0.0, 0.0, 1.0);
         }},
        {"equal circles at 28 places a unit apart, as blocks placing a circle four times a level lay them",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.circle(i % 28, 0.0, 0.4);
         }},
        {"equal squares in a row",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(3.0 * i, 0.0, 0.5);
         }},
        {"equal squares on top of each other",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(0.0, 0.0, 0.5);
         }},
        {"equal triangles on top of each other, their apex down",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.triangle(0.0, 0.0, -1.0);
         }},
        {"equal squares in a square",
         [](Drawing& d)
         {
             for (int32_t i = 0; i < k_count; ++i)
                 d.square(3.0 * (i % 64), 3.0 * (i / 64), 0.5);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Drawing drawing;
        c.draw(drawing);
        t_containment_index index(drawing.contours, drawing.circles);
        // The searches of the sort's first pass, which takes every item as an
        // outline of its own.
        std::vector<int32_t> candidates;
        for (int32_t item = 0; item < index.item_count(); ++item)
        {
            EXPECT_FALSE(index.inside_any_on_layer(item, t_containment_index::k_to_sort));
            index.candidates_inside(item, t_containment_index::k_to_sort, candidates);
            for (int32_t candidate : candidates)
                EXPECT_FALSE(index.inside(candidate, item));
        }
        EXPECT_LE(index.looked_at(), 16 * int64_t{k_count}) << "a few neighbours for each item";
    }
}

} // namespace
