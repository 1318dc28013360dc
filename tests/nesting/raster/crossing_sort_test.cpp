// The order of a scan line's crossing records is the one the rasteriser's
// exchange sort gives (it steps back one place after each swap), whatever
// the records: the rows built from them, and every layout, depend on it.
#include "nesting/raster/crossing_sort.h"
#include "nesting/raster/raster_grid.h"

#include "geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

// Checks SortCrossings against a slow reference sort kept here. Each case generates the records of
// one line, a copy goes through ExchangeSort and another through SortCrossings, and the two
// results must match record by record, bit for bit. Comparing with a tolerance is not transitive,
// so "sorted" alone does not fix one order; the reference procedure itself defines the expected
// result. Changing ExchangeSort therefore changes what the test demands.
const double k_tol = 1e-6;

// The order by definition: x, then upper_min, upper_max, lower_min and
// lower_max, each within the tolerance, by an exchange sort that steps back
// one place after each swap.
void ExchangeSort(std::vector<TRowCrossing>& records)
{
    // The first field that differs beyond the tolerance decides. The flags take no part, so
    // records equal in all five fields count as ties even when their flags differ.
    const auto compare = [](const TRowCrossing& a, const TRowCrossing& b)
    {
        const double fields[5][2] = {{a.x, b.x},
                                     {a.upper_min, b.upper_min},
                                     {a.upper_max, b.upper_max},
                                     {a.lower_min, b.lower_min},
                                     {a.lower_max, b.lower_max}};
        for (const auto& f : fields)
            if (const int32_t c = compare_with_tolerance(f[0], f[1], k_tol))
                return c;
        return 0;
    };
    size_t i = 1;
    while (i < records.size())
    {
        // Only a strictly greater left neighbour is swapped, so adjacent ties stay put. For x of
        // 3, 1, 2: swap to 1, 3, 2, step back to 0, forward to 2, swap to 1, 2, 3. The i > 0 test
        // covers the step back to the front.
        if (i > 0 && compare(records[i - 1], records[i]) > 0)
        {
            std::swap(records[i - 1], records[i]);
            i--;
        }
        else
        {
            i++;
        }
    }
}

// Stricter than ==: 0.0 and -0.0 count as different.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compared field by field because a memcmp of the whole struct would also read any padding bytes.
bool SameRecord(const TRowCrossing& a, const TRowCrossing& b)
{
    return a.upper_flag == b.upper_flag && a.lower_flag == b.lower_flag && SameBits(a.x, b.x) &&
           SameBits(a.upper_min, b.upper_min) && SameBits(a.upper_max, b.upper_max) &&
           SameBits(a.lower_min, b.lower_min) && SameBits(a.lower_max, b.lower_max);
}

// A record at x whose bands reach the given amounts to either side, with a
// running number in its flags so that equal records can be told apart.
TRowCrossing Record(double x, double upper_left, double upper_right, double lower_left, double lower_right,
                    int32_t number)
{
    TRowCrossing r;
    r.x = x;
    r.upper_min = x - upper_left;
    r.upper_max = x + upper_right;
    r.lower_min = x - lower_left;
    r.lower_max = x + lower_right;
    // The flag pair repeats after nine numbers: 5 gives 2 and 1, while 0 and 9 both give 0 and 0.
    r.upper_flag = static_cast<uint8_t>(number % 3);
    r.lower_flag = static_cast<uint8_t>((number / 3) % 3);
    return r;
}

struct Case
{
    const char* why;
    // The records of one line, drawn from random.
    std::function<std::vector<TRowCrossing>(std::mt19937&, int32_t count)> make;
};

TEST(CrossingSort, GivesTheExchangeSortsOrderWhateverTheRecords)
{
    // The generators below capture this by reference, so it must outlive their calls.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<Case> cases = {
        {"x apart, any order",
         [&](std::mt19937& random, int32_t count)
         {
             std::vector<TRowCrossing> line;
             for (int32_t n = 0; n < count; n++)
                 line.push_back(Record(1000.0 * unit(random), unit(random), unit(random), unit(random),
                                       unit(random), n));
             return line;
         }},
        {"cut-outs met from the right, as on a turned plate: every pair out of order",
         [&](std::mt19937& random, int32_t count)
         {
             std::vector<TRowCrossing> line;
             for (int32_t n = 0; n < count; n++)
             {
                 // With count 4 this gives 90, 80, 70, 60: strictly falling, so the reference sort
                 // needs count * (count - 1) / 2 swaps.
                 const double x = 20.0 * (count - n / 2) + (n % 2 == 0 ? 10.0 : 0.0);
                 line.push_back(Record(x, 0.5 * unit(random), 0.5 * unit(random), 0.0, 0.0, n));
             }
             return line;
         }},
        {"touches: two records on one x, the bands telling them apart or not",
         [&](std::mt19937& random, int32_t count)
         {
             std::vector<TRowCrossing> line;
             for (int32_t n = 0; n < count; n++)
             {
                 // Only the whole numbers 0 to 7 occur, so more than eight records must share some
                 // x exactly.
                 const double x = std::floor(8.0 * unit(random));
                 const double reach = n % 4 == 0 ? 0.25 : std::floor(3.0 * unit(random)) / 4.0;
                 line.push_back(Record(x, reach, reach, 0.0, reach, n));
             }
             return line;
         }},
        {"x within the tolerance of each other in clusters, the rest by the bands within it too",
         [&](std::mt19937& random, int32_t count)
         {
             std::vector<TRowCrossing> line;
             for (int32_t n = 0; n < count; n++)
             {
                 // Offsets stay below 0.9e-6, so x ties within a cluster and the bands decide.
                 const double x = std::floor(20.0 * unit(random)) + 0.9 * k_tol * unit(random);
                 line.push_back(Record(x, 0.9 * k_tol * unit(random), std::floor(2.0 * unit(random)),
                                       0.9 * k_tol * unit(random), 0.5, n));
             }
             return line;
         }},
        {"chains of x each within the tolerance of the next but not of the one after",
         [&](std::mt19937& random, int32_t count)
         {
             std::vector<TRowCrossing> line;
             for (int32_t n = 0; n < count; n++)
             {
                 // Offsets are 0, 0.6, 1.2 or 1.8 times the tolerance. Neighbouring steps tie on
                 // x, but 0 and 1.2 do not, so the outcome depends on which pairs get compared.
                 const double x =
                     std::floor(10.0 * unit(random)) + 0.6 * k_tol * std::floor(4.0 * unit(random));
                 line.push_back(Record(x, unit(random), unit(random), unit(random), unit(random), n));
             }
             return line;
         }},
    };
    // The fixed seed makes runs repeatable. One generator serves all cases in turn, so adding or
    // reordering cases changes the records of those after it.
    std::mt19937 random(7);
    // Sized for the largest count below and reused by every call, so results that depended on
    // leftovers from an earlier line could show up.
    TCrossingSortScratch scratch(400);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        for (int32_t count : {0, 1, 2, 5, 31, 32, 33, 64, 150, 400})
            for (int32_t round = 0; round < 8; round++)
            {
                std::vector<TRowCrossing> expected = c.make(random, count);
                std::vector<TRowCrossing> sorted = expected;
                ExchangeSort(expected);
                SortCrossings(sorted.data(), count, k_tol, scratch);
                // The first mismatch ends the whole test, including the remaining cases.
                for (int32_t k = 0; k < count; k++)
                    ASSERT_TRUE(SameRecord(sorted[k], expected[k]))
                        << count << " records, round " << round << ": record " << k << " differs";
            }
    }
}

} // namespace
