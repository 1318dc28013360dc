#ifndef ZARN_BAR_DOUBLE_MATRIX_H
#define ZARN_BAR_DOUBLE_MATRIX_H

#include <atomic>
#include <cstdint>
#include <cstdio>

// A dense matrix of doubles, the working storage of the simplex solver. It
// owns `data`: a new[] table of `rows` row arrays, each new[] of `columns`
// entries; null when rows or columns is below 1. Not copyable: Assign makes a
// deep copy. Bad indices and mismatched shapes make an operation do nothing.
struct TDoubleMatrix
{
    int32_t rows;
    int32_t columns;
    double** data;

    // 0 rows, 0 columns, no storage.
    TDoubleMatrix();
    ~TDoubleMatrix();
    TDoubleMatrix(const TDoubleMatrix&) = delete;
    TDoubleMatrix& operator=(const TDoubleMatrix&) = delete;

    // Deletes every row and the row table; rows = columns = 0.
    void Free();
    // New zero-filled storage of the given shape when both are at least 1,
    // else none. Earlier storage is freed first.
    void Resize(int32_t new_rows, int32_t new_columns);
    // The same, row by row, polling stop (null: none) before each row: a
    // large matrix takes long to allocate and fill. Once stop is not 0 the
    // rows made so far are freed, the matrix is left empty (0 x 0, no
    // storage) and the result is false.
    bool ResizeUnlessStopped(int32_t new_rows, int32_t new_columns, const std::atomic<uint8_t>* stop);
    // The same with the poll given as a function: stopped(context) is asked
    // before each row.
    bool ResizeUnlessStopped(int32_t new_rows, int32_t new_columns, bool (*stopped)(const void* context),
                             const void* context);
    void SetZero();
    // Deep copy; storage is reused when the shapes agree.
    void Assign(const TDoubleMatrix& other);
    // Assign, then the inverse of a matrix whose only off-diagonal entries lie
    // in row 0 (with M[0][0] = 1): M[0][j] = -M[0][j] / M[j][j], M[j][j] = 1 / M[j][j].
    void AssignArrowInverse(const TDoubleMatrix& other);
    // this = a x b, reshaped to a.rows x b.columns. The inner sum runs over
    // a.columns; nothing happens when b has fewer rows than that.
    void Multiply(const TDoubleMatrix& a, const TDoubleMatrix& b);
    // Product-form update with the column vector p (same row count): every
    // row i other than r loses M[r] x p[i] / p[r], then row r is divided by p[r].
    void PivotOnColumn(int32_t r, const TDoubleMatrix& p);
    // Same shape and every element within 1e-6.
    bool IsEqual(const TDoubleMatrix& other) const;

    // Debug dumps: "%+3.2lf " per element, one line per row (PrintRows) or
    // per column (PrintColumns); Print and PrintTransposed add a title line
    // "<title> = " before and 45 dashes after. Numbers always use a point.
    void PrintRows(FILE* stream) const;
    void PrintColumns(FILE* stream) const;
    void Print(FILE* stream, const char* title) const;
    void PrintTransposed(FILE* stream, const char* title) const;
};

#endif
