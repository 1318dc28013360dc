// The figures and stated sequences of the Korean texts (texts/translations/init_texts_korean.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks korean_checks()
{
    t_language_checks checks;
    // Off until the Korean texts are written.
    checks.profile.on = false;
    return checks;
}
