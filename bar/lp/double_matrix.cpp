/*
 * Holds a dense matrix of doubles as separately allocated rows and supplies the copy, product,
 * inverse and pivot steps on it. Every resize ends in one routine that drops the old contents and
 * builds zeroed rows, asking before each row whether to stop. A matrix with a dimension below 1
 * has no data, so the operations test the pointer before they touch a row.
 */
#include "bar/lp/double_matrix.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/tolerance.h"

#include <utility>

namespace
{
constexpr double k_matrix_equal_tolerance = 1e-6;
const char* const k_print_rule = "---------------------------------------------\n";

} // namespace

TDoubleMatrix::TDoubleMatrix() : rows(0), columns(0), data(nullptr) {}

TDoubleMatrix::~TDoubleMatrix()
{
    Free();
}

void TDoubleMatrix::Free()
{
    if (data != nullptr)
    {
        // Relies on rows still being the number allocated; a row that was never made is null, and
        // deleting null does nothing.
        for (int32_t i = 0; i < rows; ++i)
            delete[] data[i];
        delete[] data;
        data = nullptr;
    }
    rows = 0;
    columns = 0;
}

void TDoubleMatrix::Resize(int32_t new_rows, int32_t new_columns)
{
    // With a null stop byte the check never fires, so this form runs to the end.
    ResizeUnlessStopped(new_rows, new_columns, nullptr);
}

namespace
{
bool byte_set(const void* stop)
{
    // The relaxed load reads the flag alone and orders no other memory.
    return stop != nullptr &&
           static_cast<const std::atomic<uint8_t>*>(stop)->load(std::memory_order_relaxed) != 0;
}
} // namespace

bool TDoubleMatrix::ResizeUnlessStopped(int32_t new_rows, int32_t new_columns,
                                        const std::atomic<uint8_t>* stop)
{
    return ResizeUnlessStopped(new_rows, new_columns, &byte_set, stop);
}

bool TDoubleMatrix::ResizeUnlessStopped(int32_t new_rows, int32_t new_columns,
                                        bool (*stopped)(const void* context), const void* context)
{
    // The old contents go first, so they are lost even when the resize is stopped.
    Free();
    rows = new_rows;
    columns = new_columns;
    // The dimensions are kept without data: a 0 x 5 request leaves columns at 5.
    if (new_rows < 1 || new_columns < 1)
        return true;
    // Rows not yet made are null, so that Free can run at any point.
    data = new double*[new_rows]();
    for (int32_t i = 0; i < new_rows; ++i)
    {
        if (stopped(context))
        {
            // A stopped resize leaves a 0 x 0 matrix, not a partly built one.
            Free();
            return false;
        }
        data[i] = new double[new_columns]();
    }
    return true;
}

void TDoubleMatrix::SetZero()
{
    if (data == nullptr)
        return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            data[i][k] = 0.0;
}

void TDoubleMatrix::Assign(const TDoubleMatrix& other)
{
    if (&other == this)
        return;
    // Matching shapes reuse the rows already here and only overwrite the values.
    if (rows != other.rows || columns != other.columns || (data == nullptr) != (other.data == nullptr))
        Resize(other.rows, other.columns);
    if (data == nullptr)
        return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            data[i][k] = other.data[i][k];
}

void TDoubleMatrix::AssignArrowInverse(const TDoubleMatrix& other)
{
    Assign(other);
    if (data == nullptr)
        return;
    // The diagonal entries past the last row do not exist: the shape a bad
    // call passes is cut to the square part.
    const int32_t n = columns < rows ? columns : rows;
    // The result is the inverse only when the first column is 1 followed by zeros, and the rest is
    // zero outside the first row and the diagonal. The diagonal entries must not be 0. Rows (1, 6)
    // and (0, 2) become (1, -3) and (0, 0.5).
    for (int32_t j = 1; j < n; ++j)
    {
        // Needs the original diagonal entry, so it comes before the line that inverts it.
        data[0][j] = -data[0][j] / data[j][j];
        data[j][j] = 1.0 / data[j][j];
    }
}

void TDoubleMatrix::Multiply(const TDoubleMatrix& a, const TDoubleMatrix& b)
{
    // Too few rows in b leaves this matrix unchanged; surplus rows of b are ignored.
    if (b.rows < a.columns)
        return;
    // Built aside, so that a or b may be this matrix itself.
    TDoubleMatrix product;
    product.Resize(a.rows, b.columns);
    // A 2 x 0 matrix times a 0 x 3 one skips the loops and gives a 2 x 3 matrix of zeros.
    if (product.data != nullptr && a.data != nullptr && b.data != nullptr)
    {
        for (int32_t i = 0; i < a.rows; ++i)
            for (int32_t k = 0; k < b.columns; ++k)
            {
                double sum = 0.0;
                for (int32_t t = 0; t < a.columns; ++t)
                    sum += a.data[i][t] * b.data[t][k];
                product.data[i][k] = sum;
            }
    }
    Free();
    // After Free this matrix is empty, so the swap hands product nothing to delete when it goes
    // out of scope.
    std::swap(rows, product.rows);
    std::swap(columns, product.columns);
    std::swap(data, product.data);
}

void TDoubleMatrix::PivotOnColumn(int32_t r, const TDoubleMatrix& p)
{
    if (data == nullptr || p.data == nullptr || r < 0 || r >= rows || p.rows != rows || p.columns < 1)
        return;
    // One Gauss-Jordan step: the row operations that would turn column p into 1 at row r and 0
    // elsewhere are applied to this matrix. The pivot must not be 0. With p = (2, 4), r = 0 and a
    // column (6, 20) here, f is 2 and the column becomes (3, 8).
    const double pivot = p.data[r][0];
    for (int32_t i = 0; i < rows; ++i)
    {
        if (i == r)
            continue;
        const double f = p.data[i][0] / pivot;
        for (int32_t k = 0; k < columns; ++k)
            data[i][k] -= data[r][k] * f;
    }
    // Row r is scaled last, because the loop above subtracts multiples of its unscaled values.
    for (int32_t k = 0; k < columns; ++k)
        data[r][k] /= pivot;
}

bool TDoubleMatrix::IsEqual(const TDoubleMatrix& other) const
{
    if (rows != other.rows || columns != other.columns)
        return false;
    // The shapes agree here, so two matrices without data are equal, and one without data never
    // equals one with it.
    if (data == nullptr || other.data == nullptr)
        return data == other.data;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            if (!is_equal(data[i][k], other.data[i][k], k_matrix_equal_tolerance))
                return false;
    return true;
}

void TDoubleMatrix::PrintRows(FILE* stream) const
{
    if (stream == nullptr)
        return;
    t_c_numeric_scope c_numbers;
    for (int32_t i = 0; i < rows && data != nullptr; ++i)
    {
        for (int32_t k = 0; k < columns; ++k)
            std::fprintf(stream, "%+3.2lf ", data[i][k]);
        std::fputs("\n", stream);
    }
}

void TDoubleMatrix::PrintColumns(FILE* stream) const
{
    if (stream == nullptr)
        return;
    t_c_numeric_scope c_numbers;
    // Each column becomes one output line: a 2 x 3 matrix prints three lines of two numbers.
    for (int32_t k = 0; k < columns && data != nullptr; ++k)
    {
        for (int32_t i = 0; i < rows; ++i)
            std::fprintf(stream, "%+3.2lf ", data[i][k]);
        std::fputs("\n", stream);
    }
}

void TDoubleMatrix::Print(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    std::fprintf(stream, "%s = \n", title != nullptr ? title : "");
    PrintRows(stream);
    std::fputs(k_print_rule, stream);
}

void TDoubleMatrix::PrintTransposed(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    std::fprintf(stream, "%s = \n", title != nullptr ? title : "");
    PrintColumns(stream);
    std::fputs(k_print_rule, stream);
}
