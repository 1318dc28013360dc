/*
 * Checks a seeded random generator: the words a seed sets, the first draws against fixed values,
 * repeatability, and the ranges of the derived draws. Each test builds its own generators, so no
 * state passes between tests. Where sequences must match, two generators given one seed are
 * advanced side by side.
 */
#include "rectangular/search/tausworthe_random.h"

#include <gtest/gtest.h>

namespace
{

TEST(TauswortheRandom, SeedSetsAllFourWordsWithWrapAround)
{
    TTauswortheRandom rng;
    EXPECT_EQ(rng.s1, 987654321u);
    rng.Seed(5);
    EXPECT_EQ(rng.s1, 987654326u);
    EXPECT_EQ(rng.s2, 987654326u);
    EXPECT_EQ(rng.s3, 987654326u);
    EXPECT_EQ(rng.s4, 987654326u);
    rng.Seed(0);
    EXPECT_EQ(rng.s4, 987654321u);
    // 987654321 - 987654322 is -1, which as an unsigned 32-bit word reads 0xFFFFFFFF.
    rng.Seed(-987654322);
    EXPECT_EQ(rng.s1, 0xFFFFFFFFu) << "32-bit wrap-around below zero";
    rng.Seed(2147483647);
    EXPECT_EQ(rng.s2, 987654321u + 2147483647u);
}

TEST(TauswortheRandom, FirstDrawsMatchTheGeneratorWithLogicalShifts)
{
    // Words computed independently from the four component recurrences.
    TTauswortheRandom rng;
    rng.Seed(0);
    const uint32_t expected[] = {3952563604u, 1192989748u, 2423800670u};
    for (uint32_t word : expected)
        EXPECT_DOUBLE_EQ(rng.NextUniform(), word / 4294967296.0);
}

TEST(TauswortheRandom, SameSeedSameSequenceOtherSeedOtherSequence)
{
    TTauswortheRandom a, b, c;
    a.Seed(42);
    b.Seed(42);
    c.Seed(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        double x = a.NextUniform();
        EXPECT_EQ(x, b.NextUniform());
        differs = differs || x != c.NextUniform();
    }
    EXPECT_TRUE(differs);
}

TEST(TauswortheRandom, RangesOfTheDraws)
{
    TTauswortheRandom rng;
    rng.Seed(7);
    bool seen[5] = {};
    int trues = 0;
    for (int i = 0; i < 2000; ++i)
    {
        double u = rng.NextUniform();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        EXPECT_EQ(rng.NextInt(0, 0), 0);
        int32_t k = rng.NextInt(3, 7);
        // Asserted rather than expected, because k - 3 indexes the five flags of seen: 3 gives 0
        // and 7 gives 4.
        ASSERT_GE(k, 3);
        ASSERT_LE(k, 7);
        seen[k - 3] = true;
        int32_t n = rng.NextInt(-5, -2);
        ASSERT_GE(n, -5);
        ASSERT_LE(n, -2) << "a negative range stays within its bounds";
        double d = rng.NextDouble(2.0, 4.0);
        EXPECT_GE(d, 2.0);
        EXPECT_LT(d, 4.0);
        trues += rng.NextBool() ? 1 : 0;
    }
    for (bool s : seen)
        EXPECT_TRUE(s) << "every value of [3, 7] is drawn";
    // The seed is fixed, so the count does not vary between runs; about 1000 of the 2000 draws
    // should be true.
    EXPECT_GT(trues, 800);
    EXPECT_LT(trues, 1200);
}

TEST(TauswortheRandom, NextIntAndNextBoolFollowTheUniformDraw)
{
    TTauswortheRandom a, b;
    a.Seed(11);
    b.Seed(11);
    for (int i = 0; i < 200; ++i)
    {
        // The two generators stay in step only while NextInt and NextBool take one uniform draw
        // each. A u of 0.37 gives 3.7, cut to 3, so NextInt(10, 19) must return 13.
        double u = a.NextUniform();
        EXPECT_EQ(b.NextInt(10, 19), static_cast<int32_t>(u * 10.0) + 10);
        u = a.NextUniform();
        EXPECT_EQ(b.NextBool(), u > 0.5);
    }
}

} // namespace
