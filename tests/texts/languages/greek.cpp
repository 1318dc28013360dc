// The figures and stated sequences of the Greek texts (texts/translations/init_texts_greek.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks greek_checks()
{
    t_language_checks checks;
    // Off until the Greek texts are written.
    checks.profile.on = false;
    return checks;
}
