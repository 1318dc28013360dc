// The figures and stated sequences of the Romanian texts (texts/translations/init_texts_romana.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks romana_checks()
{
    t_language_checks checks;
    // Off until the Romanian texts are written.
    checks.profile.on = false;
    return checks;
}
