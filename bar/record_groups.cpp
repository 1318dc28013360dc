// Runs of identical neighbours in the demand and stock tables.

#include "bar/record_groups.h"

#include "bar/demand_piece.h"
#include "bar/repository_piece.h"

namespace
{

// The index map: largest record index + 1 entries, all -1. Records with a
// negative index have no entry.
template <class Record> int32_t* new_index_map(const Record* records, int32_t count, int32_t& size)
{
    // Starting from -1 makes the size 0 when no record has an index of 0 or more, which leads to
    // the null map below.
    int32_t largest = -1;
    for (int32_t i = 0; i < count; ++i)
        if (records[i].index > largest)
            largest = records[i].index;
    size = largest + 1;
    if (size < 1)
    {
        size = 0;
        return nullptr;
    }
    int32_t* map = new int32_t[size];
    for (int32_t i = 0; i < size; ++i)
        map[i] = -1;
    return map;
}

// Records that share an index write the same entry, so the group of the last one stays.
template <class Record> void map_record(int32_t* map, int32_t size, const Record& record, int32_t group)
{
    if (record.index >= 0 && record.index < size)
        map[record.index] = group;
}

// The count starts at 1 for the record that opens the run, and group_records adds the others as it
// meets them.
void start_group(TDemandGroup& group, const TDemandPiece& record, int32_t position)
{
    group.length = record.length;
    group.angle1 = record.angle1;
    group.angle2 = record.angle2;
    group.count = 1;
    group.first = position;
}

void start_group(TRepositoryGroup& group, const TRepositoryPiece& record, int32_t position)
{
    group.length = record.length;
    group.cost = record.cost;
    group.count = 1;
    group.first = position;
}

// Works in two passes: the first counts the runs so that the array gets its exact size, the second
// fills it. Both must apply the same test to the same neighbours, or current would leave the
// array. Records that differ only in length, 500, 500, 300, 500, give three groups with counts 2,
// 1, 1 and first positions 0, 2, 3.
template <class Record, class Group>
void group_records(const Record* records, int32_t count, Group*& groups, int32_t& group_count,
                   int32_t*& index_map, int32_t& index_map_size)
{
    // The outputs are set before the early return, so the caller can always read them. Arrays they
    // pointed to earlier are not freed here.
    groups = nullptr;
    group_count = 0;
    index_map = nullptr;
    index_map_size = 0;
    if (records == nullptr || count < 1)
        return;
    int32_t runs = 1;
    for (int32_t i = 1; i < count; ++i)
        if (!Record::Equals(records[i], records[i - 1]))
            ++runs;
    index_map = new_index_map(records, count, index_map_size);
    groups = new Group[runs];
    group_count = runs;
    int32_t current = 0;
    start_group(groups[0], records[0], 0);
    map_record(index_map, index_map_size, records[0], 0);
    for (int32_t i = 1; i < count; ++i)
    {
        // Each record is compared with its neighbour and not with the start of the run. Stock
        // costs may therefore drift within one group by more than the tolerance of Equals, while
        // the group keeps the cost of its first record.
        if (Record::Equals(records[i], records[i - 1]))
            ++groups[current].count;
        else
            start_group(groups[++current], records[i], i);
        map_record(index_map, index_map_size, records[i], current);
    }
}

} // namespace

void GroupDemandPieces(const TDemandTable& table, TDemandGroup*& groups, int32_t& group_count,
                       int32_t*& index_map, int32_t& index_map_size)
{
    group_records(table.records, table.count, groups, group_count, index_map, index_map_size);
}

void GroupRepositoryPieces(const TRepositoryTable& table, TRepositoryGroup*& groups, int32_t& group_count,
                           int32_t*& index_map, int32_t& index_map_size)
{
    group_records(table.records, table.count, groups, group_count, index_map, index_map_size);
}
