/*
 * Finds the lowest-numbered unplaced part equal to a model without comparing the model with every
 * part. Build groups parts of the same key into classes and classes into buckets.
 * FirstUnplacedEqual compares one representative per class of the model's bucket, keeps the
 * matching classes, and moves a cursor through the members of each. Build stores only the pointer
 * to the parts, so the array must outlive the queries.
 */
#include "nesting/equal_part_finder.h"

#include "nesting/nest_part.h"

#include <string>
#include <unordered_map>

namespace
{

// Offsets of groups laid out one after another: start[g] is the sum of the
// sizes before g, with one more entry for the end.
std::vector<int32_t> GroupStarts(const std::vector<int32_t>& sizes)
{
    // Sizes {2, 0, 3} give {0, 2, 2, 5}; an empty group starts where the next one does.
    std::vector<int32_t> start(sizes.size() + 1, 0);
    for (size_t g = 0; g < sizes.size(); g++)
        start[g + 1] = start[g] + sizes[g];
    return start;
}

// items[0 .. n - 1] laid out by group (group_of[i]), each group in item order.
std::vector<int32_t> ByGroup(const std::vector<int32_t>& group_of, const std::vector<int32_t>& start)
{
    std::vector<int32_t> laid(group_of.size(), -1);
    // The next free slot of each group. group_of {0, 1, 0} with start {0, 2, 3} gives {0, 2, 1}.
    std::vector<int32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < group_of.size(); i++)
        laid[next[group_of[i]]++] = static_cast<int32_t>(i);
    return laid;
}

} // namespace

void TEqualPartFinder::Build(const TNestPart* parts, int32_t count, int32_t ignore_centre)
{
    parts_ = parts;
    ignore_centre_ = ignore_centre;
    class_of_.assign(count > 0 ? count : 0, -1);
    bucket_of_.clear();
    std::vector<int32_t> class_sizes;
    std::vector<int32_t> bucket_sizes;
    {
        std::unordered_map<std::string, int32_t> classes;
        std::unordered_map<std::string, int32_t> buckets;
        std::string key;
        for (int32_t q = 0; q < count; q++)
        {
            key.clear();
            parts[q].AppendEqualsKey(key, ignore_centre);
            // A known key keeps its class number; the number offered here is used only for a new
            // key, so classes are numbered by first appearance.
            const auto found = classes.emplace(key, static_cast<int32_t>(class_sizes.size()));
            if (found.second)
            {
                class_sizes.push_back(0);
                key.clear();
                // Classes in different buckets are never compared, so parts that Equals may match
                // within the tolerance must get the same bucket key.
                parts[q].AppendEqualsBucket(key);
                const auto bucket = buckets.emplace(key, static_cast<int32_t>(bucket_sizes.size()));
                if (bucket.second)
                    bucket_sizes.push_back(0);
                bucket_of_.push_back(bucket.first->second);
                bucket_sizes[bucket.first->second]++;
            }
            class_of_[q] = found.first->second;
            class_sizes[found.first->second]++;
        }
    }
    class_start_ = GroupStarts(class_sizes);
    members_ = ByGroup(class_of_, class_start_);
    bucket_start_ = GroupStarts(bucket_sizes);
    bucket_classes_ = ByGroup(bucket_of_, bucket_start_);

    const size_t classes = class_sizes.size();
    matches_start_.assign(classes, -1);
    matches_count_.assign(classes, 0);
    matches_.clear();
    cursor_.assign(classes, 0);
    // No round has the number -1, so a cursor is set on its first use even before StartRound.
    cursor_round_.assign(classes, -1);
    round_ = 0;
}

void TEqualPartFinder::StartRound()
{
    round_++;
}

void TEqualPartFinder::FindMatches(int32_t model_class, double tol)
{
    const TNestPart& model = parts_[members_[class_start_[model_class]]];
    const int32_t bucket = bucket_of_[model_class];
    matches_start_[model_class] = static_cast<int32_t>(matches_.size());
    for (int32_t b = bucket_start_[bucket]; b < bucket_start_[bucket + 1]; b++)
    {
        const int32_t c = bucket_classes_[b];
        // Asked the way round the plain walk asks it: the table's part against the model.
        if (parts_[members_[class_start_[c]]].Equals(model, ignore_centre_, tol))
            matches_.push_back(c);
    }
    matches_count_[model_class] = static_cast<int32_t>(matches_.size()) - matches_start_[model_class];
}

int32_t TEqualPartFinder::FirstUnplacedEqual(int32_t model, const int32_t* part_sheet, int32_t unplaced,
                                             double tol)
{
    if (parts_ == nullptr || model < 0 || model >= static_cast<int32_t>(class_of_.size()))
        return -1;
    const int32_t model_class = class_of_[model];
    // The matches stay until the next Build, so the tol of a class's first query also decides its
    // later ones.
    if (matches_start_[model_class] < 0)
        FindMatches(model_class, tol);
    int32_t best = -1;
    const int32_t first = matches_start_[model_class];
    for (int32_t m = first; m < first + matches_count_[model_class]; m++)
    {
        const int32_t c = matches_[m];
        // Cursors are reset on first use in a round, which leaves StartRound a single increment.
        if (cursor_round_[c] != round_)
        {
            cursor_round_[c] = round_;
            cursor_[c] = class_start_[c];
        }
        const int32_t end = class_start_[c + 1];
        // Within a round the cursor only moves forward. A part that becomes unplaced again after
        // being passed is found only after StartRound.
        while (cursor_[c] < end && part_sheet[members_[cursor_[c]]] != unplaced)
            cursor_[c]++;
        // Members ascend within a class, so the cursor stands on its lowest unplaced part. With
        // cursors on parts 7 and 4 in two matching classes, the result is 4.
        if (cursor_[c] < end && (best < 0 || members_[cursor_[c]] < best))
            best = members_[cursor_[c]];
    }
    return best;
}
