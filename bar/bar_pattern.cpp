/*
 * Ties the lifetime of an optional heap-allocated result bar to its cutting pattern: copy
 * construction duplicates the bar, while Clear and the destructor delete it after or alongside the
 * pattern part.
 */
#include "bar/bar_pattern.h"

#include "bar/bar.h"

TBarPattern::TBarPattern() : TCuttingPattern(), bar(nullptr) {}

TBarPattern::TBarPattern(int32_t n) : TCuttingPattern(n), bar(nullptr) {}

TBarPattern::TBarPattern(const TBarPattern& other)
    : TCuttingPattern(other), bar(other.bar != nullptr ? new TBar(*other.bar) : nullptr)
{
}

TBarPattern& TBarPattern::operator=(const TBarPattern& other)
{
    TCuttingPattern::operator=(other);
    return *this;
}

TBarPattern::~TBarPattern()
{
    delete bar;
}

void TBarPattern::Clear()
{
    TCuttingPattern::Clear();
    delete bar;
    bar = nullptr;
}
