// The figures and stated sequences of the Ukrainian texts (texts/translations/init_texts_ukrainian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks ukrainian_checks()
{
    t_language_checks checks;
    // Off until the Ukrainian texts are written.
    checks.profile.on = false;
    return checks;
}
