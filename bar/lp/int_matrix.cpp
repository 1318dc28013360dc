/*
 * Keeps a dense integer matrix as a table of separately allocated rows. Resize alone makes storage
 * and Free alone releases it, also on destruction, while Assign and Multiply build on these two.
 * The counts can be non-zero while the table is null, so the code tests the table as well as the
 * counts before it touches an element.
 */
#include "bar/lp/int_matrix.h"

#include <utility>

namespace
{
const char* const k_print_rule = "---------------------------------------------\n";
}

TIntMatrix::TIntMatrix() : rows(0), columns(0), data(nullptr) {}

TIntMatrix::~TIntMatrix()
{
    Free();
}

void TIntMatrix::Free()
{
    if (data != nullptr)
    {
        // The rows go before the table, which holds the only pointers to them, and the counts are
        // cleared last because this loop still needs `rows`.
        for (int32_t i = 0; i < rows; ++i)
            delete[] data[i];
        delete[] data;
        data = nullptr;
    }
    rows = 0;
    columns = 0;
}

void TIntMatrix::Resize(int32_t new_rows, int32_t new_columns)
{
    Free();
    rows = new_rows;
    columns = new_columns;
    // The shape is recorded even when there is nothing to allocate: Resize(3, 0) leaves rows = 3
    // with a null table.
    if (new_rows < 1 || new_columns < 1)
        return;
    data = new int32_t*[new_rows];
    for (int32_t i = 0; i < new_rows; ++i)
        data[i] = new int32_t[new_columns]();
}

void TIntMatrix::SetZero()
{
    if (data == nullptr)
        return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            data[i][k] = 0;
}

void TIntMatrix::Assign(const TIntMatrix& other)
{
    if (&other == this)
        return;
    // Storage is replaced only when the shape or the presence of a table differs; otherwise the
    // copy below overwrites the elements in place.
    if (rows != other.rows || columns != other.columns || (data == nullptr) != (other.data == nullptr))
        Resize(other.rows, other.columns);
    if (data == nullptr)
        return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            data[i][k] = other.data[i][k];
}

void TIntMatrix::Multiply(const TIntMatrix& a, const TIntMatrix& b)
{
    if (b.rows < a.columns)
        return;
    // Built aside, so that a or b may be this matrix itself.
    TIntMatrix product;
    // Resize zero-fills, so operands without storage still give a valid result: a 2 x 0 matrix
    // times a 0 x 3 one is a 2 x 3 matrix of zeros.
    product.Resize(a.rows, b.columns);
    if (product.data != nullptr && a.data != nullptr && b.data != nullptr)
    {
        for (int32_t i = 0; i < a.rows; ++i)
            for (int32_t k = 0; k < b.columns; ++k)
            {
                // Summed in 64 bits: an overflow wraps on the way back instead
                // of being undefined.
                int64_t sum = 0;
                for (int32_t t = 0; t < a.columns; ++t)
                    sum += static_cast<int64_t>(a.data[i][t]) * b.data[t][k];
                product.data[i][k] = static_cast<int32_t>(sum);
            }
    }
    // The operands are no longer read from here on, so freeing is allowed even if one of them is
    // this matrix. The swaps hand over the product's table and leave it a null one, so its
    // destructor does not delete the rows now owned here.
    Free();
    std::swap(rows, product.rows);
    std::swap(columns, product.columns);
    std::swap(data, product.data);
}

bool TIntMatrix::IsEqual(const TIntMatrix& other) const
{
    if (rows != other.rows || columns != other.columns)
        return false;
    // With equal shapes, a missing table equals only another missing table.
    if (data == nullptr || other.data == nullptr)
        return data == other.data;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k)
            if (data[i][k] != other.data[i][k])
                return false;
    return true;
}

void TIntMatrix::PrintRows(FILE* stream) const
{
    if (stream == nullptr)
        return;
    for (int32_t i = 0; i < rows && data != nullptr; ++i)
    {
        for (int32_t k = 0; k < columns; ++k)
            std::fprintf(stream, "%d ", data[i][k]);
        std::fputs("\n", stream);
    }
}

void TIntMatrix::PrintColumns(FILE* stream) const
{
    if (stream == nullptr)
        return;
    // The outer loop runs over columns, so each printed line is one column and the output reads as
    // the transpose.
    for (int32_t k = 0; k < columns && data != nullptr; ++k)
    {
        for (int32_t i = 0; i < rows; ++i)
            std::fprintf(stream, "%d ", data[i][k]);
        std::fputs("\n", stream);
    }
}

void TIntMatrix::Print(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    std::fprintf(stream, "%s = \n", title != nullptr ? title : "");
    PrintRows(stream);
    std::fputs(k_print_rule, stream);
}

void TIntMatrix::PrintTransposed(FILE* stream, const char* title) const
{
    if (stream == nullptr)
        return;
    std::fprintf(stream, "%s = \n", title != nullptr ? title : "");
    PrintColumns(stream);
    std::fputs(k_print_rule, stream);
}
