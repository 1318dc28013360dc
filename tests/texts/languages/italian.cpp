// The figures and stated sequences of the Italian texts (texts/translations/init_texts_italian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks italian_checks()
{
    t_language_checks checks;
    // Off until the Italian texts are written.
    checks.profile.on = false;
    return checks;
}
