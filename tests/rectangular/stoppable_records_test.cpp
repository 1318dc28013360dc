/*
 * Checks that NewRecords and FillRecords do their whole work when no stop is asked, and none of it
 * when the stop byte is already set. The first test counts constructor calls, the second counts
 * overwritten values.
 */
#include "rectangular/search/stoppable_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// A record that counts how many of its kind were made.
struct TCountedRecord
{
    // One counter for all records, which only grows by itself, so each case sets it to 0 before it
    // calls NewRecords.
    static int64_t made;
    int32_t value;
    TCountedRecord() : value(-1) { ++made; }
};
int64_t TCountedRecord::made = 0;

TEST(StoppableRecords, AStopAskedBeforeTheArrayMakesNoRecord)
{
    struct TCase
    {
        int32_t count;
        bool stop_given;
        uint8_t stop;
        int64_t made; // records made; -1: no array at all
        const char* why;
    };
    const std::vector<TCase> cases = {
        {300000, true, 0, 300000, "no stop: every record as new T[n] makes it"},
        {300000, false, 0, 300000, "no stop byte (a search on its own)"},
        {300000, true, 1, -1, "a stop asked before: no array, no record"},
        {0, true, 0, 0, "no record asked for: an empty array"},
        {-5, true, 0, 0, "a negative count is none"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TRunStop stop{c.stop};
        TCountedRecord::made = 0;
        // A stop and an empty request must stay distinct: the first gives null, while a count of 0
        // or -5 gives an array without records that is not null.
        std::unique_ptr<TCountedRecord[]> records(
            NewRecords<TCountedRecord>(c.count, c.stop_given ? &stop : nullptr));
        if (c.made < 0)
        {
            EXPECT_EQ(records, nullptr);
            EXPECT_EQ(TCountedRecord::made, 0);
            continue;
        }
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(TCountedRecord::made, c.made);
        // Looks at a sample, records 0, 997, 1994 and so on up to 299100; a value of -1 shows that
        // the constructor ran there.
        for (int64_t i = 0; i < c.made; i += 997)
            EXPECT_EQ(records[i].value, -1) << "record " << i;
    }
}

TEST(StoppableRecords, FillWritesEveryRecordUnlessAStopCameFirst)
{
    for (uint8_t asked : {0, 1})
    {
        SCOPED_TRACE(asked ? "stop asked: no record written" : "no stop: every record written");
        TRunStop stop{asked};
        // The 7 differs from the fill value 3, so untouched records can be told from written ones.
        std::vector<int32_t> records(10000, 7);
        EXPECT_EQ(FillRecords(records.data(), int32_t(records.size()), 3, &stop), asked == 0);
        int32_t written = 0;
        for (int32_t value : records)
            written += value == 3;
        EXPECT_EQ(written, asked ? 0 : 10000);
    }
}

} // namespace
