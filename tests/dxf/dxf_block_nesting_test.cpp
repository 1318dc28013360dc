#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/dxf_block_nesting.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"
#include "dxf_test_files.h"
#include "entity_steps.h"
#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include "geometry/text_buffer.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Blocks L1 to L16 among the entities, each placing the next at (1, 0); the
// last holds a unit circle and also places L17, which is not defined yet.
std::string sixteen_levels_placing_l17()
{
    std::string steps;
    for (int level = 1; level <= 16; ++level)
    {
        steps += "B L" + std::to_string(level) + ";";
        if (level == 16)
            steps += "C 0 0 1;";
        steps += "I L" + std::to_string(level + 1) + " 1 0;E;";
    }
    return steps;
}

// Blocks L1 to Llevels among the entities, each placing the next at (1, 0);
// the last places last instead. Then L1 is inserted at (100, 0).
std::string chain_placing(int levels, const std::string& last)
{
    std::string steps;
    for (int level = 1; level <= levels; ++level)
        steps += "B L" + std::to_string(level) + ";I " +
                 (level == levels ? last : "L" + std::to_string(level + 1)) + " 1 0;E;";
    return steps + "I L1 100 0";
}

// count rounds of: P defined again holding an ellipse only, then inserted at
// the origin.
std::string ellipse_rounds(int count)
{
    std::string steps;
    for (int k = 0; k < count; ++k)
        steps += "B P;O;E;I P 0 0;";
    return steps;
}

// Blocks may be defined among the drawing's entities, each right before its
// inserts. An insert places every block of its name defined so far, with
// the blocks they place found among all the blocks defined so far: a block
// defined between two inserts changes what the second one places, also when
// it stands levels below the block inserted, and it must not cost a look at
// every block defined before it.
TEST(DxfBlockNesting, BlocksDefinedBetweenInsertsCountFromTheNextInsertOn)
{
    struct t_case
    {
        const char* why;
        std::string steps;
        const char* circles;
        int32_t refusal;
        const char* refused_block; // null when none
        int64_t ellipses;
    };
    const std::vector<t_case> cases = {
        {"each block followed by its insert; a block inserted again after another was defined",
         "B P0;C 0 0 1;E;I P0 0 0;B P1;C 0 0 2;E;I P1 10 0;I P0 20 0", "c(0,0) r1 | c(10,0) r2 | c(20,0) r1",
         k_inserts_kept, nullptr, 0},
        {"an insert before its block places nothing, a block after the last insert is never placed",
         "I P 0 0;B P;C 0 0 1;E", "", k_inserts_kept, nullptr, 0},
        {"a second block of an inserted name is placed with the first by the inserts after it",
         "B P;C 0 0 1;E;I P 10 0;B P;C 0 0 2;E;I P 20 0", "c(10,0) r1 | c(20,0) r1 | c(20,0) r2",
         k_inserts_kept, nullptr, 0},
        {"a block placing one not defined yet places it from the insert after its definition on",
         "B P;C 0 0 1;I S 5 0;E;I P 10 0;B S;C 0 0 2;E;I P 20 0", "c(10,0) r1 | c(20,0) r1 | c(25,0) r2",
         k_inserts_kept, nullptr, 0},
        {"a block two levels below the inserted one, defined after it was placed, comes with it",
         "B A;C 0 0 1;I M 5 0;E;B M;C 0 0 2;I H 1 0;E;I A 0 0;B H;C 0 0 3;E;I A 100 0",
         "c(0,0) r1 | c(5,0) r2 | c(100,0) r1 | c(105,0) r2 | c(106,0) r3", k_inserts_kept, nullptr, 0},
        {"a second block of a name placed one level down joins the first",
         "B A;C 0 0 1;I M 5 0;E;B M;C 0 0 2;E;I A 0 0;B M;C 0 0 3;E;I A 100 0",
         "c(0,0) r1 | c(5,0) r2 | c(100,0) r1 | c(105,0) r2 | c(105,0) r3", k_inserts_kept, nullptr, 0},
        {"an ellipse in a block defined later is left out by each insert after it",
         "B A;C 0 0 1;I OVAL 0 0;E;I A 0 0;B OVAL;O;E;I A 10 0;I A 20 0",
         "c(0,0) r1 | c(10,0) r1 | c(20,0) r1", k_inserts_kept, nullptr, 2},
        {"a later block that closes a loop refuses the next insert, naming the block met again",
         "B A;C 0 0 1;I B 5 0;E;I A 0 0;B B;I A 5 0;E;I A 100 0", "c(0,0) r1", k_insert_nesting_refused, "A",
         0},
        {"a later block that makes a nested scale place something refuses the next insert, naming it",
         "B A;C 0 0 1;I S 5 0 2 1;E;I A 0 0;B S;C 0 0 1;E;I A 10 0", "c(0,0) r1", k_insert_scale_refused, "S",
         0},
        {"16 levels load; the block at level 17, defined after, refuses the next insert naming it",
         sixteen_levels_placing_l17() + "I L1 0 0;B L17;C 0 0 1;E;I L1 100 0", "c(15,0) r1",
         k_insert_nesting_refused, "L17", 0},
        {"a block that the inserted block places, defined again, is placed with each of its blocks",
         "B Q;C 0 0 1;E;B P;C 0 0 9;I Q 5 0;E;I P 0 0;B Q;C 0 0 2;E;I P 10 0;B Q;E;I P 20 0",
         "c(0,0) r9 | c(5,0) r1 | c(10,0) r9 | c(15,0) r1 | c(15,0) r2 | c(20,0) r9 | c(25,0) r1 | c(25,0) "
         "r2",
         k_inserts_kept, nullptr, 0},
        {"a second block of the inserted name places a block defined only after it",
         "B P;C 0 0 1;E;I P 0 0;B P;I Q 5 0;E;I P 10 0;B Q;C 0 0 2;E;I P 20 0",
         "c(0,0) r1 | c(10,0) r1 | c(20,0) r1 | c(25,0) r2", k_inserts_kept, nullptr, 0},
        {"every name of a chain defined again in turn, the inserted one last",
         "B A;I B 1 0;E;B B;I C 1 0;E;B C;C 0 0 1;E;I A 0 0;B B;C 0 0 2;E;I A 10 0;B C;C 0 0 3;E;I A 20 0;"
         "B A;C 0 0 4;E;I A 30 0",
         "c(2,0) r1 | c(12,0) r1 | c(11,0) r2 | c(22,0) r1 | c(22,0) r3 | c(21,0) r2 | c(32,0) r1 | c(32,0) "
         "r3 | "
         "c(31,0) r2 | c(30,0) r4",
         k_inserts_kept, nullptr, 0},
        {"a name defined again 1,000 times, each inserted: every insert leaves out every ellipse so far",
         ellipse_rounds(1000) + "B P;C 0 0 1;E;I P 5 0", "c(5,0) r1", k_inserts_kept, nullptr, 501500},
        {"a name two levels deep, defined again between its inserts, still loads 16 levels deep",
         "B Q;C 0 0 1;E;B P;I Q 5 0;E;I P 0 0;B P;E;I P 10 0;B P;E;" + chain_placing(14, "P"),
         "c(5,0) r1 | c(15,0) r1 | c(119,0) r1", k_inserts_kept, nullptr, 0},
        {"two names defined again each round, one placing the other: each insert places every block so far",
         "B Q;C 0 0 1;E;B P;I Q 5 0;E;I P 0 0;B Q;C 0 0 2;E;B P;I Q 7 0;E;I P 100 0",
         "c(5,0) r1 | c(105,0) r1 | c(105,0) r2 | c(107,0) r1 | c(107,0) r2", k_inserts_kept, nullptr, 0},
        {"two names defined again each round, the placed one leaving out more each round",
         "B Q;O;E;B P;I Q 0 0;E;I P 0 0;B Q;O;E;B P;I Q 0 0;E;I P 0 0;B Q;C 0 0 1;E;I P 10 0",
         "c(10,0) r1 | c(10,0) r1", k_inserts_kept, nullptr, 9},
        {"the placed name defined again placing the other closes a loop, refused at the next insert naming "
         "it",
         "B Q;E;B P;I Q 5 0;E;I P 0 0;B Q;I P 0 0;E;B P;E;I P 10 0", "", k_insert_nesting_refused, "P", 0},
        {"the placed name defined again with a circle makes a nested scale refused at the next insert",
         "B Q;E;B P;I Q 5 0 2 1;E;I P 0 0;B Q;C 0 0 1;E;I P 10 0", "", k_insert_scale_refused, "Q", 0},
        {"the same name placed a level deeper refuses, naming the block at level 17",
         "B Q;C 0 0 1;E;B P;I Q 5 0;E;I P 0 0;B P;E;I P 10 0;B P;E;" + chain_placing(15, "P"),
         "c(5,0) r1 | c(15,0) r1", k_insert_nesting_refused, "Q", 0},
    };
    const std::string folder = written_dxf_folder();
    for (size_t k = 0; k < cases.size(); ++k)
    {
        const t_case& c = cases[k];
        SCOPED_TRACE(c.why);
        const std::string path = folder + "/case_" + std::to_string(k) + ".dxf";
        {
            std::ofstream file(path, std::ios::binary);
            file << entities_text(c.steps);
        }
        t_dxf_parser parser;
        ASSERT_TRUE(read_dxf_file(path.c_str(), parser));
        EXPECT_EQ(circles_text(parser.circles), c.circles);
        EXPECT_EQ(parser.insert_refusal, c.refusal);
        EXPECT_STREQ(parser.refused_block, c.refused_block);
        EXPECT_EQ(parser.left_out.ellipses, c.ellipses);
    }
}

// What one block of a case holds: its name, its circles, the ellipses it
// leaves out, and the name its one insert places (null when none).
struct t_block_contents
{
    const char* name;
    int32_t circles;
    int64_t ellipses;
    const char* places;
};

// Blocks made for the nesting, which points into them and owns none.
class t_made_blocks
{
  public:
    const t_dxf_block* make(const t_block_contents& contents)
    {
        owned.push_back(std::make_unique<t_dxf_block>());
        t_dxf_block& block = *owned.back();
        block.name = text_buffer::new_copy(contents.name);
        for (int32_t k = 0; k < contents.circles; ++k)
        {
            t_dxf_circle* circle = new t_dxf_circle();
            circle->circle.radius = 1.0;
            block.circles->append(circle);
        }
        block.left_out.ellipses = contents.ellipses;
        if (contents.places != nullptr)
        {
            t_dxf_insert* insert = new t_dxf_insert();
            insert->name = text_buffer::new_copy(contents.places);
            block.inserts->append(insert);
        }
        return &block;
    }

  private:
    std::vector<std::unique_ptr<t_dxf_block>> owned;
};

// One name defined again before each of its inserts must cost a walk of the
// new block only, not of every block of the name so far: 100,000 rounds took
// minutes when each insert walked them all. Blocks placed by that name and
// defined again make the name be walked once more, whole.
TEST(DxfBlockNesting, OneNameDefinedAgainBeforeEachInsertWalksEachBlockOnce)
{
    const t_block_contents none = {nullptr, 0, 0, nullptr};
    struct t_case
    {
        const char* why;
        t_block_contents before; // added before the rounds when it has a name
        t_block_contents first;  // P's block of the first round
        t_block_contents later;  // P's block of every later round
        t_block_contents midway; // added before the round halfway when it has a name
        int64_t walked;          // blocks walked by all the rounds' resolving
        int64_t entities;        // what the last insert copies
        int64_t ellipses;        // what it leaves out
        int32_t levels;
        size_t copying; // the blocks of P that copy something
    };
    constexpr int32_t k_rounds = 2000;
    const std::vector<t_case> cases = {
        {"empty blocks of one name",
         none,
         {"P", 0, 0, nullptr},
         {"P", 0, 0, nullptr},
         none,
         k_rounds,
         0,
         0,
         1,
         0},
        {"a first block of a circle, then blocks that only leave an ellipse out",
         none,
         {"P", 1, 0, nullptr},
         {"P", 0, 1, nullptr},
         none,
         k_rounds,
         1,
         k_rounds - 1,
         1,
         1},
        {"a first block placing a block of a circle, then blocks that only leave an ellipse out",
         {"Q", 1, 0, nullptr},
         {"P", 0, 0, "Q"},
         {"P", 0, 1, nullptr},
         none,
         k_rounds + 1,
         1,
         k_rounds - 1,
         2,
         1},
        {"the placed block defined again halfway: only its new block is walked, and what it adds is counted",
         {"Q", 1, 0, nullptr},
         {"P", 0, 0, "Q"},
         {"P", 0, 1, nullptr},
         {"Q", 1, 0, nullptr},
         k_rounds + 1 + 1,
         2,
         k_rounds - 1,
         2,
         1},
        {"every block of the name placing the same block of a circle",
         {"Q", 1, 0, nullptr},
         {"P", 0, 0, "Q"},
         {"P", 0, 0, "Q"},
         none,
         k_rounds + 1,
         k_rounds,
         0,
         2,
         k_rounds},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_made_blocks blocks;
        t_dxf_block_nesting nesting;
        if (c.before.name != nullptr)
            nesting.add(blocks.make(c.before));
        for (int32_t round = 0; round < k_rounds; ++round)
        {
            if (round == k_rounds / 2 && c.midway.name != nullptr)
                nesting.add(blocks.make(c.midway));
            nesting.add(blocks.make(round == 0 ? c.first : c.later));
            const int32_t name = nesting.find("P");
            const char* refused = nullptr;
            ASSERT_EQ(nesting.resolve(name, &refused), k_inserts_kept);
            ASSERT_EQ(nesting.placed(name).blocks.size(), static_cast<size_t>(round + 1));
        }
        const t_placed_name& placed = nesting.placed(nesting.find("P"));
        EXPECT_EQ(nesting.walked_blocks(), c.walked);
        EXPECT_EQ(placed.entities, c.entities);
        EXPECT_EQ(placed.left_out.ellipses, c.ellipses);
        EXPECT_EQ(placed.levels, c.levels);
        EXPECT_EQ(placed.copying.size(), c.copying);
    }
}

// Two names both defined again every round, P placing Q, and P resolved
// after each round: a new block of Q must cost a look at what Q makes now,
// not a walk of every block of P so far (40,000 rounds took more than a
// minute). P is walked whole again only when what Q makes changes in a way
// that decides which inserts copy or how deep they go.
TEST(DxfBlockNesting, TwoNamesDefinedAgainEachRoundWalkEachBlockOnce)
{
    const t_block_contents none = {nullptr, 0, 0, nullptr};
    struct t_case
    {
        const char* why;
        t_block_contents before;  // added before the rounds when it has a name
        t_block_contents q;       // Q's block of every round
        t_block_contents q_half;  // Q's block of the round halfway when it has a name
        t_block_contents p_first; // P's block of the first round
        int64_t walked;           // blocks walked by all the rounds' resolving
        int64_t entities;         // what placing P copies after the last round
        int64_t ellipses;         // what it leaves out
        int32_t levels;
        size_t copying; // the blocks of P that copy something
    };
    constexpr int32_t k_rounds = 2000;
    constexpr int64_t k_half = k_rounds / 2;
    const t_block_contents p_placing_q = {"P", 0, 0, "Q"};
    const std::vector<t_case> cases = {
        {"empty blocks: nothing placed",
         none,
         {"Q", 0, 0, nullptr},
         none,
         p_placing_q,
         2 * k_rounds,
         0,
         0,
         2,
         0},
        {"the first P with a circle: each P placed copies it once",
         none,
         {"Q", 0, 0, nullptr},
         none,
         {"P", 1, 0, "Q"},
         2 * k_rounds,
         1,
         0,
         2,
         1},
        {"every Q with an ellipse: what P leaves out grows by every block of P each round",
         none,
         {"Q", 0, 1, nullptr},
         none,
         p_placing_q,
         2 * k_rounds,
         0,
         k_rounds * k_rounds,
         2,
         0},
        {"every Q with a circle: what P copies grows past the bound and is held there",
         none,
         {"Q", 1, 0, nullptr},
         none,
         p_placing_q,
         2 * k_rounds,
         k_most_inserted_entities + 1,
         0,
         2,
         k_rounds},
        {"a Q with a circle halfway: P's inserts start to copy, so P is walked whole once more",
         none,
         {"Q", 0, 0, nullptr},
         {"Q", 1, 0, nullptr},
         p_placing_q,
         2 * k_rounds + k_half,
         k_rounds,
         0,
         2,
         k_rounds},
        {"a Q placing a block of an ellipse halfway: P goes a level deeper, so it is walked whole once more",
         {"S", 0, 1, nullptr},
         {"Q", 0, 0, nullptr},
         {"Q", 0, 0, "S"},
         p_placing_q,
         2 * k_rounds + k_half + 1,
         0,
         k_rounds,
         3,
         0},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_made_blocks blocks;
        t_dxf_block_nesting nesting;
        if (c.before.name != nullptr)
            nesting.add(blocks.make(c.before));
        for (int32_t round = 0; round < k_rounds; ++round)
        {
            nesting.add(blocks.make(round == k_half && c.q_half.name != nullptr ? c.q_half : c.q));
            nesting.add(blocks.make(round == 0 ? c.p_first : p_placing_q));
            const int32_t name = nesting.find("P");
            const char* refused = nullptr;
            ASSERT_EQ(nesting.resolve(name, &refused), k_inserts_kept);
        }
        const t_placed_name& placed = nesting.placed(nesting.find("P"));
        EXPECT_EQ(nesting.walked_blocks(), c.walked);
        EXPECT_EQ(placed.entities, c.entities);
        EXPECT_EQ(placed.left_out.ellipses, c.ellipses);
        EXPECT_EQ(placed.levels, c.levels);
        EXPECT_EQ(placed.copying.size(), c.copying);
    }
}

} // namespace
