#include <cstdlib>

// Follows the user's locale by design.
double read_typed(const char* text)
{
    return std::strtod(text, nullptr);
}
