// Reads with atof and strtod( in a comment: not searched.
/* "%lf" in a block comment,
   atof(text) */
#include <cstdio>
#include <cstdlib>
#include <cstring>

double read(const char* text)
{
    return std::atof(text);
}

void dump(FILE* out, double v)
{
    std::fprintf(out, "%lf", v);
}

const char* format()
{
    return "%lf";
}

double parse(const char* text)
{
    return strtod(text, nullptr);
}

double after_a_string(const char* text)
{
    return static_cast<double>(std::strlen("a // inside a string")) + atof(text);
}
