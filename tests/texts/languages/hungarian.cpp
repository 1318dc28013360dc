// The figures and stated sequences of the Hungarian texts (texts/translations/init_texts_hungarian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks hungarian_checks()
{
    t_language_checks checks;
    // Off until the Hungarian texts are written.
    checks.profile.on = false;
    return checks;
}
