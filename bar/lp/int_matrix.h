#ifndef ZARN_BAR_INT_MATRIX_H
#define ZARN_BAR_INT_MATRIX_H

#include <cstdint>
#include <cstdio>

// A dense matrix of i32, the simplex solver's basis row. Owns `data` as
// TDoubleMatrix does (a new[] table of new[] rows, null when rows or columns
// is below 1). Not copyable: Assign makes a deep copy.
struct TIntMatrix
{
    int32_t rows;
    int32_t columns;
    int32_t** data;

    // 0 rows, 0 columns, no storage.
    TIntMatrix();
    ~TIntMatrix();
    TIntMatrix(const TIntMatrix&) = delete;
    TIntMatrix& operator=(const TIntMatrix&) = delete;

    void Free();
    // New zero-filled storage (none when a size is below 1); earlier storage is freed first.
    void Resize(int32_t new_rows, int32_t new_columns);
    void SetZero();
    void Assign(const TIntMatrix& other);
    // this = a x b; nothing happens when b has fewer rows than a has columns.
    void Multiply(const TIntMatrix& a, const TIntMatrix& b);
    // Same shape and equal elements.
    bool IsEqual(const TIntMatrix& other) const;

    // Debug dumps: "%d " per element, laid out as TDoubleMatrix's.
    void PrintRows(FILE* stream) const;
    void PrintColumns(FILE* stream) const;
    void Print(FILE* stream, const char* title) const;
    void PrintTransposed(FILE* stream, const char* title) const;
};

#endif
