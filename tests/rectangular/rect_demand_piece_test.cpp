/*
 * Checks the demand piece record and what is done to tables of them: equality, shuffling of
 * groups, turning, collapsing into piece types, and XML rows. Equality ignores id, index and other
 * bookkeeping, so pieces that differ only there can share a type and still compare equal after an
 * XML round trip. Most shuffling tests run a second generator from the same seed beside the one
 * under test and compare the next value of both, which shows whether the expected count of numbers
 * was drawn. Arrays allocated for a table are owned by it and freed through Release.
 */
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_piece_type.h"
#include "rectangular/search/piece_groups.h"
#include "rectangular/search/tausworthe_random.h"
#include "rectangular/layout_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

namespace
{

// Sets allow_rotation to 1 where the constructor leaves 255; grain, fit_count and pre_rotated keep
// their defaults, so two results of the same size are equal whatever index and id they get.
TRectDemandPiece Piece(int32_t length, int32_t width, int32_t index, uint64_t id = 0)
{
    TRectDemandPiece p;
    p.length = length;
    p.width = width;
    p.allow_rotation = 1;
    p.index = index;
    p.id = id;
    return p;
}

TEST(RectDemandPiece, InitAndEqualityIgnoreBookkeeping)
{
    TRectDemandPiece p;
    EXPECT_EQ(p.allow_rotation, 255);
    EXPECT_EQ(p.grain, -1);
    EXPECT_EQ(p.pre_rotated, 0);

    TRectDemandPiece a = Piece(500, 300, 0, 11);
    TRectDemandPiece b = Piece(500, 300, 7, 99);
    b.fit_count = 3;
    b.pre_rotated = 1;
    EXPECT_TRUE(a == b) << "id, index, fit count and pre-rotated byte do not take part";
    // One compared field differs at a time, with b copied back from a in between, so each
    // inequality has a single cause.
    b.grain = 1;
    EXPECT_TRUE(a != b);
    b = a;
    b.allow_rotation = 0;
    EXPECT_TRUE(a != b);
    b = a;
    b.width = 301;
    EXPECT_TRUE(a != b);
}

// Pieces of one group must stay contiguous and in their inner order.
void ExpectGroupsIntact(const std::vector<TRectDemandPiece>& pieces, const std::vector<uint32_t>& order)
{
    std::set<uint32_t> all(order.begin(), order.end());
    ASSERT_EQ(all.size(), pieces.size()) << "order is a permutation";
    for (size_t i = 1; i < order.size(); ++i)
    {
        const TRectDemandPiece& prev = pieces[order[i - 1]];
        const TRectDemandPiece& cur = pieces[order[i]];
        // Groups are told apart by length and width alone, so the table passed in must keep equal
        // sizes adjacent. The 30 x 30 pieces at 3, 4 and 5, for instance, step by one when they
        // are neighbours in the order.
        bool same_group = prev.length == cur.length && prev.width == cur.width;
        if (same_group)
        {
            EXPECT_EQ(order[i], order[i - 1] + 1) << "inner order kept at " << i;
        }
    }
}

TEST(RandomGroupPermutation, NoDrawsForOnePieceOrOneGroup)
{
    struct Case
    {
        const char* why;
        std::vector<TRectDemandPiece> pieces;
    };
    const std::vector<Case> cases = {
        {"a single piece", {Piece(10, 10, 0)}},
        {"all pieces of one size", {Piece(10, 20, 0), Piece(10, 20, 1), Piece(10, 20, 2)}},
        {"no pieces", {}},
    };
    for (const Case& c : cases)
    {
        TTauswortheRandom rng, untouched;
        rng.Seed(3);
        untouched.Seed(3);
        // One slot more than there are pieces, filled with 77, catches a write past n; it also
        // gives back() an element when the table is empty.
        std::vector<uint32_t> order(c.pieces.size() + 1, 77u);
        RandomGroupPermutation(c.pieces.data(), order.data(), static_cast<int32_t>(c.pieces.size()), rng);
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(order[i], i) << c.why;
        EXPECT_EQ(order.back(), 77u) << c.why << ": nothing written past n";
        EXPECT_EQ(rng.NextUniform(), untouched.NextUniform()) << c.why << ": generator not drawn from";
    }
}

TEST(RandomGroupPermutation, TwoGroupsExchangeOnce)
{
    std::vector<TRectDemandPiece> pieces = {Piece(10, 10, 0), Piece(10, 10, 1), Piece(20, 10, 2)};
    TTauswortheRandom rng, reference;
    rng.Seed(0);
    reference.Seed(0);
    std::vector<uint32_t> order(3);
    RandomGroupPermutation(pieces.data(), order.data(), 3, rng);
    // The groups are {0, 1} and {2}: the one exchange puts 2 in front and keeps 0 before 1.
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 0, 1}));
    // Two groups take 2 * 1 / 2 = 1 draw, so the reference skips one number to stand level with
    // rng.
    reference.NextUniform();
    EXPECT_EQ(rng.NextUniform(), reference.NextUniform()) << "exactly one draw";
}

TEST(RandomGroupPermutation, ManyGroupsMoveAsBlocksDeterministically)
{
    std::vector<TRectDemandPiece> pieces = {Piece(50, 50, 0), Piece(50, 50, 1), Piece(40, 40, 2),
                                            Piece(30, 30, 3), Piece(30, 30, 4), Piece(30, 30, 5),
                                            Piece(20, 20, 6), Piece(10, 10, 7)};
    // An order that never changed would pass the other checks, so at least one of the 20 seeds has
    // to bring another group to the front.
    bool moved = false;
    for (int32_t seed = 0; seed < 20; ++seed)
    {
        TTauswortheRandom a, b;
        a.Seed(seed);
        b.Seed(seed);
        std::vector<uint32_t> first(pieces.size()), second(pieces.size());
        RandomGroupPermutation(pieces.data(), first.data(), 8, a);
        RandomGroupPermutation(pieces.data(), second.data(), 8, b);
        EXPECT_EQ(first, second) << "same seed, same order";
        ExpectGroupsIntact(pieces, first);
        moved = moved || first[0] != 0;
    }
    EXPECT_TRUE(moved);
}

// g groups take g(g - 1)/2 exchanges, each a draw: a stop asked before the
// permutation makes none of them, and the groups stay in table order.
TEST(RandomGroupPermutation, AStopAskedBeforeDrawsNothing)
{
    std::vector<TRectDemandPiece> pieces;
    // Lengths 10 to 609 are all different, which makes 600 groups and would take 600 * 599 / 2 =
    // 179700 draws.
    for (int32_t i = 0; i < 600; ++i)
        pieces.push_back(Piece(10 + i, 10, i));
    TTauswortheRandom rng, untouched;
    rng.Seed(5);
    untouched.Seed(5);
    TRunStop stop{1};
    // Starts as all zeros, so the table order has to be written even when the stop is already set.
    std::vector<uint32_t> order(pieces.size());
    RandomGroupPermutation(pieces.data(), order.data(), int32_t(pieces.size()), rng, &stop);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(rng.NextUniform(), untouched.NextUniform()) << "no exchange drawn";
}

TEST(TurnDemandTable, SwapsSizesAndGrainDirections)
{
    std::vector<TRectDemandPiece> source = {Piece(500, 300, 4, 44), Piece(10, 20, 5, 55), Piece(1, 2, 6)};
    // Turning swaps grain 1 and 2 along with the sides, while -1 stays; fit_count, pre_rotated,
    // index and id are carried over unchanged.
    source[0].grain = 1;
    source[0].fit_count = 3;
    source[0].pre_rotated = 1;
    source[1].grain = 2;
    source[2].grain = -1;
    std::vector<TRectDemandPiece> turned(3);
    TurnDemandTable(source.data(), 3, turned.data());
    EXPECT_EQ(turned[0].length, 300);
    EXPECT_EQ(turned[0].width, 500);
    EXPECT_EQ(turned[0].grain, 2);
    EXPECT_EQ(turned[0].fit_count, 3);
    EXPECT_EQ(turned[0].pre_rotated, 1);
    EXPECT_EQ(turned[0].index, 4);
    EXPECT_EQ(turned[0].id, 44u);
    EXPECT_EQ(turned[1].grain, 1);
    EXPECT_EQ(turned[2].grain, -1);
}

TEST(BuildPieceTypes, RunsOfEqualRecordsAndIndexMap)
{
    TRectDemandTable table;
    table.Init();
    table.count = 5;
    table.pieces = new TRectDemandPiece[5];
    table.pieces[0] = Piece(100, 50, 3, 1);
    table.pieces[1] = Piece(100, 50, 0, 2); // other id and index: same type
    table.pieces[2] = Piece(100, 50, 5);
    table.pieces[2].grain = 1; // grain differs: new type
    table.pieces[3] = Piece(80, 80, 6);
    table.pieces[4] = Piece(100, 50, 1); // equal to type 0 but not adjacent: new type

    TRectPieceTypeTable types;
    int32_t* map = nullptr;
    TRectPieceType* array = BuildPieceTypes(table, types, &map);
    EXPECT_EQ(array, types.types);
    ASSERT_EQ(types.count, 4);
    EXPECT_EQ(types.types[0].quantity, 2);
    EXPECT_EQ(types.types[0].first_position, 0);
    EXPECT_EQ(types.types[0].length, 100);
    EXPECT_EQ(types.types[0].width, 50);
    EXPECT_EQ(types.types[0].turn, -255);
    EXPECT_EQ(types.types[1].first_position, 2);
    EXPECT_EQ(types.types[2].length, 80);
    EXPECT_EQ(types.types[3].first_position, 4);
    // Indexed by own index, not by position, up to the largest one, 6. The piece at position 0 has
    // own index 3, so map[3] is type 0; own indices 2 and 4 belong to no piece and give -1.
    const int32_t expected_map[] = {0, 3, -1, 0, -1, 1, 2};
    for (int32_t i = 0; i <= 6; ++i)
        EXPECT_EQ(map[i], expected_map[i]) << "own index " << i;

    // The dump calls the length width and the width height, and leaves out grain, so types 0 and 1
    // differ in it by quantity alone.
    EXPECT_EQ(CaptureDump([&](FILE* file) { DumpPieceTypes(types, file); }),
              "num parts = 4\n"
              "width = 100 height = 50 quantity = 2\n"
              "width = 100 height = 50 quantity = 1\n"
              "width = 80 height = 80 quantity = 1\n"
              "width = 100 height = 50 quantity = 1\n");

    // array is the same memory as types.types and goes with this Release; the map is a separate
    // array that the caller deletes.
    types.Release();
    delete[] map;
    table.Release();
    EXPECT_EQ(table.pieces, nullptr);
}

TEST(BuildPieceTypes, EmptyTableGivesNothing)
{
    TRectDemandTable table;
    table.Init();
    TRectPieceTypeTable types;
    // Any non-null address will do: it is there to show that the call itself sets map to null.
    int32_t* map = reinterpret_cast<int32_t*>(&table);
    EXPECT_EQ(BuildPieceTypes(table, types, &map), nullptr);
    EXPECT_EQ(types.count, 0);
    EXPECT_EQ(map, nullptr);
}

TEST(DemandRowsXml, WritesSignedBytesAndLowIdBits)
{
    TRectDemandTable table;
    table.Init();
    table.count = 2;
    table.pieces = new TRectDemandPiece[2];
    table.pieces[0].length = 1200;
    table.pieces[0].width = 800;
    // The id has 33 one bits; the lower 32 are all ones, which is -1 as a signed number.
    table.pieces[1] = Piece(30, 40, 1, 0x1FFFFFFFFull);
    table.pieces[1].grain = 2;

    pugi::xml_document doc;
    pugi::xml_node parts = doc.append_child("parts");
    EXPECT_TRUE(WriteDemandRowsXml(table, parts));
    pugi::xml_node row = parts.child("row");
    ASSERT_TRUE(row);
    EXPECT_STREQ(row.child_value("length"), "1200");
    EXPECT_STREQ(row.child_value("width"), "800");
    EXPECT_STREQ(row.child_value("grain"), "-1");
    EXPECT_STREQ(row.child_value("allow_rotation"), "-1");
    EXPECT_STREQ(row.child_value("id"), "0");
    row = row.next_sibling("row");
    ASSERT_TRUE(row);
    EXPECT_STREQ(row.child_value("grain"), "2");
    EXPECT_STREQ(row.child_value("allow_rotation"), "1");
    EXPECT_STREQ(row.child_value("id"), "-1") << "low 32 bits read as signed";
    EXPECT_FALSE(row.next_sibling("row"));

    TRectDemandTable read;
    read.Init();
    EXPECT_TRUE(ReadDemandRowsXml(read, parts));
    ASSERT_EQ(read.count, 2);
    // Equality covers allow_rotation, so the -1 in the row has to come back as 255. The shortened
    // id of the second record plays no part in it.
    EXPECT_TRUE(read.pieces[0] == table.pieces[0]);
    EXPECT_TRUE(read.pieces[1] == table.pieces[1]);
    EXPECT_EQ(read.pieces[1].index, 1);

    pugi::xml_node empty = doc.append_child("none");
    // Reading a node without rows succeeds and leaves the table with no array, so read needs no
    // Release below.
    EXPECT_TRUE(ReadDemandRowsXml(read, empty));
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(read.pieces, nullptr);
    table.Release();
}

} // namespace
