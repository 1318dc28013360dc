#ifndef ZARN_GEOMETRY_STRING_TYPE_H
#define ZARN_GEOMETRY_STRING_TYPE_H

#include <cstdint>

// t_string: the program's owned UTF-8 text. `text` is never null after any
// constructor or assignment (the empty text is a one-byte buffer) and users
// read it directly. Every change of length allocates a buffer of exactly the
// new length plus one; a text assigned over one as long is copied into its
// buffer. Operations work on bytes; the wide conversions follow LC_CTYPE,
// which the program sets to a UTF-8 locale.
struct t_string
{
    char* text;

    t_string();
    t_string(int value);       // "%d"
    t_string(long long value); // "%lld"
    t_string(char c);
    t_string(double value); // "%lf"
    // "%.2lf" for 2 decimals, "%.3lf" for 3, "%lf" for any other count.
    t_string(int decimals, double value);
    t_string(const t_string& other);
    t_string(const char* source);
    // The first n bytes of source (fewer when it is shorter).
    t_string(const char* source, int64_t n);
    // Concatenations; null pieces are skipped.
    t_string(const char* a, const char* b);
    t_string(const char* a, const char* b, const char* c);
    t_string(const char* a, const char* b, const char* c, const char* d);
    // The wide text narrowed to UTF-8; a text that does not convert gives "".
    t_string(const wchar_t* source);
    ~t_string();

    // A copy of source with every byte passed through toupper.
    static t_string upper_case_copy(const char* source);

    t_string& operator=(const t_string& other);
    t_string& operator=(const char* source);
    t_string& assign(const char* source);
    t_string& operator=(const wchar_t* source);
    t_string& operator=(int value);
    t_string& operator=(long long value);
    t_string& operator=(double value);
    // One digit 0 .. 9 as one character.
    t_string& assign_digit(int digit);
    t_string& assign(int decimals, double value);
    void clear();
    // Exchanges the two texts' buffers; nothing is copied or allocated.
    void swap(t_string& other);

    int64_t length() const;
    // strcasecmp of the two texts; a null text reads as "".
    bool equals_nocase(const t_string& other) const;
    bool equals_nocase(const char* other) const;
    int compare_nocase(const t_string& other) const;
    int compare_nocase(const char* other) const;

    t_string operator+(const char* other) const;
    t_string operator+(const t_string& other) const;
    t_string operator+(const wchar_t* other) const;
    // Appending a null text changes nothing.
    t_string& operator+=(const t_string& other);
    t_string& operator+=(const char* other);
    t_string& operator+=(const wchar_t* other);

    bool is_empty() const;
    // The byte at i as a signed char value; 0 outside the text.
    int char_at(int64_t i) const;
    // Position of the first c, -1 when there is none.
    int64_t find_char(char c) const;
    bool contains_char(char c) const;
    // Removes the last n bytes; n >= length leaves "".
    void drop_last(int64_t n);
    // Removes count bytes from position on (fewer when the text ends first).
    void erase(int64_t position, int64_t count);
    // Removes leading and trailing white space.
    void trim();

    // 0 for an empty text, else 1 + the number of line feeds.
    int32_t line_count() const;
    // *lines := a new array of new lines without their line feeds (null for an
    // empty text); returns the count. The caller deletes each line and the array.
    int32_t split_lines(char*** lines) const;
    // The same lines into lines[first], lines[first + 1], ...
    void split_lines_into(char** lines, int32_t first) const;

    // Encloses the text in double quotes, doubling the quotes inside.
    void quote_csv();
    // Quotes a cell holding a line feed, a carriage return, the separator or a
    // double quote; an empty cell and a cell starting with '0' stay as they are.
    void quote_csv_if_needed(char separator);

  private:
    // Frees the old buffer and takes fresh (a new[] buffer).
    void replace(char* fresh);
};

#endif
