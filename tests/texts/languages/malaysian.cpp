// The figures and stated sequences of the Malaysian texts (texts/translations/init_texts_malaysian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks malaysian_checks()
{
    t_language_checks checks;
    // Off until the Malaysian texts are written.
    checks.profile.on = false;
    return checks;
}
