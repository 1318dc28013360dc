/*
 * Checks the import and export of parts and stock lists as separated text, from the splitting of
 * one line up to files of ten million rows. Small tests write a scratch file, import it and look
 * at the records, or export a list and compare the bytes or the list read back. The memory tests
 * run the import in a child process, because the address space limit and the peak size belong to a
 * whole process; the child reports its finding as an exit code that the parent turns into a
 * message. Several tests also hold a failed import to leaving the list as it was.
 */
#include "project/job/parts_list.h"
#include "project/files/parts_text.h"
#include "project/job/stock_list.h"
#include "project/files/stock_text.h"
#include "project/files/text_field.h"
#include "project/files/text_import.h"
#include "texts/init_texts.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Assigns a double, which gives a measure without a fraction part; fractions are made with the
// three-argument constructor, as in t_measure(1, 2, 600.0) for 600 1/2.
t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

// The fields next_text_field finds in line, walking it as the imports do.
std::vector<std::string> fields_of(const char* line, char separator)
{
    // The step is the field's length plus one for the character that closed it. In "a;b;c;\n" the
    // fields start at 0, 2, 4 and 6; the one at 6 is empty and closed by the line feed, and
    // position 7 is the terminator, where the walk ends.
    std::vector<std::string> fields;
    char field[64];
    // Only read after a call that found a field, which has then set it, so the -1 is not used in a
    // step.
    int32_t length = -1;
    const char* position = line;
    while (next_text_field(position, separator, field, sizeof field, length) != 0)
    {
        fields.emplace_back(field);
        position += length + 1;
    }
    return fields;
}

TEST(TextField, SplitsAtTheSeparatorAndTheLineFeedOnly)
{
    struct Case
    {
        const char* why;
        const char* line;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"every field closed by a separator gives an empty last one", "a;b;c;\n", {"a", "b", "c", ""}},
        {"the line feed closes the last field", "a;b;c\n", {"a", "b", "c"}},
        {"a text without line feed ends in no field: the imports' lines always end in one",
         "a;b;c",
         {"a", "b"}},
        {"empty fields count", ";;\n", {"", "", ""}},
        {"the splitting itself keeps a carriage return: the imports read lines without that of a CR LF end",
         "a;b\r\n",
         {"a", "b\r"}},
        {"no field at all before the end", "abc", {}},
        {"the empty line", "", {}},
        {"no quoting", "\"a;b\"\n", {"\"a", "b\""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fields_of(c.line, ';'), c.fields);
    }
}

TEST(TextField, NoFieldLeavesTheOutputsAndALongFieldIsCut)
{
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc". The old
    // text and the 9 are there to show that a call without a field writes to neither output.
    char field[4] = "old";
    int32_t length = 9;
    EXPECT_EQ(next_text_field("abc", ';', field, sizeof field, length), 0);
    EXPECT_STREQ(field, "old");
    EXPECT_EQ(length, 9);

    EXPECT_EQ(next_text_field("abcdef;g\n", ';', field, sizeof field, length), 1);
    EXPECT_STREQ(field, "abc") << "cut to the buffer";
    EXPECT_EQ(length, 6) << "the length in the line, so that the caller moves on right";
    // The line given here ends at its first NUL. If that counted as a separator, a walk like the
    // one in fields_of would step over the terminator and read on behind the text.
    EXPECT_EQ(next_text_field("ab\0;x\n", '\0', field, sizeof field, length), 0) << "a NUL never separates";
}

TEST(PartsText, ImportReadsTheColumnsByPosition)
{
    t_scratch_folder folder;
    const std::string path = folder.path("parts.csv");
    // The first row has fifteen columns: six up to the label, eight empty ones for bands and
    // grinding, then the customer. The second goes on with rotation step, mirror flag and colour,
    // and its nineteenth field, "extra", has to be ignored.
    ASSERT_TRUE(write_bytes(path, "1200;600;2;MDF;1;A;;;;;;;;;B\n"
                                  "800 1/2;400;3;glass;0;L;ABS;PVC;;ABS;0.5;0 1/16;;1;C;45;1;255;extra\n"));
    t_parts_list parts;
    // Three old parts against two rows in the file: a record left over, or rows appended to the
    // old ones, would show in the count.
    parts.append(t_part());
    parts.append(t_part());
    parts.append(t_part());
    parts.saved = 0;
    ASSERT_EQ(import_parts_text(parts, path.c_str(), ';'), 1);
    ASSERT_EQ(parts.count, 2) << "the previous parts are replaced";
    EXPECT_EQ(parts.saved, 0) << "the import leaves the saved byte alone";

    const t_part& a = parts.items[0];
    EXPECT_EQ(a.length.to_double(), 1200);
    EXPECT_EQ(a.width.to_double(), 600);
    EXPECT_EQ(a.quantity, 2);
    EXPECT_STREQ(a.material.text, "MDF");
    EXPECT_EQ(a.allow_rotation, 1);
    EXPECT_STREQ(a.label.text, "A");
    EXPECT_TRUE(a.edge_band.is_empty());
    EXPECT_TRUE(a.grinding.is_empty());
    EXPECT_STREQ(a.customer.text, "B");
    // No column holds the row index or the grain, so both stay at the -1 of a new part.
    EXPECT_EQ(a.row_index, -1);
    EXPECT_EQ(a.grain, -1);
    EXPECT_EQ(a.rotation_step, 0.0);
    EXPECT_EQ(a.color, 0xFFFFFF) << "fifteen columns read as before";

    const t_part& b = parts.items[1];
    // "800 1/2" is read as a whole number and a fraction. The tolerance of 0.0 demands exactly 800
    // 1/2.
    EXPECT_TRUE(b.length.equals(t_measure(1, 2, 800.0), 0.0));
    EXPECT_EQ(b.allow_rotation, 0);
    EXPECT_STREQ(b.edge_band.top_name.text, "ABS");
    EXPECT_STREQ(b.edge_band.left_name.text, "PVC");
    // The empty third band column must keep its place; if it were dropped, the "ABS" of the right
    // band would land here.
    EXPECT_STREQ(b.edge_band.bottom_name.text, "");
    EXPECT_STREQ(b.edge_band.right_name.text, "ABS");
    EXPECT_EQ(b.grinding.top.to_double(), 0.5);
    EXPECT_TRUE(b.grinding.left.equals(t_measure(1, 16, 0.0), 0.0));
    EXPECT_EQ(b.grinding.right.to_double(), 1.0);
    EXPECT_STREQ(b.customer.text, "C");
    EXPECT_EQ(b.rotation_step, 45.0);
    EXPECT_EQ(b.allow_mirror, 1);
    EXPECT_EQ(b.color, 255);
}

TEST(PartsText, ImportLineEdgeCases)
{
    struct Case
    {
        const char* why;
        std::string text;
        int32_t parts;
        // Counts the lines that were long enough to be tried but gave no part. A line under 5
        // bytes is not among them: "1;2\n" has 4 and adds to neither number, while "abcde" has 5
        // and is counted.
        int32_t left_out;
        const char* customer_of_first; // null: not checked
    };
    // The expected count of 1 for the long line is what tells the two behaviours apart: read in
    // pieces, 12000 characters would be counted as several lines left out.
    const std::vector<Case> cases = {
        {"a line shorter than 5 bytes is skipped", "1;2\n", 0, 0, nullptr},
        {"a last line of 5 bytes without separator or line feed reads as with its line feed: no size",
         "abcde", 0, 1, nullptr},
        {"the last line without line feed keeps its last field", "1200;600;2;MDF;1;A;;;;;;;;;B", 1, 0, "B"},
        {"a trailing separator leaves the last three columns empty", "1200;600;2;MDF;1;A;;;;;;;;;B;\n", 1, 0,
         "B"},
        {"a header line after a byte-order mark holds no sizes: it is left out", "\xEF\xBB\xBFL;W;Q\n1;2;3\n",
         1, 1, nullptr},
        {"a line longer than the line buffer is left out whole, not read in pieces",
         std::string(12000, 'x') + "\n", 0, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("parts.csv");
        ASSERT_TRUE(write_bytes(path, c.text));
        t_parts_list parts;
        ASSERT_EQ(import_parts_text(parts, path.c_str(), ';'), 1);
        EXPECT_EQ(parts.count, c.parts);
        EXPECT_EQ(parts.rows_left_out, c.left_out);
        // The count check above only notes a failure and goes on, so the first part is looked at
        // only if there is one.
        if (c.customer_of_first != nullptr && parts.count > 0)
        {
            EXPECT_STREQ(parts.items[0].customer.text, c.customer_of_first);
            // The colour column is missing in one of these rows and empty in the other; both must
            // give the white of a new part.
            EXPECT_EQ(parts.items[0].color, 0xFFFFFF);
        }
    }

    t_parts_list kept;
    kept.append(t_part());
    t_scratch_folder folder;
    EXPECT_EQ(import_parts_text(kept, folder.path("missing.csv").c_str(), ';'), 0);
    EXPECT_EQ(kept.count, 1) << "a file that cannot be opened changes nothing";
    // On Linux a folder can be opened for reading, and the error comes with the first read. An
    // import that cleared the list once the file was open would lose the part here.
    EXPECT_EQ(import_parts_text(kept, folder.folder().c_str(), ';'), 0);
    EXPECT_EQ(kept.count, 1) << "a folder opens but does not read: nothing changes";
}

// The import once made a record for every record line before reading any:
// 50 MB of short lines asked for gigabytes. Records now grow with the lines
// actually read. A child process imports such a file within 1 GB more than
// it started with, holding a block for the rows read only. Under the
// sanitizers, which multiply time and keep freed memory in quarantine, a
// tenth of the file, and the block alone is checked.
TEST(PartsText, AFiftyMegabyteFileOfShortLinesImportsWithinOneGigabyte)
{
#if defined(__SANITIZE_ADDRESS__)
    const size_t lines = 1000000;
#else
    // Ten million lines of five bytes are the 50 MB. Five bytes is the shortest length that is
    // counted as left out rather than skipped, so rows_left_out must equal this number exactly.
    const size_t lines = 10000000;
#endif
    [[maybe_unused]] const long limit_bytes = 1L << 30;
    t_scratch_folder folder;
    const std::string path = folder.path("short_lines.csv");
    {
        // Two good rows around five-byte lines that hold no size.
        std::string text = "100;50;1;MDF;1;first;\n";
        const std::string junk = "abcd\n";
        text.reserve(text.size() + lines * junk.size() + 64);
        for (size_t i = 0; i < lines; ++i)
            text += junk;
        text += "200;80;3;MDF;1;last;\n";
        ASSERT_TRUE(write_bytes(path, text));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child starts with the pages of the test process: the import is
        // measured from there, its peak reset by clear_refs.
        const long start = status_bytes("VmRSS");
        // The temporary stream is destroyed at the end of this statement, which flushes the write,
        // so the peak is reset before the import begins.
        std::ofstream("/proc/self/clear_refs") << "5";
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer's shadow memory needs far more address space than
        // this: under it the peak alone is the check.
        const rlim_t room = static_cast<rlim_t>(status_bytes("VmSize") + limit_bytes);
        const struct rlimit limit = {room, room};
        setrlimit(RLIMIT_AS, &limit);
#endif
        t_parts_list parts;
        const bool read = import_parts_text(parts, path.c_str(), ';') == 1 && parts.count == 2 &&
                          parts.rows_left_out == static_cast<int32_t>(lines);
        // The child leaves through _exit, so it neither goes on with the parent's remaining tests
        // nor flushes output buffers copied by the fork. The codes 1, 2 and 3 are matched by the
        // messages at the end of the test.
        if (!read)
            _exit(1);
        // Two records need two places; up to four are accepted, which leaves room for a little
        // growth but not for a block sized by the ten million lines.
        if (parts.capacity > 4)
            _exit(3);
#if !defined(__SANITIZE_ADDRESS__)
        const long peak = status_bytes("VmHWM");
        // A negative value means that the figure could not be read; it counts as a failure, since
        // the difference would prove nothing.
        if (start < 0 || peak < 0 || peak - start >= limit_bytes)
            _exit(2);
#else
        static_cast<void>(start);
#endif
        _exit(0);
    }
    // A child ended by a signal has no exit code, so WIFEXITED is asked before the codes. Each
    // code has its own check, which lets the output name the cause.
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the import died";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the two good rows read and every short line left out";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the import's peak resident size grew past the limit";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the records' block is larger than the two rows read need";
}

// A file of n short parts lines that are all valid ("1;1;1"), written once.
std::string short_valid_rows(t_scratch_folder& folder, size_t n)
{
    // Each row is six bytes, hence the reserve of n * 6; ten million rows make a file of 60 MB.
    // The write is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    const std::string path = folder.path("valid_rows.csv");
    std::string text;
    text.reserve(n * 6);
    for (size_t i = 0; i < n; ++i)
        text += "1;1;1\n";
    EXPECT_TRUE(write_bytes(path, text));
    return path;
}

// Bytes the heap hands out now, small blocks and mapped ones alike.
size_t heap_in_use()
{
    // glibc gives large blocks a mapping of their own and counts them in hblkhd, not in uordblks.
    // Without the second figure a list's block of a million records would be missing from the sum.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The text imports once made a default record for every place of a block
// that doubled, and copied every record into each new block: 10 million
// short rows took 16.3 GB for parts and 7.9 GB for stock, about two and a
// half times the records' own memory, and three times just past a power of
// two. The lines are now counted first and read into a block of exactly
// their records. Checked just past a power of two (2^20 rows), where the
// doubling block was at its worst: the import's peak stays within the memory
// the list holds afterwards, with room for what the measure itself adds.
TEST(PartsText, ShortValidRowsTakeNoMoreThanTheirRecordsAtThePeak)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine and red zones are no measure of the peak:
    // under it only the block's size is checked, on fewer rows.
    const size_t rows = 70000;
#else
    // Makes 1,098,576 rows, for which a doubling block would have 2^21, or 2,097,152, places.
    const size_t rows = (size_t(1) << 20) + 50000;
#endif
    t_scratch_folder folder;
    const std::string path = short_valid_rows(folder, rows);
    // Each kind of list gets a child of its own, so the memory of the parts import cannot count
    // towards the peak of the stock import.
    for (bool of_parts : {true, false})
    {
        SCOPED_TRACE(of_parts ? "parts" : "stock");
        const int status = in_child(
            [&]() -> int
            {
                std::ofstream("/proc/self/clear_refs") << "5";
                const long start = status_bytes("VmRSS");
                // Taken before the lists exist, so the difference after the import is what the
                // filled list holds.
                const size_t heap_before = heap_in_use();
                t_parts_list parts;
                t_stock_list stock;
                const bool read = of_parts ? import_parts_text(parts, path.c_str(), ';') == 1
                                           : import_stock_text_short(stock, path.c_str(), ';') == 1;
                const int32_t count = of_parts ? parts.count : stock.count;
                const int32_t capacity = of_parts ? parts.capacity : stock.capacity;
                if (!read || count != static_cast<int32_t>(rows))
                    return 1;
                // Has to come before the peak check. Unused places would enlarge the list's own
                // memory, the measure used there, and so hide a peak that is too high.
                if (capacity != count)
                    return 3;
#if !defined(__SANITIZE_ADDRESS__)
                const double own = static_cast<double>(heap_in_use() - heap_before);
                const double peak = static_cast<double>(status_bytes("VmHWM") - start);
                // With records of 400 MB, for example, the peak may reach 600 MB above the start.
                // Holding a second full copy of the records while reading would come to 800 MB and
                // fail.
                if (peak > 1.5 * own)
                    return 2;
#else
                static_cast<void>(start);
                static_cast<void>(heap_before);
#endif
                return 0;
            });
        EXPECT_NE(status, -1) << "the import died";
        EXPECT_NE(status, 1) << "every row read";
        EXPECT_NE(status, 2) << "the peak passed the records' own memory by half";
        EXPECT_NE(status, 3) << "the block holds more records than were read";
        // Catches any code that the messages above do not name.
        EXPECT_EQ(status, 0);
    }
}

// An import that cannot get its memory threw from the middle of the list's
// growth. It now fails with the list as it was: 10 million short valid rows
// under a limit of 1 GB more than the process had.
TEST(PartsText, TenMillionRowsUnderOneGigabyteFailWithTheListAsItWas)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer a failed allocation ends the process instead of throwing";
#else
    t_scratch_folder folder;
    const std::string path = short_valid_rows(folder, 10000000);
    for (bool of_parts : {true, false})
    {
        SCOPED_TRACE(of_parts ? "parts" : "stock");
        const int status = in_child(
            [&]() -> int
            {
                // Both lists get their record and their saved mark before the limit is set, so it
                // is the import that meets the shortage and not this preparation.
                t_parts_list parts;
                t_stock_list stock;
                t_part part;
                part.label = "before";
                parts.append(part);
                parts.saved = 1;
                t_stock_item item;
                item.label = "before";
                stock.append(item);
                stock.saved = 1;
                // One gigabyte more for ten million records is about 107 bytes each, less than a
                // record takes, so the import has to run out of memory.
                const rlim_t room = static_cast<rlim_t>(status_bytes("VmSize") + (1L << 30));
                const struct rlimit limit = {room, room};
                // If the limit were not in force, the import could simply succeed and the child
                // would report the wrong cause; code 4 keeps the two apart.
                if (setrlimit(RLIMIT_AS, &limit) != 0)
                    return 4;
                bool failed = false;
                try
                {
                    if (of_parts)
                        import_parts_text(parts, path.c_str(), ';');
                    else
                        import_stock_text_short(stock, path.c_str(), ';');
                }
                catch (const std::bad_alloc&)
                {
                    failed = true;
                }
                // The shortage must arrive as std::bad_alloc. An import that returned 0 instead
                // would also end here with code 1.
                if (!failed)
                    return 1;
                // Count, saved mark and label are checked together: a list emptied and given a new
                // record would pass on the count but not on the label.
                const bool kept = of_parts ? parts.count == 1 && parts.saved == 1 &&
                                                 std::string(parts.items[0].label.text) == "before"
                                           : stock.count == 1 && stock.saved == 1 &&
                                                 std::string(stock.items[0].label.text) == "before";
                return kept ? 0 : 2;
            });
        EXPECT_NE(status, -1) << "the import ended the process";
        EXPECT_NE(status, 1) << "the import cannot hold ten million records in 1 GB";
        EXPECT_NE(status, 2) << "the list is as it was";
        EXPECT_NE(status, 4) << "no limit could be set";
        EXPECT_EQ(status, 0);
    }
#endif
}

// Whatever fails while the lines are read (a reader that throws as a failed
// allocation does, a file that reads otherwise the second time), the list
// keeps its records and the file is closed.
TEST(PartsText, AnImportThatFailsMidwayLeavesTheListAndClosesTheFile)
{
    t_scratch_folder folder;
    const std::string path = folder.path("parts.csv");
    ASSERT_TRUE(write_bytes(path, "10;20;1\n30;40;1\n50;60;1\n"));
    t_parts_list parts;
    t_part part;
    part.label = "before";
    parts.append(part);
    parts.saved = 1;
    // Counts the entries of /proc/self/fd. Listing that folder opens a descriptor too, but it does
    // so in each count, so comparing two counts still shows a file left open.
    const auto open_files = []()
    { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto files_before = open_files();
    int32_t lines = 0;
    // The reader is called once for each line in the counting pass, so its third call is the last
    // line of that pass. The two records filled before it must not reach the list.
    EXPECT_THROW(import_text_records(parts, path.c_str(),
                                     [&lines](t_part& record, const char*, char*)
                                     {
                                         if (++lines == 3)
                                             throw std::bad_alloc();
                                         record.label = "read";
                                         return t_text_record::taken;
                                     }),
                 std::bad_alloc);
    ASSERT_EQ(parts.count, 1);
    EXPECT_STREQ(parts.items[0].label.text, "before");
    EXPECT_EQ(parts.saved, 1);
    EXPECT_EQ(open_files(), files_before);

    // Every line taken while counting, every one left out when read again.
    lines = 0;
    // Calls 1 to 3 are the counting pass and announce three records; calls 4 to 6 are the second
    // pass and deliver none. The import has to notice the mismatch and return 0 instead of handing
    // over records that no line filled.
    EXPECT_EQ(import_text_records(parts, path.c_str(),
                                  [&lines](t_part& record, const char*, char*)
                                  {
                                      record.label = "read";
                                      return ++lines <= 3 ? t_text_record::taken : t_text_record::left_out;
                                  }),
              0);
    ASSERT_EQ(parts.count, 1);
    EXPECT_STREQ(parts.items[0].label.text, "before");
    // The second pass left three lines out, yet the list's own number stays 0: a failed import
    // does not pass on its counts either.
    EXPECT_EQ(parts.rows_left_out, 0);
    EXPECT_EQ(open_files(), files_before);
}

TEST(PartsText, ExportedPartsImportBackEqual)
{
    struct Row
    {
        const char* why;
        t_measure length, width;
        int32_t quantity;
        int8_t allow_rotation;
        const char *top, *left, *bottom, *right;
        t_measure grinding;
        double step;
        uint8_t mirror;
        int32_t color;
    };
    // The third row's colour 0 and the first row's flag 0 are real values. They must come back as
    // 0 and not be taken for empty columns, which for the colour would give 0xFFFFFF.
    const std::vector<Row> rows = {
        {"fractional sizes, no rotation", t_measure(3, 16, 1200.0), t_measure(1, 2, 600.0), 2, 0, "", "", "",
         "", t_measure(0), 0.0, 0, 0xFFFFFF},
        {"decimal sizes, bands, step 22.5", decimal(800.25), decimal(400.125), 5, 1, "ABS", "PVC", "", "ABS",
         decimal(0.5), 22.5, 1, 0x336699},
        {"grinding as a fraction, every band", decimal(100), decimal(50), 1, 1, "a", "b", "c", "d",
         t_measure(1, 16, 0.0), 90.0, 0, 0},
    };
    t_parts_list parts;
    for (const Row& r : rows)
    {
        t_part part;
        part.length = r.length;
        part.width = r.width;
        part.quantity = r.quantity;
        part.material = "MDF";
        part.allow_rotation = r.allow_rotation;
        // The description doubles as the label. Its commas need no care here because the separator
        // is a semicolon.
        part.label = r.why;
        part.edge_band = t_part_edge_bands(r.top, r.left, r.bottom, r.right);
        part.grinding = t_grinding(r.grinding, t_measure(0), r.grinding, t_measure(0));
        part.customer = "Smith";
        part.rotation_step = r.step;
        part.allow_mirror = r.mirror;
        part.color = r.color;
        parts.append(part);
    }
    t_scratch_folder folder;
    const std::string path = folder.path("parts.csv");
    parts.saved = 0;
    ASSERT_EQ(export_parts_text(parts, path.c_str(), ';'), 1);
    EXPECT_EQ(parts.saved, 0) << "the export leaves the saved byte alone";
    const std::string text = file_bytes(path);
    // Pins the form of a line: fractions as "3/16", empty bands as nothing but grinding of zero as
    // "0", the step with six decimals, and 0xFFFFFF as 16777215. The separator after the colour
    // makes a nineteenth, empty field, which the import ignores.
    EXPECT_EQ(
        text.substr(0, text.find('\n') + 1),
        "1200 3/16;600 1/2;2;MDF;0;fractional sizes, no rotation;;;;;0;0;0;0;Smith;0.000000;0;16777215;\n");

    t_parts_list read;
    ASSERT_EQ(import_parts_text(read, path.c_str(), ';'), 1);
    ASSERT_EQ(read.count, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].why);
        const t_part& a = parts.items[i];
        const t_part& b = read.items[i];
        EXPECT_TRUE(b.length.equals(a.length, 0.0));
        EXPECT_TRUE(b.width.equals(a.width, 0.0));
        EXPECT_EQ(b.quantity, a.quantity);
        EXPECT_STREQ(b.material.text, a.material.text);
        EXPECT_EQ(b.allow_rotation, a.allow_rotation);
        EXPECT_STREQ(b.label.text, a.label.text);
        EXPECT_TRUE(b.edge_band.equals(a.edge_band));
        EXPECT_TRUE(b.grinding.equals(a.grinding));
        EXPECT_STREQ(b.customer.text, a.customer.text);
        // Exact equality holds because 0, 22.5 and 90 lose nothing in six decimals; a step such as
        // 1/3 would need a tolerance.
        EXPECT_EQ(b.rotation_step, a.rotation_step);
        EXPECT_EQ(b.allow_mirror, a.allow_mirror);
        EXPECT_EQ(b.color, a.color);
    }
}

TEST(PartsText, SeparatorsAndLineBreaksInTextsBecomeBlanks)
{
    t_parts_list parts;
    t_part part;
    part.length = decimal(100);
    part.width = decimal(50);
    part.label = "left;right";
    // Each break character becomes one blank, so the text keeps its length and the closing
    // carriage return comes back as a trailing blank.
    part.customer = "two\nlines\r";
    part.material = "oak";
    parts.append(part);
    t_scratch_folder folder;
    const std::string path = folder.path("parts.csv");
    ASSERT_EQ(export_parts_text(parts, path.c_str(), ';'), 1);
    t_parts_list read;
    ASSERT_EQ(import_parts_text(read, path.c_str(), ';'), 1);
    ASSERT_EQ(read.count, 1) << "a line break inside a text does not split the part";
    EXPECT_STREQ(read.items[0].label.text, "left right");
    EXPECT_STREQ(read.items[0].customer.text, "two lines ");
    EXPECT_STREQ(read.items[0].material.text, "oak") << "no column shifted";
    EXPECT_EQ(read.items[0].color, 0xFFFFFF);
}

TEST(PartsText, ShortImportsWantExactlyThreeFields)
{
    struct Case
    {
        const char* why;
        const char* text;
        int32_t result;
        int32_t count;
    };
    // Unlike the full import, a failing short import keeps the rows read so far. In the second
    // case "1200;600;2" is stored, "1;2;3;4" has a field too many and ends the import with 0, and
    // "5;6;7" is not reached, which leaves a count of 1.
    const std::vector<Case> cases = {
        {"lines of three fields", "1200;600;2\n600 1/2;300;1\n", 1, 2},
        {"a line of four fields ends the import, keeping what came before", "1200;600;2\n1;2;3;4\n5;6;7\n", 0,
         1},
        {"a trailing separator makes a fourth field", "1200;600;2;\n", 0, 0},
        {"a line without field ends the import", "1200;600;2\nabcdef", 0, 1},
        {"short lines are skipped", "1;2\n1200;600;2\n", 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("short.csv");
        ASSERT_TRUE(write_bytes(path, c.text));
        t_parts_list parts;
        EXPECT_EQ(import_parts_text_short(parts, path.c_str(), ';'), c.result);
        EXPECT_EQ(parts.count, c.count);
        t_stock_list stock;
        EXPECT_EQ(import_stock_text_short(stock, path.c_str(), ';'), c.result);
        EXPECT_EQ(stock.count, c.count);
        // Every case that expects records has "1200;600;2" as its first accepted row, so the same
        // values fit them all, for parts and stock alike.
        if (c.count > 0)
        {
            EXPECT_EQ(parts.items[0].length.to_double(), 1200);
            EXPECT_EQ(parts.items[0].quantity, 2);
            EXPECT_EQ(stock.items[0].width.to_double(), 600);
            EXPECT_EQ(stock.items[0].quantity, 2);
        }
    }
    t_parts_list parts;
    t_stock_list stock;
    t_scratch_folder folder;
    EXPECT_EQ(import_parts_text_short(parts, folder.path("missing").c_str(), ';'), 0);
    EXPECT_EQ(import_stock_text_short(stock, folder.path("missing").c_str(), ';'), 0);
}

TEST(ListText, FurtherExportForms)
{
    // The rectangular forms write column headings taken from the program's texts. The English ones
    // must be loaded first, since the expected bytes below spell them out.
    init_texts_english();
    t_parts_list parts;
    t_part part;
    part.length = decimal(1200);
    part.width = t_measure(1, 2, 600.0);
    part.quantity = 2;
    part.material = "MDF";
    part.label = "A";
    part.customer = "B";
    part.edge_band = t_part_edge_bands("ABS", "", "", "PVC");
    part.grinding = t_grinding(decimal(0.5), t_measure(0), t_measure(0), t_measure(0));
    // Only the first angle is set. The linear form prints both, so its line also shows the 90
    // degrees a new part has for the second.
    part.angle_1 = 45;
    parts.append(part);
    t_stock_list stock;
    t_stock_item item;
    item.length = decimal(2800);
    item.width = decimal(2070);
    item.quantity = 3;
    item.grain = 1;
    item.material = "MDF";
    item.label = "S";
    item.price = 12.5;
    // One side alone is set, so the 5 in the second trim column shows which place the left side
    // has.
    item.trim.left = decimal(5);
    item.priority = 2;
    stock.append(item);

    struct Case
    {
        const char* why;
        std::function<int32_t(const char*)> export_to;
        std::string text;
    };
    // The UTF-8 byte-order mark. Of the forms below, only the two rectangular ones begin with it,
    // and they are also the ones with a heading line.
    const std::string mark = "\xEF\xBB\xBF";
    // The forms differ in column order as well as in columns: the linear ones put the quantity
    // before the width, and linear stock has the price before the label. Rectangular lines end
    // without a separator, the others with one.
    const std::vector<Case> cases = {
        {"parts, rectangular", [&](const char* p) { return export_parts_text_rectangular(parts, p, ';'); },
         mark + "Length;Width;Quantity;Material;Texture;Label;Edge bands;Edge bands;Edge bands;Edge "
                "bands;Grinding;"
                "Grinding;Grinding;Grinding;Customer\n1200;600 1/2;2;MDF;-1;A;ABS;;;PVC;0.5;0;0;0;B\n"},
        {"parts, short", [&](const char* p) { return export_parts_text_short(parts, p, ';'); },
         "1200;600 1/2;2;\n"},
        {"parts, linear", [&](const char* p) { return export_parts_text_linear(parts, p, ';'); },
         "1200;2;600 1/2;MDF;A;45.000000;90.000000;B;\n"},
        {"stock, rectangular", [&](const char* p) { return export_stock_text_rectangular(stock, p, ';'); },
         mark + "Length;Width;Quantity;Material;Texture;Label;Price;Trim;Trim;Trim;Trim;Priority\n"
                "2800;2070;3;MDF;1;S;12.500000;0;5;0;0;2\n"},
        {"stock, short", [&](const char* p) { return export_stock_text_short(stock, p, ';'); },
         "2800;2070;3;\n"},
        {"stock", [&](const char* p) { return export_stock_text(stock, p, ';'); },
         "2800;2070;3;MDF;S;12.500000;2;\n"},
        {"stock, linear", [&](const char* p) { return export_stock_text_linear(stock, p, ';'); },
         "2800;3;2070;MDF;12.500000;S;2;\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("list.csv");
        ASSERT_EQ(c.export_to(path.c_str()), 1);
        EXPECT_EQ(file_bytes(path), c.text);
        // The folder "missing" does not exist, so the file cannot be created and each export must
        // return 0.
        EXPECT_EQ(c.export_to(folder.path("missing/list.csv").c_str()), 0);
    }
}

} // namespace
