/*
 * Swaps the calling thread's locale, or leaves it alone when newlocale fails.
 */
#include "nesting/c_numeric_locale.h"

TCNumericLocale::TCNumericLocale()
    : c_locale(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))), previous(0)
{
    if (c_locale)
        previous = uselocale(c_locale);
}

TCNumericLocale::~TCNumericLocale()
{
    if (c_locale)
    {
        // The thread must stop using c_locale before it is freed.
        uselocale(previous);
        freelocale(c_locale);
    }
}
