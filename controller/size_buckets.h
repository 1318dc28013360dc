#ifndef ZARN_CONTROLLER_SIZE_BUCKETS_H
#define ZARN_CONTROLLER_SIZE_BUCKETS_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Positions of a list's records kept by two sizes (a length and a width), so
// that the records whose sizes both lie within a tolerance of given sizes are
// found without a scan of the list.
//
// Each size falls in a cell: its value divided by a power of two of at least
// four tolerances, rounded down. A size within the tolerance of s lies in a
// cell from that of s - tolerance to that of s + tolerance (one or two
// cells, rounding being monotone), and the search looks at those cells of
// the length and of the width. Sizes so large that neighbouring doubles lie
// farther apart than the tolerance (and NaN and the infinities) fall in a
// cell of their exact value: two of them within the tolerance are equal. One
// thread; copyable.
class t_size_buckets
{
  public:
    // tolerance: finite, 0 or more.
    explicit t_size_buckets(double tolerance);

    // position: above every position added so far.
    void add(double length, double width, int32_t position);

    // The lowest position added for which matches(position) holds, among
    // those whose sizes may lie within the tolerance of length and width;
    // -1 when none does. The candidates are tried in rising order; with a
    // limit of 0 or more, -1 as well once that many failed.
    template <typename t_match>
    int32_t first(double length, double width, t_match matches, int32_t limit = -1) const
    {
        uint64_t l_first = 0, l_last = 0, w_first = 0, w_last = 0;
        reach(length, l_first, l_last);
        reach(width, w_first, w_last);
        // The buckets of the cells reached (at most two by two), each once.
        const std::vector<int32_t>* reached[k_reach_max];
        std::size_t next[k_reach_max];
        int n = 0;
        for (uint64_t l = l_first;; ++l)
        {
            for (uint64_t w = w_first;; ++w)
            {
                const auto found = buckets.find(key(l, w));
                if (found != buckets.end())
                {
                    bool listed = false;
                    for (int i = 0; i < n; ++i)
                        listed = listed || reached[i] == &found->second;
                    if (!listed && n < k_reach_max)
                    {
                        reached[n] = &found->second;
                        next[n] = 0;
                        ++n;
                    }
                }
                if (w == w_last)
                    break;
            }
            if (l == l_last)
                break;
        }
        for (int32_t tried = 0; limit < 0 || tried < limit; ++tried)
        {
            int lowest = -1;
            for (int i = 0; i < n; ++i)
            {
                if (next[i] < reached[i]->size() &&
                    (lowest < 0 || (*reached[i])[next[i]] < (*reached[lowest])[next[lowest]]))
                    lowest = i;
            }
            if (lowest < 0)
                return -1;
            const int32_t position = (*reached[lowest])[next[lowest]++];
            if (matches(position))
                return position;
        }
        return -1;
    }

  private:
    // The cells reached by a size are one or two (a cell spans at least four
    // tolerances); room for three by three.
    static constexpr int k_reach_max = 9;

    double tolerance;
    double cell_size;  // a power of two, at least four tolerances
    double exact_from; // |size| from here on takes the cell of its value
    // Positions in rising order, by the key of their two cells. Two pairs of
    // cells may share a key: a bucket may hold records that are far apart,
    // never miss one that is near.
    std::unordered_map<uint64_t, std::vector<int32_t>> buckets;

    uint64_t cell(double size) const;
    // The cells from first to last (counted as unsigned: the same or the
    // next) that hold every size within the tolerance of size.
    void reach(double size, uint64_t& first, uint64_t& last) const;
    static uint64_t key(uint64_t length_cell, uint64_t width_cell);
};

#endif
