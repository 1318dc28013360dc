#ifndef ZARN_GEOMETRY_DIMENSION_TEXT_H
#define ZARN_GEOMETRY_DIMENSION_TEXT_H

#include <string>

// Blank handling shared by the parsers of typed dimensions (t_measure,
// t_fraction): only space, tab, line feed and carriage return count as blanks.

template <class C> bool is_dimension_blank(C c)
{
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r');
}

template <class C> void strip_trailing_dimension_blanks(std::basic_string<C>* s)
{
    while (!s->empty() && is_dimension_blank(s->back()))
        s->pop_back();
}

// text without its trailing, then its leading blanks ("" for a null text).
template <class C> std::basic_string<C> strip_dimension_blanks(const C* text)
{
    std::basic_string<C> s = text == nullptr ? std::basic_string<C>() : std::basic_string<C>(text);
    strip_trailing_dimension_blanks(&s);
    size_t start = 0;
    while (start < s.size() && is_dimension_blank(s[start]))
        ++start;
    return s.substr(start);
}

#endif
