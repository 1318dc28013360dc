#include "nesting/equal_part_finder.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

const double k_tol = 1e-6;

t_polygon LShape(double dx, double dy)
{
    return make_outline({{dx, dy, false, 0, 0, 0},
                         {dx + 12, dy, false, 0, 0, 0},
                         {dx + 12, dy + 3, false, 0, 0, 0},
                         {dx + 4, dy + 3, true, 1, dx + 4, dy + 5},
                         {dx + 2, dy + 5, false, 0, 0, 0},
                         {dx, dy + 9, false, 0, 0, 0}});
}

// The choice the repetition of a sheet made before: the walk from the first
// part of the table.
int32_t FirstByWalk(const std::vector<TNestPart>& parts, int32_t model,
                    const std::vector<int32_t>& part_sheet, int32_t unplaced, int32_t ignore_centre)
{
    for (size_t q = 0; q < parts.size(); q++)
    {
        if (part_sheet[q] == unplaced && parts[q].Equals(parts[model], ignore_centre, k_tol))
            return static_cast<int32_t>(q);
    }
    return -1;
}

// Parts that equal their neighbours in a chain but not the neighbours'
// neighbours (outlines and radii 0.6 tolerances apart), exact duplicates,
// parts that differ only in mirroring, rotations or their given centre, in
// a shuffled table.
std::vector<TNestPart> MixedTable(std::mt19937& random)
{
    std::vector<TNestPart> parts;
    for (int32_t copy = 0; copy < 6; copy++)
    {
        for (int32_t k = 0; k < 5; k++)
        {
            std::unique_ptr<TNestPart> l = polygon_part(LShape(0.6 * k_tol * k, 0.0), {0, 90});
            l->rot_center_x = copy % 2;
            parts.push_back(*l);
            parts.push_back(*circle_part(5, 5, 3 + 0.6 * k_tol * k, {0}));
        }
        std::unique_ptr<TNestPart> mirrored = polygon_part(LShape(0, 0), {0, 90});
        mirrored->allow_mirror = 1;
        parts.push_back(*mirrored);
        parts.push_back(*polygon_part(LShape(0, 0), {0, 180}));
        parts.push_back(*polygon_part(LShape(0, 0), {0, 90}, {rectangle(1, 1, 2, 2)}));
    }
    std::shuffle(parts.begin(), parts.end(), random);
    for (size_t q = 0; q < parts.size(); q++)
        parts[q].index = static_cast<int32_t>(q);
    return parts;
}

} // namespace

// Rounds as the repetitions of a run make them: between rounds parts are
// placed anywhere in the table and a failed copy's parts given back; within
// a round every choice is placed. Each choice is the walk's, with equality
// that is not transitive under the tolerance, with the given centres
// compared or not.
TEST(EqualPartFinder, ChoosesWhatTheWalkFromTheFirstPartChooses)
{
    struct Case
    {
        const char* why;
        int32_t ignore_centre;
    };
    const std::vector<Case> cases = {
        {"given centres ignored", 1},
        {"given centres compared", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::mt19937 random(17);
        const std::vector<TNestPart> parts = MixedTable(random);
        const int32_t count = static_cast<int32_t>(parts.size());
        const int32_t unplaced = 99;
        std::vector<int32_t> part_sheet(parts.size(), unplaced);
        TEqualPartFinder finder;
        finder.Build(parts.data(), count, c.ignore_centre);
        int32_t found_some = 0;
        for (int32_t round = 0; round < 40; round++)
        {
            for (int32_t k = 0; k < 3; k++)
                part_sheet[random() % parts.size()] = static_cast<int32_t>(random() % 4);
            finder.StartRound();
            std::vector<int32_t> taken;
            for (int32_t k = 0; k < 12; k++)
            {
                const int32_t model = static_cast<int32_t>(random() % parts.size());
                const int32_t expected = FirstByWalk(parts, model, part_sheet, unplaced, c.ignore_centre);
                ASSERT_EQ(finder.FirstUnplacedEqual(model, part_sheet.data(), unplaced, k_tol), expected)
                    << "round " << round << ", model " << model;
                if (expected < 0)
                    continue;
                found_some++;
                part_sheet[expected] = 4 + round;
                taken.push_back(expected);
            }
            // A failed copy gives its parts back.
            if (round % 3 == 0)
                for (int32_t q : taken)
                    part_sheet[q] = unplaced;
        }
        EXPECT_GT(found_some, 100);
    }
}

// Parts with the same key are taken for one another without asking Equals:
// a value Equals reads that the key left out would make parts Equals tells
// apart one class.
TEST(EqualPartFinder, KeysDifferInEveryValueEqualsReads)
{
    struct Case
    {
        const char* why;
        std::function<void(TNestPart&)> change;
        bool same_key;
    };
    const std::vector<Case> cases = {
        {"a vertex", [](TNestPart& p) { p.initial_polygon->vertices[2].y += 0.5; }, false},
        {"the outline's area", [](TNestPart& p) { p.initial_polygon->area += 0.5; }, false},
        {"an edge turned into an arc",
         [](TNestPart& p)
         {
             p.initial_polygon->arcs[0].is_arc = 1;
             p.initial_polygon->arcs[0].centre = t_point(6, -8);
         },
         false},
        {"an arc's centre", [](TNestPart& p) { p.initial_polygon->arcs[3].centre.x += 0.5; }, false},
        {"a hole's outline", [](TNestPart& p) { p.holes[0].shape.polygon->vertices[0].x += 0.1; }, false},
        {"whether a hole takes parts", [](TNestPart& p) { p.holes[0].AllowFillHole = 1; }, false},
        {"a requested angle", [](TNestPart& p) { p.requested_angles[1] = 45; }, false},
        {"the rotation step", [](TNestPart& p) { p.rotation_step = 90; }, false},
        {"mirroring", [](TNestPart& p) { p.allow_mirror = 1; }, false},
        {"the given centre, compared", [](TNestPart& p) { p.rot_center_y = 2; }, false},
        {"the caller's value, which Equals ignores", [](TNestPart& p) { p.UserDefinedData = 7; }, true},
        {"the table position, which Equals ignores", [](TNestPart& p) { p.index = 3; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::unique_ptr<TNestPart> part = polygon_part(LShape(0, 0), {0, 90}, {rectangle(1, 1, 2, 2)});
        std::unique_ptr<TNestPart> changed = polygon_part(LShape(0, 0), {0, 90}, {rectangle(1, 1, 2, 2)});
        c.change(*changed);
        std::string a, b;
        part->AppendEqualsKey(a, 0);
        changed->AppendEqualsKey(b, 0);
        EXPECT_EQ(a == b, c.same_key);
    }

    std::unique_ptr<TNestPart> disc = circle_part(5, 5, 3, {0});
    std::unique_ptr<TNestPart> wider = circle_part(5, 5, 3.5, {0});
    std::unique_ptr<TNestPart> moved = circle_part(5, 6, 3, {0});
    std::string a, b, m;
    disc->AppendEqualsKey(a, 1);
    wider->AppendEqualsKey(b, 1);
    moved->AppendEqualsKey(m, 1);
    EXPECT_NE(a, b) << "a circle's radius";
    EXPECT_NE(a, m) << "a circle's centre";
}
