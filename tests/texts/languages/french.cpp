// The figures and stated sequences of the French texts (texts/translations/init_texts_french.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks french_checks()
{
    t_language_checks checks;
    // Off until the French texts are written.
    checks.profile.on = false;
    return checks;
}
