#ifndef ZARN_GEOMETRY_WIDE_STRING_H
#define ZARN_GEOMETRY_WIDE_STRING_H

#include <cstdint>

struct t_measure;

// t_wide_string: the wide-character twin of t_string. `text` is never null
// after any constructor or assignment; every change allocates a buffer of
// exactly the new length plus one. Comparison is case-sensitive (wcscmp).
struct t_wide_string
{
    wchar_t* text;

    t_wide_string();
    t_wide_string(int value);       // L"%d"
    t_wide_string(long long value); // L"%lld"
    t_wide_string(wchar_t c);
    t_wide_string(double value); // L"%lf"
    // L"%.2lf" for 2 decimals, L"%.3lf" for 3, L"%lf" for any other count.
    t_wide_string(int decimals, double value);
    t_wide_string(const t_wide_string& other);
    t_wide_string(const wchar_t* source);
    // The first n characters of source (fewer when it is shorter).
    t_wide_string(const wchar_t* source, int64_t n);
    // Concatenations; null pieces are skipped.
    t_wide_string(const wchar_t* a, const wchar_t* b);
    t_wide_string(const wchar_t* a, const wchar_t* b, const wchar_t* c);
    t_wide_string(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d);
    ~t_wide_string();

    // A copy of source with every character passed through towupper.
    static t_wide_string upper_case_copy(const wchar_t* source);

    t_wide_string& operator=(const t_wide_string& other);
    t_wide_string& operator=(const wchar_t* source);
    t_wide_string& assign(const wchar_t* source);
    t_wide_string& operator=(int value);
    t_wide_string& operator=(long long value);
    t_wide_string& operator=(double value);
    // The wide text form of the measure.
    t_wide_string& operator=(const t_measure& measure);
    // One digit 0 .. 9 as one character.
    t_wide_string& assign_digit(int digit);
    t_wide_string& assign(int decimals, double value);
    void clear();

    int64_t length() const;
    // wcscmp of the two texts; a null text reads as "".
    bool equals(const t_wide_string& other) const;
    bool equals(const wchar_t* other) const;
    int compare(const t_wide_string& other) const;
    int compare(const wchar_t* other) const;

    t_wide_string operator+(const wchar_t* other) const;
    t_wide_string operator+(const t_wide_string& other) const;
    // Appending a null text changes nothing.
    t_wide_string& operator+=(const t_wide_string& other);
    t_wide_string& operator+=(const wchar_t* other);

    bool is_empty() const;
    // The character at i; 0 outside the text.
    int char_at(int64_t i) const;
    int64_t find_char(wchar_t c) const;
    bool contains_char(wchar_t c) const;
    void drop_last(int64_t n);
    void erase(int64_t position, int64_t count);
    void trim();

    int32_t line_count() const;
    // *lines := a new array of new lines (null for an empty text); returns the
    // count. The caller deletes each line and the array.
    int32_t split_lines(wchar_t*** lines) const;
    void split_lines_into(wchar_t** lines, int32_t first) const;

    void quote_csv();
    void quote_csv_if_needed(wchar_t separator);

  private:
    void replace(wchar_t* fresh);
};

#endif
