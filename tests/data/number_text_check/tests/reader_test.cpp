/*
 * Parses text with atof, which gives 0 for non-numeric text.
 */
#include <cstdlib>

double in_a_test(const char* text)
{
    return std::atof(text);
}
