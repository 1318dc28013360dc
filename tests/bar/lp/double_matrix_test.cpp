/*
 * Checks the dense matrices used by the linear programming code: their printed form, products, the
 * two special inverse operations, assignment, comparison and resizing. Fill and Contents carry
 * values between nested vectors and the row pointers of a matrix, so the expected results can be
 * written as literals. Several tests reuse a matrix that already holds another shape or make it
 * its own operand, since a result must not depend on what was stored before.
 */
#include "bar/lp/double_matrix.h"
#include "bar/lp/int_matrix.h"

#include "bar/stream_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{

using Rows = std::vector<std::vector<double>>;

// The first row sets the column count, so the rows must all have the same length; a longer one
// would be written past the end of its storage.
void Fill(TDoubleMatrix& m, const Rows& rows)
{
    m.Resize(static_cast<int32_t>(rows.size()), rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < rows[i].size(); ++k)
            m.data[i][k] = rows[i][k];
}

Rows Contents(const TDoubleMatrix& m)
{
    Rows out;
    // The null check covers a matrix without storage, which then reads as no rows.
    for (int32_t i = 0; i < m.rows && m.data != nullptr; ++i)
        out.emplace_back(m.data[i], m.data[i] + m.columns);
    return out;
}

const char* const k_rule = "---------------------------------------------\n";

TEST(DoubleMatrix, PrintWritesTwoDecimalsWithSignsAndARule)
{
    TDoubleMatrix m;
    Fill(m, {{1.0, -2.0}, {0.5, 3.0}});
    const std::string expected = std::string("M = \n+1.00 -2.00 \n+0.50 +3.00 \n") + k_rule;
    EXPECT_EQ(CaptureStream([&](FILE* f) { m.Print(f, "M"); }), expected);
    const std::string transposed = std::string("M = \n+1.00 +0.50 \n-2.00 +3.00 \n") + k_rule;
    EXPECT_EQ(CaptureStream([&](FILE* f) { m.PrintTransposed(f, "M"); }), transposed);

    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(CaptureStream([&](FILE* f) { m.Print(f, "M"); }), expected)
        << "a user locale must not give commas";
}

// Unlike the double matrix, positive numbers get no plus sign here. The blank also follows the
// last element of a line, so the transposed 1x3 matrix prints three lines that each end in a
// blank.
TEST(IntMatrix, PrintWritesOneBlankAfterEachElement)
{
    TIntMatrix m;
    m.Resize(1, 3);
    m.data[0][0] = 4;
    m.data[0][1] = -1;
    m.data[0][2] = 7;
    EXPECT_EQ(CaptureStream([&](FILE* f) { m.Print(f, "B"); }), std::string("B = \n4 -1 7 \n") + k_rule);
    EXPECT_EQ(CaptureStream([&](FILE* f) { m.PrintTransposed(f, "B"); }),
              std::string("B = \n4 \n-1 \n7 \n") + k_rule);
}

struct MatrixCase
{
    const char* why;
    Rows a;
    Rows b;
    Rows expected;
};

TEST(DoubleMatrix, MultiplyReshapesToTheProduct)
{
    const std::vector<MatrixCase> cases = {
        {"2x3 by 3x1", {{1, 2, 3}, {4, 5, 6}}, {{1}, {0}, {-1}}, {{-2}, {-2}}},
        {"1x2 by 2x2", {{1, 1}}, {{2, 3}, {4, 5}}, {{6, 8}}},
    };
    for (const auto& c : cases)
    {
        TDoubleMatrix a, b, product;
        Fill(a, c.a);
        Fill(b, c.b);
        // The product starts as 1x4, so a Multiply that kept the old shape or added to the old
        // values would be caught.
        Fill(product, {{9, 9, 9, 9}});
        product.Multiply(a, b);
        EXPECT_EQ(Contents(product), c.expected) << c.why;
        // The result replaces a factor that is still being read, and in the first case its shape
        // goes from 2x3 to 2x1. Row one must still give 1*1 + 2*0 + 3*(-1) = -2.
        a.Multiply(a, b);
        EXPECT_EQ(Contents(a), c.expected) << c.why << ": a product into one of its factors";
    }
}

TEST(DoubleMatrix, ArrowInverseInvertsRowZeroAndTheDiagonal)
{
    TDoubleMatrix m, inverse, product, identity;
    // Only row zero and the diagonal are filled, the shape this inverse relies on. The inverse has
    // the rows (1, -1, -1), (0, 0.5, 0) and (0, 0, 0.25): each entry of row zero is negated and
    // divided by the diagonal entry below it.
    Fill(m, {{1, 2, 4}, {0, 2, 0}, {0, 0, 4}});
    inverse.AssignArrowInverse(m);
    product.Multiply(m, inverse);
    Fill(identity, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_TRUE(product.IsEqual(identity)) << "M x M^-1 must be the identity";
}

TEST(DoubleMatrix, PivotOnColumnClearsTheColumnOutsideRowR)
{
    TDoubleMatrix m, p;
    Fill(m, {{1, 0}, {0, 1}});
    Fill(p, {{2}, {4}});
    // Row 0 is divided by the pivot 2, giving (0.5, 0). Row 1 then loses 4 times that new row: (0,
    // 1) - (2, 0) = (-2, 1). These values are exact in binary, so plain equality will do.
    m.PivotOnColumn(0, p);
    EXPECT_EQ(Contents(m), (Rows{{0.5, 0}, {-2, 1}}));
    // Multiplying the updated inverse by the pivot column gives the unit vector.
    TDoubleMatrix unit;
    unit.Multiply(m, p);
    EXPECT_EQ(Contents(unit), (Rows{{1}, {0}}));
}

TEST(DoubleMatrix, AssignAndEquality)
{
    struct EqualCase
    {
        const char* why;
        Rows a;
        Rows b;
        bool equal;
    };
    const std::vector<EqualCase> cases = {
        {"within 1e-6 is equal", {{1.0, 2.0}}, {{1.0000005, 2.0}}, true},
        {"beyond 1e-6 differs", {{1.0, 2.0}}, {{1.000002, 2.0}}, false},
        {"another shape differs", {{1.0, 2.0}}, {{1.0}, {2.0}}, false},
    };
    for (const auto& c : cases)
    {
        TDoubleMatrix a, b;
        Fill(a, c.a);
        Fill(b, c.b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.why;
        a.Assign(b);
        // Contents compares exactly, so even in the first case, where the two matrices count as
        // equal, the target must take over 1.0000005.
        EXPECT_EQ(Contents(a), c.b) << c.why << ": assign copies shape and values";
        EXPECT_NE(a.data, b.data) << c.why << ": assign copies the storage";
    }
    TDoubleMatrix self;
    Fill(self, {{3.0}});
    // Releasing the storage before copying would lose the 3.0.
    self.Assign(self);
    EXPECT_EQ(Contents(self), (Rows{{3.0}}));
    self.Resize(0, 4);
    EXPECT_EQ(self.data, nullptr) << "no storage for a shape without rows";
}

TEST(DoubleMatrix, ResizeUnlessStoppedMakesNoRowOnceStopped)
{
    struct Case
    {
        const char* why;
        bool byte_given;
        uint8_t stop;
        bool made;
    };
    const std::vector<Case> cases = {
        {"no byte: the rows are made as Resize makes them", false, 0, true},
        {"a clear byte: the same", true, 0, true},
        {"a set byte: no storage at all, and the earlier storage is gone too", true, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TDoubleMatrix m;
        // Starting with a 1x2 matrix shows that old values don't survive: success gives twelve
        // zeros, and a stop leaves an empty matrix instead of the old one.
        Fill(m, {{1.0, 2.0}});
        std::atomic<uint8_t> stop{c.stop};
        EXPECT_EQ(c.made, m.ResizeUnlessStopped(3, 4, c.byte_given ? &stop : nullptr));
        if (c.made)
        {
            EXPECT_EQ(3, m.rows);
            EXPECT_EQ(4, m.columns);
            EXPECT_EQ(Contents(m), Rows(3, std::vector<double>(4, 0.0)));
        }
        else
        {
            EXPECT_EQ(0, m.rows);
            EXPECT_EQ(0, m.columns);
            EXPECT_EQ(nullptr, m.data);
        }
    }
}

} // namespace
