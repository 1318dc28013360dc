// The figures and stated sequences of the German texts (texts/translations/init_texts_german.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks german_checks()
{
    t_language_checks checks;
    // Off until the German texts are written.
    checks.profile.on = false;
    return checks;
}
